/*
 * Runs real drags of a docked bar and checks where it ends up, what its dock context remembers and
 * who holds the mouse capture afterwards. Drag queues the input and then calls StartDrag, whose
 * own message loop consumes it.
 */
#include "controls/bars/SCBDockContext.h"

#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "tests/controls/bars/DockedBarsFixture.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace bars_test {

// A bar of 200 x 50 along the top, dragged by the program's context as its owner starts it: the
// hand's way is queued first, and the loop takes it.
class DragAndDockTest : public testing::Test, public DockedBarsFixture {
protected:
    void SetUp() override
    {
        bar.m_sizeHorz = CSize(200, 50);
        DockInOneRow({&bar}, AFX_IDW_DOCKBAR_TOP);
        PumpUntilIdle();
    }

    void Drag(const std::function<void()>& hand)
    {
        CRect window;
        bar.GetWindowRect(window);
        // Must come before StartDrag, which returns only when the drag is over; input queued later
        // would never reach its loop.
        hand();
        bar.m_pDockContext->StartDrag(window.CenterPoint());
        PumpUntilIdle();
    }

    CPoint Screen(CPoint client)
    {
        Frame().ClientToScreen(&client);
        return client;
    }

    CDockContext& Context() const { return *bar.m_pDockContext; }

    CTestBar bar;
    // The fixture base is built before this member, so the frame already exists when the point is
    // converted.
    const CPoint alongLeft = Screen({10, 300});
};

TEST_F(DragAndDockTest, TheBarsContextIsTheProgramsOwn)
{
    EXPECT_NE(dynamic_cast<CSCBDockContext*>(bar.m_pDockContext.get()), nullptr);
}

TEST_F(DragAndDockTest, ADragToTheLeftEdgeDocksTheBarThereAndRemembersThePlace)
{
    Drag([&] {
        MoveTo(alongLeft);
        Release(alongLeft);
    });
    CVantorDockBar& left = DockBarOf(AFX_IDW_DOCKBAR_LEFT);
    EXPECT_EQ(bar.m_pDockBar, &left);
    EXPECT_EQ(bar.GetParent(), &left);
    EXPECT_TRUE(bar.IsVertDocked());
    EXPECT_EQ(Context().m_uMRUDockID, AFX_IDW_DOCKBAR_LEFT);
    EXPECT_EQ(Context().m_rectMRUDockPos.Size(), bar.m_sizeVert);
    CPoint released = alongLeft;
    left.ScreenToClient(&released);
    // The remembered place is in the dock bar's client coordinates, so the release point is
    // converted before the comparison.
    EXPECT_TRUE(Context().m_rectMRUDockPos.PtInRect(released));
    EXPECT_EQ(::GetCapture(), nullptr);
    // The 604 of height are the client area's 600 and an overhang of 2 at both ends; the width of
    // 200 also starts at -2.
    EXPECT_EQ(PlaceOf(bar), CRect(-2, -2, 198, 602)) << "laid out, the last bar of its row";
}

TEST_F(DragAndDockTest, WhereNoSideTakesTheBarCtrlEscAndTheMiddleOfTheFrameLeaveItWhereItWas)
{
    const HWND frame = Frame().m_hWnd;
    const CPoint middle = Screen({400, 400});
    const struct {
        const char* hand;
        std::function<void()> steps;
    } cases[] = {
        {"Ctrl", [&] {
             Key(frame, {VK_CONTROL, true});
             MoveTo(alongLeft);
             Release(alongLeft);
         }},
        {"Esc", [&] {
             MoveTo(alongLeft);
             Tap(frame, VK_ESCAPE);
         }},
        {"the right button", [&] {
             MoveTo(alongLeft);
             Press(alongLeft, MouseButton::Right);
         }},
        {"the middle", [&] {
             MoveTo(middle);
             Release(middle);
         }},
    };
    for (const auto& each : cases) {
        const CRect before = PlaceOf(bar);
        Drag(each.steps);
        // The hands leave things held: Ctrl in the first case, the left button after Esc, the
        // right button in the third. Letting go here keeps one case from steering the next.
        Key(frame, {VK_CONTROL, false});
        Release(alongLeft, MouseButton::Right);
        Release(alongLeft);
        PumpUntilIdle();
        EXPECT_EQ(bar.m_pDockBar, &DockBarOf(AFX_IDW_DOCKBAR_TOP)) << each.hand;
        EXPECT_FALSE(bar.IsFloating()) << each.hand;
        EXPECT_EQ(PlaceOf(bar), before) << each.hand;
        // Zero shows that a refused drag stored no place to dock.
        EXPECT_EQ(Context().m_uMRUDockID, 0u) << each.hand;
        EXPECT_EQ(::GetCapture(), nullptr) << each.hand;
    }
}

// The drag must give up without taking the capture from its holder. The bar stays docked at the
// top, and the queued move and release are pumped away afterwards as ordinary input.
TEST_F(DragAndDockTest, ADragWhileAnotherWindowHoldsTheCaptureEndsBeforeItBegins)
{
    ::SetCapture(Frame().m_hWnd);
    const CRect before = PlaceOf(bar);
    Drag([&] {
        MoveTo(alongLeft);
        Release(alongLeft);
    });
    EXPECT_FALSE(Context().m_bDragging);
    EXPECT_EQ(::GetCapture(), Frame().m_hWnd);
    EXPECT_EQ(bar.m_pDockBar, &DockBarOf(AFX_IDW_DOCKBAR_TOP));
    EXPECT_EQ(PlaceOf(bar), before);
    ::ReleaseCapture();
}

}  // namespace bars_test
