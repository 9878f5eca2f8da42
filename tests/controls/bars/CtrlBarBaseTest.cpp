/*
 * Checks docked and floating bars in a real frame: their places in a row, the sizing strips
 * between them, dragging those strips, the list of bars in a dock bar and saved floating
 * positions. DockInOneRow puts the fixture's bars into one dock bar, and PlaceOf gives the place a
 * layout has given them. Drags run through the input script, with the messages pumped after a
 * press and after a release. Stored sizes such as m_sizeVert take effect at the next Layout, so
 * tests change them, lay out, and then measure.
 */
#include "controls/bars/CtrlBarBase.h"

#include "controls/bars/DockBarInsert.h"
#include "platform/mfc/DockState.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "tests/controls/bars/DockedBarsFixture.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace bars_test {

namespace {

// Right and bottom are exclusive, and the rectangle must lie inside both images.
int DifferingPixels(const PixelImage& first, const PixelImage& second, const CRect& rect)
{
    int differing = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            differing += first.At(x, y) != second.At(x, y) ? 1 : 0;
    return differing;
}

}  // namespace

// Three bars of 200 x 200 in one row of the left dock bar, which is 600 pixels long.
class BarRowTest : public testing::Test, public DockedBarsFixture {
protected:
    void SetUp() override { DockInOneRow({&first, &second, &third}, AFX_IDW_DOCKBAR_LEFT); }

    // The three heights add up to 608 whenever the row is filled: it runs from -2 to 602, which is
    // 604, and the two overlaps of 2 pixels count twice.
    std::vector<int> Heights() const
    {
        return {PlaceOf(first).Height(), PlaceOf(second).Height(), PlaceOf(third).Height()};
    }

    // On the strip above the second bar, on the screen, shifted along it so that no two presses
    // make a double click.
    CPoint OnSplitter(int along = 0) const
    {
        // The strip is 10 pixels high, so 5 below the top edge is its middle.
        CRect rect;
        second.GetWindowRect(rect);
        return CPoint(rect.CenterPoint().x + along, rect.top + 5);
    }

    CTestBar first;
    CTestBar second;
    CTestBar third;
};

TEST_F(BarRowTest, TheRowStartsBeforeTheSideAndItsLastBarFillsIt)
{
    // A bar starts 2 pixels before the end of the one above: 198 - 2 = 196, then 396 - 2 = 394.
    // The last runs on to 602, which makes it 208 long, while its stored size stays at 200.
    EXPECT_EQ(PlaceOf(first), CRect(-2, -2, 198, 198));
    EXPECT_EQ(PlaceOf(second), CRect(-2, 196, 198, 396));
    EXPECT_EQ(PlaceOf(third), CRect(-2, 394, 198, 602)) << "stretched beyond its stored 200";
    EXPECT_EQ(third.m_sizeVert, CSize(200, 200));
}

TEST_F(BarRowTest, OnlyTheBarsAfterTheFirstHaveTheStripBetweenThemAndTheBarBefore)
{
    // The low four bits are compared alone, as m_edgeFlags carries other flags too, such as
    // stretchFirstChild.
    EXPECT_EQ(first.m_edgeFlags & 0xF, 0u);
    EXPECT_EQ(second.m_edgeFlags & 0xF, static_cast<UINT>(CCtrlBarBase::edgeTop));
    CRect window;
    CRect client;
    second.GetWindowRect(window);
    second.GetClientRect(client);
    EXPECT_EQ(client.Height(), window.Height() - 10);

    CRect firstWindow;
    first.GetWindowRect(firstWindow);
    const struct {
        const CTestBar* bar;
        CPoint point;
        LRESULT hit;
    } cases[] = {
        {&second, OnSplitter(), HTTOP},
        {&second, CPoint(window.left + 3, window.top + 5), HTCLIENT},  // the strip is shortened at its ends
        {&second, window.CenterPoint(), HTCLIENT},
        {&first, CPoint(firstWindow.CenterPoint().x, firstWindow.top + 5), HTCLIENT},
    };
    for (const auto& each : cases)
        EXPECT_EQ(::SendMessage(each.bar->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(each.point.x, each.point.y)), each.hit)
            << each.point.x << ", " << each.point.y;
}

