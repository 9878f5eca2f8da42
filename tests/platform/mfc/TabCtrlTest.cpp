/*
 * Checks the tab control class on a real window whose parent bar also listens. The bar handles the
 * question before a selection change, and the tabs handle the reflected notice after it and draw
 * their own items. Both write to one log owned by the fixture, so a test can check the order of
 * the two events. The first test compares the members with the control's raw messages, and the
 * second clicks a tab and looks at the log, the focus and the drawing.
 */
#include "platform/mfc/controls/TabCtrl.h"

#include "platform/gdi/images/ImageList.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/TabControl.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tab_test {

using Log = std::vector<std::string>;

// As the open-file tabs do: owner-drawn from its subclassing on, hearing its own selection change.
class CDocumentTabs : public CTabCtrl {
public:
    explicit CDocumentTabs(Log& log) : m_log(log) {}

    std::vector<DRAWITEMSTRUCT> drawn;

    // Stores a copy, because the structure belongs to the drawing message and is not to be used
    // once the handler returns.
    void DrawItem(LPDRAWITEMSTRUCT item) override { drawn.push_back(*item); }

protected:
    // Runs while Create attaches the new window to the object, so the tabs are owner-drawn before
    // the first item is inserted.
    void PreSubclassWindow() override { ModifyStyle(0, TCS_OWNERDRAWFIXED); }
    void OnSelChange(NMHDR* header, LRESULT* result)
    {
        TCITEMW item;
        // Just the item's parameter is asked for, so the other fields can stay unset. The
        // selection has already moved by now, and GetCurSel gives the new tab.
        item.mask = TCIF_PARAM;
        GetItem(GetCurSel(), &item);
        m_log.push_back("tabs: changed to " + std::to_string(item.lParam) + " from " + std::to_string(header->idFrom));
        *result = 0;
    }

    DECLARE_MESSAGE_MAP()

private:
    Log& m_log;
};

BEGIN_MESSAGE_MAP(CDocumentTabs, CTabCtrl)
    ON_NOTIFY_REFLECT(TCN_SELCHANGE, &CDocumentTabs::OnSelChange)
END_MESSAGE_MAP()

class CTabsBar : public CWnd {
public:
    explicit CTabsBar(Log& log) : m_log(log) {}

protected:
    // This notice comes before the change, and the result decides it: 0 lets the selection move, a
    // nonzero value would stop it.
    void OnSelChanging(NMHDR*, LRESULT* result)
    {
        m_log.push_back("bar: changing");
        *result = 0;
    }

    DECLARE_MESSAGE_MAP()

private:
    Log& m_log;
};

BEGIN_MESSAGE_MAP(CTabsBar, CWnd)
    ON_NOTIFY(TCN_SELCHANGING, 1005, &CTabsBar::OnSelChanging)
END_MESSAGE_MAP()

class MfcTabCtrlTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bar.CreateEx(0, nullptr, L"", WS_VISIBLE, 300, 300, 500, 60, nullptr, nullptr));
        SetActiveWindow(bar.m_hWnd);
        // The id 1005 must match the one in the bar's message map, or the bar never hears the
        // tabs.
        ASSERT_TRUE(tabs.Create(WS_VISIBLE | TCS_FOCUSNEVER | TCS_TOOLTIPS | TCS_FORCELABELLEFT | TCS_MULTISELECT,
            RECT{0, 0, 480, 26}, &bar, 1005));
        PumpUntilIdle();
    }
    void TearDown() override
    {
        tabs.DestroyWindow();
        bar.DestroyWindow();
        PumpUntilIdle();
    }

    // Declared before the bar and the tabs because both keep a reference to it and must be
    // destroyed first.
    Log log;
    CTabsBar bar{log};
    CDocumentTabs tabs{log};
};

}  // namespace tab_test

using tab_test::MfcTabCtrlTest;

