#pragma once
// Walks of the window tree: parents, owners, the z-order of siblings, control ids. A child
// window's z-order among its siblings is its creation order unless it is moved; top-level windows
// are the siblings of each other.

#include "platform/ui/WindowTypes.h"

inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;

using WNDENUMPROC = BOOL (*)(HWND window, LPARAM value);

// A child window's parent; for a top-level WS_POPUP window its owner; null otherwise.
HWND GetParent(HWND window);
// The sibling, owner or topmost child that the command names; null (the last error left as it is)
// when there is none, ERROR_INVALID_PARAMETER for another command.
HWND GetWindow(HWND window, UINT command);
// Calls the procedure for every window inside the parent, each child before the windows inside
// it, siblings from the top of the z-order, until it returns FALSE; a null parent walks the
// top-level windows only. Windows destroyed during the walk are skipped.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC procedure, LPARAM value);
BOOL IsChild(HWND parent, HWND window);
// A child window's control id; for a top-level window its menu.
int GetDlgCtrlID(HWND window);
// The first child of the window with the control id; null with ERROR_CONTROL_ID_NOT_FOUND when
// there is none.
HWND GetDlgItem(HWND window, int id);
// The thread that created the window, 0 for a window that has gone; the process's id goes to
// processId when it is given.
DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId);
// Whether the top-level window has a button of its own on the taskbar: with WS_EX_APPWINDOW, or
// unowned and without WS_EX_TOOLWINDOW. FALSE for a window that is not top-level.
BOOL ShowsOnTaskbar(HWND window);
