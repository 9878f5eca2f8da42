/*
 * Creates a plain view inside an ordinary frame on a registered thread and follows it through its
 * life. The thread must report the view once it is created, pass on its page and mode, and forget
 * it when the frame is destroyed. In between, one pixel of the shown frame proves the painted
 * background.
 */
#include "app/VantorPlainView.h"

#include "app/VantorProgramServices.h"
#include "graphics/theme/ThemeColors.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/ui/windows/WindowState.h"
#include "tests/app/TestRegisteredThread.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace test {
namespace {

TEST(VantorPlainView, IsItsThreadsViewWhileItLivesKeepsItsPageAndModeAndPaintsTheBackground)
{
    FileTestFolder folder;
    CVantorProgramServices services;
    RegisteredThread thread;
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(20, WS_OVERLAPPEDWINDOW));
    frame->SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
    // Made through its runtime class, as MFC makes views, and then created as a child window of
    // the frame.
    auto* view = static_cast<CVantorPlainView*>(RUNTIME_CLASS(CVantorPlainView)->CreateObject());
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), frame, 1));

    EXPECT_EQ(thread.m_thread.GetView(), view);
    EXPECT_EQ(thread.m_thread.GetViewWnd(), view->m_hWnd);
    view->SetPageAndMode(CVantorThreadView::kPageReports, CVantorThreadView::kModeDailyChanges);
    EXPECT_EQ(thread.m_thread.GetView()->GetViewPage(), CVantorThreadView::kPageReports);
    EXPECT_EQ(thread.m_thread.GetView()->GetScheduleMode(), CVantorThreadView::kModeDailyChanges);

    frame->ShowWindow(SW_SHOW);
    // Lets the pending paint messages run before the pixel is read.
    DrainMessages();
    // The middle of the 200 by 100 view, turned from view to screen to frame coordinates. If it
    // lay at screen (118, 91) and the frame's corner at (10, 10), pixel (108, 81) would be read.
    POINT middle{100, 50};
    view->ClientToScreen(&middle);
    RECT frameRect{};
    frame->GetWindowRect(&frameRect);
    EXPECT_EQ(PixelsOf(frame->m_hWnd).At(middle.x - frameRect.left, middle.y - frameRect.top),
              PixelOf(GetThemeColor(THEME_WINDOW)));

    // Destroying the frame takes its child view with it, so neither pointer may be used
    // afterwards.
    frame->DestroyWindow();
    EXPECT_EQ(thread.m_thread.GetView(), nullptr);
    EXPECT_EQ(thread.m_thread.GetViewWnd(), nullptr);
}

}  // namespace
}  // namespace test
