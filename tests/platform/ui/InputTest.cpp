/*
 * Posts mouse, key and placement input and checks which window takes each message, in what
 * coordinates and at what moment. A post call returns the window that the input is aimed at when
 * posted, while TakeInput empties the calling thread's queue and shows where the messages really
 * went; several tests rest on the two differing. Windows on helper threads stay blocked until
 * released, so that input queues up for them in a known order. Capture and key state belong to a
 * thread and outlast a single test, so a button pressed on the test thread has to be released
 * there before the test ends.
 */
#include "platform/ui/input/Activation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/sync/Wait.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Copies the message fields that the tests compare, since the MSG they come from is overwritten by
// the next PeekMessage.
struct Taken {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Takes whatever the calling thread's queue holds without waiting for more. Each message is
// dispatched before the next is taken, so a handler that sets the capture or changes a window
// affects where the following input goes.
std::vector<Taken> TakeInput()
{
    std::vector<Taken> taken;
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        // Paint messages are left out of the result, so that the counts the tests expect do not
        // depend on pending painting. They are still dispatched, because WM_PAINT keeps coming
        // back until its window has been painted.
        if (message.message != WM_PAINT)
            taken.push_back(Taken{message.hwnd, message.message, message.wParam, message.lParam});
        DispatchMessage(&message);
    }
    return taken;
}

// A window of another thread at (9100, 9100), whose thread takes its input only once released and
// counts the messages taken that are of the kind asked for.
std::unique_ptr<WindowThread> CountingThread(
    ScriptedWindow& script, std::atomic<int>& counted, std::function<bool(UINT message)> counts)
{
    // The script and the counter are held by reference and have to outlive the returned thread, so
    // callers declare both before it. The predicate is copied.
    return std::make_unique<WindowThread>(
        [&script] { return script.Create(nullptr, WS_VISIBLE, RECT{9100, 9100, 9200, 9200}); },
        [&counted, counts](HANDLE release) {
            // The wait pumps nothing, so everything posted before the release is still queued when
            // TakeInput runs on this thread.
            WaitForSingleObject(release, INFINITE);
            for (const Taken& taken : TakeInput())
                counted += counts(taken.message) ? 1 : 0;
        });
}

// A top-level window at (8000, 8000) with a child at (20, 30) inside it.
class InputTest : public testing::Test {
protected:
    // The child's rectangle is relative to its parent, which puts its corner at (8020, 8030) on
    // the screen. The final take removes what creating and showing the windows queued, so that a
    // test's first TakeInput returns only its own input.
    void SetUp() override
    {
        top = topScript.Create(nullptr, WS_VISIBLE, RECT{8000, 8000, 8200, 8200});
        child = childScript.Create(top, WS_CHILD | WS_VISIBLE, RECT{20, 30, 120, 130});
        TakeInput();
    }
    // The capture belongs to the thread that all these tests run on, so one left set would draw
    // the next test's mouse input. Destroying the top-level window takes the child with it.
    void TearDown() override
    {
        ReleaseCapture();
        DestroyWindow(top);
    }

    ScriptedWindow topScript;
    ScriptedWindow childScript;
    HWND top = nullptr;
    HWND child = nullptr;
};

}  // namespace

