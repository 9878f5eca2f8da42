/*
 * Checks the object that keeps several lesson arrays together with the day's bounds, its time step
 * and the grids built from them. The grid tests set bounds and row lengths first, because building
 * reads them. The fixture's tests fill the lookup tables by hand and ask which array a day gets.
 * The tables hold pointers to arrays that the same object owns, so a copy needs tables of its own.
 */
#include "foundation/data/DataObj.h"
#include "model/ObjDay.h"
#include "model/SchedDay.h"
#include "schedule/cells/SchedLessonArray.h"
#include "schedule/cells/SchedLessons.h"
#include "tests/model/TestDayRecords.h"
#include "tests/schedule/TestSchedDocument.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

// A minute that the step does not divide lowers it to the next of 10, 5 and 1 that does: from 15,
// 490 gives 10, 485 gives 5 and 486 then gives 1. It is not raised again, and -1 is passed over.
TEST(SchedLessonSteps, KeepTheStepADivisorOfEveryMinute)
{
    const struct {
        const char* what;
        int step;
        std::initializer_list<int> minutes;
        int adjusted;
    } cases[] = {
        {"multiples of the step", 5, {480, 495, 500}, 5},
        {"a minute off every step", 5, {487}, 1},
        {"down to ten", 15, {490}, 10},
        {"down to five", 15, {485}, 5},
        {"down to five, then one", 15, {485, 486}, 1},
        {"an unset minute", 15, {-1}, 15},
        {"a step of one stays", 1, {487}, 1},
        {"never up", 10, {495}, 5},
    };
    for (const auto& c : cases) {
        CSchedLessons lessons;
        lessons.m_timeStep = c.step;
        for (const int minute : c.minutes)
            lessons.AdjustStep(minute);
        EXPECT_EQ(lessons.m_timeStep, c.adjusted) << c.what;
    }
}

TEST(SchedLessonDays, ExtendTheDayAndItsStep)
{
    CSchedLessons lessons;
    // An end before the start belongs to the next day: 60 + 1440 = 1500.
    lessons.ExtendDay(1380, 60);
    EXPECT_EQ(lessons.m_dayStart, 1380);
    EXPECT_EQ(lessons.m_dayEnd, 1500) << "past midnight";

    CSchedLessons day;
    day.ExtendDay(480, 600);
    day.ExtendDay(500, 1020);
    // The unset start changes nothing and 700 lies inside 480-1020. Below, 457 moves the start
    // and, as 5 does not divide it, brings the step to 1.
    day.ExtendDay(-1, 700);
    EXPECT_EQ(day.m_dayStart, 480);
    EXPECT_EQ(day.m_dayEnd, 1020);
    EXPECT_EQ(day.m_timeStep, 5);
    day.ExtendDay(457, -1);
    EXPECT_EQ(day.m_dayStart, 457);
    EXPECT_EQ(day.m_timeStep, 1);
}

TEST(SchedLessonDays, MergeSettingsTakeTheFirstThenTheSmaller)
{
    CSchedLessons merged;
    CSchedLessons other;
    other.m_timeStep = 15;
    other.m_groupLength = 90;
    other.m_rowLength = 45;
    other.ExtendDay(540, 600);
    // The first merge replaces merged's own step of 5 by 15 instead of keeping the smaller. The
    // second keeps 15 against 30, takes 60 over 90 for the group and keeps 45 for the row, while
    // the day widens from 540-600 to 480-900.
    merged.MergeSettings(other);
    EXPECT_EQ(merged.m_timeStep, 15);
    EXPECT_EQ(merged.m_groupLength, 90);
    EXPECT_EQ(merged.m_rowLength, 45);

    other.m_timeStep = 30;
    other.m_groupLength = 60;
    other.m_rowLength = 60;
    other.ExtendDay(480, 900);
    merged.MergeSettings(other);
    EXPECT_EQ(merged.m_timeStep, 15);
    EXPECT_EQ(merged.m_groupLength, 60);
    EXPECT_EQ(merged.m_rowLength, 45);
    EXPECT_EQ(merged.m_dayStart, 480);
    EXPECT_EQ(merged.m_dayEnd, 900);
}

std::vector<std::wstring> GroupNames(const CSchedLessonArray& grid)
{
    std::vector<std::wstring> names;
    for (INT_PTR i = 0; i < grid.GetSize(); ++i)
        names.emplace_back(static_cast<LPCTSTR>(grid[i].m_strGroupName));
    return names;
}

