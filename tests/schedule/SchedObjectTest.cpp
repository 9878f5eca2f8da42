/*
 * Checks how CSchedObject caches day statistics, sums them into weeks, terms and running totals,
 * and owns a schedule. Each test asks the object for statistics; the object pulls day figures from
 * a fake source whose read counter shows whether an answer came from the cache. Tests then change
 * a stamp, a holiday flag, a stored day or a source value and compare minutes and reads again. The
 * last argument of GetStats asks for a recalc, so the order of calls with true and false matters
 * throughout.
 */
#include "foundation/data/ObjKinds.h"
#include "model/ObjDay.h"
#include "model/ObjWeek.h"
#include "model/SchedFilter.h"
#include "model/seams/SchedObjectStats.h"
#include "schedule/SchedObject.h"
#include "schedule/Schedule.h"
#include "tests/model/TestDates.h"
#include "tests/model/TestSchedDays.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>

namespace {

// Cells of a teacher by day, given as the minutes of slot 0 that the filler would count; every fill is
// counted as a read of the day's cells.
class CellMinutes final : public CSchedStatsSource {
public:
    // A day without an entry still counts as a read, but its statistics are left as they were
    // passed in.
    void FillDayStats(const CDataObj&, const CDataObj& day, CSchedObjectStats& stats) override
    {
        ++m_reads;
        // The key is the object's address, so different references to one day find the same entry.
        const auto found = m_minutes.find(day.m_pObj);
        if (found != m_minutes.end()) {
            stats.m_minutes[0] = found->second;
            stats.m_cells[0] = 1;
        }
    }
    // Lookups of linked days are not counted in m_reads, so the counter stands for day fills
    // alone.
    CDataObjs GetLinkedDays(const CDataObj& day) override
    {
        const auto found = m_linked.find(day.m_pObj);
        return found != m_linked.end() ? found->second : CDataObjs();
    }

    std::map<const CObj*, int> m_minutes;
    std::map<const CObj*, CDataObjs> m_linked;
    int m_reads = 0;
};

// The fixture's week W1 with D1 and D2 in term Y1, a deleted third day, a teacher with 45 minutes on
// D1 and 90 on D2, and a changes day of its own changes week.
class SchedObjectStatsCache : public testing::Test, protected test::TestSchedDays {
protected:
    SchedObjectStatsCache()
    {
        deleted.m_deleted = true;
        // The deleted day gets 30 minutes on purpose: if it were summed, the week would give 165
        // instead of 135.
        cells.m_minutes = {{&first, 45}, {&second, 90}, {&deleted, 30}, {&changesDay, 20}};
        changesDay.m_date = test::Day(2024, 9, 2);
    }

    // Null becomes -1, so a missing result cannot pass for statistics with zero minutes.
    static int Minutes(const CSchedObjectStats* stats) { return stats != nullptr ? stats->m_minutes[0] : -1; }
    static CSchedObjectStats WithMinutes(int minutes)
    {
        CSchedObjectStats stats;
        stats.m_minutes[0] = minutes;
        return stats;
    }

