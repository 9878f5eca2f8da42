/*
 * Tests the modal loop that runs while the user drags a window's caption or frame. Input helpers
 * queue presses, moves and releases, and pumping dispatches the press, which does not return until
 * the loop ends. A test then judges the outcome by the window's rectangle, the logged messages and
 * whether the capture was given up. Tests steer the loop through two hooks of the fixture, handler
 * and duringLoop, both reached from the window's own procedure.
 */
#include "platform/ui/display/BackEnd.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/display/HeadlessBackEnd.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowPlacement.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace {

constexpr UINT kWorkerCall = WM_APP + 1;
constexpr UINT kDuringLoop = WM_APP + 2;

RECT RectOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// A sizable window with a caption at (500, 500), 300 x 200, whose frame is 4 pixels and whose caption
// runs from y 504 to 527. The script of a test is queued before the thread pumps, as the loop runs
// inside the dispatch of the press; input that only the capture brings to the window is queued from
// inside the loop (duringLoop), once the loop has the capture.
class SizeMoveLoopTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Creating a visible window brings messages of its own, so they are pumped and cleared
        // before a test counts any.
        window = script.Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, start);
        PumpUntilIdle();
        log.Clear();
    }
    void TearDown() override
    {
        // A test that failed in the middle of a drag may leave the capture set. The last pump
        // clears messages that would otherwise reach the next test on this thread.
        ReleaseCapture();
        DestroyWindow(window);
        PumpUntilIdle();
    }

    // Keeps the order of arrival but drops all other messages. WM_SIZE is in the list so that a
    // plain move which also reports a size fails the comparison.
    std::vector<UINT> LoopMessages() const
    {
        return log.MessagesOf(window, {WM_ENTERSIZEMOVE, WM_MOVE, WM_SIZE, WM_EXITSIZEMOVE, kWorkerCall});
    }

    const RECT start{500, 500, 800, 700};
    const POINT onCaption{600, 510};
    ManualClock clock;
    InputLog log;
    // Declared ahead of script, like log and duringLoop, because the script's lambda uses them:
    // they are built before it and destroyed after it.
    std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> handler;
    std::function<void()> duringLoop;
    // On entry a message is posted instead of calling duringLoop at once, so the hook runs when
    // the loop retrieves that message and is already under way. The post is made only while
    // duringLoop is set, as calling an empty std::function throws. The test's handler still sees
    // both messages.
    LoggedWindow script{log, false, [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_ENTERSIZEMOVE && duringLoop)
            PostMessage(hwnd, kDuringLoop, 0, 0);
        if (message == kDuringLoop)
            duringLoop();
        return handler ? handler(hwnd, message, wParam, lParam) : std::nullopt;
    }};
    HWND window = nullptr;
};

TEST_F(SizeMoveLoopTest, DraggingTheCaptionMovesTheWindowBetweenEnterAndExit)
{
    // The reference cast throws if another back end is current, as SizeMoving is asked of the
    // headless one.
    auto& headless = dynamic_cast<HeadlessBackEnd&>(BackEnd::Current());
    HWND heldDuring = nullptr;
    duringLoop = [&] { heldDuring = headless.SizeMoving(); };
    Press(onCaption);
    MoveTo(POINT{onCaption.x + 10, onCaption.y + 5});
    Press(onCaption, MouseButton::Middle);  // kept from the window while the loop runs
    MoveTo(POINT{onCaption.x + 30, onCaption.y + 20});
    Release(POINT{onCaption.x + 30, onCaption.y + 20});
    PumpUntilIdle();

    // Two pointer moves give two WM_MOVE messages. The release is at the point of the last move,
    // so it adds none.
    EXPECT_EQ(LoopMessages(), (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_MOVE, WM_MOVE, WM_EXITSIZEMOVE}));
    // The pointer travelled (30, 20) in all, and each edge shifts by that much: left 500 becomes
    // 530, bottom 700 becomes 720.
    EXPECT_EQ(RectOf(window), (RECT{530, 520, 830, 720}));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(log.MessagesOf(window, {WM_MBUTTONDOWN, WM_NCMBUTTONDOWN}).empty());
    EXPECT_EQ(heldDuring, window) << "the back end holds the pointer for the loop";
    EXPECT_EQ(headless.SizeMoving(), nullptr);
}