TEST_F(InputTest, MouseInputGoesToTheWindowUnderTheCursorInItsClientCoordinates)
{
    // The expected coordinates are the screen point less the window's corner: (8025, 8040) less
    // (8020, 8030) is (5, 10) in the child. (8005, 8006) lies above and to the left of the child,
    // so the parent gets it as (5, 6).
    const struct {
        const char* point;
        POINT screen;
        HWND window;
        int x;
        int y;
    } cases[] = {
        {"on the child", {8025, 8040}, child, 5, 10},
        {"on the parent", {8005, 8006}, top, 5, 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PostMouseInput(WM_LBUTTONDOWN, c.screen, 1), c.window) << c.point;
        const auto taken = TakeInput();
        // Exactly one message must have come, and the assertion stops the test before taken[0] is
        // read from an empty vector.
        ASSERT_EQ(taken.size(), 1u) << c.point;
        EXPECT_EQ(taken[0].window, c.window) << c.point;
        EXPECT_EQ(taken[0].wParam, 1u) << c.point;
        EXPECT_EQ(GET_X_LPARAM(taken[0].lParam), c.x) << c.point;
        EXPECT_EQ(GET_Y_LPARAM(taken[0].lParam), c.y) << c.point;
        POINT cursor;
        // Posting input moves the cursor as well, and the cursor is kept in screen coordinates.
        GetCursorPos(&cursor);
        EXPECT_EQ(cursor.x, c.screen.x) << c.point;
    }
    // Let go, or the thread's key state holds the button for the tests that follow.
    PostMouseInput(WM_LBUTTONUP, POINT{8005, 8006}, 0);
    TakeInput();
    EXPECT_EQ(PostMouseInput(WM_MOUSEMOVE, POINT{7000, 7000}, 0), nullptr) << "no window there";
    // The point is the one used for the child above, where a button message carried x = 5; a wheel
    // message carries 8025 unchanged.
    PostMouseInput(WM_MOUSEWHEEL, POINT{8025, 8040}, 0);
    const auto wheel = TakeInput();
    ASSERT_EQ(wheel.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(wheel[0].lParam), 8025) << "the wheel keeps screen coordinates";
    // Clearing the last error first shows that the code read below was set by the refused call. A
    // key message is not accepted as mouse input.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(PostMouseInput(WM_KEYDOWN, POINT{8025, 8040}, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(InputTest, TheCaptureTakesAllMouseInput)
{
    EXPECT_EQ(SetCapture(child), nullptr);
    EXPECT_EQ(GetCapture(), child);
    // The point lies over the parent, but the capture decides. In the child's coordinates x is
    // 8190 - 8020 = 170, beyond its width of 100.
    EXPECT_EQ(PostMouseInput(WM_MOUSEMOVE, POINT{8190, 8190}, 0), child);
    const auto taken = TakeInput();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(taken[0].lParam), 170) << "outside the captured window";

    // Setting a new capture returns the previous holder, and that window is told once that it lost
    // the mouse. Releasing tells the last holder in the same way.
    EXPECT_EQ(SetCapture(top), child);
    EXPECT_EQ(childScript.Seen({WM_CAPTURECHANGED}).size(), 1u);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(topScript.Seen({WM_CAPTURECHANGED}).size(), 1u);
    EXPECT_EQ(PostMouseInput(WM_MOUSEMOVE, POINT{8190, 8190}, 0), top);

    // Starts out as the child, so that a null can only have come from a GetCapture on one of the
    // threads. Joining before the read makes a plain variable enough.
    HWND seenByOther = child;
    std::thread([&] { seenByOther = GetCapture(); }).join();
    SetCapture(child);
    std::thread([&] { seenByOther = GetCapture(); }).join();
    EXPECT_EQ(seenByOther, nullptr) << "another thread's capture is not seen";
    DestroyWindow(child);
    EXPECT_EQ(GetCapture(), nullptr) << "the capture goes with its window";
    TakeInput();
}

