#pragma once
// The system classes "ListBox" and "ComboLBox": a column of items, one of them selected, that the
// user picks with the mouse and the keys and scrolls with the wheel and a window scroll bar
// (WS_VSCROLL). Each item has a text and a word of data. Owner-drawn lists have their owner (the
// parent) measure their items with WM_MEASUREITEM, once at creation for LBS_OWNERDRAWFIXED and for
// each item as it is inserted for LBS_OWNERDRAWVARIABLE, and draw the items it shows with
// WM_DRAWITEM (ODT_LISTBOX), focus rectangle included; plain lists draw their texts themselves. The
// list asks its parent for its colours with WM_CTLCOLORLISTBOX before it paints, and tells it of the
// user's choices with WM_COMMAND (the LBN_ codes) when it has LBS_NOTIFY. It reads its styles at each
// use. "ComboLBox" is the class of a combo box's drop-down list (ComboBox.h); a window of it that a
// program makes itself is a list like any other.

#include "platform/ui/WindowTypes.h"

inline constexpr wchar_t kListBoxClassName[] = L"ListBox";
inline constexpr wchar_t kComboListClassName[] = L"ComboLBox";

// Without LBS_NOINTEGRALHEIGHT a list of fixed item heights is as high as its whole items (at least
// one). Without LBS_HASSTRINGS an owner-drawn list keeps no texts: what an insertion passes is the
// item's data.
inline constexpr DWORD LBS_NOTIFY = 0x0001;
inline constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr DWORD LBS_HASSTRINGS = 0x0040;
inline constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;

// Every index outside the items answers LB_ERR and changes nothing.
inline constexpr LRESULT LB_ERR = -1;

// lParam: the text (or the data). The index of the new item.
inline constexpr UINT LB_ADDSTRING = 0x0180;
// wParam: the index to insert at, -1 for the end; lParam: the text (or the data).
inline constexpr UINT LB_INSERTSTRING = 0x0181;
// The count of the items left.
inline constexpr UINT LB_DELETESTRING = 0x0182;
inline constexpr UINT LB_RESETCONTENT = 0x0184;
// wParam: the item, -1 for none (which answers LB_ERR too).
inline constexpr UINT LB_SETCURSEL = 0x0186;
inline constexpr UINT LB_GETCURSEL = 0x0188;
// lParam: a buffer large enough for LB_GETTEXTLEN's characters and a null; a list without texts
// copies the item's data there.
inline constexpr UINT LB_GETTEXT = 0x0189;
inline constexpr UINT LB_GETTEXTLEN = 0x018A;
inline constexpr UINT LB_GETCOUNT = 0x018B;
inline constexpr UINT LB_GETTOPINDEX = 0x018E;
inline constexpr UINT LB_SETTOPINDEX = 0x0197;
// lParam: the RECT of the item in client coordinates, above the client area for items above the
// top one.
inline constexpr UINT LB_GETITEMRECT = 0x0198;
inline constexpr UINT LB_GETITEMDATA = 0x0199;
inline constexpr UINT LB_SETITEMDATA = 0x019A;
// wParam: the item (any for fixed heights); lParam: the height, 1 to 255.
inline constexpr UINT LB_SETITEMHEIGHT = 0x01A0;
inline constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
// wParam: the item after which the search starts, -1 for the first; it goes round to the start.
// Texts are compared without case; a list without texts compares the data with lParam.
inline constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
// lParam: a client point. The nearest item in the low word; the high word 1 when the point is not
// over an item.
inline constexpr UINT LB_ITEMFROMPOINT = 0x01A9;

inline constexpr int LBN_SELCHANGE = 1;
inline constexpr int LBN_DBLCLK = 2;

// The procedure of both classes, which programs that subclass a list pass their messages on to.
LRESULT ListBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
