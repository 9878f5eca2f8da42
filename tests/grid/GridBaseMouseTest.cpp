/*
 * Drives a grid with pointer input and checks what hovering and dragging do to its cursor, line
 * sizes, selection, scroll requests and owner notices. Plain moves go through Hover, which moves
 * the pointer and pumps messages until the queue is idle. Divider and middle-button drags run a
 * message loop of their own and block the caller, so a test first queues a script with Later; the
 * drag's loop dispatches it, and the script supplies the moves and the release. The fixture's
 * owner and script window are shared by the grids that a test creates one after another.
 */
#include "PlainGrid.h"

#include "grid/cell/GridOwner.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Handled by the fixture's script window. The range from WM_APP up is left to applications, so the
// number cannot clash with a system message.
constexpr UINT kRunScript = WM_APP + 7;

// The defaulted equality lets a test compare a whole list of requests, order included.
struct ScrollMessage {
    UINT message;
    int code;
    bool operator==(const ScrollMessage&) const = default;
};

// Counts the two notices apart, since a drag is expected to extend the selection at each move but
// to report the change once, at the release.
class CMouseOwner : public CGridOwner {
public:
    void OnSelectionChanged(CGridBase* /*grid*/) override { ++changes; }
    void OnExtendSelection(CGridBase* /*grid*/, CGridCellRanges* /*selection*/) override { ++extensions; }
    int changes = 0;
    int extensions = 0;
};

// A grid whose ranges are its cells, which notes the scroll requests it gets.
class CMouseGrid : public CPlainGrid {
public:
    using CPlainGrid::CPlainGrid;

    // Handing the range back unchanged lets the tests compare selections by plain cell
    // coordinates.
    CGridCellRange ResolveRange(const CGridCellRange& range) const override { return range; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The low word of wParam holds the scroll code. The request is noted before the base class
        // acts on it, so it counts whether or not the grid can scroll.
        if (message == WM_HSCROLL || message == WM_VSCROLL)
            scrolls.push_back({message, LOWORD(wParam)});
        return CPlainGrid::WindowProc(message, wParam, lParam);
    }

    // As the press handling of the cell-object grid leaves it.
    void Press(int mode, const CGridCellIndices& cell, bool ctrl)
    {
        // Sets up the state of a press without a button message. The cell, its range and the Ctrl
        // state are in place before the mode says that a drag is under way.
        m_pressedCell = cell;
        m_pressedRange = CGridCellRange(cell);
        m_bCtrlAtPress = ctrl;
        SelectRange(m_pressedRange, false, 0, nullptr);
        SetMouseMode(mode);
    }
    int BodyWidth() const { return Sum(m_colWidths, GetFixedColCount(), GetColCount()); }
    int BodySize(bool rows) const
    {
        return rows ? Sum(m_rowHeights, GetFixedRowCount(), GetRowCount()) : BodyWidth();
    }

    std::vector<ScrollMessage> scrolls;
    using CGridBase::m_headerColWidths;
    using CGridBase::m_headerRowHeights;
    using CGridBase::m_scrollBars;

private:
    static int Sum(const CUIntArray& sizes, int first, int count)
    {
        int sum = 0;
        for (int line = first; line < count; ++line)
            sum += static_cast<int>(sizes[line]);
        return sum;
    }
};

// A grid that lives only as long as its window.
class CSelfDeletingGrid : public CMouseGrid {
public:
    using CMouseGrid::CMouseGrid;
    // MFC calls this last in the window's destruction, so the object can go here. Such a grid must
    // come from new, and pointers to it are dead once the window is destroyed.
    void PostNcDestroy() override { delete this; }
};

