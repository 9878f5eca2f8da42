#include "platform/mfc/Menu.h"
#include "platform/mfc/ThreadState.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/WindowLifetime.h"
#include "platform/ui/WindowMessages.h"
#include "platform/ui/WindowStyles.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuTrackingTest, TheThreadStateNamesTheTrackedMenuAndItsOwnerForTheTimeOfTheCall)
{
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
    Key(owner, KeyStroke{VK_DOWN, true});
    Key(owner, KeyStroke{VK_RETURN, true});
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 150, 150, CWnd::FromHandle(owner)), 7);
    EXPECT_EQ(during.m_hTrackingMenu, menu.m_hMenu);
    EXPECT_EQ(during.m_hTrackingWindow, owner);
    EXPECT_EQ(AfxGetThreadState()->m_hTrackingMenu, nullptr);
    EXPECT_EQ(AfxGetThreadState()->m_hTrackingWindow, nullptr);
    DestroyWindow(owner);
    PumpUntilIdle();
    CWnd::DeleteTempMap();
}

}  // namespace
