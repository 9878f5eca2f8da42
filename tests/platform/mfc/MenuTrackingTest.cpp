/*
 * Checks what the program can see while a popup menu is being tracked. One test copies the thread
 * state from inside the menu loop and compares it with the state after the call returns; the other
 * installs a message hook that relies on that state to swallow the click that closes a menu. Input
 * is queued before tracking starts or sent from a message handled during it, because
 * TrackPopupMenu returns only once the menu has closed.
 */
#include "platform/mfc/Menu.h"
#include "platform/mfc/runtime/ThreadState.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/messages/Hooks.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/menus/PopupMenu.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/processes/Thread.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(MenuTrackingTest, TheThreadStateNamesTheTrackedMenuAndItsOwnerForTheTimeOfTheCall)
{
    // Holds a copy taken inside the menu loop, since both fields are null again by the time
    // TrackPopupMenu returns.
    AFX_THREAD_STATE during;
    ScriptedWindow script([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_INITMENU)
            during = *AfxGetThreadState();
        return std::nullopt;
    });
    const HWND owner = script.Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 400, 400});
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 7, L"&Seven");
    // The keys wait in the queue until the menu's own loop reads them: Down selects the only item,
    // Return picks it, and TPM_RETURNCMD makes its id 7 the return value.
    Key(owner, KeyStroke{VK_DOWN, true});
    Key(owner, KeyStroke{VK_RETURN, true});
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 150, 150, CWnd::FromHandle(owner)), 7);
    EXPECT_EQ(during.m_hTrackingMenu, menu.m_hMenu);
    EXPECT_EQ(during.m_hTrackingWindow, owner);
    EXPECT_EQ(AfxGetThreadState()->m_hTrackingMenu, nullptr);
    EXPECT_EQ(AfxGetThreadState()->m_hTrackingWindow, nullptr);
    DestroyWindow(owner);
    PumpUntilIdle();
    // FromHandle made a temporary CWnd for the owner, whose window is gone by now.
    CWnd::DeleteTempMap();
}

// A message hook that keeps the click that closes a popup menu from the window under it: a press is
// watched when it comes while a menu is tracked; the next press for another window than the
// menu's owner goes to no window, and the release for one becomes a move.
struct DismissingClickHook {
    static LRESULT Procedure(int code, WPARAM, LPARAM lParam)
    {
        auto* message = reinterpret_cast<MSG*>(lParam);
        if (code >= 0 && message->message == WM_LBUTTONDOWN) {
            presses.push_back(message->hwnd);
            // The first press only records the state. The second is matched against the owner
            // noted then, because tracking may have ended before it arrives.
            if (watched) {
                if (message->hwnd != trackingWindow)
                    message->hwnd = nullptr;
            } else {
                trackingWindow = AfxGetThreadState()->m_hTrackingWindow;
                watched = AfxGetThreadState()->m_hTrackingMenu != nullptr;
            }
        } else if (code >= 0 && message->message == WM_LBUTTONUP) {
            // Turning the release into a move keeps the other window from getting a button-up
            // without its button-down.
            if (watched && message->hwnd != trackingWindow)
                message->message = WM_MOUSEMOVE;
            watched = false;
        }
        return CallNextHookEx(hook, code, 0, lParam);
    }

    // With nothing seen yet, however often the test runs.
    static void Install()
    {
        presses.clear();
        watched = false;
        trackingWindow = nullptr;
        hook = SetWindowsHookExW(WH_GETMESSAGE, &Procedure, nullptr, GetCurrentThreadId());
    }

    static inline HHOOK hook = nullptr;
    static inline bool watched = false;
    static inline HWND trackingWindow = nullptr;
    static inline std::vector<HWND> presses;
};

TEST(MenuTrackingTest, AHookSeesTheDismissingPressTwiceAndKeepsItFromTheWindowUnderIt)
{
    // The click comes while the menu is open, so the owner's capture brings it first.
    ScriptedWindow ownerScript([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // The point is the middle of the other window: 1100 between 1000 and 1200, 800 between 700
        // and 900.
        if (message == WM_APP)
            Click(POINT{1100, 800});
        return std::nullopt;
    });
    const HWND owner = ownerScript.Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 400, 400});
    ScriptedWindow otherScript;
    const HWND other = otherScript.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{1000, 700, 1200, 900});
    PumpUntilIdle();
    // Drops the messages from creation, so that the checks below see only what the click brought.
    otherScript.ClearSeen();
    DismissingClickHook::Install();
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 7, L"&Seven");
    PostMessage(owner, WM_APP, 0, 0);
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 150, 150, CWnd::FromHandle(owner)), 0);
    PumpUntilIdle();
    UnhookWindowsHookEx(DismissingClickHook::hook);
    EXPECT_EQ(DismissingClickHook::presses, (std::vector<HWND>{owner, other}));
    EXPECT_TRUE(otherScript.Seen({WM_LBUTTONDOWN, WM_LBUTTONUP}).empty());
    EXPECT_FALSE(otherScript.Seen({WM_MOUSEMOVE}).empty());
    DestroyWindow(other);
    DestroyWindow(owner);
    PumpUntilIdle();
    CWnd::DeleteTempMap();
}

}  // namespace
