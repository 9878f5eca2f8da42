/*
 * Lays out control bars in a real document frame and compares the resulting rectangles with
 * numbers worked out from the bars' sizes. The fixture opens a document and gives its frame a
 * client area of 1000 by 700, on which the expected positions rest. Most tests then enable
 * docking, create bars, dock them and call RecalcLayout, which places the bars first and gives the
 * view the rest. Others follow the dock bars' lists, the refusals, delayed showing and hiding, and
 * the updates made at idle time. The bars are local objects, so they go before the frame does.
 */
#include "platform/mfc/DockBar.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/values/InvalidArgException.h"
#include "platform/mfc/runtime/ResourceException.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowPlacement.h"
#include "tests/platform/mfc/ControlBarTestBars.h"
#include "tests/support/mfc/TestApplication.h"
#include "tests/support/mfc/TestDocument.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace control_bar_layout_test {

constexpr UINT kStatusId = AFX_IDW_STATUS_BAR;

// The window's rectangle in its parent's client area.
RECT PlaceOf(const CWnd& window)
{
    // The rectangle is read in screen coordinates and then mapped as two points, its corners, into
    // the parent's client area. For a docked bar the parent is the dock bar, so its numbers count
    // from there and not from the frame.
    RECT rect;
    ::GetWindowRect(window.m_hWnd, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(window.m_hWnd), reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

class ControlBarLayoutTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_run.AddTemplate();
        CDocument* const document = m_run.App().OpenDocumentFile(nullptr);
        ASSERT_NE(document, nullptr);
        m_frame = TestApplication::FrameOf(document);
        m_view = TestApplication::ViewOf(document);
        SizeClient(1000, 700);
    }

    // Sizes the frame so that its client area is the size given.
    void SizeClient(int width, int height)
    {
        CRect window;
        CRect client;
        m_frame->GetWindowRect(window);
        m_frame->GetClientRect(client);
        // SetWindowPos takes the outer size, so the frame's border is added to the client size
        // wanted. A window 16 wider than its client area is made 1016 wide to get a client width
        // of 1000.
        m_frame->SetWindowPos(nullptr, 0, 0, width + window.Width() - client.Width(),
            height + window.Height() - client.Height(), SWP_NOMOVE | SWP_NOZORDER);
        m_frame->GetClientRect(client);
        ASSERT_EQ(client, CRect(0, 0, width, height));
    }

    CDockBar& DockBarOf(UINT id)
    {
        auto* const bar = dynamic_cast<CDockBar*>(m_frame->GetControlBar(id));
        EXPECT_NE(bar, nullptr) << id;
        return *bar;
    }

    // Makes the bar in the frame, allowed at every side.
    void Make(CSizedBar& bar, DWORD style, UINT id)
    {
        ASSERT_TRUE(bar.Create(m_frame, style, id));
        bar.EnableDocking(CBRS_ALIGN_ANY);
    }

    // The rectangle in screen coordinates of the client rectangle of the window.
    static CRect OnScreen(const CWnd& window, CRect rect)
    {
        // The rectangle is a copy, so the caller's stays in client coordinates.
        window.ClientToScreen(rect);
        return rect;
    }

    TestApplication m_run;
    // Frame and view belong to the opened document's windows; the fixture only points to them.
    CFrameWnd* m_frame = nullptr;
    CView* m_view = nullptr;
};