TEST_F(BarRowTest, DraggingTheSplitterMovesLengthBetweenTheBarsDownToTheirMinimums)
{
    // The last bar shows 8 more than its stored length. At 247 the second gives 197 and stops at
    // 3, and the third gives the other 50: 200 - 50 + 8 = 158. At 1000 both give 197, so the first
    // gets 200 + 394 = 594 and the third shows 3 + 8 = 11.
    const struct {
        int by;
        std::vector<int> heights;
    } cases[] = {
        {100, {300, 100, 208}},
        {197, {397, 3, 208}},
        {247, {447, 3, 158}},   // past the second bar's minimum the third gives up the rest
        {1000, {594, 3, 11}},   // every bar after the splitter down to its minimum
        {-150, {50, 350, 208}},
        {-500, {3, 397, 208}},
    };
    int along = -60;
    for (const auto& each : cases) {
        // A drag changes the stored lengths, so each case puts them back and lays out before the
        // splitter's place is read.
        for (CTestBar* const bar : {&first, &second, &third})
            bar->m_sizeVert = CSize(200, 200);
        Layout();
        const CPoint from = OnSplitter(along += 20);
        Press(from);
        PumpUntilIdle();
        MoveTo(from + CSize(0, each.by));
        Release(from + CSize(0, each.by));
        PumpUntilIdle();
        Layout();
        EXPECT_EQ(Heights(), each.heights) << each.by;
    }
}

TEST_F(BarRowTest, AnEdgeDragIsASizeMoveThatHoldsTheCaptureUntilTheRightButton)
{
    const CPoint from = OnSplitter();
    Press(from);
    PumpUntilIdle();
    EXPECT_TRUE(second.m_tracking);
    EXPECT_EQ(::GetCapture(), second.m_hWnd);
    EXPECT_EQ(second.sizeMoves, (std::vector<UINT>{WM_ENTERSIZEMOVE}));
    MoveTo(from + CSize(0, 40));
    PumpUntilIdle();
    Press(from + CSize(0, 40), MouseButton::Right);
    PumpUntilIdle();
    EXPECT_FALSE(second.m_tracking);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(second.sizeMoves, (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));

    // The hand's way after the drag moves nothing.
    MoveTo(from + CSize(0, 90));
    // Both buttons were pressed, so both are released, or the script would leave one down.
    Release(from + CSize(0, 90), MouseButton::Right);
    Release(from + CSize(0, 90));
    PumpUntilIdle();
    Layout();
    // The drag ended at 40 pixels, so the first bar has 200 + 40 and the second 200 - 40; the
    // later way to 90 counts for nothing.
    EXPECT_EQ(Heights(), (std::vector<int>{240, 160, 208}));
}

TEST_F(BarRowTest, ALiveDragLaysTheFrameOutAtEachMoveBehindTheRedrawGuard)
{
    const CPoint from = OnSplitter();
    Press(from);
    PumpUntilIdle();
    // Placements logged up to the press are dropped. The two moves below must then give two
    // entries, and the release none.
    first.guardsWhenMoved.clear();
    for (const int by : {20, 50}) {
        MoveTo(from + CSize(0, by));
        PumpUntilIdle();
        // The distance counts from the press and not from the last move: 20 and then 50 give 220
        // and 250.
        EXPECT_EQ(PlaceOf(first).Height(), 200 + by) << "laid out at the move";
    }
    Release(from + CSize(0, 50));
    PumpUntilIdle();
    ASSERT_EQ(first.guardsWhenMoved.size(), 2u);
    for (const int guard : first.guardsWhenMoved)
        EXPECT_EQ(guard, 1);
}

TEST_F(BarRowTest, WithoutLiveResizingTheTrackerIsInvertedAndDrawnAgainOverItself)
{
    second.m_liveResize = false;
    const HWND frame = Frame().m_hWnd;
    const CPoint from = OnSplitter();
    CRect frameWindow;
    Frame().GetWindowRect(frameWindow);
    // The tracker's line at 40 pixels below the splitter, in the frame's window.
    const CRect moved(from.x - 20 - frameWindow.left, from.y + 38 - frameWindow.top, from.x + 20 - frameWindow.left,
        from.y + 42 - frameWindow.top);
    // The picture is taken once painting has settled, since the end of the test compares the whole
    // frame with it.
    PumpUntilIdle();
    const PixelImage before = PixelsOf(frame);

    Press(from);
    PumpUntilIdle();
    MoveTo(from + CSize(0, 40));
    PumpUntilIdle();
    EXPECT_GT(DifferingPixels(PixelsOf(frame), before, moved), 0) << "the tracker where the mouse is";
    EXPECT_EQ(PlaceOf(second).Height(), 200) << "nothing laid out before the end";

    // Going back to the start leaves the lengths as they were, so a pixel that still differs would
    // be a leftover of the tracker.
    MoveTo(from);
    Release(from);
    PumpUntilIdle();
    Layout();
    PumpUntilIdle();
    EXPECT_EQ(DifferingPixels(PixelsOf(frame), before, CRect(0, 0, before.Width(), before.Height())), 0);
}

