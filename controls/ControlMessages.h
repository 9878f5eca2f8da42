#pragma once
// The private window messages of the program's own controls: the tips, the labels, the status bar,
// the caption strip, the tab strip and the colour picker, kept in one place so that no two of them
// take the same number.

#include "platform/win/BaseTypes.h"

// From a balloon's button to its owner: wParam the button's command, lParam the balloon's value.
inline constexpr UINT WM_APP_TIP_COMMAND = 1041;
// To a tip, from any thread: close, with the whole fade when wParam is non-zero.
inline constexpr UINT WM_APP_TIP_CLOSE = 1042;
// From a hover tip to its tool's window before it shows: the tool's text, rectangle or id may change.
inline constexpr UINT WM_APP_TIP_QUERY = 1078;
// From a list grid to its owner, else its parent, wParam the list's window, lParam a CGXRange on the
// sender's stack (the selection's may be null): a user selection ended or hidden rows left it, the
// current cell was set, the edited cell's text changed, editing began, editing ended.
inline constexpr UINT WM_APP_LIST_SELECTION_CHANGED = 1174;
inline constexpr UINT WM_APP_LIST_CURRENT_CELL_MOVED = 1175;
inline constexpr UINT WM_APP_LIST_CELL_MODIFIED = 1176;
inline constexpr UINT WM_APP_LIST_EDIT_STARTED = 1177;
inline constexpr UINT WM_APP_LIST_EDIT_ENDED = 1178;
inline constexpr UINT WM_APP_LIST_NOTIFY_FIRST = WM_APP_LIST_SELECTION_CHANGED;
inline constexpr UINT WM_APP_LIST_NOTIFY_LAST = WM_APP_LIST_EDIT_ENDED;
// From the status bar to its frame: the panes' room may have changed, lay out again.
inline constexpr UINT WM_APP_RECALC_FRAME_LAYOUT = 1072;
// From a rich-edit view to its owner, else its parent, as it gains the focus: wParam the view's window.
inline constexpr UINT WM_APP_RICHEDIT_FOCUS = 2074;
// From a tree's in-place editors to the tree, wParam the editor's id: Enter (lParam the editor),
// Escape (lParam the editor), a key that leaves the cell (lParam the key), the editor losing the
// focus (lParam the editor).
inline constexpr UINT WM_APP_TREE_EDIT_RETURN = 1034;
inline constexpr UINT WM_APP_TREE_END_EDIT = 1035;
inline constexpr UINT WM_APP_TREE_EDIT_KEY = 1036;
inline constexpr UINT WM_APP_TREE_EDIT_KILLFOCUS = 1037;
// Posted by a tree to itself as its selection changes inside a batch: one notification for them all.
inline constexpr UINT WM_APP_TREE_SELECT_PENDING = 1165;
// From a label to its notify window as it is pressed: wParam the label's window.
inline constexpr UINT WM_APP_LABEL_CLICKED = 1536;
// To a label: wParam its new text colour.
inline constexpr UINT WM_APP_LABEL_SET_TEXT_COLOR = 1537;
// From a drop field to its owner before its popup opens: wParam the field's control id, lParam the
// drop; a reply of 2 keeps it closed.
inline constexpr UINT WM_APP_DROP_OPENING = 3324;
// From a caption element through its strip to the strip's owner, wParam and lParam the element's.
inline constexpr UINT WM_APP_CAPTION_NOTIFY_2 = 3325;
inline constexpr UINT WM_APP_CAPTION_NOTIFY_3 = 3326;
// From a caption element or a drop field to its owner at a right click: wParam the window, lParam
// the point in its client coordinates.
inline constexpr UINT WM_APP_CAPTION_CONTEXT_MENU = 3327;
// A control's WM_NOTIFY code that a caption strip passes on to its owner unchanged.
inline constexpr UINT NM_APP_CAPTION_PASS_ON = 1682;
// From a toolbar to its thread's main window as a disabled button is clicked: wParam the button's
// command, lParam the bar.
inline constexpr UINT WM_APP_TOOLBAR_DISABLED_CLICK = 1538;
// The colour picker's. From its popup to the button, wParam the colour: PREVIEW, SELECT_OK and
// SELECT_CANCEL (the initial colour). From the button to its parent: DROPDOWN as a message as the
// popup opens (wParam the colour, lParam the button's id); PREVIEW, CLOSEUP and then SELECT_OK or
// SELECT_CANCEL as WM_COMMAND codes with the button's id (lParam 0).
inline constexpr UINT WM_APP_COLOR_PREVIEW = 0x810;
inline constexpr UINT WM_APP_COLOR_DROPDOWN = 0x811;
inline constexpr UINT WM_APP_COLOR_CLOSEUP = 0x812;
inline constexpr UINT WM_APP_COLOR_SELECT_OK = 0x813;
inline constexpr UINT WM_APP_COLOR_SELECT_CANCEL = 0x814;
// The message view and the message window. From the view to itself as its content height changed,
// then on to its parent: wParam the view's window.
inline constexpr UINT WM_APP_HELP_LAYOUT = 1224;
// From the view to its parent as it loses the focus: wParam the window that gets it, or 0.
inline constexpr UINT WM_APP_HELP_FOCUS_LOST = 1225;
// From the view to its parent before it handles a key: wParam the key, lParam repeat | flags << 16;
// a parent that answers non-zero closes, and the view leaves the key alone.
inline constexpr UINT WM_APP_HELP_KEY = 1226;
// From the help viewer to a view: wParam the window that takes the view's notifications.
inline constexpr UINT WM_APP_HELP_SHOW = 1324;
// To a message window or a view, from any thread: wParam a heap CString* of new markup, which the
// receiver deletes.
inline constexpr UINT WM_APP_HELP_SET_TEXT = 1325;
// From the view to its host: wParam the answer, lParam the view; from a modeless message window to
// its answer window: lParam the window's data value.
inline constexpr UINT WM_APP_HELP_ANSWER = 1326;
// From the view to its host as its footer box is clicked: wParam the box's new state.
inline constexpr UINT WM_APP_HELP_START = 1327;
// From the view to its host on a right click: wParam the link's number, or the section under the
// mouse; lParam the view.
inline constexpr UINT WM_APP_START_FILE_MENU = 1328;
inline constexpr UINT WM_APP_START_SERVER_MENU = 1331;
// To a message window: stop and start its caption animation.
inline constexpr UINT WM_APP_HELP_STOP_ANIMATION = 1329;
inline constexpr UINT WM_APP_HELP_START_ANIMATION = 1330;
// To the main frame, from any thread: wParam a heap request, which the frame deletes.
inline constexpr UINT WM_APP_SHOW_HELP_MESSAGE = 1332;
// To a message window: close without an answer (a modal one with its Escape answer).
inline constexpr UINT WM_APP_HELP_CLOSE = 1333;
// From a splitter to its parent as a drag of its bars ends; the panes have their sizes already.
inline constexpr UINT WM_APP_SPLITTER_MOVED = 1774;
// From a grid view to the view that hosts its grids as a drag leaves one of its two panes shut:
// wParam the shut pane, lParam the other (both CGridView*).
inline constexpr UINT WM_APP_GRID_PANES_CHANGED = 1644;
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
// From a tab strip to its owner: wParam the tab, lParam 0 (activated by code), 1 (by the user) or the
// strip's window (selection changed); NONE_SELECTED with the tab that lost the last selection.
inline constexpr UINT WM_APP_TAB_SELECTED = 2024;
inline constexpr UINT WM_APP_TABS_NONE_SELECTED = 2037;
// From a tab strip's buttons to its parent, lParam the strip's window.
inline constexpr UINT WM_APP_TABS_CLOSE = 2028;
inline constexpr UINT WM_APP_TABS_SPLIT = 2029;
inline constexpr UINT WM_APP_TABS_BACK = 2030;
inline constexpr UINT WM_APP_TABS_FORWARD = 2031;
inline constexpr UINT WM_APP_TABS_TOGGLE = 2032;
inline constexpr UINT WM_APP_TABS_ROTATE = 2033;
inline constexpr UINT WM_APP_TABS_MERGE = 2034;
inline constexpr UINT WM_APP_TABS_FULL_SCREEN = 2035;
inline constexpr UINT WM_APP_TABS_SETTINGS = 2036;
inline constexpr UINT WM_APP_TABS_ZOOM = 2038;
inline constexpr UINT WM_APP_TABS_SPLIT_CELLS = 2039;
// The Availability button's; the quick-select buttons send the calendar's messages above.
inline constexpr UINT WM_APP_TABS_BUTTON_LAST = 2046;
