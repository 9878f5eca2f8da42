/*
 * Checks the sections that hold comparison values over time, the tables that keep a section list
 * for each object, and the blocks that touching cells of an activity form in a schedule. A list
 * splits sections where they overlap and combines their values by its mode. A table passes
 * sections on to the list of their object, trims them by holidays or lessons, and limits its
 * answers by its filter. Most results are compared as short texts, so that times and values show
 * together.
 */
#include "model/SchedFilter.h"
#include "schedule/Schedule.h"
#include "schedule/cells/SchedLessonArray.h"
#include "schedule/comparison/SchedComparisonSectionList.h"
#include "schedule/comparison/SchedComparisonTable.h"
#include "tests/model/TestDates.h"
#include "tests/schedule/TestCells.h"
#include "tests/schedule/TestHolidays.h"
#include "tests/schedule/TestScheduleSet.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using test::ChainText;

// "60-90=1 90-120=3".
std::string SectionsText(const CSchedComparisonSectionList& list)
{
    std::string text;
    for (const CSchedComparisonSection& section : list.GetSections()) {
        if (!text.empty())
            text += " ";
        text += std::to_string(section.m_time.m_start) + "-" + std::to_string(section.m_time.m_end) + "="
            + std::to_string(section.m_value);
    }
    return text;
}

class SchedComparisonSections : public testing::Test, protected test::TestCells {};

TEST_F(SchedComparisonSections, CombiningSpans)
{
    using Span = std::tuple<int, int, int>;  // start, end, value
    // Overlapping spans are split at each other's ends. With or, 60-120=1 and 90-150=2 give 1|2=3
    // on the common 90-120. With counting, 1 and -1 cancel out to 0 there, and a section with the
    // value 0 is not kept. With and, 3&6 leaves 2. The mask is applied to the value added: 2&1 is
    // 0, so the second span adds nothing.
    const struct {
        const char* what;
        int mode;
        std::vector<Span> spans;
        int mask;
        const char* sections;
    } cases[] = {
        {"or over a partial overlap", CSchedComparisonSectionList::kCombineOr, {{60, 120, 1}, {90, 150, 2}}, -1,
         "60-90=1 90-120=3 120-150=2"},
        {"a span across several", CSchedComparisonSectionList::kCombineOr,
         {{60, 90, 1}, {120, 150, 2}, {30, 180, 4}}, -1, "30-60=4 60-90=5 90-120=4 120-150=6 150-180=4"},
        {"counting up and down again", CSchedComparisonSectionList::kCombineCount, {{60, 120, 1}, {60, 120, -1}}, -1,
         ""},
        {"counting down a part", CSchedComparisonSectionList::kCombineCount, {{60, 120, 1}, {90, 150, -1}}, -1,
         "60-90=1 120-150=-1"},
        {"and keeps the common bits", CSchedComparisonSectionList::kCombineAnd, {{60, 120, 3}, {60, 120, 6}}, -1,
         "60-120=2"},
        {"a mask without common bits", CSchedComparisonSectionList::kCombineOr, {{60, 120, 1}, {90, 150, 2}}, 1,
         "60-120=1"},
        {"spans in any order", CSchedComparisonSectionList::kCombineOr, {{200, 260, 1}, {60, 120, 2}, {120, 200, 1}},
         -1, "60-120=2 120-200=1 200-260=1"},
    };
    for (const auto& c : cases) {
        CSchedComparisonSectionList list(c.mode, d1);
        // The sections are given on D2 although the list belongs to D1, to show that the list
        // files them under its own object.
        for (const auto& [start, end, value] : c.spans)
            list.Add(CSchedComparisonSection(CSchedTime(d2, start, end), value), -1, c.mask);
        EXPECT_EQ(SectionsText(list), c.sections) << c.what;
        for (const CSchedComparisonSection& section : list.GetSections())
            EXPECT_TRUE(section.m_time.m_obj.IsSame(d1)) << c.what << ": on the list's object";
    }
}

TEST_F(SchedComparisonSections, ReadingTrimmingAndJoining)
{
    CSchedComparisonSectionList list(CSchedComparisonSectionList::kCombineOr, d1);
    for (const auto& [start, end, value] : {std::tuple{60, 90, 1}, std::tuple{90, 120, 1}, std::tuple{120, 150, 2},
                                            std::tuple{200, 260, 1}})
        list.Add(CSchedComparisonSection(CSchedTime(d1, start, end), value));
    // 100-130 overlaps 90-120 with the value 1 and 120-150 with the value 2, and the answer
    // combines them: 1|2=3.
    EXPECT_EQ(list.GetValue(CSchedTime(d1, 100, 130)), 3);
    EXPECT_EQ(list.GetValue(CSchedTime(d1, 150, 200)), 0) << "touching is not overlapping";
    // 60-90 and 90-120 become one section. 120-150 touches them but has another value, and 200-260
    // has the same value but lies apart.
    list.Compact();
    EXPECT_EQ(SectionsText(list), "60-120=1 120-150=2 200-260=1") << "only equal touching values join";
    // Cuts 60-120 back to 60-100, removes 120-150 altogether and lets the last section begin at
    // 210 instead of 200.
    list.RemoveRange(CSchedTime(d1, 100, 210));
    EXPECT_EQ(SectionsText(list), "60-100=1 210-260=1");
    list.ReplaceValue(1, 8);
    EXPECT_EQ(SectionsText(list), "60-100=8 210-260=8");
}

