#pragma once
// The private window messages of the program's own controls: the tips, the labels and the status
// bar, kept in one place so that no two of them take the same number.

#include "platform/win/BaseTypes.h"

// From a balloon's button to its owner: wParam the button's command, lParam the balloon's value.
inline constexpr UINT WM_APP_TIP_COMMAND = 1041;
// To a tip, from any thread: close, with the whole fade when wParam is non-zero.
inline constexpr UINT WM_APP_TIP_CLOSE = 1042;
// From a hover tip to its tool's window before it shows: the tool's text, rectangle or id may change.
inline constexpr UINT WM_APP_TIP_QUERY = 1078;
// From the status bar to its frame: the panes' room may have changed, lay out again.
inline constexpr UINT WM_APP_RECALC_FRAME_LAYOUT = 1072;
// From a tree's in-place editors to the tree, wParam the editor's id: Enter (lParam the editor),
// Escape (lParam the editor), a key that leaves the cell (lParam the key), the editor losing the
// focus (lParam the editor).
inline constexpr UINT WM_APP_TREE_EDIT_RETURN = 1034;
inline constexpr UINT WM_APP_TREE_END_EDIT = 1035;
inline constexpr UINT WM_APP_TREE_EDIT_KEY = 1036;
inline constexpr UINT WM_APP_TREE_EDIT_KILLFOCUS = 1037;
// From a label to its notify window as it is pressed: wParam the label's window.
inline constexpr UINT WM_APP_LABEL_CLICKED = 1536;
// To a label: wParam its new text colour.
inline constexpr UINT WM_APP_LABEL_SET_TEXT_COLOR = 1537;
// From a drop field to its owner before its popup opens: wParam the field's control id, lParam the
// drop; a reply of 2 keeps it closed.
inline constexpr UINT WM_APP_DROP_OPENING = 3324;
// From a caption element or a drop field to its owner at a right click: wParam the window, lParam
// the point in its client coordinates.
inline constexpr UINT WM_APP_CAPTION_CONTEXT_MENU = 3327;
// From a toolbar to its thread's main window as a disabled button is clicked: wParam the button's
// command, lParam the bar.
inline constexpr UINT WM_APP_TOOLBAR_DISABLED_CLICK = 1538;
// From a month calendar to its owner (or parent) as it paints a day box it has not asked about
// since the last reset: wParam the box's CCtrlCalendar::CDayInfo to fill, lParam 0.
inline constexpr UINT WM_APP_CALENDAR_DAY_INFO = 2054;
// From a calendar's quick-select buttons to the calendar: today, tomorrow, this week, next week,
// this month, next month.
inline constexpr UINT WM_APP_QUICK_SELECT_TODAY = 2040;
inline constexpr UINT WM_APP_QUICK_SELECT_TOMORROW = 2041;
inline constexpr UINT WM_APP_QUICK_SELECT_THIS_WEEK = 2042;
inline constexpr UINT WM_APP_QUICK_SELECT_NEXT_WEEK = 2043;
inline constexpr UINT WM_APP_QUICK_SELECT_THIS_MONTH = 2044;
inline constexpr UINT WM_APP_QUICK_SELECT_NEXT_MONTH = 2045;
