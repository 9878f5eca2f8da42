#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/scrolling/ScrollBars.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/ListBox.h"
#include "tests/platform/ui/controls/ListHost.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

LRESULT AddText(HWND list, const wchar_t* text)
{
    return SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

std::wstring ItemText(HWND list, int item)
{
    std::wstring text(static_cast<std::size_t>(SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(item), 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

RECT ItemRectOf(HWND list, int item)
{
    RECT rect{};
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect));
    return rect;
}

POINT ScreenPointOfItem(HWND list, int item)
{
    const RECT rect = ItemRectOf(list, item);
    POINT at{rect.left + 5, (rect.top + rect.bottom) / 2};
    ClientToScreen(list, &at);
    return at;
}

LRESULT TopIndex(HWND list)
{
    return SendMessage(list, LB_GETTOPINDEX, 0, 0);
}

}  // namespace

TEST(ListBoxTest, AVariableListMeasuresEachItemOnceAndDrawsOnlyWhatItShows)
{
    ListHost host;
    host.MeasureWith([](const MEASUREITEMSTRUCT& item) { return 10 + static_cast<int>(item.itemID % 7); });
    const HWND list = host.Add(kListBoxClassName, WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY,
        RECT{10, 10, 210, 210});
    for (int item = 0; item < 1000; ++item)
        SendMessage(list, LB_ADDSTRING, 0, static_cast<LPARAM>(5000 + item));
    ASSERT_EQ(host.Measured().size(), 1000u);
    EXPECT_TRUE(std::ranges::all_of(host.Measured(), [](const MEASUREITEMSTRUCT& item) {
        return item.CtlType == ODT_LISTBOX && item.CtlID == 100 && item.itemData == 5000 + item.itemID;
    }));

    SendMessage(list, WM_VSCROLL, SB_BOTTOM, 0);
    host.Clear();
    UpdateWindow(list);
    const auto top = static_cast<int>(TopIndex(list));
    RECT client{};
    GetClientRect(list, &client);
    ASSERT_FALSE(host.Drawn().empty());
    EXPECT_EQ(host.Drawn().back().itemID, 999u) << "scrolled to the end";
    for (const DRAWITEMSTRUCT& drawn : host.Drawn()) {
        EXPECT_GE(static_cast<int>(drawn.itemID), top);
        EXPECT_LT(drawn.rcItem.top, client.bottom);
        EXPECT_EQ(drawn.itemData, 5000 + drawn.itemID);
    }
    EXPECT_EQ(host.Measured().size(), 0u) << "measured once, when inserted";

    // The rectangles follow each other from the top item with the measured heights.
    LONG y = 0;
    for (int item = top; item < 1000; ++item) {
        const RECT rect = ItemRectOf(list, item);
        EXPECT_EQ(rect.top, y) << item;
        EXPECT_EQ(rect.bottom - rect.top, 10 + item % 7) << item;
        EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, static_cast<WPARAM>(item), 0), 10 + item % 7);
        y = rect.bottom;
    }
    EXPECT_LE(y, client.bottom) << "the last item ends inside the list";
    EXPECT_GT(y + 10 + (top - 1) % 7, client.bottom) << "no item more would fit";
    SCROLLINFO info{.fMask = SIF_POS};
    GetScrollInfo(list, SB_VERT, &info);
    EXPECT_EQ(info.nPos, top);
}

