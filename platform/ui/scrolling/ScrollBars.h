#pragma once
// The scroll bars of a window with WS_HSCROLL or WS_VSCROLL, in its frame: the bottom strip
// SM_CYHSCROLL high, the side strip SM_CXVSCROLL wide at the right, or at the left for
// WS_EX_LEFTSCROLLBAR and in a window that lays out right to left, ending above the bottom strip
// when both show, the corner square between them in the button face's colour. A bar shows while its
// style bit is set and its minimum is below its maximum (or it was kept shown); it is disabled, not
// hidden, when its page covers the range. DefWindowProc draws the bars (ScrollBarPainting.h) and
// tracks presses on them (ScrollBarTracking.h); the bars never move by themselves: they send
// WM_HSCROLL and WM_VSCROLL with a null lParam, and the window sets its own position.

#include "platform/ui/scrolling/ScrollBarState.h"
#include "platform/ui/WindowTypes.h"

inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_CTL = 2;
inline constexpr int SB_BOTH = 3;

// WM_HSCROLL and WM_VSCROLL's codes, in the low word of wParam; the position in the high word.
inline constexpr WORD SB_LINEUP = 0;
inline constexpr WORD SB_LINELEFT = 0;
inline constexpr WORD SB_LINEDOWN = 1;
inline constexpr WORD SB_LINERIGHT = 1;
inline constexpr WORD SB_PAGEUP = 2;
inline constexpr WORD SB_PAGELEFT = 2;
inline constexpr WORD SB_PAGEDOWN = 3;
inline constexpr WORD SB_PAGERIGHT = 3;
inline constexpr WORD SB_THUMBPOSITION = 4;
inline constexpr WORD SB_THUMBTRACK = 5;
inline constexpr WORD SB_TOP = 6;
inline constexpr WORD SB_LEFT = 6;
inline constexpr WORD SB_BOTTOM = 7;
inline constexpr WORD SB_RIGHT = 7;
inline constexpr WORD SB_ENDSCROLL = 8;

inline constexpr UINT SIF_RANGE = 0x0001;
inline constexpr UINT SIF_PAGE = 0x0002;
inline constexpr UINT SIF_POS = 0x0004;
inline constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
inline constexpr UINT SIF_TRACKPOS = 0x0010;
inline constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};
using LPSCROLLINFO = SCROLLINFO*;
using LPCSCROLLINFO = const SCROLLINFO*;

// SB_HORZ, SB_VERT or SB_BOTH, or SB_CTL of a scroll bar control (controls/ScrollBar.h), whose
// changes draw its client area again; other bars, a stale handle, a null or short info give 0 or
// FALSE with the error set. A range whose maximum is below its minimum is refused whole (0); the page and the
// position are kept inside the range. Returns the new position. A bar that comes or goes changes the
// frame (SWP_FRAMECHANGED); otherwise the frame is drawn again when redraw is set.
int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw);
// The fields that the mask asks for; SIF_TRACKPOS is the thumb's position while it is dragged.
BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info);
// The previous position.
int SetScrollPos(HWND window, int bar, int position, BOOL redraw);
int GetScrollPos(HWND window, int bar);
BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw);
BOOL GetScrollRange(HWND window, int bar, LPINT minimum, LPINT maximum);
// Sets or clears the bars' style bits; a shown bar stays shown with an empty range. SB_CTL shows or
// hides the control.
BOOL ShowScrollBar(HWND window, int bar, BOOL show);
// ESB_ flags; FALSE when nothing changed.
BOOL EnableScrollBar(HWND window, int bar, UINT arrows);
