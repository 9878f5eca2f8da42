// Times the objects' day schedules: a week of 1,500 lessons (30 activities, 5 days, 10 lessons of 60
// minutes a day each, most of them over two slots) stored into the activities' schedules, then every
// activity's days read back whole; and counts the slots that the reads visit, a read of one range
// having to visit only the slots of that range. The lessons belong to the small institution of the
// schedule tests. Used by tools/bench-schedules.

#include "model/ObjActivity.h"
#include "model/SchedSlot.h"
#include "model/SchedTime.h"
#include "schedule/Schedule.h"
#include "schedule/cells/SchedCell.h"
#include "tests/schedule/TestCells.h"
#include "tests/schedule/TestScheduleSet.h"
#include "tools/BenchSeconds.h"

#include <cstdio>
#include <string>
#include <vector>

int main()
{
    constexpr int kObjects = 30;
    constexpr int kLessonsPerDay = 10;
    constexpr int kLessonMinutes = 60;
    constexpr int kLessonStep = 75;
    constexpr int kFirstStart = 420;
    const wchar_t* const kDayNames[] = {L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday"};

    test::TestCells fixture;
    std::vector<CDataObj> days{fixture.d1, fixture.d2};
    for (int day = 2; day < 5; ++day)
        days.push_back(fixture.calendar.AddDay(fixture.week, (L"D" + std::to_wstring(day + 1)).c_str(), kDayNames[day]).m_selfRef);
    std::vector<CObjActivity*> activities;
    for (int i = 0; i < kObjects; ++i)
        activities.push_back(&fixture.school.AddActivity((L"B" + std::to_wstring(i)).c_str()));
    test::TestScheduleSet schedules(false);

    int lessons = 0;
    const double storing = SecondsOf([&] {
        for (CObjActivity* activity : activities) {
            CSchedule& schedule = schedules.Of(*activity);
            for (const CDataObj& day : days) {
                for (int i = 0; i < kLessonsPerDay; ++i) {
                    const int start = kFirstStart + i * kLessonStep;
                    schedule.AddCell(test::TestCells::Cell(activity, day, start, start + kLessonMinutes), true);
                    ++lessons;
                }
            }
        }
    });

    long slotReads = 0;
    int cells = 0;
    const double reading = SecondsOf([&] {
        for (CObjActivity* activity : activities) {
            CSchedule& schedule = schedules.Of(*activity);
            const long before = schedule.GetSlotReads();
            for (const CDataObj& day : days)
                cells += schedule.GetCells(CSchedTime(day, 0, 1440), false, true, false).GetCount(true);
            slotReads += schedule.GetSlotReads() - before;
        }
    });

    CSchedule& first = schedules.Of(*activities.front());
    const CSchedTime narrow(days.front(), 500, 600);
    const long before = first.GetSlotReads();
    first.GetCells(narrow, false, true, false);
    const long narrowReads = first.GetSlotReads() - before;
    const long narrowSlots = narrow.GetLastSlot().m_slot - narrow.GetFirstSlot().m_slot + 1;

    if (cells != lessons || narrowReads != narrowSlots) {
        std::fprintf(stderr, "read back %d of %d lessons; a read of %ld slots visited %ld\n", cells, lessons,
                     narrowSlots, narrowReads);
        return 1;
    }
    std::printf("lessons %d of %d objects on %zu days: stored %.6f s, read %.6f s, %ld slots visited by %zu day "
                "reads, %ld by a read of %ld slots: %.6f s\n",
                lessons, kObjects, days.size(), storing, reading, slotReads, activities.size() * days.size(),
                narrowReads, narrowSlots, storing + reading);
    return 0;
}
