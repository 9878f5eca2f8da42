#include "platform/ui/Activation.h"
#include "platform/ui/WindowLifetime.h"
#include "platform/ui/WindowMessages.h"
#include "platform/ui/WindowState.h"
#include "platform/ui/WindowStyles.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

using namespace x11::test;

namespace {

unsigned long FocusedXWindow()
{
    return std::stoul("0" + RunCommand("xdotool getwindowfocus 2>/dev/null").output);
}

// Two windows of the program and another client's: the program's activation moves the display's
// focus, the display's focus activates, and another client's focus deactivates the program. A
// window manager is asked to activate; without one the focus is set directly.
void ExpectActivationFollowsTheFocus(bool managed)
{
    const std::string activate = managed ? "xdotool windowactivate --sync " : "xdotool windowfocus --sync ";
    ScriptedWindow first;
    ScriptedWindow second;
    const HWND one = first.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
    SetWindowText(one, L"First");
    const HWND other = second.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{400, 100, 600, 300});
    SetWindowText(other, L"Second");
    const pid_t client = Start({"xmessage", "-title", "Other", "-geometry", "+700+500", "other"});
    ASSERT_TRUE(PumpUntil([] {
        return XWindowTitled("First") != 0 && XWindowTitled("Second") != 0 && XWindowTitled("Other") != 0;
    }));

    // Without a manager the program's last show keeps the focus. A manager's own choice for a new
    // window depends on when it saw each map, which a loaded machine reorders, so it is told.
    if (managed)
        RunCommand(activate + std::to_string(XWindowTitled("Other")));
    const char* const settled = managed ? "Other" : "Second";
    EXPECT_TRUE(PumpUntil([&] {
        return FocusedXWindow() == XWindowTitled(settled) && GetActiveWindow() == (managed ? nullptr : other);
    }));
    PumpUntil([] { return false; }, 50);
    first.ClearSeen();
    RunCommand(activate + std::to_string(XWindowTitled("First")));
    EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == one; })) << "the display's focus activates";
    PumpUntil([] { return false; }, 50);
    EXPECT_EQ(first.Seen({WM_NCACTIVATE, WM_ACTIVATE}), (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE}));

    SetActiveWindow(other);
    EXPECT_TRUE(PumpUntil([] { return FocusedXWindow() == XWindowTitled("Second"); }))
        << "the program's activation moves the display's focus";
    PumpUntil([] { return false; }, 50);
    EXPECT_EQ(GetActiveWindow(), other) << "and the display's focus agrees";

    first.ClearSeen();
    second.ClearSeen();
    RunCommand(activate + std::to_string(XWindowTitled("Other")));
    EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == nullptr; })) << "another client's focus deactivates";
    EXPECT_EQ(second.Seen({WM_ACTIVATE, WM_ACTIVATEAPP}), (std::vector<UINT>{WM_ACTIVATE, WM_ACTIVATEAPP}));
    EXPECT_EQ(first.Seen({WM_ACTIVATEAPP}), (std::vector<UINT>{WM_ACTIVATEAPP}));

    kill(client, SIGTERM);
    ExitStatus(client, 2000);
    DestroyWindow(other);
    DestroyWindow(one);
}

}  // namespace

TEST(X11ActivationTest, ActivationFollowsTheDisplaysFocus)
{
    ExpectActivationFollowsTheFocus(false);
}

TEST(X11ActivationTest, ActivationFollowsTheWindowManagersFocus)
{
    const WindowManager manager;
    if (!manager.Running())
        GTEST_SKIP() << "openbox is not installed (Debian package openbox, tools/apt-packages.txt)";
    ExpectActivationFollowsTheFocus(true);
}
