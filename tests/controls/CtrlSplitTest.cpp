/*
 * Tests a splitter window with real panes in a popup parent. Split builds the grid of panes,
 * applies sizes or weights and then sizes the splitter, which lays the panes out; the tests
 * measure the panes' rectangles, drag the bars with scripted mouse input and read cursor, capture,
 * messages and pixels. SplitParent records what the splitter passes up to it. The grid pane test
 * is static state of the splitter class, so TearDown clears it for the next test.
 */
#include "controls/views/CtrlSplit.h"

#include "controls/ControlMessages.h"
#include "graphics/theme/ThemeColors.h"
#include "platform/gdi/pixels/PixelImage.h"
#include "platform/mfc/MessageMap.h"
#include "platform/mfc/View.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/Notifications.h"
#include "platform/ui/painting/Redraw.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/Resources.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// One side of a rectangle as RECT counts it: to is one past the last pixel, so equal ends mean an
// empty pane.
struct Span {
    int from;
    int to;
};

// The splitter makes its panes from a runtime class, which needs DYNCREATE; OnDraw is pure virtual
// in CView and so must be given even though nothing is drawn.
class CSplitPane : public CView {
    DECLARE_DYNCREATE(CSplitPane)

public:
    void OnDraw(CDC*) override {}

protected:
    CSplitPane() = default;
};

IMPLEMENT_DYNCREATE(CSplitPane, CView)

// Whether the cursor is the program's picture of the id.
bool IsProgramCursor(HCURSOR handle, WORD id)
{
    // The data pointers are compared, not the bytes: the cursor must refer to this very resource.
    // An unknown handle or a missing resource gives false.
    const auto cursor = Cursor::Find(handle);
    const auto png = ResourceBytes(MAKEINTRESOURCE(id), RT_CURSOR);
    return cursor != nullptr && png && cursor->SystemShape() == 0 && cursor->Png().data() == png->data();
}

class TestSplit : public CCtrlSplit {
public:
    using CCtrlSplit::SetSplitCursor;
};

// A popup at (100, 100) that notes what reaches its window and its command routing; its routing
// takes one command and answers notifications with 42.
class SplitParent : public CWnd {
public:
    static constexpr UINT kHandledCommand = 500;

    std::vector<std::pair<UINT, int>> routed;
    std::vector<UINT> received;

