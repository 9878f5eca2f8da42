#pragma once
// The non-client area: the frame between a window's rectangle and its client area. Its size is the
// window procedure's answer to WM_NCCALCSIZE, asked at creation, at every size change and on
// SetWindowPos(SWP_FRAMECHANGED). DefWindowProc answers with the parts that the styles ask for,
// outside in: a frame (SM_CXFRAME, SM_CYFRAME) for WS_THICKFRAME or WS_DLGFRAME, else a border
// (SM_CXBORDER, SM_CYBORDER) for WS_BORDER; a caption band at the top (SM_CYCAPTION, SM_CYSMCAPTION
// for WS_EX_TOOLWINDOW) for WS_CAPTION; a border for WS_EX_STATICEDGE; an edge (SM_CXEDGE,
// SM_CYEDGE) for WS_EX_CLIENTEDGE. Its WM_NCPAINT paints them in the colours of button faces,
// shadows and highlights, and the scroll bars inside them. Menu bars are the back end's: they take no room here.

#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/WindowTypes.h"

struct NCCALCSIZE_PARAMS {
    // In the parent's client coordinates: the new window rectangle, which the answer turns into
    // the new client area; the old window rectangle; the old client area.
    RECT rgrc[3];
    WINDOWPOS* lppos = nullptr;
};

// The window rectangle whose default client area is the rectangle given; the menu flag is not
// looked at.
BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu);
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);

// The client area, in window coordinates, that the window's procedure answers for the window
// placed at the rectangle (in its parent's client coordinates): WM_NCCALCSIZE with FALSE.
RECT AskClientArea(HWND window, const RECT& rect);
// The same for a window that moves from one rectangle to another: WM_NCCALCSIZE with TRUE. The
// old client area is in window coordinates.
RECT AskClientArea(HWND window, const RECT& before, const RECT& after, const RECT& clientBefore, WINDOWPOS& position);

// The window rectangle without the frame's parts; the scroll bars lie inside it (ScrollBars.h).
RECT InsideFrame(const RECT& window, DWORD style, DWORD exStyle);

// DefWindowProc's WM_NCCALCSIZE and WM_NCPAINT.
LRESULT CalcSizeByDefault(HWND window, WPARAM wParam, LPARAM lParam);
void PaintFrameByDefault(HWND window);
