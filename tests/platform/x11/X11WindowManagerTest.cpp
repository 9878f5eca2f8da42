/*
 * Checks the layer's windows from outside: xprop, xwininfo, wmctrl and xdotool read or change them
 * on the X display, and the tests compare that with what the Win32-style calls do and report. The
 * same hint checks run once on the plain display and once under a window manager that the fixture
 * holds for the length of a test. The X server and the manager answer in their own time, so
 * changes are awaited with PumpUntil before they are judged. Windows are found by title, which is
 * why each test sets one before it looks anything up.
 */
#include "platform/ui/input/InputDefaults.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowPlacement.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace x11::test;

namespace {

class ManagedWindowsTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!m_manager.Running())
            GTEST_SKIP() << "openbox is not installed (Debian package openbox, tools/apt-packages.txt)";
    }

    // Constructed with the fixture, so SetUp can already ask whether it runs, and destroyed only
    // after the test body is done.
    WindowManager m_manager;
};

// Returns xprop's whole output, which repeats the property's name, so callers search it for a
// piece of text. That piece must not be contained in the name itself, or the search would succeed
// whatever the value is.
std::string Property(unsigned long window, const char* name)
{
    return RunCommand("xprop -id " + std::to_string(window) + " " + name).output;
}

// A main frame, a topmost dialog that it owns, and a tool window's popup, as the display sees them.
void ExpectHints()
{
    ScriptedWindow main;
    const HWND frame = main.Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 500, 400});
    SetWindowText(frame, L"Zeitplan – Übersicht");
    ScriptedWindow owned;
    const HWND dialog = owned.Create(frame, WS_POPUP | WS_CAPTION, RECT{150, 150, 350, 300}, 0, WS_EX_TOPMOST);
    SetWindowText(dialog, L"Owned");
    ShowWindow(dialog, SW_SHOWNOACTIVATE);
    ScriptedWindow popup;
    const HWND menu = popup.Create(nullptr, WS_POPUP, RECT{640, 480, 740, 560}, 0, WS_EX_TOOLWINDOW);
    SetWindowText(menu, L"Popup");
    ShowWindow(menu, SW_SHOWNOACTIVATE);

    // An id of 0 means that no window has the title yet. A failed ASSERT leaves only this
    // function, not the test that called it.
    ASSERT_TRUE(PumpUntil([] { return XWindowTitled("Popup") != 0 && XWindowTitled("Owned") != 0; }));
    const unsigned long frameId = XWindowTitled("Zeitplan – Übersicht");
    ASSERT_NE(frameId, 0u) << "found by its title in UTF-8";
    EXPECT_NE(Property(frameId, "_NET_WM_WINDOW_TYPE").find("_NET_WM_WINDOW_TYPE_NORMAL"), std::string::npos);
    EXPECT_NE(Property(frameId, "_NET_WM_NAME").find("\"Zeitplan – Übersicht\""), std::string::npos);
    EXPECT_NE(Property(frameId, "WM_PROTOCOLS").find("WM_DELETE_WINDOW"), std::string::npos);

    const unsigned long dialogId = XWindowTitled("Owned");
    // xprop prints the owner as a hexadecimal id, while std::to_string gives the decimal form used
    // on the command lines: 4194311 is looked for as "window id # 0x400007".
    char frameHex[32];
    std::snprintf(frameHex, sizeof frameHex, "window id # 0x%lx", frameId);
    EXPECT_NE(Property(dialogId, "WM_TRANSIENT_FOR").find(frameHex), std::string::npos)
        << Property(dialogId, "WM_TRANSIENT_FOR");
    EXPECT_NE(Property(dialogId, "_NET_WM_WINDOW_TYPE").find("_NET_WM_WINDOW_TYPE_DIALOG"), std::string::npos);
    const std::string states = Property(dialogId, "_NET_WM_STATE");
    EXPECT_NE(states.find("_NET_WM_STATE_ABOVE"), std::string::npos) << states;
    EXPECT_NE(states.find("_NET_WM_STATE_SKIP_TASKBAR"), std::string::npos) << states;

    // The numbers are the left and top of the popup's RECT. Override redirect keeps a window
    // manager from placing or framing the window, so the same position is expected with and
    // without one.
    const std::string placed = RunCommand("xwininfo -id " + std::to_string(XWindowTitled("Popup"))).output;
    EXPECT_NE(placed.find("Absolute upper-left X:  640"), std::string::npos) << placed;
    EXPECT_NE(placed.find("Absolute upper-left Y:  480"), std::string::npos) << placed;
    EXPECT_NE(placed.find("Override Redirect State: yes"), std::string::npos) << placed;
    DestroyWindow(menu);
    DestroyWindow(dialog);
    DestroyWindow(frame);
}

}  // namespace

// No manager is started here, so the hints read back have to come from the windows themselves.
TEST(X11HintsTest, WindowsTellTheirKindStatesOwnerAndTitle)
{
    ExpectHints();
}

TEST_F(ManagedWindowsTest, WindowsTellTheManagerTheirKindStatesOwnerAndTitle)
{
    ExpectHints();
}

