#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/TextOutput.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/display/Monitors.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/TabControl.h"
#include "platform/ui/controls/Tooltip.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

class SysTabControlTest : public testing::Test {
protected:
    void SetUp() override
    {
        parent = script.Create(nullptr, WS_VISIBLE, RECT{200, 200, 700, 400});
        SetActiveWindow(parent);
        PumpUntilIdle();
    }
    void TearDown() override
    {
        DestroyWindow(parent);
        PumpUntilIdle();
    }

    HWND AddTabs(DWORD style)
    {
        tabs = CreateWindowEx(0, kTabControlClassName, L"", WS_CHILD | WS_VISIBLE | style, 10, 10, 460, 120, parent,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(1005)), nullptr, nullptr);
        SendMessage(tabs, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        for (int tab = 0; tab < 5; ++tab)
            Insert(tab, names[static_cast<std::size_t>(tab)], 100 + tab);
        PumpUntilIdle();
        codes.clear();
        return tabs;
    }
    LRESULT Insert(int at, const wchar_t* text, LPARAM data)
    {
        TCITEMW item;
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = const_cast<LPWSTR>(text);
        item.lParam = data;
        return SendMessage(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
    }
    RECT TabRect(int tab) const
    {
        RECT rect{};
        SendMessage(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    POINT ScreenPointOfTab(int tab) const
    {
        const RECT rect = TabRect(tab);
        POINT at{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        ClientToScreen(tabs, &at);
        return at;
    }
    std::wstring TextOfTab(int tab) const
    {
        wchar_t buffer[260] = {};
        TCITEMW item;
        item.mask = TCIF_TEXT;
        item.pszText = buffer;
        item.cchTextMax = 260;
        SendMessage(tabs, TCM_GETITEMW, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
        return buffer;
    }
    LRESULT Selection() const { return SendMessage(tabs, TCM_GETCURSEL, 0, 0); }

    std::vector<const wchar_t*> names{L"Timetable", L"Rooms", L"A much longer name", L"W", L"Teachers"};
    std::vector<UINT> codes;
    std::vector<DRAWITEMSTRUCT> drawn;
    bool veto = false;
    std::wstring tip = L"the tip";
    std::vector<std::pair<UINT_PTR, POINT>> asked;  // the tool, and the message position then
    ScriptedWindow script{[this](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_DRAWITEM) {
            drawn.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        if (message != WM_NOTIFY)
            return std::nullopt;
        auto* const header = reinterpret_cast<NMHDR*>(lParam);
        codes.push_back(header->code);
        if (header->code == TCN_SELCHANGING)
            return veto ? TRUE : FALSE;
        if (header->code == TTN_NEEDTEXTW) {
            const DWORD position = GetMessagePos();
            asked.emplace_back(header->idFrom, POINT{static_cast<SHORT>(LOWORD(position)), static_cast<SHORT>(HIWORD(position))});
            auto* const info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
            info->lpszText = tip.data();
            return 0;
        }
        return 0;
    }};
    HWND parent = nullptr;
    HWND tabs = nullptr;
};

LONG WidthOf(const RECT& rect)
{
    return rect.right - rect.left;
}

}  // namespace

TEST_F(SysTabControlTest, TabsAreAsWideAsTheirTextsSideBySideAlongTheTopOrTheBottom)
{
    AddTabs(0);
    EXPECT_EQ(SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0), 5);
    SendMessage(tabs, TCM_DELETEITEM, 1, 0);
    names.erase(names.begin() + 1);
    TCITEMW renamed;
    renamed.mask = TCIF_TEXT;
    renamed.pszText = const_cast<LPWSTR>(L"Subjects");
    SendMessage(tabs, TCM_SETITEMW, 3, reinterpret_cast<LPARAM>(&renamed));
    names[3] = L"Subjects";

    const HDC dc = GetDC(tabs);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    RECT client{};
    GetClientRect(tabs, &client);
    for (const bool bottom : {false, true, false}) {
        SetWindowLongPtr(tabs, GWL_STYLE, (GetWindowLongPtr(tabs, GWL_STYLE) & ~TCS_BOTTOM) | (bottom ? TCS_BOTTOM : 0));
        LONG right = TabRect(0).left;
        std::optional<LONG> padding;
        for (int tab = 0; tab < 4; ++tab) {
            const RECT rect = TabRect(tab);
            SIZE text{};
            GetTextExtentPoint32W(dc, names[static_cast<std::size_t>(tab)], static_cast<int>(wcslen(names[static_cast<std::size_t>(tab)])), &text);
            EXPECT_EQ(rect.left, right) << "contiguous: " << tab;
            EXPECT_GT(WidthOf(rect), text.cx) << tab;
            if (!padding)
                padding = WidthOf(rect) - text.cx;
            EXPECT_EQ(WidthOf(rect) - text.cx, *padding) << "the widths differ as the texts do: " << tab;
            if (bottom)
                EXPECT_GT(rect.top, client.bottom / 2) << tab;
            else
                EXPECT_LT(rect.bottom, client.bottom / 2) << tab;
            right = rect.right;
        }
    }
    ReleaseDC(tabs, dc);

    const RECT second = TabRect(1);
    struct Point {
        POINT at;
        LRESULT tab;
        UINT flags;
    };
    for (const Point& point : {Point{{second.left, second.top}, 1, TCHT_ONITEMLABEL},
             Point{{second.right - 1, second.bottom - 1}, 1, TCHT_ONITEMLABEL}, Point{{second.right, second.top + 2}, 2, TCHT_ONITEMLABEL},
             Point{{second.left + 3, second.bottom + 30}, -1, TCHT_NOWHERE}, Point{{TabRect(3).right + 5, second.top + 2}, -1, TCHT_NOWHERE}}) {
        TCHITTESTINFO test{point.at};
        EXPECT_EQ(SendMessage(tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&test)), point.tab) << point.at.x << ", " << point.at.y;
        EXPECT_EQ(test.flags, point.flags) << point.at.x << ", " << point.at.y;
    }

    EXPECT_EQ(TextOfTab(3), L"Subjects");
    TCITEMW item;
    item.mask = TCIF_PARAM | TCIF_IMAGE;
    ASSERT_TRUE(SendMessage(tabs, TCM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(item.lParam, 102) << "the tabs after the deleted one moved up";
    EXPECT_EQ(item.iImage, -1);
    EXPECT_FALSE(SendMessage(tabs, TCM_GETITEMW, 4, reinterpret_cast<LPARAM>(&item)));
    EXPECT_FALSE(SendMessage(tabs, TCM_DELETEITEM, 4, 0));

    RECT display = client;
    SendMessage(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    EXPECT_GE(display.top, TabRect(0).bottom) << "the display area is below the tabs";
    SendMessage(tabs, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&display));
    EXPECT_EQ(display, client);
}

TEST_F(SysTabControlTest, AClickAsksTheParentBeforeItMovesTheSelectionAndNeverTakesTheFocus)
{
    AddTabs(TCS_FOCUSNEVER);
    SetFocus(parent);
    Click(ScreenPointOfTab(3));
    PumpUntilIdle();
    EXPECT_EQ(codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    EXPECT_EQ(Selection(), 3);
    EXPECT_EQ(GetFocus(), parent);

    codes.clear();
    veto = true;
    Click(ScreenPointOfTab(1));
    PumpUntilIdle();
    EXPECT_EQ(codes, std::vector<UINT>{TCN_SELCHANGING});
    EXPECT_EQ(Selection(), 3) << "kept";

    veto = false;
    codes.clear();
    EXPECT_EQ(SendMessage(tabs, TCM_SETCURSEL, 0, 0), 3);
    EXPECT_TRUE(codes.empty()) << "set by the program: no notification";
    SetFocus(tabs);
    Key(parent, {VK_RIGHT, true});
    Key(parent, {VK_RIGHT, false});
    PumpUntilIdle();
    EXPECT_EQ(Selection(), 1);
    EXPECT_EQ(codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
}

TEST_F(SysTabControlTest, OwnerDrawnTabsAreDrawnByTheParentWithTheirData)
{
    AddTabs(TCS_OWNERDRAWFIXED);
    SendMessage(tabs, TCM_SETCURSEL, 2, 0);
    drawn.clear();
    InvalidateRect(tabs, nullptr, TRUE);
    UpdateWindow(tabs);
    ASSERT_EQ(drawn.size(), 5u);
    for (const DRAWITEMSTRUCT& tab : drawn) {
        EXPECT_EQ(tab.CtlType, ODT_TAB);
        EXPECT_EQ(tab.CtlID, 1005u);
        EXPECT_EQ(tab.hwndItem, tabs);
        EXPECT_EQ(tab.itemData, 100 + tab.itemID);
        EXPECT_EQ(tab.rcItem, TabRect(static_cast<int>(tab.itemID)));
        EXPECT_EQ(tab.itemState == ODS_SELECTED, tab.itemID == 2) << tab.itemID;
    }
}

TEST_F(SysTabControlTest, ATabsTipAsksTheParentAfterThePointerRestsAndShowsBelowIt)
{
    ManualClock clock;
    AddTabs(TCS_TOOLTIPS);
    const auto tooltip = reinterpret_cast<HWND>(SendMessage(tabs, TCM_GETTOOLTIPS, 0, 0));
    ASSERT_NE(tooltip, nullptr);
    const POINT over = ScreenPointOfTab(2);
    MoveTo(over);
    PumpUntilIdle();
    clock.Advance(400);
    PumpUntilIdle();
    EXPECT_TRUE(asked.empty()) << "not yet";
    EXPECT_FALSE(IsWindowVisible(tooltip));
    clock.Advance(100);
    PumpUntilIdle();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, 2u) << "the tab's index is the tool";
    RECT tab = TabRect(2);
    MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&tab), 2);
    EXPECT_TRUE(PtInRect(&tab, asked[0].second)) << "the message position is inside the tab";
    ASSERT_TRUE(IsWindowVisible(tooltip));
    wchar_t text[32] = {};
    GetWindowText(tooltip, text, 32);
    EXPECT_EQ(std::wstring(text), L"the tip");
    RECT shown{};
    GetWindowRect(tooltip, &shown);
    EXPECT_GT(shown.top, over.y);
    const RECT work = NearestWorkArea(shown);
    EXPECT_TRUE(shown.left >= work.left && shown.right <= work.right && shown.bottom <= work.bottom);
    EXPECT_NE(GetWindowLongPtr(tooltip, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_NE(GetActiveWindow(), tooltip);

    clock.Advance(5000);
    PumpUntilIdle();
    EXPECT_FALSE(IsWindowVisible(tooltip)) << "gone after 5 s";
    clock.Advance(1000);
    PumpUntilIdle();
    EXPECT_FALSE(IsWindowVisible(tooltip)) << "not again over the same tab";

    // Moved on to the next tab: shown again after the initial delay; a click puts it away.
    MoveTo(ScreenPointOfTab(3));
    PumpUntilIdle();
    clock.Advance(500);
    PumpUntilIdle();
    EXPECT_TRUE(IsWindowVisible(tooltip));
    EXPECT_EQ(asked.back().first, 3u);
    Click(ScreenPointOfTab(3));
    PumpUntilIdle();
    EXPECT_FALSE(IsWindowVisible(tooltip));

    // Leaving the tabs hides it.
    MoveTo(ScreenPointOfTab(1));
    PumpUntilIdle();
    clock.Advance(500);
    PumpUntilIdle();
    ASSERT_TRUE(IsWindowVisible(tooltip));
    MoveTo(POINT{over.x, over.y + 80});
    PumpUntilIdle();
    clock.Advance(100);
    PumpUntilIdle();
    EXPECT_FALSE(IsWindowVisible(tooltip));

    // An empty answer shows nothing.
    tip.clear();
    MoveTo(ScreenPointOfTab(0));
    PumpUntilIdle();
    clock.Advance(500);
    PumpUntilIdle();
    EXPECT_FALSE(IsWindowVisible(tooltip));
}
