/*
 * Drives the grid with key messages and checks where the selection and the scroll position end up,
 * together with the dialog code, the sums of extra sizes and the marks of pending cells. The key
 * tests share one table: each case sets up the layout direction, scroll position, selection and
 * Ctrl state, sends a single WM_KEYDOWN and compares both results. Ctrl is noted in the thread's
 * key state rather than pressed on a keyboard, so it has to be released after each key test.
 */
#include "GridScrollFixture.h"

#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/ScopedValue.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class CPendingGrid : public CPlainGrid {
public:
    using CPlainGrid::CPlainGrid;
    // A cell counts as pending only when it is in the map with a mark of 1; a missing entry leaves
    // mark at 0.
    bool IsPending(int row, int col) const
    {
        int mark = 0;
        return m_pendingCells.Lookup(CGridRowCol(row, col), mark) && mark == 1;
    }
};

TEST(GridBaseKeyboard, DialogsPassTheGridItsArrowsAndCharacters)
{
    CWnd parent;
    parent.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr);
    CPlainGrid grid(3, 3);
    ASSERT_TRUE(grid.Create(CRect(0, 0, 100, 50), &parent, 7, WS_CHILD | WS_VISIBLE));
    // 0x81 joins DLGC_WANTARROWS, 1, and DLGC_WANTCHARS, 0x80, which make a dialog leave those
    // keys to the grid.
    EXPECT_EQ(::SendMessage(grid.GetSafeHwnd(), WM_GETDLGCODE, 0, 0), 0x81);
    grid.DestroyWindow();
    parent.DestroyWindow();
}

TEST(GridBaseKeyboard, ExtrasSumOverShownLinesOnly)
{
    CPlainGrid grid(6, 5, 1, 1);
    grid.SetGridLineWidth(2);
    for (int line = 0; line < 5; ++line) {
        grid.SetRowExtra(line, line);
        grid.SetColExtra(line, 10 * line);
    }
    grid.SetShownRange(CGridCellRange(1, 1, 3, 3));
    // Row 0 counts as a fixed row and rows 1 to 3 as shown; row 4 lies past the shown range. The
    // lines add 2 pixels for each of the four counted rows.
    EXPECT_EQ(grid.GetRowsExtra(0, 5, false), 0 + 1 + 2 + 3);
    EXPECT_EQ(grid.GetRowsExtra(0, 5, true), 0 + 1 + 2 + 3 + 4 * 2);
    EXPECT_EQ(grid.GetColsExtra(2, 4, false), 20 + 30);
    // A range that ends before it starts sums to nothing, not even its lines.
    EXPECT_EQ(grid.GetColsExtra(3, 2, true), 0);
}

TEST(GridBaseKeyboard, PendingMarksAreSetAndCleared)
{
    CPendingGrid grid(4, 4);
    grid.SetCellPending(CGridRowCol(1, 2), true);
    grid.SetCellPending(CGridRowCol(3, 0), true);
    EXPECT_TRUE(grid.IsPending(1, 2));
    grid.SetCellPending(CGridRowCol(1, 2), false);
    EXPECT_FALSE(grid.IsPending(1, 2));
    EXPECT_TRUE(grid.IsPending(3, 0));
}

// A grid whose ranges are its cells.
class CCellsGrid : public CPlainGrid {
public:
    using CPlainGrid::CPlainGrid;
    // Without clamping, a point outside the cells finds none and gives an empty range.
    CGridCellRange HitTestRange(int x, int y, bool /*testSelection*/, bool* /*hitSelected*/, bool /*inner*/) override
    {
        CGridCellIndices cell;
        HitTest(cell, CPoint(x, y), false, false, false);
        return cell.IsSet() ? CGridCellRange(cell) : CGridCellRange();
    }
};

struct KeyCase {
    const char* name;
    std::optional<CGridRowCol> selected;  // none: no selection
    CPoint scroll;                        // horizontal, vertical
    UINT key;
    bool ctrl;
    bool rightToLeft;
    CGridCellRange expected;  // the selection after the key; empty for none
    CPoint expectedScroll;
    int firstRowHeight = 0;  // with its line; 0 keeps the fixture's
};

// GoogleTest finds this by its argument type and shows the case's name instead of its bytes.
void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.name;
}

// 30 body rows of 20 and 20 body columns of 40 pixels.
class GridKeysTest : public GridScrollFixture<CCellsGrid>, public testing::TestWithParam<KeyCase> {
protected:
    GridKeysTest() : GridScrollFixture(30, 20, 20, 40) {}
    // The key state belongs to the thread and outlives the grid, so Ctrl is released here for the
    // next test, also when this one failed.
    ~GridKeysTest() override { KeyState::OfThread().NoteKey(WM_KEYUP, VK_CONTROL, 0); }
};

TEST_P(GridKeysTest, MovesTheSelectionAsTheKeySays)
{
    const KeyCase& c = GetParam();
    // Puts the global flag back at the end of the test.
    ScopedValue<bool> rightToLeft(g_bRightToLeft, c.rightToLeft);
    if (c.firstRowHeight) {
        // The stored height leaves out the line, and new heights change how far the grid can
        // scroll, so the bars are updated before a position is set.
        m_grid.SetRowHeight(1, c.firstRowHeight - 1);
        m_grid.UpdateScrollBars();
    }
    // Rows come first here, while the point holds the horizontal position in x.
    m_grid.SetScrollPositions(c.scroll.y, c.scroll.x);
    if (c.selected)
        m_grid.SelectRange(CGridCellRange(c.selected->m_nRow, c.selected->m_nCol, -1, -1, true), false, 0, nullptr);
    if (c.ctrl)
        KeyState::OfThread().NoteKey(WM_KEYDOWN, VK_CONTROL, 0);
    // SendMessage returns after the key is handled, so the selection can be read at once.
    m_grid.SendMessage(WM_KEYDOWN, c.key, 1);
    const CGridCellRange selected = m_grid.GetFirstSelectedRange();
    if (c.expected.IsValid()) {
        EXPECT_EQ(selected.GetFirstRow(), c.expected.GetFirstRow());
        EXPECT_EQ(selected.GetFirstCol(), c.expected.GetFirstCol());
        EXPECT_EQ(selected.GetLastRow(), c.expected.GetLastRow());
        EXPECT_EQ(selected.GetLastCol(), c.expected.GetLastCol());
    } else {
        EXPECT_FALSE(selected.IsValid());
    }
    EXPECT_EQ(Positions(), c.expectedScroll);
}

