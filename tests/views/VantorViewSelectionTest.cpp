/*
 * Checks the translation between grid cells and what they stand for, in both directions. Ranges
 * selected in the week grid are read back as filters, objects and browses, and objects, times and
 * lessons are turned into ranges again. The first tests use a small grid with three teachers side
 * by side under each day and one row per hour, so the expected values follow from the row and
 * column numbers. The last test makes the same round trip with a lesson found in the sample week.
 */
#include "tests/views/TestFilteringSidePane.h"
#include "tests/views/TestSampleWeek.h"
#include "tests/views/TestWeekGrid.h"

#include "grid/cell/GridInnerTextCell.h"
#include "grid/cell/GridTextCell.h"
#include "model/ObjActivity.h"
#include "schedule/cells/SchedCell.h"

#include "grid/cells/GridCells.h"
#include "model/SchedFilter.h"

#include <set>

namespace test {
namespace {

using VantorViewSelectionTest = WeekGridTest;

TEST_F(VantorViewSelectionTest, WithoutASelectionTheCurrentRangeIsEmpty)
{
    // With nothing selected, the four bounds are -1, there is no start browse and the list of
    // browses is empty. Callers can meet any of these three forms.
    m_grid->ClearSelection(false);
    const CGridCellRange current = m_view->GetCurrentRange(m_browse);
    EXPECT_EQ(current.GetFirstRow(), -1);
    EXPECT_EQ(current.GetFirstCol(), -1);
    EXPECT_EQ(current.GetLastRow(), -1);
    EXPECT_EQ(current.GetLastCol(), -1);
    EXPECT_EQ(m_view->GetSelectionStart(m_browse), nullptr);
    EXPECT_TRUE(m_view->SetBrowseToSelection(m_browse).empty());
}

TEST_F(VantorViewSelectionTest, TwoRangesGiveBothDaysAndTimesAndOnlyTheFullFilterListsTheTimes)
{
    // Tom's first period on Monday, Tina's third and fourth on Wednesday.
    Select({CGridCellRange(3, 1, 3, 1), CGridCellRange(5, 8, 6, 8)});
    const CSchedFilter full = m_view->GetSelectionFilter(m_browse);
    const CSchedFilter plain = m_view->GetSelectionFilterPlain(m_browse);
    for (const CSchedFilter* filter : {&full, &plain}) {
        EXPECT_EQ(filter->m_days, Objs({L"D1", L"D3"}));
        // The start is the earliest and the end the latest of both ranges, so 8:00 to 12:00 also
        // spans hours that are selected on neither day. Only the list of times keeps the ranges
        // apart.
        EXPECT_EQ(filter->m_start, Minutes(8));
        EXPECT_EQ(filter->m_end, Minutes(12));
    }
    EXPECT_TRUE(plain.m_times.IsEmpty());
    ASSERT_EQ(full.m_times.GetCount(), 2);
    EXPECT_EQ(full.m_times.GetHead(), CSchedTime(Obj(L"D1"), Minutes(8), Minutes(9)));
    // Rows 5 and 6 belong to one range and give a single time of two hours, not one per row.
    EXPECT_EQ(full.m_times.GetTail(), CSchedTime(Obj(L"D3"), Minutes(10), Minutes(12)));
    CDataObjs objects;
    // Fills the list with the objects under the selection: the first teacher from column 1 and the
    // second from column 8.
    m_view->GetSelectionObjectCount(m_browse, objects);
    CDataObjs expected(Teacher(0));
    expected.Add(Teacher(1));
    EXPECT_EQ(objects, expected);
}

TEST_F(VantorViewSelectionTest, ARangeOverFourColumnsStandsForFourBrowsesAndACellForOne)
{
    // Eight cells, but one browse per column: both rows merge into 8:00 to 10:00. Column 2 is the
    // second teacher of day 1, and column 4 already the first teacher of day 2.
    Select({CGridCellRange(3, 2, 4, 5)});
    const std::vector<CSchedBrowse> browses = m_view->SetBrowseToSelection(m_browse);
    ASSERT_EQ(browses.size(), 4u);
    // The second and third teacher on Monday, the first and second on Tuesday.
    const int teachers[] = {1, 2, 0, 1};
    const wchar_t* const days[] = {L"D1", L"D1", L"D2", L"D2"};
    for (size_t i = 0; i < browses.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "browse " << i);
        EXPECT_EQ(browses[i].m_objects, CDataObjs(Teacher(teachers[i])));
        EXPECT_EQ(browses[i].m_filter.m_days, Objs({days[i]}));
        EXPECT_EQ(browses[i].m_filter.m_start, Minutes(8));
        EXPECT_EQ(browses[i].m_filter.m_end, Minutes(10));
    }
    // (15 - 1) / 3 = 4 with remainder 2: the third teacher on the fifth day.
    Select({CGridCellRange(6, 15, 6, 15)});
    const std::vector<CSchedBrowse> one = m_view->SetBrowseToSelection(m_browse);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].m_objects, CDataObjs(Teacher(2)));
    EXPECT_EQ(one[0].m_filter.m_days, Objs({L"D5"}));
}

