#include "platform/mfc/AfxMessageBox.h"

#include "platform/mfc/FrameWnd.h"
#include "platform/ui/Activation.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/PostMessage.h"
#include "platform/ui/WindowClass.h"
#include "platform/ui/WindowState.h"
#include "platform/ui/WindowTree.h"
#include "platform/win/Thread.h"
#include "tests/support/mfc/TestApplication.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/TestDisplay.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What the hook saw of the first box that its loop took a message for, which it then answers with Enter.
struct SeenBox {
    HWND box = nullptr;
    HWND owner = nullptr;
    std::wstring caption;
};
SeenBox g_seenBox;

LRESULT AnswerTheBox(int code, WPARAM wParam, LPARAM lParam)
{
    const HWND active = GetActiveWindow();
    if (!g_seenBox.box && active) {
        wchar_t className[16] = {};
        GetClassNameW(active, className, 16);
        if (std::wstring(className) == L"#32770") {
            g_seenBox.box = active;
            g_seenBox.owner = GetWindow(active, GW_OWNER);
            wchar_t caption[32] = {};
            GetWindowText(active, caption, 32);
            g_seenBox.caption = caption;
            Tap(active, VK_RETURN);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(AfxMessageBoxTest, AHeadlessRunWithNoOneToAnswerWritesTheTextAndAnswersTheDefault)
{
    TestApplication run;
    testing::internal::CaptureStderr();
    const int answer = AfxMessageBox(L"Not all files could be copied.", MB_OKCANCEL | MB_DEFBUTTON2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "App: Not all files could be copied.\n");
    EXPECT_EQ(answer, IDCANCEL);
}

TEST(AfxMessageBoxTest, TheBoxIsOwnedByTheMainWindowOnlyWhileItShows)
{
    TestApplication run;
    ui::test::SetDriven(true);
    const HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, AnswerTheBox, nullptr, GetCurrentThreadId());
    const HWND main = run.MainFrame().GetSafeHwnd();
    for (const bool shown : {false, true}) {
        ::ShowWindow(main, shown ? SW_SHOW : SW_HIDE);
        g_seenBox = {};
        PostMessage(main, WM_NULL, 0, 0);
        EXPECT_EQ(AfxMessageBox(L"Failed to create status bar", MB_YESNO | MB_ICONEXCLAMATION), IDYES);
        EXPECT_EQ(g_seenBox.owner, shown ? main : nullptr) << shown;
        EXPECT_EQ(g_seenBox.caption, L"App");
    }
    ::ShowWindow(main, SW_HIDE);
    UnhookWindowsHookEx(hook);
    ui::test::SetDriven(false);
}

}  // namespace
