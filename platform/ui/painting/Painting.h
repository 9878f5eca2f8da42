#pragma once
// Painting windows: device contexts over a window's pixels in its top-level window's image, and
// the paint cycle that WM_PAINT runs.
//
// A window's device context draws where the window shows: its rectangle (DCX_WINDOW) or its
// client area, within the client area of every window it is inside, less the siblings above it
// when it or the window it is inside that they are siblings of has WS_CLIPSIBLINGS, less the
// windows inside it with WS_CLIPCHILDREN; nowhere when it is hidden below its top-level window, when
// its drawing is off (WM_SETREDRAW) or while LockWindowUpdate holds it or a window it is inside.
// Coordinates start at the client area's top-left corner, or the window's with DCX_WINDOW; a
// right-to-left window's contexts and rcPaint start at the top-right corner instead. A context is
// released on the thread that got it; releasing presents what it drew to the back end.
//
// BeginPaint takes the window's paint request whole, validating it: it sends WM_NCPAINT when the
// frame waited, then WM_ERASEBKGND with the context when erasing waited, and hands back a context
// clipped to the part that waited. EndPaint releases it.

#include "platform/gdi/handles/GdiTypes.h"
#include "platform/ui/WindowTypes.h"

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;  // erasing waited and WM_ERASEBKGND answered 0: the procedure erases
    RECT rcPaint;         // the bounds of the part to paint, in client coordinates
};

inline constexpr DWORD DCX_WINDOW = 0x00000001;
// Every context of this layer is made for its call and released after it, as cached ones are.
inline constexpr DWORD DCX_CACHE = 0x00000002;
inline constexpr DWORD DCX_CLIPCHILDREN = 0x00000008;
inline constexpr DWORD DCX_CLIPSIBLINGS = 0x00000010;
// Draws while LockWindowUpdate holds the window's painting back: the trackers drawn over it.
inline constexpr DWORD DCX_LOCKWINDOWUPDATE = 0x00000400;

// Null with the last error set for a window that has gone or a null record.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// The client area's context; a null window gives the screen's, which measures and draws nothing.
HDC GetDC(HWND window);

inline constexpr INT SYSRGN = 4;

// SYSRGN only: copies into the region what the system lets the context draw on (for a paint
// context, the update region within the visible one), in screen coordinates; 1 when there is
// any, 0 when it is empty, -1 on failure.
int GetRandomRgn(HDC dc, HRGN region, INT which);
HDC GetWindowDC(HWND window);
// A clip region is not supported: it must be null (ERROR_INVALID_PARAMETER); other flags are
// refused (ERROR_INVALID_FLAGS).
HDC GetDCEx(HWND window, HRGN clip, DWORD flags);
// 1 when the context was the window's from GetDC, GetWindowDC or GetDCEx and is released; 0
// otherwise.
int ReleaseDC(HWND window, HDC dc);

// Sends WM_NCPAINT for the whole frame (wParam 1).
void PaintFrame(HWND window);
// The erasing and frame painting that wait for the window, done at once: WM_NCPAINT, then
// WM_ERASEBKGND over the part that waits, which stays to be painted.
void EraseNow(HWND window);
// DefWindowProc's WM_ERASEBKGND: fills the client area with the class's brush and answers 1; 0
// when the class has none.
LRESULT EraseWithClassBrush(HWND window, HDC dc);
