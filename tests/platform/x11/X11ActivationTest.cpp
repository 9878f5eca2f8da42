#include "platform/ui/input/Activation.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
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

// The server's focus leaves the program just as it activates another of its windows, before that
// window's focus request reaches the server: the window stays active, and is neither deactivated
// nor activated again (which would also raise it above the windows shown after it).
TEST(X11ActivationTest, AFocusThatLeavesAsTheProgramActivatesAWindowLeavesItActive)
{
    ScriptedWindow first;
    ScriptedWindow second;
    const HWND one = first.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
    SetWindowText(one, L"First");
    const HWND other = second.Create(nullptr, WS_POPUP, RECT{400, 100, 600, 300});
    SetWindowText(other, L"Second");
    ASSERT_TRUE(PumpUntil([] { return XWindowTitled("First") != 0 && FocusedXWindow() == XWindowTitled("First"); }));

    // Another client takes the focus and holds the server, so that the program's display thread
    // sees the focus go and waits for the server's word on where, while the program activates.
    xcb_connection_t* const client = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(client), 0);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(client)).data->root;
    xcb_set_input_focus(client, XCB_INPUT_FOCUS_POINTER_ROOT, root, XCB_CURRENT_TIME);
    xcb_grab_server(client);
    xcb_flush(client);
    // Let go from a thread of its own, as nothing here may wait on the held server.
    std::thread release([client] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        xcb_ungrab_server(client);
        std::free(xcb_get_input_focus_reply(client, xcb_get_input_focus(client), nullptr));
    });
    PumpUntil([] { return false; }, 300);
    ShowWindow(other, SW_SHOW);
    second.ClearSeen();
    release.join();

    EXPECT_TRUE(PumpUntil([] { return FocusedXWindow() == XWindowTitled("Second"); }));
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(second.Seen({WM_ACTIVATE, WM_ACTIVATEAPP}), std::vector<UINT>{});
    xcb_disconnect(client);
    DestroyWindow(other);
    DestroyWindow(one);
}

// The display focuses a window under a modal dialog, as a click on it or the manager's list of windows
// does: the disabled window is not activated, and the focus goes back to the dialog, which keeps the keys.
void ExpectAFocusedDisabledOwnerPassesTheFocusToItsDialog(bool managed)
{
    ScriptedWindow owner;
    ScriptedWindow dialog;
    const HWND frame = owner.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{100, 100, 500, 400});
    SetWindowText(frame, L"Owner");
    const HWND modal = dialog.Create(frame, WS_POPUP | WS_VISIBLE, RECT{200, 200, 400, 300});
    SetWindowText(modal, L"Modal");
    EnableWindow(frame, FALSE);
    SetActiveWindow(modal);
    ASSERT_TRUE(PumpUntil([] { return XWindowTitled("Modal") != 0 && FocusedXWindow() == XWindowTitled("Modal"); }));
    owner.ClearSeen();

    RunCommand((managed ? "xdotool windowactivate " : "xdotool windowfocus ") + std::to_string(XWindowTitled("Owner")));
    PumpUntil([] { return false; }, 300);
    EXPECT_TRUE(PumpUntil([] { return FocusedXWindow() == XWindowTitled("Modal"); })) << "the focus goes back";
    EXPECT_EQ(GetActiveWindow(), modal);
    EXPECT_EQ(owner.Seen({WM_ACTIVATE}), std::vector<UINT>{});
    DestroyWindow(modal);
    DestroyWindow(frame);
}

TEST(X11ActivationTest, AFocusedDisabledOwnerPassesTheFocusToItsDialog)
{
    ExpectAFocusedDisabledOwnerPassesTheFocusToItsDialog(false);
    const WindowManager manager;
    if (!manager.Running())
        GTEST_SKIP() << "openbox is not installed (Debian package openbox, tools/apt-packages.txt)";
    ExpectAFocusedDisabledOwnerPassesTheFocusToItsDialog(true);
}
