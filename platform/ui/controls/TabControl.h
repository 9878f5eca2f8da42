#pragma once
// The system class "SysTabControl32": a row of tabs, one of them current, along the top of the
// control or along its bottom with TCS_BOTTOM. Each tab has a text, an image of the control's image
// list and a word of data; it is as wide as its text in the control's font, its image and padding,
// and the tabs follow each other without a gap. The styles are read at each layout, so that a style
// changed at run time takes effect at once. TCS_OWNERDRAWFIXED has the parent draw each tab with
// WM_DRAWITEM (ODT_TAB, itemID the tab, itemData its data, ODS_SELECTED on the current one). A click
// on another tab, or an arrow while the control has the focus, sends the parent TCN_SELCHANGING, whose
// non-zero answer keeps the selection, then TCN_SELCHANGE (WM_NOTIFY, idFrom the control's id).
// TCS_FOCUSNEVER keeps the focus where it is on a click; TCS_TOOLTIPS makes a tooltip window
// (Tooltip.h) with the control that has a tool per tab, and whose questions the control passes on
// to its parent with the tab's index as the tool's id. TCS_FORCELABELLEFT puts the text at the left
// of its tab instead of centring it; TCS_MULTISELECT is accepted and changes nothing.

#include "platform/ui/Notifications.h"
#include "platform/ui/WindowTypes.h"

inline constexpr wchar_t kTabControlClassName[] = L"SysTabControl32";

inline constexpr DWORD TCS_BOTTOM = 0x0002;
inline constexpr DWORD TCS_MULTISELECT = 0x0004;
inline constexpr DWORD TCS_FORCELABELLEFT = 0x0020;
inline constexpr DWORD TCS_OWNERDRAWFIXED = 0x2000;
inline constexpr DWORD TCS_TOOLTIPS = 0x4000;
inline constexpr DWORD TCS_FOCUSNEVER = 0x8000;

// Kept: the layer's neutral look has no separators to flatten.
inline constexpr DWORD TCS_EX_FLATSEPARATORS = 0x00000001;

// lParam: the HIMAGELIST (set: the one before).
inline constexpr UINT TCM_GETIMAGELIST = 0x1302;
inline constexpr UINT TCM_SETIMAGELIST = 0x1303;
inline constexpr UINT TCM_GETITEMCOUNT = 0x1304;
// wParam: the tab; lParam: TCITEMW. FALSE for a tab outside the tabs.
inline constexpr UINT TCM_GETITEMW = 0x133C;
inline constexpr UINT TCM_SETITEMW = 0x133D;
// wParam: where, past the end for the end; lParam: TCITEMW. The tab's index, -1 without a record.
inline constexpr UINT TCM_INSERTITEMW = 0x133E;
inline constexpr UINT TCM_GETITEM = TCM_GETITEMW;
inline constexpr UINT TCM_SETITEM = TCM_SETITEMW;
inline constexpr UINT TCM_INSERTITEM = TCM_INSERTITEMW;
inline constexpr UINT TCM_DELETEITEM = 0x1308;
inline constexpr UINT TCM_DELETEALLITEMS = 0x1309;
// lParam: the RECT of the tab in client coordinates.
inline constexpr UINT TCM_GETITEMRECT = 0x130A;
inline constexpr UINT TCM_GETCURSEL = 0x130B;
// The current tab before; no notification.
inline constexpr UINT TCM_SETCURSEL = 0x130C;
// lParam: TCHITTESTINFO with a client point. The tab there, or -1.
inline constexpr UINT TCM_HITTEST = 0x130D;
// wParam: TRUE makes the RECT (lParam) of a display area the control's window rectangle, FALSE the
// window rectangle its display area.
inline constexpr UINT TCM_ADJUSTRECT = 0x1328;
inline constexpr UINT TCM_GETTOOLTIPS = 0x132D;
// wParam: the bits to change (0: all), lParam: their values; the extended style before.
inline constexpr UINT TCM_SETEXTENDEDSTYLE = 0x1334;
inline constexpr UINT TCM_GETEXTENDEDSTYLE = 0x1335;

// The procedure of the class, which programs that subclass a tab control pass their messages on to.
LRESULT TabControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