class GridMouseTest : public testing::Test {
protected:
    GridMouseTest()
        : m_scripts([this](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != kRunScript)
                return std::nullopt;
            // Moved into a local before it runs, so that the running script does not depend on the
            // member and m_script is free for another call of Later.
            auto script = std::move(m_script);
            script();
            return 0;
        })
    {
        m_parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr);
        m_scriptWindow = m_scripts.Create();
    }
    // The script window goes in the destructor's body, while m_script, which its handler uses,
    // still exists.
    ~GridMouseTest() override
    {
        ::DestroyWindow(m_scriptWindow);
        m_parent.DestroyWindow();
    }

    // The layout is computed last, after the cell size is set, because the tests measure the sizes
    // that come out of it.
    void Create(CMouseGrid& grid, DWORD style = 0)
    {
        ASSERT_TRUE(grid.Create(CRect(0, 0, 400, 300), &m_parent, 7, WS_CHILD | WS_VISIBLE | style));
        grid.SetGridOwner(&m_owner);
        grid.SetDefaultCellSize(40, 20);
        grid.RecalcLayout(CGridCellRange(), CRect(), nullptr, true, false, false);
    }
    // The pointer at the client point, its move taken by the grid.
    static void Hover(CMouseGrid& grid, CPoint point)
    {
        // MoveTo takes screen coordinates. Pumping before the return lets a test check the effect
        // at once.
        grid.ClientToScreen(&point);
        MoveTo(point);
        PumpUntilIdle();
    }
    // Input that a modal loop takes: posted from a message that the loop dispatches.
    void Later(std::function<void()> script)
    {
        // Holds one script at a time: a second call before the first has run replaces it. Posting
        // returns at once, so Later has to come before the blocking drag call.
        m_script = std::move(script);
        ::PostMessage(m_scriptWindow, kRunScript, 0, 0);
    }
    // The point of the header divider at the end of the body line.
    static CPoint DividerOf(CMouseGrid& grid, int line, bool rows = false)
    {
        // Takes the line's header cell, in column 0 for rows and in row 0 for columns, and aims
        // two pixels inside its far edge, where the divider can still be grabbed.
        const CRect rect = grid.GetRangeRect(rows ? CGridCellRange(line, 0) : CGridCellRange(0, line), true);
        return rows ? CPoint(rect.CenterPoint().x, rect.bottom - 2) : CPoint(rect.right - 2, rect.CenterPoint().y);
    }

    CWnd m_parent;
    CMouseOwner m_owner;
    ScriptedWindow m_scripts;
    HWND m_scriptWindow = nullptr;
    std::function<void()> m_script;
};

// A divider's zone reaches to both sides of the line between two columns: 3 pixels past the left
// edge of column 2 still give the sizing cursor, 6 do not, and 2 pixels before the right end of
// column 1 do. The same 3 pixels past the left edge of column 1 give the arrow, as the column
// before it is the fixed header.
TEST_F(GridMouseTest, DividerFeedbackSparesTheFirstBodyColumnsLeftEdge)
{
    CMouseGrid grid(8, 8, 1, 1);
    Create(grid);
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    const HCURSOR sizing = ::LoadCursorW(nullptr, IDC_SIZEWE);
    const int top = grid.GetRangeRect(CGridCellRange(0, 1), false).CenterPoint().y;
    const int firstLeft = grid.GetColLeft(1);
    const int secondLeft = grid.GetColLeft(2);
    const int firstRight = secondLeft - grid.GetGridLineWidth();
    struct Case {
        int x;
        HCURSOR cursor;
    };
    for (const Case& c : {Case{firstLeft + 3, arrow}, Case{secondLeft + 3, sizing}, Case{secondLeft + 6, arrow},
                          Case{firstRight - 2, sizing}}) {
        Hover(grid, CPoint(c.x, top));
        EXPECT_EQ(::GetCursor(), c.cursor) << "at x " << c.x;
    }
    grid.DestroyWindow();
}