TEST_F(BarRowTest, PressesAndDoubleClicksInsideADockedBarNeitherDragNorFloatIt)
{
    CRect window;
    second.GetWindowRect(window);
    Press(window.CenterPoint());
    PumpUntilIdle();
    EXPECT_EQ(::GetCapture(), nullptr);
    Release(window.CenterPoint());
    // The double click is 30 pixels away from the first press, so that the two are not counted
    // together.
    DoubleClick(window.CenterPoint() + CSize(30, 0));
    PumpUntilIdle();
    EXPECT_EQ(second.m_pDockBar, &DockBarOf(AFX_IDW_DOCKBAR_LEFT));
    EXPECT_FALSE(second.IsFloating());
}

TEST_F(BarRowTest, ABarLeavesTheBarsAfterItAtLeastTheirMinimums)
{
    first.m_sizeVert.cy = 590;
    for (CTestBar* const bar : {&second, &third})
        bar->m_minVert.cy = bar->m_sizeVert.cy = 40;
    Layout();
    // The first bar wants 590, but the others keep their 40 each: 600 - 80 = 520 is left for it.
    // The last one shows its usual 8 more, 48.
    EXPECT_EQ(Heights(), (std::vector<int>{520, 40, 48}));
}

TEST_F(BarRowTest, AlignBarsInRowStacksTheShownBarsAtTheirStoredSizes)
{
    second.m_sizeVert = CSize(150, 60);
    third.ShowWindow(SW_HIDE);
    first.AlignBarsInRow();
    EXPECT_EQ(PlaceOf(first), CRect(-2, -2, 198, 198));
    // Stacked bars do not overlap: the second starts at 198, where the first ends, and not at 196
    // as after a layout. It is 150 x 60, as stored.
    EXPECT_EQ(PlaceOf(second), CRect(-2, 198, 148, 258));
}

class BarTest : public testing::Test, public DockedBarsFixture {
protected:
    CTestBar bar;
};

TEST_F(BarTest, ABarWithoutAnIdTakesTheDefaultOne)
{
    EXPECT_EQ(bar.m_controlId, 20742u);
    ASSERT_TRUE(bar.Create(L"Pane", &Frame(), static_cast<UINT>(-1), WS_CHILD | CBRS_ALIGN_TOP));
    EXPECT_EQ(bar.GetDlgCtrlID(), 20742);
    EXPECT_TRUE(bar.GetStyle() & WS_CLIPCHILDREN);
    // An id given to the constructor replaces the default.
    EXPECT_EQ(CTestBar(0xE815).m_controlId, 0xE815u);

    CTestBar fromTemplate;
    // The cast picks the overload of CDialogBar that takes a template; this bar refuses it and
    // makes no window.
    EXPECT_FALSE(static_cast<CDialogBar&>(fromTemplate).Create(&Frame(), 1, WS_CHILD, 0xE816));
    EXPECT_EQ(fromTemplate.m_hWnd, nullptr);
}

TEST_F(BarTest, AFloatingBarHasNoEdgesAndAnswersHtclientEverywhere)
{
    ASSERT_TRUE(bar.CreateIn(&Frame(), 0xE810));
    Frame().FloatControlBar(&bar, CPoint(300, 300));
    PumpUntilIdle();
    ASSERT_TRUE(bar.IsFloating());
    EXPECT_EQ(bar.m_edgeFlags & 0xF, 0u);
    CRect window;
    bar.GetWindowRect(window);
    for (const CPoint point : {window.TopLeft(), CPoint(window.left + 3, window.CenterPoint().y),
             CPoint(window.CenterPoint().x, window.bottom - 2), window.CenterPoint()})
        EXPECT_EQ(::SendMessage(bar.m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y)), HTCLIENT);
}