TEST(ListBoxTest, AGridsFixedComboListIsMadeFilledAndDrawnByItsOwner)
{
    ListHost host;
    host.MeasureWith([](const MEASUREITEMSTRUCT&) { return 18; });
    const HWND list = host.Add(kComboListClassName,
        WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
        RECT{10, 10, 160, 100}, 7);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(host.Measured().size(), 1u) << "one measure at creation";
    EXPECT_EQ(host.Measured()[0].CtlType, ODT_LISTBOX);
    EXPECT_EQ(host.Measured()[0].CtlID, 7u);

    for (const wchar_t* text : {L"Monday", L"Tuesday", L"Wednesday"})
        AddText(list, text);
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>(L"Sunday")), 1);
    SendMessage(list, LB_SETITEMDATA, 2, 77);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(ItemText(list, 1), L"Sunday");
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 2, 0), 77);
    EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 18);
    EXPECT_EQ(host.Measured().size(), 1u) << "a fixed list measures no item";

    SendMessage(list, LB_SETCURSEL, 2, 0);
    host.Clear();
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    ASSERT_EQ(host.Drawn().size(), 4u);
    ASSERT_EQ(host.HeardInOrder().front().message, WM_CTLCOLORLISTBOX) << "the colours come before the items";
    for (const DRAWITEMSTRUCT& drawn : host.Drawn()) {
        EXPECT_EQ(drawn.CtlType, ODT_LISTBOX);
        EXPECT_EQ(drawn.hwndItem, list);
        EXPECT_EQ(drawn.itemAction, ODA_DRAWENTIRE);
        EXPECT_EQ(drawn.rcItem.bottom - drawn.rcItem.top, 18);
        EXPECT_EQ((drawn.itemState & ODS_SELECTED) != 0, drawn.itemID == 2) << drawn.itemID;
    }
    EXPECT_EQ(host.Drawn()[2].itemData, 77u);

    struct Point {
        POINT at;
        WORD item;
        WORD outside;
    };
    for (const Point& point : {Point{{5, 18 * 2 + 3}, 2, 0}, Point{{5, 0}, 0, 0}, Point{{5, 18 * 4 + 1}, 3, 1},
             Point{{5, -4}, 0, 1}}) {
        const auto answer = static_cast<DWORD>(SendMessage(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.at.x, point.at.y)));
        EXPECT_EQ(LOWORD(answer), point.item) << point.at.y;
        EXPECT_EQ(HIWORD(answer), point.outside) << point.at.y;
    }

    SendMessage(list, LB_DELETESTRING, 0, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST(ListBoxTest, TextsAreFoundWithoutCaseGoingRoundFromTheItemAfterTheStart)
{
    ListHost host;
    const HWND list = host.Add(kListBoxClassName, WS_VISIBLE, RECT{10, 10, 160, 100});
    for (const wchar_t* text : {L"Red", L"green", L"Blue", L"GREEN"})
        AddText(list, text);
    struct Case {
        INT_PTR after;
        const wchar_t* text;
        LRESULT found;
    };
    for (const Case& search : {Case{-1, L"GREEN", 1}, Case{1, L"green", 3}, Case{3, L"Green", 1}, Case{-1, L"blue", 2},
             Case{-1, L"Gree", LB_ERR}, Case{-1, L"", LB_ERR}, Case{9, L"Red", LB_ERR}}) {
        EXPECT_EQ(SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(search.after),
                      reinterpret_cast<LPARAM>(search.text)),
            search.found)
            << search.text << " after " << search.after;
    }
}

TEST(ListBoxTest, IndexesOutsideTheItemsAnswerAnErrorAndChangeNothing)
{
    ListHost host;
    const HWND list = host.Add(kListBoxClassName, WS_VISIBLE, RECT{10, 10, 160, 100});
    AddText(list, L"one");
    AddText(list, L"two");
    SendMessage(list, LB_SETITEMDATA, 1, 9);
    SendMessage(list, LB_SETCURSEL, 1, 0);
    RECT rect{};
    wchar_t text[16] = L"kept";
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    const auto minusOne = static_cast<WPARAM>(-1);
    for (const Case& call : {Case{LB_GETITEMDATA, 2, 0}, Case{LB_SETITEMDATA, minusOne, 5},
             Case{LB_SETITEMDATA, 2, 5}, Case{LB_DELETESTRING, 2, 0}, Case{LB_DELETESTRING, minusOne, 0},
             Case{LB_GETTEXT, 2, reinterpret_cast<LPARAM>(text)}, Case{LB_GETTEXTLEN, 7, 0},
             Case{LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rect)}, Case{LB_INSERTSTRING, 3, reinterpret_cast<LPARAM>(L"x")},
             Case{LB_SETTOPINDEX, 2, 0}, Case{LB_SETITEMHEIGHT, 0, 0}, Case{LB_SETITEMHEIGHT, 0, 300}}) {
        EXPECT_EQ(SendMessage(list, call.message, call.wParam, call.lParam), LB_ERR)
            << std::hex << call.message << " " << call.wParam;
    }
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 1, 0), 9);
    EXPECT_EQ(std::wstring(text), L"kept");
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 5, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR) << "a selection outside the items is none";
}