TEST(SchedTimeGrid, RowsInGroupsOverTheDay)
{
    CSchedLessons lessons;
    lessons.ExtendDay(480, 1020);
    // 540 minutes in rows of 30 make 18 rows, two to a group of 60. Row 3 starts at 480 + 90 =
    // 570, which is 9:30, in the group that starts at 540.
    lessons.BuildTimeGrid();
    const CSchedLessonArray& grid = lessons.m_timeGrid;
    ASSERT_EQ(grid.GetSize(), 18);
    EXPECT_EQ(grid.m_kind, CSchedLessonArray::kTimeGrid);
    const std::vector<std::wstring> names = GroupNames(grid);
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i], names[i - i % 2]) << "row " << i;
    for (std::size_t i = 2; i < names.size(); i += 2)
        EXPECT_NE(names[i], names[i - 1]) << "row " << i;
    EXPECT_EQ(grid[3].m_strName, L"9:30");
    EXPECT_EQ(grid[3].m_strGroupName, L"9:00");
    EXPECT_EQ(grid[3].m_strRange, L"9:30-10:00");
    EXPECT_EQ(grid[3].m_strGroupRange, L"9:00-10:00");
    EXPECT_EQ(grid[17].m_end, 1020);

    // The group grid is one row as long as the day, 540 minutes, without a name.
    const CSchedLessonArray& whole = lessons.m_groupGrid;
    ASSERT_EQ(whole.GetSize(), 1);
    EXPECT_EQ(whole[0].m_start, 480);
    EXPECT_EQ(whole[0].m_end, 1020);
    EXPECT_EQ(whole[0].m_strName, L"");
    EXPECT_EQ(whole.m_rowLength, 540);
    EXPECT_EQ(whole.m_groupLength, 540);
}

TEST(SchedTimeGrid, UnevenRowsAndADayOfOneGroup)
{
    CSchedLessons uneven;
    uneven.m_rowLength = 40;
    uneven.ExtendDay(480, 660);
    // Four rows of 40 cover 160 of the 180 minutes, so a fifth runs on to 680. Two rows fill the
    // first group with 80 minutes and carry 20 over; 20 + 40 fills the second with the row from
    // 9:20 alone, and the third starts at 10:00 with nothing carried.
    uneven.BuildTimeGrid();
    EXPECT_EQ(GroupNames(uneven.m_timeGrid), (std::vector<std::wstring>{L"8:00", L"8:00", L"9:20", L"10:00", L"10:00"}))
        << "a group starts after the row that fills it, the rest carried into the next";
    EXPECT_EQ(uneven.m_timeGrid[4].m_end, 680) << "the last row is whole";

    CSchedLessons oneGroup;
    oneGroup.ExtendDay(480, 540);
    oneGroup.BuildTimeGrid();
    // A day of a single group names it by its range instead of its start.
    EXPECT_EQ(GroupNames(oneGroup.m_timeGrid), (std::vector<std::wstring>{L"8:00-9:00", L"8:00-9:00"}));

    CSchedLessons noDay;
    noDay.BuildTimeGrid();
    EXPECT_TRUE(noDay.m_timeGrid.IsEmpty());
}

TEST(SchedTimeGrid, RangesOfUnevenRowsAndOfTheGroupsTheyFallIn)
{
    CSchedLessons uneven;
    uneven.m_rowLength = 40;
    uneven.ExtendDay(480, 660);
    uneven.BuildTimeGrid();
    // A group's range is its start plus 60 minutes, whatever its rows cover: the row 9:20-10:00
    // stands alone in 9:20-10:20, and the last row runs past 11:00.
    const std::vector<std::pair<std::wstring, std::wstring>> expected{{L"8:00-8:40", L"8:00-9:00"},
                                                                      {L"8:40-9:20", L"8:00-9:00"},
                                                                      {L"9:20-10:00", L"9:20-10:20"},
                                                                      {L"10:00-10:40", L"10:00-11:00"},
                                                                      {L"10:40-11:20", L"10:00-11:00"}};
    ASSERT_EQ(uneven.m_timeGrid.GetSize(), static_cast<INT_PTR>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const CSchedLesson& row = uneven.m_timeGrid[static_cast<INT_PTR>(i)];
        EXPECT_EQ(std::wstring(row.m_strRange), expected[i].first) << "row " << i;
        EXPECT_EQ(std::wstring(row.m_strGroupRange), expected[i].second) << "row " << i;
    }
}

class SchedDayLessons : public testing::Test, protected test::TestDayRecords {
protected:
    test::TestSchedDocument document;
    // Declared before the references below, which point at arrays it owns; the order of the
    // AddArray calls gives them the indices 0, 1 and 2 that the copy test relies on.
    CSchedLessons lessons;
    CSchedLessonArray& own = lessons.AddArray();
    CSchedLessonArray& monday = lessons.AddArray();
    CSchedLessonArray& fallback = lessons.AddArray();
};