    int Received(UINT message) const
    {
        return static_cast<int>(std::count(received.begin(), received.end(), message));
    }

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override
    {
        // With a handlerInfo the framework asks whether a handler exists and does not dispatch;
        // such queries are not recorded.
        if (handlerInfo != nullptr)
            return FALSE;
        routed.emplace_back(id, code);
        // The answer goes back through pResult and becomes the result of the WM_NOTIFY that was
        // sent, which is how a test sees the 42.
        if (code == CN_NOTIFY) {
            *static_cast<AFX_NOTIFY*>(extra)->pResult = 42;
            return TRUE;
        }
        return id == kHandledCommand;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Noted before the base class handles it, so a message counts even if nothing takes it.
        if (message == WM_COMMAND || message == WM_NOTIFY || message == WM_APP_SPLITTER_MOVED)
            received.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class CtrlSplitTest : public testing::Test {
protected:
    void SetUp() override
    {
        parent.CreateEx(0, nullptr, L"Parent", WS_POPUP | WS_VISIBLE, 100, 100, 600, 400, nullptr, nullptr);
    }
    void TearDown() override
    {
        CCtrlSplit::SetGridPaneTest(nullptr);
        owned.reset();
        parent.DestroyWindow();
    }

    // The panes as high and wide as given, the setup's sizes set, then the splitter sized to the
    // client size.
    void Split(const std::vector<int>& heights, const std::vector<int>& widths,
        const std::function<void(CCtrlSplit&)>& setup = {}, SIZE client = SIZE{600, 400})
    {
        ASSERT_TRUE(split->CreateStatic(&parent, static_cast<int>(heights.size()), static_cast<int>(widths.size())));
        for (std::size_t row = 0; row < heights.size(); ++row)
            for (std::size_t column = 0; column < widths.size(); ++column)
                ASSERT_TRUE(split->CreateView(static_cast<int>(row), static_cast<int>(column),
                    RUNTIME_CLASS(CSplitPane), SIZE{widths[column], heights[row]}, nullptr));
        // Runs before MoveWindow, because that resize does the layout the tests measure.
        if (setup)
            setup(*split);
        split->MoveWindow(0, 0, client.cx, client.cy);
        PumpUntilIdle();
    }

    RECT PaneRect(int row, int column) const
    {
        RECT rect;
        GetWindowRect(split->GetPane(row, column)->m_hWnd, &rect);
        // The two corners are mapped from the screen to the splitter's client area, in which the
        // expected numbers are given.
        MapWindowPoints(nullptr, split->m_hWnd, reinterpret_cast<LPPOINT>(&rect), 2);
        return rect;
    }
    int RowHeight(int row) const
    {
        const RECT rect = PaneRect(row, 0);
        return rect.bottom - rect.top;
    }
    POINT Screen(POINT client) const
    {
        ClientToScreen(split->m_hWnd, &client);
        return client;
    }
    void ExpectRows(const std::vector<Span>& rows) const
    {
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const RECT rect = PaneRect(static_cast<int>(row), 0);
            EXPECT_EQ(rect.top, rows[row].from) << "row " << row;
            EXPECT_EQ(rect.bottom, rows[row].to) << "row " << row;
        }
    }

    // Each case of a table on a splitter of its own, without the sizes of the one before.
    void Renew()
    {
        // split is a plain pointer to the owned splitter and has to be set again here, as the old
        // object is gone. The parent window stays.
        owned = std::make_unique<TestSplit>();
        split = owned.get();
    }

    SplitParent parent;
    std::unique_ptr<TestSplit> owned = std::make_unique<TestSplit>();
    TestSplit* split = owned.get();
};

TEST_F(CtrlSplitTest, PaneSizesComeFromFixedSizesWeightsAndRememberedProportions)
{
    struct SizeCase {
        const char* name;
        std::vector<int> heights;
        std::vector<int> widths;
        std::function<void(CCtrlSplit&)> setup;
        SIZE client;
        std::vector<Span> rows;
        std::vector<Span> columns;
    };
    // The calculation leaves 10 pixels between panes, which lie 5 apart inside a border of 2: the
    // last row or column gets the pixel over.
    const SizeCase cases[] = {
        {"weight 100 over a fixed 195", {50, 50}, {600},
            [](CCtrlSplit& s) {
                // 400 less 10 for the gap is 390; the fixed row takes 195 and the weighted one the
                // other 195, from 2 to 197. Row 1 starts at 202 and runs to 398, one pixel more
                // than asked.
                s.SetPaneWeight(0, 100);
                s.SetPaneSize(1, 195);
            },
            {600, 400}, {{2, 197}, {202, 398}}, {{2, 598}}},
        {"a fixed row and two halves", {50, 50, 50}, {600},
            [](CCtrlSplit& s) {
                // Two gaps leave 380; less the fixed 100 that is 280, so a half is 140. Row 1 runs
                // from 107 to 247 and the last row fills up to 398.
                s.SetPaneSize(0, 100);
                s.SetPaneWeight(1, 50);
                s.SetPaneWeight(2, 50);
            },
            {600, 400}, {{2, 102}, {107, 247}, {252, 398}}, {{2, 598}}},
        {"weighted columns", {50}, {300, 300},
            [](CCtrlSplit& s) {
                // A quarter of 590 is 147.5, cut to 147: column 0 ends at 149 and the last column
                // takes the rest.
                s.SetColumnWeight(0, 25);
                s.SetColumnWeight(1, 75);
            },
            {600, 400}, {{2, 398}}, {{2, 149}, {154, 598}}},
        {"proportions of the panes as made", {100, 300}, {450, 150}, {}, {600, 400}, {{2, 99}, {104, 398}},
            {{2, 444}, {449, 598}}},
        {"a fixed size wider than the splitter", {50}, {100, 100},
            [](CCtrlSplit& s) {
                // Column 0 is cut off at the border, 598. Column 1 starts past it at 603 with no
                // width.
                s.SetColumnSize(0, 800);
                s.SetColumnWeight(1, 100);
            },
            {600, 400}, {{2, 398}}, {{2, 598}, {603, 603}}},
        {"smaller than the gaps", {50, 50}, {600},
            [](CCtrlSplit& s) {
                // A height of 8 leaves less than nothing after the gap, so both rows come out
                // empty, not negative.
                s.SetPaneWeight(0, 100);
                s.SetPaneSize(1, 195);
            },
            {600, 8}, {{2, 2}, {7, 7}}, {{2, 598}}},
    };
    for (const SizeCase& test : cases) {
        SCOPED_TRACE(test.name);
        Split(test.heights, test.widths, test.setup, test.client);
        for (std::size_t row = 0; row < test.rows.size(); ++row) {
            for (std::size_t column = 0; column < test.columns.size(); ++column) {
                const Span down = test.rows[row];
                const Span across = test.columns[column];
                const CWnd* const pane = split->GetPane(static_cast<int>(row), static_cast<int>(column));
                EXPECT_EQ(PaneRect(static_cast<int>(row), static_cast<int>(column)),
                    (RECT{across.from, down.from, across.to, down.to}))
                    << "pane " << row << ", " << column;
                // A pane without width or height must also be hidden.
                EXPECT_EQ(pane->IsWindowVisible(), across.to > across.from && down.to > down.from)
                    << "pane " << row << ", " << column;
            }
        }
        Renew();
    }
}

TEST_F(CtrlSplitTest, RememberedProportionsHoldThroughResizesUntilADragStarts)
{
    Split({100, 300}, {600});
    ExpectRows({{2, 99}, {104, 398}});
    // The rows are 97 and 294 high; 97 of 391 is 24.8 percent, cut to 24.
    EXPECT_EQ(split->GetRowPercent(0), 24);
    EXPECT_EQ(split->GetColumnPercent(0), 100);

    // 25 and 75 percent, as measured on the panes as made, not what the layout made of them.
    split->MoveWindow(0, 0, 600, 200);
    // 25 percent of 190 is 47.5, cut to 47. The 24 percent reported above would give 45 and end
    // the row at 47.
    ExpectRows({{2, 49}, {54, 198}});

    // A press on the bar forgets them: the rows then share the space as they share their heights,
    // 47 and 144 of the 190 the gap leaves.
    Press(Screen({300, 51}));
    Release(Screen({300, 51}));
    PumpUntilIdle();
    // The splitter's size does not change here, so the layout is asked for by message.
    EXPECT_EQ(SendMessage(split->m_hWnd, WM_APP_HELP_LAYOUT, 0, 0), 0);
    // 47 of 191 shares of 190 pixels is 46.75, cut to 46: row 0 now ends at 48 instead of 49.
    ExpectRows({{2, 48}, {53, 198}});
    // A fixed row first: the other takes what is left.
    split->SetPaneSize(0, 20);
    EXPECT_EQ(SendMessage(split->m_hWnd, WM_APP_HELP_LAYOUT, 0, 0), 0);
    ExpectRows({{2, 22}, {27, 198}});
}

TEST_F(CtrlSplitTest, PercentsAreNoneWithoutAClientArea)
{
    ASSERT_TRUE(split->CreateStatic(&parent, 2, 1));
    ASSERT_TRUE(split->CreateView(0, 0, RUNTIME_CLASS(CSplitPane), SIZE{100, 100}, nullptr));
    // The pane was made 100 high, but the splitter has not been given a size yet; the answer is
    // then 0.
    EXPECT_EQ(split->GetRowPercent(0), 0);
    split->MoveWindow(0, 0, 600, 400);
    // A missing pane counts as nothing.
    EXPECT_EQ(split->GetRowPercent(0), 100);
    EXPECT_EQ(split->GetRowPercent(1), 0);
}

TEST_F(CtrlSplitTest, ADragResizesThePanesAtEveryMoveAndTellsTheParentOnceAtTheEnd)
{
    Split({100, 300}, {600});
    const COLORREF window = GetThemeColor(THEME_WINDOW);
    Press(Screen({300, 101}));
    PumpUntilIdle();
    // The capture keeps the moves coming when the mouse leaves the window, as at y -40 below.
    EXPECT_EQ(GetCapture(), split->m_hWnd);
    EXPECT_EQ(GetCursor(), Cursor::SystemCursor(IDC_SIZENS));
    // The press was 2 pixels into the bar; the pane ends a pixel short of the bar's new top.
    for (const auto& [y, height] : {std::pair{151, 146}, {60, 55}, {-40, 0}, {500, 390}, {251, 246}}) {
        // The bar's top was at 99. At y 151 its new top is 149, so the pane ends at 148 and,
        // starting at 2, is 146 high. The height is held at 0 for y -40 and at 390, the splitter's
        // height less 10, for y 500.
        MoveTo(Screen({300, y}));
        PumpUntilIdle();
        EXPECT_EQ(RowHeight(0), height) << y;
        EXPECT_EQ(PaneRect(1, 0).top, 2 + height + 5) << y;
        EXPECT_EQ(parent.Received(WM_APP_SPLITTER_MOVED), 0) << y;
    }
    // Nothing is inverted: the gap is in the window colour from one frame to the other.
    const PixelImage pixels = PixelsOf(parent.m_hWnd);
    // Row 0 ends at 248 and row 1 starts at 253; 248 and 252 belong to the frames, so the three
    // lines of pixels between them are checked.
    for (int y = 249; y < 252; ++y)
        EXPECT_EQ(pixels.At(300, y), PixelOf(window)) << y;

    Release(Screen({300, 251}));
    PumpUntilIdle();
    EXPECT_EQ(parent.Received(WM_APP_SPLITTER_MOVED), 1);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(RowHeight(0), 246);

    // The next resize keeps the shares the drag left: 246 of 391 pixels.
    EXPECT_EQ(split->GetRowPercent(0), 62);
    split->MoveWindow(0, 0, 600, 200);
    // 62 percent of 190 is 117.8, cut to 117. The exact share of 246 in 391 would give 119, so it
    // is the whole percent that is kept.
    EXPECT_EQ(RowHeight(0), 117);
    MoveTo(Screen({300, 150}));
    PumpUntilIdle();
    EXPECT_EQ(RowHeight(0), 117) << "no drag after the release";
}

TEST_F(CtrlSplitTest, ADoubleClickOnABarStartsADragLikeAPress)
{
    Split({100, 300}, {600});
    Press(Screen({300, 101}));
    Release(Screen({300, 101}));
    // A press soon after another at the same place reaches a window class with CS_DBLCLKS as
    // WM_LBUTTONDBLCLK, not WM_LBUTTONDOWN, so it needs handling of its own.
    Press(Screen({300, 101}));
    PumpUntilIdle();
    EXPECT_EQ(GetCapture(), split->m_hWnd) << "the second press came as a double click";
    MoveTo(Screen({300, 131}));
    Release(Screen({300, 131}));
    PumpUntilIdle();
    EXPECT_EQ(RowHeight(0), 126);
    // The first press and release count as a drag too, although nothing moved.
    EXPECT_EQ(parent.Received(WM_APP_SPLITTER_MOVED), 2);
}

TEST_F(CtrlSplitTest, ACrossingMovesTheRowAndTheColumnTogether)
{
    Split({200, 200}, {300, 300});
    // Row 0 ends at 197, column 0 at 297: their bars cross at (297, 197).
    Press(Screen({299, 199}));
    PumpUntilIdle();
    EXPECT_TRUE(IsProgramCursor(GetCursor(), 30979));
    MoveTo(Screen({249, 249}));
    PumpUntilIdle();
    // The press was 2 pixels into both bars, so their new edges are at 247 and the pane ends one
    // short of that, at 246.
    EXPECT_EQ(PaneRect(0, 0), (RECT{2, 2, 246, 246}));
    EXPECT_EQ(PaneRect(1, 1), (RECT{251, 251, 598, 398}));
    Release(Screen({249, 249}));
    PumpUntilIdle();
    EXPECT_EQ(parent.Received(WM_APP_SPLITTER_MOVED), 1);
}

TEST_F(CtrlSplitTest, EachKindOfHitCodeShowsItsCursor)
{
    Split({200, 200}, {300, 300});
    // Rows and columns have the system's arrows, as the program's cursors of their ids are those.
    const std::pair<int, LPCWSTR> cursors[] = {{1, IDC_SIZENS}, {101, IDC_SIZENS}, {115, IDC_SIZENS},
        {2, IDC_SIZEWE}, {201, IDC_SIZEWE}, {215, IDC_SIZEWE}, {3, nullptr}, {301, nullptr}, {525, nullptr},
        {101, IDC_SIZENS}, {301, nullptr}};
    // The table takes the ends of the ranges: 101 to 115 for rows, 201 to 215 for columns and 301
    // to 525 for crossings, which are 15 times 15. The codes 1, 2 and 3 stand for the same three
    // kinds.
    for (const auto& [hit, shape] : cursors) {
        SetCursor(Cursor::SystemCursor(IDC_ARROW));
        split->SetSplitCursor(hit);
        if (shape != nullptr)
            EXPECT_EQ(GetCursor(), Cursor::SystemCursor(shape)) << hit;
        else
            EXPECT_TRUE(IsProgramCursor(GetCursor(), 30979)) << hit;
    }
    // Codes just outside those ranges must leave the cursor alone.
    for (const int other : {0, 4, 100, 116, 216, 300, 526}) {
        SetCursor(Cursor::SystemCursor(IDC_ARROW));
        split->SetSplitCursor(other);
        EXPECT_EQ(GetCursor(), Cursor::SystemCursor(IDC_ARROW)) << other;
    }
}

TEST_F(CtrlSplitTest, CommandsGoThroughTheParentsRoutingAndNotificationsReachItOnce)
{
    Split({200, 200}, {600});
    const HWND pane = split->GetPane(1, 0)->m_hWnd;
    const int paneId = split->IdFromRowCol(1, 0);

    // The command is sent to the splitter as if from a pane. It has to arrive in the parent's
    // OnCmdMsg, and since that returns TRUE no WM_COMMAND may follow.
    SendMessage(split->m_hWnd, WM_COMMAND, MAKEWPARAM(SplitParent::kHandledCommand, 0), reinterpret_cast<LPARAM>(pane));
    EXPECT_EQ(parent.routed, (std::vector<std::pair<UINT, int>>{{SplitParent::kHandledCommand, 0}}));
    EXPECT_EQ(parent.Received(WM_COMMAND), 0) << "taken by the routing";

    parent.routed.clear();
    NMHDR header{pane, static_cast<UINT_PTR>(paneId), 12};
    EXPECT_EQ(SendMessage(split->m_hWnd, WM_NOTIFY, paneId, reinterpret_cast<LPARAM>(&header)), 42);
    EXPECT_EQ(parent.Received(WM_NOTIFY), 1);
    EXPECT_EQ(parent.routed, (std::vector<std::pair<UINT, int>>{{static_cast<UINT>(paneId), CN_NOTIFY}}));
}

TEST_F(CtrlSplitTest, TheActivePaneIsTheOneWithTheFocus)
{
    Split({200, 200}, {300, 300});
    split->SetActivePane(1, 0);
    int row = -1;
    int column = -1;
    EXPECT_EQ(split->GetActivePane(&row, &column), split->GetPane(1, 0));
    EXPECT_EQ(std::make_pair(row, column), std::make_pair(1, 0));
    // A pane handed over wins against the row and column, here 0, 0.
    split->SetActivePane(0, 0, split->GetPane(0, 1));
    EXPECT_EQ(split->GetActivePane(), split->GetPane(0, 1));
    // The active pane follows the focus, so with the focus on the parent there is none, although a
    // pane was active before.
    parent.SetFocus();
    EXPECT_EQ(split->GetActivePane(), nullptr);

    // Creation by runtime class must work for the splitter too; the caller owns the object.
    CObject* const made = RUNTIME_CLASS(CCtrlSplit)->CreateObject();
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CSplitterWnd)));
    delete made;
}