    CObjPlannedDay& deleted = calendar.AddDay(week, L"D9");
    CObj& teacher = school.Add(kKindTeacher, L"T1");
    // The changes week is declared before the changes day because the day's constructor takes its
    // reference.
    CObjChangesWeek& changesWeek =
        test::TestCalendar::Take(school.Collection(kKindChangesWeek), new CObjChangesWeek(), L"CW1");
    CObjChangesDay& changesDay = test::TestCalendar::Take(school.Collection(kKindChangesDay),
                                                          new CObjChangesDay(changesWeek.m_selfRef), L"CD1");
    CellMinutes cells;
    // Declared after the teacher and the cells it is built from, so it is also destroyed before
    // them.
    CSchedObject object{teacher.m_selfRef, cells};
};

TEST_F(SchedObjectStatsCache, ACurrentWeekIsReadWithoutTouchingTheCells)
{
    EXPECT_EQ(Minutes(object.GetStats(week.m_selfRef, 0, true)), 135) << "the live days";
    EXPECT_EQ(cells.m_reads, 2);
    EXPECT_EQ(Minutes(object.GetStats(week.m_selfRef, 0, true)), 135);
    EXPECT_EQ(cells.m_reads, 2) << "the stamp is current";

    // Raising the change count makes the week's sum out of date while its days stay cached, so the
    // recalc below needs no new fill.
    ++week.m_changeCount;
    EXPECT_EQ(Minutes(object.GetStats(week.m_selfRef, 0, false)), 135) << "without recalc, as it is";
    EXPECT_EQ(Minutes(object.GetStats(week.m_selfRef, 0, true)), 135);
    EXPECT_EQ(cells.m_reads, 2) << "summed again from the cached days";
    // Summing the week twice must not add its days twice: the totals stay at 45 + 90.
    EXPECT_EQ(Minutes(&object.GetTotals()), 135);
}

TEST_F(SchedObjectStatsCache, AHolidayChangeEmptiesEveryCacheAtTheNextRecalc)
{
    object.GetStats(week.m_selfRef, 0, true);
    object.GetStats(term.m_selfRef, 0, true);
    const int reads = cells.m_reads;
    school.Collection(kKindHoliday).SetModified(true);
    object.GetStats(d1, 0, false);
    EXPECT_EQ(cells.m_reads, reads) << "a read without recalc keeps the caches";
    EXPECT_EQ(Minutes(object.GetStats(d1, 0, true)), 45);
    EXPECT_EQ(cells.m_reads, reads + 1);
    EXPECT_EQ(Minutes(&object.GetTotals()), 45) << "the totals start again";
    // D1 was cached again by the read above, so this recalc fills D2 alone; the same holiday
    // change does not empty the caches a second time.
    EXPECT_EQ(Minutes(object.GetStats(week.m_selfRef, 0, true)), 135);
    EXPECT_EQ(cells.m_reads, reads + 2) << "the week's other day is read again";
}

TEST_F(SchedObjectStatsCache, StoringMovesTheTotalsAndTheCurrentSums)
{
    object.GetStats(week.m_selfRef, 0, true);
    object.GetStats(term.m_selfRef, 0, true);
    // Storing applies the difference to sums already made: 135 - 45 + 60 = 150 for the totals, the
    // week and the term.
    object.StoreDayStats(d1, WithMinutes(60));
    EXPECT_EQ(Minutes(object.GetStats(d1, 0, true)), 60);
    EXPECT_EQ(Minutes(&object.GetTotals()), 150);
    EXPECT_EQ(Minutes(object.GetStats(week.m_selfRef, 0, false)), 150);
    EXPECT_EQ(Minutes(object.GetStats(term.m_selfRef, 0, false)), 150);

    // Now the term is out of date and the week is not, so the next store, 60 down to 30, moves the
    // week to 120 and leaves the term at 150 until a recalc.
    ++term.m_changeCount;
    object.StoreDayStats(d1, WithMinutes(30));
    EXPECT_EQ(Minutes(object.GetStats(term.m_selfRef, 0, false)), 150) << "a stale sum is left to be made again";
    EXPECT_EQ(Minutes(object.GetStats(term.m_selfRef, 0, true)), 120);
    EXPECT_EQ(Minutes(object.GetStats(week.m_selfRef, 0, false)), 120);

    object.GetStats(changesDay.m_selfRef, 1, true);
    object.StoreDayStats(changesDay.m_selfRef, WithMinutes(50));
    EXPECT_EQ(Minutes(object.GetStats(changesDay.m_selfRef, 1, true)), 50);
    EXPECT_EQ(Minutes(&object.GetTotals()), 120) << "a changes day never reaches the totals";
}

TEST_F(SchedObjectStatsCache, EmptyStatisticsForAnEmptyDayChangeNothing)
{
    cells.m_minutes.clear();
    object.GetStats(week.m_selfRef, 0, true);
    // The stamp is copied as a number before the store, so the later comparison does not depend on
    // what the returned pointer shows by then.
    const int stamp = object.GetStats(week.m_selfRef, 0, false)->m_stamp;
    object.StoreDayStats(d2, CSchedObjectStats());
    EXPECT_TRUE(object.GetTotals().IsEmpty());
    EXPECT_EQ(object.GetStats(week.m_selfRef, 0, false)->m_stamp, stamp);
    EXPECT_TRUE(object.GetStats(week.m_selfRef, 0, false)->IsEmpty());
    EXPECT_EQ(object.GetStats(week.m_selfRef, 0, false)->m_cells[0], 0);
}

TEST_F(SchedObjectStatsCache, AChangedDayIsFilledAgainBeforeTheNextRead)
{
    // Nothing is cached for D1 yet, so the mark has no effect and the next read fills D2 alone.
    object.MarkDayChanged(d1);
    EXPECT_EQ(Minutes(object.GetStats(d2, 0, true)), 90);
    EXPECT_EQ(cells.m_reads, 1) << "a day never read is not marked";

    object.GetStats(d1, 0, true);
    cells.m_minutes[&first] = 15;
    object.MarkDayChanged(d1);
    // Reading D2 without recalc still refills the marked D1, which is the third read; D2 itself
    // comes from the cache.
    EXPECT_EQ(Minutes(object.GetStats(d2, 0, false)), 90);
    EXPECT_EQ(cells.m_reads, 3);
    EXPECT_EQ(Minutes(object.GetStats(d1, 0, false)), 15);
    // The refill replaces D1's old share of the totals: 135 - 45 + 15 = 105.
    EXPECT_EQ(Minutes(&object.GetTotals()), 105);
}

TEST_F(SchedObjectStatsCache, KeysAndSums)
{
    // A teacher is not a key for statistics: the pointer form answers null and the copy form
    // answers false.
    EXPECT_EQ(object.GetStats(teacher.m_selfRef, 0, true), nullptr);
    CSchedObjectStats copy;
    EXPECT_FALSE(object.GetStatsCopy(teacher.m_selfRef, copy));
    EXPECT_TRUE(object.GetStatsCopy(d2, copy));
    EXPECT_EQ(copy.m_minutes[0], 90);
    EXPECT_EQ(Minutes(object.GetStats(deleted.m_selfRef, 0, true)), 0) << "a deleted day has no cells to read";

    CSchedFilter filter;
    filter.m_days.Add(d1);
    filter.m_days.Add(changesDay.m_selfRef);
    filter.m_days.Add(teacher.m_selfRef);
    // The teacher in the filter has no statistics of its own, so the sum takes D2 through this
    // link and reaches 155.
    cells.m_linked[&teacher] = CDataObjs(d2);
    CSchedObjectStats sum;
    object.SumStats(filter, sum);
    EXPECT_EQ(sum.m_minutes[0], 45 + 20 + 90) << "an object without statistics by its linked days";

    object.Clear();
    EXPECT_TRUE(object.GetTotals().IsEmpty());
}

// A schedule that notes its deletion.
class NotedSchedule final : public CSchedule {
public:
    // The flag is held by reference and written in the destructor, so it must outlive the
    // schedule.
    NotedSchedule(const CDataObj& obj, bool& deleted) : CSchedule(nullptr, obj), m_deleted(deleted) {}
    ~NotedSchedule() override { m_deleted = true; }

private:
    bool& m_deleted;
};

TEST_F(SchedObjectStatsCache, GoingTakesItsScheduleAndClearsTheObjectsPointerToIt)
{
    auto owned = std::make_unique<CSchedObject>(teacher.m_selfRef, cells);
    EXPECT_EQ(owned->GetSchedule(), nullptr);
    bool replacedGone = false;
    bool scheduleGone = false;
    owned->SetSchedule(std::make_unique<NotedSchedule>(teacher.m_selfRef, replacedGone));
    auto schedule = std::make_unique<NotedSchedule>(teacher.m_selfRef, scheduleGone);
    // The raw pointer is kept because the unique_ptr is empty after the move.
    CSchedule* const kept = schedule.get();
    owned->SetSchedule(std::move(schedule));
    // Setting a second schedule destroys the first at once, while the owner is still alive.
    EXPECT_TRUE(replacedGone);
    EXPECT_EQ(owned->GetSchedule(), kept);
    teacher.m_pSchedObject = owned.get();
    // Destroying the object deletes its schedule and clears the teacher's pointer, which would
    // otherwise dangle.
    owned.reset();
    EXPECT_TRUE(scheduleGone);
    EXPECT_EQ(teacher.m_pSchedObject, nullptr);
    teacher.m_pSchedObject = &object;
    // This temporary object belongs to the same teacher but is not the one the teacher points to,
    // so its destructor must compare before clearing.
    std::make_unique<CSchedObject>(teacher.m_selfRef, cells).reset();
    EXPECT_EQ(teacher.m_pSchedObject, &object) << "another one's stays";
    teacher.m_pSchedObject = nullptr;
}

}  // namespace
