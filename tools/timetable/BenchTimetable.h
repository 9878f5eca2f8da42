#pragma once
// The sample timetable of the benchmarks: a week of five planned days in an institution of 150 teachers,
// 60 groups of 15 students each (the group counts them whole), 50 rooms and 300 activities of one
// teacher, group and room, each with one lesson of 45 minutes a day, 1,500 lessons in all; or the same
// so many times over. Neither a group's nor a teacher's lessons of a day meet, but every room has two
// activities in one period, so some hundreds of lessons are in real conflict. Built with the tests'
// helpers.

#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/ObjGroup.h"
#include "model/ObjRoom.h"
#include "model/ObjStudent.h"
#include "model/ObjTeacher.h"
#include "model/SchedTime.h"
#include "schedule/cells/SchedCell.h"
#include "tests/model/TestSchedDays.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

class BenchTimetable : public test::TestSchedDays {
public:
    static constexpr int kDays = 5;
    static constexpr int kTeachers = 150;
    static constexpr int kGroups = 60;
    static constexpr int kStudentsPerGroup = 15;
    static constexpr int kRooms = 50;
    static constexpr int kActivities = 300;
    static constexpr int kFirstStart = 480;
    static constexpr int kPeriodStep = 50;  // some lessons reach over two slots
    static constexpr int kLessonMinutes = 45;

    // The scale the command line gives, 1 without one; 0, once the usage is told, for one below 1.
    static int ScaleOf(int argc, char** argv)
    {
        const int scale = argc > 1 ? std::atoi(argv[1]) : 1;
        if (scale >= 1)
            return scale;
        std::fprintf(stderr, "usage: %s [scale, 1 or more]\n", argv[0]);
        return 0;
    }

    explicit BenchTimetable(int scale = 1)
    {
        const wchar_t* const names[] = {L"Wednesday", L"Thursday", L"Friday"};
        days = {d1, d2};
        for (const wchar_t* name : names)
            days.push_back(calendar.AddDay(week, (L"D" + std::to_wstring(days.size() + 1)).c_str(), name).m_selfRef);
        for (int i = 0; i < kTeachers * scale; ++i)
            teachers.push_back(&school.AddOfClass<CObjTeacher>(Id(L"T", i).c_str()));
        for (int i = 0; i < kRooms * scale; ++i)
            rooms.push_back(&school.AddOfClass<CObjRoom>(Id(L"R", i).c_str()));
        for (int g = 0; g < kGroups * scale; ++g) {
            CObjGroup& group = school.AddOfClass<CObjGroup>(Id(L"G", g).c_str());
            CDataObjs members;
            for (int s = 0; s < kStudentsPerGroup; ++s) {
                students.push_back(&school.AddOfClass<CObjStudent>(Id(L"S", g * kStudentsPerGroup + s).c_str()));
                members.Add(students.back()->m_selfRef);
            }
            members.SetFlags(CObjGroup::kModeAll);
            group.SetStudents(members, true);
            groups.push_back(&group);
        }
        const int activityCount = kActivities * scale;
        for (int a = 0; a < activityCount; ++a) {
            CObjActivity& activity = school.AddActivity(Id(L"A", a).c_str());
            activity.ApplyRefs(kKindTeacher, CDataObjs(teachers[a % teachers.size()]->m_selfRef));
            activity.ApplyRefs(kKindGroup, CDataObjs(groups[a % groups.size()]->m_selfRef));
            activity.ApplyRefs(kKindRoom, CDataObjs(rooms[a % rooms.size()]->m_selfRef));
            activities.push_back(&activity);
            // The activities of a group take turns through its periods, a period a day each.
            const int turn = a / static_cast<int>(groups.size());
            for (int day = 0; day < kDays; ++day) {
                const int start = kFirstStart + (turn + day) % (activityCount / static_cast<int>(groups.size())) * kPeriodStep;
                CSchedCell lesson(activity.m_selfRef);
                lesson.m_time = CSchedTime(days[day], start, start + kLessonMinutes);
                lessons.push_back(lesson);
            }
        }
    }

    std::vector<CDataObj> days;
    std::vector<CObjTeacher*> teachers;
    std::vector<CObj*> rooms;
    std::vector<CObjGroup*> groups;
    std::vector<CObjStudent*> students;
    std::vector<CObjActivity*> activities;
    std::vector<CSchedCell> lessons;

private:
    static std::wstring Id(const wchar_t* prefix, int number) { return prefix + std::to_wstring(number + 1); }
};

}  // namespace bench