TEST_F(ControlBarLayoutTest, BarsTakeTheirRowsInTheDockBarsAndThePaneTheRest)
{
    CSizedBar top(CSize(300, 30)), left1(CSize(40, 200)), left2(CSize(40, 150)), left3(CSize(30, 100));
    CSizedBar right(CSize(50, 100)), bottom(CSize(400, 25)), status(CSize(0, 20));
    // Made before the dock bars, the status bar comes before them in z-order: it takes the bottom first.
    ASSERT_TRUE(status.Create(m_frame, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, kStatusId));
    m_frame->EnableDocking(CBRS_ALIGN_ANY);
    Make(top, CBRS_ALIGN_TOP, 0xE810);
    Make(left1, CBRS_ALIGN_LEFT, 0xE811);
    Make(left2, CBRS_ALIGN_LEFT, 0xE812);
    Make(left3, CBRS_ALIGN_LEFT, 0xE813);
    Make(right, CBRS_ALIGN_RIGHT, 0xE814);
    Make(bottom, CBRS_ALIGN_BOTTOM, 0xE815);

    m_frame->DockControlBar(&top);
    m_frame->DockControlBar(&left1, AFX_IDW_DOCKBAR_LEFT);
    // The first left bar must have its place before a position below it can be given in screen
    // coordinates.
    m_frame->RecalcLayout();
    // Below the first bar of the left row: into that row, after it.
    CDockBar& leftDock = DockBarOf(AFX_IDW_DOCKBAR_LEFT);
    // The first bar is 40 wide and 200 high, so a rectangle from 0 to 40 across that starts at 400
    // lies in its row and after its end.
    const CRect inRow = OnScreen(leftDock, CRect(0, 400, 40, 550));
    m_frame->DockControlBar(&left2, AFX_IDW_DOCKBAR_LEFT, inRow);
    // Without a rectangle the bar starts a new row.
    m_frame->DockControlBar(&left3, AFX_IDW_DOCKBAR_LEFT);
    m_frame->DockControlBar(&right, AFX_IDW_DOCKBAR_RIGHT);
    m_frame->DockControlBar(&bottom);
    // The hidden bar stays docked but takes no room, so the right dock bar ends up with no width,
    // from 1000 to 1000.
    m_frame->ShowControlBar(&right, FALSE, FALSE);

    // Null entries separate the rows, and the list also begins and ends with one. Two rows, one
    // with two bars and one with a single bar, therefore take six entries.
    const std::vector<CControlBar*> leftBars{nullptr, &left1, &left2, nullptr, &left3, nullptr};
    ASSERT_EQ(leftDock.m_arrBars.GetSize(), static_cast<INT_PTR>(leftBars.size()));
    for (size_t index = 0; index < leftBars.size(); ++index)
        EXPECT_EQ(leftDock.m_arrBars[static_cast<INT_PTR>(index)], leftBars[index]) << index;
    EXPECT_EQ(left2.m_pDockBar, &leftDock);
    EXPECT_EQ(left2.GetParent(), &leftDock);

    // The query answers the pane's rectangle without moving anything.
    m_view->MoveWindow(5, 5, 10, 10);
    CRect remaining;
    m_frame->RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST,
        CWnd::reposQuery, remaining);
    // The left edge is 66, where the second left row ends. The top is 30 - 2 = 28. The bottom is
    // 700 less 20 for the status bar and 25 - 2 = 23 for the bottom row, which makes 657.
    EXPECT_EQ(remaining, CRect(66, 28, 1000, 657));
    EXPECT_EQ(PlaceOf(*m_view), (RECT{5, 5, 15, 15}));
    m_frame->RecalcLayout();

    struct Placed {
        const CWnd* window;
        RECT rect;
    };
    // Docked bars start at -2, and each next one overlaps the one before by 2. The second left bar
    // begins at 198 - 2 = 196 and ends at 346; the second row begins at 38 - 2 = 36 and ends at
    // 66. The top and bottom dock bars span the full width, and the side ones fill the height
    // between them, from 28 to 657.
    const Placed table[] = {
        {&status, {0, 680, 1000, 700}},
        {&DockBarOf(AFX_IDW_DOCKBAR_BOTTOM), {0, 657, 1000, 680}},
        {&bottom, {-2, -2, 398, 23}},
        {&DockBarOf(AFX_IDW_DOCKBAR_TOP), {0, 0, 1000, 28}},
        {&top, {-2, -2, 298, 28}},
        {&leftDock, {0, 28, 66, 657}},
        {&left1, {-2, -2, 38, 198}},
        {&left2, {-2, 196, 38, 346}},
        {&left3, {36, -2, 66, 98}},
        {&DockBarOf(AFX_IDW_DOCKBAR_RIGHT), {1000, 28, 1000, 657}},
        {m_view, {66, 28, 1000, 657}},
    };
    for (const Placed& placed : table)
        EXPECT_EQ(PlaceOf(*placed.window), placed.rect) << placed.window->GetDlgCtrlID();
    EXPECT_FALSE(right.IsWindowVisible());
}

