/*
 * Drives a drop through its life with input and window messages and checks the field, the popup,
 * the ownership of the pages and the order of the notifications. Pages and owner write what they
 * hear into one shared log, so a test can compare a sequence that crosses windows. Opening asks
 * the owner, prepares the pages, shows the popup and then notifies; closing runs through the pages
 * again before the owner learns the result. Entries pile up during a test, so the log has to be
 * emptied before a step that is measured alone.
 */
#include "controls/drop/CtrlDrop.h"

#include "graphics/theme/ThemeColors.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/InputDefaults.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowTree.h"
#include "tests/controls/drop/TestDropWindows.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using test::DropLog;
using test::DropPage;

// Adds nothing to its base; it gives these tests a suite name of their own and the sequence tests
// something to derive from.
class CtrlDropTest : public test::DropTest {};

TEST_F(CtrlDropTest, TheFieldIsAThumbAndSixHighWhateverTheBottomAndThePopupAHiddenToolWindowOfTheMainWindow)
{
    MakeDrop();
    CreateDrop();
    const CCtrlDropUp& field = m_drop->GetField();
    RECT rect;
    field.GetWindowRect(&rect);
    EXPECT_EQ(rect, kFieldRect);
    EXPECT_EQ(field.GetDlgCtrlID(), 100);
    EXPECT_TRUE(field.IsWindowVisible());

    const CCtrlDropDown& popup = m_drop->GetPopup();
    EXPECT_EQ(::GetWindow(popup.m_hWnd, GW_OWNER), m_owner.m_hWnd);
    EXPECT_FALSE(popup.IsWindowVisible());
    EXPECT_EQ(popup.GetStyle() & (WS_POPUP | WS_CLIPCHILDREN), WS_POPUP | WS_CLIPCHILDREN);
    EXPECT_TRUE(popup.GetExStyle() & WS_EX_TOOLWINDOW);

    WNDCLASS description;
    ASSERT_TRUE(::GetClassInfo(nullptr, kDropDownClassName, &description));
    EXPECT_EQ(description.style, CS_DBLCLKS | CS_SAVEBITS | CS_DROPSHADOW);
    // Without a class cursor or brush, Windows neither sets a pointer nor erases the background by
    // default, so both are left to the window's own code.
    EXPECT_EQ(description.hCursor, nullptr);
    EXPECT_EQ(description.hbrBackground, nullptr);

    // The bottom of 90 counts only when the last argument is true; otherwise the field keeps its
    // height of 23 and ends at 40 + 23 = 63.
    m_drop->MoveWindow(30, 40, 130, 90, false);
    field.GetWindowRect(&rect);
    EXPECT_EQ(rect, (RECT{30, 40, 130, 63}));
    m_drop->MoveWindow(30, 40, 130, 90, true);
    field.GetWindowRect(&rect);
    EXPECT_EQ(rect, (RECT{30, 40, 130, 90})) << "the height kept as given";
    // The argument means hide: true takes the field away and false brings it back.
    m_drop->ShowWindow(true);
    EXPECT_FALSE(field.IsWindowVisible());
    m_drop->ShowWindow(false);
    EXPECT_TRUE(field.IsWindowVisible());
}

TEST_F(CtrlDropTest, PagesAddedBeforeAndAfterCreateGetHiddenWindowsInThePopupWithTheDropsFont)
{
    MakeDrop();
    // The font is set before any window exists, so the drop has to remember it and hand it to
    // pages whose windows come later.
    m_drop->SetFont(L"Tahoma", 90);
    DropPage* const before = AddPage("before", 11);
    EXPECT_EQ(before->m_hWnd, nullptr) << "no window before the drop has one";
    EXPECT_EQ(before->m_pOwner, m_drop.get());
    CreateDrop();
    DropPage* const after = AddPage("after", 12);
    for (DropPage* const page : {before, after}) {
        ASSERT_NE(page->m_hWnd, nullptr);
        EXPECT_EQ(::GetParent(page->m_hWnd), m_drop->GetPopup().m_hWnd);
        EXPECT_EQ(page->GetDlgCtrlID(), page->m_nID);
        EXPECT_FALSE(page->IsWindowVisible());
        EXPECT_EQ(page->fontFaces, CString(L"Tahoma"));
        EXPECT_EQ(page->fontSize, 90);
    }
    m_drop->SetFont(L"Arial", 110);
    EXPECT_EQ(after->fontFaces, CString(L"Arial")) << "a new font reaches every page";
    EXPECT_EQ(before->fontSize, 110);
}

