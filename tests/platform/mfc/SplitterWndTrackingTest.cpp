/*
 * Drives the splitter with scripted mouse and key input and checks the drag: tracker, limits,
 * capture, cursor, and the sizes that result. A press on a bar starts tracking, moves shift a
 * tracker within the limit, and a release lays the panes out anew, while Esc or a lost capture
 * drops the drag. Messages are pumped after each piece of input, because the state is read
 * directly afterwards. The last test replaces the start and end of tracking with overrides that
 * size the rows during the drag.
 */
#include "platform/gdi/pixels/PixelImage.h"
#include "platform/mfc/frames/SplitterWnd.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/painting/Redraw.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "tests/platform/mfc/SplitterFixture.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace splitter_test {

namespace {

// A splitter of two rows 100 pixels high: the bar below row 0 lies from 102 to 107.
class SplitterTrackingTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Split(splitter, {100, 100}, {600}));
        PumpUntilIdle();
    }

    // Presses on the bar and moves to the point, both in the host's client area.
    void PressAndMove(POINT press, POINT to)
    {
        // The press is handled before the move is sent, so the drag is already on when the pointer
        // leaves the bar.
        Press(host.Screen(press));
        PumpUntilIdle();
        MoveTo(host.Screen(to));
        PumpUntilIdle();
    }
    void ReleaseAt(POINT at)
    {
        Release(host.Screen(at));
        PumpUntilIdle();
    }
    // Measured from the pane's window, so it shows what has been laid out, not a size merely set.
    int RowHeight(int row) const
    {
        const RECT place = PlaceOf(splitter.GetPane(row, 0));
        return place.bottom - place.top;
    }

    SplitterHost host;
    CTestSplitter splitter;
};

}  // namespace

// The press at 104 is 2 below the bar's top, and that offset stays: a move to 144 puts the tracker
// at 142 and makes the row 142 - 2, or 140 high. Going down, the limit ends at 398 - 50, or 348;
// less the bar's 5 pixels the tracker stops at 343, which gives 341.
TEST_F(SplitterTrackingTest, ADragMovesTheTrackerInsideTheLimitAndSizesTheRowOnRelease)
{
    struct Drag {
        const char* name;
        int toY;
        int trackerTop;
        int idealHeight;
    };
    // The rows keep 30 and 50 pixels: the tracker stays between 32 and 348.
    const Drag drags[] = {{"40 down", 144, 142, 140}, {"far up", -50, 32, 30}, {"far down", 600, 343, 341}};
    for (const Drag& drag : drags) {
        SCOPED_TRACE(drag.name);
        // Each drag changes the heights, so they are set back first; otherwise the bar would not
        // lie under the press at 104.
        splitter.SetRowInfo(0, 100, 30);
        splitter.SetRowInfo(1, 100, 50);
        splitter.RecalcLayout();

        PressAndMove({300, 104}, {300, drag.toY});
        ASSERT_TRUE(splitter.m_bTracking);
        EXPECT_EQ(splitter.m_htTrack, 101);
        EXPECT_EQ(GetCapture(), splitter.m_hWnd);
        EXPECT_EQ(GetFocus(), splitter.m_hWnd);
        EXPECT_EQ(splitter.m_rectLimit, (RECT{2, 32, 598, 348}));
        EXPECT_EQ(splitter.m_ptTrackOffset.y, 2);
        EXPECT_EQ(splitter.m_rectTracker, (RECT{2, drag.trackerTop, 598, drag.trackerTop + 5}));
        EXPECT_EQ(RowHeight(0), 100) << "the default applies the sizes on release";

        ReleaseAt({300, drag.toY});
        EXPECT_FALSE(splitter.m_bTracking);
        EXPECT_EQ(GetCapture(), nullptr);
        int current = 0;
        int minimum = 0;
        splitter.GetRowInfo(0, current, minimum);
        EXPECT_EQ(current, drag.idealHeight);
        EXPECT_EQ(RowHeight(0), drag.idealHeight);
        EXPECT_EQ(PlaceOf(splitter.GetPane(1, 0)).top, 2 + drag.idealHeight + 5);
        EXPECT_EQ(PlaceOf(splitter.GetPane(1, 0)).bottom, 398);
    }
}

