#include "controls/views/CtrlSplitView.h"

#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/View.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/controls/TestBaseWindows.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

class CSplitViewPane : public CView {
    DECLARE_DYNCREATE(CSplitViewPane)

public:
    void OnDraw(CDC*) override {}

protected:
    CSplitViewPane() = default;
};

IMPLEMENT_DYNCREATE(CSplitViewPane, CView)

using CtrlSplitViewTest = test::BaseWindowsTest;

// The window's rectangle in the client area of the other.
RECT PlaceIn(HWND window, HWND other)
{
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, other, reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

TEST_F(CtrlSplitViewTest, TheSplitterFillsTheViewWithItsBorderOutside)
{
    // The frame deletes itself with its window.
    auto* const frame = new CFrameWnd;
    ASSERT_TRUE(frame->CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    auto* const view = static_cast<CCtrlSplitView*>(RUNTIME_CLASS(CCtrlSplitView)->CreateObject());
    ASSERT_TRUE(view->Create(
        nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), frame, AFX_IDW_PANE_FIRST, nullptr));
    EXPECT_EQ(view->templateId, 20742u);
    // As in a frame: the initial update takes the template's scroll sizes away, so no bar shows.
    view->SendMessage(WM_INITIALUPDATE);
    ASSERT_TRUE(view->m_split.CreateStatic(view, 1, 2));
    for (int column = 0; column < 2; ++column)
        ASSERT_TRUE(view->m_split.CreateView(0, column, RUNTIME_CLASS(CSplitViewPane), SIZE{150, 200}, nullptr));

    // Sized before the splitter was made, the view places it at its next size.
    for (const SIZE size : {SIZE{120, 80}, SIZE{0, 0}, SIZE{300, 200}}) {
        view->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
        EXPECT_EQ(PlaceIn(view->m_split.m_hWnd, view->m_hWnd), (RECT{-2, -2, size.cx + 2, size.cy + 2}))
            << size.cx << " x " << size.cy;
    }
    // The panes start at the view's edge.
    const RECT pane = PlaceIn(view->m_split.GetPane(0, 0)->m_hWnd, view->m_hWnd);
    EXPECT_EQ(pane.left, 0);
    EXPECT_EQ(pane.top, 0);
    EXPECT_EQ(pane.bottom, 200);

    EXPECT_EQ(SendMessage(view->m_hWnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(frame->m_hWnd),
                  MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
        MA_ACTIVATE);
    EXPECT_EQ(frame->GetActiveView(), nullptr) << "a click activates the window, not the view";
    frame->DestroyWindow();
}

}  // namespace