TEST_F(ControlBarLayoutTest, ABarLargerThanTheFrameGetsWhatIsLeftNeverANegativeSize)
{
    SizeClient(200, 60);
    CSizedBar status(CSize(0, 20)), tall(CSize(500, 90));
    ASSERT_TRUE(status.Create(m_frame, CBRS_ALIGN_BOTTOM, kStatusId));
    ASSERT_TRUE(tall.Create(m_frame, CBRS_ALIGN_TOP, 0xE810));

    // The status bar was made first and takes its 20 from the bottom, leaving 40. The tall bar
    // asks for 500 by 90 and gets 200 by 40, and the view is left with a height of 0 at 40.
    m_frame->RecalcLayout();

    EXPECT_EQ(PlaceOf(status), (RECT{0, 40, 200, 60}));
    EXPECT_EQ(PlaceOf(tall), (RECT{0, 0, 200, 40}));
    EXPECT_EQ(PlaceOf(*m_view), (RECT{0, 40, 200, 40}));
}

TEST_F(ControlBarLayoutTest, ADynamicBarIsAskedItsSizeInTheModeOfItsSide)
{
    m_frame->EnableDocking(CBRS_ALIGN_ANY);
    CSizedBar docked(CSize(40, 120)), alone(CSize(0, 24));
    Make(docked, CBRS_ALIGN_LEFT | CBRS_SIZE_DYNAMIC, 0xE810);
    m_frame->DockControlBar(&docked);
    ASSERT_TRUE(alone.Create(m_frame, CBRS_ALIGN_BOTTOM | CBRS_SIZE_DYNAMIC, kStatusId));
    // Docking may already have asked for a size. Clearing the list leaves just the requests of the
    // one layout below, which must be a single one.
    docked.modes.clear();
    m_frame->RecalcLayout();

    EXPECT_EQ(docked.modes, std::vector<DWORD>{LM_VERTDOCK});
    // This list was not cleared, so only the last request is compared. Outside a dock bar, the bar
    // is asked for a horizontal size that stretches along its side.
    EXPECT_EQ(alone.modes.back(), LM_HORZ | LM_HORZDOCK | LM_STRETCH);
    // The base's dynamic layout is the fixed one of the mode.
    EXPECT_EQ(PlaceOf(docked), (RECT{-2, -2, 38, 118}));
    // Made after the dock bars, it takes what the left one leaves.
    EXPECT_EQ(PlaceOf(alone), (RECT{38, 676, 1000, 700}));
}

