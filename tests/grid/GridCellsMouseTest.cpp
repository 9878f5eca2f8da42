/*
 * Feeds scripted mouse and key input to a small cells grid in a shown window and checks the
 * selection, mouse mode, hover state and owner calls that follow. The fixture builds the parent
 * window, the grid and a recording owner anew for each test, and its helpers turn a row and column
 * into client pixels. Scripted input is pumped before a test looks at the result, while messages
 * sent straight to the grid take effect at once. Drag handles are tested through TrackRangeHandle,
 * which runs its own message loop, so whatever ends it is posted first.
 */
#include "CellsGridLayout.h"

#include "grid/cell/GridOwner.h"

#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// The owner calls in the order they came; moves and hover changes only when asked.
class CCellsMouseOwner : public CGridOwner {
public:
    void OnSelectionChanging(CGridBase*, CGridCellRanges&) override { calls.push_back("changing"); }
    void OnSelectionChanged(CGridBase*) override { calls.push_back("changed"); }
    void OnExtendSelection(CGridBase*, CGridCellRanges*) override { calls.push_back("extend"); }
    void OnCellDblClick(CGridBase*) override { calls.push_back("double"); }
    // Counted apart from the calls, as a pointer on its way to a click may change the hover and
    // disturb the expected sequence.
    void OnHoverChanged(CGridBase*) override { ++hoverChanges; }
    void OnGridLButtonDown(CGridBase*, UINT, int, int) override { calls.push_back("down"); }
    void OnGridLButtonUp(CGridBase*, UINT, int, int) override { calls.push_back("up"); }
    void OnGridRButtonDown(CGridBase*, UINT, int, int) override { calls.push_back("right down"); }
    void OnDragBegin(CGridBase*, const CList<CGridInnerTextCell>& carried) override
    {
        calls.push_back("carry " + std::to_string(carried.GetCount()));
    }
    // The carried cells a row lower.
    void OnDragMove(CGridBase*, const CList<CGridInnerTextCell>& carried, CList<CGridInnerTextCell>& result,
                    CGridCellRange, CGridCellRange) override
    {
        // Logged before the loop adds anything, so the number is what the grid passed in: "move 0"
        // stands for an empty result list.
        calls.push_back("move " + std::to_string(result.GetCount()));
        for (POSITION pos = carried.GetHeadPosition(); pos;) {
            CGridInnerTextCell moved(carried.GetNext(pos));
            // Ten units are one body row: a span from 0 to 10 becomes 10 to 20.
            moved.m_span.OffsetRect(0, 10);
            result.AddTail(moved);
        }
    }
    void OnDragEnd(CGridBase*, const CList<CGridInnerTextCell>& result) override
    {
        calls.push_back("end " + std::to_string(result.GetCount()));
    }

    std::vector<std::string> calls;
    int hoverChanges = 0;
};

class CMouseCells : public CGridCells {
public:
    using CGridCells::m_bAdjusting;
    using CGridCells::m_bSnapToCells;
    using CGridCells::m_edgeRects;
    using CGridCells::m_nHoverEdge;
};

std::vector<CGridCellRange> SelectedRanges(const CGridCellRanges& ranges)
{
    std::vector<CGridCellRange> list;
    for (POSITION pos = ranges.GetHeadPosition(); pos;)
        list.push_back(ranges.GetNext(pos));
    return list;
}

// A range in units instead of rows and columns. One unit across is a column and ten down are a
// body row, so cell (2, 3) is UnitsOf(3, 10, 4, 20).
CGridCellRange UnitsOf(int left, int top, int right, int bottom, bool primary = false)
{
    return CGridCellRange::Units(left, top, right, bottom, primary);
}

