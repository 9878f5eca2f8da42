/*
 * Drives scroll bars with scripted mouse input and compares the scroll messages that the window
 * receives, in one test down to their times. A test queues a press and pumps; the bar's own loop
 * runs inside that pump, and each scroll message reaches the script, which records it and calls
 * react. The reaction has to queue the next move or the release, because the test itself is still
 * waiting in the pump. Time comes from a manual clock that the tests advance.
 */
#include "platform/gdi/SystemColors.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/scrolling/ScrollBars.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

// Posted to the window so that probed runs from within the bar's loop, between two scroll
// messages.
constexpr UINT kProbe = WM_APP + 3;

// One WM_HSCROLL or WM_VSCROLL as it arrived, with the milliseconds since Make finished setting up
// the window.
struct Scroll {
    UINT message;
    WORD code;
    WORD position;
    LPARAM lParam;
    DWORD time;
};

// A window whose bars run 0 to 99 with a page of 10, at (500, 500). With the vertical bar alone,
// 100 x 234: its arrows are 17 high, its track runs from y 517 to 717. The script reacts to each
// scroll message the window gets, queuing the input that comes next from inside the bar's loop.
class ScrollBarTrackingTest : public testing::Test {
protected:
    HWND Make(DWORD style, DWORD exStyle = 0, RECT rect = RECT{500, 500, 600, 734})
    {
        window = script.Create(nullptr, WS_POPUP | WS_VISIBLE | style, rect, exStyle);
        const SCROLLINFO info{.fMask = SIF_ALL, .nMin = 0, .nMax = 99, .nPage = 10, .nPos = 0};
        SetScrollInfo(window, SB_HORZ, &info, FALSE);
        SetScrollInfo(window, SB_VERT, &info, FALSE);
        PumpUntilIdle();
        start = clock.Now();
        return window;
    }
    void TearDown() override
    {
        ReleaseCapture();
        DestroyWindow(window);
        PumpUntilIdle();
    }

    std::vector<WORD> Codes() const
    {
        std::vector<WORD> codes;
        for (const Scroll& scroll : scrolls)
            codes.push_back(scroll.code);
        return codes;
    }

    ManualClock clock;
    InputLog log;
    std::vector<Scroll> scrolls;
    std::function<void(const Scroll&)> react;
    std::function<void()> probed;
    LoggedWindow script{log, false, [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == kProbe && probed)
            probed();
        if (message != WM_HSCROLL && message != WM_VSCROLL)
            return std::nullopt;
        // Recorded before react runs, so scrolls.size() already counts the current message. react
        // gets a reference into the vector: it may queue input, but a scroll message sent from
        // inside it would grow the vector and could leave that reference dangling.
        scrolls.push_back(Scroll{message, LOWORD(wParam), HIWORD(wParam), lParam, clock.Now() - start});
        if (react)
            react(scrolls.back());
        return 0;
    }};
    HWND window = nullptr;
    DWORD start = 0;
};

}  // namespace

TEST_F(ScrollBarTrackingTest, AHeldArrowRepeatsAfterADelayAndThenFaster)
{
    Make(WS_VSCROLL);
    const POINT downArrow{590, 725};
    // Each repeat is looked for a millisecond before it is due: it must not have come yet.
    react = [&](const Scroll& scroll) {
        if (scroll.code != SB_LINEDOWN)
            return;
        if (scrolls.size() == 4) {
            Release(downArrow);
            return;
        }
        const std::size_t seen = scrolls.size();
        probed = [this, seen] {
            EXPECT_EQ(scrolls.size(), seen) << "too early";
            EXPECT_EQ(GetCapture(), window);
            // Window point (83, 217) is the top left pixel of the down arrow: in the shadow colour
            // while pressed, in the highlight colour once raised.
            EXPECT_EQ(PixelsOf(window).At(83, 217), PixelOf(GetSysColor(COLOR_BTNSHADOW))) << "pressed in";
            clock.Advance(1);
        };
        // The clock stops 1 ms short and the probe adds the last one: 399 + 1 puts the first
        // repeat at 400, and 69 + 1 puts the next two at 470 and 540. Advancing the full time here
        // would leave no moment in which to see that the repeat has not come yet.
        clock.Advance(seen == 1 ? 399 : 69);
        PostMessage(window, kProbe, 0, 0);
    };
    Press(downArrow);
    PumpUntilIdle();

    EXPECT_EQ(Codes(), (std::vector<WORD>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL}));
    std::vector<DWORD> times;
    for (const Scroll& scroll : scrolls) {
        EXPECT_EQ(scroll.message, WM_VSCROLL);
        EXPECT_EQ(scroll.lParam, 0);
        times.push_back(scroll.time);
    }
    EXPECT_EQ(times, (std::vector<DWORD>{0, 400, 470, 540, 540}));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(PixelsOf(window).At(83, 217), PixelOf(GetSysColor(COLOR_BTNHIGHLIGHT))) << "raised again";
}

