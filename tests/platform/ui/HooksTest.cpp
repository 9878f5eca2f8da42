#include "platform/ui/input/Activation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/messages/Hooks.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/processes/Thread.h"
#include "platform/win/sync/Wait.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <utility>
#include <vector>

namespace {

// What the hooks of a test see and do; hook procedures are plain functions.
struct HookRecord {
    HHOOK hook = nullptr;
    std::vector<UINT> messages;
    std::vector<std::pair<WPARAM, bool>> keys;  // the key and whether VK_RMENU was down
    int wheelRemainder = 0;
    bool unhookInside = false;
    WPARAM eatKey = 0;
};

thread_local HookRecord* t_record = nullptr;

// Presses vanish, releases become moves, the wheel comes in whole notches.
LRESULT RedirectingHook(int code, WPARAM wParam, LPARAM lParam)
{
    auto* const message = reinterpret_cast<MSG*>(lParam);
    if (wParam == PM_REMOVE) {
        t_record->messages.push_back(message->message);
        if (message->message == WM_LBUTTONDOWN) {
            message->hwnd = nullptr;
        } else if (message->message == WM_LBUTTONUP) {
            message->message = WM_MOUSEMOVE;
        } else if (message->message == WM_MOUSEWHEEL) {
            t_record->wheelRemainder += static_cast<SHORT>(HIWORD(message->wParam));
            const int notches = t_record->wheelRemainder / 120;
            t_record->wheelRemainder -= notches * 120;
            message->wParam = MAKEWPARAM(LOWORD(message->wParam), static_cast<WORD>(notches * 120));
        }
    }
    if (t_record->unhookInside)
        UnhookWindowsHookEx(t_record->hook);
    return CallNextHookEx(t_record->hook, code, wParam, lParam);
}

LRESULT KeyboardHook(int code, WPARAM wParam, LPARAM lParam)
{
    t_record->keys.emplace_back(wParam, GetKeyState(VK_RMENU) < 0);
    if (wParam == t_record->eatKey)
        return 1;
    return CallNextHookEx(t_record->hook, code, wParam, lParam);
}

LRESULT CountingHook(int code, WPARAM wParam, LPARAM lParam)
{
    t_record->messages.push_back(reinterpret_cast<const MSG*>(lParam)->message);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A creation hook that gives each new window a procedure of its own, noting the messages it takes.
std::vector<std::pair<HWND, UINT>> g_subclassedSaw;
LRESULT SubclassedProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    g_subclassedSaw.emplace_back(window, message);
    return DefWindowProc(window, message, wParam, lParam);
}

LRESULT SubclassingHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto made = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_CREATEWND && reinterpret_cast<const CBT_CREATEWND*>(lParam)->lpcs->cx == 77) {
        t_record->messages.push_back(static_cast<UINT>(g_subclassedSaw.size()));
        SetWindowLongPtr(made, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassedProcedure));
    }
    return CallNextHookEx(t_record->hook, code, wParam, lParam);
}

class HooksTest : public testing::Test {
protected:
    void SetUp() override
    {
        t_record = &record;
        window = script.Create(nullptr, WS_VISIBLE, RECT{15000, 15000, 15100, 15100});
        SetActiveWindow(window);
        PumpUntilIdle();
        log.Clear();
    }
    void TearDown() override
    {
        if (record.hook)
            UnhookWindowsHookEx(record.hook);
        ReleaseCapture();
        DestroyWindow(window);
        PumpUntilIdle();
        t_record = nullptr;
    }

    HookRecord record;
    InputLog log;
    LoggedWindow script{log, false};
    HWND window = nullptr;
};

}  // namespace

TEST_F(HooksTest, AGetMessageHookReaddressesAndTurnsMessages)
{
    record.hook = SetWindowsHookExW(WH_GETMESSAGE, RedirectingHook, nullptr, GetCurrentThreadId());
    ASSERT_NE(record.hook, nullptr);
    Press(POINT{15050, 15050});
    Release(POINT{15050, 15050});
    PumpUntilIdle();
    EXPECT_TRUE(log.Of(window, {WM_LBUTTONDOWN}).empty()) << "the press went to no window";
    EXPECT_TRUE(log.Of(window, {WM_LBUTTONUP}).empty());
    EXPECT_EQ(log.Of(window, {WM_MOUSEMOVE}).size(), 1u) << "the release came as a move";
    EXPECT_EQ(record.messages.front(), static_cast<UINT>(WM_LBUTTONDOWN));
}

TEST_F(HooksTest, AGetMessageHookSumsSmallWheelTurnsIntoNotches)
{
    record.hook = SetWindowsHookExW(WH_GETMESSAGE, RedirectingHook, nullptr, GetCurrentThreadId());
    for (int turn = 0; turn < 3; ++turn)
        Wheel(POINT{15050, 15050}, 40);
    PumpUntilIdle();
    std::vector<int> deltas;
    for (const LoggedMessage& wheel : log.Of(window, {WM_MOUSEWHEEL}))
        deltas.push_back(static_cast<SHORT>(HIWORD(wheel.wParam)));
    EXPECT_EQ(deltas, (std::vector<int>{0, 0, 120}));
}