TEST_F(InputTest, MouseInputFindsItsWindowWhenItIsTakenNotWhenItCame)
{
    ScriptedWindow coverScript;
    HWND cover = nullptr;
    // Each makes its change to a window and a child of it under the point and answers which window
    // is under the point then.
    const struct {
        // Each change leaves another window under (6025, 6040). The cover spans (6020, 6030) to
        // (6060, 6060) and so contains the point; once the inner window is destroyed, or moved to
        // (100, 100) in its parent, the point falls on the parent.
        const char* meanwhile;
        std::function<HWND(HWND window, HWND inside)> change;
    } cases[] = {
        {"a window made over the point",
            [&](HWND, HWND) {
                return cover = coverScript.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{6020, 6030, 6060, 6060});
            }},
        {"the window under the point destroyed",
            [](HWND window, HWND inside) {
                DestroyWindow(inside);
                return window;
            }},
        {"the window under the point moved away",
            [](HWND window, HWND inside) {
                MoveWindow(inside, 100, 100, 50, 50, FALSE);
                return window;
            }},
    };
    for (const auto& c : cases) {
        // Every case gets fresh windows, since a change may destroy or move the inner one.
        ScriptedWindow windowScript;
        ScriptedWindow insideScript;
        const HWND window = windowScript.Create(nullptr, WS_VISIBLE, RECT{6000, 6000, 6200, 6200});
        const HWND inside = insideScript.Create(window, WS_CHILD | WS_VISIBLE, RECT{20, 30, 120, 130});
        TakeInput();
        // The post names the inner window, as it is under the point at that time. The changes come
        // after the posts and before the take, so the messages themselves must end up elsewhere.
        EXPECT_EQ(PostMouseInput(WM_LBUTTONDOWN, POINT{6025, 6040}, MK_LBUTTON), inside) << c.meanwhile;
        PostMouseInput(WM_LBUTTONUP, POINT{6025, 6040}, 0);
        const HWND expected = c.change(window, inside);
        // Press and release are gathered together, as both have to follow the change and not just
        // the first.
        std::vector<HWND> clicked;
        for (const Taken& taken : TakeInput()) {
            if (taken.message == WM_LBUTTONDOWN || taken.message == WM_LBUTTONUP)
                clicked.push_back(taken.window);
        }
        EXPECT_EQ(clicked, (std::vector<HWND>{expected, expected})) << c.meanwhile;
        DestroyWindow(cover);
        DestroyWindow(window);
    }
}

TEST_F(InputTest, ACaptureIsItsThreadsOwnAndAnotherThreadsLeavesItInPlace)
{
    SetCapture(child);
    // Cleared after the capture is set, so that any WM_CAPTURECHANGED found later was caused by
    // the other thread.
    childScript.ClearSeen();
    HWND otherWindow = nullptr;
    ScriptedWindow otherScript;
    // These three start with values opposite to the expected ones, so that a thread body that
    // never ran would fail the checks.
    HWND seenThere = child;
    HWND capturedBefore = child;
    HWND capturedThere = nullptr;
    std::atomic<bool> captured = false;
    WindowThread other(
        [&] { return otherWindow = otherScript.Create(nullptr, WS_VISIBLE, RECT{9100, 9100, 9200, 9200}); },
        [&](HANDLE release) {
            seenThere = GetCapture();
            capturedBefore = SetCapture(otherWindow);
            capturedThere = GetCapture();
            // Set last: once the test thread reads true from the atomic, the plain variables
            // written before it are visible there too.
            captured = true;
            // The thread has to stay alive with its capture held while the test thread makes its
            // checks.
            WaitForSingleObject(release, INFINITE);
            ReleaseCapture();
        });
    // Serving what that thread may send meanwhile.
    while (!captured)
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_SENDMESSAGE);
    EXPECT_EQ(seenThere, nullptr) << "this thread's capture is not seen there";
    EXPECT_EQ(capturedBefore, nullptr) << "that thread had none";
    EXPECT_EQ(capturedThere, other.Window());
    EXPECT_EQ(GetCapture(), child) << "this thread keeps its own";
    EXPECT_TRUE(childScript.Seen({WM_CAPTURECHANGED}).empty()) << "nor lost it";
    // The point is over this thread's top-level window and this thread holds a capture of its own,
    // yet the capture set last, on the other thread, wins. After the join the earlier one counts
    // again.
    EXPECT_EQ(PostMouseInput(WM_MOUSEMOVE, POINT{8010, 8010}, 0), other.Window()) << "the newest capture has the mouse";
    other.Join();
    EXPECT_EQ(PostMouseInput(WM_MOUSEMOVE, POINT{8010, 8010}, 0), child) << "and this thread's again once that ended";
    TakeInput();
}

