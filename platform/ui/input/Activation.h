#pragma once
// The active window is each thread's own: one top-level window of the thread, or none, whose frame
// shows as active and which gets the thread's keys. The foreground window is the process's: the
// active window of the thread that the user works with, whose focus gets the wheel.

#include "platform/ui/WindowTypes.h"

// wParam's low word of WM_ACTIVATE.
inline constexpr WORD WA_INACTIVE = 0;
inline constexpr WORD WA_ACTIVE = 1;
inline constexpr WORD WA_CLICKACTIVE = 2;

// Answers to WM_MOUSEACTIVATE: whether the press activates its top-level window, and whether the
// press itself is then dropped.
inline constexpr LRESULT MA_ACTIVATE = 1;
inline constexpr LRESULT MA_ACTIVATEANDEAT = 2;
inline constexpr LRESULT MA_NOACTIVATE = 3;
inline constexpr LRESULT MA_NOACTIVATEANDEAT = 4;

// The window's top-level window becomes the calling thread's active window and goes to the top of
// its band (ZOrderBands.h). The window that was active gets WM_NCACTIVATE (FALSE) and WM_ACTIVATE
// (WA_INACTIVE, lParam: the new one) first, then the new one WM_NCACTIVATE (TRUE) and WM_ACTIVATE
// (how, lParam: the old one); null deactivates.
// The window must be the calling thread's (ERROR_ACCESS_DENIED). Returns the window active before.
HWND ActivateWindow(HWND window, WORD how);

// ActivateWindow with WA_ACTIVE; for another thread's window as SetForegroundWindow. Activating a
// window of a thread other than the foreground thread (the last one to activate a window) moves the
// foreground: every top-level window of the thread that loses it gets WM_ACTIVATEAPP (FALSE, after
// its active window's deactivation), then every one of the thread that gains it WM_ACTIVATEAPP
// (TRUE, before the activation), lParam the other thread.
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
// A top-level window of the calling thread that is shown and enabled is activated unless it has
// WS_EX_NOACTIVATE, as shows do (ShowWindow, SetWindowPos).
void ActivateShown(HWND window);
// When the window is the calling thread's active one, which is about to be hidden or destroyed: the
// next of the thread's top-level windows that a show could activate, its owner first, is
// activated, or none.
void ActivateNext(HWND window);
// The top-level window is activated on its own thread. For another thread's window nothing is sent
// from here: the activation and the deactivation of the window that was active are queued, as
// input is, to each thread, so that two threads activating each other's windows never wait for
// one another. FALSE for a window that is not top-level.
BOOL SetForegroundWindow(HWND window);
HWND GetForegroundWindow();
// Another program took the foreground, as a back end tells: the foreground thread deactivates its
// active window and its top-level windows get WM_ACTIVATEAPP (FALSE, lParam 0), on that thread.
void ForegroundLeftProcess();
// SetForegroundWindow, restoring a minimised window first on its thread.
void SwitchToThisWindow(HWND window, BOOL altTab);

// The input record that carries a queued activation, and what its thread does as it takes it.
inline constexpr UINT kQueuedActivation = 0;
void TakeQueuedActivation(const MSG& record);
