/*
 * Checks a grid's cell store, merging, reference counts, reset, drawing and selection handle
 * against exact counts, rectangles and pixels. Two fixtures each build a small grid on the heap
 * and hold one reference to it, because the grid deletes itself when its last reference goes.
 * Derived cell and grid classes report their deletion through references to fixture members, which
 * shows who owns an object at each step, and the grid class also opens up members that the tests
 * set or read. Drawing tests paint on a canvas and compare its pixels by colour.
 */
#include "grid/cells/GridCells.h"

#include "graphics/GrfxColors.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxFormattedText.h"
#include "graphics/theme/ThemeColors.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/gdi/FrameworkCanvas.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

// A cell object that counts its deletions.
class CCountedCell : public CGridTextCell {
public:
    // The counter is held by reference, so it has to outlive the cell. The fixture's counter does,
    // because the fixture's destructor releases the grid before its own members end.
    explicit CCountedCell(int& deletions) : m_deletions(deletions) {}
    ~CCountedCell() override { ++m_deletions; }

private:
    int& m_deletions;
};

// A grid that counts its own deletion.
class CCountedGrid : public CGridCells {
public:
    // The flag lives outside the grid, so a test can still read it after the grid has deleted
    // itself.
    explicit CCountedGrid(bool& deleted) : m_deleted(deleted) {}
    ~CCountedGrid() override { m_deleted = true; }

    using CGridCells::m_bHideStatelessRows;
    using CGridCells::m_mergeExceptionCell;
    using CGridCells::m_nZoomWidth;
    using CGridCells::m_edgeRects;
    using CGridCells::DrawCell;
    using CGridCells::DrawSelectionHandle;
    using CGridCells::m_drawnBlocks;
    using CGridCells::m_bodyCellMargins;

private:
    bool& m_deleted;
};

// Rows and columns of 10 pixels without their line, with one header row and column.
class GridCellsTest : public testing::Test {
protected:
    // The reference taken here belongs to the fixture. Rows run from 0 to 4 and columns from 0 to
    // 3; row 0 and column 0 are headers, which leaves rows 1 to 4 and columns 1 to 3 as the body.
    GridCellsTest()
    {
        m_grid->AddRef(false);
        m_grid->SetDefaultCellSize(9, 9);
        m_grid->SetRowCount(5);
        m_grid->SetColCount(4);
        m_grid->SetFixedRowCount(1);
        m_grid->SetFixedColCount(1);
    }
    ~GridCellsTest() override
    {
        // Some tests drop the last reference themselves, and m_grid then points at a deleted
        // object. The flag keeps it from being released a second time.
        if (!m_deleted)
            m_grid->Release(false);
    }

    // Each cell is handed straight to SetCell, which owns it from then on, so a test has no cell
    // to delete itself.
    CCountedCell* Counted() { return new CCountedCell(m_deletions); }

    bool m_deleted = false;
    int m_deletions = 0;
    CCountedGrid* m_grid = new CCountedGrid(m_deleted);
};

// Looks just past each count: with 5 rows and 4 columns, row 5 and column 4 are the first
// positions that do not exist. Every position inside is filled first, so a null result can come
// only from the range check.
TEST_F(GridCellsTest, PositionsOutsideTheGridHaveNoCell)
{
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 4; ++col)
            m_grid->CreateCell(row, col);
    EXPECT_NE(m_grid->GetCell(0, 0), nullptr);
    EXPECT_EQ(m_grid->GetCell(-1, 0), nullptr);
    EXPECT_EQ(m_grid->GetCell(5, 0), nullptr);
    EXPECT_EQ(m_grid->GetCell(0, 4), nullptr);
    EXPECT_EQ(m_grid->GetInnerCell(0, 4, 0), nullptr);
    // SetCell takes ownership even when it refuses the position: the one deletion counted below is
    // this cell.
    m_grid->SetCell(5, 0, Counted());  // not stored, and not leaked
    EXPECT_EQ(m_grid->GetCell(5, 0), nullptr);
    EXPECT_EQ(m_deletions, 1);
    // Reading text tells two cases apart: a position outside the grid throws, while a cell inside
    // it without text gives an empty string.
    EXPECT_THROW(m_grid->GetCellText(5, 0), std::invalid_argument);
    EXPECT_EQ(m_grid->GetCellText(4, 3), CString());
}

