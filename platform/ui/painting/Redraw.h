#pragma once
// Repainting many windows at once, and holding their painting back while they change.
//
// WM_SETREDRAW FALSE (as DefWindowProc answers it) turns a window's drawing off: it and the windows
// inside it drop what waits to be painted, take no paint requests and draw nothing. TRUE turns it
// on again without painting; the caller invalidates what changed.
//
// LockWindowUpdate holds back one window of the desktop at a time: what it and the windows inside
// it paint meanwhile does not reach the image (save through DCX_LOCKWINDOWUPDATE contexts), their
// paint requests are kept, and what they painted is invalidated again when the lock is lifted.

#include "platform/gdi/handles/GdiTypes.h"
#include "platform/ui/WindowTypes.h"

inline constexpr UINT RDW_INVALIDATE = 0x0001;
inline constexpr UINT RDW_ERASE = 0x0004;
inline constexpr UINT RDW_VALIDATE = 0x0008;
inline constexpr UINT RDW_NOERASE = 0x0020;
inline constexpr UINT RDW_NOCHILDREN = 0x0040;
inline constexpr UINT RDW_ALLCHILDREN = 0x0080;
inline constexpr UINT RDW_UPDATENOW = 0x0100;
inline constexpr UINT RDW_ERASENOW = 0x0200;
inline constexpr UINT RDW_FRAME = 0x0400;

// The part named by the region, else by the rectangle, else the whole client area, in client
// coordinates as InvalidateRect takes them. RDW_INVALIDATE invalidates it, with the frame where it
// covers it for RDW_FRAME and erasing for RDW_ERASE; RDW_VALIDATE validates it; RDW_NOERASE drops
// erasing that waits. The windows inside it under the part take part with RDW_ALLCHILDREN, or
// without it when the window lacks WS_CLIPCHILDREN, never with RDW_NOCHILDREN. RDW_ERASENOW erases
// and paints frames, RDW_UPDATENOW paints, before the call returns, parents first. Other flags, and
// opposites together, are refused (ERROR_INVALID_FLAGS).
BOOL RedrawWindow(HWND window, const RECT* update, HRGN region, UINT flags);

// FALSE when another window is locked already; a null window lifts the lock (FALSE when there is
// none).
BOOL LockWindowUpdate(HWND window);

// DefWindowProc's WM_SETREDRAW.
void SetRedrawByDefault(HWND window, bool on);