TEST_F(CtrlDropTest, GetCtrlWndAnswersNullOutsideThePagesOnBothSides)
{
    MakeDrop();
    CreateDrop();
    EXPECT_EQ(m_drop->GetCtrlWnd(0), nullptr) << "no page";
    EXPECT_EQ(m_drop->GetCurCtrlWnd(), nullptr);
    DropPage* const first = AddPage("first", 11);
    DropPage* const second = AddPage("second", 12);
    EXPECT_EQ(m_drop->GetCtrlWnd(0), first);
    EXPECT_EQ(m_drop->GetCtrlWnd(1), second);
    // With two pages, -1 and 2 are the nearest indices outside the valid range of 0 to 1.
    for (const int index : {-1, -2, 2, 3})
        EXPECT_EQ(m_drop->GetCtrlWnd(index), nullptr) << index;
    EXPECT_EQ(m_drop->GetCurSel(), 0) << "fewer than two tabs";
    EXPECT_EQ(m_drop->GetCurCtrlWnd(), first);
}

TEST_F(CtrlDropTest, RemoveAllCtrlsDeletesAPageListedTwiceOnceAndKeepsTheFirstWhereverItStands)
{
    MakeDrop();
    CreateDrop();
    DropPage* const first = AddPage("first", 11);
    DropPage* const second = AddPage("second", 12);
    // These two calls make the list first, second, second, first. Deleting once per entry would
    // free the second page twice, and keeping only the first position would delete the first page
    // through its last entry.
    m_drop->AddCtrl(second);
    m_drop->AddCtrl(first);
    m_drop->RemoveAllCtrls(true);
    EXPECT_EQ(m_deletions, 1) << "the second, once; the first stays";
    EXPECT_EQ(m_drop->GetCtrlCount(), 1);
    EXPECT_EQ(m_drop->GetCtrlWnd(0), first);

    // The first page stands in the list twice again, and with nothing kept it still counts as one
    // deletion.
    m_drop->AddCtrl(first);
    m_drop->RemoveAllCtrls(false);
    EXPECT_EQ(m_deletions, 2);
    EXPECT_EQ(m_drop->GetCtrlCount(), 0);
    m_drop->RemoveAllCtrls(true);
    EXPECT_EQ(m_deletions, 2) << "nothing to keep or delete";

    AddPage("third", 13);
    m_drop.reset();
    EXPECT_EQ(m_deletions, 3) << "the drop deletes its pages as it goes";
}

TEST_F(CtrlDropTest, UpdateTextShowsTheFieldsOwnTextElseTheCurrentPagesText)
{
    MakeDrop();
    CreateDrop();
    CString shown;
    m_drop->UpdateText();
    m_drop->GetField().GetWindowText(shown);
    EXPECT_EQ(shown, CString()) << "neither: the field keeps its text";

    DropPage* const page = AddPage("page", 11);
    page->text = L"Monday";
    m_drop->UpdateText();
    m_drop->GetField().GetWindowText(shown);
    EXPECT_EQ(shown, CString(L"Monday"));

    m_drop->SetText(CDataStringID(L"Own"));
    m_drop->GetField().GetWindowText(shown);
    EXPECT_EQ(shown, CString(L"Own")) << "SetText shows it at once";
    // The page's text changes without the field being told, so a refresh that preferred the page's
    // text would show up here.
    page->text = L"Tuesday";
    m_drop->SetText(CDataStringID(L"Own"));
    m_drop->GetField().GetWindowText(shown);
    EXPECT_EQ(shown, CString(L"Own")) << "the same text changes nothing";
    m_drop->SetText(CDataStringID());
    m_drop->GetField().GetWindowText(shown);
    EXPECT_EQ(shown, CString(L"Tuesday")) << "without its own text the page's again";
}

// The two pages of the sequences: the first current.
class CtrlDropSequenceTest : public CtrlDropTest {
protected:
    void SetUp() override
    {
        CtrlDropTest::SetUp();
        MakeDrop();
        m_first = AddPage("first", 11);
        m_second = AddPage("second", 12);
        CreateDrop();
        // Drops whatever building the drop has logged, so each sequence starts at the test's own
        // first step.
        m_log.clear();
    }

    DropPage* m_first = nullptr;
    DropPage* m_second = nullptr;
};