TEST_F(SizeMoveLoopTest, CancellingPutsTheWindowBackWhereItStarted)
{
    struct Cancel {
        const char* name;
        std::function<void()> cancel;
    };
    const std::vector<Cancel> cancels{
        {"Esc", [this] { Key(window, KeyStroke{VK_ESCAPE, true}); }},
        {"the right button", [] { Press(POINT{1500, 900}, MouseButton::Right); }},
        {"the capture lost", [] { ReleaseCapture(); }},
    };
    for (const Cancel& cancel : cancels) {
        SCOPED_TRACE(cancel.name);
        // Each turn presses the same point. Without the pause the second press would count as a
        // double click and maximise the window.
        clock.Advance(GetDoubleClickTime() + 1);
        log.Clear();
        // The first move displaces the window before the cancel, so there is something to undo.
        // The move and release after it must have no effect, which shows that the loop has really
        // ended. These points lie outside the starting rectangle and reach the window through the
        // capture alone.
        duringLoop = [&] {
            MoveTo(POINT{1400, 800});
            cancel.cancel();
            MoveTo(POINT{1500, 900});
            Release(POINT{1500, 900});
        };
        Press(onCaption);
        PumpUntilIdle();
        EXPECT_EQ(RectOf(window), start);
        EXPECT_EQ(log.MessagesOf(window, {WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}),
            (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

// The limits are 200 x 150 and 400 x 300. Dragging the bottom right corner from (798, 698) to
// (1200, 1100) asks for 702 x 602, is held to 400 x 300 and ends at (900, 800).
TEST_F(SizeMoveLoopTest, SizingStopsAtTheTrackingSizesThatTheWindowAnswers)
{
    handler = [](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != WM_GETMINMAXINFO)
            return std::nullopt;
        // For this message lParam is the address of a structure that the procedure fills in. Only
        // the two tracking sizes are changed.
        auto& info = *reinterpret_cast<MINMAXINFO*>(lParam);
        info.ptMinTrackSize = POINT{200, 150};
        info.ptMaxTrackSize = POINT{400, 300};
        return 0;
    };
    struct Case {
        const char* name;
        POINT press;
        POINT to;
        RECT sized;
    };
    const std::vector<Case> cases{
        {"bottom right, far out", POINT{798, 698}, POINT{1200, 1100}, RECT{500, 500, 900, 800}},
        {"bottom right, far in", POINT{798, 698}, POINT{300, 300}, RECT{500, 500, 700, 650}},
        {"bottom right, within", POINT{798, 698}, POINT{848, 718}, RECT{500, 500, 850, 720}},
        // The far edges stay where they are.
        {"top left, far out", POINT{501, 501}, POINT{100, 100}, RECT{400, 400, 800, 700}},
        {"right edge only", POINT{798, 600}, POINT{1200, 900}, RECT{500, 500, 900, 700}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Puts the window back, since the press points fit only the starting rectangle: 798 and
        // 698 lie within the last 4 pixels.
        MoveWindow(window, start.left, start.top, start.right - start.left, start.bottom - start.top, TRUE);
        clock.Advance(GetDoubleClickTime() + 1);
        duringLoop = [&] {
            MoveTo(test.to);
            Release(test.to);
        };
        Press(test.press);
        PumpUntilIdle();
        EXPECT_EQ(RectOf(window), test.sized);
    }
}

TEST_F(SizeMoveLoopTest, AWorkerSendIsServedDuringTheLoop)
{
    std::thread worker;
    handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_ENTERSIZEMOVE) {
            // The worker's message comes while the loop waits; then it lets the button go.
            worker = std::thread([hwnd] {
                SendMessage(hwnd, kWorkerCall, 0, 0);
                Release(POINT{620, 530});
            });
        }
        return std::nullopt;
    };
    Press(onCaption);
    PumpUntilIdle();
    // Joined only after pumping, as the worker's send needs this thread to answer it.
    worker.join();

    EXPECT_EQ(LoopMessages(), (std::vector<UINT>{WM_ENTERSIZEMOVE, kWorkerCall, WM_MOVE, WM_EXITSIZEMOVE}));
    // The release alone carries the pointer from (600, 510) to (620, 530), so it must move the
    // window by (20, 20) before the loop exits.
    EXPECT_EQ(RectOf(window), (RECT{520, 520, 820, 720}));
}

TEST_F(SizeMoveLoopTest, AQuitDuringTheLoopEndsItAndReachesTheLoopOutside)
{
    handler = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_ENTERSIZEMOVE)
            PostQuitMessage(7);
        return std::nullopt;
    };
    Press(onCaption);
    MoveTo(POINT{onCaption.x + 30, onCaption.y + 20});
    Release(POINT{onCaption.x + 30, onCaption.y + 20});
    std::optional<WPARAM> quit;
    MSG message;
    // Pumped by hand to catch the WM_QUIT. The loop inside DispatchMessage takes the quit first,
    // so it has to pass it on with its exit code 7 for this loop to see it.
    while (!quit && PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            quit = message.wParam;
        else
            DispatchMessage(&message);
    }
    EXPECT_EQ(quit, std::optional<WPARAM>(7));
    EXPECT_EQ(log.MessagesOf(window, {WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}),
        (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
    EXPECT_EQ(GetCapture(), nullptr);
    // The quit may leave part of the scripted drag in the queue, so it is drained here.
    PumpUntilIdle();
}

TEST_F(SizeMoveLoopTest, APostedCaptionPressMovesABorderlessWindow)
{
    // As a window without a frame lets the user drag it by any point.
    InputLog plainLog;
    LoggedWindow plainScript(plainLog, false, [](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != WM_LBUTTONDOWN)
            return std::nullopt;
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // The client message carries client coordinates, but a non-client press is given in screen
        // coordinates.
        ClientToScreen(hwnd, &point);
        // The capture is given up first so that the move loop, not the client press, owns the
        // drag.
        ReleaseCapture();
        PostMessage(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, PointParameter(point));
        return 0;
    });
    const HWND plain = plainScript.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{1000, 600, 1100, 660});
    Press(POINT{1050, 630});
    MoveTo(POINT{1080, 650});
    Release(POINT{1080, 650});
    PumpUntilIdle();
    // Moved by (30, 20), the way from (1050, 630) to (1080, 650).
    EXPECT_EQ(RectOf(plain), (RECT{1030, 620, 1130, 680}));
    DestroyWindow(plain);
}

