/*
 * Drives selection and movement as a user would, with mouse presses, drags and keys, and checks
 * the selection, the current cell, the scroll position and the order of the hook calls. Test grids
 * log the start, change and end hooks, the keys or the redraws as short texts or ranges. A press
 * starts tracking, moves change the range and the release ends it; keys go through ProcessKeys
 * with the modifiers taken from the thread's KeyState. Most tests run a table of cases on one
 * grid, so each loop first puts the grid back to a known state.
 */
#include "platform/grid/GridCore.h"
#include "tests/platform/grid/TwentyByTenGrid.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/WindowMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Describe(const CGXRange& range)
{
    const auto text = [](const char* kind, int a, int b) { return kind + std::to_string(a) + "-" + std::to_string(b); };
    // Tested first, as the type and the bounds of an invalid range mean nothing.
    if (!range.m_bValid)
        return "none";
    switch (range.m_nType) {
    case kGridRangeRows:
        return text("rows ", range.m_nTop, range.m_nBottom);
    case kGridRangeColumns:
        return text("cols ", range.m_nLeft, range.m_nRight);
    case kGridRangeTable:
        return "table";
    default:
        // Row comes before column on both corners, so "cells 2,2-4,3" covers rows 2 to 4 and
        // columns 2 to 3.
        return "cells " + std::to_string(range.m_nTop) + "," + std::to_string(range.m_nLeft) + "-" +
            std::to_string(range.m_nBottom) + "," + std::to_string(range.m_nRight);
    }
}

std::vector<std::string> Describe(const CGXRangeList& list)
{
    std::vector<std::string> texts;
    for (const CGXRange& range : list)
        texts.push_back(Describe(range));
    return texts;
}

// Records the hooks in order, each with the current cell the hook saw for keys.
class HookedGrid : public CGXGridCore {
public:
    BOOL ProcessKeys(UINT message, WPARAM key, LPARAM keyData) override
    {
        int row = 0;
        int col = 0;
        GetCurrentCell(row, col);
        // Logged before the core acts, so the text shows where the current cell was when the key
        // arrived.
        events.push_back("key " + std::to_string(key) + " at " + std::to_string(row) + "," + std::to_string(col));
        // A swallowed key returns true without reaching the core, and so moves nothing. The
        // default 0 matches none of the keys sent here.
        return key == swallowed || CGXGridCore::ProcessKeys(message, key, keyData);
    }

    std::vector<std::string> events;
    bool refuseStart = false;
    WPARAM swallowed = 0;

protected:
    BOOL OnStartSelection(const CGXRange& range) override
    {
        events.push_back("start " + Describe(range));
        return !refuseStart;
    }
    void OnChangingSelection(const CGXRange* range) override
    {
        // The range comes as a pointer that may be null, so it is tested before it is described.
        events.push_back("change " + (range ? Describe(*range) : std::string("null")));
    }
    void OnEndSelection(const CGXRange& changed) override { events.push_back("end " + Describe(changed)); }
};

// The current cell at 2, 2.
class GridCoreUserSelectionTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShapeTwentyByTen(grid));
        ASSERT_TRUE(grid.SetCurrentCell(2, 2, 0));
    }

    // The middle of a cell, with columns 50 wide and rows 20 high: 3, 4 gives x 225 and y 70. Row
    // 0 and column 0 are the headers, so the same sum also hits those and the corner.
    static CPoint At(int row, int col) { return CPoint(col * 50 + 25, row * 20 + 10); }

    void ExpectCurrentCell(int row, int col)
    {
        int currentRow = 0;
        int currentCol = 0;
        // The result is ignored, so a missing current cell shows up as a mismatch of the numbers.
        grid.GetCurrentCell(currentRow, currentCol);
        EXPECT_EQ(currentRow, row);
        EXPECT_EQ(currentCol, col);
    }

    HookedGrid grid;
};

// One mouse message aimed at a cell; the flags are the MK_ bits held at that moment.
struct Step {
    UINT message;
    UINT flags;
    int row;
    int col;
};

constexpr UINT kCtrl = MK_CONTROL;
constexpr UINT kShift = MK_SHIFT;

}  // namespace

