/*
 * Checks a scroll view's arithmetic by sending it scroll, size and wheel messages and comparing
 * the position it reports with the viewport origin its paint used. The view under test has fixed
 * contents and records that origin when drawn, so a position that changed without a matching
 * repaint is caught. The fixture creates the view in a plain parent, runs its first update by hand
 * and lets the first paint finish before a test starts. Positions carry over from one message to
 * the next within a test.
 */
#include "platform/mfc/DC.h"
#include "platform/mfc/views/ScrollView.h"

#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

namespace scroll_view_test {

// Contents of 400 x 300 that note the viewport origin of each paint.
class CLargeView : public CScrollView {
public:
    CLargeView() = default;

    // With no page or line size given, SetScrollSizes derives both from the total.
    void OnInitialUpdate() override { SetScrollSizes(MM_TEXT, CSize(400, 300)); }
    // The origin is already set when OnDraw is called: it is the negated scroll position, so the
    // contents can be drawn in their own coordinates.
    void OnDraw(CDC* dc) override { painted = dc->GetViewportOrg(); }

    // Differs from (0, 0), which a paint at the top records, so a view that never painted is not
    // mistaken for one that did.
    CPoint painted{-1, -1};
};

// The view is 200 x 100 in a parent of its own: both bars show, leaving 183 x 83 to see, so that
// either position runs to 217; a page is a tenth of the total (40, 30), a line a tenth of that.
class ScrollViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 300, 300, 500, 500, nullptr, nullptr));
        // Never deleted here: the view deletes itself when the parent's destruction in TearDown
        // takes its window.
        view = new CLargeView;
        ASSERT_TRUE(view->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 1));
        // There is no frame to send the first update. It has to follow Create, because setting the
        // sizes works on the window's bars.
        view->OnInitialUpdate();
        PumpUntilIdle();
    }
    void TearDown() override
    {
        parent.DestroyWindow();
        PumpUntilIdle();
    }

    // The position after a scroll message, and the origin that the paint it caused drew with.
    CPoint Scrolled(UINT message, WORD code, WORD position = 0)
    {
        // The code goes in the low word and the thumb position in the high word; the 0 in lParam
        // says the message comes from the window's own bar, not from a control.
        view->SendMessage(message, MAKEWPARAM(code, position), 0);
        // Paints what the scroll invalidated at once, so the comparison below sees this scroll's
        // origin and not an earlier one.
        view->UpdateWindow();
        EXPECT_EQ(view->painted, -view->GetScrollPosition()) << "drawn again at the new position";
        return view->GetScrollPosition();
    }

    CWnd parent;
    CLargeView* view = nullptr;
};

struct Step {
    WORD code;
    WORD position;
    int after;
};

}  // namespace scroll_view_test

using scroll_view_test::ScrollViewTest;
using scroll_view_test::Step;

TEST_F(ScrollViewTest, EachScrollCodeMovesThePositionAndTheOriginOfThePaint)
{
    // The rows build on each other, so their order matters: 0 + 3 = 3, + 30 = 33, - 3 = 30, - 30 =
    // 0. The repeated page up and the line down at 217 check that the position stops at the ends,
    // and a thumb at 500 is cut to 217.
    const Step vertical[] = {
        {SB_LINEDOWN, 0, 3},
        {SB_PAGEDOWN, 0, 33},
        {SB_LINEUP, 0, 30},
        {SB_PAGEUP, 0, 0},
        {SB_PAGEUP, 0, 0},
        {SB_THUMBTRACK, 100, 100},
        {SB_THUMBPOSITION, 120, 120},
        {SB_ENDSCROLL, 0, 120},
        {SB_BOTTOM, 0, 217},
        {SB_LINEDOWN, 0, 217},
        {SB_THUMBTRACK, 500, 217},
        {SB_TOP, 0, 0},
    };
    for (const Step& step : vertical) {
        SCOPED_TRACE(testing::Message() << "code " << step.code << " at " << step.position);
        EXPECT_EQ(Scrolled(WM_VSCROLL, step.code, step.position), CPoint(0, step.after));
    }
    // The vertical rows ended at the top, so y stays 0 here. A line is 4 and a page 40: 4, then
    // 44, and 217 - 40 = 177 on the way back.
    const Step horizontal[] = {
        {SB_LINERIGHT, 0, 4},
        {SB_PAGERIGHT, 0, 44},
        {SB_RIGHT, 0, 217},
        {SB_PAGELEFT, 0, 177},
        {SB_LEFT, 0, 0},
    };
    for (const Step& step : horizontal) {
        SCOPED_TRACE(testing::Message() << "code " << step.code);
        EXPECT_EQ(Scrolled(WM_HSCROLL, step.code, step.position), CPoint(step.after, 0));
    }
}