TEST_F(VantorViewSelectionTest, AnObjectsTimeIsSelectedAndFoundAgainAsARange)
{
    // Tuesday 9:00 to 11:00 for the second teacher is column 5, rows 4 and 5. It is selected as
    // one range, and reading the selection must return the day, the hours and the teacher put in.
    EXPECT_TRUE(m_view->SelectObjectTime(m_browse, Teacher(1), CSchedTime(Obj(L"D2"), Minutes(9), Minutes(11)), false));
    ASSERT_EQ(m_grid->GetSelection().GetCount(), 1);
    const CSchedFilter filter = m_view->GetSelectionFilter(m_browse);
    EXPECT_EQ(filter.m_days, Objs({L"D2"}));
    EXPECT_EQ(filter.m_start, Minutes(9));
    EXPECT_EQ(filter.m_end, Minutes(11));
    CDataObjs objects;
    m_view->GetSelectionObjectCount(m_browse, objects);
    EXPECT_EQ(objects, CDataObjs(Teacher(1)));
    // An object the grid does not show finds no place.
    EXPECT_FALSE(m_view->SelectObjectTime(m_browse, CDataObj(), CSchedTime(Obj(L"D2"), Minutes(9), Minutes(11)), true));

    // Now the other direction, without touching the selection: a filter holding one time of two
    // hours is turned into ranges, and those back into filters.
    CSchedFilter times;
    times.m_times.AddTail(CSchedTime(Obj(L"D3"), Minutes(8), Minutes(10)));
    const CGridCellRanges ranges = m_view->GetRangesOfCells(m_browse, CDataObjs(Teacher(0)), times);
    ASSERT_EQ(ranges.GetCount(), 2);  // one per period
    CSchedFilter found;
    // Each range stands for one hour. Merging their filters into an empty one must rebuild the
    // whole 8:00 to 10:00 on the third day.
    for (POSITION at = ranges.GetHeadPosition(); at != nullptr;)
        found.Merge(m_view->GetRangeFilter(m_browse, ranges.GetNext(at)));
    EXPECT_EQ(found.m_days, Objs({L"D3"}));
    EXPECT_EQ(found.m_start, Minutes(8));
    EXPECT_EQ(found.m_end, Minutes(10));
}

