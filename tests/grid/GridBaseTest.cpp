#include "grid/cell/GridBase.h"
#include "grid/cell/GridOwner.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowStyles.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The grid's abstract questions answered plainly, and its members opened to the tests.
class CTestGrid : public CGridBase {
public:
    DWORD GetCellFlags(int /*row*/, int /*col*/) const override { return 0; }
    bool HasUnalignedInnerCells(const CGridCellRange& /*range*/, bool /*rows*/, bool /*cols*/) override { return false; }
    bool HasClippedContent(const CGridCellRange& /*range*/, bool /*width*/, bool /*height*/) override { return false; }

    CTestGrid(int rows, int cols)
    {
        SetColCount(cols);
        SetRowCount(rows);
    }

    std::vector<CGridRowCol> DirtyCells() const
    {
        std::vector<CGridRowCol> cells;
        for (int row = 0; row < m_nRows; ++row) {
            for (int col = 0; col < m_nCols; ++col) {
                bool dirty = false;
                if (m_dirtyCells.Lookup(CGridRowCol(row, col), dirty))
                    cells.push_back(CGridRowCol(row, col));
            }
        }
        return cells;
    }
    int BlockCount() const { return static_cast<int>(m_mergedList.GetCount()); }
    bool IsChanged(CMergedCells* block) const
    {
        bool changed = false;
        return m_changedBlocks.Lookup(block, changed);
    }

    using CGridBase::m_bArrowsShown;
    using CGridBase::m_bHeaderColWidths;
    using CGridBase::m_bHeaderRowHeights;
    using CGridBase::m_bHideStatelessRows;
    using CGridBase::m_bUnreportedSelection;
    using CGridBase::m_dirtyCells;
    using CGridBase::m_headerColWidths;
    using CGridBase::m_headerRowHeights;
    using CGridBase::m_mergedList;
    using CGridBase::m_nHoverEdge;
    using CGridBase::m_pEmptyTextFont;
    using CGridBase::m_pTextFont;
    using CGridBase::m_rowStates;
    using CGridBase::m_rowUnitsBottom;
    using CGridBase::m_rowUnitsTop;
};

class CRecordingOwner : public CGridOwner {
public:
    void OnSelectionChanging(CGridBase* grid, CGridCellRanges& /*selection*/) override
    {
        calls.push_back("changing");
        selectionBefore = grid->GetSelection().GetCount();
    }
    void OnSelectionChanged(CGridBase* grid) override
    {
        calls.push_back("changed");
        selectionSeen = grid->GetSelection().GetCount();
    }

    std::vector<std::string> calls;
    INT_PTR selectionBefore = -1;
    INT_PTR selectionSeen = -1;
};

using Calls = std::vector<std::string>;
const Calls kNotified = {"changing", "changed"};

TEST(GridBase, NewGridAnswersZero)
{
    CTestGrid grid(0, 0);
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_EQ(grid.GetColCount(), 0);
    EXPECT_EQ(grid.GetRowHeight(0, true), 0);
    EXPECT_EQ(grid.GetColWidth(0, true), 0);
    EXPECT_EQ(grid.GetBodyWidth(), 0);
    EXPECT_EQ(grid.GetBodyHeight(), 0);
    EXPECT_EQ(grid.GetCellSize(0, 0, true), CSize(0, 0));
    EXPECT_EQ(grid.GetRangeUnitsRect(0, 0, -1, -1), CRect(0, 0, 0, 0));
    EXPECT_EQ(grid.GetDefaultCellSize(), CSize(1, 1));
    EXPECT_TRUE(grid.GetSelection().IsEmpty());
    EXPECT_EQ(grid.FindMergedCells(CGridRowCol(0, 0)), nullptr);
    EXPECT_EQ(grid.GetGridOwner(), nullptr);
    EXPECT_EQ(grid.GetEmptyText(), GetPhrase(5321));
    EXPECT_EQ(grid.GetMarkerSize(), CGridBase::MarkerSizeFor(GetPhraseInt(264)));
    EXPECT_EQ(grid.m_nHoverEdge, -1);
}