TEST_F(ScrollBarTrackingTest, DraggingTheThumbTracksItsPositionUntilTheRelease)
{
    Make(WS_VSCROLL);
    // The thumb is 20 high at the track's start; each 20 pixels down are 10 positions.
    const std::vector<POINT> path{{590, 540}, {590, 560}, {590, 580}};
    std::size_t next = 1;
    std::vector<int> trackPositions;
    react = [&](const Scroll& scroll) {
        if (scroll.code != SB_THUMBTRACK)
            return;
        SCROLLINFO info{.fMask = SIF_TRACKPOS | SIF_POS};
        GetScrollInfo(window, SB_VERT, &info);
        trackPositions.push_back(info.nTrackPos);
        EXPECT_EQ(info.nPos, 0) << "the bar never moves by itself";
        if (next < path.size())
            MoveTo(path[next++]);
        else
            Release(path.back());
    };
    // The press lies in the thumb, y 517 to 537. The thumb can travel 200 - 20 = 180 pixels for
    // positions 0 to 90, so 2 pixels make one position. One move is queued here; react queues each
    // later one after an SB_THUMBTRACK, so that every move is tracked before the next.
    Press(POINT{590, 520});
    MoveTo(path[0]);
    PumpUntilIdle();

    EXPECT_EQ(Codes(), (std::vector<WORD>{SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
    std::vector<WORD> positions;
    for (const Scroll& scroll : scrolls) {
        positions.push_back(scroll.position);
        EXPECT_EQ(scroll.lParam, 0);
    }
    // SB_THUMBPOSITION repeats the last tracked position, 30, while SB_ENDSCROLL carries 0.
    EXPECT_EQ(positions, (std::vector<WORD>{10, 20, 30, 30, 0}));
    EXPECT_EQ(trackPositions, (std::vector<int>{10, 20, 30}));
}

TEST_F(ScrollBarTrackingTest, PressesSendTheCodeOfThePartUnderThem)
{
    // In the mirrored cases the vertical bar covers x 500 to 517 and the horizontal one 517 to
    // 734, running from right to left. The arrow at x 522 therefore scrolls forward, as
    // SB_LINERIGHT, and the one at 728 scrolls back. The thumb rests at the right end, so a press
    // at 600 falls after it and pages right.
    struct Case {
        const char* name;
        DWORD exStyle;
        POINT press;
        UINT message;
        WORD code;
    };
    // 234 x 234 with both bars: the horizontal one runs from x 500 to 717 at y 717, its thumb at its
    // start; the vertical one stands at the other side in a mirrored window.
    const Case cases[] = {
        {"the left arrow", 0, {505, 725}, WM_HSCROLL, SB_LINELEFT},
        {"the right arrow", 0, {710, 725}, WM_HSCROLL, SB_LINERIGHT},
        {"the page after the thumb", 0, {650, 725}, WM_HSCROLL, SB_PAGERIGHT},
        {"the page below the thumb", 0, {725, 650}, WM_VSCROLL, SB_PAGEDOWN},
        {"mirrored: the arrow at the left", WS_EX_LAYOUTRTL, {522, 725}, WM_HSCROLL, SB_LINERIGHT},
        {"mirrored: the arrow at the right", WS_EX_LAYOUTRTL, {728, 725}, WM_HSCROLL, SB_LINELEFT},
        {"mirrored: the page before the thumb", WS_EX_LAYOUTRTL, {600, 725}, WM_HSCROLL, SB_PAGERIGHT},
        {"mirrored: the vertical bar at the left", WS_EX_LAYOUTRTL, {505, 505}, WM_VSCROLL, SB_LINEUP},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Make(WS_HSCROLL | WS_VSCROLL, test.exStyle, RECT{500, 500, 734, 734});
        react = [&](const Scroll& scroll) {
            if (scroll.code != SB_ENDSCROLL)
                Release(test.press);
        };
        // Keeps this press from joining the previous case's press into a double click.
        clock.Advance(GetDoubleClickTime() + 1);
        Press(test.press);
        PumpUntilIdle();
        // The clock stands still between press and release, so no repeat comes: one code, then the
        // end.
        ASSERT_EQ(scrolls.size(), 2u);
        EXPECT_EQ(scrolls[0].message, test.message);
        EXPECT_EQ(scrolls[0].code, test.code);
        EXPECT_EQ(scrolls[1].code, SB_ENDSCROLL);
        scrolls.clear();
        DestroyWindow(window);
    }
}

TEST_F(ScrollBarTrackingTest, AWindowThatTakesThePressItselfGetsNoScrolling)
{
    LoggedWindow own{log, false, [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Answering the press here keeps it from the default handling, which is where the bar's
        // loop would start.
        if (message == WM_NCLBUTTONDOWN)
            return 0;
        return std::nullopt;
    }};
    window = own.Create(nullptr, WS_POPUP | WS_VISIBLE | WS_VSCROLL, RECT{500, 500, 600, 734});
    PumpUntilIdle();
    Click(POINT{590, 725});
    PumpUntilIdle();
    EXPECT_TRUE(log.MessagesOf(window, {WM_VSCROLL}).empty());
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(window);
    // own is destroyed before TearDown runs, so the fixture must not keep the handle of its
    // window.
    window = nullptr;
}
