#pragma once
// The system class "ComboBox": a selection field with a drop button, and a drop-down list of items
// (a "ComboLBox", ListBox.h) that opens below it, or above it when the work area has no room there.
// CBS_DROPDOWNLIST shows the chosen item in the field; CBS_DROPDOWN puts an edit (Edit.h) there. The
// list is a topmost tool window owned by the combo box's top-level window, never activated: the
// combo box keeps the focus and the keys while the list holds the capture, so that a click outside
// it closes it and goes nowhere else. The list is as wide as the larger of the combo box and the
// dropped width, and as high as the rectangle that the combo box was given reaches below its field:
// every size given to the combo box sets the list's height, the window itself keeping the field's
// height. Owner-drawn combo boxes have their parent measure and draw the items (ODT_COMBOBOX), and the
// field with ODS_COMBOBOXEDIT. The styles are read at each use. The list's WM_CTLCOLORLISTBOX and the
// edit's WM_CTLCOLOREDIT come to the combo box with the part's window in lParam, which passes them on
// to its parent. It tells its parent of changes with WM_COMMAND (the CBN_ codes): a choice with the
// mouse or Enter sends CBN_SELCHANGE when the selection changed, CBN_SELENDOK and CBN_CLOSEUP; Escape,
// a click outside or a lost focus CBN_SELENDCANCEL and CBN_CLOSEUP; opening sends CBN_DROPDOWN before
// the list shows; the arrows in the open list CBN_SELCHANGE at each change.

#include "platform/ui/Notifications.h"
#include "platform/ui/WindowTypes.h"

inline constexpr wchar_t kComboBoxClassName[] = L"ComboBox";

// The kind is the low two bits.
inline constexpr DWORD CBS_DROPDOWN = 0x0002;
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
inline constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
inline constexpr DWORD CBS_HASSTRINGS = 0x0200;

// Every index outside the items answers CB_ERR and changes nothing.
inline constexpr LRESULT CB_OKAY = 0;
inline constexpr LRESULT CB_ERR = -1;

// As the list's messages of the same names (ListBox.h).
inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_DELETESTRING = 0x0144;
inline constexpr UINT CB_GETCOUNT = 0x0146;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_GETLBTEXT = 0x0148;
inline constexpr UINT CB_GETLBTEXTLEN = 0x0149;
inline constexpr UINT CB_INSERTSTRING = 0x014A;
inline constexpr UINT CB_RESETCONTENT = 0x014B;
// wParam: the item, -1 for none; no notification.
inline constexpr UINT CB_SETCURSEL = 0x014E;
// wParam: TRUE opens the list, FALSE closes it choosing nothing (CBN_CLOSEUP alone).
inline constexpr UINT CB_SHOWDROPDOWN = 0x014F;
inline constexpr UINT CB_GETITEMDATA = 0x0150;
inline constexpr UINT CB_SETITEMDATA = 0x0151;
// lParam: the RECT of the list on the screen: where it is while it is open, else where it would open.
inline constexpr UINT CB_GETDROPPEDCONTROLRECT = 0x0152;
// wParam: -1 for the selection field, whose height and the borders make the window's, else an item.
inline constexpr UINT CB_SETITEMHEIGHT = 0x0153;
inline constexpr UINT CB_GETITEMHEIGHT = 0x0154;
// wParam: TRUE makes Down open the list instead of moving the selection.
inline constexpr UINT CB_SETEXTENDEDUI = 0x0155;
inline constexpr UINT CB_GETEXTENDEDUI = 0x0156;
inline constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
inline constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
// The larger of this and the combo box's width is the list's.
inline constexpr UINT CB_GETDROPPEDWIDTH = 0x015F;
inline constexpr UINT CB_SETDROPPEDWIDTH = 0x0160;
// lParam: a COMBOBOXINFO whose cbSize is set.
inline constexpr UINT CB_GETCOMBOBOXINFO = 0x0164;

inline constexpr int CBN_DBLCLK = 2;
inline constexpr int CBN_SETFOCUS = 3;
inline constexpr int CBN_KILLFOCUS = 4;
inline constexpr int CBN_DROPDOWN = 7;
inline constexpr int CBN_CLOSEUP = 8;
inline constexpr int CBN_SELENDOK = 9;
inline constexpr int CBN_SELENDCANCEL = 10;

inline constexpr DWORD STATE_SYSTEM_PRESSED = 0x00000008;

// Client rectangles of the combo box; stateButton is STATE_SYSTEM_PRESSED while the list is open.
// hwndItem is the edit of a CBS_DROPDOWN, else the combo box itself.
struct COMBOBOXINFO {
    DWORD cbSize = sizeof(COMBOBOXINFO);
    RECT rcItem;
    RECT rcButton;
    DWORD stateButton = 0;
    HWND hwndCombo = nullptr;
    HWND hwndItem = nullptr;
    HWND hwndList = nullptr;
};
using PCOMBOBOXINFO = COMBOBOXINFO*;

// The procedure of the class, which programs that subclass a combo box pass their messages on to.
LRESULT ComboBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