TEST(GridBase, EmptyTextIsBoldAndLargerThanTheCellText)
{
    CTestGrid grid(0, 0);
    ASSERT_NE(grid.m_pTextFont, nullptr);
    ASSERT_NE(grid.m_pEmptyTextFont, nullptr);
    LOGFONT text{};
    LOGFONT empty{};
    grid.m_pTextFont->GetLogFont(&text);
    grid.m_pEmptyTextFont->GetLogFont(&empty);
    EXPECT_LT(text.lfWeight, FW_BOLD);
    EXPECT_GE(empty.lfWeight, FW_BOLD);
    EXPECT_GT(std::abs(empty.lfHeight), std::abs(text.lfHeight));
}

TEST(GridBase, CountChangeMakesTheUnitsRegular)
{
    CTestGrid grid(0, 2);
    grid.SetRowCount(3);
    EXPECT_EQ(grid.GetRangeUnitsRect(2, 1, -1, -1), CRect(1, 2, 2, 3));
    EXPECT_EQ(grid.m_rowUnitsTop[2], 2);
    EXPECT_EQ(grid.m_rowUnitsBottom[2], 3);
    EXPECT_EQ(grid.GetUnitsExtents(), CRect(1, 1, 3, 4));
    EXPECT_EQ(grid.GetRangeUnitsRect(0, 0, 2, 1), CRect(0, 0, 2, 3));
}

TEST(GridBase, SizesWithExtraHeadersAndHiddenLines)
{
    CTestGrid grid(4, 3);
    grid.SetFixedRowCount(1);
    grid.SetFixedColCount(1);
    EXPECT_EQ(grid.GetRowHeight(2, false), 2);
    grid.SetRowExtra(2, 5);
    EXPECT_EQ(grid.GetRowHeight(2, true), 7);
    EXPECT_EQ(grid.GetRowHeight(2, false), 2);
    EXPECT_EQ(grid.GetRowExtra(2, true), 6);
    EXPECT_EQ(grid.GetBodyHeight(), 2 + 7 + 2);
    EXPECT_EQ(grid.GetRowsHeight(0, 1), 4);
    grid.SetColWidth(1, 10);
    EXPECT_EQ(grid.GetBodyWidth(), 11 + 2);
    EXPECT_EQ(grid.GetFixedColsWidth(), 2);

    grid.m_headerColWidths.SetSize(3);
    grid.m_headerColWidths[1] = 30;
    EXPECT_EQ(grid.GetColWidthInRow(0, 1, false), 11) << "switch off";
    grid.m_bHeaderColWidths = 1;
    EXPECT_EQ(grid.GetColWidthInRow(0, 1, false), 31) << "a fixed row";
    EXPECT_EQ(grid.GetColWidthInRow(1, 1, false), 11) << "a body row";
    grid.m_headerRowHeights.SetSize(4);
    grid.m_headerRowHeights[2] = 20;
    grid.m_bHeaderRowHeights = 1;
    EXPECT_EQ(grid.GetCellSize(2, 0, true), CSize(2, 26));
    EXPECT_EQ(grid.GetCellSize(2, 1, true), CSize(11, 7));

    grid.SetShownRange(CGridCellRange(2, -1, 2, -1));
    EXPECT_EQ(grid.GetRowHeight(1, true), 0) << "before the shown rows";
    EXPECT_EQ(grid.GetRowHeight(3, true), 0) << "after them";
    EXPECT_EQ(grid.GetRowExtra(3, true), 0);
    EXPECT_EQ(grid.GetRowHeight(0, true), 2) << "fixed rows are never hidden";
    EXPECT_EQ(grid.GetRowHeight(2, true), 7);
    EXPECT_EQ(grid.GetColWidth(2, true), 2) << "columns are all shown";

    grid.SetShownRange(CGridCellRange());
    grid.m_bHideStatelessRows = 1;
    grid.m_rowStates[3] = std::make_unique<CGridBase::CUnitsStates>();
    grid.m_rowStates[3]->AddTail(CGridBase::CUnitsState(1, 0, 0, 1, 1, 0, 0));
    EXPECT_TRUE(grid.IsRowHidden(1)) << "no list";
    grid.m_rowStates[2] = std::make_unique<CGridBase::CUnitsStates>();
    EXPECT_TRUE(grid.IsRowHidden(2)) << "an empty list";
    EXPECT_FALSE(grid.IsRowHidden(3));
    EXPECT_FALSE(grid.IsRowHidden(0));
}

