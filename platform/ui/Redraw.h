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

#include "platform/gdi/GdiTypes.h"
#include "platform/ui/WindowTypes.h"

inline constexpr UINT RDW_INVALIDATE = 0x0001;
inline constexpr UINT RDW_ERASE = 0x0004;
inline constexpr UINT RDW_NOERASE = 0x0020;
inline constexpr UINT RDW_ALLCHILDREN = 0x0080;
inline constexpr UINT RDW_UPDATENOW = 0x0100;
inline constexpr UINT RDW_ERASENOW = 0x0200;
inline constexpr UINT RDW_FRAME = 0x0400;

// The whole window: the rectangle and the region must be null (ERROR_INVALID_PARAMETER), other
// flags are refused (ERROR_INVALID_FLAGS). RDW_INVALIDATE invalidates it, with its frame for
// RDW_FRAME and erasing for RDW_ERASE; RDW_NOERASE drops erasing that waits. The windows inside it
// take part with RDW_ALLCHILDREN, or without it when the window lacks WS_CLIPCHILDREN. RDW_ERASENOW
// erases and paints frames, RDW_UPDATENOW paints, before the call returns, parents first.
BOOL RedrawWindow(HWND window, const RECT* update, HRGN region, UINT flags);

// FALSE when another window is locked already; a null window lifts the lock (FALSE when there is
// none).
BOOL LockWindowUpdate(HWND window);

// DefWindowProc's WM_SETREDRAW.
void SetRedrawByDefault(HWND window, bool on);
