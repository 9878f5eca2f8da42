/*
 * Checks the splitter apart from dragging: how it shares its area among rows and columns, which
 * code a point or bar has, what it paints, which arguments it refuses, where messages go and which
 * pane is active. Most tests build a host window, let it split a splitter into counted panes, and
 * compare rectangles in client coordinates. The expected numbers rest on the fixture's thin
 * metrics, a border of 2 and gaps of 5, except where the framework's own are asked for. The last
 * test runs a whole application with a document, since the active pane then comes from the frame.
 */
#include "platform/gdi/pixels/PixelImage.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/CreateContext.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/frames/SplitterWnd.h"
#include "platform/mfc/View.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/Notifications.h"
#include "platform/ui/painting/Redraw.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowTree.h"
#include "tests/platform/mfc/SplitterFixture.h"
#include "tests/support/mfc/TestApplication.h"
#include "tests/support/mfc/TestDocument.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace splitter_test {

namespace {

// One row or column along its axis, half open as in a RECT: the pixel at the end is already
// outside, and equal ends mean no size.
struct Span {
    int from;
    int to;
};

// The sizes asked for and the client size go in; the rows and columns are the places expected.
// Ideal sizes of the last row and column have no effect on the result, because these take what is
// left.
struct LayoutCase {
    const char* name;
    std::array<int, 2> rowIdeals;
    std::array<int, 2> rowMinimums;
    std::array<int, 3> columnIdeals;
    std::array<int, 3> columnMinimums;
    SIZE client;
    std::array<Span, 2> rows;
    std::array<Span, 3> columns;
};

}  // namespace

TEST(SplitterWndTest, RowsAndColumnsTakeTheirIdealSizesAndTheLastOnesTheRest)
{
    // A 2 x 3 splitter whose panes lie 5 pixels apart inside a border of 2: 596 x 396 inside 600 x 400.
    const LayoutCase cases[] = {
        {"ideal sizes", {100, 50}, {0, 0}, {150, 200, 10}, {0, 0, 0}, {600, 400}, {{{2, 102}, {107, 398}}},
            {{{2, 152}, {157, 357}, {362, 598}}}},
        {"a row below its minimum", {100, 50}, {120, 0}, {150, 200, 10}, {0, 0, 0}, {600, 400},
            {{{2, 2}, {7, 398}}}, {{{2, 152}, {157, 357}, {362, 598}}}},
        {"a column wider than what is left", {100, 50}, {0, 0}, {150, 500, 10}, {0, 0, 0}, {600, 400},
            {{{2, 102}, {107, 398}}}, {{{2, 152}, {157, 598}, {603, 603}}}},
        {"the last column below its minimum", {100, 50}, {0, 0}, {150, 200, 10}, {0, 0, 300}, {600, 400},
            {{{2, 102}, {107, 398}}}, {{{2, 152}, {157, 357}, {362, 362}}}},
        {"after a resize", {100, 50}, {0, 0}, {150, 200, 10}, {0, 0, 0}, {800, 300}, {{{2, 102}, {107, 298}}},
            {{{2, 152}, {157, 357}, {362, 798}}}},
        {"a row of no size", {0, 50}, {0, 0}, {150, 200, 10}, {0, 0, 0}, {600, 400}, {{{2, 2}, {7, 398}}},
            {{{2, 152}, {157, 357}, {362, 598}}}},
    };
    // A size under its minimum falls to nothing rather than growing to it: 100 asked with a
    // minimum of 120 gives a row from 2 to 2, and the next starts after the gap at 7. A size too
    // large is cut at the inside edge: a column of 500 starting at 157 ends at 598, so 441 wide,
    // and the one after it lies empty at 603. The last column is tested on what is left: 598 - 362
    // is 236, below 300, so it gets nothing.
    for (const LayoutCase& test : cases) {
        SCOPED_TRACE(test.name);
        SplitterHost host;
        CTestSplitter splitter;
        ASSERT_TRUE(host.Split(splitter, {40, 40}, {40, 40, 40}));
        for (int row = 0; row < 2; ++row)
            splitter.SetRowInfo(row, test.rowIdeals[row], test.rowMinimums[row]);
        for (int column = 0; column < 3; ++column)
            splitter.SetColumnInfo(column, test.columnIdeals[column], test.columnMinimums[column]);
        // Five of the six cases keep the 600 x 400 the splitter already has, so the move below
        // changes no size; this call is what puts the new row and column sizes into effect.
        splitter.RecalcLayout();
        splitter.MoveWindow(0, 0, test.client.cx, test.client.cy);

        for (int row = 0; row < 2; ++row) {
            int current = -1;
            int minimum = -1;
            splitter.GetRowInfo(row, current, minimum);
            // What comes back is the size laid out, not the ideal one that was set, while the
            // minimum is returned as given.
            EXPECT_EQ(current, test.rows[row].to - test.rows[row].from) << "row " << row;
            EXPECT_EQ(minimum, test.rowMinimums[row]);
            for (int column = 0; column < 3; ++column) {
                const Span across = test.columns[column];
                const Span down = test.rows[row];
                const CWnd* const pane = splitter.GetPane(row, column);
                EXPECT_EQ(PlaceOf(pane), (RECT{across.from, down.from, across.to, down.to}))
                    << "pane " << row << ", " << column;
                // A pane is hidden as soon as either of its spans is empty, so a collapsed row
                // hides its three panes at once.
                EXPECT_EQ(pane->IsWindowVisible(), across.to > across.from && down.to > down.from)
                    << "pane " << row << ", " << column;
            }
        }
        for (int column = 0; column < 3; ++column) {
            int current = -1;
            int minimum = -1;
            splitter.GetColumnInfo(column, current, minimum);
            EXPECT_EQ(current, test.columns[column].to - test.columns[column].from) << "column " << column;
        }
    }
}