TEST_F(VantorViewSelectionTest, AnActivitysBlocksAtTheReferencesTimeAreSelectedWithItsParents)
{
    // Makes A2 a parent of A1, so that a request for A1 with its parents also takes in A2's block.
    // A3 stays unrelated and must not turn up in a result.
    Obj(L"A1").m_pObj->m_parents.Add(Obj(L"A2"));
    // One block in each cell: at 8:00 A1, A2 and A3, at 9:00 A1 again.
    struct Placed {
        int row, col;
        const wchar_t* activity;
    };
    const Placed placed[] = {{3, 1, L"A1"}, {3, 2, L"A2"}, {3, 3, L"A3"}, {4, 1, L"A1"}};
    for (const Placed& p : placed) {
        CSchedCell lesson(static_cast<CObjActivity*>(Obj(p.activity).m_pObj)->m_selfRef);
        // Row 3 gets 8:00 to 9:00 and row 4 gets 9:00 to 10:00, matching the hours of the grid's
        // rows.
        lesson.m_time = CSchedTime(Obj(L"D1"), p.row == 3 ? 8 * 60 : 9 * 60, p.row == 3 ? 9 * 60 : 10 * 60);
        // The cell is created first, because the lookup two steps further on is dereferenced
        // without a check.
        m_grid->CreateCell(p.row, p.col);
        CGridInnerTextCell block;
        block.m_cells = CSchedCellPtr(lesson, false);
        m_grid->GetCell(p.row, p.col, false)->m_innerCells.AddTail(block);
    }
    // Points into the cell's own list of blocks, so it is taken after the blocks are placed. It is
    // A1's block at 8:00, whose time the sameTime requests compare with.
    const CGridInnerTextCell* const reference = &m_grid->GetCell(3, 1, false)->m_innerCells.GetHead();
    // Sends one request and returns the selected places as row and column pairs. Using a set makes
    // the order of the ranges irrelevant. A call replaces the selection of the one before, so the
    // results do not add up.
    auto selected = [&](bool sameTime, bool parent, bool filter = false) {
        CVantorObjectCellsRequest request;
        request.browse = &m_browse;
        request.object = Obj(L"A1");
        request.reference = reference;
        request.sameTime = sameTime;
        request.parent = parent;
        request.filter = filter;
        m_view->SelectObjectCells(request);
        std::set<std::pair<int, int>> cells;
        for (POSITION at = m_grid->GetSelection().GetHeadPosition(); at != nullptr;) {
            const CGridCellRange& range = m_grid->GetSelection().GetNext(at);
            // A range must name a block inside the cell and not the whole cell, as a cell can hold
            // several blocks.
            EXPECT_TRUE(range.IsInner());
            cells.emplace(range.GetFirstRow(), range.GetFirstCol());
        }
        return cells;
    };
    using Cells = std::set<std::pair<int, int>>;
    // At the reference's time there are A1 and its parent A2. Without sameTime, A1's second block
    // at 9:00 joins them, and without parent only A1's own block remains.
    EXPECT_EQ(selected(true, true), (Cells{{3, 1}, {3, 2}}));
    EXPECT_EQ(selected(false, true), (Cells{{3, 1}, {3, 2}, {4, 1}}));
    EXPECT_EQ(selected(true, false), (Cells{{3, 1}}));
    ASSERT_NE(m_grid->GetSelection().GetPrimary(), nullptr);
    // The primary range left by the last request names the first block of its cell, counted from
    // 0.
    EXPECT_EQ(m_grid->GetSelection().GetPrimary()->GetCellIndices().m_nInner, 0);
    // An extracurricular activity's blocks are left out where the activities list shows only curricular
    // ones; A1 has no lesson of its own in the timetable, so it is not fully scheduled.
    static_cast<CObjActivity*>(Obj(L"A1").m_pObj)->SetTypesText(L"Extracurricular Activities");
    // 127 & ~1 is 126 and still shows the activity, while 127 & ~2 is 125 and hides it. The value
    // 64 shows it on its own.
    const struct {
        int typeFilter;
        bool shown;
    } filters[] = {{32, false}, {64, true}, {127, true}, {127 & ~1, true}, {127 & ~2, false}};
    for (const auto& test : filters) {
        SCOPED_TRACE(testing::Message() << "type filter " << test.typeFilter);
        // A new side pane with this type filter replaces the last one, so the request reads the
        // filter of the current row.
        m_view->m_pObjectsBar = std::make_unique<CFilteringSidePane>(test.typeFilter);
        EXPECT_EQ(selected(false, false, true), test.shown ? (Cells{{3, 1}, {4, 1}}) : Cells{});
        // The same pane is in place, but a request that does not ask for filtering must ignore it
        // and find both of A1's blocks.
        EXPECT_EQ(selected(false, false), (Cells{{3, 1}, {4, 1}}));
    }
    // Takes out the pane and the parent link that this test added, so the window and its objects
    // are left without them.
    m_view->m_pObjectsBar.reset();
    Obj(L"A1").m_pObj->m_parents.RemoveAll(true);
}