TEST_F(CtrlDropSequenceTest, OpeningAsksTheOwnerPreparesEveryPageShowsTheCurrentOneWithTheCaptureAndTellsTheOwner)
{
    Open();
    // The question carries the field's id, 100, while the notification carries 11, the id of the
    // current page. Both pages are prepared before either is told that the popup has dropped.
    EXPECT_EQ(m_log, (DropLog{"opening 100", "first prepare", "second prepare", "first dropped", "second dropped",
                         "CBN_DROPDOWN 11"}));
    EXPECT_TRUE(m_drop->IsDropped());
    EXPECT_TRUE(m_drop->GetPopup().IsWindowVisible());
    EXPECT_TRUE(m_drop->GetPopup().GetExStyle() & WS_EX_TOPMOST);
    EXPECT_TRUE(m_first->IsWindowVisible());
    EXPECT_FALSE(m_second->IsWindowVisible());
    EXPECT_EQ(::GetCapture(), m_first->m_hWnd);
    EXPECT_EQ(m_drop->GetPageAtOpening(), 0);

    RECT page;
    m_first->GetWindowRect(&page);
    const RECT popup = PopupRect();
    EXPECT_EQ(page, (RECT{popup.left + 1, popup.top + 1, popup.right - 1, popup.bottom - 1})) << "inside the frame";

    m_log.clear();
    Open();
    EXPECT_EQ(m_log, DropLog{}) << "opening an open popup does nothing";
}

TEST_F(CtrlDropSequenceTest, AnOpeningTheOwnerRefusesLeavesEverythingAsItWas)
{
    // The owner refuses with a reply of 2; the 1 further down lets the popup open. The refusal has
    // to take effect before any page is prepared, which is why the log holds the question alone.
    m_owner.openingReply = 2;
    Open();
    EXPECT_EQ(m_log, DropLog{"opening 100"});
    EXPECT_FALSE(m_drop->IsDropped());
    EXPECT_FALSE(m_drop->GetPopup().IsWindowVisible());
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(m_drop->GetPageAtOpening(), -1);
    m_owner.openingReply = 1;
    Open();
    EXPECT_TRUE(m_drop->IsDropped()) << "another reply lets it open";
}