// Codes count from 101 for the bars below rows, from 201 for those right of columns and from 301
// for crossings, where a row adds 15 and a column 1. The crossing of the second row bar and the
// second column bar is 301 + 15 + 1, or 317. Points in panes or on the border give 0.
TEST(SplitterWndTest, HitTestsFindTheBarsAndWhereTheyCross)
{
    // Three rows ending at 102 and 207, three columns at 152 and 357: bars 5 pixels wide after each.
    SplitterHost host;
    CTestSplitter splitter;
    ASSERT_TRUE(host.Split(splitter, {100, 100, 100}, {150, 200, 100}));
    const std::pair<POINT, int> points[] = {
        {{300, 102}, 101}, {{300, 106}, 101}, {{300, 210}, 102}, {{154, 300}, 201}, {{359, 50}, 202},
        {{154, 104}, 301}, {{359, 104}, 302}, {{154, 210}, 316}, {{359, 210}, 317},
        {{300, 107}, 0},   // the first line of the second row
        {{50, 50}, 0}, {{450, 300}, 0}, {{1, 104}, 0}, {{154, 1}, 0}, {{599, 399}, 0}};
    for (const auto& [point, hit] : points)
        EXPECT_EQ(splitter.HitTest(point), hit) << point.x << ", " << point.y;

    // A row's bar runs over the whole inside width, crossings included. Codes 103 and 203 would
    // lie after the last row and column, and 318 after the last column, so they have no rectangle.
    const std::pair<int, RECT> rects[] = {{101, {2, 102, 598, 107}}, {102, {2, 207, 598, 212}},
        {201, {152, 2, 157, 398}}, {202, {357, 2, 362, 398}}, {301, {152, 102, 157, 107}},
        {302, {357, 102, 362, 107}}, {316, {152, 207, 157, 212}}, {317, {357, 207, 362, 212}},
        {0, {0, 0, 0, 0}}, {1, {0, 0, 0, 0}}, {103, {0, 0, 0, 0}}, {203, {0, 0, 0, 0}}, {318, {0, 0, 0, 0}}};
    for (const auto& [hit, expected] : rects) {
        // Starting from -1 shows that a code without a bar makes the call write an empty rectangle
        // instead of leaving the argument alone.
        CRect rect(-1, -1, -1, -1);
        splitter.GetHitRect(hit, rect);
        EXPECT_EQ(rect, expected) << hit;
    }
    CRect inside;
    splitter.GetInsideRect(inside);
    EXPECT_EQ(inside, (RECT{2, 2, 598, 398}));
}