TEST_F(SizeMoveLoopTest, AMaximisedWindowDoesNotMove)
{
    ShowWindow(window, SW_MAXIMIZE);
    const RECT maximised = RectOf(window);
    PumpUntilIdle();
    log.Clear();
    // The maximised window's caption lies at the top of the screen, so the press is made at y 10.
    // The log was cleared after maximising, so an entry message could come only from this drag.
    Press(POINT{600, 10});
    MoveTo(POINT{640, 60});
    Release(POINT{640, 60});
    PumpUntilIdle();
    EXPECT_EQ(RectOf(window), maximised);
    EXPECT_TRUE(log.MessagesOf(window, {WM_ENTERSIZEMOVE}).empty());
}

TEST_F(SizeMoveLoopTest, ADoubleClickOnTheCaptionMaximisesAndRestoresWithAMaximiseBox)
{
    DoubleClick(onCaption);
    PumpUntilIdle();
    EXPECT_TRUE(IsZoomed(window));
    // Keeps the next double click apart from the last one, so its first press is not paired with
    // an earlier press.
    clock.Advance(GetDoubleClickTime() + 1);
    DoubleClick(POINT{600, 10});
    PumpUntilIdle();
    EXPECT_EQ(RectOf(window), start);

    // Only the maximise box is removed. The caption stays, so the last double click still lands on
    // it but must leave the window as it is.
    SetWindowLongPtr(window, GWL_STYLE, GetWindowLongPtr(window, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_MAXIMIZEBOX));
    clock.Advance(GetDoubleClickTime() + 1);
    DoubleClick(onCaption);
    PumpUntilIdle();
    EXPECT_FALSE(IsZoomed(window));
}

}  // namespace