// At vertical position p the body row p + 1 stands at the top. 13 rows show whole, so a page goes
// from 0 to 13 and selects row 14, and the last position is 30 - 13, or 17. 8 columns show whole,
// which makes 12 the last horizontal position. A first row of 9 instead of 20 pixels gives row 14
// its 14 visible pixels in place of 3.
INSTANTIATE_TEST_SUITE_P(
    Keys, GridKeysTest,
    testing::Values(
        KeyCase{"RightSteps", CGridRowCol(3, 2), {0, 0}, VK_RIGHT, false, false, {3, 3}, {0, 0}},
        KeyCase{"DownSteps", CGridRowCol(3, 2), {0, 0}, VK_DOWN, false, false, {4, 2}, {0, 0}},
        KeyCase{"UpOnFirstVisibleRowScrollsAndSelectsAbove", CGridRowCol(3, 2), {0, 2}, VK_UP, false, false,
                {2, 2}, {0, 1}},
        KeyCase{"UpOnFirstRowChangesNothing", CGridRowCol(1, 2), {0, 0}, VK_UP, false, false, {1, 2}, {0, 0}},
        KeyCase{"LeftOnFirstVisibleColumnScrollsAndSelectsBefore", CGridRowCol(3, 4), {3, 0}, VK_LEFT, false, false,
                {3, 3}, {2, 0}},
        KeyCase{"LeftInRightToLeftMovesToTheVisualLeft", CGridRowCol(3, 3), {0, 0}, VK_LEFT, false, true, {3, 4},
                {0, 0}},
        KeyCase{"RightInRightToLeftMovesToTheVisualRight", CGridRowCol(3, 3), {0, 0}, VK_RIGHT, false, true,
                {3, 2}, {0, 0}},
        KeyCase{"RightInRightToLeftOnFirstColumnScrollsBack", CGridRowCol(3, 4), {3, 0}, VK_RIGHT, false, true,
                {3, 3}, {2, 0}},
        // Beside the horizontal bar row 14 shows 14 pixels, more than the step past row 13.
        KeyCase{"DownOntoPartlyShownRowScrollsItIn", CGridRowCol(13, 2), {0, 0}, VK_DOWN, false, false, {14, 2},
                {0, 1}, 9},
        // Row 14 shows 3 pixels, no more than the step past row 13: Down scrolls it in first.
        KeyCase{"DownOntoARowHiddenBelowScrollsItIn", CGridRowCol(13, 2), {0, 0}, VK_DOWN, false, false, {14, 2},
                {0, 1}},
        KeyCase{"RightOntoAColumnHiddenBeyondScrollsItIn", CGridRowCol(3, 16), {8, 0}, VK_RIGHT, false, false,
                {3, 17}, {9, 0}},
        KeyCase{"DownOnTheLastRowChangesNothing", CGridRowCol(30, 2), {0, 17}, VK_DOWN, false, false, {30, 2},
                {0, 17}},
        KeyCase{"ArrowWithoutSelectionTakesFirstBodyCell", std::nullopt, {0, 0}, VK_DOWN, false, false, {1, 1},
                {0, 0}},
        KeyCase{"CtrlASelectsTheBody", CGridRowCol(3, 2), {0, 0}, 'A', true, false, {1, 1, 30, 20}, {0, 0}},
        KeyCase{"AWithoutCtrlDoesNothing", CGridRowCol(3, 2), {0, 0}, 'A', false, false, {3, 2}, {0, 0}},
        KeyCase{"HomeTakesFirstColumn", CGridRowCol(5, 9), {4, 2}, VK_HOME, false, false, {5, 1}, {0, 2}},
        KeyCase{"CtrlHomeTakesFirstCell", CGridRowCol(5, 9), {4, 2}, VK_HOME, true, false, {1, 1}, {0, 0}},
        KeyCase{"EndTakesLastVisibleColumn", CGridRowCol(5, 2), {0, 2}, VK_END, false, false, {5, 20}, {12, 2}},
        KeyCase{"CtrlEndTakesBottomRightCell", CGridRowCol(5, 2), {0, 0}, VK_END, true, false, {30, 20}, {12, 17}},
        KeyCase{"PageDownTakesTopRow", CGridRowCol(5, 2), {0, 0}, VK_NEXT, false, false, {14, 2}, {0, 13}},
        KeyCase{"PageDownAtTheEndTakesLastRow", CGridRowCol(20, 2), {0, 16}, VK_NEXT, false, false, {30, 2},
                {0, 17}},
        KeyCase{"PageUpTakesTopRow", CGridRowCol(20, 2), {0, 16}, VK_PRIOR, false, false, {4, 2}, {0, 3}},
        KeyCase{"PageWithoutSelectionOnlyScrolls", std::nullopt, {0, 0}, VK_NEXT, false, false, {}, {0, 13}},
        KeyCase{"OtherKeysDoNothing", CGridRowCol(3, 2), {0, 0}, VK_F4, false, false, {3, 2}, {0, 0}}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace
