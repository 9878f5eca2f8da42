/*
 * Drives a CCtrlBarSheet in a plain popup window and checks how its pages are activated, numbered,
 * created, hidden and laid out beside one or two side lists. MakeSheet builds the holder and the
 * sheet, and AddPages fills it with pages that count the calls they receive and answer activation
 * as a test tells them. Tests then go through the sheet's methods or send mouse and fade messages
 * to a list, and compare counters, selection, rectangles and pixels. Cases that build a new sheet
 * first destroy the old sheet's window, then its object, then the holder.
 */
#include "controls/sheet/CtrlBarSheet.h"

#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxFadeThread.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/controls/TestBaseWindows.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

// A page that answers activation as told and notes what the sheet asks of it.
class CTestPage : public CCtrlBarSheetView {
public:
    CTestPage()
        : CCtrlBarSheetView(kFormTemplate)
    {
    }
    // The answer decides what the sheet does: 0 refuses, 1 activates and shows the page, 2
    // activates it without showing it.
    int OnSetActive() override
    {
        ++asked;
        return answer;
    }
    void OnKillActive() override { ++killed; }
    void OnSheetDestroy() override { ++sheetDestroyed; }
    // Counts how often the page's window is set up; the base class does its own work first.
    void OnInitialUpdate() override
    {
        CCtrlBarSheetView::OnInitialUpdate();
        ++windowsMade;
    }
    // Reads the page's own style bit, so the result does not depend on whether its parents are
    // visible. A page whose window has not been made counts as not shown.
    bool Shown() const { return m_hWnd != nullptr && (GetStyle() & WS_VISIBLE) != 0; }

    int answer = 1;
    int asked = 0;
    int killed = 0;
    int sheetDestroyed = 0;
    int windowsMade = 0;
};

constexpr int kSheetWidth = 500;
constexpr int kSheetHeight = 300;

// A visible popup holding a sheet that fills it, made with the given list count and reading direction.
class CtrlBarSheetTest : public test::BaseWindowsTest {
protected:
    // The sheet's window goes before its parent, and the pointer may be null if a test has
    // released the sheet. The reading direction is a global, so it is put back here for later
    // tests.
    void TearDown() override
    {
        if (m_sheet)
            m_sheet->DestroyWindow();
        m_holder.DestroyWindow();
        g_bRightToLeft = false;
        BaseWindowsTest::TearDown();
    }

    // The order matters: the reading direction is set before any window exists, the number of
    // lists is fixed at construction, and Init runs on a sheet that already has its window. To
    // call it again, destroy the previous sheet and holder first.
    void MakeSheet(int lists, bool rightToLeft = false)
    {
        g_bRightToLeft = rightToLeft;
        m_holder.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kSheetWidth, kSheetHeight, nullptr, nullptr);
        m_sheet = std::make_unique<CCtrlBarSheet>(lists);
        ASSERT_TRUE(m_sheet->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, kSheetWidth, kSheetHeight),
            &m_holder, 21690));
        m_sheet->Init();
    }

    // Pages in the main list, then the second's; the sheet owns them.
    std::array<CTestPage*, 3> AddPages(int secondListPages = 0)
    {
        std::array<CTestPage*, 3> pages{};
        for (int i = 0; i < 3; ++i) {
            pages[i] = new CTestPage;
            const int list = i >= 3 - secondListPages ? 1 : 0;
            EXPECT_EQ(m_sheet->AddPage(pages[i], CString(L"Page"), CGrfxImage(), list, 0), i);
        }
        return pages;
    }

    // Declared before the sheet so that it is destroyed after it.
    CWnd m_holder;
    std::unique_ptr<CCtrlBarSheet> m_sheet;
};

TEST_F(CtrlBarSheetTest, ActivationFollowsThePagesAnswer)
{
    struct Case {
        int answer;
        int active;           // after asking page 1 with page 0 active
        bool previousShown;
        bool newShown;
        int selected;
    };
    // On 0, page 0 stays active, shown and selected. On 1, page 1 replaces it. On 2, page 1
    // becomes active and selected, but neither page is visible.
    const Case cases[] = {
        {0, 0, true, false, 0},
        {1, 1, false, true, 1},
        {2, 1, false, false, 1},
    };
    for (const Case& c : cases) {
        MakeSheet(1);
        const auto pages = AddPages();
        // Page 0 is active first, so there is a previous page whose hiding and OnKillActive call
        // can be observed.
        m_sheet->SetActivePage(0);
        pages[1]->answer = c.answer;
        m_sheet->SetActivePage(1);
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(m_sheet->GetActivePage(), c.active);
        EXPECT_EQ(pages[0]->Shown(), c.previousShown);
        EXPECT_EQ(pages[1]->Shown(), c.newShown);
        // The old page is told that it loses activation only if the new page accepts; a refusal
        // leaves it undisturbed.
        EXPECT_EQ(pages[0]->killed, c.answer == 0 ? 0 : 1);
        EXPECT_EQ(m_sheet->MainList().m_nSelected, c.selected);
        EXPECT_EQ(pages[1]->asked, 1);

        m_sheet->SetActivePage(m_sheet->GetActivePage());
        EXPECT_EQ(pages[0]->asked + pages[1]->asked, 2) << "the active page again asks nothing";
        m_sheet->DestroyWindow();
        m_sheet.reset();
        m_holder.DestroyWindow();
    }
}

TEST_F(CtrlBarSheetTest, AnIndexThatIsNoPageIsNullAndActivatesNothing)
{
    MakeSheet(1);
    // Page 2 is put into the second list although the sheet was made with one, so it has no valid
    // number: looking up index 2 gives null and looking up the page gives -1.
    const auto pages = AddPages(1);
    EXPECT_EQ(m_sheet->GetPage(-1, true), nullptr);
    EXPECT_EQ(m_sheet->GetPage(2, true), nullptr) << "with one list, the second list's pages are none";
    EXPECT_EQ(m_sheet->GetPage(1, false), pages[1]);
    m_sheet->SetActivePage(0);
    // One below the range, the page of the unused list, and one past the pages added; none may
    // disturb page 0.
    for (const int index : {-1, 2, 3}) {
        m_sheet->SetActivePage(index);
        EXPECT_EQ(m_sheet->GetActivePage(), 0) << index;
    }
    EXPECT_EQ(pages[0]->killed, 0);
    EXPECT_TRUE(pages[0]->Shown());
    EXPECT_EQ(m_sheet->GetPageIndex(pages[2]), -1);
    EXPECT_EQ(m_sheet->GetPageIndex(pages[1]), 1);
}

TEST_F(CtrlBarSheetTest, WithTwoListsPagesAreNumberedAcrossThemAndOneListIsMarkedAtATime)
{
    MakeSheet(2);
    const auto pages = AddPages(1);
    CCtrlBarSheetSideView& main = m_sheet->MainList();
    CCtrlBarSheetSideView& second = m_sheet->SecondList();
    EXPECT_EQ(m_sheet->GetPageIndex(pages[2]), 2);
    EXPECT_EQ(m_sheet->GetPage(2, false), pages[2]);
    ASSERT_EQ(second.GetCount(), 1);
    // The page is row 0 of the second list, yet it carries number 2, counted on from the main
    // list's two pages.
    EXPECT_EQ(second.GetItem(0, false)->m_nPageIndex, 2);

    struct Step {
        int page;
        int mainSelected;
        int secondSelected;
    };
    // Page 2 is row 0 of the second list. Activating a page in one list sets the other list's
    // selection to -1, and coming back to page 2 shows that this works in both directions.
    for (const Step step : {Step{2, -1, 0}, Step{1, 1, -1}, Step{2, -1, 0}}) {
        m_sheet->SetActivePage(step.page);
        EXPECT_EQ(main.m_nSelected, step.mainSelected) << step.page;
        EXPECT_EQ(second.m_nSelected, step.secondSelected) << step.page;
    }
    // The steps 2, 1, 2 leave page 2 once and page 1 once.
    EXPECT_EQ(pages[1]->killed, 1);
    EXPECT_EQ(pages[2]->killed, 1);
}

TEST_F(CtrlBarSheetTest, PageWindowsAreMadeOnceWhenFirstNeededInThePageArea)
{
    MakeSheet(1);
    const auto pages = AddPages();
    // With false, GetPage merely looks the page up; with true it also makes the page's window, as
    // the counts below show.
    m_sheet->GetPage(2, false);
    for (CTestPage* const page : pages)
        EXPECT_EQ(page->windowsMade, 0);

    m_sheet->SetActivePage(1);
    m_sheet->GetPage(1, true);
    // Fetched twice on purpose: the second call has to find the window the first one made.
    m_sheet->GetPage(2, true);
    m_sheet->GetPage(2, true);
    EXPECT_EQ(pages[0]->windowsMade, 0);
    EXPECT_EQ(pages[1]->windowsMade, 1);
    EXPECT_EQ(pages[2]->windowsMade, 1);
    EXPECT_FALSE(pages[2]->Shown()) << "fetched, not activated";

    // The area starts 3 pixels after the side list and ends one pixel below the sheet's bottom
    // edge.
    const CRect area(m_sheet->GetSideWidth() + 3, 0, kSheetWidth, kSheetHeight + 1);
    EXPECT_EQ(m_sheet->GetPageArea(), area);
    CRect placed;
    pages[1]->GetWindowRect(&placed);
    m_sheet->ScreenToClient(&placed);
    EXPECT_EQ(placed, area);
    EXPECT_EQ(pages[1]->GetDlgCtrlID(), kFormTemplate);
    EXPECT_FALSE(pages[1]->GetStyle() & WS_THICKFRAME) << "a page is sized by its sheet, not lent a border";
    CRect client;
    pages[1]->GetClientRect(&client);
    EXPECT_EQ(client.Size(), area.Size());

    // Page 0 never had a window, so it is not told of the sheet's destruction; the two pages with
    // windows hear of it once.
    m_sheet->DestroyWindow();
    EXPECT_EQ(pages[0]->sheetDestroyed, 0);
    EXPECT_EQ(pages[1]->sheetDestroyed, 1);
    EXPECT_EQ(pages[2]->sheetDestroyed, 1);
}

TEST_F(CtrlBarSheetTest, ListsAndPageAreaFollowTheReadingDirection)
{
    struct Case {
        int lists;
        bool rightToLeft;
        bool leftShown;
        bool rightShown;
        int areaLeft;
        int areaRight;
    };
    // The narrowest side list, 74, and the 3 pixels beside it: 77. In a sheet 500 wide the page
    // area runs from 77 to 500, from 0 to 423, or from 77 to 423 with a list on both sides.
    const int side = 74 + 3;
    const Case cases[] = {
        {1, false, true, false, side, kSheetWidth},
        {1, true, false, true, 0, kSheetWidth - side},
        {2, false, true, true, side, kSheetWidth - side},
        {2, true, true, true, side, kSheetWidth - side},
    };
    for (const Case& c : cases) {
        MakeSheet(c.lists, c.rightToLeft);
        SCOPED_TRACE(testing::Message() << c.lists << " lists, right to left " << c.rightToLeft);
        // Resized so that the layout comes from a size change and not from creation. Holder and
        // sheet are both set, as the holder does not resize its child.
        m_holder.SetWindowPos(nullptr, 0, 0, kSheetWidth, kSheetHeight - 20, SWP_NOMOVE | SWP_NOZORDER);
        m_sheet->SetWindowPos(nullptr, 0, 0, kSheetWidth, kSheetHeight - 20, SWP_NOMOVE | SWP_NOZORDER);
        const CCtrlBarSheetSideView& main = m_sheet->MainList();
        CRect mainRect;
        main.GetWindowRect(&mainRect);
        m_sheet->ScreenToClient(&mainRect);
        EXPECT_EQ(mainRect.left < kSheetWidth / 2, !c.rightToLeft) << "the main list's side";
        EXPECT_EQ(mainRect.Height(), kSheetHeight - 20);
        // The main list stands at the leading edge, so left and right swap roles with the reading
        // direction. With one list the other side's window exists but is hidden.
        const CWnd* const left = c.rightToLeft ? &m_sheet->SecondList() : &main;
        const CWnd* const right = c.rightToLeft ? &main : &m_sheet->SecondList();
        EXPECT_EQ((left->GetStyle() & WS_VISIBLE) != 0, c.leftShown);
        EXPECT_EQ((right->GetStyle() & WS_VISIBLE) != 0, c.rightShown);
        // After the size change the area reaches two pixels below the sheet.
        EXPECT_EQ(m_sheet->GetPageArea(), CRect(c.areaLeft, 0, c.areaRight, kSheetHeight - 20 + 2));
        m_sheet->DestroyWindow();
        m_sheet.reset();
        m_holder.DestroyWindow();
    }
}

TEST_F(CtrlBarSheetTest, AHiddenPageTakesNoRowAndAClickActivatesThePageDrawnThere)
{
    MakeSheet(1);
    const auto pages = AddPages();
    CCtrlBarSheetSideView& list = m_sheet->MainList();
    m_sheet->HidePage(pages[1], true);
    // Hiding a page that is already hidden must not count it again, hence a hidden count of 1.
    m_sheet->HidePage(pages[1], true);
    EXPECT_EQ(list.m_nHidden, 1);
    // The hidden item takes no height, so the item after it has the same rectangle. With true,
    // GetItem skips hidden items, so row 1 is page 2.
    EXPECT_EQ(list.GetItemRect(2), list.GetItemRect(1));
    EXPECT_EQ(list.GetItem(1, true)->m_nPageIndex, 2);

    const CRect row = list.GetItemRect(2);
    const LPARAM point = MAKELPARAM(row.CenterPoint().x, row.CenterPoint().y);
    ::SendMessage(list.m_hWnd, WM_MOUSEMOVE, 0, point);
    // The hover index counts drawn rows and is 1 here, whereas the selection below counts hidden
    // items too and becomes 2. Mixing the two up would light or open the wrong page.
    EXPECT_EQ(list.m_nHover, 1);
    EXPECT_EQ(list.GetItem(2, false)->m_hoverLevel, 10) << "the item drawn in the row lights at once";
    ::SendMessage(list.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, point);
    ::SendMessage(list.m_hWnd, WM_LBUTTONUP, 0, point);
    EXPECT_EQ(m_sheet->GetActivePage(), 2);
    EXPECT_EQ(pages[1]->asked, 0);
    EXPECT_EQ(list.m_nSelected, 2);

    m_sheet->HidePage(pages[1], false);
    EXPECT_EQ(list.m_nHidden, 0);
    // With page 1 visible again, page 2 moves down by one row and starts where its old row ended.
    EXPECT_EQ(list.GetItemRect(2).top, row.bottom);
}

TEST_F(CtrlBarSheetTest, FadeStepsReachTheItemOfTheirIndexHiddenOnesCounted)
{
    MakeSheet(1);
    const auto pages = AddPages();
    CCtrlBarSheetSideView& list = m_sheet->MainList();
    m_sheet->HidePage(pages[0], true);
    ::SendMessage(list.m_hWnd, WM_APP_FADE_STEP, 2, 7);
    EXPECT_EQ(list.GetItem(2, false)->m_hoverLevel, 7);
    EXPECT_EQ(list.GetItem(1, false)->m_hoverLevel, 0);
}

TEST_F(CtrlBarSheetTest, OnlyTheRowsThatFitAreDrawnTheSelectedOneChecked)
{
    MakeSheet(1);
    AddPages();
    CCtrlBarSheetSideView& list = m_sheet->MainList();
    // Rows of 50 with gaps of 30 in a list 200 high: two fit, the third would start at 160.
    m_holder.SetWindowPos(nullptr, 0, 0, kSheetWidth, 200, SWP_NOMOVE | SWP_NOZORDER);
    m_sheet->SetWindowPos(nullptr, 0, 0, kSheetWidth, 200, SWP_NOMOVE | SWP_NOZORDER);
    // Rows then start at 0, 80 and 160. The third would end at 210, beyond the height of 200, so
    // it is left out entirely instead of being cut off.
    list.m_nGap = 30;
    list.m_backgroundColor = RGB(1, 2, 3);
    // Without captions only the checked look marks a row.
    for (int i = 0; i < 3; ++i)
        list.GetItem(i, false)->m_showCaption = false;
    CRect rect;
    list.GetWindowRect(&rect);
    // Tells whether any pixel between the two heights differs from the list's background. The
    // holder stands at the screen's origin without a border, so the list's screen coordinates
    // serve as positions in its pixels. The first 4 columns are skipped.
    const auto drawnIn = [&](int top, int bottom) {
        const auto pixels = PixelsOf(m_holder.m_hWnd);
        for (int y = top; y < bottom; ++y)
            for (int x = 4; x < list.m_nItemWidth; ++x)
                if (pixels.At(rect.left + x, rect.top + y) != PixelOf(list.m_backgroundColor))
                    return true;
        return false;
    };
    struct Case {
        int selected;
        bool firstRowDrawn;
    };
    // With page 0 selected, its checked look fills the first row. With page 2 selected, the first
    // row is blank, and the selected row stays undrawn because it does not fit.
    for (const Case c : {Case{0, true}, Case{2, false}}) {
        m_sheet->SetActivePage(c.selected);
        // Paints the list at once, and draining then handles the remaining messages, so the pixels
        // read below are up to date.
        list.UpdateWindow();
        DrainMessages();
        EXPECT_EQ(drawnIn(0, 50), c.firstRowDrawn) << c.selected;
        EXPECT_FALSE(drawnIn(160, 200)) << "the third row is never drawn, selected " << c.selected;
    }
}

}  // namespace
