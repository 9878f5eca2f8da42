/*
 * Plays mouse input on a real scroll bar control and compares the WM_VSCROLL messages its parent
 * receives with an expected list. The parent records each message and then calls an optional hook,
 * through which a test can move the bar or supply the next mouse action while the bar is still
 * tracking. The bar's state is also set and read directly through its members. Expected positions
 * follow from the geometry that SetUp creates, so changing a size there changes the numbers in the
 * tests.
 */
#include "platform/mfc/controls/ScrollBar.h"

#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/ScrollBar.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace scroll_bar_test {

struct Scroll {
    UINT code;
    UINT position;
    CScrollBar* bar;
    // Lets a whole recorded sequence be compared with an expected vector in one EXPECT_EQ, the
    // bar's pointer included.
    bool operator==(const Scroll&) const = default;
};

// Notes its bars' WM_VSCROLL and lets the test react to each, inside the bar's loop.
class CScrolledParent : public CWnd {
public:
    std::vector<Scroll> scrolls;
    std::function<void(const Scroll&)> react;

protected:
    void OnVScroll(UINT code, UINT position, CScrollBar* bar)
    {
        // Stored before the hook runs, so the record is complete whatever the hook does. The hook
        // receives a reference to the stored entry, which is valid until the next push_back.
        scrolls.push_back(Scroll{code, position, bar});
        // A test that sets no hook leaves this empty, and calling an empty std::function throws.
        if (react)
            react(scrolls.back());
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CScrolledParent, CWnd)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

// A vertical bar of 0 to 99 with a page of 10, 17 x 200 at (10, 10) in a parent at (300, 300): its
// arrows are 17 high, its thumb 17 high at the top of a track of 166, so that each pixel of the
// thumb's 149 of room is 90 / 149 of a position.
class MfcScrollBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 300, 300, 200, 240, nullptr, nullptr));
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, RECT{10, 10, 27, 210}, &parent, 501));
        SCROLLINFO info{.fMask = SIF_ALL, .nMin = 0, .nMax = 99, .nPage = 10, .nPos = 0};
        // The highest position is nMax - nPage + 1, here 99 - 10 + 1 = 90.
        ASSERT_TRUE(bar.SetScrollInfo(&info, FALSE));
        PumpUntilIdle();
    }
    void TearDown() override
    {
        // Destroys the bar's window too, as its child, while both C++ objects are still alive.
        parent.DestroyWindow();
        PumpUntilIdle();
    }

    // Turns a point on the bar into screen coordinates: the borderless parent stands at 300 and
    // the bar 10 further in, so (8, 190) becomes (318, 500).
    static POINT OnBar(int x, int y) { return POINT{310 + x, 310 + y}; }

    ManualClock clock;
    CScrolledParent parent;
    CScrollBar bar;
};

}  // namespace scroll_bar_test

using scroll_bar_test::MfcScrollBarTest;
using scroll_bar_test::Scroll;

TEST_F(MfcScrollBarTest, TheMembersKeepTheControlsOwnBar)
{
    EXPECT_EQ(bar.GetScrollLimit(), 90);
    // The return value is the previous position, not the one just set.
    EXPECT_EQ(bar.SetScrollPos(95), 0);
    EXPECT_EQ(bar.GetScrollPos(), 90) << "kept inside the page's limit";
    EXPECT_EQ(bar.SendMessage(SBM_GETPOS), 90);

    // The page stays 10, so the limit becomes 50 - 10 + 1 = 41 and the position of 90 is pulled
    // down to it.
    bar.SetScrollRange(10, 50);
    int minimum = 0;
    int maximum = 0;
    bar.GetScrollRange(&minimum, &maximum);
    EXPECT_EQ(minimum, 10);
    EXPECT_EQ(maximum, 50);
    EXPECT_EQ(bar.GetScrollPos(), 41);

    // The minimum lies above the maximum. The reads that follow show that a refused call leaves
    // range, page and position as they were.
    SCROLLINFO refused{.fMask = SIF_RANGE, .nMin = 5, .nMax = 1};
    EXPECT_FALSE(bar.SetScrollInfo(&refused));
    SCROLLINFO info{};
    ASSERT_TRUE(bar.GetScrollInfo(&info));
    EXPECT_EQ(info.nMin, 10);
    EXPECT_EQ(info.nMax, 50);
    EXPECT_EQ(info.nPage, 10U);
    EXPECT_EQ(info.nPos, 41);

    EXPECT_TRUE(bar.EnableScrollBar(ESB_DISABLE_BOTH));
    EXPECT_FALSE(bar.EnableScrollBar(ESB_DISABLE_BOTH)) << "nothing changed";
    bar.ShowScrollBar(FALSE);
    EXPECT_FALSE(bar.IsWindowVisible());
    bar.ShowScrollBar();
    EXPECT_TRUE(bar.IsWindowVisible());

    EXPECT_EQ(parent.GetScrollPos(SB_CTL), 0) << "the parent has no bar of its own for SB_CTL";
    EXPECT_EQ(parent.GetScrollPos(SB_VERT), 0);
}