// The small grid, whose last body row has no units, in a shown window.
class GridCellsMouseTest : public testing::Test {
protected:
    // The owner is set after Create, so the messages of the window's creation do not reach its
    // record. The parent has to be visible because the scripted mouse aims at screen points.
    GridCellsMouseTest()
    {
        // The fixture's own reference, given back in the destructor. It keeps the object alive
        // even when a test destroys the window.
        m_grid->AddRef(false);
        LayOutCellsGrid(*m_grid, 2);
        m_parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 20, 20, 200, 200, nullptr, nullptr);
        m_grid->Create(CRect(0, 0, 150, 150), &m_parent, 3, WS_CHILD | WS_VISIBLE);
        m_grid->SetGridOwner(&m_owner);
        PumpUntilIdle();
    }
    // A test may stop between press and release, so the capture goes first. If a test has already
    // destroyed the grid's window, DestroyWindow finds no handle and just returns FALSE.
    ~GridCellsMouseTest() override
    {
        ::ReleaseCapture();
        m_grid->DestroyWindow();
        m_parent.DestroyWindow();
        m_grid->Release(false);
    }

    CPoint Screen(CPoint client) const
    {
        m_grid->ClientToScreen(&client);
        return client;
    }
    // The middle of a cell, in client pixels.
    static CPoint At(int row, int col) { return CPoint(col == 0 ? 5 : 25 + 30 * (col - 1), row == 0 ? 5 : 25 + 30 * (row - 1)); }
    void ClickAt(CPoint client, std::initializer_list<WPARAM> held = {})
    {
        for (WPARAM key : held)
            Key(m_parent.m_hWnd, {key, true});
        Click(Screen(client));
        for (WPARAM key : held)
            Key(m_parent.m_hWnd, {key, false});
        PumpUntilIdle();
    }
    // Sets the starting selection without a click. The record is emptied last, so calls caused by
    // this setup do not count.
    void Select(std::initializer_list<CGridCellRange> ranges)
    {
        CGridCellRanges selection;
        for (const CGridCellRange& range : ranges)
            selection.AppendRanges(CGridCellRanges(range));
        m_grid->SetSelection(selection, false, 0, nullptr);
        m_owner.calls.clear();
    }
    void Put(int row, int col, const CRect& span)
    {
        CGridInnerTextCell inner;
        inner.m_span = span;
        PutInnerCell(*m_grid, row, col, inner);
    }

    CWnd m_parent;
    CCellsMouseOwner m_owner;
    CMouseCells* m_grid = new CMouseCells;
};

// The corner gives a range of rows and columns, not of units, so it takes in the third row, which
// has no units. The primary flag is checked by itself, whether or not comparing ranges looks at
// it.
TEST_F(GridCellsMouseTest, TheCornerSelectsTheWholeBodyAsOnePrimaryRange)
{
    ClickAt(At(0, 0));
    EXPECT_EQ(SelectedRanges(m_grid->GetSelection()), std::vector<CGridCellRange>{CGridCellRange(1, 1, 3, 3, true)});
    EXPECT_TRUE(m_grid->GetSelection().GetHead().IsPrimary());
}

// The click at (55, 55) falls into cell (2, 2), units 2 to 3 across and 10 to 20 down. The owner
// hears extend and down at the press; up, changing and changed wait for the release.
TEST_F(GridCellsMouseTest, APlainClickSelectsTheCellsUnitsAndTellsTheOwnerInOrder)
{
    ClickAt(At(2, 2));
    EXPECT_EQ(SelectedRanges(m_grid->GetSelection()), std::vector<CGridCellRange>{UnitsOf(2, 10, 3, 20, true)});
    EXPECT_EQ(m_owner.calls, (std::vector<std::string>{"extend", "down", "up", "changing", "changed"}));
}

