#include "foundation/threads/UtilLockedWindows.h"

#include "graphics/GrfxServices.h"
#include "graphics/GrfxSetRedraw.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// What the overlay asked of its services, in order.
struct ServiceCall {
    HWND window;
    char kind;  // 'r' redraw, 'p' paint
    int value;  // redraw: on; paint: the percent
    bool flag;  // redraw: redraw all; paint: falling
    bool operator==(const ServiceCall&) const = default;
};

std::mutex g_callsLock;
std::vector<ServiceCall> g_calls;

void RecordRedraw(HWND window, bool on, bool redrawAll)
{
    const std::lock_guard lock(g_callsLock);
    g_calls.push_back({window, 'r', on, redrawAll});
}

void RecordPaint(HWND window, int percent, bool falling)
{
    const std::lock_guard lock(g_callsLock);
    g_calls.push_back({window, 'p', percent, falling});
}

std::vector<ServiceCall> TakeCalls()
{
    const std::lock_guard lock(g_callsLock);
    return std::exchange(g_calls, {});
}

constexpr UINT kInput[] = {WM_KEYDOWN, WM_KEYUP, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP};

class UtilLockedWindowsTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetUtilLockedWindowServices({RecordRedraw, RecordPaint});
        TakeCalls();
        parent = parentScript.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 260});
        child = childScript.Create(parent, WS_CHILD | WS_VISIBLE, RECT{20, 20, 180, 140});
        DrainMessages();
    }
    void TearDown() override
    {
        DestroyWindow(parent);
        SetUtilLockedWindowServices(m_previous);
    }
    // How many of the input messages sent reached the window's own procedure.
    int InputReaching()
    {
        childScript.ClearSeen();
        for (const UINT message : kInput)
            SendMessage(child, message, 0, 0);
        const auto seen = childScript.Seen({WM_KEYDOWN, WM_KEYUP, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP});
        return static_cast<int>(seen.size());
    }

    CUtilLockedWindows& locked = CUtilLockedWindows::Instance();
    ManualClock clock;
    ScriptedWindow parentScript;
    ScriptedWindow childScript;
    HWND parent = nullptr;
    HWND child = nullptr;

private:
    const CUtilLockedWindowServices m_previous = GetUtilLockedWindowServices();
};

TEST_F(UtilLockedWindowsTest, AQuickJobShowsNoIndicatorAndALongerOneRepaintsByBands)
{
    locked.LockWindowWhileBusy(child);
    clock.Advance(150);
    locked.SetLockedWindowProgress(child, 50);
    locked.UnlockWindowAfterBusy(child, true);
    EXPECT_EQ(TakeCalls(), (std::vector<ServiceCall>{{child, 'r', false, false}, {child, 'r', true, true}}));

    locked.LockWindowWhileBusy(child);
    clock.Advance(199);
    locked.SetLockedWindowProgress(child, 30);
    clock.Advance(1);
    for (const int percent : {33, 34, 35, 37, 0, 0, 12})
        locked.SetLockedWindowProgress(child, percent);
    locked.UnlockWindowAfterBusy(child, false);
    EXPECT_EQ(TakeCalls(), (std::vector<ServiceCall>{{child, 'r', false, false}, {child, 'p', 35, false},
                               {child, 'p', 0, true}, {child, 'p', 0, false}, {child, 'p', 12, false},
                               {child, 'r', true, false}}));
    locked.SetLockedWindowProgress(child, 60);
    EXPECT_EQ(TakeCalls(), std::vector<ServiceCall>{}) << "not locked";
}

TEST_F(UtilLockedWindowsTest, NestedLocksNeedAsManyUnlocksAndSwallowInputAndPaintingUntilThen)
{
    EXPECT_EQ(InputReaching(), 5);
    locked.LockWindowWhileBusy(child);
    locked.LockWindowWhileBusy(child);
    EXPECT_EQ(InputReaching(), 0);
    childScript.ClearSeen();
    InvalidateRect(child, nullptr, TRUE);
    DrainMessages();
    EXPECT_EQ(childScript.Seen({WM_PAINT, WM_ERASEBKGND}), std::vector<UINT>{});
    EXPECT_FALSE(GetUpdateRect(child, nullptr, FALSE)) << "validated";

    locked.UnlockWindowAfterBusy(child, true);
    EXPECT_EQ(InputReaching(), 0);
    locked.UnlockWindowAfterBusy(child, true);
    EXPECT_EQ(InputReaching(), 5);
    locked.UnlockWindowAfterBusy(child, true);
    EXPECT_EQ(TakeCalls(), (std::vector<ServiceCall>{{child, 'r', false, false}, {child, 'r', true, true}}))
        << "one switch each way; an unlock too many changes nothing";
    locked.LockWindowWhileBusy(child);
    EXPECT_EQ(InputReaching(), 0) << "still locks after it";
    locked.UnlockWindowAfterBusy(child, false);
}