TEST_F(ControlBarLayoutTest, DockingByCodeFindsTheSideOrRefusesWhatTheFrameDoesNotHave)
{
    // Asked twice, each side gets one dock bar.
    m_frame->EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT);
    m_frame->EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT);
    int dockBars = 0;
    for (CWnd* child = m_frame->GetWindow(GW_CHILD); child != nullptr; child = child->GetNextWindow())
        dockBars += dynamic_cast<CDockBar*>(child) != nullptr ? 1 : 0;
    EXPECT_EQ(dockBars, 2);

    CSizedBar leftBar(CSize(30, 30)), rightBar(CSize(30, 30));
    Make(leftBar, CBRS_ALIGN_LEFT, 0xE810);
    Make(rightBar, CBRS_ALIGN_RIGHT, 0xE811);
    // By its alignment, among the sides it allows.
    m_frame->DockControlBar(&leftBar);
    EXPECT_EQ(leftBar.m_pDockBar, &DockBarOf(AFX_IDW_DOCKBAR_LEFT));
    // Docked at the top, the bar lies along the top.
    m_frame->DockControlBar(&leftBar, AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(leftBar.m_pDockBar, &DockBarOf(AFX_IDW_DOCKBAR_TOP));
    // Docking rewrites the alignment bits in the bar's style, so a bar made for the left now says
    // top.
    EXPECT_EQ(leftBar.GetBarStyle() & CBRS_ALIGN_ANY, CBRS_ALIGN_TOP);
    // A dock bar without bars keeps a single null entry, so its size is 1 and not 0.
    EXPECT_EQ(DockBarOf(AFX_IDW_DOCKBAR_LEFT).m_arrBars.GetSize(), 1);

    // Only std::invalid_argument counts as a refusal. Another exception would leave the lambda and
    // fail the test.
    const auto refused = [&](CControlBar* bar, UINT id) {
        try {
            m_frame->DockControlBar(bar, id);
        } catch (const std::invalid_argument&) {
            return true;
        }
        return false;
    };
    // The bar allows all four sides, but the frame has no dock bar at the right. Naming that side
    // and leaving it to the bar's alignment therefore both fail. The other two calls pass no bar,
    // and an id that belongs to no dock bar.
    EXPECT_TRUE(refused(&rightBar, AFX_IDW_DOCKBAR_RIGHT));
    EXPECT_TRUE(refused(&rightBar, 0));
    EXPECT_TRUE(refused(nullptr, AFX_IDW_DOCKBAR_TOP));
    EXPECT_TRUE(refused(&rightBar, kStatusId));
    // A refused bar keeps its state: no dock bar, and still a child of the frame.
    EXPECT_EQ(rightBar.m_pDockBar, nullptr);
    EXPECT_EQ(rightBar.GetParent(), m_frame);
}

TEST_F(ControlBarLayoutTest, DockingInAnOrderMovesTheBarsHeldAlreadyAndKeepsTheOthersAfter)
{
    m_frame->EnableDocking(CBRS_ALIGN_ANY);
    CSizedBar first(CSize(40, 200)), second(CSize(50, 150)), third(CSize(30, 100)), other(CSize(20, 80));
    CSizedBar fromLeft(CSize(60, 90));
    Make(first, CBRS_ALIGN_RIGHT, 0xE810);
    Make(second, CBRS_ALIGN_RIGHT, 0xE811);
    Make(third, CBRS_ALIGN_RIGHT, 0xE812);
    Make(other, CBRS_ALIGN_RIGHT, 0xE813);
    Make(fromLeft, CBRS_ALIGN_LEFT, 0xE814);
    CDockBar& right = DockBarOf(AFX_IDW_DOCKBAR_RIGHT);
    CDockBar& left = DockBarOf(AFX_IDW_DOCKBAR_LEFT);
    for (CSizedBar* bar : {&first, &second, &third, &other})
        m_frame->DockControlBar(bar, AFX_IDW_DOCKBAR_RIGHT);
    m_frame->DockControlBar(&fromLeft, AFX_IDW_DOCKBAR_LEFT);
    const auto listed = [](const CDockBar& dockBar) {
        std::vector<CControlBar*> bars;
        for (INT_PTR index = 0; index < dockBar.m_arrBars.GetSize(); ++index)
            bars.push_back(dockBar.m_arrBars[index]);
        return bars;
    };

    // Empty rows and a bar named twice are left out; the bars not named keep their rows after.
    right.ArrangeControlBars({nullptr, &third, nullptr, nullptr, &first, &fromLeft, &third, nullptr, &second});
    // The two nulls in a row become one, and the second mention of the third bar is dropped. The
    // first bar shares its row with the one brought over from the left. The bar that was not named
    // comes last, in a row of its own.
    EXPECT_EQ(listed(right), (std::vector<CControlBar*>{nullptr, &third, nullptr, &first, &fromLeft, nullptr, &second,
                                                        nullptr, &other, nullptr}));
    // The bar is taken out of its old dock bar as well, which is left with its single null entry.
    EXPECT_EQ(listed(left), (std::vector<CControlBar*>{nullptr}));
    EXPECT_EQ(fromLeft.m_pDockBar, &right);
    EXPECT_EQ(fromLeft.GetParent(), &right);
    EXPECT_EQ(fromLeft.GetBarStyle() & CBRS_ALIGN_ANY, CBRS_ALIGN_RIGHT);

    // The rows follow each other across the side in the new order, each as thick as its thickest bar.
    m_frame->RecalcLayout();
    // Each row starts 2 before the end of the one before: 26 after 28, 84 after 86, 132 after 134.
    // In the shared row the thickest bar is 60, so the first bar, which asks for 40, is also made
    // 60 wide, from 26 to 86.
    EXPECT_EQ(PlaceOf(third), (RECT{-2, -2, 28, 98}));
    EXPECT_EQ(PlaceOf(first), (RECT{26, -2, 86, 198}));
    EXPECT_EQ(PlaceOf(fromLeft), (RECT{26, 196, 86, 286}));
    EXPECT_EQ(PlaceOf(second), (RECT{84, -2, 134, 148}));
    EXPECT_EQ(PlaceOf(other), (RECT{132, -2, 152, 78}));

    // Docked again in the same order, nothing moves.
    right.ArrangeControlBars({&third, nullptr, &first, &fromLeft, nullptr, &second, nullptr});
    // The list passed in has no null at the front, yet the stored one is the same as before.
    EXPECT_EQ(listed(right), (std::vector<CControlBar*>{nullptr, &third, nullptr, &first, &fromLeft, nullptr, &second,
                                                        nullptr, &other, nullptr}));
}