TEST_F(SplitterTrackingTest, EscCancelModeAndALostCaptureKeepTheSizes)
{
    ScriptedWindow other;
    const HWND otherWindow = other.Create(host.Window(), WS_CHILD, RECT{0, 0, 10, 10});
    // Three ways to lose a drag: a key, a message to the splitter, and the capture going
    // elsewhere. In the last the other window holds the capture afterwards, hence the check below
    // that merely rules out the splitter.
    const std::pair<const char*, std::function<void()>> cancels[] = {
        {"Esc", [&] { Key(host.Window(), {VK_ESCAPE, true}); }},
        {"WM_CANCELMODE", [&] { SendMessage(splitter.m_hWnd, WM_CANCELMODE, 0, 0); }},
        {"another window takes the capture", [&] { SetCapture(otherWindow); }},
    };
    for (const auto& [name, cancel] : cancels) {
        SCOPED_TRACE(name);
        PressAndMove({300, 104}, {300, 144});
        ASSERT_TRUE(splitter.m_bTracking);
        cancel();
        PumpUntilIdle();
        EXPECT_FALSE(splitter.m_bTracking);
        EXPECT_NE(GetCapture(), splitter.m_hWnd);
        // The late release must not apply the dropped drag, and it lets the button up for the next
        // press.
        ReleaseAt({300, 144});
        // Frees the capture the third case left with the other window.
        ReleaseCapture();
        int current = 0;
        int minimum = 0;
        splitter.GetRowInfo(0, current, minimum);
        EXPECT_EQ(current, 100);
        EXPECT_EQ(RowHeight(0), 100);
    }
    DestroyWindow(otherWindow);
}

