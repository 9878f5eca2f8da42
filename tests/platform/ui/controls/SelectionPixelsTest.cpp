#include "platform/gdi/SystemColors.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/controls/TabControl.h"
#include "tests/platform/ui/controls/ListHost.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The pixel of the top-level window at a client point of a control inside it, as it shows now.
std::uint32_t PixelAt(HWND topLevel, HWND control, POINT client)
{
    ClientToScreen(control, &client);
    RECT window{};
    GetWindowRect(topLevel, &window);
    return PixelsOf(topLevel).At(client.x - window.left, client.y - window.top);
}

// A point inside the rectangle near its right edge, clear of any text.
POINT NearRightOf(const RECT& rect)
{
    return POINT{rect.right - 3, (rect.top + rect.bottom) / 2};
}

}  // namespace

TEST(SelectionPixels, TheSelectedItemOrTabStandsOutInItsColours)
{
    ListHost host;
    const HWND list = host.Add(kListBoxClassName, WS_VISIBLE, RECT{10, 10, 160, 100});
    for (const wchar_t* text : {L"one", L"two", L"three"})
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SendMessage(list, LB_SETCURSEL, 1, 0);
    const HWND tabs = host.Add(kTabControlClassName, WS_VISIBLE, RECT{170, 10, 390, 100}, 101);
    for (const wchar_t* text : {L"first", L"second"}) {
        TCITEMW item;
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPWSTR>(text);
        SendMessage(tabs, TCM_INSERTITEMW, 9, reinterpret_cast<LPARAM>(&item));
    }
    SendMessage(tabs, TCM_SETCURSEL, 1, 0);
    const HWND combo = host.Add(kComboBoxClassName, WS_VISIBLE | CBS_DROPDOWNLIST | CBS_HASSTRINGS, RECT{10, 110, 160, 300}, 102);
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"only"));
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    PumpUntilIdle();

    RECT rect{};
    struct Probe {
        const char* what;
        HWND control;
        UINT message;
        WPARAM index;
        int colour;
    };
    SetFocus(combo);
    PumpUntilIdle();
    COMBOBOXINFO info;
    SendMessage(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(PixelAt(host.Window(), combo, NearRightOf(info.rcItem)), PixelOf(GetSysColor(COLOR_HIGHLIGHT)))
        << "the focused combo box's field";
    for (const Probe& probe : {Probe{"the selected item", list, LB_GETITEMRECT, 1, COLOR_HIGHLIGHT},
             Probe{"another item", list, LB_GETITEMRECT, 2, COLOR_WINDOW},
             Probe{"the current tab", tabs, TCM_GETITEMRECT, 1, COLOR_WINDOW},
             Probe{"another tab", tabs, TCM_GETITEMRECT, 0, COLOR_BTNFACE}}) {
        SendMessage(probe.control, probe.message, probe.index, reinterpret_cast<LPARAM>(&rect));
        EXPECT_EQ(PixelAt(host.Window(), probe.control, NearRightOf(rect)), PixelOf(GetSysColor(probe.colour)))
            << probe.what;
    }
}
