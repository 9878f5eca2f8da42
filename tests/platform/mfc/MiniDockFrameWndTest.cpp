/*
 * Tests the small frame that holds a control bar once it floats. Setup docks a bar at the top of
 * the main frame, floats it and keeps a pointer to the frame made for it; each test then looks at
 * that frame or acts on it by mouse or message, and checks the bar and its windows. Mouse input
 * takes effect only when the queue is pumped, so those checks follow PumpUntilIdle.
 */
#include "platform/mfc/DockContext.h"
#include "platform/mfc/MiniDockFrameWnd.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowTree.h"
#include "tests/platform/mfc/DockingFixture.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

namespace docking_test {

class MiniDockFrameWndTest : public testing::Test, public DockingFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bar.CreateIn(&Frame(), 0xE810, L"Panel", CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC));
        Frame().DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
        Frame().RecalcLayout();
        Frame().FloatControlBar(&bar, floatAt);
        PumpUntilIdle();
        ASSERT_TRUE(bar.IsFloating());
        miniFrame = FloatingFrameOf(bar);
        ASSERT_NE(miniFrame, nullptr);
    }

    CRect WindowOf(const CWnd& window) const
    {
        CRect rect;
        window.GetWindowRect(rect);
        return rect;
    }

    COrientedBar bar{CSize(200, 30), CSize(40, 150)};
    const CPoint floatAt{600, 400};
    // Not owned here. Its window is destroyed when the bar docks again, so don't use it after
    // that.
    CFrameWnd* miniFrame = nullptr;
};

TEST_F(MiniDockFrameWndTest, AFloatingBarLiesInASmallToolFrameOfItsOwnTitledWithItsText)
{
    ASSERT_TRUE(miniFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)));
    auto* const dockFrame = static_cast<CMiniDockFrameWnd*>(miniFrame);
    EXPECT_EQ(bar.m_pDockBar, &dockFrame->m_wndDockBar);
    EXPECT_EQ(bar.GetParent(), &dockFrame->m_wndDockBar);
    EXPECT_EQ(::GetWindow(miniFrame->m_hWnd, GW_OWNER), Frame().m_hWnd);
    EXPECT_EQ(miniFrame->GetStyle() & (WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME),
        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    EXPECT_NE(miniFrame->GetExStyle() & WS_EX_TOOLWINDOW, 0u);
    EXPECT_TRUE(miniFrame->IsWindowVisible());
    // The dock bar that the panel left keeps a single null entry and no trace of the bar.
    EXPECT_EQ(BarsOf(DockBarOf(AFX_IDW_DOCKBAR_TOP)), (std::vector<CControlBar*>{nullptr}));

    // As large as the bar's floating size, where it was floated.
    CRect fitted(CPoint(0, 0), bar.m_sizeFloat);
    // Grows the client-sized rectangle by the borders, which gives the outer size the frame needs
    // to leave the bar exactly its floating size.
    CMiniFrameWnd::CalcBorders(fitted);
    EXPECT_EQ(WindowOf(*miniFrame), CRect(floatAt, fitted.Size()));
    EXPECT_EQ(WindowOf(bar).Size(), bar.m_sizeFloat);
    EXPECT_EQ(bar.m_pDockContext->m_ptMRUFloatPos, floatAt);

    CString title;
    miniFrame->GetWindowText(title);
    EXPECT_EQ(title, L"Panel");
    bar.SetWindowText(L"Renamed");
    miniFrame->GetWindowText(title);
    EXPECT_EQ(title, L"Renamed");
}

TEST_F(MiniDockFrameWndTest, SizingTheRightEdgeAsksTheBarForTheNewLengthAndTheBarFollows)
{
    const CRect before = WindowOf(*miniFrame);
    // Two pixels inside the right edge and halfway down, to hit the side border and not a corner.
    const CPoint onEdge(before.right - 2, before.CenterPoint().y);
    bar.asked.clear();
    Press(onEdge);
    MoveTo(onEdge + CSize(60, 0));
    Release(onEdge + CSize(60, 0));
    PumpUntilIdle();

    const int width = bar.m_sizeFloat.cx;
    // The bar floats 150 wide at first, so a drag of 60 gives 210.
    EXPECT_EQ(width, 150 + 60);
    // The bar may be asked for several lengths during the drag; one request for the final length
    // with mode 0 is enough.
    bool asked = false;
    for (const COrientedBar::Asked& call : bar.asked)
        asked = asked || (call.length == width && call.mode == 0);
    EXPECT_TRUE(asked);
    EXPECT_EQ(WindowOf(bar).Size(), CSize(width, 90));
    EXPECT_EQ(WindowOf(*miniFrame), CRect(before.left, before.top, before.right + 60, before.bottom));
}

TEST_F(MiniDockFrameWndTest, ACaptionDragOntoADockBarDocksTheBarAndTheFrameGoes)
{
    // Saved now, since the frame can't be asked for its handle after it is gone.
    const HWND frameWindow = miniFrame->m_hWnd;
    const CRect window = WindowOf(*miniFrame);
    const CPoint onCaption(window.left + 30, window.top + GetSystemMetrics(SM_CYSMCAPTION) / 2 + 3);
    const CPoint overTop = Screen({300, 0});
    Press(onCaption);
    MoveTo(overTop);
    Release(overTop);
    PumpUntilIdle();

    EXPECT_EQ(bar.m_pDockBar, &DockBarOf(AFX_IDW_DOCKBAR_TOP));
    EXPECT_EQ(bar.GetParent(), &DockBarOf(AFX_IDW_DOCKBAR_TOP));
    EXPECT_FALSE(::IsWindow(frameWindow));
}

TEST_F(MiniDockFrameWndTest, TheFramesIdleUpdateReachesItsFloatingBarAndItsFloatingFrame)
{
    bar.updates = 0;
    // The layout is only marked as due here. The new size is set afterwards, so the bar can reach
    // 180 by 70 only when the idle update carries the pending layout out.
    miniFrame->DelayRecalcLayout();
    bar.m_sizeFloat = CSize(180, 70);
    Frame().SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(bar.updates, 1);
    EXPECT_EQ(bar.updatedFor, &Frame());
    EXPECT_EQ(WindowOf(bar).Size(), CSize(180, 70)) << "the floating frame's delayed layout";
}

TEST_F(MiniDockFrameWndTest, ClosingTheFrameHidesTheBar)
{
    miniFrame->SendMessage(WM_CLOSE);
    PumpUntilIdle();
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_FALSE(miniFrame->IsWindowVisible());
    // Closing hides the frame but keeps it, so the bar still counts as floating and the same frame
    // comes back when the bar is shown.
    EXPECT_TRUE(bar.IsFloating());
    Frame().ShowControlBar(&bar, TRUE, FALSE);
    EXPECT_TRUE(miniFrame->IsWindowVisible());
}

}  // namespace docking_test