TEST_F(SplitterTrackingTest, TheTrackerIsInvertedWhereItIsAndNowhereElse)
{
    // Paints all that is pending, so that the comparison image differs later only through the
    // tracker.
    RedrawWindow(host.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const PixelImage before = PixelsOf(host.Window());
    const auto changedRows = [&](int fromY, int toY) {
        const PixelImage now = PixelsOf(host.Window());
        int changed = 0;
        for (int y = fromY; y < toY; ++y)
            for (int x = 2; x < 598; ++x)
                changed += now.At(x, y) != before.At(x, y) ? 1 : 0;
        return changed;
    };

    PressAndMove({300, 104}, {300, 144});
    EXPECT_EQ(changedRows(0, 142), 0) << "the bar's first place is clean again";
    // The tracker covers 596 x 5 pixels, 2980 in all, and a halftone changes about 1490 of them;
    // the bound asks for more than a single line's worth.
    EXPECT_GT(changedRows(142, 147), 596) << "the halftone covers half of the tracker";
    EXPECT_EQ(changedRows(147, 400), 0);

    Key(host.Window(), {VK_ESCAPE, true});
    PumpUntilIdle();
    EXPECT_EQ(changedRows(0, 400), 0);
}

TEST_F(SplitterTrackingTest, ACrossingMovesBothTrackersAndSizesTheRowAndTheColumn)
{
    CTestSplitter grid;
    SplitterHost gridHost;
    ASSERT_TRUE(gridHost.Split(grid, {100, 100}, {150, 150}));
    Press(gridHost.Screen({154, 104}));
    PumpUntilIdle();
    EXPECT_EQ(GetCursor(), Cursor::SystemCursor(IDC_SIZEALL));
    MoveTo(gridHost.Screen({184, 144}));
    PumpUntilIdle();
    EXPECT_EQ(grid.m_htTrack, 301);
    EXPECT_EQ(grid.m_rectTracker, (RECT{2, 142, 598, 147})) << "the row's bar";
    EXPECT_EQ(grid.m_rectTracker2, (RECT{182, 2, 187, 398})) << "the column's bar";
    Release(gridHost.Screen({184, 144}));
    PumpUntilIdle();
    // Both offsets are 2, so the trackers end at 182 and 142 and the pane becomes 180 x 140. The
    // opposite pane starts 5 further on, at (187, 147).
    EXPECT_EQ(PlaceOf(grid.GetPane(0, 0)), (RECT{2, 2, 182, 142}));
    EXPECT_EQ(PlaceOf(grid.GetPane(1, 1)), (RECT{187, 147, 598, 398}));
}

TEST_F(SplitterTrackingTest, TheCursorOverABarShowsWhichWayItMoves)
{
    CTestSplitter grid;
    SplitterHost gridHost;
    ASSERT_TRUE(gridHost.Split(grid, {100, 100}, {150, 150}));
    const std::pair<POINT, LPCWSTR> places[] = {{{300, 104}, IDC_SIZENS}, {{154, 300}, IDC_SIZEWE},
        {{154, 104}, IDC_SIZEALL}, {{1, 1}, IDC_ARROW}};
    for (const auto& [point, shape] : places) {
        MoveTo(gridHost.Screen(point));
        PumpUntilIdle();
        EXPECT_EQ(GetCursor(), Cursor::SystemCursor(shape)) << point.x << ", " << point.y;
    }
}

namespace {

// A splitter in the manner of the program's themed one: the tracker may go anywhere inside, no
// tracker is drawn, the sizes follow every move, and the end is told once.
class CLiveSplitter : public CTestSplitter {
public:
    int stops = 0;

protected:
    void StartTracking(int hit) override
    {
        if (hit == noHit)
            return;
        // The whole inside is the limit, with no regard to row minimums, so a row may be dragged
        // down to nothing.
        GetInsideRect(m_rectLimit);
        GetHitRect(hit, m_rectTracker);
        SetCapture();
        SetFocus();
        RedrawWindow(nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
        m_bTracking = TRUE;
        m_htTrack = hit;
    }
    void OnInvertTracker(const CRect&) override {}
    void StopTracking(BOOL) override
    {
        // Calls without a drag are ignored, which keeps the count at one for each drag.
        if (!m_bTracking)
            return;
        // The capture goes first, while the drag still shows as on.
        ReleaseCapture();
        m_bTracking = FALSE;
        ++stops;
    }
    void OnMouseMove(UINT flags, CPoint point)
    {
        // The base class moves and clamps the tracker first; the row's height is then read from
        // it, 142 - 2 for a tracker at 142. It is no virtual function, so the message map entry
        // below is what brings the mouse here.
        CSplitterWnd::OnMouseMove(flags, point);
        if (!m_bTracking)
            return;
        CRect inside;
        GetInsideRect(inside);
        SetRowInfo(0, m_rectTracker.top - inside.top, 0);
        RecalcLayout();
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLiveSplitter, CTestSplitter)
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

}  // namespace

TEST_F(SplitterTrackingTest, AnOverrideSeesTheFrameworkMoveAndClampItsTrackerAndAppliesTheSizesAsItGoes)
{
    CLiveSplitter live;
    SplitterHost liveHost;
    ASSERT_TRUE(liveHost.Split(live, {100, 100}, {600}));
    Press(liveHost.Screen({300, 104}));
    PumpUntilIdle();
    MoveTo(liveHost.Screen({300, 144}));
    PumpUntilIdle();
    EXPECT_EQ(live.m_rectTracker, (RECT{2, 142, 598, 147}));
    EXPECT_EQ(PlaceOf(live.GetPane(0, 0)), (RECT{2, 2, 598, 142})) << "sized during the drag";

    MoveTo(liveHost.Screen({300, 700}));
    PumpUntilIdle();
    // The tracker keeps its 5 pixels, so its top stops at 398 - 5, or 393. The second row would
    // start at 398, where the inside ends, and is hidden.
    EXPECT_EQ(live.m_rectTracker, (RECT{2, 393, 598, 398})) << "clamped to the inside";
    EXPECT_FALSE(live.GetPane(1, 0)->IsWindowVisible()) << "the second row is down to nothing";

    Release(liveHost.Screen({300, 700}));
    PumpUntilIdle();
    EXPECT_EQ(live.stops, 1);
    EXPECT_FALSE(live.m_bTracking);
    EXPECT_EQ(GetCapture(), nullptr);
    // The release sizes nothing by itself here; the height is the one from the last move.
    EXPECT_EQ(PlaceOf(live.GetPane(0, 0)), (RECT{2, 2, 598, 393}));
}

}  // namespace splitter_test
