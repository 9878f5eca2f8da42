#pragma once
// Posting: the message joins the queue of the window's thread (or of the thread named) and the
// caller goes on. Once the post succeeds the receiver owns what the message carries; when it
// fails the caller still does.

#include "platform/ui/WindowTypes.h"

// Without a window the message is the calling thread's own. FALSE with
// ERROR_INVALID_WINDOW_HANDLE for a window that has gone.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// FALSE with ERROR_INVALID_THREAD_ID for a thread that has no message queue (or has ended).
BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// Asks the calling thread's loop to end: WM_QUIT, with the exit code in wParam, comes once no
// posted message waits, before input, paint and timers. A nested loop that ends on it posts it
// again, so that the loops around it end too.
void PostQuitMessage(int exitCode);