// The block has an object of its own beside the cells stored at its positions. The last argument
// of GetCell chooses: true gives the block's object at all four positions, false gives what is
// stored at the position itself.
TEST_F(GridCellsTest, AMergedBlockHandsOutItsOwnObject)
{
    m_grid->CreateCell(1, 1);
    m_grid->CreateCell(2, 2);
    ASSERT_TRUE(m_grid->MergeCells(CGridRowCol(1, 1), CGridRowCol(2, 2)));
    CGridTextCell* block = m_grid->GetCell(1, 1, true);
    ASSERT_NE(block, nullptr);
    for (int row = 1; row <= 2; ++row)
        for (int col = 1; col <= 2; ++col)
            EXPECT_EQ(m_grid->GetCell(row, col, true), block) << row << ',' << col;
    // Cell (1, 1) was created before the merge and is still stored under the block, whereas (1, 2)
    // was never created and stays null.
    EXPECT_NE(m_grid->GetCell(1, 1, false), block);
    EXPECT_EQ(m_grid->GetCell(1, 2, false), nullptr);
    // The flag is set on the block's object and read back through (2, 1), a position with no cell
    // of its own, so flags are looked up through the block.
    block->m_nFlags = 0x20;
    EXPECT_EQ(m_grid->GetCellFlags(2, 1), 0x20u);
}

TEST_F(GridCellsTest, StoringDeletesTheOldObjectOnceAndNeverTheSameOne)
{
    CCountedCell* cell = Counted();
    m_grid->SetCell(2, 2, cell);
    // Storing the pointer that is already there must not delete it, or the grid would keep a
    // pointer to a dead cell.
    m_grid->SetCell(2, 2, cell);
    EXPECT_EQ(m_deletions, 0);
    EXPECT_EQ(m_grid->GetCell(2, 2), cell);
    m_grid->SetCell(2, 2, Counted());
    EXPECT_EQ(m_deletions, 1);
    // Storing null empties the position and deletes its cell, which brings the count from 1 to 2.
    m_grid->SetCell(2, 2, nullptr);
    EXPECT_EQ(m_deletions, 2);
}