TEST(SplitterWndTest, TheFrameworksBarsReachIntoThePanesBeside)
{
    // Its own metrics: bars of 7 over gaps of 5, a pixel into the pane on either side.
    SplitterHost host;
    CTestSplitter splitter(false);
    ASSERT_TRUE(host.Split(splitter, {100, 100}, {600}));
    CRect bar;
    splitter.GetHitRect(101, bar);
    EXPECT_EQ(bar, (RECT{2, 101, 598, 108}));
    EXPECT_EQ(PlaceOf(splitter.GetPane(1, 0)), (RECT{2, 107, 598, 398}));
    EXPECT_EQ(splitter.HitTest(CPoint(300, 101)), 101);
    EXPECT_EQ(splitter.HitTest(CPoint(300, 107)), 101);
    EXPECT_EQ(splitter.HitTest(CPoint(300, 100)), 0);
    EXPECT_EQ(splitter.HitTest(CPoint(300, 108)), 0);
}

TEST(SplitterWndTest, TheFrameworkPaintsItsBorderAndBarsInTheButtonColours)
{
    SplitterHost host;
    CTestSplitter splitter;
    ASSERT_TRUE(host.Split(splitter, {100, 100}, {150, 150}));
    // Everything has to be painted at once, children included, before the pixels are read; a
    // pending paint would leave old contents in the image.
    RedrawWindow(host.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const PixelImage pixels = PixelsOf(host.Window());
    const std::pair<POINT, int> colours[] = {
        {{0, 200}, COLOR_BTNSHADOW}, {{1, 200}, COLOR_3DDKSHADOW},    // a sunken edge
        {{599, 200}, COLOR_BTNHIGHLIGHT}, {{598, 200}, COLOR_3DLIGHT},
        {{300, 102}, COLOR_BTNHIGHLIGHT}, {{300, 104}, COLOR_BTNFACE}, {{300, 106}, COLOR_BTNSHADOW},  // raised bars
        {{152, 50}, COLOR_BTNHIGHLIGHT}, {{154, 50}, COLOR_BTNFACE}, {{156, 50}, COLOR_BTNSHADOW},
        {{152, 102}, COLOR_BTNFACE}, {{156, 106}, COLOR_BTNFACE},  // a flat crossing
        {{50, 50}, COLOR_WINDOW}, {{154, 2}, COLOR_BTNHIGHLIGHT}};  // the pane's own; the bar's end
    for (const auto& [point, colour] : colours)
        EXPECT_EQ(pixels.At(point.x, point.y), PixelOf(GetSysColor(colour))) << point.x << ", " << point.y;
}

// An id holds the column in its low four bits and the row in the next four, so sixteen of each is
// the most that fits: 0xE900 + 15 * 16 + 15 is 0xE9FF.
TEST(SplitterWndTest, CountsOutsideOneToSixteenMakeNoSplitter)
{
    SplitterHost host;
    for (const auto& [rows, columns] : {std::pair{0, 1}, {1, 0}, {17, 1}, {1, 17}, {-1, 2}}) {
        // A new splitter for each pair, so that one refused count cannot influence the next.
        CSplitterWnd splitter;
        EXPECT_FALSE(splitter.CreateStatic(host.Parent(), rows, columns)) << rows << " x " << columns;
        EXPECT_EQ(splitter.m_hWnd, nullptr);
        EXPECT_EQ(splitter.GetRowCount(), 0);
        EXPECT_EQ(GetWindow(host.Window(), GW_CHILD), nullptr);
    }

    // Sixteen each way: the last pane's id and the last crossing's code.
    CTestSplitter largest;
    ASSERT_TRUE(largest.CreateStatic(host.Parent(), 16, 16));
    EXPECT_EQ(largest.IdFromRowCol(15, 15), 0xE9FF);
    ASSERT_TRUE(largest.CreateView(15, 15, RUNTIME_CLASS(CCountedPane), SIZE{10, 10}, nullptr));
    EXPECT_EQ(largest.GetPane(15, 15)->GetDlgCtrlID(), 0xE9FF);
    int row = -1;
    int column = -1;
    EXPECT_TRUE(largest.IsChildPane(largest.GetPane(15, 15), &row, &column));
    EXPECT_EQ(std::make_pair(row, column), std::make_pair(15, 15));
    EXPECT_EQ(largest.GetPane(3, 4), nullptr) << "not made yet";
    // Fifteen lines of 10 with gaps of 5 take 225 pixels each way; the sixteenth is left unset
    // because it takes the rest.
    for (int line = 0; line < 15; ++line) {
        largest.SetRowInfo(line, 10, 0);
        largest.SetColumnInfo(line, 10, 0);
    }
    largest.MoveWindow(0, 0, 600, 400);
    // The point is (224, 224). The fifteenth bar starts at 2 + 14 * 15 + 10, which is 222, and
    // ends at 227, so the point is inside it both ways. Its code is 301 + 14 * 15 + 14, or 525.
    EXPECT_EQ(largest.HitTest(CPoint(2 + 15 * 15 - 3, 2 + 15 * 15 - 3)), 525);
    EXPECT_FALSE(largest.CreateStatic(host.Parent(), 2, 2)) << "it has its window";
}

TEST(SplitterWndTest, PlacesOutsideTheGridRaiseTheInvalidArgumentException)
{
    SplitterHost host;
    CTestSplitter splitter;
    ASSERT_TRUE(host.Split(splitter, {100, 100}, {300}));
    int current = 0;
    int minimum = 0;
    EXPECT_THROW(splitter.GetPane(2, 0), std::invalid_argument);
    EXPECT_THROW(splitter.GetPane(0, 1), std::invalid_argument);
    EXPECT_THROW(splitter.GetPane(-1, 0), std::invalid_argument);
    EXPECT_THROW(splitter.SetRowInfo(2, 10, 0), std::invalid_argument);
    EXPECT_THROW(splitter.SetColumnInfo(1, 10, 0), std::invalid_argument);
    EXPECT_THROW(splitter.GetRowInfo(-1, current, minimum), std::invalid_argument);
    EXPECT_THROW(splitter.GetColumnInfo(1, current, minimum), std::invalid_argument);
    EXPECT_THROW(splitter.CreateView(2, 0, RUNTIME_CLASS(CCountedPane), SIZE{1, 1}, nullptr), std::invalid_argument);
    // A place inside the grid that already has a pane is an ordinary failure and gives false; only
    // a place outside the grid throws.
    EXPECT_FALSE(splitter.CreateView(1, 0, RUNTIME_CLASS(CCountedPane), SIZE{1, 1}, nullptr)) << "taken";
    EXPECT_FALSE(splitter.IsChildPane(host.Parent())) << "not a child";
}

TEST(SplitterWndTest, CommandsAndNotificationsThatTheSplitterLeavesGoToItsParent)
{
    struct Forwarded {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Forwarded> seen;
    // Records the two kinds of message under test and passes over the rest. The 42 is a result
    // that must travel back through the splitter to the sender.
    ScriptedWindow parent([&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != WM_COMMAND && message != WM_NOTIFY)
            return std::nullopt;
        seen.push_back(Forwarded{message, wParam, lParam});
        return message == WM_NOTIFY ? 42 : 0;
    });
    const HWND parentWindow = parent.Create(nullptr, WS_POPUP, RECT{0, 0, 300, 200});
    {
        // The inner scope ends the splitter before its parent window is destroyed, and before the
        // record its messages go to.
        CTestSplitter splitter;
        ASSERT_TRUE(splitter.CreateStatic(CWnd::FromHandle(parentWindow), 1, 2));
        ASSERT_TRUE(splitter.CreateView(0, 1, RUNTIME_CLASS(CCountedPane), SIZE{100, 100}, nullptr));
        const HWND pane = splitter.GetPane(0, 1)->m_hWnd;

        const WPARAM command = MAKEWPARAM(0xE901, 7);
        SendMessage(splitter.m_hWnd, WM_COMMAND, command, reinterpret_cast<LPARAM>(pane));
        NMHDR header{pane, 0xE901, 12};
        EXPECT_EQ(SendMessage(splitter.m_hWnd, WM_NOTIFY, 0xE901, reinterpret_cast<LPARAM>(&header)), 42);

        // Exactly two entries mean that each message arrived once. The pointer to the header must
        // come through unchanged, so the parent reads the sender's own structure.
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_COMMAND));
        EXPECT_EQ(seen[0].wParam, command);
        EXPECT_EQ(seen[0].lParam, reinterpret_cast<LPARAM>(pane));
        EXPECT_EQ(seen[1].message, static_cast<UINT>(WM_NOTIFY));
        EXPECT_EQ(seen[1].lParam, reinterpret_cast<LPARAM>(&header));
    }
    DestroyWindow(parentWindow);
}