TEST_F(SchedComparisonSections, FindingTheSectionThatOverlapsWithTheSameValue)
{
    CSchedComparisonSectionList list(CSchedComparisonSectionList::kCombineOr, d1);
    for (const auto& [start, end, value] : {std::tuple{60, 120, 1}, std::tuple{120, 200, 2}, std::tuple{600, 900, 1}})
        list.Add(CSchedComparisonSection(CSchedTime(d1, start, end), value));
    // The value must be equal, and sharing single bits is not enough. 100-700 overlaps two
    // sections with the value 1 and gets the earlier one; 100-130 passes over 60-120 to reach the
    // value 2 at 120; 200-600 only touches its neighbours and finds nothing.
    const struct {
        int start;
        int end;
        int value;
        int found;  // the start of the section found, -1 for none
    } cases[] = {{100, 700, 1, 60}, {100, 130, 2, 120}, {100, 130, 4, -1}, {200, 600, 1, -1}, {850, 1000, 1, 600}};
    for (const auto& c : cases) {
        const CSchedComparisonSection* found =
            list.FindOverlapping(CSchedComparisonSection(CSchedTime(d1, c.start, c.end), c.value));
        EXPECT_EQ(found != nullptr ? found->m_time.m_start : -1, c.found) << c.start << "-" << c.end << "=" << c.value;
    }
}

TEST_F(SchedComparisonSections, ATableCutsTheHolidaysOfADaysDate)
{
    test::TestHolidays holidays{school};
    // Holidays are matched by date, so the day behind D1 needs the date of the holiday.
    first.m_date = test::Day(2024, 5, 6);
    holidays.Add(L"HO1", test::Day(2024, 5, 6), 100, 700);
    CSchedComparisonTable table(CSchedFilter(), CSchedComparisonSectionList::kCombineOr);
    table.AddSection(CSchedTime(d1, 60, 200), 1);
    table.AddSection(CSchedTime(d1, 600, 900), 2);
    table.AddSection(CSchedTime(d2, 60, 200), 1);
    // The holiday covers 100-700, which leaves 60-100 of the first section and 700-900 of the
    // second.
    table.CutHolidays(d1, &school);
    EXPECT_EQ(SectionsText(*table.GetSectionList(d1, false)), "60-100=1 700-900=2");
    EXPECT_EQ(SectionsText(*table.GetSectionList(d2, false)), "60-200=1") << "another day's list stays";
    holidays.Add(L"HO2", test::Day(2024, 5, 6));
    table.CutHolidays(d1, &school);
    EXPECT_EQ(SectionsText(*table.GetSectionList(d1, false)), "") << "a holiday without times takes the day";
    first.m_date = NoDate();
}