TEST_F(HooksTest, AKeyboardHookSeesAltBothWaysWithItsSideAndMayEatAKey)
{
    record.hook = SetWindowsHookExW(WH_KEYBOARD, KeyboardHook, nullptr, GetCurrentThreadId());
    record.eatKey = 'Q';
    Key(window, {VK_MENU, true, true});
    Key(window, {VK_MENU, false, true});
    Key(window, {'Q', true, false, L'q'});
    Key(window, {'Q', false});
    PumpUntilIdle();
    using Seen = std::pair<WPARAM, bool>;
    EXPECT_EQ(record.keys, (std::vector<Seen>{{VK_MENU, true}, {VK_MENU, false}, {'Q', false}, {'Q', false}}));
    EXPECT_EQ(log.MessagesOf(window, {WM_SYSKEYDOWN, WM_SYSKEYUP, WM_KEYDOWN, WM_KEYUP, WM_CHAR}),
        (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYUP})) << "Q was eaten both ways";
    const auto altDown = log.Of(window, {WM_SYSKEYDOWN});
    EXPECT_EQ(altDown[0].wParam, static_cast<WPARAM>(VK_MENU));
    EXPECT_EQ(LOWORD(altDown[0].lParam), 1) << "the repeat count";
}

TEST_F(HooksTest, HooksChainNewestFirstAndUnhookingInsideIsSafe)
{
    const HHOOK older = SetWindowsHookExW(WH_GETMESSAGE, CountingHook, nullptr, GetCurrentThreadId());
    record.hook = SetWindowsHookExW(WH_GETMESSAGE, RedirectingHook, nullptr, GetCurrentThreadId());
    record.unhookInside = true;
    Press(POINT{15050, 15050});
    PumpUntilIdle();
    // The newer hook took the press off its window and unhooked itself; the older one still ran.
    EXPECT_EQ(record.messages, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
    record.messages.clear();
    Release(POINT{15050, 15050});
    PumpUntilIdle();
    EXPECT_EQ(record.messages, (std::vector<UINT>{WM_LBUTTONUP})) << "only the older one is left";
    EXPECT_EQ(log.Of(window, {WM_LBUTTONUP}).size(), 1u);
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(UnhookWindowsHookEx(record.hook));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HOOK_HANDLE);
    record.hook = nullptr;
    EXPECT_TRUE(UnhookWindowsHookEx(older));
}

TEST_F(HooksTest, ACreationHookSubclassesTheNewWindowBeforeItsFirstMessage)
{
    g_subclassedSaw.clear();
    record.hook = SetWindowsHookExW(WH_CBT, SubclassingHook, nullptr, GetCurrentThreadId());
    const HWND made = CreateWindowEx(0, L"Static", L"", WS_CHILD, 0, 0, 77, 10, window, nullptr, nullptr, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(record.messages, (std::vector<UINT>{0})) << "one window made, hooked before any message";
    ASSERT_FALSE(g_subclassedSaw.empty());
    EXPECT_EQ(g_subclassedSaw.front(), std::make_pair(made, static_cast<UINT>(WM_NCCREATE)));
    DestroyWindow(made);
}

TEST_F(HooksTest, HooksAreTheCallingThreadsOnly)
{
    const struct {
        const char* name;
        int kind;
        DWORD thread;
        DWORD error;
    } refused[] = {
        {"every thread", WH_GETMESSAGE, 0, ERROR_INVALID_PARAMETER},
        {"another thread", WH_KEYBOARD, GetCurrentThreadId() + 1, ERROR_INVALID_PARAMETER},
        {"another kind", 7, GetCurrentThreadId(), ERROR_INVALID_HOOK_FILTER},
    };
    for (const auto& c : refused) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(SetWindowsHookExW(c.kind, CountingHook, nullptr, c.thread), nullptr) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }

    record.hook = SetWindowsHookExW(WH_GETMESSAGE, CountingHook, nullptr, GetCurrentThreadId());
    std::atomic<int> otherTaken = 0;
    ScriptedWindow otherScript;
    WindowThread other([&] { return otherScript.Create(nullptr, WS_VISIBLE, RECT{15200, 15000, 15300, 15100}); },
        [&](HANDLE release) {
            WaitForSingleObject(release, INFINITE);
            otherTaken = static_cast<int>(PumpUntilIdle().size());
        });
    Click(POINT{15250, 15050});
    other.Join();
    PumpUntilIdle();
    EXPECT_GE(otherTaken, 3);
    EXPECT_TRUE(record.messages.empty()) << "the other thread's messages pass no hook of this one";
}