// The first case drops the clicked primary range, and the one left takes over as primary. The
// second keeps both and moves the flag. The third adds cell (1, 3), units (3, 0, 4, 10), right
// above the selected (3, 10, 4, 20), so the two join into (3, 0, 4, 20).
TEST_F(GridCellsMouseTest, CtrlClicksRemoveTheRangeMakeItPrimaryOrAddOne)
{
    const CGridCellRange first = UnitsOf(1, 0, 2, 10, true);
    const CGridCellRange second = UnitsOf(3, 10, 4, 20);
    struct Case {
        const char* name;
        CPoint at;
        std::vector<CGridCellRange> selection;
        bool primaryFirst;  // whether the head of the result is the primary range
    };
    for (const Case& c : {Case{"on the primary range", At(1, 1), {UnitsOf(3, 10, 4, 20, true)}, true},
                          Case{"on another selected range", At(2, 3), {UnitsOf(1, 0, 2, 10), UnitsOf(3, 10, 4, 20, true)},
                               false},
                          Case{"elsewhere, merged with its neighbour", At(1, 3),
                               {UnitsOf(1, 0, 2, 10), UnitsOf(3, 0, 4, 20, true)}, false}}) {
        SCOPED_TRACE(c.name);
        Select({first, second});
        ClickAt(c.at, {VK_CONTROL});
        EXPECT_EQ(SelectedRanges(m_grid->GetSelection()), c.selection);
        // Fatal, as the next line follows the pointer.
        ASSERT_NE(m_grid->GetSelection().GetPrimary(), nullptr);
        EXPECT_EQ(*m_grid->GetSelection().GetPrimary() == m_grid->GetSelection().GetHead(), c.primaryFirst);
    }
}

// The first Shift click finds nothing to extend and selects cell (1, 1). The second, on units (3,
// 10, 4, 20), gives the smallest rectangle that holds both: (1, 0, 4, 20).
TEST_F(GridCellsMouseTest, ShiftWithoutAPrimaryRangeClicksPlainlyAndWithOneExtendsIt)
{
    ClickAt(At(1, 1), {VK_SHIFT});
    EXPECT_EQ(SelectedRanges(m_grid->GetSelection()), std::vector<CGridCellRange>{UnitsOf(1, 0, 2, 10, true)});
    EXPECT_EQ(m_owner.calls.front(), "extend");
    ClickAt(At(2, 3), {VK_SHIFT});
    EXPECT_EQ(SelectedRanges(m_grid->GetSelection()), std::vector<CGridCellRange>{UnitsOf(1, 0, 4, 20, true)});
}

// A press that hits no units still takes the capture and enters mode 1, but neither selects nor
// tells the owner. The release brings the mode back to 0.
TEST_F(GridCellsMouseTest, AClickOnNothingKeepsTheSelectionAndTheModeUntilTheRelease)
{
    Select({UnitsOf(1, 0, 2, 10, true)});
    Press(Screen(At(3, 1)));  // a row without units
    PumpUntilIdle();
    EXPECT_EQ(SelectedRanges(m_grid->GetSelection()), std::vector<CGridCellRange>{UnitsOf(1, 0, 2, 10, true)});
    EXPECT_TRUE(m_owner.calls.empty());
    EXPECT_EQ(m_grid->GetMouseMode(), 1);
    EXPECT_EQ(::GetCapture(), m_grid->m_hWnd);
    Release(Screen(At(3, 1)));
    PumpUntilIdle();
    EXPECT_EQ(m_grid->GetMouseMode(), 0);
}

// The two assertions set the scene: the layout is regular and the header cell has units, so there
// is something a click could select. It still selects nothing, and the owner is not told of the
// press.
TEST_F(GridCellsMouseTest, AColumnHeaderClickOffItsInnerCellsChangesNothingInARegularLayout)
{
    m_grid->SetRowUnits(0, 0, 30);  // the header cells stand for the units below them
    Select({UnitsOf(1, 0, 2, 10, true)});
    ASSERT_TRUE(m_grid->IsRegularLayout());
    ASSERT_FALSE(m_grid->GetRangeUnits(CGridCellRange(0, 2)).IsRectEmpty());
    ClickAt(At(0, 2));
    EXPECT_EQ(SelectedRanges(m_grid->GetSelection()), std::vector<CGridCellRange>{UnitsOf(1, 0, 2, 10, true)});
    EXPECT_EQ(m_owner.calls, std::vector<std::string>{"up"});  // the release's alone
}