TEST(SplitterWndTest, WithoutAFrameTheActivePaneIsTheOneWithTheFocus)
{
    SplitterHost host;
    CTestSplitter splitter;
    ASSERT_TRUE(host.Split(splitter, {100, 100}, {300, 300}));
    // With no frame to keep an active view, activating a pane comes down to giving it the focus,
    // and asking for the active one looks for the focus among the panes.
    splitter.SetActivePane(1, 0);
    EXPECT_EQ(CWnd::GetFocus(), splitter.GetPane(1, 0));
    int row = -1;
    int column = -1;
    EXPECT_EQ(splitter.GetActivePane(&row, &column), splitter.GetPane(1, 0));
    EXPECT_EQ(std::make_pair(row, column), std::make_pair(1, 0));

    splitter.SetActivePane(0, 0, splitter.GetPane(0, 1));
    EXPECT_EQ(splitter.GetActivePane(), splitter.GetPane(0, 1)) << "the window given wins";
    // The host is the splitter's parent and no pane of it, so there is no active pane now, not the
    // last one remembered.
    SetFocus(host.Window());
    EXPECT_EQ(splitter.GetActivePane(), nullptr);
}

// A frame whose client is a splitter of two views of its context.
class CSplitFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CSplitFrame)

public:
    CSplitterWnd splitter;

