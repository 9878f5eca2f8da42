#pragma once
// The record of every WM_NOTIFY a tree sends its owner window, else its parent: built on the stack
// for one message, which the receiver may change before it returns; the tree reads some fields back.

#include "platform/mfc/values/String.h"
#include "platform/ui/Notifications.h"

class CCtrlTree;

// The tree's notification codes.
inline constexpr UINT TREEN_ITEMEDITED = 1133;
inline constexpr UINT TREEN_ENDEDIT = 1134;
inline constexpr UINT TREEN_ITEMCHANGED = 1135;
inline constexpr UINT TREEN_DBLCLK = 1136;
// A check the user changed, or the end of an update batch that was to notify (no item then).
inline constexpr UINT TREEN_UPDATED = 1137;
inline constexpr UINT TREEN_LINKCLICK = 1138;
inline constexpr UINT TREEN_ITEMEXPANDED = 1139;
// As TREEN_UPDATED, for a row of the alternative check style.
inline constexpr UINT TREEN_CHECKCHANGED = 1140;
inline constexpr UINT TREEN_DROP = 1142;
inline constexpr UINT TREEN_DROPQUERY = 1143;
inline constexpr UINT TREEN_GETDISPTEXT = 1144;
inline constexpr UINT TREEN_DRAWTEXT = 1145;
inline constexpr UINT TREEN_BEGINEDIT = 1146;
inline constexpr UINT TREEN_CLICKEXPAND = 1147;
inline constexpr UINT TREEN_EDITOPENED = 1148;
inline constexpr UINT TREEN_DROPSTATE = 1149;
inline constexpr UINT TREEN_ITEMCLICK = 1150;
inline constexpr UINT TREEN_KEYDOWN = 1151;
inline constexpr UINT TREEN_WHEEL = 1152;
inline constexpr UINT TREEN_SUBTREEUPDATED = 1153;
// A child tree's codes in this range go on to the tree's own parent.
inline constexpr UINT kTreeNotifyFirst = 1132;
inline constexpr UINT kTreeNotifyLast = 1163;

struct CCtrlTreeNotify {
    NMHDR header;
    HTREEITEM item = nullptr;
    int column = 0;
    CString text;
    int index = 0;  // a list index or a state
    int value = 0;  // a check state, key, wheel delta, hit part, expanded flag or data word
    CCtrlTree* control = nullptr;
    bool accept = false;  // the parent may refuse by clearing it
    bool spare = false;
    CString secondText;
    bool drawing = false;
    bool twelveHour = false;
    bool enter = false;
    bool handled = false;  // the parent drew the cell itself
    HDC dc = nullptr;
    RECT rect{};
    int alignment = 0;  // 0 left, 1 right, 2 centre
    int minimum = 0;
    int maximum = 0;
    CString unit;
    int options = 0;
    bool optionBytes[3] = {};
    bool revert = false;  // the parent asks to undo the action
};