// The move carries no MK_LBUTTON, so the grid learns from it that the button is up. It then
// finishes the click as the release would, with the same three calls.
TEST_F(GridCellsMouseTest, AMoveWithTheButtonUpEndsAModeLeftByALostRelease)
{
    Press(Screen(At(1, 1)));
    PumpUntilIdle();
    ASSERT_EQ(m_grid->GetMouseMode(), 1);
    m_owner.calls.clear();
    m_grid->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(25, 25));
    EXPECT_EQ(m_grid->GetMouseMode(), 0);
    EXPECT_EQ(m_owner.calls, (std::vector<std::string>{"up", "changing", "changed"}));
}

TEST_F(GridCellsMouseTest, TheRightDoubleClickIsARightPress)
{
    for (UINT message : {WM_RBUTTONDOWN, WM_RBUTTONDBLCLK}) {
        m_owner.calls.clear();
        m_grid->SendMessage(message, MK_RBUTTON, MAKELPARAM(25, 25));
        EXPECT_EQ(m_owner.calls, std::vector<std::string>{"right down"}) << message;
    }
}

// Ctrl is given in the message's flags alone, with no key pressed. With it the double click counts
// as one more press, and the owner gets no "double".
TEST_F(GridCellsMouseTest, AHeaderDoubleClickGoesToTheOwnerAndWithCtrlPresses)
{
    ClickAt(At(0, 0));
    m_owner.calls.clear();
    m_grid->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(m_owner.calls, std::vector<std::string>{"double"});
    m_owner.calls.clear();
    m_grid->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON | MK_CONTROL, MAKELPARAM(5, 5));
    EXPECT_EQ(m_owner.calls, std::vector<std::string>{"down"});
}

// Cell (1, 1) stays and becomes primary. Cells (2, 2) to (5, 5) run past the third row and column,
// so that range is dropped whole, not cut. Units (0, -5, 2, 5) are cut to (1, 0, 2, 5), and units
// (10, 10, 20, 20) lie outside and go.
TEST_F(GridCellsMouseTest, TheSelectionKeepsOnlyItsValidRangesCutToTheExtents)
{
    CGridCellRanges selection;
    for (const CGridCellRange& range : {CGridCellRange(1, 1), CGridCellRange(2, 2, 5, 5), UnitsOf(0, -5, 2, 5),
                                        UnitsOf(10, 10, 20, 20)})
        selection.AppendRanges(CGridCellRanges(range));
    m_grid->SetSelection(selection, false, 0, nullptr);
    CGridCellRanges kept(CGridCellRange(1, 1, -1, -1, true));
    kept.AppendRanges(CGridCellRanges(UnitsOf(1, 0, 2, 5)));
    EXPECT_EQ(m_grid->GetSelection(), kept);
}

// A lesson lights together with the inner cells of its row and column headers. A move of two
// pixels within it is no new hover, so the owner is not told again.
TEST_F(GridCellsMouseTest, TheLessonUnderThePointerIsLitWithTheHeaderInnerCellsInLine)
{
    Put(1, 1, CRect(1, 0, 2, 10));
    Put(0, 1, CRect(0, 0, 0, 0));
    Put(1, 0, CRect(0, 0, 0, 0));
    // The update before the paint sorts the cells' inner cells, which are looked up afresh.
    const auto hot = [this](int row, int col) { return m_grid->GetInnerCell(row, col, 0)->m_bHot; };
    m_grid->Invalidate();
    PumpUntilIdle();  // lays the lanes out
    MoveTo(Screen(At(1, 1)));
    PumpUntilIdle();
    EXPECT_TRUE(hot(1, 1));
    EXPECT_TRUE(hot(0, 1));
    EXPECT_TRUE(hot(1, 0));
    EXPECT_EQ(m_owner.hoverChanges, 1);
    MoveTo(Screen(At(1, 1) + CPoint(2, 2)));
    PumpUntilIdle();
    EXPECT_EQ(m_owner.hoverChanges, 1);

    // An edge rectangle planted under the point (25, 25) goes before the lesson below it: the
    // lesson and its column header go dark, which counts as the second hover change.
    m_grid->m_edgeRects[2] = CRect(20, 20, 30, 30);
    MoveTo(Screen(At(1, 1)));
    PumpUntilIdle();
    EXPECT_EQ(m_grid->m_nHoverEdge, 2);
    EXPECT_FALSE(hot(1, 1));
    EXPECT_FALSE(hot(0, 1));
    EXPECT_EQ(m_owner.hoverChanges, 2);
}