// Column 0 gets one counted cell per row, so the deletion count tells how many rows were dropped:
// going from 5 rows to 3 deletes the cells of rows 3 and 4.
TEST_F(GridCellsTest, TheStoreFollowsTheRowAndColumnCounts)
{
    for (int row = 0; row < 5; ++row)
        m_grid->SetCell(row, 0, Counted());
    m_grid->SetRowCount(3);
    EXPECT_EQ(m_deletions, 2);
    // Growing again must bring back empty rows, not pointers to the cells just deleted.
    m_grid->SetRowCount(5);
    for (int row = 3; row < 5; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(m_grid->GetCell(row, col, false), nullptr);
    // The cell sits in the last column, so cutting 4 columns to 3 deletes it as the third. The
    // cell at (2, 0) shows that the remaining columns keep their contents.
    m_grid->SetCell(0, 3, Counted());
    m_grid->SetColCount(3);
    EXPECT_EQ(m_deletions, 3);
    EXPECT_NE(m_grid->GetCell(2, 0), nullptr);
    m_grid->SetColCount(6);
    // The new bottom right corner is the position furthest from the old store, so it shows that
    // the store has grown in both directions.
    m_grid->CreateCell(4, 5);
    EXPECT_NE(m_grid->GetCell(4, 5), nullptr);
}

// The argument of AddRef and Release says whether the reference belongs to a job. The job's
// reference comes on top of the fixture's, so releasing it brings the pending count back to 0
// without deleting the grid.
TEST_F(GridCellsTest, AJobReferenceCountsAsPendingAndTheLastReleaseDeletes)
{
    m_grid->AddRef(true);
    EXPECT_EQ(m_grid->GetPendingJobCount(), 1);
    m_grid->Release(true);
    EXPECT_EQ(m_grid->GetPendingJobCount(), 0);
    EXPECT_FALSE(m_deleted);
    m_grid->SetCell(1, 1, Counted());
    // This drops the fixture's own reference, the last one. The grid goes and takes its stored
    // cell along, and m_grid must not be used after this line.
    m_grid->Release(false);
    EXPECT_TRUE(m_deleted);
    EXPECT_EQ(m_deletions, 1);
}

TEST_F(GridCellsTest, AWorkingThreadHandsItsReleaseBackToTheWindowsThread)
{
    CWnd parent;
    parent.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr);
    // The grid needs a real window here, because whether it may be deleted depends on the thread
    // that asks.
    ASSERT_TRUE(m_grid->Create(CRect(0, 0, 50, 50), &parent, 3, WS_CHILD));
    m_grid->AddRef(true);
    bool deletableOnJob = true;
    // The job's own release would delete a window under its thread; the view's thread takes it.
    std::thread job([&] { deletableOnJob = m_grid->IsDeletableHere(); });
    // The join comes before the result is read, so the two threads do not touch deletableOnJob at
    // the same time.
    job.join();
    EXPECT_FALSE(deletableOnJob);
    EXPECT_TRUE(m_grid->IsDeletableHere());
    m_grid->Release(true);
    EXPECT_EQ(m_grid->GetPendingJobCount(), 0);
    EXPECT_FALSE(m_deleted);
    // The last release runs on the thread that created the window, so the grid is deleted at once,
    // while the parent window still exists.
    m_grid->Release(false);
    EXPECT_TRUE(m_deleted);
    parent.DestroyWindow();
}

// Gives each kind of state a value that differs from its empty one, resets the grid, and then
// checks which values are gone and which remain. A new member of the grid that a reset should
// clear or keep belongs in both halves.
TEST_F(GridCellsTest, ResetEmptiesTheGridButKeepsReferencesBrowsesAndRules)
{
    m_grid->SetCell(2, 2, Counted());
    m_grid->SetCell(0, 0, Counted());
    m_grid->MergeCells(CGridRowCol(1, 1), CGridRowCol(2, 1));
    m_grid->m_nMergeRules = 3;
    m_grid->m_pHandleInnerCell = m_grid->GetInnerCell(2, 2, 0);
    m_grid->m_hotIndices = CGridCellIndices(2, 2, 0);
    m_grid->m_mergeExceptionCell = CGridRowCol(1, 1);
    m_grid->m_nZoomWidth = 40;
    m_grid->m_edgeRects[2] = CRect(1, 2, 3, 4);
    m_grid->m_bHideStatelessRows = 1;
    m_grid->SetHideEmptyLines(true, true);
    auto* browse = new CSchedBrowse();
    browse->AddRef();
    browse->m_owner = m_grid;
    m_grid->m_pCurrentBrowse = browse;
    // A second reference, released after the reset. If the reset had set the count back, that
    // release would delete the grid.
    m_grid->AddRef(false);

    m_grid->ResetGrid();
    EXPECT_EQ(m_deletions, 2);
    EXPECT_EQ(m_grid->GetRowCount(), 0);
    EXPECT_EQ(m_grid->GetColCount(), 0);
    EXPECT_EQ(m_grid->m_pHandleInnerCell, nullptr);
    EXPECT_FALSE(m_grid->m_hotIndices.IsSet());
    EXPECT_EQ(m_grid->m_mergeExceptionCell, CGridRowCol(-1, -1));
    EXPECT_EQ(m_grid->m_nZoomWidth, 0);
    EXPECT_TRUE(m_grid->m_edgeRects[2].IsRectNull());
    EXPECT_EQ(m_grid->m_bHideStatelessRows, 0);
    EXPECT_EQ(m_grid->m_nMergeRules, 3);
    EXPECT_EQ(m_grid->m_pCurrentBrowse, browse);
    // The counts are 0 after the reset, so rows and columns are needed again before a row can be
    // asked whether it is hidden. Row 1 is empty and would be hidden if the option had survived.
    m_grid->SetRowCount(2);
    m_grid->SetColCount(2);
    EXPECT_FALSE(m_grid->IsRowHidden(1));  // the hide-empty options went too
    m_grid->Release(false);
    EXPECT_FALSE(m_deleted);
    // This is the browse's only reference, dropped while the grid still lives, since a shown
    // browse clears the grid's pointer to it as it goes.
    browse->Release();
}