protected:
    CSplitFrame() = default;

    // The context carries the view class of the document template, and handing it on to both panes
    // is what ties each view to the document. The first failure ends the chain and gives a false
    // result.
    BOOL OnCreateClient(CREATESTRUCT*, CCreateContext* context) override
    {
        return splitter.CreateStatic(this, 1, 2) &&
               splitter.CreateView(0, 0, context->m_pNewViewClass, SIZE{200, 100}, context) &&
               splitter.CreateView(0, 1, context->m_pNewViewClass, SIZE{200, 100}, context);
    }
};

IMPLEMENT_DYNCREATE(CSplitFrame, CFrameWnd)

TEST(SplitterWndTest, InAFrameTheActivePaneIsTheFramesActiveView)
{
    TestApplication run;
    run.AddTemplate(nullptr, RUNTIME_CLASS(CSplitFrame), RUNTIME_CLASS(CTestView));
    CDocument* const document = run.App().OpenDocumentFile(nullptr);
    ASSERT_NE(document, nullptr);
    auto* const frame = static_cast<CSplitFrame*>(TestApplication::FrameOf(document));
    CSplitterWnd& splitter = frame->splitter;
    CWnd* const first = splitter.GetPane(0, 0);
    CWnd* const second = splitter.GetPane(0, 1);

    // Both views show the document, and the frame lays the splitter out as its pane.
    std::vector<CView*> views;
    for (POSITION position = document->GetFirstViewPosition(); position != nullptr;)
        views.push_back(document->GetNextView(position));
    // The document lists its views in the order in which the frame made them.
    EXPECT_EQ(views, (std::vector<CView*>{static_cast<CView*>(first), static_cast<CView*>(second)}));
    CRect client;
    frame->GetClientRect(client);
    EXPECT_EQ(PlaceOf(&splitter), static_cast<RECT>(client));

    splitter.SetActivePane(0, 1);
    EXPECT_EQ(frame->GetActiveView(), second);
    // Moving the focus alone leaves the frame's active view as it was, so focus and active view
    // now differ and the next call shows which one counts.
    first->SetFocus();
    int column = -1;
    EXPECT_EQ(splitter.GetActivePane(nullptr, &column), second) << "the active view before the focus";
    EXPECT_EQ(column, 1);
    // Closing the document takes its frame along, so the splitter and pane pointers above must not
    // be used after this.
    document->OnCloseDocument();
}

}  // namespace splitter_test
