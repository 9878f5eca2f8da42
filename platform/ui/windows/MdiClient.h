#pragma once
// The multi-document client window class, "MDIClient": the client area of a frame that holds
// child frames, one of them active. The client makes its children (WM_MDICREATE), activates
// (WM_MDIACTIVATE, WM_MDINEXT), maximises and restores them (a maximised child fills the client
// with its client area, and the next child activated comes maximised too) and destroys them
// (WM_MDIDESTROY). It keeps the frame's menu and its window menu (WM_MDISETMENU) but puts no
// items in them: no frame shows a menu bar. Windows of other threads may be its children; they
// take no part in any of this.
//
// The frames' procedures leave what they do not handle to DefFrameProcW and DefMDIChildProcW.

#include "platform/ui/WindowTypes.h"

inline constexpr LPCWSTR kMdiClientClassName = L"MDIClient";

// The client's own style: children keep the styles they ask for, instead of the MDI child's.
inline constexpr DWORD MDIS_ALLCHILDSTYLES = 0x0001;
inline constexpr DWORD WS_EX_MDICHILD = 0x00000040;

// The client's creation parameter.
struct CLIENTCREATESTRUCT {
    HANDLE hWindowMenu = nullptr;
    UINT idFirstChild = 0;  // the control id of the first child; the next ones follow
};

// WM_MDICREATE's lParam, and the lpCreateParams of the child's WM_CREATE.
struct MDICREATESTRUCT {
    LPCWSTR szClass = nullptr;
    LPCWSTR szTitle = nullptr;
    HANDLE hOwner = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD style = 0;
    LPARAM lParam = 0;
};

LRESULT MdiClientProc(HWND client, UINT message, WPARAM wParam, LPARAM lParam);
// The frame's default handling: WM_SIZE fills the frame's client area with the MDI client, and
// WM_SETFOCUS gives the focus to the client's active child.
LRESULT DefFrameProcW(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam);
// A child's default handling: activation (WM_CHILDACTIVATE, a click), the system commands that
// maximise, restore or close it, WM_CLOSE as WM_MDIDESTROY, and its going (WM_DESTROY), which
// activates the next child before the child's WM_DESTROY returns.
LRESULT DefMDIChildProcW(HWND child, UINT message, WPARAM wParam, LPARAM lParam);