// The change applies to each line, so moving the divider by 10 grows the 7 body lines by 70
// together. Returning to the press keeps both the size and the zoom. Pulling 20 below the fitted
// size ends at the fit, with no growth and the zoom at 0.
TEST_F(GridMouseTest, DividerDragSpreadsItsChangeOverEveryBodyLine)
{
    struct Case {
        const char* name;
        bool rows;
        int zoom;  // before the drag; 0 fits the window
        int moved;
        int grown;  // the body's size after the drag, against before
        bool zoomed;
    };
    for (const Case& c : {Case{"ten right", false, 0, 10, 70, true}, Case{"back to the press", false, 600, 0, 0, true},
                          Case{"below the fit", false, 0, -20, 0, false}, Case{"ten down", true, 0, 10, 70, true},
                          Case{"rows back to the press", true, 500, 0, 0, true},
                          Case{"rows below the fit", true, 0, -20, 0, false}}) {
        SCOPED_TRACE(c.name);
        CMouseGrid grid(8, 8, 1, 1);
        Create(grid);
        (c.rows ? grid.m_nZoomHeight : grid.m_nZoomWidth) = c.zoom;
        // The zoom was written straight into the member, so a new layout is needed before the size
        // is measured.
        grid.RecalcLayout(CGridCellRange(), CRect(), nullptr, true, false, false);
        const int before = grid.BodySize(c.rows);
        CPoint press = DividerOf(grid, 3, c.rows);
        grid.ClientToScreen(&press);
        MoveTo(press);
        PumpUntilIdle();
        const auto along = [&](int distance) { return c.rows ? CPoint(0, distance) : CPoint(distance, 0); };
        const CPoint to = press + along(c.moved);
        int headersWhileDragging = 0;
        Later([&] {
            // A detour before the final point, at 8 for a move of 10 and at 3 for a move of 0, so
            // the pointer travels even when the drag ends at the press.
            MoveTo(press + along(c.moved / 2 + 3));
            MoveTo(to);
            Release(to);
            // Read inside the script, thus before the drag call has returned, to see the header
            // sizes that the drag sets as it goes.
            headersWhileDragging = (c.rows ? grid.m_headerRowHeights : grid.m_headerColWidths)[3];
        });
        if (c.rows)
            grid.DragRowDivider(CGridRowCol(3, 0));
        else
            grid.DragColumnDivider(CGridRowCol(0, 3));
        EXPECT_GT(headersWhileDragging, 0) << "the header sizes follow the drag";
        EXPECT_EQ(grid.BodySize(c.rows), before + c.grown);
        EXPECT_EQ((c.rows ? grid.m_nZoomHeight : grid.m_nZoomWidth) != 0, c.zoomed);
        EXPECT_EQ(grid.GetMouseMode(), 0);
        grid.DestroyWindow();
    }
}

// Mode 2 drags rows and mode 3 columns, and just that coordinate of the pointer counts. From row 3
// to a pointer at (2, 4), rows 2 to 3 are selected over columns 1 to 7; the 4 has no effect, and
// the ends are put in ascending order.
TEST_F(GridMouseTest, HeaderDragsSelectWholeRowsOrColumns)
{
    struct Case {
        int mode;
        CGridCellIndices pressed;
        CGridCellRange selected;  // at the press
        CGridRowCol over;
        CGridCellRange expected;
    };
    for (const Case& c : {Case{2, CGridCellIndices(3, 0, -1), CGridCellRange(3, 1, 3, 7), CGridRowCol(5, 0),
                               CGridCellRange(3, 1, 5, 7)},
                          Case{2, CGridCellIndices(3, 0, -1), CGridCellRange(3, 1, 3, 7), CGridRowCol(2, 4),
                               CGridCellRange(2, 1, 3, 7)},
                          Case{3, CGridCellIndices(0, 2, -1), CGridCellRange(1, 2, 7, 2), CGridRowCol(0, 4),
                               CGridCellRange(1, 2, 7, 4)}}) {
        SCOPED_TRACE(c.mode);
        CMouseGrid grid(8, 8, 1, 1);
        Create(grid);
        grid.Press(c.mode, c.pressed, false);
        // Press has selected the header cell alone; the whole row or column now takes its place.
        grid.SelectRange(c.selected, false, 0, nullptr);
        Hover(grid, grid.GetRangeRect(CGridCellRange(c.over.m_nRow, c.over.m_nCol), false).CenterPoint());
        EXPECT_EQ(grid.GetFirstSelectedRange(), c.expected);
        grid.DestroyWindow();
    }
}

// The expected sizes take 20 pixels off the distance: a move of 30 widens each of the 7 columns by
// 10, together 70, and the move of 60 in the next test gives 40 per column. Moves of 15 either way
// stay within that margin and change nothing.
TEST_F(GridMouseTest, MiddleDragZoomsBeyondItsDeadZone)
{
    struct Case {
        int moved;
        int grown;
    };
    for (const Case& c : {Case{15, 0}, Case{-15, 0}, Case{30, 70}}) {
        CMouseGrid grid(8, 8, 1, 1);
        Create(grid);
        const int before = grid.BodyWidth();
        CPoint start(200, 150);
        grid.ClientToScreen(&start);
        MoveTo(start);
        PumpUntilIdle();
        Later([&] {
            MoveTo(start + CPoint(c.moved, 0));
            Release(start + CPoint(c.moved, 0), MouseButton::Middle);
        });
        grid.ZoomDrag();
        EXPECT_EQ(grid.BodyWidth(), before + c.grown) << "moved " << c.moved;
        grid.DestroyWindow();
    }
}

