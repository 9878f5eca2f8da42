/*
 * Tests CSchedObjectStats, which keeps minutes, cells and covered periods in three slots, plus
 * optional details that exist once they are asked for. Quantities are worked out from the covered
 * minutes of a period against its length. Adding and subtracting go slot by slot and must undo
 * each other. Copies take the details along, but the stamp follows rules of its own.
 */
#include "foundation/data/ObjKinds.h"
#include "model/ObjLesson.h"
#include "model/seams/SchedObjectStats.h"
#include "tests/model/TestCalendar.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/quantities/QuantityPrinter.h"

#include <gtest/gtest.h>

namespace {

using test::SameFields;

// Periods of 45 and 60 minutes, one of no length and a deleted one.
class SchedStatsRecord : public testing::Test {
protected:
    CObjLesson& Period(const wchar_t* id, int start, int end)
    {
        CObjLesson& period = test::TestCalendar::Take(school.Collection(kKindPeriod), new CObjLesson(CDataObj()), id);
        period.m_start = start;
        period.m_end = end;
        return period;
    }
    // The covered minutes travel inside the reference as a short, so they have to stay within
    // 32767.
    static CDataObj Covered(CObjLesson& period, int minutes) { return CDataObj(&period, static_cast<short>(minutes)); }

    test::TestInstitution school;
    CObjLesson& short45 = Period(L"P1", 480, 525);
    CObjLesson& hour = Period(L"P2", 540, 600);
    CObjLesson& empty = Period(L"P3", 600, 600);
    // The lambda lets the period be marked deleted within the initializer, as a reference member
    // must be bound there.
    CObjLesson& gone = [this]() -> CObjLesson& {
        CObjLesson& period = Period(L"P4", 600, 660);
        period.m_deleted = true;
        return period;
    }();
};

TEST_F(SchedStatsRecord, QuantityCountsWholePeriodsAndTheirParts)
{
    CSchedObjectStats stats;
    stats.m_minutes = {150, 90, 0};
    stats.m_cells = {2, 1, 3};
    stats.m_periods[0].Add(Covered(short45, 90));
    stats.m_periods[0].Add(Covered(hour, 30));
    stats.m_periods[0].Add(Covered(empty, 30));
    stats.m_periods[0].Add(Covered(gone, 60));
    stats.m_periods[1].Add(Covered(hour, 150));
    // The fields are minutes, whole periods, the rest in 1440ths of a period, and cells. Slot 1
    // covers 150 minutes of a 60-minute period: 2 whole ones and a half, which is 720. The minutes
    // come from m_minutes and need not match the periods.
    const struct {
        int slot;
        CObjQuantity quantity;
    } cases[] = {
        {0, CObjQuantity(150, 2, 720, 2)},  // two of 45 minutes and half of the hour; no length, deleted: nothing
        {1, CObjQuantity(90, 2, 720, 1)},
        {2, CObjQuantity(0, 0, 0, 3)},
    };
    for (const auto& c : cases)
        EXPECT_PRED2(SameFields, stats.GetQuantity(c.slot), c.quantity) << c.slot;
    // Slot 0 alone is the total. The split quantity joins slots 1 and 2 instead: 90 + 0 minutes
    // and 1 + 3 cells.
    EXPECT_PRED2(SameFields, stats.GetTotalQuantity(), stats.GetQuantity(0));
    EXPECT_PRED2(SameFields, stats.GetSplitQuantity(), CObjQuantity(90, 2, 720, 4));
}

TEST_F(SchedStatsRecord, EmptyMeansNoMinutesAndNoPeriods)
{
    CSchedObjectStats stats;
    EXPECT_TRUE(stats.IsEmpty());
    EXPECT_FALSE(stats.HasData());
    // Cells count as data but do not end emptiness, so the two methods are not opposites.
    stats.m_cells[1] = 2;
    EXPECT_TRUE(stats.IsEmpty()) << "cells alone";
    EXPECT_TRUE(stats.HasData());
    // The entry itself matters here, even with 0 covered minutes.
    stats.m_periods[2].Add(Covered(hour, 0));
    EXPECT_FALSE(stats.IsEmpty());
    CSchedObjectStats days;
    // Passing true creates the details; the day list takes a period's reference, as it just has to
    // be filled.
    days.GetChoices(true)->m_days.Add(hour.m_selfRef);
    EXPECT_TRUE(days.HasData()) << "the details name a day";
}

TEST_F(SchedStatsRecord, AddAndSubtractSlotBySlotWithTheirDetails)
{
    CSchedObjectStats day1;
    day1.m_minutes = {45, 45, 0};
    day1.m_cells = {1, 1, 0};
    day1.m_periods[0].Add(Covered(short45, 45));
    CSchedObjectStats day2;
    day2.m_minutes = {60, 0, 60};
    day2.m_cells = {1, 0, 1};
    day2.m_periods[0].Add(Covered(short45, 45));
    day2.m_periods[0].Add(Covered(hour, 60));
    CSchedStatsChoices& details = *day2.GetChoices(true);
    details.Lookup(kKindRoom)->Add(hour.m_selfRef);
    details.m_times.AddOne(540);
    details.m_days.Add(short45.m_selfRef);

    CSchedObjectStats sum;
    sum.Add(day1);
    EXPECT_EQ(sum.GetChoices(), nullptr) << "no details made for none";
    sum.Add(day2);
    EXPECT_EQ(sum.m_minutes, (std::array<int, 3>{105, 45, 60}));
    EXPECT_EQ(sum.m_cells, (std::array<int, 3>{2, 1, 1}));
    // The 45-minute period is in both days and merges into one entry of 90 minutes. Beside the
    // full hour that makes 90 / 45 + 60 / 60 = 3 periods in the next check.
    EXPECT_EQ(sum.m_periods[0].GetCount(), 2) << "each period once";
    EXPECT_PRED2(SameFields, sum.GetQuantity(0), CObjQuantity(105, 3, 0, 2)) << "covered minutes add up";
    ASSERT_NE(sum.GetChoices(), nullptr);
    EXPECT_EQ(sum.GetChoiceDetails().m_times.GetMinValue(), 540);
    EXPECT_EQ(sum.GetChoiceDetails().Lookup(kKindRoom)->GetCount(), 1);

    // The merged entry drops from 90 to 45 minutes, one period again, and the hour drops to 0 and
    // adds nothing.
    sum.Subtract(day2);
    EXPECT_EQ(sum.m_minutes, day1.m_minutes);
    EXPECT_EQ(sum.m_cells, day1.m_cells);
    EXPECT_PRED2(SameFields, sum.GetQuantity(0), day1.GetQuantity(0)) << "only the other's minutes leave";
    // The details still exist after the subtraction but are emptied; the lowest of no times is -1.
    EXPECT_EQ(sum.GetChoiceDetails().m_times.GetMinValue(), -1);
    EXPECT_TRUE(sum.GetChoiceDetails().m_days.IsEmpty());
    EXPECT_TRUE(sum.GetChoiceDetails().Lookup(kKindRoom)->IsEmpty());
}

TEST_F(SchedStatsRecord, CopiesTakeTheDetailsButNotTheStamp)
{
    CSchedObjectStats source;
    source.m_minutes[0] = 30;
    source.m_stamp = 7;
    CSchedStatsChoices& details = *source.GetChoices(true);
    details.m_days.Add(hour.m_selfRef);
    details.m_lessonBase = 10;
    details.m_lessonCorrection = 2;

    CSchedObjectStats copy(source);
    // A constructed copy starts with the stamp at -1, whereas assignment further down keeps the
    // target's own 3.
    EXPECT_EQ(copy.m_stamp, -1);
    EXPECT_EQ(copy.m_minutes[0], 30);
    ASSERT_NE(copy.GetChoices(), nullptr);
    // Shared details would let a change to one record show up in the other.
    EXPECT_NE(copy.GetChoices(), source.GetChoices()) << "details of its own";
    EXPECT_EQ(copy.GetChoiceDetails().m_lessonBase, 10);
    EXPECT_EQ(copy.GetChoiceDetails().m_lessonCorrection, 2);

    CSchedObjectStats target;
    target.m_stamp = 3;
    target = source;
    EXPECT_EQ(target.m_stamp, 3);
    EXPECT_EQ(target.GetChoiceDetails().m_days.GetCount(), 1);
    target = CSchedObjectStats();
    EXPECT_EQ(target.GetChoices(), nullptr) << "a source without details takes them away";

    CSchedObjectStats sum;
    sum.Add(source);
    // Add carries the day list over but not the lesson base of 10, unlike a copy, which keeps it.
    EXPECT_EQ(sum.GetChoiceDetails().m_lessonBase, 0) << "sums leave the lesson counters";
}

}  // namespace