TEST_F(GridCellsMouseTest, AMirroredGridTakesThePointerAtTheMirroredPlace)
{
    m_grid->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    Put(1, 1, CRect(1, 0, 2, 10));
    m_grid->Invalidate();
    PumpUntilIdle();
    CRect window;
    m_grid->GetWindowRect(&window);
    // In a mirrored window client x counts from the right: 55, the middle of column 2, lies 55
    // pixels left of the right edge.
    const auto mirrored = [&](CPoint client) { return CPoint(window.right - client.x, window.top + client.y); };
    Click(mirrored(At(2, 2)));
    PumpUntilIdle();
    EXPECT_EQ(SelectedRanges(m_grid->GetSelection()), std::vector<CGridCellRange>{UnitsOf(2, 10, 3, 20, true)});
    // Shift extends towards the visual left, which is the next column.
    Key(m_parent.m_hWnd, {VK_SHIFT, true});
    Click(mirrored(At(2, 3)));
    Key(m_parent.m_hWnd, {VK_SHIFT, false});
    PumpUntilIdle();
    EXPECT_EQ(SelectedRanges(m_grid->GetSelection()), std::vector<CGridCellRange>{UnitsOf(2, 10, 4, 20, true)});
    ASSERT_LT(mirrored(At(2, 3)).x, mirrored(At(2, 2)).x);
    MoveTo(mirrored(At(1, 1)));
    PumpUntilIdle();
    EXPECT_TRUE(m_grid->GetInnerCell(1, 1, 0)->m_bHot);
    EXPECT_EQ(m_grid->m_hotIndices, CGridCellIndices(1, 1, 0, false, 1, 0, 2, 10));
}

// The second point is one pixel on in the same cell, so the repaint cannot come from a change of
// cell.
TEST_F(GridCellsMouseTest, InSampleModeEveryMoveRepaintsTheWindow)
{
    m_grid->m_bSampleMode = true;
    for (const CPoint& at : {At(1, 1), At(1, 1) + CPoint(1, 0)}) {
        m_grid->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
        CRect update;
        EXPECT_TRUE(::GetUpdateRect(m_grid->m_hWnd, &update, FALSE));
        CRect client;
        m_grid->GetClientRect(&client);
        EXPECT_EQ(update, client);
        // Clears the update region, so the next pass sees what its own move invalidated.
        m_grid->ValidateRect(nullptr);
    }
}

// The text's rectangle is known after a paint, so the window is drawn before the pointer is aimed
// at it. The pointer then rests there while the mode is switched, and the redraw decides whether a
// section is hot.
TEST_F(GridCellsMouseTest, InSampleModeTheSectionUnderThePointerIsDrawnHot)
{
    CGridInnerTextCell inner;
    inner.m_span = CRect(1, 0, 2, 10);
    inner.m_blocks[inner.FindBlock(5)].AppendFormattedTextSection(TextSection(L"MM"));
    PutInnerCell(*m_grid, 1, 1, inner);
    m_grid->RedrawWindow();
    CGridTextCell* cell = m_grid->GetCell(1, 1);
    const CGrfxFormattedText& block = cell->m_innerCells.GetHead().m_blocks[inner.FindBlock(5)];
    const CRect text = block.sections.front().drawnRect;
    ASSERT_FALSE(text.IsRectEmpty());
    MoveTo(Screen(text.CenterPoint()));
    PumpUntilIdle();
    for (const bool sample : {false, true}) {
        SCOPED_TRACE(sample ? "samples" : "timetable");
        m_grid->m_bSampleMode = sample;
        m_grid->RedrawWindow();
        EXPECT_EQ(cell->FindHotSection() != nullptr, sample);
    }
    m_grid->m_bSampleMode = false;
}