// The wider body overflows the client area and brings a horizontal bar, which takes height away.
// The row zoom is 0, so the rows are fitted and have to shrink by the bar's height; if they kept
// their size, they would overflow too and call for a vertical bar.
TEST_F(GridMouseTest, MiddleDragZoomFollowsTheClientAreaWhenABarAppears)
{
    CMouseGrid grid(8, 8, 1, 1);
    Create(grid, WS_HSCROLL | WS_VSCROLL);
    grid.m_scrollBars.Attach(&grid, CCtrlScrollBars::kBoth, false);
    grid.RecalcLayout(CGridCellRange(), CRect(), nullptr, true, false, false);
    CRect before;
    grid.GetClientRect(&before);
    const int widthBefore = grid.BodyWidth();
    const int heightBefore = grid.BodySize(true);
    CPoint start(200, 150);
    grid.ClientToScreen(&start);
    MoveTo(start);
    PumpUntilIdle();
    Later([&] {
        MoveTo(start + CPoint(60, 0));
        Release(start + CPoint(60, 0), MouseButton::Middle);
    });
    grid.ZoomDrag();
    CRect after;
    grid.GetClientRect(&after);
    const int bar = before.Height() - after.Height();
    EXPECT_GT(bar, 0) << "the wider body brings the horizontal bar";
    EXPECT_EQ(after.Width(), before.Width()) << "and no vertical one";
    EXPECT_EQ(grid.BodySize(true), heightBefore - bar) << "the rows still fit the window";
    EXPECT_EQ(grid.m_nZoomHeight, 0);
    EXPECT_EQ(grid.BodyWidth(), widthBefore + 40 * 7);
    grid.m_scrollBars.Detach();
    grid.DestroyWindow();
}

// From x 200 in a client area 400 wide, 250 to the right lies outside, and each of the three moves
// there asks for one line. Moving 200 down from y 150 leaves the area of 300 at the bottom and
// asks for one line down. The return inside asks for nothing.
TEST_F(GridMouseTest, SelectionDraggedOutOfTheWindowScrollsOneLinePerMove)
{
    CMouseGrid grid(8, 8, 1, 1);
    Create(grid);
    grid.Press(1, CGridCellIndices(2, 2, -1), false);
    CPoint inside(200, 150);
    grid.ClientToScreen(&inside);
    for (const int x : {inside.x + 250, inside.x + 260, inside.x + 270}) {
        MoveTo(CPoint(x, inside.y));
        PumpUntilIdle();
    }
    MoveTo(inside + CPoint(0, 200));
    PumpUntilIdle();
    MoveTo(inside);
    PumpUntilIdle();
    EXPECT_EQ(grid.scrolls, (std::vector<ScrollMessage>{{WM_HSCROLL, SB_LINERIGHT},
                                                        {WM_HSCROLL, SB_LINERIGHT},
                                                        {WM_HSCROLL, SB_LINERIGHT},
                                                        {WM_VSCROLL, SB_LINEDOWN}}));
    grid.DestroyWindow();
}

// Without Ctrl, the moves to rows 3 and 4 extend the selection twice, up to (4, 4). With Ctrl held
// at the press, it stays on the pressed cell and no extension is reported. In both cases the
// change notice comes at the button up, which also ends the mouse mode and the capture.
TEST_F(GridMouseTest, BodyDragSelectsUnlessCtrlWasHeldAndTellsTheOwnerOnceAtTheButtonUp)
{
    for (const bool ctrl : {false, true}) {
        SCOPED_TRACE(ctrl ? "Ctrl held" : "no Ctrl");
        CMouseGrid grid(8, 8, 1, 1);
        Create(grid);
        // The counters restart for this grid. Assigning in place keeps the address that Create has
        // given the grid as its owner.
        m_owner = CMouseOwner();
        grid.m_nUnitsLayoutFlags = 4;  // the rows' units vary: the drag selects cells
        grid.Press(1, CGridCellIndices(2, 2, -1), ctrl);
        for (const int row : {3, 4}) {
            Hover(grid, grid.GetRangeRect(CGridCellRange(row, 4), false).CenterPoint());
        }
        const CGridCellRange expected = ctrl ? CGridCellRange(2, 2) : CGridCellRange(2, 2, 4, 4);
        EXPECT_EQ(grid.GetFirstSelectedRange(), expected);
        EXPECT_EQ(m_owner.changes, 0);
        EXPECT_EQ(m_owner.extensions, ctrl ? 0 : 2);
        CPoint release = grid.GetRangeRect(CGridCellRange(4, 4), false).CenterPoint();
        grid.ClientToScreen(&release);
        Release(release);
        PumpUntilIdle();
        EXPECT_EQ(m_owner.changes, 1);
        EXPECT_EQ(grid.GetMouseMode(), 0);
        EXPECT_EQ(::GetCapture(), nullptr);
        grid.DestroyWindow();
    }
}