TEST(ListBoxTest, TheUsersClicksKeysAndWheelMoveTheSelectionAndTheTop)
{
    ListHost host;
    const HWND list = host.Add(kListBoxClassName, WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, RECT{10, 10, 160, 110});
    for (int item = 0; item < 40; ++item)
        AddText(list, std::to_wstring(item).c_str());
    const auto height = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    RECT client{};
    GetClientRect(list, &client);
    const int page = client.bottom / height;

    Click(ScreenPointOfItem(list, 2));
    PumpUntilIdle();
    EXPECT_EQ(GetFocus(), list);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(host.Codes(), std::vector<int>{LBN_SELCHANGE});

    host.Clear();
    DoubleClick(ScreenPointOfItem(list, 3));
    PumpUntilIdle();
    EXPECT_EQ(host.Codes(), (std::vector<int>{LBN_SELCHANGE, LBN_DBLCLK}));

    struct Step {
        WPARAM key;
        int selection;
    };
    for (const Step& step : {Step{VK_DOWN, 4}, Step{VK_NEXT, 4 + page - 1}, Step{VK_END, 39}, Step{VK_UP, 38},
             Step{VK_HOME, 0}, Step{VK_UP, 0}}) {
        host.Clear();
        Key(host.Window(), {step.key, true});
        Key(host.Window(), {step.key, false});
        PumpUntilIdle();
        EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), step.selection) << step.key;
        const auto top = static_cast<int>(TopIndex(list));
        EXPECT_TRUE(top <= step.selection && step.selection < top + page) << "the selection is shown: " << step.key;
        EXPECT_EQ(host.Codes().size(), step.key == VK_UP && step.selection == 0 ? 0u : 1u) << step.key;
    }

    RECT window{};
    GetWindowRect(list, &window);
    Wheel(POINT{window.left + 20, window.top + 20}, -120);
    PumpUntilIdle();
    EXPECT_EQ(TopIndex(list), 3) << "three items a notch";
    Wheel(POINT{window.left + 20, window.top + 20}, 240);
    PumpUntilIdle();
    EXPECT_EQ(TopIndex(list), 0);
}

TEST(ListBoxTest, AListWithoutIntegralHeightKeepsItsHeightAndOneWithItShowsWholeItems)
{
    ListHost host;
    const HWND whole = host.Add(kListBoxClassName, WS_VISIBLE | WS_BORDER, RECT{10, 10, 160, 103});
    const HWND free = host.Add(kListBoxClassName, WS_VISIBLE | WS_BORDER | LBS_NOINTEGRALHEIGHT, RECT{170, 10, 320, 103});
    SetWindowPos(whole, nullptr, 0, 0, 150, 93, SWP_NOMOVE | SWP_NOZORDER);
    SetWindowPos(free, nullptr, 0, 0, 150, 93, SWP_NOMOVE | SWP_NOZORDER);
    const auto height = static_cast<LONG>(SendMessage(whole, LB_GETITEMHEIGHT, 0, 0));
    RECT client{};
    GetClientRect(whole, &client);
    EXPECT_EQ(client.bottom % height, 0);
    EXPECT_GT(client.bottom + height, 93 - 2);
    GetClientRect(free, &client);
    EXPECT_EQ(client.bottom, 93 - 2);
}
