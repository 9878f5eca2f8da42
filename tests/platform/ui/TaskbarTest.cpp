/*
 * Checks the rule that decides whether a window gets a taskbar button, from its owner, its
 * extended style and whether it is a child.
 */
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

// WS_EX_APPWINDOW wins over both an owner and the tool style. Without it, a window shows only if
// it has no owner and is not a tool window. The windows are never made visible, so the answer does
// not depend on that.
TEST(Taskbar, ButtonsForUnownedWindowsWithoutTheToolStyleAndForAppWindows)
{
    ScriptedWindow ownerScript;
    const HWND owner = ownerScript.Create(nullptr, WS_POPUP, RECT{0, 0, 10, 10});
    const struct {
        const char* window;
        bool owned;
        DWORD exStyle;
        BOOL shows;
    } cases[] = {
        {"unowned", false, 0, TRUE},
        {"unowned tool window", false, WS_EX_TOOLWINDOW, FALSE},
        {"owned", true, 0, FALSE},
        {"owned app window", true, WS_EX_APPWINDOW, TRUE},
        {"tool and app window", false, WS_EX_TOOLWINDOW | WS_EX_APPWINDOW, TRUE},
    };
    for (const auto& c : cases) {
        ScriptedWindow script;
        const HWND window = script.Create(c.owned ? owner : nullptr, WS_POPUP, RECT{0, 0, 10, 10}, 0, c.exStyle);
        EXPECT_EQ(ShowsOnTaskbar(window), c.shows) << c.window;
        DestroyWindow(window);
    }

    ScriptedWindow barScript;
    const HWND bar = barScript.Create(nullptr, WS_POPUP, RECT{0, 0, 10, 10}, 0, WS_EX_TOOLWINDOW);
    // The tool bit is cleared before the app bit is added, and the answer must follow the changed
    // style, not the one given at creation.
    SetWindowLongPtr(bar, GWL_EXSTYLE, (GetWindowLongPtr(bar, GWL_EXSTYLE) & ~WS_EX_TOOLWINDOW) | WS_EX_APPWINDOW);
    EXPECT_TRUE(ShowsOnTaskbar(bar)) << "its own taskbar button";
    ScriptedWindow childScript;
    // The app style does not help a child window. It is destroyed along with bar, its parent.
    EXPECT_FALSE(ShowsOnTaskbar(childScript.Create(bar, WS_CHILD, RECT{0, 0, 5, 5}, 0, WS_EX_APPWINDOW)));
    DestroyWindow(bar);
    DestroyWindow(owner);
}

}  // namespace