TEST_F(MfcTabCtrlTest, TheMembersSendTheTabControlsMessages)
{
    wchar_t className[32] = {};
    GetClassNameW(tabs.m_hWnd, className, 32);
    EXPECT_STREQ(className, L"SysTabControl32");
    EXPECT_NE(tabs.GetStyle() & TCS_OWNERDRAWFIXED, 0u) << "PreSubclassWindow ran on the new window";
    EXPECT_TRUE(tabs.IsKindOf(RUNTIME_CLASS(CTabCtrl)));

    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 5, 5));
    // Null because no image list was set before. The raw message on the next line then shows that
    // the control itself received the handle.
    EXPECT_EQ(tabs.SetImageList(&images), nullptr);
    EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessage(tabs.m_hWnd, TCM_GETIMAGELIST, 0, 0)), images.GetSafeHandle());
    EXPECT_EQ(tabs.SetExtendedStyle(TCS_EX_FLATSEPARATORS), 0u);
    EXPECT_EQ(SendMessage(tabs.m_hWnd, TCM_GETEXTENDEDSTYLE, 0, 0), TCS_EX_FLATSEPARATORS);

    // Each view goes in at the current end, so the returned index equals view, and the parameters
    // run from 500 to 502.
    for (int view = 0; view < 3; ++view)
        EXPECT_EQ(tabs.InsertItem(TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM, tabs.GetItemCount(), L"view", 0, 500 + view), view);
    // Inserting at 1 pushes the second view to index 2, which is why item 2 holds the parameter
    // 501 below.
    EXPECT_EQ(tabs.InsertItem(1, L"first"), 1);
    EXPECT_EQ(tabs.GetItemCount(), 4);
    wchar_t text[260] = {};
    TCITEMW item;
    item.mask = TCIF_TEXT | TCIF_PARAM | TCIF_IMAGE;
    item.pszText = text;
    item.cchTextMax = 260;
    ASSERT_TRUE(tabs.GetItem(2, &item));
    EXPECT_EQ(std::wstring(text), L"view");
    EXPECT_EQ(item.lParam, 501);
    EXPECT_EQ(item.iImage, 0);
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPWSTR>(L"renamed");
    EXPECT_TRUE(tabs.SetItem(2, &item));
    // Removes "first" again, leaving three tabs, so index 9 does not exist.
    EXPECT_TRUE(tabs.DeleteItem(1));
    EXPECT_FALSE(tabs.DeleteItem(9));
    // The return value is the earlier selection, with -1 for none.
    EXPECT_EQ(tabs.SetCurSel(1), -1);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    RECT rect{};
    ASSERT_TRUE(tabs.GetItemRect(1, &rect));
    TCHITTESTINFO hit{POINT{rect.left + 2, rect.top + 2}};
    EXPECT_EQ(tabs.HitTest(&hit), 1);
    CToolTipCtrl* const tips = tabs.GetToolTips();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->m_hWnd, reinterpret_cast<HWND>(SendMessage(tabs.m_hWnd, TCM_GETTOOLTIPS, 0, 0)));
    // A second call gives the same object and not another wrapper for the window.
    EXPECT_EQ(tabs.GetToolTips(), tips);
    EXPECT_TRUE(tabs.DeleteAllItems());
    EXPECT_EQ(tabs.GetItemCount(), 0);
}

TEST_F(MfcTabCtrlTest, AClickOnATabIsAskedOfTheBarAndToldToTheTabsAndTheyDrawThemselves)
{
    for (int view = 0; view < 5; ++view)
        tabs.InsertItem(TCIF_TEXT | TCIF_PARAM, view, L"document", 0, 700 + view);
    // Selecting by code sends no change notices, so the log is still empty when the click comes.
    tabs.SetCurSel(0);
    // Gives the bar the focus so that the later check can show that the click did not take it.
    SetFocus(bar.m_hWnd);
    RECT rect{};
    tabs.GetItemRect(3, &rect);
    POINT at{rect.left + 4, rect.top + 4};
    // The item's rectangle is in client coordinates, but Click expects a point on the screen.
    ClientToScreen(tabs.m_hWnd, &at);
    Click(at);
    PumpUntilIdle();
    EXPECT_EQ(log, (tab_test::Log{"bar: changing", "tabs: changed to 703 from 1005"}));
    EXPECT_EQ(GetFocus(), bar.m_hWnd) << "TCS_FOCUSNEVER";

    // Drops the items recorded by earlier paints, so the count below covers one full repaint of
    // five tabs.
    tabs.drawn.clear();
    InvalidateRect(tabs.m_hWnd, nullptr, TRUE);
    // Paints at once instead of waiting for the message loop.
    UpdateWindow(tabs.m_hWnd);
    ASSERT_EQ(tabs.drawn.size(), 5u);
    for (const DRAWITEMSTRUCT& drawn : tabs.drawn) {
        // The parameter given at insertion comes back as itemData, 700 plus the tab's index.
        EXPECT_EQ(drawn.itemData, 700 + drawn.itemID);
        // Requires the clicked tab to have exactly the selected state and the other four not to
        // have it.
        EXPECT_EQ(drawn.itemState == ODS_SELECTED, drawn.itemID == 3) << drawn.itemID;
    }
}