TEST_F(UtilLockedWindowsTest, TheTwoMessagesLockAndUnlockASubclassedWindow)
{
    locked.LockWindowWhileBusy(child);
    locked.UnlockWindowAfterBusy(child, false);
    TakeCalls();
    childScript.ClearSeen();
    EXPECT_EQ(SendMessage(child, WM_APP_LOCKED_WINDOW_LOCK, 0, 0), 0);
    EXPECT_EQ(InputReaching(), 0);
    EXPECT_EQ(SendMessage(child, WM_APP_LOCKED_WINDOW_UNLOCK, 1, 0), 0);
    EXPECT_EQ(InputReaching(), 5);
    EXPECT_EQ(childScript.Seen({WM_APP_LOCKED_WINDOW_LOCK, WM_APP_LOCKED_WINDOW_UNLOCK}), std::vector<UINT>{})
        << "the subclass takes them";
    EXPECT_EQ(TakeCalls(), (std::vector<ServiceCall>{{child, 'r', false, false}, {child, 'r', true, true}}));
}

TEST_F(UtilLockedWindowsTest, ADestroyedLockedWindowLosesItsRecordAndLaterCallsReturnAtOnce)
{
    locked.LockWindowWhileBusy(child);
    childScript.ClearSeen();
    DestroyWindow(child);
    EXPECT_EQ(childScript.Seen({WM_NCDESTROY}), std::vector<UINT>{WM_NCDESTROY}) << "the window's own still runs";
    TakeCalls();
    clock.Advance(500);
    locked.SetLockedWindowProgress(child, 50);
    locked.UnlockWindowAfterBusy(child, true);
    locked.LockWindowWhileBusy(child);
    EXPECT_EQ(TakeCalls(), std::vector<ServiceCall>{});
}

TEST_F(UtilLockedWindowsTest, AMouseMessageGoesToTheFirstWindowUnderTheCursorAndTheCaptureComesBack)
{
    ScriptedWindow takerScript([](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_LBUTTONDOWN)
            SetCapture(window);
        return std::nullopt;
    });
    const HWND taker = takerScript.Create(parent, WS_CHILD | WS_VISIBLE, RECT{10, 150, 110, 160});
    PostMouseInput(WM_MOUSEMOVE, POINT{100 + 30, 100 + 155}, 0);
    DrainMessages();
    EXPECT_EQ(IsPointOverWindow(taker, POINT{130, 255}), taker);
    EXPECT_EQ(IsPointOverWindow(parent, POINT{130, 255}), nullptr) << "its child is found there";
    EXPECT_EQ(IsPointOverWindow(child, POINT{130, 255}), nullptr);
    EXPECT_EQ(IsPointOverWindow(taker, POINT{300, 255}), nullptr);

    SetCapture(child);
    EXPECT_FALSE(ForwardMouseToWindows(WM_LBUTTONDOWN, MK_LBUTTON, 0, {nullptr, child}));
    takerScript.ClearSeen();
    EXPECT_TRUE(ForwardMouseToWindows(WM_LBUTTONDOWN, MK_LBUTTON, 0, {nullptr, child, taker}));
    EXPECT_EQ(takerScript.Seen({WM_LBUTTONDOWN}), std::vector<UINT>{WM_LBUTTONDOWN});
    EXPECT_EQ(GetCapture(), child) << "given back";

    LPARAM seen = 0;
    ScriptedWindow moveScript([&seen](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_MOUSEMOVE)
            seen = lParam;
        return std::nullopt;
    });
    const HWND mover = moveScript.Create(parent, WS_CHILD | WS_VISIBLE, RECT{150, 0, 200, 10});
    EXPECT_TRUE(ForwardMouseToWindows(WM_MOUSEMOVE, 0, 0, {mover, taker}));
    EXPECT_EQ(seen, MAKELPARAM(static_cast<WORD>(30 - 150), 155)) << "a move goes to the first, in its coordinates";
    ReleaseCapture();
    DestroyWindow(mover);
    DestroyWindow(taker);
}

TEST(UtilLockedWindowsThreads, AnUnlockFromAWorkerLeavesDrawingOnWhileTheWindowsThreadRunsItsOwnGuards)
{
    const CGrfxServices services;
    ScriptedWindow parentScript;
    ScriptedWindow childScript;
    const HWND parent = parentScript.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 260});
    const HWND child = childScript.Create(parent, WS_CHILD | WS_VISIBLE, RECT{20, 20, 180, 140});
    DrainMessages();
    CUtilLockedWindows& locked = CUtilLockedWindows::Instance();
    for (int round = 0; round < 20; ++round) {
        locked.LockWindowWhileBusy(child);
        std::atomic<bool> done = false;
        std::thread worker([&] {
            for (int percent = 0; percent <= 100; percent += 10)
                locked.SetLockedWindowProgress(child, percent);
            locked.UnlockWindowAfterBusy(child, true);
            done = true;
        });
        while (!done) {
            const CGrfxSetRedraw guard(child);
            DrainMessages();
        }
        worker.join();
        EXPECT_EQ(GetRedrawCounter(child, false), 0) << round;
    }
    childScript.ClearSeen();
    InvalidateRect(child, nullptr, FALSE);
    DrainMessages();
    EXPECT_EQ(childScript.Seen({WM_PAINT}), std::vector<UINT>{WM_PAINT}) << "drawing is on";
    DestroyWindow(parent);
}

}  // namespace