TEST_F(CtrlDropSequenceTest, ClosingTellsThePagesHidesThePopupAndEndsWithSelChangeOnlyWhenAPageChangedItsValue)
{
    // Only a changed value decides between the two final notifications. Accepting shows in
    // IsCloseAccepted alone, so an accepted close without a change still ends in CBN_SELENDCANCEL.
    // CBN_SELCHANGE carries the current page's 11 even though the second page made the change.
    const struct {
        const char* name;
        bool changes;
        bool accept;
        const char* last;
    } cases[] = {
        {"unchanged", false, false, "CBN_SELENDCANCEL 11"},
        {"unchanged, accepted", false, true, "CBN_SELENDCANCEL 11"},
        {"changed by the second page", true, true, "CBN_SELCHANGE 11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_second->changes = c.changes;
        Open();
        m_log.clear();
        Close(c.accept);
        EXPECT_EQ(m_log, (DropLog{"first prepare closing", "second prepare closing", "first closed", "second closed",
                             "CBN_CLOSEUP 11", c.last}));
        EXPECT_FALSE(m_drop->IsDropped());
        EXPECT_EQ(m_drop->IsCloseAccepted(), c.accept);
        EXPECT_FALSE(m_drop->GetPopup().IsWindowVisible());
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(::GetFocus(), m_owner.m_hWnd) << "the field's parent";
        m_log.clear();
        Close(c.accept);
        EXPECT_EQ(m_log, DropLog{}) << "closing a closed popup does nothing";
    }
}

TEST_F(CtrlDropSequenceTest, AClickOutsideThePageClosesWithoutAcceptingAndOneInsideReachesThePage)
{
    MoveTo(kOnField);
    Click(kOnField);
    // Input is queued, so the pump has to run before the result can be read.
    PumpUntilIdle();
    ASSERT_TRUE(m_drop->IsDropped()) << "a click on the field opens";
    const POINT inside = CRect(PopupRect()).CenterPoint();
    MoveTo(inside);
    Click(inside);
    PumpUntilIdle();
    EXPECT_TRUE(m_drop->IsDropped());
    EXPECT_EQ(m_log.back(), "first release");

    m_log.clear();
    MoveTo(kParked);
    Click(kParked);
    PumpUntilIdle();
    EXPECT_FALSE(m_drop->IsDropped());
    EXPECT_FALSE(m_drop->IsCloseAccepted());
    EXPECT_EQ(m_log, (DropLog{"first prepare closing", "second prepare closing", "first closed", "second closed",
                         "CBN_CLOSEUP 11", "CBN_SELENDCANCEL 11"}));

    MoveTo(kOnField);
    Click(kOnField);
    PumpUntilIdle();
    ASSERT_TRUE(m_drop->IsDropped());
    // The page holds the capture, so this click counts as one outside it. It must close the popup
    // without also acting on the field, which would open it again.
    Click(kOnField);
    PumpUntilIdle();
    EXPECT_FALSE(m_drop->IsDropped()) << "a second click on the field closes";
}

TEST_F(CtrlDropSequenceTest, ThePopupIsFramedInTheLineColourAndOutsideItThePageShowsTheArrow)
{
    Open();
    const CRect popup(PopupRect());
    const auto pixels = RenderWindow(m_drop->GetPopup().m_hWnd);
    ASSERT_TRUE(pixels);
    const std::uint32_t line = PixelOf(GetThemeColor(THEME_LINE));
    // One point on each side, away from the corners.
    for (const POINT edge : {POINT{0, 5}, POINT{5, 0}, POINT{popup.Width() - 1, 5}, POINT{5, popup.Height() - 1}})
        EXPECT_EQ(pixels->At(edge.x, edge.y), line) << edge.x << ", " << edge.y;

    // The wait cursor serves as a marker: inside the popup the test only requires that the arrow
    // is not set, while outside the arrow must have replaced the marker.
    const HCURSOR wait = ::LoadCursorW(nullptr, IDC_WAIT);
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    for (const bool outside : {false, true}) {
        ::SetCursor(wait);
        const POINT at = outside ? kParked : popup.CenterPoint();
        MoveTo(at);
        PumpUntilIdle();
        EXPECT_EQ(::GetCursor() == arrow, outside) << outside;
    }
    EXPECT_TRUE(m_drop->IsDropped()) << "moves close nothing";
}

TEST_F(CtrlDropSequenceTest, ThePopupSendsKeysToTheCurrentPageAndSwallowsSystemCommands)
{
    Open();
    CCtrlDropDown& popup = m_drop->GetPopup();
    popup.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    popup.SendMessage(WM_CHAR, L'a', 0);
    popup.SendMessage(WM_KEYUP, VK_DOWN, 0);
    EXPECT_EQ(m_first->keys, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    EXPECT_TRUE(m_second->keys.empty());
    // By default SC_CLOSE leads to WM_CLOSE, which destroys the window; the pump lets anything
    // posted take effect before the check.
    popup.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpUntilIdle();
    EXPECT_TRUE(::IsWindow(popup.m_hWnd));
    EXPECT_TRUE(popup.IsWindowVisible());
}

TEST_F(CtrlDropSequenceTest, TheFlagsStandExactlyWhileThePopupIsShownOrHiddenAndTheKitsWhileItIsOpen)
{
    // Activation changes recorded during setup are dropped, so only those of this opening count.
    m_owner.transitionAtActivation.clear();
    Open();
    // The page records these values again when the popup closes, so they have to be read before
    // that.
    EXPECT_FALSE(m_first->kitOpenAtPrepare) << "not before it shows";
    EXPECT_TRUE(m_first->kitOpenAtDrop);
    EXPECT_TRUE(IsGridDropDownOpen());
    EXPECT_FALSE(g_bPopupTransition);
    // Copied because the owner's list is cleared again before the close.
    const auto opened = m_owner.transitionAtActivation;
    ASSERT_FALSE(opened.empty()) << "the frame loses its activation to the popup";
    for (const bool flag : opened)
        EXPECT_TRUE(flag);

    m_owner.transitionAtActivation.clear();
    Close();
    EXPECT_TRUE(m_first->kitOpenAtPrepare) << "still open as it prepares to close";
    EXPECT_FALSE(m_first->kitOpenAtDrop);
    EXPECT_FALSE(IsGridDropDownOpen());
    EXPECT_FALSE(g_bPopupTransition);
    ASSERT_FALSE(m_owner.transitionAtActivation.empty()) << "and gets it back";
    // Only the first change is held to the flag here, whereas at opening each recorded change must
    // have it.
    EXPECT_TRUE(m_owner.transitionAtActivation.front()) << "while the popup hides";

    Open();
    m_drop.reset();
    EXPECT_FALSE(IsGridDropDownOpen()) << "a drop destroyed while open is open no more";
}

}  // namespace