// A dock bar of a window class that nobody registered: its window cannot be made.
class CUnmadeDockBar : public CDockBar {
protected:
    BOOL PreCreateWindow(CREATESTRUCT& creation) override
    {
        // Returning TRUE lets the creation go on with this class name, so it fails when the window
        // itself is made and not earlier.
        creation.lpszClass = L"ControlBarLayoutTestNoSuchClass";
        return TRUE;
    }
};

TEST_F(ControlBarLayoutTest, ADockBarWhoseWindowCannotBeMadeLeavesTheFrameWithoutIt)
{
    CUnmadeDockBar dockBar;
    EXPECT_FALSE(dockBar.Create(m_frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP));
    EXPECT_EQ(m_frame->GetControlBar(AFX_IDW_DOCKBAR_TOP), nullptr);
    // This test does not enable docking, so a count other than 0 could only come from the failed
    // bar.
    EXPECT_EQ(m_frame->m_listControlBars.GetCount(), 0);
    // What the frame raises then, for its maker to catch.
    bool raised = false;
    try {
        AfxThrowResourceException();
    } catch (CResourceException* error) {
        raised = error->IsKindOf(RUNTIME_CLASS(CException));
        // The exception is thrown as a pointer, so whoever catches it has to release it with
        // Delete.
        error->Delete();
    }
    EXPECT_TRUE(raised);
}

