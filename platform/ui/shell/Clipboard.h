#pragma once
// The clipboard: Unicode text shared with every program of the display through the back end
// (BackEnd.h), which keeps it as UTF-8 with line feeds where CF_UNICODETEXT has carriage returns
// and line feeds, and a bitmap that stays inside the process. Other formats are refused. One
// opener at a time in the process: a second OpenClipboard fails until the first opener closes it,
// on whichever thread.
//
// A block or bitmap given to SetClipboardData is the clipboard's from then on, and the one
// GetClipboardData hands out stays the clipboard's: the caller frees neither.

#include "platform/ui/WindowTypes.h"

inline constexpr UINT CF_BITMAP = 2;
inline constexpr UINT CF_DIB = 8;
inline constexpr UINT CF_UNICODETEXT = 13;

// FALSE with ERROR_ACCESS_DENIED while it is open. The window, or null, is the opener.
BOOL OpenClipboard(HWND window);
// The calls below that need the clipboard open fail with ERROR_CLIPBOARD_NOT_OPEN unless the calling
// thread opened it.
BOOL CloseClipboard();
// Drops what it holds, deleting its bitmap; the opener's window becomes its owner.
BOOL EmptyClipboard();
// CF_UNICODETEXT: the text of a global block of wide characters, up to its first null or its end;
// CF_BITMAP: a bitmap. Null, keeping the clipboard as it was, for another format
// (ERROR_NOT_SUPPORTED) or for data that is no live block or bitmap (ERROR_INVALID_HANDLE).
HANDLE SetClipboardData(UINT format, HANDLE data);
// A global block of the text and a null, or the bitmap; null when there is none.
HANDLE GetClipboardData(UINT format);
// Needs no opening.
BOOL IsClipboardFormatAvailable(UINT format);
// The window that emptied it last, or null.
HWND GetClipboardOwner();