// The grid and the shown browse point at each other without holding a reference, so whichever goes
// first has to clear the other's pointer. The first half lets the grid go first, the second half
// the browse.
TEST_F(GridCellsTest, TheShownBrowseAndTheGridForgetEachOther)
{
    auto* browse = new CSchedBrowse();
    browse->AddRef();
    browse->AddRef();
    browse->m_owner = m_grid;
    m_grid->m_pCurrentBrowse = browse;
    // One of two references goes, so the browse lives on and the grid must still show it.
    browse->Release();
    EXPECT_EQ(m_grid->m_pCurrentBrowse, browse);
    // The grid goes first and the browse outlives it. Without the cleared owner, the browse's last
    // release would reach into a deleted grid.
    m_grid->Release(false);
    EXPECT_EQ(browse->m_owner, nullptr);
    browse->Release();

    bool deleted = false;
    auto* grid = new CCountedGrid(deleted);
    grid->AddRef(false);
    auto* shown = new CSchedBrowse();
    shown->AddRef();
    shown->m_owner = grid;
    grid->m_pCurrentBrowse = shown;
    shown->Release();
    EXPECT_EQ(grid->m_pCurrentBrowse, nullptr);
    auto* own = new CSchedBrowse();
    own->AddRef();
    grid->m_pOwnBrowse = own;  // released with the grid
    grid->Release(false);
    EXPECT_TRUE(deleted);
}

// A grid counts as empty while no body cell has an inner cell. Cells in the header row or column
// do not count, nor does a body cell whose list of inner cells is empty.
TEST_F(GridCellsTest, EmptinessLooksAtTheBodyAndTheDirectEntries)
{
    m_grid->CreateCell(0, 2);
    m_grid->CreateCell(2, 0);
    EXPECT_TRUE(m_grid->IsBodyEmpty());
    m_grid->SetCell(3, 3, new CGridTextCell());
    m_grid->GetCell(3, 3)->m_innerCells.RemoveAll();
    EXPECT_TRUE(m_grid->IsBodyEmpty());
    m_grid->CreateCell(2, 2);
    // Passing true creates the missing inner cell, and from then on the body is no longer empty.
    m_grid->GetCell(2, 2)->GetInnerCell(0, true);
    EXPECT_FALSE(m_grid->IsBodyEmpty());
    m_grid->ClearBodyCells();
    EXPECT_TRUE(m_grid->IsBodyEmpty());
    EXPECT_NE(m_grid->GetCell(0, 2), nullptr);

    // The block covers row 1 but is not stored as a cell of that row, so row 1 still counts as
    // empty. Row 2 stays visible through its own cell (2, 1).
    m_grid->MergeCells(CGridRowCol(1, 1), CGridRowCol(1, 2));
    ASSERT_NE(m_grid->GetCell(1, 1, true), nullptr);
    m_grid->CreateCell(2, 1);
    m_grid->SetHideEmptyLines(true, false);
    EXPECT_TRUE(m_grid->IsRowHidden(1));
    EXPECT_FALSE(m_grid->IsRowHidden(2));
    EXPECT_TRUE(m_grid->IsRowHidden(3));
    EXPECT_FALSE(m_grid->IsColHidden(2));
    // Now only columns are hidden. Column 1 is held by cell (2, 1), while column 2 goes although
    // the block reaches into it and the header cell (0, 2) is still there.
    m_grid->SetHideEmptyLines(false, true);
    EXPECT_FALSE(m_grid->IsColHidden(1));
    EXPECT_TRUE(m_grid->IsColHidden(2));
}