TEST_F(InputTest, ADragThatItsThreadCapturesStaysWithItOverAnotherThreadsWindow)
{
    // The capture is set only when the press is dispatched, which happens inside TakeInput and not
    // when the press is posted.
    ScriptedWindow draggedScript([](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_LBUTTONDOWN)
            SetCapture(window);
        return std::nullopt;
    });
    const HWND dragged = draggedScript.Create(nullptr, WS_VISIBLE, RECT{7500, 7500, 7600, 7600});
    TakeInput();
    ScriptedWindow otherScript;
    std::atomic<int> otherMouse = 0;
    const auto other = CountingThread(
        otherScript, otherMouse, [](UINT message) { return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST; });
    // All of the drag comes before its press is taken and captures it.
    EXPECT_EQ(PostMouseInput(WM_LBUTTONDOWN, POINT{7550, 7550}, MK_LBUTTON), dragged);
    // No capture exists yet, so the move is aimed at the window under the point, the other
    // thread's. Later it has to reach the dragged window all the same.
    EXPECT_EQ(PostMouseInput(WM_MOUSEMOVE, POINT{9150, 9150}, MK_LBUTTON), other->Window());
    PostMouseInput(WM_LBUTTONUP, POINT{9160, 9170}, 0);
    // Dispatches the press, whose handler then takes the capture.
    TakeInput();
    ASSERT_EQ(GetCapture(), dragged);
    // Lets the other thread go through its queue now that the capture is set. The move and the
    // release, posted over its window, then turn up in this thread's next take.
    other->Join();
    EXPECT_EQ(otherMouse, 0) << "the other thread's window gets none of it";

    std::vector<Taken> drag;
    for (const Taken& taken : TakeInput()) {
        if (taken.window == dragged && taken.message >= WM_MOUSEFIRST && taken.message <= WM_MOUSELAST)
            drag.push_back(taken);
    }
    ASSERT_EQ(drag.size(), 2u);
    EXPECT_EQ(drag[0].message, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(drag[1].message, static_cast<UINT>(WM_LBUTTONUP));
    // The release came at (9160, 9170) and the window's corner is at (7500, 7500), which gives
    // (1660, 1670), far outside its 100 by 100 area.
    EXPECT_EQ(GET_X_LPARAM(drag[1].lParam), 1660) << "in the captured window's client coordinates";
    EXPECT_EQ(GET_Y_LPARAM(drag[1].lParam), 1670);
    ReleaseCapture();
    DestroyWindow(dragged);
}

TEST_F(InputTest, KeysGoToTheFocusInsideTheTopLevelWindow)
{
    // Shown, the window was activated and took the focus.
    SetActiveWindow(nullptr);
    SetFocus(nullptr);
    // Drops the focus messages seen so far, so that the single WM_SETFOCUS expected below is the
    // one from SetFocus(top).
    topScript.ClearSeen();
    // Keys are posted to a top-level window, and the return value names the window that gets them:
    // the focus if it lies inside, otherwise the top-level window itself.
    EXPECT_EQ(PostKeyInput(top, WM_KEYDOWN, 'A', 0, L'a'), top) << "no focus yet";
    EXPECT_EQ(SetFocus(child), nullptr);
    EXPECT_EQ(GetFocus(), child);
    EXPECT_EQ(PostKeyInput(top, WM_KEYUP, 'A', 0, 0), child);
    EXPECT_EQ(SetFocus(top), child);
    EXPECT_EQ(childScript.Seen({WM_SETFOCUS, WM_KILLFOCUS}), (std::vector<UINT>{WM_SETFOCUS, WM_KILLFOCUS}));
    EXPECT_EQ(topScript.Seen({WM_SETFOCUS}).size(), 1u);

    ScriptedWindow otherScript;
    const HWND other = otherScript.Create(nullptr, WS_VISIBLE, RECT{9000, 9000, 9010, 9010});
    EXPECT_EQ(PostKeyInput(other, WM_KEYDOWN, 'B', 0, 0), other) << "the focus is in another window";
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(PostKeyInput(child, WM_KEYDOWN, 'B', 0, 0), nullptr) << "not a top-level window";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    DestroyWindow(other);
    DestroyWindow(top);
    EXPECT_EQ(GetFocus(), nullptr) << "the focus goes with its window";
    TakeInput();
}

