#pragma once
// The clipboard: Unicode text shared with every program of the display through the back end
// (BackEnd.h), which keeps it as UTF-8 with line feeds where CF_UNICODETEXT has carriage returns
// and line feeds. Other formats are refused. One opener at a time in the process: a second
// OpenClipboard fails until the first opener closes it, on whichever thread.
//
// A block given to SetClipboardData is the clipboard's from then on, and the one GetClipboardData
// hands out stays the clipboard's: the caller frees neither.

#include "platform/ui/WindowTypes.h"

inline constexpr UINT CF_UNICODETEXT = 13;

// FALSE with ERROR_ACCESS_DENIED while it is open. The window, or null, is the opener.
BOOL OpenClipboard(HWND window);
// The calls below that need the clipboard open fail with ERROR_CLIPBOARD_NOT_OPEN unless the calling
// thread opened it.
BOOL CloseClipboard();
// Drops what it holds; the opener's window becomes its owner.
BOOL EmptyClipboard();
// The text of a global block of wide characters (Unicode text), up to its first null or its end.
// Null, keeping the clipboard as it was, for another format (ERROR_NOT_SUPPORTED) or for data that
// is no live block (ERROR_INVALID_HANDLE).
HANDLE SetClipboardData(UINT format, HANDLE data);
// A global block of the text and a null; null when there is no text.
HANDLE GetClipboardData(UINT format);
// Needs no opening.
BOOL IsClipboardFormatAvailable(UINT format);
// The window that emptied it last, or null.
HWND GetClipboardOwner();