// From the pressed cell (2, 2) to (4, 4), the columns run from unit 2 to 5, the end of column 4,
// and the rows from 10, the start of row 2, to 40, the end of row 4. Going back to (1, 1) keeps
// the pressed cell inside: columns 1 to 3 and rows 0 to 20.
TEST_F(GridMouseTest, InARegularLayoutABodyDragSelectsTheUnitsFromThePressedCellToThePointer)
{
    CMouseGrid grid(8, 8, 1, 1);
    Create(grid);
    // The columns keep the units their count gave them: column c from c to c + 1.
    for (int row = 1; row < 8; ++row)
        grid.SetRowUnits(row, 10 * (row - 1), 10 * row);
    ASSERT_TRUE(grid.IsRegularLayout());
    grid.Press(1, CGridCellIndices(2, 2, -1), false);
    struct Case {
        CGridRowCol over;
        CGridCellRange expected;
    };
    for (const Case& c : {Case{CGridRowCol(4, 4), CGridCellRange::Units(2, 10, 5, 40)},
                          Case{CGridRowCol(1, 1), CGridCellRange::Units(1, 0, 3, 20)},
                          Case{CGridRowCol(2, 2), CGridCellRange::Units(2, 10, 3, 20)}}) {
        Hover(grid, grid.GetRangeRect(CGridCellRange(c.over.m_nRow, c.over.m_nCol), false).CenterPoint());
        EXPECT_EQ(grid.GetFirstSelectedRange(), c.expected) << "over " << c.over.m_nRow << ", " << c.over.m_nCol;
    }
    grid.DestroyWindow();
}

// The drag's loop dispatches the WM_CLOSE that destroys the window, and with it the object whose
// method is still running. That method has to return without touching its members again.
TEST_F(GridMouseTest, DividerDragEndsUntouchedWhenAMessageDestroysTheGrid)
{
    // Allocated with new because PostNcDestroy deletes it. After the drag the test uses just the
    // window handle, saved beforehand.
    auto* grid = new CSelfDeletingGrid(8, 8, 1, 1);
    Create(*grid);
    const HWND window = grid->GetSafeHwnd();
    CPoint press = DividerOf(*grid, 3);
    grid->ClientToScreen(&press);
    MoveTo(press);
    PumpUntilIdle();
    Later([&] {
        MoveTo(press + CPoint(10, 0));
        // A notice closes the document: the window goes, and its grid with it.
        ::PostMessage(window, WM_CLOSE, 0, 0);
        Release(press + CPoint(10, 0));
    });
    grid->DragColumnDivider(CGridRowCol(0, 3));
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(::GetCapture(), nullptr);
    // Takes what is left of the input, so that none of it reaches the next test.
    PumpUntilIdle();
}

// A loop that takes WM_QUIT off the queue hides it from the loops around it. So the test looks for
// the message once the drag has returned, with its exit code 3 in wParam.
TEST_F(GridMouseTest, QuitEndsTheDragAndStillReachesTheThreadsLoop)
{
    CMouseGrid grid(8, 8, 1, 1);
    Create(grid);
    CPoint press = DividerOf(grid, 3);
    grid.ClientToScreen(&press);
    MoveTo(press);
    PumpUntilIdle();
    Later([] { ::PostQuitMessage(3); });
    grid.DragColumnDivider(CGridRowCol(0, 3));
    EXPECT_EQ(grid.GetMouseMode(), 0);
    MSG message{};
    // PM_REMOVE also clears the quit message away for the tests that follow on this thread.
    ASSERT_TRUE(::PeekMessage(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 3u);
    grid.DestroyWindow();
}

}  // namespace