TEST_F(ManagedWindowsTest, TheManagersCloseAndMoveReachTheWindow)
{
    std::vector<RECT> asked;
    // Turns the position and size in WINDOWPOS into left, top, right and bottom, and gives no
    // answer of its own to any message.
    ScriptedWindow frame([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_WINDOWPOSCHANGING) {
            const auto* const position = reinterpret_cast<const WINDOWPOS*>(lParam);
            asked.push_back(RECT{position->x, position->y, position->x + position->cx, position->y + position->cy});
        }
        return std::nullopt;
    });
    const HWND window = frame.Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{200, 200, 500, 400});
    SetWindowText(window, L"Managed");
    ASSERT_TRUE(PumpUntil([] { return RunCommand("wmctrl -l").output.find("Managed") != std::string::npos; }))
        << "the manager took the window";

    // Creating and first placing the window may already have recorded rectangles; after clearing,
    // whatever is recorded comes from the move below.
    asked.clear();
    // The arguments are gravity, x, y, width and height, and -1 keeps a size as it is. The window
    // is 300 by 200, so moving it to 320,240 must give 620 on the right and 440 at the bottom.
    RunCommand("wmctrl -r Managed -e 0,320,240,-1,-1");
    EXPECT_TRUE(PumpUntil([&] {
        RECT rect{};
        GetWindowRect(window, &rect);
        return rect == (RECT{320, 240, 620, 440});
    })) << "the manager's move reaches the layer's rectangle";
    EXPECT_FALSE(asked.empty()) << "through WM_WINDOWPOSCHANGING";

    RunCommand("wmctrl -c Managed");
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); })) << "closed through SC_CLOSE and WM_CLOSE";
    // The system command has to come before the close. No DestroyWindow follows, because the close
    // has already ended the window.
    const auto seen = frame.Seen({WM_SYSCOMMAND, WM_CLOSE});
    EXPECT_EQ(seen, (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE}));
}

TEST_F(ManagedWindowsTest, TheManagersStatesAndTheProgramsFollowEachOther)
{
    ScriptedWindow frame;
    const HWND window = frame.Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{200, 200, 500, 400});
    SetWindowText(window, L"States");
    ASSERT_TRUE(PumpUntil([] { return RunCommand("wmctrl -l").output.find("States") != std::string::npos; }));
    const std::string id = std::to_string(XWindowTitled("States"));

    ShowWindow(window, SW_MINIMIZE);
    // WM_STATE is written by the window manager and not by the program, so "Iconic" proves that
    // the manager carried out the minimising.
    EXPECT_TRUE(PumpUntil([&] { return Property(XWindowTitled("States"), "WM_STATE").find("Iconic") != std::string::npos; }))
        << "the manager iconifies the window";
    // Drops what the minimising left behind, so the list compared below holds only the
    // WM_SYSCOMMAND that the manager's restore caused.
    frame.ClearSeen();
    RunCommand("xdotool windowactivate " + id);
    EXPECT_TRUE(PumpUntil([&] { return !IsIconic(window); })) << "the manager's restore reaches the window";
    EXPECT_EQ(frame.Seen({WM_SYSCOMMAND}), (std::vector<UINT>{WM_SYSCOMMAND}));

    // Here the manager changes the state and the window follows; the SW_RESTORE after it goes the
    // other way, from the program to the manager.
    RunCommand("wmctrl -r States -b add,maximized_vert,maximized_horz");
    EXPECT_TRUE(PumpUntil([&] { return IsZoomed(window) != FALSE; })) << "the manager's maximise";
    ShowWindow(window, SW_RESTORE);
    EXPECT_TRUE(PumpUntil([&] {
        return Property(XWindowTitled("States"), "_NET_WM_STATE").find("MAXIMIZED") == std::string::npos;
    })) << "the program's restore reaches the manager";
    // The condition is never true, so this pumps for its whole limit on purpose: a late answer
    // from the manager would get the chance to maximise the window again before the last check.
    PumpUntil([] { return false; }, 100);
    EXPECT_FALSE(IsZoomed(window)) << "and stays";
    DestroyWindow(window);
}

// Without a manager to iconify it, minimising has to unmap the window and restoring has to map it
// again, which xwininfo shows as its map state.
TEST(X11StatesTest, AMinimisedWindowLeavesABareDisplay)
{
    ScriptedWindow frame;
    const HWND window = frame.Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{200, 200, 500, 400});
    SetWindowText(window, L"Bare");
    ASSERT_TRUE(PumpUntil([] { return XWindowTitled("Bare") != 0; }));
    const std::string id = std::to_string(XWindowTitled("Bare"));
    // Asks by the id taken while the window was known by its title, so each later answer is about
    // that same X window.
    const auto mapState = [&] { return RunCommand("xwininfo -id " + id + " | grep 'Map State'").output; };
    ASSERT_TRUE(PumpUntil([&] { return mapState().find("IsViewable") != std::string::npos; }));
    ShowWindow(window, SW_MINIMIZE);
    EXPECT_TRUE(PumpUntil([&] { return mapState().find("IsUnMapped") != std::string::npos; }));
    ShowWindow(window, SW_RESTORE);
    EXPECT_TRUE(PumpUntil([&] { return mapState().find("IsViewable") != std::string::npos; }));
    DestroyWindow(window);
}
