/*
 * Drives one tooltip window through its life by scripted pointer moves and a manual clock. The
 * tool watches its owner window, so a pointer move pumped through that window is what starts the
 * delay, and advancing the clock is what ends it. The stages share one tip and one tool structure,
 * so each depends on the state the stage before it left behind.
 */
#include "platform/ui/input/Activation.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Tooltip.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring TipText(HWND tip)
{
    wchar_t text[128] = {};
    GetWindowText(tip, text, 128);
    return text;
}

POINT OnScreen(HWND window, POINT client)
{
    ClientToScreen(window, &client);
    return client;
}

// The pointer from outside every tool onto the client point, resting there as long as asked.
void RestOn(ManualClock& clock, HWND window, POINT client, DWORD milliseconds)
{
    // Client point 150,150 lies in the window but outside both tool rectangles used here, so the
    // second move counts as a fresh entry and starts the delay anew.
    MoveTo(OnScreen(window, POINT{150, 150}));
    PumpUntilIdle();
    MoveTo(OnScreen(window, client));
    PumpUntilIdle();
    clock.Advance(milliseconds);
    PumpUntilIdle();
}

}  // namespace

TEST(Tooltip, AWatchedWindowsToolShowsItsOwnTextAfterTheDelaySetAndFollowsItsChanges)
{
    ManualClock clock;
    ScriptedWindow script;
    const HWND window = script.Create(nullptr, WS_VISIBLE, RECT{200, 200, 500, 400});
    SetActiveWindow(window);
    const HWND tip = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kTooltipClassName, L"",
        WS_POPUP, 0, 0, 0, 0, window, nullptr, nullptr, nullptr);
    ASSERT_NE(tip, nullptr);
    TOOLINFOW tool;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = window;
    tool.uId = 9;
    tool.rect = RECT{10, 10, 60, 40};
    tool.lpszText = const_cast<LPWSTR>(L"Rooms");
    ASSERT_TRUE(SendMessage(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)));
    SendMessage(tip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(200, 0));

    RestOn(clock, window, POINT{20, 20}, 200);
    ASSERT_TRUE(IsWindowVisible(tip)) << "the watched window's moves reach the tip";
    EXPECT_EQ(TipText(tip), L"Rooms");
    EXPECT_TRUE(script.Seen({WM_NOTIFY}).empty()) << "a tool with a text of its own asks nothing";

    tool.lpszText = const_cast<LPWSTR>(L"Rooms and equipment");
    SendMessage(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    EXPECT_EQ(TipText(tip), L"Rooms and equipment");
    RECT wide{};
    GetWindowRect(tip, &wide);

    SendMessage(tip, TTM_POP, 0, 0);
    EXPECT_FALSE(IsWindowVisible(tip));
    // The answer is the width limit held before; -1 means that there was none, so the earlier text
    // was measured on one line.
    EXPECT_EQ(SendMessage(tip, TTM_SETMAXTIPWIDTH, 0, 40), -1);
    // Moved off the tool and back, the tip shows again, its text wrapped to the width.
    tool.rect = RECT{10, 10, 100, 40};
    SendMessage(tip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    // At x 90 the pointer is right of the old edge at 60 but inside the new one at 100, so only
    // the new rectangle can show the tip.
    RestOn(clock, window, POINT{90, 20}, 200);
    ASSERT_TRUE(IsWindowVisible(tip)) << "over the tool's new rectangle";
    RECT narrow{};
    GetWindowRect(tip, &narrow);
    EXPECT_LT(narrow.right - narrow.left, wide.right - wide.left);
    EXPECT_GT(narrow.bottom - narrow.top, wide.bottom - wide.top);

    SendMessage(tip, TTM_ACTIVATE, FALSE, 0);
    EXPECT_FALSE(IsWindowVisible(tip));
    // Five times the delay of 200, so a tip still hidden is not merely late.
    RestOn(clock, window, POINT{20, 20}, 1000);
    EXPECT_FALSE(IsWindowVisible(tip)) << "inactive";

    SendMessage(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // Active again, so that only the missing tool can keep the tip hidden.
    SendMessage(tip, TTM_ACTIVATE, TRUE, 0);
    RestOn(clock, window, POINT{20, 20}, 1000);
    EXPECT_FALSE(IsWindowVisible(tip)) << "no tool left";
    DestroyWindow(tip);
    DestroyWindow(window);
}