// The ticks the arrows' repeat reads, one a call, the last one again once they run out.
std::vector<DWORD> g_ticks;
size_t g_tick = 0;
// Has the signature of GetTickCount, so m_pTicks can point to it. The index is held at the last
// entry; g_ticks must not be empty, as size() - 1 would wrap round.
DWORD ScriptedTicks()
{
    return g_ticks[std::min(g_tick++, g_ticks.size() - 1)];
}

// The interval has to be exceeded: 301 is exactly 50 after the step at 251 and makes none, while
// 353 does. Three steps of one column each move the right edge from 2 to 5.
TEST_F(GridCellsMouseTest, AHeldArrowStepsAtThePressAfterAQuarterSecondAndThenEveryTwentiethOfOne)
{
    m_grid->SetColCount(9);  // room to the right
    Select({CGridCellRange(1, 1, 1, 1, true)});
    const CRect start = m_grid->GetRangeUnits(CGridCellRange(1, 1));
    // The start, the press, and the ticks read at each timer message.
    g_ticks = {0, 0, 200, 251, 300, 301, 353};
    g_tick = 0;
    m_grid->m_pTicks = ScriptedTicks;
    ::PostMessage(m_grid->m_hWnd, WM_NULL, 0, 0);
    // Queued before tracking starts, since the call below returns only when its loop is over. The
    // messages come out as posted, so the five ticks are handled before the button-up ends the
    // loop.
    for (int tick = 0; tick < 5; ++tick)
        ::PostMessage(m_grid->m_hWnd, WM_TIMER, 100, 0);
    ::PostMessage(m_grid->m_hWnd, WM_LBUTTONUP, 0, 0);
    m_grid->TrackRangeHandle(5, -1, 25, 25);  // the right edge outwards
    // Steps at 0, 251 and 353: the tick at 200 came within the first quarter second, those at 300 and
    // 301 within a twentieth of 251.
    // A cell range adjusts as the units it covers, a snap step at a time.
    EXPECT_EQ(SelectedRanges(m_grid->GetSelection()),
              std::vector<CGridCellRange>{UnitsOf(start.left, start.top, start.right + 3, start.bottom, true)})
        << start.left << ',' << start.top << ',' << start.right << ',' << start.bottom;
    EXPECT_FALSE(m_grid->m_bAdjusting);
    m_grid->m_pTicks = ::GetTickCount;
}

// Edges are numbered 0 left, 1 top, 2 right and 3 bottom; a call names an edge or an arrow and
// gives -1 for the other. From rows 1 to 2 in column 2, the left edge dragged to column 3 stays at
// 2, and dragged to the header it stops at 1. The call returns true even where nothing moves.
TEST_F(GridCellsMouseTest, ACellRangesEdgeStopsAtTheOppositeSideAndBeforeTheHeaders)
{
    struct Case {
        int edge;
        CPoint at;
        CGridCellRange moved;
    };
    for (const Case& c : {Case{0, At(1, 3), CGridCellRange(1, 2, 2, 2)}, Case{0, At(1, 0), CGridCellRange(1, 1, 2, 2)},
                          Case{1, At(0, 2), CGridCellRange(1, 2, 2, 2)}, Case{2, At(1, 1), CGridCellRange(1, 2, 2, 2)},
                          Case{3, At(3, 1), CGridCellRange(1, 2, 3, 2)}}) {
        CGridCellRange range(1, 2, 2, 2);
        EXPECT_TRUE(m_grid->AdjustRangeCells(range, -1, c.edge, c.at.x, c.at.y));
        EXPECT_EQ(range, c.moved) << "edge " << c.edge;
    }
    CGridCellRange range(1, 1, 1, 1);
    // On cell (1, 1) these four steps are barred: 0 and 2 would enter the headers, 1 and 4 would
    // carry an edge past its opposite.
    for (int arrow : {0, 2, 1, 4})
        m_grid->AdjustRangeCells(range, arrow, -1, 0, 0);
    EXPECT_EQ(range, CGridCellRange(1, 1, 1, 1)) << "no step into the headers nor past the other side";
}