// A cell of 10 pixels with its line is filled over 9 by 9: drawn at (1, 1), the fill covers pixels
// 1 to 9 and leaves pixel 10 alone in both directions.
TEST_F(GridCellsTest, ABodyCellWithoutUnitsIsFilledOneLineShort)
{
    m_grid->CreateCell(1, 1);
    m_grid->SetCellColUnits(2, 2, 0, 10);  // a units layout, in which cell (1, 1) has no place
    ASSERT_FALSE(m_grid->HasCellUnits(1, 1));
    const COLORREF ground = GetThemeColor(14);
    FrameworkCanvas canvas(12, 12);
    m_grid->DrawCell(1, 1, &canvas.dc, 1, 1);
    const std::vector<std::string> rows = canvas.Rows({{'G', ground}});
    EXPECT_EQ(rows[0], "............");
    EXPECT_EQ(rows[1], ".GGGGGGGGG..");
    EXPECT_EQ(rows[9], ".GGGGGGGGG..");
    EXPECT_EQ(rows[10], "............");
}

// The block takes rows 1 to 3, 30 pixels. Its fill runs from pixel 11 to 39, which is 29 pixels,
// the block less one line. Drawing starts from row 2 on purpose, to show that the block begins at
// its own top and not at the row asked for.
TEST_F(GridCellsTest, AMergedBlockIsDrawnOnceFromItsTopLeftWithItsFullHeight)
{
    static constexpr COLORREF kGreen = RGB(0, 160, 0);
    ASSERT_TRUE(m_grid->MergeCells(CGridRowCol(1, 1), CGridRowCol(3, 1)));
    m_grid->GetCell(2, 1)->GetInnerCell(0, true)->m_bkColors = CDataColors(CDataColor(kGreen));
    const auto column = [](const FrameworkCanvas& canvas) {
        std::string pixels;
        // Reads the pixels at x = 15, inside column 1, from top to bottom, so that positions in
        // the string are y coordinates.
        for (const std::string& row : canvas.Rows({{'G', kGreen}}))
            pixels += row[15];
        return pixels;
    };
    FrameworkCanvas canvas(40, 50);
    m_grid->DrawCell(2, 1, &canvas.dc, m_grid->GetColLeft(1), m_grid->GetRowTop(2));
    const std::string drawn = column(canvas);
    EXPECT_EQ(drawn.find('G'), 11u);
    EXPECT_EQ(drawn.rfind('G'), 39u);

    // The grid remembers in m_drawnBlocks that the block is done, so asking through row 3 paints
    // nothing even on a fresh canvas. Once the list is cleared, the same call paints the whole
    // block.
    FrameworkCanvas again(40, 50);
    m_grid->DrawCell(3, 1, &again.dc, m_grid->GetColLeft(1), m_grid->GetRowTop(3));
    EXPECT_EQ(column(again).find('G'), std::string::npos);
    m_grid->m_drawnBlocks.RemoveAll();  // as every paint does
    m_grid->DrawCell(3, 1, &again.dc, m_grid->GetColLeft(1), m_grid->GetRowTop(3));
    EXPECT_EQ(column(again), drawn);
}

