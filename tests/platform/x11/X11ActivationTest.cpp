#include "platform/ui/Activation.h"
#include "platform/ui/WindowLifetime.h"
#include "platform/ui/WindowMessages.h"
#include "platform/ui/WindowState.h"
#include "platform/ui/WindowStyles.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace x11::test;

TEST(X11ActivationTest, TheDisplaysFocusActivatesAndItsLeavingDeactivatesTheProgram)
{
    ScriptedWindow first;
    ScriptedWindow second;
    const HWND one = first.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
    SetWindowText(one, L"First");
    const HWND other = second.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{400, 100, 600, 300});
    SetWindowText(other, L"Second");
    ASSERT_TRUE(PumpUntil([] { return XWindowTitled("First") != 0 && XWindowTitled("Second") != 0; }));
    SetActiveWindow(one);

    second.ClearSeen();
    RunCommand("xdotool windowfocus " + std::to_string(XWindowTitled("Second")));
    EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == other; })) << "the focus activates";
    EXPECT_EQ(second.Seen({WM_NCACTIVATE, WM_ACTIVATE}), (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE}));

    first.ClearSeen();
    second.ClearSeen();
    RunCommand("xdotool windowfocus $(xwininfo -root | awk '/Window id/ {print $4}')");
    EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == nullptr; })) << "another client's focus deactivates";
    EXPECT_EQ(second.Seen({WM_ACTIVATE, WM_ACTIVATEAPP}), (std::vector<UINT>{WM_ACTIVATE, WM_ACTIVATEAPP}));
    EXPECT_EQ(first.Seen({WM_ACTIVATEAPP}), (std::vector<UINT>{WM_ACTIVATEAPP}));
    DestroyWindow(other);
    DestroyWindow(one);
}