TEST_F(BarTest, TheLastBarOfAHorizontalRowReachesTheEndAndTheNextHasTheLeftStrip)
{
    CTestBar next;
    bar.m_sizeHorz = next.m_sizeHorz = CSize(300, 50);
    DockInOneRow({&bar, &next}, AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(PlaceOf(bar), CRect(-2, -2, 298, 48));
    // Two pixels before 298 is 296, and from there the bar is stretched to 802 instead of its
    // stored 300.
    EXPECT_EQ(PlaceOf(next), CRect(296, -2, 802, 48));
    EXPECT_EQ(next.m_edgeFlags & 0xF, static_cast<UINT>(CCtrlBarBase::edgeLeft));
    EXPECT_TRUE(next.IsHorzDocked());
}

TEST_F(BarTest, DockBarInsertKeepsAListedBarAndStartsANewRowAfterARowBreak)
{
    CTestBar second;
    CTestBar third;
    ASSERT_TRUE(bar.CreateIn(&Frame(), 0xE810));
    ASSERT_TRUE(second.CreateIn(&Frame(), 0xE811));
    ASSERT_TRUE(third.CreateIn(&Frame(), 0xE812));
    CVantorDockBar& right = DockBarOf(AFX_IDW_DOCKBAR_RIGHT);
    // The dock bar's array marks row breaks with null entries, which are listed here as 0.
    const auto ids = [&right] {
        std::vector<UINT> listed;
        for (INT_PTR index = 0; index < right.m_arrBars.GetSize(); ++index)
            listed.push_back(right.m_arrBars[index] != nullptr ? static_cast<UINT>(right.m_arrBars[index]->GetDlgCtrlID()) : 0);
        return listed;
    };
    DockBarInsert(&right, &bar, true);
    EXPECT_EQ(ids(), (std::vector<UINT>{0, 0xE810, 0})) << "no break before the first row";
    DockBarInsert(&right, &second, false);
    // The bar is in the list already, so the call changes nothing, and the new row it asks for is
    // not started either.
    DockBarInsert(&right, &bar, true);
    EXPECT_EQ(ids(), (std::vector<UINT>{0, 0xE810, 0xE811, 0}));
    DockBarInsert(&right, &third, true);
    EXPECT_EQ(ids(), (std::vector<UINT>{0, 0xE810, 0xE811, 0, 0xE812, 0}));
    EXPECT_EQ(third.GetParent(), &right);
    EXPECT_EQ(third.m_pDockBar, &right);
    Layout();
    EXPECT_TRUE(third.IsVertDocked());
    // Neighbouring rows overlap by 2 pixels, just as bars within a row do.
    EXPECT_EQ(PlaceOf(third).left, PlaceOf(bar).right - 2) << "a row of its own";
}

TEST_F(BarTest, FixFloatingStatesMovesOnlyTheFloatingEntriesThatListTheBar)
{
    ASSERT_TRUE(bar.CreateIn(&Frame(), 0xE810));
    CDockState saved;
    // Only the first entry both floats and lists the bar's id. The second floats but lists another
    // bar, and the third lists this one but is docked.
    const struct {
        UINT id;
        BOOL floating;
        CPoint position;
        UINT listed;
    } entries[] = {
        {AFX_IDW_DOCKBAR_FLOAT, TRUE, CPoint(300, 200), 0xE810},
        {AFX_IDW_DOCKBAR_FLOAT, TRUE, CPoint(500, 100), 0xE811},
        {AFX_IDW_DOCKBAR_LEFT, FALSE, CPoint(0, 0), 0xE810},
    };
    for (const auto& entry : entries) {
        auto* const info = new CControlBarInfo;
        info->m_nBarID = entry.id;
        info->m_bDockBar = TRUE;
        info->m_bFloating = entry.floating;
        info->m_pointPos = entry.position;
        info->m_arrBarID.Add(entry.listed);
        saved.m_arrBarInfo.Add(info);
    }
    saved.SaveState(L"Bars");

    bar.FixFloatingStates(L"Bars");
    // The corrected positions are read back from the profile, because FixFloatingStates changes
    // what is stored there and not the saved object. (300, 200) moves by 1 across and by 1 plus
    // the small caption's height down.
    CDockState fixed;
    fixed.LoadState(L"Bars");
    ASSERT_EQ(fixed.m_arrBarInfo.GetSize(), 3);
    const int caption = GetSystemMetrics(SM_CYSMCAPTION);
    EXPECT_EQ(fixed.m_arrBarInfo[0]->m_pointPos, CPoint(301, 201 + caption));
    EXPECT_EQ(fixed.m_arrBarInfo[1]->m_pointPos, CPoint(500, 100));
    EXPECT_EQ(fixed.m_arrBarInfo[2]->m_pointPos, CPoint(0, 0));
}

// A bar whose owner gives it a sizing strip along its right side as well.
class CWideningBar : public CTestBar {
public:
    void CalcNcClient(CRect& rect, UINT dockBarId) override
    {
        // The flag has to be set before the base class runs, as that is where the strips are taken
        // off the client area.
        m_edgeFlags |= edgeRight;
        CTestBar::CalcNcClient(rect, dockBarId);
    }
};

class RowThicknessTest : public testing::Test, public DockedBarsFixture {
protected:
    void SetUp() override { DockInOneRow({&upper, &lower}, AFX_IDW_DOCKBAR_LEFT); }

    CWideningBar upper;
    CWideningBar lower;
};

TEST_F(RowThicknessTest, DraggingTheSideStripSetsTheThicknessOfTheWholeRowWithinTheFrame)
{
    // The width is 200 plus the way dragged, held between 2 and 802: 200 - 150 = 50, while -500
    // stops at 2.
    const struct {
        int by;
        int width;
    } cases[] = {{60, 260}, {-150, 50}, {-500, 2}, {1000, 802}};  // from -2 to the frame's right side
    int along = -60;
    for (const auto& each : cases) {
        upper.m_sizeVert.cx = lower.m_sizeVert.cx = 200;
        Layout();
        CRect window;
        upper.GetWindowRect(window);
        const CPoint from(window.right - 5, window.CenterPoint().y + (along += 20));
        // The point must be on the side strip, or the press below would start no drag. Only the
        // upper bar is dragged, yet both must end at the same width.
        ASSERT_EQ(::SendMessage(upper.m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(from.x, from.y)), HTRIGHT);
        Press(from);
        PumpUntilIdle();
        MoveTo(from + CSize(each.by, 0));
        Release(from + CSize(each.by, 0));
        PumpUntilIdle();
        Layout();
        EXPECT_EQ(PlaceOf(upper).Width(), each.width) << each.by;
        EXPECT_EQ(PlaceOf(lower).Width(), each.width) << each.by;
    }
}

TEST_F(RowThicknessTest, AHiddenBarOfTheRowGoesAtTheLayoutThatPlacesTheRow)
{
    // DelayShow just notes the wish; the window goes at the next RecalcLayout. The upper bar is
    // then the last of the row and fills it from -2 to 602.
    lower.DelayShow(FALSE);
    EXPECT_TRUE(lower.IsWindowVisible());
    Frame().RecalcLayout();
    EXPECT_FALSE(lower.IsWindowVisible());
    EXPECT_EQ(PlaceOf(upper).Height(), 604);
}

TEST_F(RowThicknessTest, AFloatingBarKeepsTheLengthItIsGivenAboveItsMinimumAndTellsItsFrameItsText)
{
    upper.m_minFloat = CSize(37, 32);
    // The cases build on each other, as the bar remembers its size. 150 sets the width, 90 with
    // LM_LENGTHY the height, and 10 is raised to the minimum of 32. The last two ignore the 400
    // and return what is remembered.
    const struct {
        int length;
        DWORD mode;
        CSize size;
    } cases[] = {
        {150, LM_HORZ, CSize(150, 200)},
        {90, LM_HORZ | LM_LENGTHY, CSize(150, 90)},
        {10, LM_HORZ | LM_LENGTHY, CSize(150, 32)},
        {400, LM_HORZ | LM_MRUWIDTH, CSize(150, 32)},
        {400, LM_HORZ | LM_COMMIT, CSize(150, 32)},
    };
    for (const auto& each : cases)
        EXPECT_EQ(upper.CalcDynamicLayout(each.length, each.mode), each.size) << each.length << " " << each.mode;

    Frame().FloatControlBar(&upper, CPoint(300, 300));
    PumpUntilIdle();
    upper.SetWindowText(L"Renamed");
    CString text;
    upper.m_pDockBar->GetWindowText(text);
    EXPECT_EQ(text, CString(L"Renamed"));
}

TEST_F(RowThicknessTest, WithTheFlagTheFirstChildCoversTheClientArea)
{
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, upper.m_hWnd, nullptr));
    upper.m_edgeFlags |= CCtrlBarBase::stretchFirstChild;
    // The new size makes the layout move the bar, and the child, made 10 x 10, has to follow it.
    upper.m_sizeVert = CSize(180, 150);
    Layout();
    CRect client;
    upper.GetClientRect(client);
    CRect place;
    child.GetWindowRect(place);
    upper.ScreenToClient(place);
    EXPECT_EQ(place, client);
    child.DestroyWindow();
}

}  // namespace bars_test
