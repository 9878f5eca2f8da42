#pragma once
// Which part of a window lies under a point: the window procedure's answer to WM_NCHITTEST (lParam:
// the point on the screen), by which mouse input becomes client or non-client messages and the
// cursor its shape.

#include "platform/ui/WindowTypes.h"

inline constexpr LRESULT HTERROR = -2;
inline constexpr LRESULT HTTRANSPARENT = -1;
inline constexpr LRESULT HTNOWHERE = 0;
inline constexpr LRESULT HTCLIENT = 1;
inline constexpr LRESULT HTCAPTION = 2;
inline constexpr LRESULT HTSYSMENU = 3;
inline constexpr LRESULT HTGROWBOX = 4;
inline constexpr LRESULT HTSIZE = HTGROWBOX;
inline constexpr LRESULT HTMENU = 5;
inline constexpr LRESULT HTHSCROLL = 6;
inline constexpr LRESULT HTVSCROLL = 7;
inline constexpr LRESULT HTMINBUTTON = 8;
inline constexpr LRESULT HTMAXBUTTON = 9;
inline constexpr LRESULT HTLEFT = 10;
inline constexpr LRESULT HTRIGHT = 11;
inline constexpr LRESULT HTTOP = 12;
inline constexpr LRESULT HTTOPLEFT = 13;
inline constexpr LRESULT HTTOPRIGHT = 14;
inline constexpr LRESULT HTBOTTOM = 15;
inline constexpr LRESULT HTBOTTOMLEFT = 16;
inline constexpr LRESULT HTBOTTOMRIGHT = 17;
inline constexpr LRESULT HTBORDER = 18;
inline constexpr LRESULT HTOBJECT = 19;
inline constexpr LRESULT HTCLOSE = 20;
inline constexpr LRESULT HTHELP = 21;

// DefWindowProc's WM_NCHITTEST: HTCLIENT in the client area; on a WS_THICKFRAME frame the border
// codes, the corners reaching a caption's height along each edge; HTHSCROLL and HTVSCROLL on the
// scroll bars (ScrollBars.h); HTCAPTION on the caption band;
// HTNOWHERE elsewhere, outside the window too.
LRESULT HitTestByDefault(HWND window, POINT screen);

// Whether the code names a part of a resizing frame (HTLEFT to HTBOTTOMRIGHT).
constexpr bool IsBorderHit(LRESULT hit)
{
    return hit >= HTLEFT && hit <= HTBOTTOMRIGHT;
}