TEST_F(MfcScrollBarTest, AClickOnAnArrowOrThePageTellsTheParentWithTheBar)
{
    // The parent moves the bar, as windows do: the bar never moves by itself.
    parent.react = [&](const Scroll& scroll) {
        // Only the line down is answered, so the page clicks below are reported but leave the
        // position alone.
        if (scroll.code == SB_LINEDOWN)
            bar.SetScrollPos(bar.GetScrollPos() + 1);
    };
    // The lower arrow covers 183 to 200, so 190 hits it.
    Click(OnBar(8, 190));
    PumpUntilIdle();
    // At position 1 the thumb ends near 36, so 150 is in the track below it and means a page down.
    Click(OnBar(8, 150));
    PumpUntilIdle();
    // The thumb stands at 100 for 50 positions: above it is the page up.
    bar.SetScrollPos(50);
    Click(OnBar(8, 60));
    PumpUntilIdle();

    // The position is 0 even while the bar stands at 50: it is filled in for the thumb codes
    // alone. Each click ends with its own SB_ENDSCROLL.
    EXPECT_EQ(parent.scrolls, (std::vector<Scroll>{{SB_LINEDOWN, 0, &bar}, {SB_ENDSCROLL, 0, &bar},
        {SB_PAGEDOWN, 0, &bar}, {SB_ENDSCROLL, 0, &bar}, {SB_PAGEUP, 0, &bar}, {SB_ENDSCROLL, 0, &bar}}));
    EXPECT_EQ(bar.GetScrollPos(), 50);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(MfcScrollBarTest, DraggingTheThumbTracksItsPositionUntilTheRelease)
{
    const std::vector<POINT> path{OnBar(8, 75), OnBar(8, 125)};
    // Starts at 1 because the test itself makes the move to path[0]; the hook supplies the rest.
    std::size_t next = 1;
    std::vector<int> trackPositions;
    parent.react = [&](const Scroll& scroll) {
        if (scroll.code != SB_THUMBTRACK)
            return;
        // Asked during the drag, since the capture is gone once the button is released.
        EXPECT_EQ(::GetCapture(), bar.m_hWnd);
        SCROLLINFO info{};
        // Reads the position under the dragged thumb, which differs from the bar's own position
        // until someone sets it.
        bar.GetScrollInfo(&info, SIF_TRACKPOS);
        trackPositions.push_back(info.nTrackPos);
        // Each track message triggers the next action: the first moves to path[1], the second
        // finds the path used up and releases the button, which ends the bar's loop.
        if (next < path.size())
            MoveTo(path[next++]);
        else
            Release(path.back());
    };
    // Presses inside the thumb, which covers 17 to 34. Moving to 75 is 50 pixels, 50 * 90 / 149 =
    // 30; moving to 125 is 100 pixels, which gives 60.
    Press(OnBar(8, 25));
    MoveTo(path[0]);
    PumpUntilIdle();

    EXPECT_EQ(parent.scrolls, (std::vector<Scroll>{{SB_THUMBTRACK, 30, &bar}, {SB_THUMBTRACK, 60, &bar},
        {SB_THUMBPOSITION, 60, &bar}, {SB_ENDSCROLL, 0, &bar}}));
    EXPECT_EQ(trackPositions, (std::vector<int>{30, 60}));
    EXPECT_EQ(bar.GetScrollPos(), 0) << "the parent did not move it";
    EXPECT_EQ(::GetCapture(), nullptr);
}
