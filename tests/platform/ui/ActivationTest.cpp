/*
 * Tests which window is active after windows are shown, hidden, raised, clicked or destroyed, and
 * how activation changes their stacking. Each test creates its popup windows through scripted
 * windows, makes one change at a time and asks GetActiveWindow or GetWindow for the outcome.
 * Activation is shared by the windows of the thread, so every test destroys its windows before it
 * ends; one left behind could become active in the next.
 */
#include "platform/ui/input/Activation.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

TEST(ActivationOfShows, ShowsActivateUnlessTheyAskNotTo)
{
    // Leaves place and size alone, so a case's call can only show, raise or activate.
    constexpr UINT kStay = SWP_NOMOVE | SWP_NOSIZE;
    // Showing activates unless the command, SWP_NOACTIVATE or the WS_EX_NOACTIVATE style forbids
    // it, and SWP_NOZORDER does not prevent that. For a window already shown, raising activates it
    // but merely moving it does not.
    const struct {
        const char* show;
        DWORD exStyle;
        std::function<void(HWND)> apply;
        bool activates;
    } cases[] = {
        {"SW_SHOW", 0, [](HWND window) { ShowWindow(window, SW_SHOW); }, true},
        {"SW_SHOWNORMAL", 0, [](HWND window) { ShowWindow(window, SW_SHOWNORMAL); }, true},
        {"SW_SHOWMAXIMIZED", 0, [](HWND window) { ShowWindow(window, SW_SHOWMAXIMIZED); }, true},
        {"SW_RESTORE", 0, [](HWND window) { ShowWindow(window, SW_RESTORE); }, true},
        {"SW_SHOWNA", 0, [](HWND window) { ShowWindow(window, SW_SHOWNA); }, false},
        {"SW_SHOWNOACTIVATE", 0, [](HWND window) { ShowWindow(window, SW_SHOWNOACTIVATE); }, false},
        {"SW_SHOWMINNOACTIVE", 0, [](HWND window) { ShowWindow(window, SW_SHOWMINNOACTIVE); }, false},
        {"SW_SHOW of a WS_EX_NOACTIVATE window", WS_EX_NOACTIVATE, [](HWND window) { ShowWindow(window, SW_SHOW); },
            false},
        {"SWP_SHOWWINDOW", 0, [](HWND window) { SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, kStay | SWP_SHOWWINDOW); },
            true},
        {"SWP_SHOWWINDOW | SWP_NOZORDER", 0,
            [](HWND window) { SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, kStay | SWP_NOZORDER | SWP_SHOWWINDOW); },
            true},
        {"SWP_SHOWWINDOW | SWP_NOACTIVATE", 0,
            [](HWND window) { SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, kStay | SWP_NOACTIVATE | SWP_SHOWWINDOW); },
            false},
        {"HWND_TOPMOST | SWP_SHOWWINDOW | SWP_NOACTIVATE", 0,
            [](HWND window) {
                // Going into the topmost band puts the window above the base, yet that alone must
                // not make it active.
                SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kStay | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            },
            false},
        {"shown without activation, then raised", 0,
            [](HWND window) {
                ShowWindow(window, SW_SHOWNA);
                // Without SWP_NOZORDER and SWP_NOACTIVATE this raises the window, and the raising
                // is what activates it.
                SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, kStay);
            },
            true},
        {"shown without activation, then moved", 0,
            [](HWND window) {
                ShowWindow(window, SW_SHOWNA);
                // SWP_NOZORDER makes this a move only, so the base stays active.
                SetWindowPos(window, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            },
            false},
        {"a WS_EX_NOACTIVATE window shown and raised", WS_EX_NOACTIVATE,
            [](HWND window) { SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kStay | SWP_SHOWWINDOW); }, false},
    };
    // A shown window that is active before each case and takes the activation back after it.
    ScriptedWindow baseScript;
    const HWND base = baseScript.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
    for (const auto& c : cases) {
        ScriptedWindow script;
        // Created without WS_VISIBLE, so that it is first shown by the case itself.
        const HWND window = script.Create(nullptr, WS_POPUP, RECT{0, 0, 50, 50}, 0, c.exStyle);
        SetActiveWindow(base);
        c.apply(window);
        EXPECT_EQ(GetActiveWindow(), c.activates ? window : base) << c.show;
        DestroyWindow(window);
        // Holds in both kinds of case: either the activation returns to the base, or it never
        // left.
        EXPECT_EQ(GetActiveWindow(), base) << c.show;
    }
    DestroyWindow(base);
    EXPECT_EQ(GetActiveWindow(), nullptr);
}