using VantorViewSelectionSampleTest = SampleWeekTest;

TEST_F(VantorViewSelectionSampleTest, ALessonIsFoundAgainAsItsBlockAndItsSelectionReadsAsItsObjectsAndTime)
{
    // The lesson is searched for in the sample and not fixed by number. The optional is checked
    // before it is used.
    const std::optional<LessonCase> found = FindCase();
    ASSERT_TRUE(found.has_value());
    const CGridRowCol& at = found->lesson;
    const CSchedCell& lesson = found->cell;

    // Asking for the lesson's ranges must give exactly one, and that one must lead back to the
    // same cell and to a block with the same placed lesson.
    const CGridCellRanges ranges = m_view->GetCellRanges(*m_browse, lesson, nullptr);
    ASSERT_EQ(ranges.GetCount(), 1);
    const CGridCellIndices block = ranges.GetHead().GetCellIndices();
    EXPECT_TRUE(ranges.GetHead().IsInner());
    EXPECT_EQ(block.m_nRow, at.m_nRow);
    EXPECT_EQ(block.m_nCol, at.m_nCol);
    const CGridInnerTextCell* const shown = m_grid->GetInnerCell(block);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->m_cells.GetFirst()->IsSamePlacedCell(lesson));
    // A limit over the block leaves nothing, as does a cell of no object the browse shows.
    const CGridCellRange limit(at.m_nRow, at.m_nCol, at.m_nRow, at.m_nCol);
    EXPECT_TRUE(m_view->GetCellRanges(*m_browse, lesson, &limit).IsEmpty());
    // Only the time is set, so the cell matches by time but belongs to no object.
    CSchedCell nobodys;
    nobodys.m_time = lesson.m_time;
    EXPECT_TRUE(m_view->GetCellRanges(*m_browse, nobodys, nullptr).IsEmpty());
    ASSERT_EQ(m_view->GetActiveBrowse(), m_browse);
    const CSchedCellPtr chain(lesson, false);
    // Selecting the lesson as a chain reports the same ranges as the search without a limit did.
    EXPECT_EQ(m_view->SelectCells(*m_browse, chain), ranges);

    // Selects the whole cell this time, not the block inside it, and the lesson must still be
    // found.
    m_grid->SetSelection(CGridCellRanges(limit), false, 0, nullptr);
    // Given a start value of its own, so that the comparison below shows the call replacing the
    // list and not adding to it.
    CDataObjs objects(Obj(L"stale"));
    CSchedFilter filter;
    CSchedCellPtr lessons;
    // The result is false although objects, filter and lessons are all filled in, so it must not
    // be read as a sign that nothing was found.
    EXPECT_FALSE(m_view->GetSelectionContents(*m_browse, objects, filter, lessons));
    EXPECT_EQ(objects, m_grid->m_pOwnBrowse->m_objects);
    EXPECT_EQ(filter.m_days, CDataObjs(lesson.m_time.m_obj));
    ASSERT_EQ(filter.m_times.GetCount(), 1);
    ASSERT_TRUE(lessons.IsSingle());
    EXPECT_TRUE(lessons.GetFirst()->IsSamePlacedCell(lesson));
    // The view's rectangle must be the grid's client rectangle moved to screen coordinates. The
    // check for an empty one rules out two empty rectangles agreeing.
    const CRect screen = m_view->GetRangeScreenRect(*m_browse, limit);
    CRect client = m_grid->GetRangeRect(limit, false);
    m_grid->ClientToScreen(&client);
    EXPECT_EQ(screen, client);
    EXPECT_FALSE(screen.IsRectEmpty());
}

}  // namespace
}  // namespace test
