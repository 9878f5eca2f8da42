#pragma once
// The generated schools of the engine benchmark, from a fixed seed: S (10 classes, 20 teachers, 12
// rooms, 5 days of 7 periods), M (50, 90, 55, 5 days of 8) and L (200, 360, 220, 5 days of 8). Five
// year groups; each class has 30 periods a week of its subjects, in lessons of one period or a double
// (sciences and sport), and 25 students. The languages are electives: every year group has one
// option a class at the same periods, a Simultaneously set, each student in one of them; an option
// takes its students as a sub-group of each class they come from, so that a class's timetable holds
// its students' options as a school's file does. A conflict-free timetable is laid out first (the
// planted one): every class six periods a day from the first, no gaps; teachers of the subject where
// one is free, 22 periods at most, a tenth of them part-timers with a free day; labs, the gym (two
// classes at once) and the hall's two parts for the subjects that need them, the rooms in two
// buildings (three for L) ten minutes apart; projectors, fewer than the computing lessons, where one is
// free. The constraints are derived from it, so that a timetable without hard violation exists:
// classes without gaps and 4 to 7 cells a day, marked "!"; teachers' period ranges; at most 4 occupied
// days for part-timers; and, as desirable values, few gaps for teachers and students and no late
// starts for teachers. The harder variant has a fifth fewer teachers, who may teach 26 periods, and
// rooms a fifth of the classes fewer, and adds the planted timetable's own figures as hard limits:
// each teacher's most consecutive periods and late starts, and each split activity's days.

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace bench {

struct BenchSchoolSize {
    const char* name;
    int classes;
    int teachers;
    int rooms;
    int periods;
};

inline constexpr BenchSchoolSize kBenchSchoolSizes[] = {
    {"S", 10, 20, 12, 7},
    {"M", 50, 90, 55, 8},
    {"L", 200, 360, 220, 8},
};

class BenchSchool {
public:
    static constexpr int kDays = 5;
    static constexpr int kYears = 5;
    static constexpr int kStudentsPerClass = 25;
    static constexpr int kPeriodsPerDay = 6;  // of each class, from the first
    static constexpr int kMostTeacherPeriods = 22;
    static constexpr int kMostHarderTeacherPeriods = 26;

    enum RoomKind { kGeneralRoom, kLab, kGym, kHallPart };
    static constexpr int kElectiveSubject = 7;
    static constexpr int kComputingSubject = 11;
    static constexpr int kWalkMinutes = 10;

    struct Subject {
        const wchar_t* name;
        int periods;  // a week
        bool doubles;
        RoomKind room;
    };

    // One lesson: an activity's cell on a day, from a period for a length of one or two.
    struct Lesson {
        int day;
        int period;
        int length;
    };

    // A class's lessons of a subject, or an option of its year's electives (class -1), whose students
    // come in through its option groups.
    struct Activity {
        int classIndex;
        int subject;
        int teacher = -1;
        int room = -1;
        std::vector<Lesson> lessons;
        int year = -1;
        int projector = -1;
    };

    struct Teacher {
        int subject;
        bool partTime;
        int freeDay;
        int periods = 0;
        std::vector<std::vector<bool>> busy;  // [day][period]
    };

    // An option's students of one class, a sub-group of the class.
    struct OptionGroup {
        int activity;
        int classIndex;
        int option;  // of the year's, from 0
        std::vector<int> students;
    };

    struct Room {
        RoomKind kind;
        int capacity;  // classes at once: the gym takes two
        int building;
        std::vector<std::vector<int>> used;
    };

    static constexpr Subject kSubjects[] = {
        {L"Mathematics", 5, false, kGeneralRoom}, {L"English", 4, false, kGeneralRoom},
        {L"Biology", 2, true, kLab},              {L"Chemistry", 2, true, kLab},
        {L"Physics", 2, true, kLab},              {L"History", 2, false, kGeneralRoom},
        {L"Geography", 2, false, kGeneralRoom},   {L"Languages", 3, false, kGeneralRoom},
        {L"Art", 2, false, kHallPart},            {L"Music", 1, false, kHallPart},
        {L"Sport", 2, true, kGym},                {L"Computing", 2, false, kGeneralRoom},
        {L"Religion", 1, false, kGeneralRoom},
    };
    static constexpr int kSubjectCount = static_cast<int>(std::size(kSubjects));

    enum Variant { kPlain, kHarder };

    BenchSchool(const BenchSchoolSize& size, uint32_t seed, Variant variant = kPlain)
        : m_size(variant == kPlain ? size : Tightened(size)), m_variant(variant), m_random(seed)
    {
        MakeTeachers();
        MakeRooms();
        m_projectorsUsed.assign(kDays, std::vector<int>(static_cast<size_t>(size.periods), 0));
        for (int c = 0; c < size.classes; ++c)
            LayOutClass(c);
        for (int year = 0; year < kYears; ++year)
            AddElectives(year);
    }

    int BuildingCount() const { return m_size.classes > 100 ? 3 : 2; }
    int ProjectorCount() const { return std::max(1, m_size.classes / 10); }
    // The classes of a year: every kYears-th from the year's first.
    int ClassesOfYear(int year) const { return (m_size.classes - year + kYears - 1) / kYears; }

    const BenchSchoolSize& Size() const { return m_size; }
    bool IsHarder() const { return m_variant == kHarder; }
    int MostTeacherPeriods() const { return IsHarder() ? kMostHarderTeacherPeriods : kMostTeacherPeriods; }
    // The teacher's longest run of periods on a day, and the days that start after the first period.
    static int MostConsecutive(const Teacher& teacher)
    {
        int most = 0;
        for (const std::vector<bool>& day : teacher.busy) {
            for (int run = 0; bool busy : day) {
                run = busy ? run + 1 : 0;
                most = std::max(most, run);
            }
        }
        return most;
    }
    static int LateStarts(const Teacher& teacher)
    {
        return static_cast<int>(std::ranges::count_if(teacher.busy, [](const std::vector<bool>& day) {
            return !day.front() && std::ranges::find(day, true) != day.end();
        }));
    }
    static int DaysOf(const Activity& activity)
    {
        std::vector<bool> days(kDays, false);
        for (const Lesson& lesson : activity.lessons)
            days[static_cast<size_t>(lesson.day)] = true;
        return static_cast<int>(std::ranges::count(days, true));
    }
    static int PeriodsOf(const Activity& activity)
    {
        int periods = 0;
        for (const Lesson& lesson : activity.lessons)
            periods += lesson.length;
        return periods;
    }
    // The weekly lessons, a double counting two.
    int LessonCount() const
    {
        int periods = 0;
        for (const Activity& activity : m_activities)
            periods += PeriodsOf(activity);
        return periods;
    }

    std::vector<Teacher> m_teachers;
    std::vector<Room> m_rooms;
    std::vector<Activity> m_activities;
    std::vector<OptionGroup> m_optionGroups;

private:
    static BenchSchoolSize Tightened(BenchSchoolSize size)
    {
        size.teachers -= size.teachers / 5;
        size.rooms -= size.classes / 5;
        return size;
    }

    void MakeTeachers()
    {
        // Teachers by subject in proportion to the subject's periods, every subject at least one.
        for (int t = 0; t < m_size.teachers; ++t) {
            const int subject = t < kSubjectCount ? t : SubjectByWeight();
            Teacher& teacher = m_teachers.emplace_back(Teacher{subject, t % 10 == 9, t % kDays, 0, {}});
            teacher.busy.assign(kDays, std::vector<bool>(static_cast<size_t>(m_size.periods), false));
        }
    }
    int SubjectByWeight()
    {
        std::uniform_int_distribution<int> pick(0, 29);
        for (int point = pick(m_random), s = 0;; ++s) {
            point -= kSubjects[s].periods;
            if (point < 0)
                return s;
        }
    }
    // Labs, the gym and the hall's two parts first, then the general rooms, each class's home room when
    // there are enough.
    void MakeRooms()
    {
        const int labs = std::max(1, m_size.rooms - m_size.classes - 3);
        for (int r = 0; r < m_size.rooms; ++r) {
            const RoomKind kind = r < labs ? kLab : r == labs ? kGym : r <= labs + 2 ? kHallPart : kGeneralRoom;
            Room& room = m_rooms.emplace_back(Room{kind, kind == kGym ? 2 : 1, r % BuildingCount(), {}});
            room.used.assign(kDays, std::vector<int>(static_cast<size_t>(m_size.periods), 0));
        }
        m_firstGeneralRoom = labs + 3;
    }
    // The general room of the class, -1 when there are fewer than classes.
    int HomeRoom(int c) const { return m_firstGeneralRoom + c < m_size.rooms ? m_firstGeneralRoom + c : -1; }
    // The class's 30 periods: its year's elective periods first (the last two of a day and the last of
    // another, so that the class's own lessons keep without gaps), doubles on the even periods of its
    // days, then the singles.
    void LayOutClass(int c)
    {
        std::vector<Lesson>& electives = m_electiveLessons[static_cast<size_t>(c % kYears)];
        if (electives.empty()) {
            std::uniform_int_distribution<int> pick(0, kDays - 1);
            const int first = pick(m_random);
            const int second = (first + 1 + pick(m_random) % (kDays - 1)) % kDays;
            electives = {{first, kPeriodsPerDay - 2, 1}, {first, kPeriodsPerDay - 1, 1}, {second, kPeriodsPerDay - 1, 1}};
        }
        std::vector<Lesson> doubles;
        std::vector<Lesson> singles{{electives[2].day, kPeriodsPerDay - 2, 1}};
        for (int day = 0; day < kDays; ++day) {
            for (int period = 0; period < kPeriodsPerDay; period += 2) {
                if (period != kPeriodsPerDay - 2 || (day != electives[0].day && day != electives[2].day))
                    doubles.push_back({day, period, 2});
            }
        }
        std::shuffle(doubles.begin(), doubles.end(), m_random);
        std::vector<Activity> made;
        for (int s = 0; s < kSubjectCount; ++s) {
            if (s == kElectiveSubject)
                continue;
            Activity& activity = made.emplace_back(Activity{c, s, -1, -1, {}, -1, -1});
            int left = kSubjects[s].periods;
            for (; kSubjects[s].doubles && left >= 2; left -= 2) {
                activity.lessons.push_back(doubles.back());
                doubles.pop_back();
            }
            activity.lessons.resize(activity.lessons.size() + static_cast<size_t>(left), Lesson{-1, -1, 1});
        }
        for (const Lesson& pair : doubles) {
            singles.push_back({pair.day, pair.period, 1});
            singles.push_back({pair.day, pair.period + 1, 1});
        }
        std::shuffle(singles.begin(), singles.end(), m_random);
        for (Activity& activity : made) {
            for (Lesson& lesson : activity.lessons) {
                if (lesson.day < 0) {
                    lesson = singles.back();
                    singles.pop_back();
                }
            }
            activity.teacher = FindTeacher(activity);
            activity.room = FindRoom(activity, HomeRoom(c));
            if (activity.subject == kComputingSubject)
                activity.projector = FindProjector(activity);
            m_activities.push_back(std::move(activity));
        }
    }

    // One option a class of the year at the year's elective periods, each student of the year in one.
    void AddElectives(int year)
    {
        const int options = ClassesOfYear(year);
        for (int option = 0; option < options; ++option) {
            Activity activity{-1, kElectiveSubject, -1, -1, m_electiveLessons[static_cast<size_t>(year)], year, -1};
            const int index = static_cast<int>(m_activities.size());
            for (int c = year; c < m_size.classes; c += kYears) {
                OptionGroup part{index, c, option, {}};
                for (int s = 0; s < kStudentsPerClass; ++s) {
                    if ((s + c) % options == option)
                        part.students.push_back(c * kStudentsPerClass + s);
                }
                if (part.students.empty())
                    continue;
                m_optionGroups.push_back(std::move(part));
            }
            activity.teacher = FindTeacher(activity);
            activity.room = FindRoom(activity, HomeRoom(year + option * kYears));
            m_activities.push_back(std::move(activity));
        }
    }

    int FindProjector(const Activity& activity)
    {
        for (const Lesson& lesson : activity.lessons) {
            for (int p = lesson.period; p < lesson.period + lesson.length; ++p) {
                if (m_projectorsUsed[static_cast<size_t>(lesson.day)][static_cast<size_t>(p)] >= ProjectorCount())
                    return -1;
            }
        }
        for (const Lesson& lesson : activity.lessons) {
            for (int p = lesson.period; p < lesson.period + lesson.length; ++p)
                ++m_projectorsUsed[static_cast<size_t>(lesson.day)][static_cast<size_t>(p)];
        }
        return 0;
    }

    bool TeacherFree(const Teacher& teacher, const Activity& activity) const
    {
        if (teacher.periods + PeriodsOf(activity) > MostTeacherPeriods())
            return false;
        for (const Lesson& lesson : activity.lessons) {
            if (teacher.partTime && lesson.day == teacher.freeDay)
                return false;
            for (int p = lesson.period; p < lesson.period + lesson.length; ++p) {
                if (teacher.busy[static_cast<size_t>(lesson.day)][static_cast<size_t>(p)])
                    return false;
            }
        }
        return true;
    }
    // The least loaded free teacher of the subject, else of any subject; -1 when none is free.
    int FindTeacher(const Activity& activity)
    {
        int found = -1;
        for (const bool ownSubject : {true, false}) {
            for (int t = 0; t < static_cast<int>(m_teachers.size()); ++t) {
                const Teacher& teacher = m_teachers[static_cast<size_t>(t)];
                if ((teacher.subject == activity.subject) == ownSubject && TeacherFree(teacher, activity) &&
                    (found < 0 || teacher.periods < m_teachers[static_cast<size_t>(found)].periods))
                    found = t;
            }
            if (found >= 0)
                break;
        }
        if (found >= 0) {
            Teacher& teacher = m_teachers[static_cast<size_t>(found)];
            teacher.periods += PeriodsOf(activity);
            for (const Lesson& lesson : activity.lessons) {
                for (int p = lesson.period; p < lesson.period + lesson.length; ++p)
                    teacher.busy[static_cast<size_t>(lesson.day)][static_cast<size_t>(p)] = true;
            }
        }
        return found;
    }
    // The home room for a general subject, and for an elective that of a class of its year (in the
    // electives then), if free; else a free room of the subject's kind, the home room, any free room; -1
    // when none is.
    int FindRoom(const Activity& activity, int homeRoom)
    {
        const RoomKind wanted = kSubjects[activity.subject].room;
        std::vector<int> order;
        if (wanted == kGeneralRoom && homeRoom >= 0)
            order.push_back(homeRoom);
        for (const bool ownKind : {true, false}) {
            for (int r = 0; r < static_cast<int>(m_rooms.size()); ++r) {
                if ((m_rooms[static_cast<size_t>(r)].kind == wanted) == ownKind)
                    order.push_back(r);
            }
            // A specialist lesson without its room takes the class's own before another class's.
            if (ownKind && homeRoom >= 0)
                order.push_back(homeRoom);
        }
        for (const int r : order) {
            Room& room = m_rooms[static_cast<size_t>(r)];
            if (!RoomFree(room, activity))
                continue;
            for (const Lesson& lesson : activity.lessons) {
                for (int p = lesson.period; p < lesson.period + lesson.length; ++p)
                    ++room.used[static_cast<size_t>(lesson.day)][static_cast<size_t>(p)];
            }
            return r;
        }
        return -1;
    }
    static bool RoomFree(const Room& room, const Activity& activity)
    {
        for (const Lesson& lesson : activity.lessons) {
            for (int p = lesson.period; p < lesson.period + lesson.length; ++p) {
                if (room.used[static_cast<size_t>(lesson.day)][static_cast<size_t>(p)] >= room.capacity)
                    return false;
            }
        }
        return true;
    }

    BenchSchoolSize m_size;
    Variant m_variant;
    std::mt19937 m_random;
    std::array<std::vector<Lesson>, kYears> m_electiveLessons;
    std::vector<std::vector<int>> m_projectorsUsed;  // [day][period]
    int m_firstGeneralRoom = 0;
};

}  // namespace bench