TEST_F(SchedComparisonSections, ATableAnswersWithinItsFiltersRange)
{
    CSchedFilter filter;
    filter.m_start = 480;
    filter.m_end = 960;
    CSchedComparisonTable table(filter, CSchedComparisonSectionList::kCombineOr);
    table.AddSection(CSchedTime(d1, 500, 600), 4);
    // A time that leaves the filter's 480-960 on either side is answered with -1, and a free time
    // within it with 0. The last case starts too early as well but gets 0, so a missing list
    // decides before the range does.
    const struct {
        const char* what;
        CSchedTime time;
        int value;
    } cases[] = {
        {"inside", CSchedTime(d1, 550, 560), 4},
        {"beside the section", CSchedTime(d1, 700, 760), 0},
        {"starting before the filter", CSchedTime(d1, 470, 560), -1},
        {"ending after it", CSchedTime(d1, 900, 1000), -1},
        {"an object without a list", CSchedTime(d2, 470, 560), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.GetValue(c.time), c.value) << c.what;

    CSchedComparisonTable unbounded(CSchedFilter(), CSchedComparisonSectionList::kCombineOr);
    unbounded.AddTable(table);
    EXPECT_EQ(unbounded.GetValue(CSchedTime(d1, 550, 560)), -1) << "an unset filter end bounds everything";
    // Compares the sections themselves: both tables hold D1 500-600, although the unbounded one
    // answers GetValue with -1.
    EXPECT_TRUE(table.Intersects(unbounded));
    CSchedComparisonTable other(filter, CSchedComparisonSectionList::kCombineOr);
    // Begins at 600, where the section of the first table ends; touching does not count as
    // intersecting.
    other.AddSection(CSchedTime(d1, 600, 700), 1);
    EXPECT_FALSE(table.Intersects(other));

    CSchedComparisonTables tables(filter, CSchedComparisonSectionList::kCombineCount);
    EXPECT_EQ(tables.GetTable(t1.m_selfRef, false), nullptr);
    // Only a call with true makes the table. Later calls return the same one, which took its
    // filter from the collection.
    CSchedComparisonTable* made = tables.GetTable(t1.m_selfRef, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(tables.GetTable(t1.m_selfRef, false), made);
    EXPECT_EQ(made->GetFilter().m_end, 960);
}

TEST_F(SchedComparisonSections, TrimmedToTheLessons)
{
    CSchedLessonArray lessons;
    // The third lesson has no times and must neither keep nor remove anything.
    for (const auto& [start, end] : {std::pair{480, 525}, std::pair{530, 575}, std::pair{-1, -1}, std::pair{600, 645}}) {
        CSchedLesson lesson;
        lesson.m_start = start;
        lesson.m_end = end;
        lessons.AddLesson(lesson);
    }
    CSchedFilter filter;
    // The filter spans the whole day in minutes, so the trimming seen below comes from the lessons
    // alone.
    filter.m_start = 0;
    filter.m_end = 1440;
    CSchedComparisonTable table(filter, CSchedComparisonSectionList::kCombineOr);
    table.AddSection(CSchedTime(d1, 400, 700), 1);
    // One section over 400-700 is cut down to the lessons, losing the breaks 525-530 and 575-600
    // as well as both ends.
    table.RemoveOutsideLessons(d1, &lessons);
    EXPECT_EQ(SectionsText(*table.GetSectionList(d1, false)), "480-525=1 530-575=1 600-645=1");
    // Without a lesson array there is nothing to trim by, and the sections stay as they are.
    table.RemoveOutsideLessons(d1, nullptr);
    EXPECT_EQ(SectionsText(*table.GetSectionList(d1, false)), "480-525=1 530-575=1 600-645=1");
}

// Cells of A1 at 9:00-9:45 and 9:45-10:30 (the second fixated), of A1 at 11:40-12:25 and of A2 at
// 10:30-11:00.
class SchedActivityBlock : public testing::Test, protected test::TestCells {
protected:
    SchedActivityBlock()
    {
        CSchedCell fixated = Cell(&a1, d1, 585, 630);
        fixated.m_flags = CSchedCell::kFixated;
        for (const CSchedCell& cell : {Cell(&a1, d1, 540, 585), fixated, Cell(&a1, d1, 700, 745)})
            schedule.AddCell(cell, true);
        // Follows directly on A1's cell that ends at 630, but as a cell of another activity it
        // must not lengthen A1's block.
        schedules.Of(a2).AddCell(Cell(&a2, d1, 630, 660), true);
    }

    // Declared before the document and the schedule, which are initialized from it; members are
    // built in the order of their declaration.
    test::TestScheduleSet schedules;
    test::TestSchedDocument document{&schedules};
    CSchedule& schedule = schedules.Of(a1);
};

TEST_F(SchedActivityBlock, TheRunOfTouchingCellsAroundARange)
{
    // The range 560-570 lies in the first cell only, but the next one starts at 585 where it ends,
    // so the block is 540-630. The gap from 630 to 700 keeps the last cell out. 650-660 meets only
    // A2's cell, and a range without a cell of the activity gives -1 for both ends. In the text
    // the exclamation mark shows the fixated cell.
    const struct {
        const char* what;
        int start;
        int end;
        int blockStart;
        int blockEnd;
        const char* widened;
    } cases[] = {
        {"inside the first cell", 560, 570, 540, 630, "A1 D1 540-585; A1 D1 585-630!"},
        {"between the activity's cells", 650, 660, -1, -1, ""},
        {"the lone cell", 710, 720, 700, 745, "A1 D1 700-745"},
    };
    for (const auto& c : cases) {
        const CSchedTime block = schedule.GetActivityBlock(a1.m_selfRef, CSchedTime(d1, c.start, c.end));
        EXPECT_EQ(block.m_start, c.blockStart) << c.what;
        EXPECT_EQ(block.m_end, c.blockEnd) << c.what;
        // Asks for the cells with the same widening, so the second cell is returned although the
        // range does not reach it.
        EXPECT_EQ(ChainText(schedule.GetActivityCells(a1.m_selfRef, CSchedTime(d1, c.start, c.end), false, true, true,
                                                      false, true)
                                .GetFirst()),
                  c.widened)
            << c.what;
    }
}

}  // namespace
