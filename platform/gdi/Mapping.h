#pragma once
// The mapping of a device context from logical coordinates to device pixels, and its layout. Every
// call fails (0 or FALSE, GDI_ERROR for the layout) for a handle that is not a context; the Set and
// Offset forms give the value before through their last argument when it is not null.

#include "platform/gdi/DcMapping.h"
#include "platform/gdi/handles/GdiTypes.h"

// MM_TEXT or MM_ANISOTROPIC; the mode before, or 0 for another mode. MM_TEXT puts both extents
// back to 1 by 1.
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);

BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL GetWindowOrgEx(HDC dc, LPPOINT origin);
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT previous);
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous);
// Only under MM_ANISOTROPIC, which the extents otherwise ignore (answering TRUE); an extent of 0
// fails.
BOOL SetWindowExtEx(HDC dc, int x, int y, LPSIZE previous);
BOOL GetWindowExtEx(HDC dc, LPSIZE extent);
BOOL SetViewportExtEx(HDC dc, int x, int y, LPSIZE previous);
BOOL GetViewportExtEx(HDC dc, LPSIZE extent);

// Each point in place, rounded half up; a mirrored layout maps device x to width - 1 - x.
BOOL LPtoDP(HDC dc, LPPOINT points, int count);
BOOL DPtoLP(HDC dc, LPPOINT points, int count);

// LAYOUT_RTL, with or without LAYOUT_BITMAPORIENTATIONPRESERVED; the layout before.
DWORD SetLayout(HDC dc, DWORD layout);
DWORD GetLayout(HDC dc);
