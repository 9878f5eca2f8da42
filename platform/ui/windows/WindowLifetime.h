#pragma once
// Making and destroying windows. A window belongs to the thread that creates it: its procedure
// runs there, and only that thread may destroy it.
//
// Creation sends WM_NCCREATE (FALSE refuses the window), then WM_CREATE (-1 refuses it), then
// WM_SIZE and WM_MOVE, and shows the window when WS_VISIBLE asks for it. A child window goes
// below its siblings, a top-level one above every top-level window. A top-level window created
// with a parent is owned by that window's top-level window.
//
// Destruction first destroys the windows it owns, then sends WM_DESTROY to the window and to
// every window inside it, parents before children, then WM_NCDESTROY, children before parents,
// each window's handle going stale as its WM_NCDESTROY returns. A window may destroy itself in
// any of its handlers; the calls on its way back out find a stale handle.

#include "platform/ui/WindowTypes.h"

struct CREATESTRUCT {
    LPVOID lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    LPCTSTR lpszName = nullptr;
    LPCTSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

// Null with ERROR_CANNOT_FIND_WND_CLASS for a class that is not registered, ERROR_TLW_WITH_WSCHILD
// for a child window without a parent, ERROR_INVALID_WINDOW_HANDLE for a parent that has gone;
// null also when the window refuses itself or is destroyed while it is created. A child window's
// menu is its control id.
HWND CreateWindowEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID parameter);
// FALSE with ERROR_ACCESS_DENIED for a window of another thread. A destroy already under way for
// the window (a handler destroying it again) returns TRUE at once.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);

// The thread has ended: its windows, and every window inside them, go without messages.
void ReleaseWindowsOfThread(DWORD threadId);