TEST_F(GridCoreUserSelectionTest, PressesAndDragsSelect)
{
    struct Case {
        const char* name;
        UINT mode;
        std::vector<Step> steps;
        std::vector<std::string> selection;
        int currentRow;
        int currentCol;
        std::vector<std::string> events;
    };
    // A header press moves the current cell to the first cell of that row or column, and the
    // corner leaves it where it was. Shift selects from the current cell without moving it, so in
    // multi-row mode row 6 stays current while rows 6 to 9 are selected and row 4 is dropped. In
    // single-row mode Ctrl and Shift have no effect, and a drag takes both the row and the current
    // cell along. A move that stays within the same cell reports no change, so the drag with three
    // moves has two changes after the first.
    const Case cases[] = {
        {"a cell", 0, {{WM_LBUTTONDOWN, 0, 3, 4}, {WM_LBUTTONUP, 0, 3, 4}}, {"cells 3,4-3,4"}, 3, 4,
            {"start cells 3,4-3,4", "change cells 3,4-3,4", "end cells 3,4-3,4"}},
        {"Ctrl adds", 0,
            {{WM_LBUTTONDOWN, 0, 3, 4}, {WM_LBUTTONUP, 0, 3, 4}, {WM_LBUTTONDOWN, kCtrl, 5, 5}, {WM_LBUTTONUP, kCtrl, 5, 5}},
            {"cells 3,4-3,4", "cells 5,5-5,5"}, 5, 5,
            {"start cells 3,4-3,4", "change cells 3,4-3,4", "end cells 3,4-3,4", "start cells 5,5-5,5",
                "change cells 5,5-5,5", "end cells 5,5-5,5"}},
        {"Shift extends from the current cell", 0, {{WM_LBUTTONDOWN, kShift, 4, 3}, {WM_LBUTTONUP, kShift, 4, 3}},
            {"cells 2,2-4,3"}, 2, 2, {"start cells 2,2-4,3", "change cells 2,2-4,3", "end cells 2,2-4,3"}},
        {"a row header", 0, {{WM_LBUTTONDOWN, 0, 6, 0}, {WM_LBUTTONUP, 0, 6, 0}}, {"rows 6-6"}, 6, 1,
            {"start rows 6-6", "change rows 6-6", "end rows 6-6"}},
        {"a column header", 0, {{WM_LBUTTONDOWN, 0, 0, 3}, {WM_LBUTTONUP, 0, 0, 3}}, {"cols 3-3"}, 1, 3,
            {"start cols 3-3", "change cols 3-3", "end cols 3-3"}},
        {"the corner", 0, {{WM_LBUTTONDOWN, 0, 0, 0}, {WM_LBUTTONUP, 0, 0, 0}}, {"table"}, 2, 2,
            {"start table", "change table", "end table"}},
        {"a drag", 0,
            {{WM_LBUTTONDOWN, 0, 3, 3}, {WM_MOUSEMOVE, 0, 4, 3}, {WM_MOUSEMOVE, 0, 4, 3}, {WM_MOUSEMOVE, 0, 5, 4},
                {WM_LBUTTONUP, 0, 5, 4}},
            {"cells 3,3-5,4"}, 3, 3,
            {"start cells 3,3-3,3", "change cells 3,3-3,3", "change cells 3,3-4,3", "change cells 3,3-5,4",
                "end cells 3,3-5,4"}},
        {"a row-header drag", 0, {{WM_LBUTTONDOWN, 0, 6, 0}, {WM_MOUSEMOVE, 0, 4, 0}, {WM_LBUTTONUP, 0, 4, 0}},
            {"rows 4-6"}, 6, 1, {"start rows 6-6", "change rows 6-6", "change rows 4-6", "end rows 4-6"}},
        {"single-row mode", kGridSelectSingleRow,
            {{WM_LBUTTONDOWN, 0, 4, 3}, {WM_LBUTTONUP, 0, 4, 3}, {WM_LBUTTONDOWN, kCtrl | kShift, 6, 2},
                {WM_LBUTTONUP, 0, 6, 2}},
            {"rows 6-6"}, 6, 2,
            {"start rows 4-4", "change rows 4-4", "end rows 4-4", "start rows 6-6", "change rows 6-6", "end rows 6-6"}},
        {"single-row drag", kGridSelectSingleRow,
            {{WM_LBUTTONDOWN, 0, 4, 3}, {WM_MOUSEMOVE, 0, 6, 3}, {WM_LBUTTONUP, 0, 6, 3}}, {"rows 6-6"}, 6, 3,
            {"start rows 4-4", "change rows 4-4", "change rows 6-6", "end rows 6-6"}},
        {"multi-row mode", kGridSelectMultiRow,
            {{WM_LBUTTONDOWN, 0, 4, 3}, {WM_LBUTTONUP, 0, 4, 3}, {WM_LBUTTONDOWN, kCtrl, 6, 2}, {WM_LBUTTONUP, 0, 6, 2},
                {WM_LBUTTONDOWN, kShift, 9, 1}, {WM_LBUTTONUP, 0, 9, 1}},
            {"rows 6-9"}, 6, 2,
            {"start rows 4-4", "change rows 4-4", "end rows 4-4", "start rows 6-6", "change rows 6-6", "end rows 6-6",
                "start rows 6-9", "change rows 6-9", "end rows 6-9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode and the selection carry over from the case before. The events are cleared last,
        // so the log holds the steps alone.
        grid.GetParam().m_selectionMode = c.mode;
        grid.ClearSelection();
        ASSERT_TRUE(grid.SetCurrentCell(2, 2, 0));
        grid.events.clear();
        for (const Step& step : c.steps) {
            if (step.message == WM_LBUTTONDOWN) {
                EXPECT_TRUE(grid.OnGridLButtonDown(step.flags, At(step.row, step.col)));
                // Tracking lasts from the press to the release, which is what lets the moves
                // between them extend the selection.
                EXPECT_EQ(grid.GetMouseTracking(), kGridTrackSelecting);
            } else if (step.message == WM_MOUSEMOVE) {
                EXPECT_TRUE(grid.OnGridMouseMove(step.flags, At(step.row, step.col)));
            } else {
                EXPECT_TRUE(grid.OnGridLButtonUp(step.flags, At(step.row, step.col)));
                EXPECT_EQ(grid.GetMouseTracking(), kGridTrackNone);
            }
        }
        EXPECT_EQ(Describe(grid.GetSelection()), c.selection);
        ExpectCurrentCell(c.currentRow, c.currentCol);
        EXPECT_EQ(grid.events, c.events);
    }
}

// A start the hook refuses changes nothing and starts no drag; a move or release without a
// press is not the grid's.
TEST_F(GridCoreUserSelectionTest, RefusedStartChangesNothing)
{
    ASSERT_TRUE(grid.SelectRange(CGXRange(5, 5)));
    grid.refuseStart = true;
    // The press still counts as handled although its selection was refused.
    EXPECT_TRUE(grid.OnGridLButtonDown(0, At(3, 4)));
    EXPECT_EQ(grid.GetMouseTracking(), kGridTrackNone);
    EXPECT_FALSE(grid.OnGridMouseMove(0, At(4, 4)));
    EXPECT_FALSE(grid.OnGridLButtonUp(0, At(4, 4)));
    // A start asked for by the caller is refused by the same hook, and here the caller is told so.
    EXPECT_FALSE(grid.StartUserSelection(CGXRange(6, 6), true));
    EXPECT_EQ(Describe(grid.GetSelection()), std::vector<std::string>({"cells 5,5-5,5"}));
    ExpectCurrentCell(2, 2);
    // Two starts and nothing else: after a refusal neither a change nor an end is reported.
    EXPECT_EQ(grid.events, std::vector<std::string>({"start cells 3,4-3,4", "start cells 6,6-6,6"}));
}

// The step a caller runs itself goes through the same hooks as the user's.
TEST_F(GridCoreUserSelectionTest, CallerRunsTheStartAndChangedSteps)
{
    ASSERT_TRUE(grid.StartUserSelection(CGXRange::Rows(3, 4), true));
    grid.UserSelectionChanged(CGXRange::Rows(3, 4));
    // Row 21 is outside the grid. This is refused before the start hook is asked, so it adds no
    // event and the earlier rows stay selected.
    EXPECT_FALSE(grid.StartUserSelection(CGXRange::Rows(3, 21), true));
    EXPECT_EQ(Describe(grid.GetSelection()), std::vector<std::string>({"rows 3-4"}));
    EXPECT_EQ(grid.events, std::vector<std::string>({"start rows 3-4", "change rows 3-4", "end rows 3-4"}));
}

namespace {

struct KeyPress {
    WPARAM key;
    bool ctrl = false;
    bool shift = false;
};

// Sends one whole key press, down and up, with the modifiers held around it. Ctrl and Shift go to
// the KeyState and not to the grid, so they do not show up among the logged keys.
void Press(CGXGridCore& grid, const KeyPress& press)
{
    KeyState& keys = KeyState::OfThread();
    for (const auto& [held, modifier] : {std::pair{press.ctrl, VK_CONTROL}, {press.shift, VK_SHIFT}}) {
        if (held)
            keys.NoteKey(WM_KEYDOWN, static_cast<WPARAM>(modifier), 0);
    }
    grid.ProcessKeys(WM_KEYDOWN, press.key, 1);
    // The release carries the bits of a key that was down and is now let go, on top of the repeat
    // count of 1.
    grid.ProcessKeys(WM_KEYUP, press.key, 1 | kKeyReleased | kKeyWasDown);
    // Both are released whether they were held or not, so that no modifier leaks into the next
    // press.
    for (const int modifier : {VK_CONTROL, VK_SHIFT})
        keys.NoteKey(WM_KEYUP, static_cast<WPARAM>(modifier), kKeyReleased | kKeyWasDown);
}

}  // namespace

// From the current cell at 2, 2 with row 1 at the top; a page is the eight rows below the top row.
TEST_F(GridCoreUserSelectionTest, KeysMoveTheCurrentCellOrExtend)
{
    struct Case {
        const char* name;
        UINT mode;
        int hiddenRow;
        int startRow;
        int startCol;
        std::vector<KeyPress> keys;
        int row;
        int col;
        std::vector<std::string> selection;
        int topRow;
        int leftCol;
    };
    // A page moves eight rows, so 2 goes to 10 and the top becomes 2, with rows 2 to 10 in view.
    // Page up from 18 also ends at 10 with top row 2, because the start at 18 was set without
    // scrolling. With Shift the current cell stays and the far end moves on with each key, as
    // 2,2-4,3 shows after three presses. A plain key then goes on from the current cell and clears
    // the range. Single-row mode ignores Shift and moves the row.
    const Case cases[] = {
        {"down", 0, 0, 2, 2, {{VK_DOWN}}, 3, 2, {}, 1, 1},
        {"up at the top", 0, 0, 1, 2, {{VK_UP}}, 1, 2, {}, 1, 1},
        {"right and left", 0, 0, 2, 2, {{VK_RIGHT}, {VK_RIGHT}, {VK_LEFT}}, 2, 3, {}, 1, 1},
        {"over a hidden row", 0, 3, 2, 2, {{VK_DOWN}}, 4, 2, {}, 1, 1},
        {"page down", 0, 0, 2, 2, {{VK_NEXT}}, 10, 2, {}, 2, 1},
        {"page up", 0, 0, 18, 2, {{VK_PRIOR}}, 10, 2, {}, 2, 1},
        {"home", 0, 0, 5, 5, {{VK_HOME}}, 5, 1, {}, 1, 1},
        {"end", 0, 0, 5, 5, {{VK_END}}, 5, 10, {}, 1, 6},
        {"Ctrl+Home", 0, 0, 5, 5, {{VK_HOME, true}}, 1, 1, {}, 1, 1},
        {"Ctrl+End", 0, 0, 5, 5, {{VK_END, true}}, 20, 10, {}, 12, 6},
        {"Shift extends", 0, 0, 2, 2, {{VK_DOWN, false, true}, {VK_DOWN, false, true}, {VK_RIGHT, false, true}}, 2, 2,
            {"cells 2,2-4,3"}, 1, 1},
        {"a plain move after Shift", 0, 0, 2, 2, {{VK_DOWN, false, true}, {VK_DOWN}}, 3, 2, {}, 1, 1},
        {"multi-row Shift", kGridSelectMultiRow, 0, 2, 2, {{VK_DOWN, false, true}}, 2, 2, {"rows 2-3"}, 1, 1},
        {"single-row", kGridSelectSingleRow, 0, 2, 2, {{VK_DOWN}, {VK_DOWN, false, true}}, 4, 2, {"rows 4-4"}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.GetParam().m_selectionMode = c.mode;
        // Shows all rows again, since an earlier case may have hidden one.
        ASSERT_TRUE(grid.HideRows(1, 20, false));
        if (c.hiddenRow) {
            ASSERT_TRUE(grid.HideRows(c.hiddenRow, c.hiddenRow, true));
        }
        ASSERT_TRUE(grid.SetTopRow(1));
        ASSERT_TRUE(grid.SetLeftCol(1));
        grid.ClearSelection();
        // Flags of 0 place the cell without scrolling, so the top row is still 1 when the first
        // key arrives.
        ASSERT_TRUE(grid.SetCurrentCell(c.startRow, c.startCol, 0));
        for (const KeyPress& press : c.keys)
            Press(grid, press);
        ExpectCurrentCell(c.row, c.col);
        EXPECT_EQ(Describe(grid.GetSelection()), c.selection);
        EXPECT_EQ(grid.GetTopRow(), c.topRow);
        EXPECT_EQ(grid.GetLeftCol(), c.leftCol);
    }
}

// The key processing sees every key, up or down, before the current cell moves, and a key it
// keeps does not move it.
TEST_F(GridCoreUserSelectionTest, KeyProcessingSeesEveryKeyFirst)
{
    // Up is swallowed, so the cell that Down brought to row 3 must stay there.
    grid.swallowed = VK_UP;
    Press(grid, {VK_DOWN});
    Press(grid, {VK_UP});
    Press(grid, {'A'});
    ExpectCurrentCell(3, 2);
    // Two entries for each press, one for down and one for up. The first Down is logged at row 2
    // and its release at row 3, so the move happens between them.
    const std::vector<std::string> seen = {"key 40 at 2,2", "key 40 at 3,2", "key 38 at 3,2", "key 38 at 3,2",
        "key 65 at 3,2", "key 65 at 3,2"};
    EXPECT_EQ(grid.events, seen);
    // Calls the core's own version past the override, so nothing is logged. It does not handle a
    // letter, nor the release of an arrow key.
    EXPECT_FALSE(grid.CGXGridCore::ProcessKeys(WM_KEYDOWN, 'A', 1));
    EXPECT_FALSE(grid.CGXGridCore::ProcessKeys(WM_KEYUP, VK_DOWN, 1));
}

namespace {

// Records every range the grid shows anew.
class RedrawRecordingGrid : public CGXGridCore {
public:
    std::vector<CGXRange> redrawn;

    // True when at least one noted range covers the cell, so a redraw wider than needed is caught
    // by the cells that should have been kept.
    bool Redrew(int row, int col) const
    {
        return std::any_of(
            redrawn.begin(), redrawn.end(), [&](const CGXRange& range) { return range.Contains(row, col); });
    }

protected:
    void RedrawRange(const CGXRange& range, UINT redraw) override
    {
        redrawn.push_back(range);
        // Unlike a recorder that only notes the range, this one lets the redraw go on to the core.
        CGXGridCore::RedrawRange(range, redraw);
    }
};

}  // namespace

TEST(GridCoreUserSelectionRedrawTest, ADragStepShowsAnewOnlyTheCellsItSelectsOrLeaves)
{
    RedrawRecordingGrid grid;
    ASSERT_NO_FATAL_FAILURE(ShapeTwentyByTen(grid));
    const auto at = [](int row, int col) { return CPoint(col * 50 + 25, row * 20 + 10); };
    // An earlier range kept by Ctrl, then a drag from 2, 2 to 5, 3.
    ASSERT_TRUE(grid.SelectRange(CGXRange(8, 1, 8, 4)));
    // Ctrl is held at the press alone. The moves come without it and must still keep the range in
    // row 8.
    ASSERT_TRUE(grid.OnGridLButtonDown(MK_LBUTTON | MK_CONTROL, at(2, 2)));
    ASSERT_TRUE(grid.OnGridMouseMove(MK_LBUTTON, at(5, 3)));
    struct Case {
        int row;
        int col;
        // Cells the step changes, and cells it leaves as they were.
        std::vector<std::pair<int, int>> changed;
        std::vector<std::pair<int, int>> kept;
    };
    // Each step starts from the range the one before it left, first 2,2-5,3. Going to 6, 3 adds
    // row 6, going back to 4, 3 gives up rows 5 and 6, and going to 4, 4 adds column 4. The corner
    // 2, 2 and the earlier range in row 8 never change, so they must not be redrawn.
    const Case cases[] = {
        {6, 3, {{6, 2}, {6, 3}}, {{2, 2}, {5, 3}, {8, 1}}},
        {4, 3, {{5, 2}, {6, 3}}, {{2, 2}, {4, 3}, {8, 1}}},
        {4, 4, {{2, 4}, {4, 4}}, {{2, 2}, {3, 3}, {8, 1}}},
    };
    for (const Case& step : cases) {
        // Cleared before each move, so the press and the earlier steps do not count for this one.
        grid.redrawn.clear();
        ASSERT_TRUE(grid.OnGridMouseMove(MK_LBUTTON, at(step.row, step.col)));
        for (const auto& [row, col] : step.changed)
            EXPECT_TRUE(grid.Redrew(row, col)) << "to " << step.row << "," << step.col << ": " << row << "," << col;
        for (const auto& [row, col] : step.kept)
            EXPECT_FALSE(grid.Redrew(row, col)) << "to " << step.row << "," << step.col << ": " << row << "," << col;
    }
    // Ends with the earlier range and 2,2-4,4 selected, while row 5, which the drag crossed and
    // left, is not.
    EXPECT_TRUE(grid.GetSelection().Contains(8, 1));
    EXPECT_TRUE(grid.GetSelection().Contains(4, 4));
    EXPECT_FALSE(grid.GetSelection().Contains(5, 2));
}