TEST_F(CtrlSplitTest, BarsAndFramesArePaintedInTheThemeColours)
{
    const COLORREF window = GetThemeColor(THEME_WINDOW);
    const COLORREF line = GetThemeColor(THEME_LINE);
    // With equal colours a missing frame would go unseen.
    ASSERT_NE(window, line);
    struct PaintCase {
        const char* name;
        bool highlight;
        CCtrlSplit::GridPaneTest grid;
        COLORREF firstFrame;  // of pane 0, 0
        COLORREF otherFrames;
    };
    const PaintCase cases[] = {
        {"highlighted", true, nullptr, line, line},
        {"plain", false, nullptr, window, window},
        {"a grid pane keeps its own", true, [](const CWnd* pane) { return pane->GetDlgCtrlID() == 0xE900; }, window,
            line},
    };
    for (const PaintCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Static, so it is set for each case, null included, and does not carry over.
        CCtrlSplit::SetGridPaneTest(test.grid);
        split->m_bHighlight = test.highlight;
        // Columns end at 297 and start at 302; rows end at 197 and start at 202.
        Split({200, 200}, {300, 300});
        // Repaints parent, splitter and panes before returning, as no messages are pumped before
        // the picture.
        RedrawWindow(parent.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        const PixelImage pixels = PixelsOf(parent.m_hWnd);
        // The frames lie one pixel outside the panes: pane 0, 0 reaches from 2 to 197 down, its
        // frame is at 1 and 197. The gap between rows shows the frame lines on both sides, at 197
        // and 201. The gap between columns is in the window colour right across, from 297 to 301,
        // and covers the frames' ends, as at (297, 1).
        const std::pair<POINT, COLORREF> samples[] = {
            {{0, 100}, window}, {{100, 0}, window}, {{599, 300}, window}, {{400, 399}, window},  // the border
            {{1, 100}, test.firstFrame}, {{100, 1}, test.firstFrame},       // frames over its inner line
            {{100, 197}, test.firstFrame}, {{100, 201}, test.otherFrames},  // across the gap between rows
            {{598, 300}, test.otherFrames}, {{400, 398}, test.otherFrames}, {{400, 1}, test.otherFrames},
            {{297, 100}, window}, {{299, 100}, window}, {{301, 100}, window},  // the gap between columns
            {{297, 1}, window}, {{301, 197}, window},                        // ...over the frames' ends
            {{100, 198}, window}, {{100, 200}, window}};                      // the gap between rows
        for (const auto& [point, colour] : samples)
            EXPECT_EQ(pixels.At(point.x, point.y), PixelOf(colour)) << point.x << ", " << point.y;
        Renew();
    }
}

}  // namespace