// Column 0 is the last header column here, as there is only one. The same text is put in a header
// cell and in a body cell, so their sizes can differ only by the 8 pixels of width.
TEST_F(GridCellsTest, TheLastHeaderColumnNeedsEightMoreAndBareMarginsNeedNothing)
{
    constexpr CSize kRoom(300, 200);
    FrameworkCanvas canvas(10, 10);
    for (const auto& [row, col] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}}) {
        m_grid->CreateCell(row, col);
        m_grid->GetCell(row, col)->GetInnerCell(0, true)->m_blocks[0].AppendFormattedTextSection(
            CGrfxFormattedTextSection(L"Maths", GetGrfxFont(100, L"DejaVu Sans", false, false, false, false, 0),
                                      CDataColor(RGB(0, 0, 0)), 1, 0,
                                      CDataColor(CGrfxFormattedTextSection::kNoBackground), 0, true, false, false,
                                      false));
    }
    // Measures a copy, because measuring stores the needed sizes in the inner cells and the grid's
    // own cell should come to its measurement untouched.
    CGridTextCell measured(*m_grid->GetCell(1, 1));
    const CSize content = measured.MeasureContent(&canvas.dc, true, CRect(), 1, kRoom, false);
    ASSERT_GT(content.cx, 1);
    EXPECT_EQ(m_grid->GetCellContentSize(0, 0, &canvas.dc, kRoom), CSize(content.cx + 8, content.cy));
    EXPECT_EQ(m_grid->GetCellContentSize(1, 1, &canvas.dc, kRoom), content);

    // These margins add up to 60 by 40. A cell with nothing else in it reports zero instead, so
    // margins alone do not make a line grow.
    m_grid->m_bodyCellMargins = CRect(20, 10, 40, 30);
    m_grid->CreateCell(2, 2);
    m_grid->GetCell(2, 2)->GetInnerCell(0, true);
    EXPECT_EQ(m_grid->GetCellContentSize(2, 2, &canvas.dc, kRoom), CSize(0, 0));  // the margins and the line
    EXPECT_EQ(m_grid->GetCellContentSize(3, 3, &canvas.dc, kRoom), CSize(0, 0));  // no cell object
}

// Sections standing for 1, 2 and 1 items, laid out side by side in an upright block and one turned.
TEST_F(GridCellsTest, BadgesAreNumberedByTheItemsBeforeThemAndPlacedByTheAngle)
{
    m_grid->CreateCell(1, 1);
    CGridInnerTextCell* inner = m_grid->GetCell(1, 1)->GetInnerCell(0, true);
    int key = 0;
    // Adds a section that stands for the given number of items and sets its drawn rectangle by
    // hand, so the badges can be placed without drawing anything.
    const auto section = [&](CGrfxFormattedText& block, int items, const CRect& drawn) {
        CGrfxFormattedTextSection& added = block.sections.emplace_back();
        for (int i = 0; i < items; ++i)
            added.subSections.Add(CGrfxFormattedTextSubSection{++key, L"item", L"", L""});
        added.drawnRect = drawn;
    };
    section(inner->m_blocks[0], 1, CRect(20, 10, 40, 20));
    section(inner->m_blocks[0], 0, CRect(40, 10, 50, 20));  // no items: no badge
    section(inner->m_blocks[0], 2, CRect(50, 10, 70, 20));
    inner->m_blocks[4].SetAngle(90);
    section(inner->m_blocks[4], 1, CRect(20, 30, 30, 60));
    inner->m_blocks[8].SetAngleOverride(270);
    section(inner->m_blocks[8], 1, CRect(20, 70, 30, 90));

    // A badge's number is one more than the items before it, counted across all blocks: 1, 0, 2, 1
    // and 1 items give the numbers 1, none, 2, 4 and 5.
    const std::vector<CGridCells::CBadge> badges = m_grid->PlaceBadges(CGridCellRange(1, 1), 8);
    ASSERT_EQ(badges.size(), 4u);
    std::vector<int> numbers;
    for (const CGridCells::CBadge& badge : badges)
        numbers.push_back(badge.number);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 4, 5}));
    // The badge of 8 pixels keeps 2 pixels away from the section: 20 - 2 - 8 = 10 on the left. For
    // the turned sections it starts at 60 + 2 = 62 below and at 70 - 2 - 8 = 60 above.
    EXPECT_EQ(badges[0].square, CRect(10, 10, 18, 18));  // left of the section, centred on it
    EXPECT_EQ(badges[2].square, CRect(20, 62, 28, 70));  // below, turned a quarter
    EXPECT_EQ(badges[3].square, CRect(20, 60, 28, 68));  // above, turned the other way
}