// The range starts one unit high, (1, 0, 2, 1). Without snapping, arrow 7 moves the bottom from 1
// to 2. With it, the bottom lies within row 1 and goes on to the end of row 2, which is 20, not to
// 10. Arrow 5 snaps the right edge from 2 to 3.
TEST_F(GridCellsMouseTest, AUnitsRangeKeepsAStepOrACellAndStaysInsideItsSpan)
{
    struct Case {
        int arrow;
        bool snap;
        CRect units;
    };
    for (const Case& c : {Case{1, false, CRect(1, 0, 2, 1)}, Case{2, false, CRect(1, 0, 2, 1)},
                          Case{7, false, CRect(1, 0, 2, 2)}, Case{7, true, CRect(1, 0, 2, 20)},
                          Case{6, true, CRect(1, 0, 2, 1)}, Case{5, true, CRect(1, 0, 3, 1)}}) {
        CGridCellRange range = UnitsOf(1, 0, 2, 1);
        int correction[2] = {0, 0};
        const int distances[4] = {0, 0, 0, 0};
        EXPECT_TRUE(m_grid->AdjustRangeUnits(range, correction, CGridCellRange(1, 1), true, c.arrow, -1, 0, 0, c.snap,
                                             distances, false));
        EXPECT_EQ(range.GetUnitsRect(), c.units) << "arrow " << c.arrow << (c.snap ? " snapping" : "");
    }
}

TEST_F(GridCellsMouseTest, TheHandlesLoopEndsByAButtonUpOfAnotherLoopByTheQuitMessageAndWithItsWindow)
{
    Select({CGridCellRange(1, 1, 1, 1, true)});
    // The handler runs while TrackRangeHandle dispatches messages and sends the button-up past the
    // queue. The loop does not fetch that message itself, so it has to learn of the release from
    // the grid.
    ScriptedWindow other([this](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_APP)
            return std::nullopt;
        m_grid->SendMessage(WM_LBUTTONUP, 0, 0);
        return 0;
    });
    const HWND script = other.Create();
    ::PostMessage(script, WM_APP, 0, 0);
    m_grid->TrackRangeHandle(-1, 2, 25, 25);
    EXPECT_FALSE(m_grid->m_bAdjusting);
    EXPECT_EQ(std::count(m_owner.calls.begin(), m_owner.calls.end(), "up"), 0) << "the loop's button-up is not the owner's";

    ::PostQuitMessage(3);
    m_grid->TrackRangeHandle(-1, 2, 25, 25);
    MSG quit{};
    // Takes the message out as well, or the next tracking loop would end on it at once.
    EXPECT_TRUE(::PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "posted again for the thread's loop";
    EXPECT_EQ(quit.wParam, 3u);

    // Destroys the grid's window while TrackRangeHandle is still on the stack. The fixture's
    // reference keeps the object alive, so its handle can be asked for afterwards.
    ScriptedWindow destroyer([this](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_APP)
            m_grid->DestroyWindow();
        return std::nullopt;
    });
    ::PostMessage(destroyer.Create(), WM_APP, 0, 0);
    m_grid->TrackRangeHandle(-1, 2, 25, 25);
    EXPECT_EQ(m_grid->GetSafeHwnd(), nullptr);
    ::DestroyWindow(script);
}