TEST_F(InputTest, FocusAndCaptureTakeOnlyTheCallingThreadsWindows)
{
    HWND focus = child;
    HWND capture = child;
    // The last error is kept per thread, so the failing thread has to read its own and hand it
    // over.
    DWORD focusError = 0;
    std::thread([&] {
        focus = SetFocus(child);
        focusError = GetLastError();
        capture = SetCapture(child);
    }).join();
    EXPECT_EQ(focus, nullptr);
    EXPECT_EQ(focusError, ERROR_ACCESS_DENIED);
    EXPECT_EQ(capture, nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputTest, InputForABlockedThreadWaitsInItsQueue)
{
    ScriptedWindow blockedScript;
    std::atomic<int> clicks = 0;
    const auto blocked =
        CountingThread(blockedScript, clicks, [](UINT message) { return message == WM_LBUTTONDOWN; });
    // Posting returns although the target thread is blocked; the presses stay in that thread's
    // queue.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PostMouseInput(WM_LBUTTONDOWN, POINT{9150, 9150}, 0), blocked->Window());
    PostMouseInput(WM_LBUTTONDOWN, POINT{8010, 8010}, 0);
    EXPECT_EQ(TakeInput().size(), 1u) << "this thread's window is not held up";
    // Let go, or the thread's key state holds the button for the tests that follow.
    PostMouseInput(WM_LBUTTONUP, POINT{8010, 8010}, 0);
    TakeInput();
    // Releases the thread and waits for it to finish taking its input, so the count is final when
    // it is read.
    blocked->Join();
    EXPECT_EQ(clicks, 3);
}

TEST_F(InputTest, APlacementFromTheDisplayIsAppliedAsItsThreadTakesIt)
{
    ScriptedWindow amending([](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        // The window keeps a width of at least 150.
        if (message == WM_WINDOWPOSCHANGING) {
            auto* const position = reinterpret_cast<WINDOWPOS*>(lParam);
            // WM_WINDOWPOSCHANGING hands over a WINDOWPOS that the handler may alter before it is
            // applied. The placement asks for 7200 - 7100 = 100, which becomes 150 and moves the
            // right edge to 7250; the height of 80 stays.
            position->cx = std::max(position->cx, 150);
        }
        return std::nullopt;
    });
    const HWND window = amending.Create(nullptr, WS_VISIBLE, RECT{7000, 7000, 7200, 7100});
    TakeInput();
    // Success means only that the placement was queued; the window keeps its old rectangle until
    // its thread looks at its messages.
    EXPECT_TRUE(PostPlacementInput(window, RECT{7100, 7050, 7200, 7130}));
    RECT rect{};
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect, (RECT{7000, 7000, 7200, 7100})) << "not before the thread takes it";
    // As the take would, so that the look finds no message that the take does not give.
    MSG looked{};
    PeekMessage(&looked, nullptr, 0, 0, PM_NOREMOVE);
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect, (RECT{7100, 7050, 7250, 7130})) << "a look carries it out, and WM_WINDOWPOSCHANGING amended it";
    TakeInput();

    SetLastError(ERROR_SUCCESS);
    // Placements are accepted for top-level windows, not for a child.
    EXPECT_FALSE(PostPlacementInput(child, RECT{0, 0, 10, 10}));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    DestroyWindow(window);
}