// The block of rows 1 and 2 in column 1 has the units 0 to 20 down its rows, row 1 ending at 10.
TEST_F(GridCellsTest, InnerCellsOffTheLineBoundariesAreUnaligned)
{
    for (int row = 1; row < 5; ++row)
        m_grid->SetRowUnits(row, 10 * (row - 1), 10 * row);
    ASSERT_TRUE(m_grid->MergeCells(CGridRowCol(1, 1), CGridRowCol(2, 1)));
    CGridInnerTextCell* inner = m_grid->GetCell(1, 1)->GetInnerCell(0, true);
    const CRect columns = m_grid->GetRangeUnitsRect(1, 1, 2, 1);
    const CGridCellRange body(1, 1, 4, 3);
    // Spans may end at 0, 10 or 20, the row boundaries within the block. A top of 5 or a bottom of
    // 15 falls inside a row and counts as unaligned, but only when rows are asked for by the
    // second argument.
    for (const auto& [top, bottom, unaligned] : std::vector<std::tuple<int, int, bool>>{
             {0, 20, false}, {0, 10, false}, {10, 20, false}, {5, 20, true}, {0, 15, true}}) {
        inner->m_span = CRect(columns.left, top, columns.right, bottom);
        EXPECT_EQ(m_grid->HasUnalignedInnerCells(body, true, false), unaligned) << top << '-' << bottom;
        EXPECT_FALSE(m_grid->HasUnalignedInnerCells(body, false, false));
    }
    // The rows fit again and the left side is one unit off, so now only the check of the columns
    // reports it.
    inner->m_span = CRect(columns.left + 1, 0, columns.right, 20);
    EXPECT_FALSE(m_grid->HasUnalignedInnerCells(body, true, false));
    EXPECT_TRUE(m_grid->HasUnalignedInnerCells(body, false, true));
    // The block lies in rows 1 and 2, outside this range, so its inner cell is not looked at.
    EXPECT_FALSE(m_grid->HasUnalignedInnerCells(CGridCellRange(3, 1, 4, 3), true, true));
}

// A header row and column of 10 pixels with the line before body cells of 30.
class GridCellsHandleTest : public testing::Test {
protected:
    GridCellsHandleTest()
    {
        m_grid->AddRef(false);
        m_grid->SetDefaultCellSize(29, 29);
        m_grid->SetRowCount(3);
        m_grid->SetColCount(3);
        m_grid->SetFixedRowCount(1);
        m_grid->SetFixedColCount(1);
        m_grid->SetRowHeight(0, 9);
        m_grid->SetColWidth(0, 9);
    }
    // No test of this fixture drops the last reference, so the release needs no check of the flag.
    ~GridCellsHandleTest() override { m_grid->Release(false); }

    bool m_deleted = false;
    CCountedGrid* m_grid = new CCountedGrid(m_deleted);
};

// The tab is 18 by 8 pixels, from 5 above the corner to 3 below it. In a column that is too narrow
// it becomes a strip 3 high that starts at the corner. Without a canvas the call just returns the
// rectangle.
TEST_F(GridCellsHandleTest, TheTabStandsAboveARangeSmallInsideANarrowOneAndNoneInTheHeaders)
{
    const CGridCellRange body(1, 1);
    const CRect rect = m_grid->GetRangeRect(body, false);
    // The corner lies on the line above and left of the range. Narrowing column 1 later does not
    // move its left edge, so the corner stays valid for both checks.
    const CPoint corner(rect.left - 1, rect.top - 1);
    EXPECT_EQ(m_grid->DrawSelectionHandle(body, nullptr, true, true, nullptr, false),
              CRect(corner.x, corner.y - 5, corner.x + 18, corner.y + 3));
    m_grid->SetColWidth(1, 15);  // 16 pixels beside the corner, less than the tab's 18 and its height
    EXPECT_EQ(m_grid->DrawSelectionHandle(body, nullptr, true, true, nullptr, false),
              CRect(corner.x, corner.y, corner.x + 17, corner.y + 3));
    EXPECT_TRUE(m_grid->DrawSelectionHandle(CGridCellRange(0, 1), nullptr, true, true, nullptr, false).IsRectEmpty());
    EXPECT_TRUE(m_grid->DrawSelectionHandle(CGridCellRange(), nullptr, true, true, nullptr, false).IsRectEmpty());
}