// The first range is cell (1, 2), which holds no lesson, so it is adjusted as without Shift. On
// cell (1, 1) the owner gets the lesson with an empty result list and answers with a copy ten
// units lower, which the grid places in cell (2, 1).
TEST_F(GridCellsMouseTest, WithShiftTheHandlesCarryTheRangesLessonsAndWithoutAnyAdjustAsWithout)
{
    Put(1, 1, CRect(1, 0, 2, 10));
    struct Case {
        CGridCellRange range;
        std::vector<std::string> calls;
    };
    for (const Case& c : {Case{UnitsOf(2, 0, 3, 10, true), {"changing", "changed"}},
                          // The selection of the carried lessons is told as they are placed.
                          Case{UnitsOf(1, 0, 2, 10, true),
                               {"changing", "changed", "carry 1", "move 0", "changing", "changed", "end 1"}}}) {
        Select({c.range});
        Key(m_parent.m_hWnd, {VK_SHIFT, true});
        PumpUntilIdle();
        m_owner.calls.clear();
        ::PostMessage(m_grid->m_hWnd, WM_LBUTTONUP, 0, 0);
        // The button-up is already queued, so the loop makes the one step of the press and ends.
        m_grid->TrackRangeHandle(7, -1, 25, 25);  // the bottom outwards
        Key(m_parent.m_hWnd, {VK_SHIFT, false});
        PumpUntilIdle();
        EXPECT_EQ(m_owner.calls, c.calls);
    }
    EXPECT_TRUE(InnerSpansOf(m_grid->GetCell(1, 1, false)).empty()) << "carried away";
    EXPECT_EQ(InnerSpansOf(m_grid->GetCell(2, 1, false)), std::vector<CRect>{CRect(1, 10, 2, 20)}) << "shown a row lower";
}

// The press is 3 pixels above the bottom edge, as much as one unit at 30 pixels to ten units. The
// distances from the press to the four sides let the edge stay at 6 instead of following the
// pointer at once.
TEST_F(GridCellsMouseTest, AnEdgeHoldsAtTheStartAndCtrlAtThePressStepsWithoutSnapping)
{
    const CGridCellRange range = UnitsOf(1, 2, 2, 6, true);
    CGridCellRange held = range;
    int correction[2] = {0, 0};
    const CRect rect = m_grid->GetRangeRect(range, true);
    const CPoint press(rect.CenterPoint().x, rect.bottom - 3);
    const int distances[4] = {press.x - rect.left, press.y - rect.top, rect.right - press.x, rect.bottom - press.y};
    ASSERT_TRUE(m_grid->AdjustRangeUnits(held, correction, CGridCellRange(1, 1), true, -1, 3, press.x, press.y, false,
                                         distances, false));
    EXPECT_EQ(held.GetUnitsRect(), range.GetUnitsRect()) << "the bottom edge did not jump at the press";

    // Snapping, the bottom jumps to the next cell's; with Ctrl it steps one unit.
    m_grid->m_bSnapToCells = true;
    // The bottom at 6 lies in row 1: snapping takes it to 20, the end of row 2, and Ctrl to 7.
    for (const auto& [ctrl, bottom] : std::vector<std::pair<bool, int>>{{false, 20}, {true, 7}}) {
        Select({range});
        if (ctrl)
            Key(m_parent.m_hWnd, {VK_CONTROL, true});
        PumpUntilIdle();
        ::PostMessage(m_grid->m_hWnd, WM_LBUTTONUP, 0, 0);
        m_grid->TrackRangeHandle(7, -1, press.x, press.y);
        if (ctrl)
            Key(m_parent.m_hWnd, {VK_CONTROL, false});
        PumpUntilIdle();
        EXPECT_EQ(m_grid->GetSelection().GetHead().GetUnitsRect(), CRect(1, 2, 2, bottom)) << ctrl;
    }
}

}  // namespace