TEST_F(ControlBarLayoutTest, ADelayedHideWaitsForTheNextLayoutWhichSeesItPending)
{
    m_frame->EnableDocking(CBRS_ALIGN_ANY);
    CSizedBar bar(CSize(100, 30));
    Make(bar, CBRS_ALIGN_TOP, 0xE810);
    m_frame->DockControlBar(&bar);
    m_frame->RecalcLayout();
    ASSERT_EQ(PlaceOf(*m_view).top, 28);

    m_frame->ShowControlBar(&bar, FALSE, TRUE);
    // The window is still shown, but IsVisible already answers with the pending state, and the
    // dock bar's count follows that answer.
    EXPECT_TRUE(bar.IsWindowVisible());
    EXPECT_FALSE(bar.IsVisible());
    EXPECT_EQ(DockBarOf(AFX_IDW_DOCKBAR_TOP).GetDockedVisibleCount(), 0);
    // The frame's idle time lays it out: the bar goes, and its room with it.
    m_run.App().m_pMainWnd = m_frame;
    // Idle work starts from the application's main window, so the frame has to be set as that
    // window first.
    m_run.App().OnIdle(0);
    EXPECT_FALSE(bar.IsWindowVisible());
    // No pending flag may remain once the hide is carried out, or a later layout would act on it
    // again.
    EXPECT_EQ(bar.m_nStateFlags, 0U);
    EXPECT_EQ(PlaceOf(*m_view).top, 0);

    // Shown again with a delay, the layout asks its size with the show still pending.
    bar.pendingSeen = 0;
    m_frame->ShowControlBar(&bar, TRUE, TRUE);
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_TRUE(bar.IsVisible());
    m_frame->RecalcLayout();
    // The bar noted its flags when it was asked for its size, so the layout measures first and
    // only then carries out the show.
    EXPECT_EQ(bar.pendingSeen, static_cast<UINT>(CControlBar::delayShow));
    EXPECT_TRUE(bar.IsWindowVisible());
    EXPECT_EQ(PlaceOf(*m_view).top, 28);

    // Without delay the bar goes at once.
    m_frame->ShowControlBar(&bar, FALSE, FALSE);
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_EQ(PlaceOf(*m_view).top, 0);
    // Gives the application back its own main frame.
    m_run.App().m_pMainWnd = &m_run.MainFrame();
}

TEST_F(ControlBarLayoutTest, EachShownBarIsUpdatedOncePerIdleThroughItsFrame)
{
    m_frame->EnableDocking(CBRS_ALIGN_ANY);
    CSizedBar docked(CSize(100, 30)), alone(CSize(0, 20)), hidden(CSize(0, 20));
    Make(docked, CBRS_ALIGN_TOP, 0xE810);
    m_frame->DockControlBar(&docked);
    ASSERT_TRUE(alone.Create(m_frame, CBRS_ALIGN_BOTTOM, kStatusId));
    // The style lacks WS_VISIBLE, so this bar starts hidden and must get no update.
    ASSERT_TRUE(hidden.Create(m_frame, CBRS_ALIGN_BOTTOM, 0xE812, WS_CHILD));

    m_run.App().m_pMainWnd = m_frame;
    m_run.App().OnIdle(0);
    // The second idle step with a higher count must not update the bars again; the count below
    // stays at 1 for both steps together.
    m_run.App().OnIdle(1);
    m_run.App().m_pMainWnd = &m_run.MainFrame();

    for (const CSizedBar* bar : {&docked, &alone}) {
        EXPECT_EQ(bar->updates, 1) << bar->GetDlgCtrlID();
        // The updates are routed through the frame, also for the bar whose parent is a dock bar.
        EXPECT_EQ(bar->lastTarget, m_frame) << bar->GetDlgCtrlID();
    }
    EXPECT_EQ(hidden.updates, 0);
}

TEST_F(ControlBarLayoutTest, ABarThatGoesBeforeItsFrameLeavesTheFramesListsAndItsDockBar)
{
    m_frame->EnableDocking(CBRS_ALIGN_ANY);
    {
        // The inner block ends the bar's life while the frame and its dock bar go on.
        CSizedBar bar(CSize(100, 20));
        Make(bar, CBRS_ALIGN_TOP, 0xE810);
        m_frame->DockControlBar(&bar);
    }
    EXPECT_EQ(m_frame->GetControlBar(0xE810), nullptr);
    EXPECT_EQ(DockBarOf(AFX_IDW_DOCKBAR_TOP).m_arrBars.GetSize(), 1);
    // A pointer to the destroyed bar left in either list would be used by this layout.
    m_frame->RecalcLayout();
}

}  // namespace control_bar_layout_test