TEST(GridBase, MarkerSizeFollowsTheFontSize)
{
    const struct {
        int percent;
        int size;
    } cases[] = {{100, 8}, {104, 8}, {105, 9}, {109, 9}, {120, 12}, {80, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(CGridBase::MarkerSizeFor(c.percent), c.size) << c.percent;
}

TEST(GridBase, NewBlockRemovesTheBlocksItTouches)
{
    CTestGrid grid(5, 5);
    ASSERT_TRUE(grid.MergeCells(CGridRowCol(1, 1), CGridRowCol(2, 3)));
    EXPECT_TRUE(grid.DirtyCells().empty());
    ASSERT_TRUE(grid.MergeCells(CGridRowCol(2, 2), CGridRowCol(4, 4)));
    ASSERT_EQ(grid.BlockCount(), 1);
    CGridBase::CMergedCells* block = grid.FindMergedCells(CGridRowCol(3, 3));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->m_first, CGridRowCol(2, 2));
    EXPECT_TRUE(grid.IsChanged(block));
    EXPECT_EQ(grid.FindMergedCells(CGridRowCol(1, 1)), nullptr);
    EXPECT_EQ(grid.DirtyCells(), std::vector<CGridRowCol>({{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}}));
    EXPECT_EQ(grid.GetMergedRange(CGridRowCol(4, 2)).m_last, CGridRowCol(4, 4));
    EXPECT_EQ(grid.GetMergedRange(CGridRowCol(0, 0)).m_last, CGridRowCol(0, 0));

    EXPECT_TRUE(grid.MergeCells(CGridRowCol(3, 3), CGridRowCol(3, 3)));
    EXPECT_EQ(grid.BlockCount(), 0) << "a single cell only unmerges";

    CGridBase::CMergedCellsList blocks;
    blocks.AddTail(CGridBase::CMergedCells(CGridRowCol(0, 0), CGridRowCol(0, 1)));
    blocks.AddTail(CGridBase::CMergedCells(CGridRowCol(3, 0), CGridRowCol(4, 0)));
    grid.AddMergedCellsList(blocks);
    EXPECT_EQ(grid.BlockCount(), 2);
    grid.m_dirtyCells.RemoveAll();
    grid.RemoveAllMergedCells();
    EXPECT_EQ(grid.BlockCount(), 0);
    EXPECT_TRUE(grid.DirtyCells().empty());
}

TEST(GridBase, BodyMergeSwitchFindsBodyCellsOnlyAtTheExceptionCell)
{
    CTestGrid grid(5, 5);
    grid.SetFixedRowCount(1);
    grid.SetFixedColCount(1);
    grid.MergeCells(CGridRowCol(0, 1), CGridRowCol(0, 3));
    grid.MergeCells(CGridRowCol(2, 2), CGridRowCol(3, 3));
    grid.MergeCells(CGridRowCol(1, 1), CGridRowCol(1, 2));

    grid.SetMergedCellsMode(false, CGridRowCol(2, 2));
    EXPECT_NE(grid.FindMergedCells(CGridRowCol(0, 2)), nullptr) << "a header cell";
    EXPECT_NE(grid.FindMergedCells(CGridRowCol(3, 3)), nullptr) << "the block at the exception cell";
    EXPECT_EQ(grid.FindMergedCells(CGridRowCol(1, 2)), nullptr) << "another body block";
    EXPECT_EQ(grid.GetMergedRange(CGridRowCol(1, 2)).m_last, CGridRowCol(1, 2));

    grid.SetMergedCellsMode(false, CGridRowCol());
    EXPECT_NE(grid.FindMergedCells(CGridRowCol(3, 3)), nullptr) << "the exception cell is kept";
    grid.SetMergedCellsMode(true, CGridRowCol());
    EXPECT_NE(grid.FindMergedCells(CGridRowCol(1, 2)), nullptr);
    grid.SetMergedCellsMode(false, CGridRowCol());
    EXPECT_EQ(grid.FindMergedCells(CGridRowCol(3, 3)), nullptr) << "no exception cell any more";
}

TEST(GridBase, MergingRefusesBlocksOutsideTheGrid)
{
    const struct {
        const char* what;
        CGridRowCol first, last;
    } cases[] = {
        {"first after last", {3, 3}, {1, 1}},
        {"a negative cell", {-1, 0}, {1, 1}},
        {"past the rows", {3, 0}, {5, 1}},
        {"past the columns", {0, 3}, {1, 5}},
    };
    for (const auto& c : cases) {
        CTestGrid grid(5, 5);
        ASSERT_TRUE(grid.MergeCells(CGridRowCol(0, 0), CGridRowCol(4, 4)));
        EXPECT_FALSE(grid.MergeCells(c.first, c.last)) << c.what;
        EXPECT_EQ(grid.BlockCount(), 1) << c.what;
        EXPECT_NE(grid.FindMergedCells(CGridRowCol(2, 2)), nullptr) << c.what;
        EXPECT_TRUE(grid.DirtyCells().empty()) << c.what;
    }
}

TEST(GridBase, ShrinkingUnmergesTheBlocksPastTheNewEdge)
{
    CTestGrid grid(10, 3);
    grid.MergeCells(CGridRowCol(0, 0), CGridRowCol(1, 1));
    grid.MergeCells(CGridRowCol(5, 0), CGridRowCol(8, 1));
    grid.SetRowCount(6);
    ASSERT_EQ(grid.BlockCount(), 1);
    EXPECT_NE(grid.FindMergedCells(CGridRowCol(1, 1)), nullptr);
    EXPECT_EQ(grid.FindMergedCells(CGridRowCol(5, 0)), nullptr);
    EXPECT_EQ(grid.DirtyCells(), std::vector<CGridRowCol>({{5, 0}, {5, 1}}));
    // Every cell of every block is one of the grid's.
    for (POSITION pos = grid.m_mergedList.GetHeadPosition(); pos;) {
        const CGridBase::CMergedCells* block = grid.m_mergedList.GetNext(pos);
        EXPECT_NO_THROW(grid.GetRangeUnitsRect(block->m_last.m_nRow, block->m_last.m_nCol, -1, -1));
        EXPECT_LT(block->m_last.m_nRow, grid.GetRowCount());
    }
    grid.SetColCount(1);
    EXPECT_EQ(grid.BlockCount(), 0);
}

TEST(GridBase, MarkingDirtyIgnoresCellsOutsideAndHidesTheArrows)
{
    CTestGrid grid(3, 3);
    ASSERT_TRUE(grid.MergeCells(CGridRowCol(0, 0), CGridRowCol(1, 1)));
    CGridBase::CMergedCells* block = grid.FindMergedCells(CGridRowCol(0, 0));
    grid.m_bArrowsShown = 1;
    grid.MarkCellDirty(3, 0);
    grid.MarkCellDirty(0, -1);
    EXPECT_EQ(grid.m_dirtyCells.GetCount(), 0);
    EXPECT_EQ(grid.m_bArrowsShown, 1);
    grid.MarkCellDirty(1, 1);
    EXPECT_EQ(grid.DirtyCells(), std::vector<CGridRowCol>({{1, 1}}));
    EXPECT_TRUE(grid.IsChanged(block));
    EXPECT_EQ(grid.m_bArrowsShown, 0);
}

TEST(GridBase, AccessOutsideTheTablesThrowsAndChangesNothing)
{
    CTestGrid grid(3, 2);
    grid.SetRowExtra(1, 4);
    EXPECT_THROW(grid.SetRowExtra(3, 1), std::invalid_argument);
    EXPECT_THROW(grid.SetColWidth(-1, 5), std::invalid_argument);
    EXPECT_THROW(grid.SetRowHeight(3, 5), std::invalid_argument);
    EXPECT_THROW(grid.SetRowCount(-1), std::invalid_argument);
    EXPECT_THROW(grid.SetColCount(-2), std::invalid_argument);
    EXPECT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(grid.GetColCount(), 2);
    EXPECT_EQ(grid.GetRowHeight(1, true), 6);
    EXPECT_EQ(grid.GetBodyHeight(), 10);
    EXPECT_EQ(grid.GetRangeUnitsRect(0, 0, 2, 1), CRect(0, 0, 2, 3));
    EXPECT_EQ(grid.GetRowHeight(3, true), 0);
    EXPECT_EQ(grid.GetColExtra(-1, true), 0);
    EXPECT_EQ(grid.FindMergedCells(CGridRowCol(7, 0)), nullptr);
    EXPECT_EQ(grid.GetMergedRange(CGridRowCol(7, 0)).m_first, CGridRowCol(7, 0));
}

class GridSelectionTest : public ::testing::Test {
protected:
    GridSelectionTest() { m_grid.SetGridOwner(&m_owner); }

    CTestGrid m_grid{6, 6};
    CRecordingOwner m_owner;
};

TEST_F(GridSelectionTest, NotifyTellsTheOwnerOnceBeforeAndAfter)
{
    const CGridCellRanges ranges(CGridCellRange(1, 1, 2, 2));
    m_grid.SetSelection(ranges, true, 1, nullptr);
    EXPECT_EQ(m_owner.calls, kNotified);
    EXPECT_EQ(m_owner.selectionBefore, 0);
    EXPECT_EQ(m_owner.selectionSeen, 1);
    EXPECT_TRUE(m_grid.GetFirstSelectedRange().IsPrimary());
    EXPECT_EQ(m_grid.GetFirstSelectedRange(), CGridCellRange(1, 1, 2, 2));

    m_owner.calls.clear();
    m_grid.SetSelection(ranges, true, 1, nullptr);
    EXPECT_TRUE(m_owner.calls.empty()) << "the same list, told already";

    const CGridCellIndices indices(1, 1, 0);
    m_grid.SetSelection(ranges, true, 1, &indices);
    EXPECT_EQ(m_owner.calls, kNotified) << "indices given";

    m_owner.calls.clear();
    m_grid.SetSelection(CGridCellRanges(CGridCellRange(3, 3)), false, 0, nullptr);
    EXPECT_TRUE(m_owner.calls.empty()) << "no notify";
    EXPECT_EQ(m_grid.m_bUnreportedSelection, 1);
    m_grid.SetSelection(CGridCellRanges(CGridCellRange(3, 3)), false, 1, nullptr);
    EXPECT_EQ(m_owner.calls, kNotified) << "the unreported change goes through";
    EXPECT_EQ(m_grid.m_bUnreportedSelection, 0);
}

TEST_F(GridSelectionTest, OnePrimaryRange)
{
    CGridCellRanges ranges;
    ranges.AppendRanges(CGridCellRanges(CGridCellRange(4, 4, -1, -1, true)));
    ranges.AppendRanges(CGridCellRanges(CGridCellRange(0, 0, -1, -1, true)));
    m_grid.SetSelection(ranges, false, 0, nullptr);
    EXPECT_EQ(m_grid.GetFirstSelectedRange(), CGridCellRange(4, 4));
    int primaries = 0;
    for (POSITION pos = m_grid.GetSelection().GetHeadPosition(); pos;)
        primaries += m_grid.GetSelection().GetNext(pos).IsPrimary();
    EXPECT_EQ(primaries, 1);

    CGridCellRanges plain;
    plain.AppendRanges(CGridCellRanges(CGridCellRange(5, 5)));
    plain.AppendRanges(CGridCellRanges(CGridCellRange(0, 5)));
    m_grid.SetSelection(plain, false, 0, nullptr);
    EXPECT_EQ(m_grid.GetFirstSelectedRange(), CGridCellRange(5, 5)) << "the first given";
    EXPECT_TRUE(m_owner.calls.empty());
}

TEST_F(GridSelectionTest, AddingAndToggling)
{
    m_grid.SelectRange(CGridCellRange(0, 0), false, 1, nullptr);
    m_grid.AddToSelection(CGridCellRange(3, 3, -1, -1, true), false, 1, nullptr);
    EXPECT_EQ(m_grid.GetSelection().GetCount(), 2);
    EXPECT_EQ(m_grid.GetFirstSelectedRange(), CGridCellRange(3, 3)) << "the new primary";
    m_grid.AddToSelection(CGridCellRange(0, 1), false, 1, nullptr);
    EXPECT_EQ(m_grid.GetSelection().GetCount(), 2) << "merged with its neighbour";
    EXPECT_EQ(m_grid.GetFirstSelectedRange(), CGridCellRange(3, 3));

    CGridCellRanges more;
    more.AppendRanges(CGridCellRanges(CGridCellRange(5, 0)));
    more.AppendRanges(CGridCellRanges(CGridCellRange(5, 5, -1, -1, true)));
    m_grid.AddRangesToSelection(more, false, 1, nullptr);
    EXPECT_EQ(m_grid.GetSelection().GetCount(), 4);
    EXPECT_EQ(m_grid.GetFirstSelectedRange(), CGridCellRange(5, 5));

    m_grid.ToggleSelection(CGridCellRanges(CGridCellRange(5, 5)), false, 1, nullptr);
    EXPECT_EQ(m_grid.GetSelection().GetCount(), 3) << "all selected: removed";
    EXPECT_TRUE(m_grid.GetFirstSelectedRange().IsValid()) << "a primary range again";
    m_grid.ToggleSelection(CGridCellRanges(CGridCellRange(2, 5)), false, 1, nullptr);
    EXPECT_EQ(m_grid.GetSelection().GetCount(), 4) << "not selected: added";
    EXPECT_EQ(m_owner.calls.size(), 12u);

    m_owner.calls.clear();
    m_grid.ClearSelection(true);
    EXPECT_TRUE(m_grid.GetSelection().IsEmpty());
    EXPECT_TRUE(m_owner.calls.empty());
}

TEST_F(GridSelectionTest, CountChangesAndTheSelection)
{
    const CGridCellRanges ranges(CGridCellRange(1, 1));
    m_grid.SetSelection(ranges, false, 1, nullptr);
    m_owner.calls.clear();
    m_grid.SetRowCount(6);
    EXPECT_EQ(m_grid.GetSelection().GetCount(), 1) << "the same row count keeps it";
    m_grid.SetRowCount(7);
    EXPECT_EQ(m_grid.GetSelection().GetCount(), 1) << "more rows keep it";
    m_grid.SetColCount(6);
    EXPECT_TRUE(m_grid.GetSelection().IsEmpty()) << "the same column count empties it";
    EXPECT_TRUE(m_owner.calls.empty());
    m_grid.SetSelection(ranges, false, 1, nullptr);
    m_grid.SetRowCount(5);
    EXPECT_TRUE(m_grid.GetSelection().IsEmpty()) << "fewer rows";
}

TEST_F(GridSelectionTest, GridWithoutOwnerMakesNoCall)
{
    m_grid.SetGridOwner(nullptr);
    m_grid.SetSelection(CGridCellRanges(CGridCellRange(1, 1)), true, 1, nullptr);
    m_grid.ToggleSelection(CGridCellRanges(CGridCellRange(1, 1)), true, 1, nullptr);
    EXPECT_TRUE(m_owner.calls.empty());
    EXPECT_TRUE(m_grid.GetSelection().IsEmpty());
    EXPECT_EQ(m_grid.m_bUnreportedSelection, 0);
}

}  // namespace

namespace {

class GridWindowTest : public ::testing::Test {
protected:
    GridWindowTest() { m_parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr); }
    ~GridWindowTest() override
    {
        m_grid.DestroyWindow();
        m_parent.DestroyWindow();
    }

    static bool NeedsPaint(HWND window)
    {
        RECT update{};
        return ::GetUpdateRect(window, &update, FALSE) != FALSE;
    }

    CWnd m_parent;
    CTestGrid m_grid{3, 3};
};

TEST_F(GridWindowTest, CreatesAChildOfTheGridClass)
{
    ASSERT_TRUE(m_grid.Create(CRect(0, 0, 100, 80), &m_parent, 7, WS_CHILD | WS_VISIBLE));
    wchar_t name[32] = {};
    ::GetClassNameW(m_grid.GetSafeHwnd(), name, 32);
    EXPECT_STREQ(name, L"MEROVA_GRID");
    EXPECT_EQ(m_grid.GetDlgCtrlID(), 7);
    EXPECT_EQ(m_grid.GetParent(), &m_parent);
    CTestGrid second(1, 1);
    EXPECT_TRUE(second.Create(CRect(0, 0, 10, 10), &m_parent, 8, WS_CHILD)) << "the class is registered once";
}

TEST_F(GridWindowTest, EmptyTextAndHiddenArrowsRepaint)
{
    ASSERT_TRUE(m_grid.Create(CRect(0, 0, 100, 80), &m_parent, 7, WS_CHILD | WS_VISIBLE));
    m_parent.ValidateRect(nullptr);
    m_grid.ValidateRect(nullptr);
    m_grid.SetEmptyText(true, L"Nothing to show");
    EXPECT_TRUE(m_grid.IsEmptyMode());
    EXPECT_EQ(m_grid.GetEmptyText(), CString(L"Nothing to show"));
    EXPECT_TRUE(NeedsPaint(m_parent.GetSafeHwnd()));

    m_grid.ValidateRect(nullptr);
    m_grid.MarkCellDirty(0, 0);
    EXPECT_FALSE(NeedsPaint(m_grid.GetSafeHwnd())) << "no arrows shown";
    m_grid.m_bArrowsShown = 1;
    m_grid.MarkCellDirty(0, 1);
    EXPECT_TRUE(NeedsPaint(m_grid.GetSafeHwnd()));
}

}  // namespace
