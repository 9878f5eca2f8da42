#pragma once
// DefWindowProc's answers to the messages of mouse, keyboard and activation.

#include "platform/ui/WindowTypes.h"

#include <optional>

// wParam of WM_SYSCOMMAND, in its top twelve bits.
inline constexpr WPARAM SC_SIZE = 0xF000;
inline constexpr WPARAM SC_MOVE = 0xF010;
inline constexpr WPARAM SC_MINIMIZE = 0xF020;
inline constexpr WPARAM SC_MAXIMIZE = 0xF030;
inline constexpr WPARAM SC_CLOSE = 0xF060;
inline constexpr WPARAM SC_RESTORE = 0xF120;

// WM_SETCURSOR asks the parent first and stops when it answers TRUE; then the class cursor in the
// client area, the sizing cursors on a frame's border codes, the arrow elsewhere. WM_MOUSEACTIVATE
// asks the parent first too, else MA_ACTIVATE. WM_MOUSEWHEEL and WM_CONTEXTMENU go to the parent.
// WM_RBUTTONUP sends WM_CONTEXTMENU with the screen point, Shift+F10 and the context-menu key with
// lParam -1. WM_ACTIVATE gives the focus to the window unless it lies inside it already.
// WM_SYSCOMMAND's SC_CLOSE sends WM_CLOSE, SC_MINIMIZE, SC_MAXIMIZE and SC_RESTORE change the show
// state (WindowPlacement.h), SC_MOVE and SC_SIZE run the user's loop (SizeMoveLoop.h) from the point
// in lParam.
// WM_NCLBUTTONDOWN on the caption sends SC_MOVE | HTCAPTION, on a border code SC_SIZE with its edge,
// on a scroll bar tracks the press (ScrollBarTracking.h), as WM_NCLBUTTONDBLCLK there does too;
// WM_NCLBUTTONDBLCLK on the caption of a WS_MAXIMIZEBOX window maximises it or gives it back its
// normal state. Nothing for another message: the result is nothing then.
std::optional<LRESULT> InputByDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
