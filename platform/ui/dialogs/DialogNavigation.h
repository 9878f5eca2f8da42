#pragma once
// Keyboard navigation in dialogs. Each key first asks the focused control what it wants
// (WM_GETDLGCODE, wParam: the key, lParam: the message); what it does not want the dialog takes:
// Tab and Shift+Tab move over the visible, enabled WS_TABSTOP controls and wrap, the arrows move
// within the control's WS_GROUP, Enter sends the default button's command (IDOK when none is set),
// Esc sends IDCANCEL, and a character moves the focus to the control whose text marks it with '&'.

#include "platform/ui/WindowTypes.h"

inline constexpr LRESULT DLGC_WANTARROWS = 0x0001;
inline constexpr LRESULT DLGC_WANTTAB = 0x0002;
inline constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
inline constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
inline constexpr LRESULT DLGC_HASSETSEL = 0x0008;
inline constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
inline constexpr LRESULT DLGC_WANTCHARS = 0x0080;
inline constexpr LRESULT DLGC_STATIC = 0x0100;
inline constexpr LRESULT DLGC_BUTTON = 0x2000;

// The tab stop after the control (before it when previous), wrapping; from a null control the
// first (or last). The control itself when it is the only one; null when there is none.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next (or previous) visible, enabled control of the control's group, wrapping within it.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// TRUE when the message was for the dialog or a window inside it; it has then been handled, as a
// navigation key or dispatched.
BOOL IsDialogMessageW(HWND dialog, LPMSG message);

// The focus to the control that the dialog moves it to; a control that answers DLGC_HASSETSEL has
// its whole text selected, so that typing replaces it.
void FocusDlgControl(HWND control);

// WM_COMMAND to the dialog from its control of the id with the notification code, a click's by default.
void SendDialogCommand(HWND dialog, int id, int code = 0);

// The window, or its nearest ancestor inside the container, that can take the focus by its own
// styles: an in-place editor hidden while its dialog was inactive gives the focus to the control it
// edited for. Null when none below the container can.
HWND FocusableSelfOrAncestor(HWND container, HWND window);

// The control whose text has the character as its mnemonic ("&x", compared without case).
HWND FindDlgMnemonic(HWND dialog, wchar_t character);
