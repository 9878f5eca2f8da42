#pragma once
// The user moves or sizes a window with the mouse. One loop serves every back end, so that
// WM_WINDOWPOSCHANGING and WM_GETMINMAXINFO bind at every step: the window gets WM_ENTERSIZEMOVE and
// the capture, and the back end hears that the loop runs; each move of the mouse places the window
// at once through SetWindowPos (a size within WM_GETMINMAXINFO's tracking sizes, asked at each step);
// releasing the left button ends the loop where the window is, while Esc, a press of the right button
// or the loss of the capture put the window back where it started. Then WM_EXITSIZEMOVE. The loop
// takes its messages as GetMessage does (MessagePump.h), so sent messages, paints and timers are
// served meanwhile; it keeps the mouse and keys to itself. WM_QUIT ends it and is posted again for
// the loop outside.

#include "platform/ui/WindowTypes.h"

// The edge that SC_SIZE moves, in the low four bits of WM_SYSCOMMAND's wParam.
inline constexpr WPARAM WMSZ_LEFT = 1;
inline constexpr WPARAM WMSZ_RIGHT = 2;
inline constexpr WPARAM WMSZ_TOP = 3;
inline constexpr WPARAM WMSZ_TOPLEFT = 4;
inline constexpr WPARAM WMSZ_TOPRIGHT = 5;
inline constexpr WPARAM WMSZ_BOTTOM = 6;
inline constexpr WPARAM WMSZ_BOTTOMLEFT = 7;
inline constexpr WPARAM WMSZ_BOTTOMRIGHT = 8;

// WM_SYSCOMMAND's SC_MOVE, or SC_SIZE with its edge, from the point on the screen where the button
// went down. Nothing happens unless the thread's left button is down, nor for a minimised or
// maximised window, nor for SC_SIZE without an edge.
void RunSizeMoveLoop(HWND window, WPARAM command, POINT pressed);