// The handle remembers the inner cell it took its colour from in m_pHandleInnerCell, which has to
// follow the cells: it is set by a drawing and cleared by the next one after the cell has gone.
TEST_F(GridCellsHandleTest, TheTabTakesTheColourOfTheInnerCellUnderItLighterWhenHot)
{
    constexpr COLORREF kBlue = RGB(0, 0, 200);
    m_grid->CreateCell(1, 1);
    CGridInnerTextCell* inner = m_grid->GetCell(1, 1)->GetInnerCell(0, true);
    inner->m_bkColors = CDataColors(CDataColor(kBlue));
    EXPECT_FALSE(m_grid->GetInnerCellRect(CGridCellIndices(1, 1, 0)).IsRectEmpty());  // never drawn

    const CGridCellRange body(1, 1);
    for (const auto& [hot, colour] : std::vector<std::pair<bool, COLORREF>>{{false, kBlue},
                                                                           {true, BlendColor(kBlue, RGB(255, 255, 255), 20)}}) {
        inner->m_bHot = hot;
        FrameworkCanvas canvas(60, 60);
        const CRect tab = m_grid->DrawSelectionHandle(body, &canvas.dc, true, false, nullptr, false);
        EXPECT_EQ(m_grid->m_pHandleInnerCell, inner);
        // Above the inner cell, inside the frame's width.
        EXPECT_EQ(canvas.Rows({{'C', colour}})[static_cast<size_t>(tab.top + 2)][static_cast<size_t>(tab.left + 6)],
                  'C')
            << hot;
    }
    // This deletes the cell together with its inner cell, so inner must not be used from here on.
    m_grid->SetCell(1, 1, nullptr);
    m_grid->DrawSelectionHandle(body, nullptr, true, false, nullptr, false);
    EXPECT_EQ(m_grid->m_pHandleInnerCell, nullptr);
}

TEST_F(GridCellsHandleTest, AMirroredRegionTakesTheTabAtTheMirroredCorner)
{
    CWnd parent;
    parent.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr);
    ASSERT_TRUE(m_grid->Create(CRect(0, 0, 80, 80), &parent, 3, WS_CHILD));
    const auto regionBox = [&](bool mirror) {
        CRgn region;
        // The region needs a handle before the tab can be added to it, so it starts as an empty
        // rectangle.
        region.CreateRectRgn(0, 0, 0, 0);
        FrameworkCanvas canvas(80, 80);
        m_grid->DrawSelectionHandle(CGridCellRange(1, 1), &canvas.dc, false, true, &region, mirror);
        CRect box;
        region.GetRgnBox(&box);
        return box;
    };
    const CRect plain = regionBox(false);
    // An empty box would make the comparison of the mirrored one meaningless.
    ASSERT_FALSE(plain.IsRectEmpty());
    const CRect mirrored = regionBox(true);
    // Mirroring swaps the sides within the window's width of 80: a box from 9 to 27 would become
    // one from 53 to 71, with top and bottom unchanged.
    EXPECT_EQ(mirrored, CRect(80 - plain.right, plain.top, 80 - plain.left, plain.bottom));
    m_grid->DestroyWindow();
    parent.DestroyWindow();
}

}  // namespace
