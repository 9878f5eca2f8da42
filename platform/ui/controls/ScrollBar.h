#pragma once
// The system class "ScrollBar": one bar filling the control's client area, across (SBS_HORZ) or
// down (SBS_VERT). It keeps the same state as a window's own bars (ScrollBarState.h), which
// SetScrollInfo and its relatives reach with SB_CTL, is drawn and tracked as they are, and sends
// WM_HSCROLL or WM_VSCROLL to its parent with its own handle in lParam. Like them it never moves
// by itself: the parent sets the position in its handler.

#include "platform/ui/WindowTypes.h"

inline constexpr wchar_t kScrollBarClassName[] = L"ScrollBar";

inline constexpr DWORD SBS_HORZ = 0x0000;
inline constexpr DWORD SBS_VERT = 0x0001;

// wParam: the position, lParam: redraw; answers the position before.
inline constexpr UINT SBM_SETPOS = 0x00E0;
inline constexpr UINT SBM_GETPOS = 0x00E1;
// wParam: the minimum, lParam: the maximum; answers the position before when the new range moved
// it, else 0. SBM_SETRANGEREDRAW draws the bar again.
inline constexpr UINT SBM_SETRANGE = 0x00E2;
inline constexpr UINT SBM_SETRANGEREDRAW = 0x00E6;
// wParam: an LPINT for the minimum, lParam: one for the maximum.
inline constexpr UINT SBM_GETRANGE = 0x00E3;
// wParam: the ESB_ arrows to disable; FALSE when nothing changed.
inline constexpr UINT SBM_ENABLE_ARROWS = 0x00E4;
// wParam: redraw, lParam: the SCROLLINFO; answers the position.
inline constexpr UINT SBM_SETSCROLLINFO = 0x00E9;
// lParam: the SCROLLINFO to fill as its mask asks.
inline constexpr UINT SBM_GETSCROLLINFO = 0x00EA;

// The procedure of the class, which programs that subclass a scroll bar pass their messages on to.
LRESULT ScrollBarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