TEST_F(ScrollViewTest, TheBarsShowOnlyWhileTheContentsOverflowTheView)
{
    // A page of 0 stands for a bar that is not shown and is not compared.
    struct Size {
        CSize view;
        bool horizontal;
        bool vertical;
        int horizontalPage;
        int verticalPage;
    };
    // A bar takes 17 from the other direction and can so force the second bar. At 410 x 250 the
    // vertical bar leaves 393 of the 400 needed, so the horizontal one appears and leaves 233. At
    // 450 x 250 there are still 433 across, so it does not.
    const Size sizes[] = {
        {CSize(200, 100), true, true, 183, 83},
        {CSize(500, 400), false, false, 0, 0},
        {CSize(450, 250), false, true, 0, 250},
        // Only 393 across beside the vertical bar.
        {CSize(410, 250), true, true, 393, 233},
        {CSize(300, 350), true, false, 300, 0},
    };
    for (const Size& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.view.cx << " x " << size.view.cy);
        view->SetWindowPos(nullptr, 0, 0, size.view.cx, size.view.cy, SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_EQ((view->GetStyle() & WS_HSCROLL) != 0, size.horizontal);
        EXPECT_EQ((view->GetStyle() & WS_VSCROLL) != 0, size.vertical);
        SCROLLINFO info{};
        if (size.horizontal && view->GetScrollInfo(SB_HORZ, &info)) {
            // The range includes its maximum, so 400 units run from 0 to 399; with a page of 183
            // the last position is 399 - 183 + 1 = 217.
            EXPECT_EQ(info.nMax, 399);
            EXPECT_EQ(info.nPage, static_cast<UINT>(size.horizontalPage));
        }
        if (size.vertical && view->GetScrollInfo(SB_VERT, &info)) {
            EXPECT_EQ(info.nMax, 299);
            EXPECT_EQ(info.nPage, static_cast<UINT>(size.verticalPage));
        }
        CRect client;
        view->GetClientRect(client);
        EXPECT_EQ(client.Size(), CSize(size.view.cx - (size.vertical ? 17 : 0), size.view.cy - (size.horizontal ? 17 : 0)));
    }
}

TEST_F(ScrollViewTest, AViewMadeLargerKeepsItsPositionInsideTheNewRange)
{
    view->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 217));
    // Both bars remain, so 250 - 17 = 233 are seen and the old position of 217 would show space
    // below the contents.
    view->SetWindowPos(nullptr, 0, 0, 200, 250, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 67)) << "300 less the 233 seen";
    // Everything fits now, so no bar is left and the position returns to 0.
    view->SetWindowPos(nullptr, 0, 0, 450, 350, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));
    view->UpdateWindow();
    EXPECT_EQ(view->painted, CPoint(0, 0));
}

TEST_F(ScrollViewTest, ScrollingMovesTheChildrenWithTheContents)
{
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 20, 50, 30, 10, view->m_hWnd, nullptr));
    // The child starts at (20, 50). A page down takes 30 from y and a line right takes 4 from x,
    // which gives (16, 20).
    Scrolled(WM_VSCROLL, SB_PAGEDOWN);
    Scrolled(WM_HSCROLL, SB_LINERIGHT);
    CRect placed;
    child.GetWindowRect(placed);
    // GetWindowRect answers in screen coordinates, so the rectangle is brought into the view's
    // before comparing.
    view->ScreenToClient(placed);
    EXPECT_EQ(placed.TopLeft(), CPoint(16, 20));
    // The CWnd is a local, so its window is destroyed before the object goes out of scope.
    child.DestroyWindow();
}

TEST_F(ScrollViewTest, TheWheelScrollsThreeLinesANotchAndAtMostAPage)
{
    // The notch count is a signed value in the high word, 120 to a notch and negative for down: 3
    // lines of 3 make 9.
    EXPECT_TRUE(view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 9));
    // Ten notches would be 90, but the move is held to a page: 9 + 30 = 39.
    EXPECT_TRUE(view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-1200)), 0));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 39)) << "a page of 30";
    // Two notches up are 6 lines, 39 - 18 = 21.
    EXPECT_TRUE(view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 240), 0));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 21));
    // No UpdateWindow is called here, so handling the wheel message must itself have brought the
    // paint about.
    EXPECT_EQ(view->painted, CPoint(0, -21));
    view->SendMessage(WM_VSCROLL, SB_TOP, 0);
    EXPECT_FALSE(view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0)) << "nothing above the top";
}
