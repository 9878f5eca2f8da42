/*
 * Checks how AfxMessageBox answers without a user and which window owns the box when it is shown.
 * A TestApplication supplies the main window and the name used as prefix and caption. For a shown
 * box, OpenDialogScript runs the call and hands the open box to a callback, which reads it and
 * presses Return.
 */
#include "platform/mfc/AfxMessageBox.h"

#include "platform/mfc/FrameWnd.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowTree.h"
#include "tests/support/mfc/TestApplication.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/OpenDialogScript.h"
#include "tests/support/ui/TestDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(AfxMessageBoxTest, AHeadlessRunWithNoOneToAnswerWritesTheTextAndAnswersTheDefault)
{
    TestApplication run;
    testing::internal::CaptureStderr();
    // The second button is made the default, so the answer must be Cancel; a fixed answer of OK
    // would fail.
    const int answer = AfxMessageBox(L"Not all files could be copied.", MB_OKCANCEL | MB_DEFBUTTON2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "App: Not all files could be copied.\n");
    EXPECT_EQ(answer, IDCANCEL);
}

TEST(AfxMessageBoxTest, TheBoxIsOwnedByTheMainWindowOnlyWhileItShows)
{
    TestApplication run;
    // From here a script answers the boxes. It is switched back at the end so that later tests
    // start without it.
    ui::test::SetDriven(true);
    const HWND main = run.MainFrame().GetSafeHwnd();
    for (const bool shown : {false, true}) {
        ::ShowWindow(main, shown ? SW_SHOW : SW_HIDE);
        // Starts as the main window, so the null owner expected while that is hidden has to be
        // read from the box.
        HWND owner = main;
        std::wstring caption(32, L'\0');
        const auto answer = OpenDialogScript::Run(main, [&](HWND box) {
            owner = GetWindow(box, GW_OWNER);
            // The text is cut to the length returned, or the unused part of the 32 characters
            // would spoil the comparison.
            caption.resize(GetWindowText(box, caption.data(), 32));
            Tap(box, VK_RETURN);
        }, [] { return AfxMessageBox(L"Failed to create status bar", MB_YESNO | MB_ICONEXCLAMATION); });
        EXPECT_EQ(answer, IDYES);
        EXPECT_EQ(owner, shown ? main : nullptr) << shown;
        EXPECT_EQ(caption, L"App");
    }
    ::ShowWindow(main, SW_HIDE);
    ui::test::SetDriven(false);
}

TEST(AfxMessageBoxTest, ThePopupActiveOverTheMainWindowOwnsTheBoxButAStrangerDoesNot)
{
    TestApplication run;
    ui::test::SetDriven(true);
    const HWND main = run.MainFrame().GetSafeHwnd();
    ::ShowWindow(main, SW_SHOW);
    // For a popup the parent argument names the owner, so this one belongs to the main window and
    // the next one to none.
    const HWND popup = CreateWindowEx(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 10, 10, 100, 50, main, nullptr, nullptr, nullptr);
    const HWND stranger = CreateWindowEx(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 10, 10, 100, 50, nullptr, nullptr, nullptr, nullptr);
    for (const auto& [active, expected] : {std::pair(popup, popup), std::pair(stranger, main)}) {
        // Which window is active is the one thing that differs between the two rounds.
        SetActiveWindow(active);
        HWND owner = nullptr;
        OpenDialogScript::Run(main, [&](HWND box) {
            owner = GetWindow(box, GW_OWNER);
            Tap(box, VK_RETURN);
        }, [] { return AfxMessageBox(L"Cannot create polygon rgn", MB_OK); });
        EXPECT_EQ(owner, expected);
    }
    DestroyWindow(stranger);
    DestroyWindow(popup);
    ::ShowWindow(main, SW_HIDE);
    ui::test::SetDriven(false);
}

}  // namespace
