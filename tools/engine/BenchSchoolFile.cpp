/*
 * Turns a generated school into the XML parts of a timetable file, packs them into one container,
 * and reads a timetable back out of an opened document. Write asks a builder for the text of each
 * part, parses it and adds it to the container. The parts refer to each other by the identifiers
 * that Id makes, so a prefix and an index must mean the same object wherever they are used.
 * PeriodsPart, DayPart and PlacedAsIn share one grid of start times, and PlacedAsIn undoes the
 * arithmetic of DayPart, so a change to the grid has to suit all three.
 */
#include "tools/engine/BenchSchoolFile.h"

#include "document/VantorDoc.h"
#include "document/VantorFileDesc.h"
#include "foundation/container/DataContainerFile.h"
#include "model/institution/ObjSchool.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tools/timetable/BenchDocumentThread.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

namespace bench {
namespace {

// Minutes after midnight, so 480 is 8:00. Period p, counted from 0, starts at 480 + 55p: period 2
// starts at 590, which is 9:50.
constexpr int kFirstStart = 480;
constexpr int kPeriodStep = 55;  // a break of the walk between the buildings
// The step less this length leaves a break of 10 minutes between two periods.
constexpr int kPeriodMinutes = 45;

// Serves for times of day and for lengths alike: 485 gives 8:05 and a length of 100 gives 1:40.
// The hours are not padded, the minutes have two digits.
std::wstring Minutes(int minutes)
{
    wchar_t text[16];
    std::swprintf(text, std::size(text), L"%d:%02d", minutes / 60, minutes % 60);
    return text;
}

// A limit's value marked hard.
std::wstring HardValue(int value) { return std::to_wstring(value) + L"!"; }

}  // namespace

// Index 0 with the prefix A gives A1. PlacedAsIn looks objects up by the same identifiers that the
// parts were written with.
std::wstring BenchSchoolFile::Id(const wchar_t* prefix, int index)
{
    return prefix + std::to_wstring(index + 1);
}

// Works on a copy, so the school passed in keeps its own placement. The document should come from
// a file that Write made of the same school, as activities and days are matched by identifier
// alone.
BenchSchool BenchSchoolFile::PlacedAsIn(const BenchSchool& school, CVantorDoc& document)
{
    BenchSchool placed = school;
    CObjSchool& objects = *document.GetSchool();
    for (size_t a = 0; a < placed.m_activities.size(); ++a) {
        // All the lessons are unplaced before any cell is read, because a negative day also marks
        // a lesson as still free to take a cell in the search below.
        std::vector<BenchSchool::Lesson>& lessons = placed.m_activities[a].lessons;
        // A day outside the week places no cell.
        for (BenchSchool::Lesson& lesson : lessons)
            lesson.day = -1;
        const CObj* activity = objects.FindObjectById(Id(L"A", static_cast<int>(a)).c_str());
        // An activity that the document does not have skips the loop, and its lessons stay
        // unplaced.
        for (int day = 0; activity != nullptr && day < BenchSchool::kDays; ++day) {
            const CObj* shown = objects.FindObjectById(Id(L"D", day).c_str());
            // The range runs from midnight to midnight, 1440 minutes, so that cells at any time of
            // the day are found.
            const CSchedTime whole(shown->m_selfRef, 0, 1440);
            const CSchedCellPtr found = document.GetSchedules().GetCells(activity->m_selfRef, whole, CSchedCellQuery{});
            for (const CSchedCell* cell = found.GetFirst(); cell != nullptr; cell = cell->m_next) {
                // The reverse of the length in DayPart: a cell of 45 minutes gives 0 / 55 + 1 = 1
                // period, one of 100 minutes gives 55 / 55 + 1 = 2.
                const int length = (cell->m_time.m_end - cell->m_time.m_start - kPeriodMinutes) / kPeriodStep + 1;
                // Lessons of one activity and length are interchangeable, so the first one still
                // free takes the cell. Placed lessons are passed over, which keeps two cells from
                // landing on the same lesson.
                const auto free = std::ranges::find_if(lessons, [length](const BenchSchool::Lesson& lesson) {
                    return lesson.day < 0 && lesson.length == length;
                });
                // A cell with no free lesson of its length is dropped. The period comes from the
                // start: 590 gives (590 - 480) / 55 = 2, counted from 0.
                if (free != lessons.end())
                    *free = {day, (cell->m_time.m_start - kFirstStart) / kPeriodStep, length};
            }
        }
    }
    return placed;
}

// Returns what the container reports on writing to the path. Nothing reaches the path before that
// last call, as the parts are gathered in the container first.
bool BenchSchoolFile::Write(const CString& path) const
{
    CDataContainerFile container;
    container.SetPassword(GetPasswordDigest(CString()), true);
    CVantorDoc::WriteHeaderPart(container);
    // These parts are all added with an empty second argument, while the days and the constraints
    // below get a name of their own.
    const std::wstring parts[] = {CalendarPart(), PeriodsPart(), TeachersPart(), ClassesPart(), StudentsPart(), SubjectsPart(),
                                  RoomsPart(), EquipmentPart(), ActivitiesPart()};
    for (const std::wstring& part : parts)
        container.WriteXml(ParseBenchPart(part), L"");
    // Each day's cells go into a part named after the day's identifier, such as schedule\D1, which
    // has to match the identifier that CalendarPart gives the day.
    for (int day = 0; day < BenchSchool::kDays; ++day)
        container.WriteXml(ParseBenchPart(DayPart(day)), (L"schedule\\" + Id(L"D", day)).c_str());
    container.WriteXml(ParseBenchPart(ConstraintsPart()), L"constraints");
    return container.WriteToFile(path);
}

std::wstring BenchSchoolFile::CalendarPart()
{
    // The names are indexed by day, so kDays must not exceed the five given here.
    static const wchar_t* const kWeekdays[] = {L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday"};
    std::wstring part = L"<D><y i=\"Y1\" N=\"Year\" H=\"2/9/2024\" J=\"20/6/2025\" V=\"1, 2, 3, 4, 5\" dates=\"0\">"
                        L"<w i=\"W1\" N=\"Week\" y=\"Y1\">";
    for (int day = 0; day < BenchSchool::kDays; ++day) {
        // The number in v counts from 1, as the list in the year's V does, while the generator
        // counts days from 0.
        part += L"<d" + Attribute(L"i", Id(L"D", day).c_str()) + Attribute(L"N", kWeekdays[day]) + L" w=\"W1\"" +
                Attribute(L"v", std::to_wstring(day + 1).c_str()) + L"/>";
    }
    return part + L"</w></y></D>";
}

// The periods that the planted cells lie on, with the walk's break between them.
std::wstring BenchSchoolFile::PeriodsPart() const
{
    std::wstring part = L"<L><B i=\"B1\" allobjects=\"1\"><M i=\"M1\" B=\"B1\" alldays=\"1\">";
    for (int p = 0; p < m_school.Size().periods; ++p) {
        // The first period runs from 8:00 to 8:45 and the second from 8:55 to 9:40. DayPart must
        // start its cells on the same minutes for them to fall on these periods.
        const int start = kFirstStart + p * kPeriodStep;
        part += L"<l" + Attribute(L"i", Id(L"P", p).c_str()) + Attribute(L"N", std::to_wstring(p + 1).c_str()) +
                L" M=\"M1\"" + Attribute(L"I", Minutes(start).c_str()) +
                Attribute(L"E", Minutes(start + kPeriodMinutes).c_str()) + L"/>";
    }
    return part + L"</M></B></L>";
}

std::wstring BenchSchoolFile::TeachersPart() const
{
    std::wstring part = L"<T>";
    for (size_t t = 0; t < m_school.m_teachers.size(); ++t) {
        // The number after the subject is the teacher's place among all the teachers, not within
        // the subject, so no two teachers share a name.
        const wchar_t* subject = BenchSchool::kSubjects[m_school.m_teachers[t].subject].name;
        part += L"<t" + Attribute(L"i", Id(L"T", static_cast<int>(t)).c_str()) +
                Attribute(L"N", (std::wstring(subject) + L" " + std::to_wstring(t + 1)).c_str()) + L"/>";
    }
    return part + L"</T>";
}

std::wstring BenchSchoolFile::ClassName(int c)
{
    // Neighbouring indexes go through the years first, then the letters, then the final number.
    // Index 0 is 7A1, index kYears is 7B1, and index 26 * kYears, where the letters run out, is
    // 7A2.
    return std::to_wstring(7 + c % BenchSchool::kYears) + static_cast<wchar_t>(L'A' + c / BenchSchool::kYears % 26) +
           std::to_wstring(c / BenchSchool::kYears / 26 + 1);
}

std::wstring BenchSchoolFile::ClassesPart() const
{
    // The sub-groups are gathered by class in a first pass, since they must be written inside
    // their class's element and the option groups are one list for the whole school.
    std::vector<std::wstring> optionGroups(static_cast<size_t>(m_school.Size().classes));
    for (size_t g = 0; g < m_school.m_optionGroups.size(); ++g) {
        const BenchSchool::OptionGroup& group = m_school.m_optionGroups[g];
        const std::wstring name = ClassName(group.classIndex) + L" " +
                                  BenchSchool::kSubjects[BenchSchool::kElectiveSubject].name + L" " +
                                  std::to_wstring(group.option + 1);
        // The identifier uses the index in the whole list, not the option's number in the class.
        // StudentsPart and OptionGroupList count the same way, so the three agree on what E1 is.
        optionGroups[static_cast<size_t>(group.classIndex)] +=
            L"<g" + Attribute(L"i", Id(L"E", static_cast<int>(g)).c_str()) + Attribute(L"N", name.c_str()) + L"/>";
    }
    std::wstring part = L"<G>";
    for (int c = 0; c < m_school.Size().classes; ++c) {
        part += L"<g" + Attribute(L"i", Id(L"G", c).c_str()) + Attribute(L"N", ClassName(c).c_str()) + L">" +
                optionGroups[static_cast<size_t>(c)] + L"</g>";
    }
    return part + L"</G>";
}

std::wstring BenchSchoolFile::StudentsPart() const
{
    const int students = m_school.Size().classes * BenchSchool::kStudentsPerClass;
    std::vector<std::wstring> groups(static_cast<size_t>(students));
    // Students are numbered class by class: the first kStudentsPerClass belong to G1, the next as
    // many to G2. Every list thus starts with a class, which is why a sub-group can be appended
    // with a leading comma.
    for (int s = 0; s < students; ++s)
        groups[static_cast<size_t>(s)] = Id(L"G", s / BenchSchool::kStudentsPerClass);
    for (size_t g = 0; g < m_school.m_optionGroups.size(); ++g) {
        for (const int student : m_school.m_optionGroups[g].students)
            groups[static_cast<size_t>(student)] += L"," + Id(L"E", static_cast<int>(g));
    }
    std::wstring part = L"<S>";
    for (int s = 0; s < students; ++s) {
        part += L"<s" + Attribute(L"i", Id(L"S", s).c_str()) + Attribute(L"N", Id(L"Student ", s).c_str()) +
                Attribute(L"G", groups[static_cast<size_t>(s)].c_str()) + L"/>";
    }
    return part + L"</S>";
}

std::wstring BenchSchoolFile::SubjectsPart()
{
    std::wstring part = L"<U>";
    for (int s = 0; s < BenchSchool::kSubjectCount; ++s)
        part += L"<u" + Attribute(L"i", Id(L"U", s).c_str()) + Attribute(L"N", BenchSchool::kSubjects[s].name) + L"/>";
    return part + L"</U>";
}

// The buildings and the hall are rooms of their own, the parents of the rooms they hold.
std::wstring BenchSchoolFile::RoomsPart() const
{
    // Indexed by the room's kind, so the order of the names must follow the order of the kinds in
    // BenchSchool.
    static const wchar_t* const kKinds[] = {L"Room", L"Lab", L"Gym", L"Hall part"};
    std::wstring part = L"<R>";
    for (int b = 0; b < m_school.BuildingCount(); ++b) {
        // Each building lists its walk to every other one, so a walk is written from both ends.
        // With three buildings, B1 names B2 and B3. With one building the list is empty.
        std::wstring walks;
        for (int other = 0; other < m_school.BuildingCount(); ++other) {
            if (other != b)
                walks += (walks.empty() ? L"" : L",") + Id(L"B", other) + L":" + std::to_wstring(BenchSchool::kWalkMinutes);
        }
        part += L"<r" + Attribute(L"i", Id(L"B", b).c_str()) + Attribute(L"N", Id(L"Building ", b).c_str()) +
                Attribute(L"di", walks.c_str()) + L"/>";
    }
    // The hall always stands in the first building, and its parts name it as their parent whatever
    // building they carry themselves.
    part += L"<r i=\"H1\" N=\"Hall\" j=\"B1\"/>";
    for (size_t r = 0; r < m_school.m_rooms.size(); ++r) {
        const BenchSchool::Room& room = m_school.m_rooms[r];
        const std::wstring parent = room.kind == BenchSchool::kHallPart ? L"H1" : Id(L"B", room.building);
        part += L"<r" + Attribute(L"i", Id(L"R", static_cast<int>(r)).c_str()) +
                Attribute(L"N", (std::wstring(kKinds[room.kind]) + L" " + std::to_wstring(r + 1)).c_str()) +
                Attribute(L"j", parent.c_str());
        // A capacity of one is left out of the element.
        if (room.capacity > 1)
            part += Attribute(L"ma", std::to_wstring(room.capacity).c_str());
        part += L"/>";
    }
    return part + L"</R>";
}

std::wstring BenchSchoolFile::EquipmentPart() const
{
    // The projectors are one object with a count, not one object each. That is why ActivityElement
    // writes Q1 for any projector index.
    return L"<Q><q i=\"Q1\" N=\"Projector\"" + Attribute(L"K", std::to_wstring(m_school.ProjectorCount()).c_str()) +
           L"/></Q>";
}

// The electives of a year inside their set.
std::wstring BenchSchoolFile::ActivitiesPart() const
{
    std::wstring part = L"<A>";
    for (size_t a = 0; a < m_school.m_activities.size(); ++a) {
        // A negative year marks an activity outside the sets. Those come first, and the
        // identifiers still follow the index in the list, so this order does not change what A1
        // means.
        if (m_school.m_activities[a].year < 0)
            part += ActivityElement(static_cast<int>(a));
    }
    for (int year = 0; year < BenchSchool::kYears; ++year) {
        part += L"<Z" + Attribute(L"i", Id(L"Z", year).c_str()) +
                Attribute(L"N", (L"Languages " + std::to_wstring(7 + year)).c_str()) + L">";
        for (size_t a = 0; a < m_school.m_activities.size(); ++a) {
            if (m_school.m_activities[a].year == year)
                part += ActivityElement(static_cast<int>(a));
        }
        part += L"</Z>";
    }
    return part + L"</A>";
}

std::wstring BenchSchoolFile::ActivityElement(int a) const
{
    const BenchSchool::Activity& activity = m_school.m_activities[static_cast<size_t>(a)];
    std::wstring element = L"<a" + Attribute(L"i", Id(L"A", a).c_str()) + Attribute(L"u", Id(L"U", activity.subject).c_str());
    // An activity of a whole class names the class. One without a class names the sub-groups that
    // chose it, which may come from several classes.
    if (activity.classIndex >= 0)
        element += Attribute(L"G", Id(L"G", activity.classIndex).c_str());
    else
        element += Attribute(L"G", OptionGroupList(a).c_str());
    // A negative index for teacher, room or projector means that the activity has none, and the
    // attribute is left out.
    if (activity.teacher >= 0)
        element += Attribute(L"t", Id(L"T", activity.teacher).c_str());
    if (activity.room >= 0)
        element += Attribute(L"R", Id(L"R", activity.room).c_str());
    if (activity.projector >= 0)
        element += L" Q=\"Q1\"";
    // A lesson's periods, and the periods of the week, as a school enters them.
    if (const int length = activity.lessons.front().length; length > 1)
        element += Attribute(L"n", std::to_wstring(length).c_str());
    return element + Attribute(L"K", std::to_wstring(BenchSchool::PeriodsOf(activity)).c_str()) + L"/>";
}

std::wstring BenchSchoolFile::OptionGroupList(int a) const
{
    std::wstring list;
    for (size_t g = 0; g < m_school.m_optionGroups.size(); ++g) {
        if (m_school.m_optionGroups[g].activity == a)
            list += (list.empty() ? L"" : L",") + Id(L"E", static_cast<int>(g));
    }
    return list;
}

bool BenchSchoolFile::IsPlanted(const BenchSchool::Activity& activity, int a) const
{
    // The full timetable plants everything and the empty one nothing. Only the half one looks at
    // the activity.
    if (m_timetable != kHalf)
        return m_timetable == kFull;
    // Electives go by their year, so years 0 and 2 are planted whole and year 1 not at all. Other
    // activities go by their index: 4 is planted, 5 is not.
    return (activity.year >= 0 ? activity.year : a) % 2 == 0;
}

std::wstring BenchSchoolFile::DayPart(int day) const
{
    std::wstring part = L"<x>";
    for (size_t a = 0; a < m_school.m_activities.size(); ++a) {
        if (!IsPlanted(m_school.m_activities[a], static_cast<int>(a)))
            continue;
        for (const BenchSchool::Lesson& lesson : m_school.m_activities[a].lessons) {
            if (lesson.day != day)
                continue;
            // A longer lesson runs through the breaks inside it: two periods take 55 + 45 = 100
            // minutes, written as 1:40.
            const int minutes = (lesson.length - 1) * kPeriodStep + kPeriodMinutes;
            part += L"<c" + Attribute(L"l", Minutes(kFirstStart + lesson.period * kPeriodStep).c_str()) +
                    Attribute(L"n", Minutes(minutes).c_str()) + Attribute(L"a", Id(L"A", static_cast<int>(a)).c_str()) +
                    L"/>";
        }
    }
    // A part-timer's free day is blocked, whatever the timetable.
    const int dayMinutes = (m_school.Size().periods - 1) * kPeriodStep + kPeriodMinutes;
    for (size_t t = 0; t < m_school.m_teachers.size(); ++t) {
        if (m_school.m_teachers[t].partTime && m_school.m_teachers[t].freeDay == day) {
            // The blocking cell has no activity and names the teacher instead.
            part += L"<c" + Attribute(L"l", Minutes(kFirstStart).c_str()) + Attribute(L"n", Minutes(dayMinutes).c_str()) +
                    L" a=\"\" b=\"1\"" + Attribute(L"o", Id(L"T", static_cast<int>(t)).c_str()) + L"/>";
        }
    }
    return part + L"</x>";
}

std::wstring BenchSchoolFile::ConstElement(const wchar_t* objType, const wchar_t* constType, const std::wstring& obj,
                                           const wchar_t* minimum, const wchar_t* maximum, const wchar_t* desirable)
{
    // A limit that does not apply is passed as an empty string, and all three limit attributes are
    // handed on either way.
    return std::wstring(L"<const") + Attribute(L"objtype", objType) + Attribute(L"consttype", constType) +
           Attribute(L"obj", obj.c_str()) + L" specvalue=\"-1\" online=\"0\"" + Attribute(L"min", minimum) +
           Attribute(L"max", maximum) + Attribute(L"des", desirable) + L"/>";
}

// What the planted timetable keeps: every class has its six periods a day from the first.
std::wstring BenchSchoolFile::ConstraintsPart() const
{
    std::wstring part = L"<constraints>";
    for (int c = 0; c < m_school.Size().classes; ++c) {
        // The class limits are hard in both variants, so no gap is allowed in a class's day.
        part += ConstElement(L"g", L"dailygaps", Id(L"G", c), L"", L"0!", L"");
        part += ConstElement(L"g", L"lessonsperday", Id(L"G", c), L"4!", L"7!", L"");
    }
    const std::wstring lastPeriod = std::to_wstring(BenchSchool::kPeriodsPerDay);
    for (size_t t = 0; t < m_school.m_teachers.size(); ++t) {
        const std::wstring id = Id(L"T", static_cast<int>(t));
        part += ConstElement(L"t", L"lessonrange", id, L"1", lastPeriod.c_str(), L"");
        part += ConstElement(L"t", L"weeklygaps", id, L"", L"", L"0-2");
        // The harder variant's late starts are held to the planted timetable's.
        const std::wstring lateStarts =
            m_school.IsHarder() ? HardValue(BenchSchool::LateStarts(m_school.m_teachers[t])) : std::wstring();
        part += ConstElement(L"t", L"weeklylatestarts", id, L"", lateStarts.c_str(), L"0?");
        if (m_school.m_teachers[t].partTime)
            part += ConstElement(L"t", L"filleddays", id, L"", L"4!", L"");
        if (m_school.IsHarder()) {
            // Also taken from the planted timetable, so the longest run of periods found there is
            // the longest allowed.
            const std::wstring most = HardValue(BenchSchool::MostConsecutive(m_school.m_teachers[t]));
            part += ConstElement(L"t", L"adjacency", id, L"", most.c_str(), L"");
        }
    }
    // The test of the variant stands in the loop's condition, so the plain variant writes none of
    // these. An activity with a single lesson is passed over, as it has no days to be spread over.
    for (size_t a = 0; m_school.IsHarder() && a < m_school.m_activities.size(); ++a) {
        if (const BenchSchool::Activity& activity = m_school.m_activities[a]; activity.lessons.size() > 1) {
            part += ConstElement(L"a", L"filleddays", Id(L"A", static_cast<int>(a)),
                                 HardValue(BenchSchool::DaysOf(activity)).c_str(), L"", L"");
        }
    }
    for (int s = 0; s < m_school.Size().classes * BenchSchool::kStudentsPerClass; ++s)
        part += ConstElement(L"s", L"dailygaps", Id(L"S", s), L"", L"", L"0?");
    return part + L"</constraints>";
}

}  // namespace bench