TEST(ActivationOfShows, TheActiveWindowGoingActivatesItsOwnerFirstThenTheNextOfItsThread)
{
    ScriptedWindow ownerScript;
    ScriptedWindow otherScript;
    ScriptedWindow popupScript;
    ScriptedWindow disabledScript;
    const HWND owner = ownerScript.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
    // Created after the owner and so above it. If the next window in the stacking order were
    // chosen, this one would be activated when the popup is hidden.
    const HWND other = otherScript.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
    const HWND popup = popupScript.Create(owner, WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
    ASSERT_EQ(GetActiveWindow(), popup);
    ShowWindow(popup, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), owner) << "the owner, though another window is above it";

    // The newest window is on top and shown, but disabled, so it has to be passed over twice: once
    // in favour of the other window, and once when it is the only one left.
    const HWND disabled = disabledScript.Create(nullptr, WS_POPUP | WS_VISIBLE | WS_DISABLED, RECT{0, 0, 50, 50});
    SetActiveWindow(owner);
    // Destroys the hidden popup too, as owned windows go with their owner; that is why it is not
    // destroyed below.
    DestroyWindow(owner);
    EXPECT_EQ(GetActiveWindow(), other) << "the next shown and enabled window";
    ShowWindow(other, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), nullptr) << "no window left to activate";
    DestroyWindow(other);
    DestroyWindow(disabled);
}

TEST(ActivationOfShows, AClickOnANonActivatingPopupLeavesTheActivationAsItIs)
{
    ScriptedWindow mainScript;
    ScriptedWindow popupScript;
    // The two windows lie side by side without overlapping, so the click at 15250, 15050 can only
    // hit the popup.
    const HWND main = mainScript.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{15000, 15000, 15100, 15100});
    const HWND popup = popupScript.Create(
        nullptr, WS_POPUP | WS_VISIBLE, RECT{15200, 15000, 15300, 15100}, 0, WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW);
    ASSERT_EQ(GetActiveWindow(), main);
    PumpUntilIdle();
    // Forgets what creation and showing sent, so that only messages caused by the click are
    // compared.
    popupScript.ClearSeen();
    Click(POINT{15250, 15050});
    PumpUntilIdle();
    EXPECT_EQ(GetActiveWindow(), main);
    // WM_ACTIVATE is asked for along with the buttons, so its absence from the result shows that
    // the popup was never activated, not even for a moment.
    EXPECT_EQ(popupScript.Seen({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_ACTIVATE}),
        (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}))
        << "the click itself goes on";
    DestroyWindow(popup);
    DestroyWindow(main);
}

TEST(ActivationOfShows, ActivationRaisesWithinTheBand)
{
    ScriptedWindow topmostScript;
    ScriptedWindow ownerScript;
    ScriptedWindow ownedScript;
    ScriptedWindow otherScript;
    const HWND topmost = topmostScript.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50}, 0, WS_EX_TOPMOST);
    const HWND owner = ownerScript.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
    const HWND owned = ownedScript.Create(owner, WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
    const HWND other = otherScript.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
    // The order at the start, from the top, is topmost, other, owned, owner: newer windows go
    // above older ones, but below the topmost band.
    ASSERT_EQ(GetWindow(other, GW_HWNDNEXT), owned);
    // Raises the owner with its owned window, giving topmost, owned, owner, other. The checks
    // below follow that order pair by pair.
    SetActiveWindow(owner);
    EXPECT_EQ(GetWindow(topmost, GW_HWNDNEXT), owned) << "the topmost window stays on top";
    EXPECT_EQ(GetWindow(owned, GW_HWNDNEXT), owner) << "the owned window stays above its owner";
    EXPECT_EQ(GetWindow(owner, GW_HWNDNEXT), other);
    // The owned window is not in the list because it is destroyed with its owner.
    for (const HWND window : {other, owner, topmost})
        DestroyWindow(window);
}

}  // namespace