TEST_F(SchedDayLessons, FromTheDayItsWeekdayItsLinksOrTheDefault)
{
    first.m_weekdays.Add(1);
    lessons.m_dayArrays[1][&first] = &own;
    lessons.m_weekdayArrays[0][1] = &monday;
    lessons.m_defaultArrays[1] = &fallback;

    // D1 has a weekday array in the mode asked for as well, and its own array wins although it is
    // filed under the other mode. Further down, a linked day's array comes before the default.
    EXPECT_EQ(lessons.GetDayLessons(d1, false), &own) << "the other mode's own array first";
    EXPECT_EQ(lessons.GetDayLessons(d2, true), &fallback) << "no weekday";
    EXPECT_EQ(lessons.GetDayLessons(changes.m_selfRef, true), &monday) << "4 March 2024, a Monday";

    b->SetLinkedDays(Days({a.get()}));
    EXPECT_EQ(lessons.GetDayLessons(d2, true), &own) << "a linked day's";
    EXPECT_EQ(lessons.GetDayLessons(d3, false), &fallback) << "neither weekday nor links";

    lessons.m_dayArrays[1].clear();
    first.m_weekdays.RemoveAll(true);
    EXPECT_EQ(lessons.GetDayLessons(d2, true), &fallback) << "days that link both ways are searched once";

    lessons.m_defaultArrays[1] = nullptr;
    EXPECT_EQ(lessons.GetDayLessons(d3, false), nullptr);
}

TEST_F(SchedDayLessons, ADatedPlannedDayTakesTheGenericDayOfItsDate)
{
    lessons.m_dayArrays[0][&first] = &own;
    third.SetDatedDayDate(changes.m_date);
    // Asked for the generic day only, the school gives d1, which has an array; asked otherwise it
    // gives d3 itself, which has none.
    school.m_dayForDate = [this](const COleDateTime&, bool genericOnly) { return genericOnly ? d1 : d3; };
    EXPECT_EQ(lessons.GetDayLessons(d3, false), &own);
}

TEST_F(SchedDayLessons, ACopyPointsAtItsOwnArrays)
{
    lessons.m_dayArrays[0][&first] = &own;
    lessons.m_weekdayArrays[1][3] = &monday;
    lessons.m_defaultArrays[0] = &fallback;
    own.m_timeStep = 10;
    lessons.ExtendDay(480, 600);
    lessons.BuildTimeGrid();
    lessons.m_continuesNextDay = true;

    CSchedLessons copy;
    // Each table entry must end up at the copy's array of the same index. Pointers taken over as
    // they are would lead into the arrays of lessons and dangle once those go.
    copy = lessons;
    ASSERT_EQ(copy.m_arrays.size(), 3u);
    EXPECT_EQ(copy.m_dayArrays[0].at(&first), copy.m_arrays[0].get());
    EXPECT_EQ(copy.m_weekdayArrays[1][3], copy.m_arrays[1].get());
    EXPECT_EQ(copy.m_defaultArrays[0], copy.m_arrays[2].get());
    EXPECT_EQ(copy.m_defaultArrays[1], nullptr);
    EXPECT_EQ(copy.m_arrays[0]->m_timeStep, 10);
    EXPECT_EQ(copy.m_arrays[0]->m_pOwnerLessons, &copy);
    EXPECT_EQ(copy.m_timeGrid.GetSize(), 4);
    EXPECT_EQ(copy.m_dayEnd, 600);
    EXPECT_TRUE(copy.m_continuesNextDay);

    copy.Reset();
    EXPECT_TRUE(copy.m_arrays.empty());
    EXPECT_TRUE(copy.m_dayArrays[0].empty());
    EXPECT_EQ(copy.m_defaultArrays[0], nullptr);
    EXPECT_EQ(copy.m_dayStart, -1);
    EXPECT_FALSE(copy.m_continuesNextDay);
    EXPECT_EQ(lessons.m_arrays.size(), 3u);
}

TEST_F(SchedDayLessons, WhatAnyArrayHolds)
{
    EXPECT_FALSE(lessons.AnyNotEmpty());
    EXPECT_FALSE(lessons.AnyHasNonBreak());
    CSchedLesson lesson;
    // The break flag is the lesson's own and no period is attached, which is why the array holds a
    // break but no break period.
    lesson.m_isBreak = true;
    monday.AddLesson(lesson);
    EXPECT_TRUE(lessons.AnyNotEmpty());
    EXPECT_FALSE(lessons.AnyHasNonBreak());
    EXPECT_FALSE(lessons.AnyHasBreakPeriod());
}

}  // namespace
