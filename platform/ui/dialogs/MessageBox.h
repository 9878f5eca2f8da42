#pragma once
// Message boxes: a text with a sign and a row of buttons in a modal dialog of the layer's, which answers
// the id of the button pressed. The text wraps to three quarters of the width of the owner's work area.
// Esc and closing answer IDCANCEL where a Cancel button is, IDOK in a box of OK alone, and do nothing
// otherwise. When no one is there to answer (BackEnd::SomeoneAnswers), the caption and the text go to
// the standard error stream and the default button answers at once.

#include "platform/ui/dialogs/DialogManager.h"
#include "platform/ui/WindowTypes.h"

inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_OKCANCEL = 0x00000001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
inline constexpr UINT MB_YESNOCANCEL = 0x00000003;
inline constexpr UINT MB_YESNO = 0x00000004;
inline constexpr UINT MB_RETRYCANCEL = 0x00000005;
inline constexpr UINT MB_TYPEMASK = 0x0000000F;

inline constexpr UINT MB_ICONHAND = 0x00000010;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
inline constexpr UINT MB_ICONASTERISK = 0x00000040;
inline constexpr UINT MB_ICONMASK = 0x000000F0;

inline constexpr UINT MB_DEFBUTTON1 = 0x00000000;
inline constexpr UINT MB_DEFBUTTON2 = 0x00000100;
inline constexpr UINT MB_DEFBUTTON3 = 0x00000200;
inline constexpr UINT MB_DEFMASK = 0x00000F00;

// Accepted; every box is modal to its owner and comes to the front as it opens.
inline constexpr UINT MB_APPLMODAL = 0x00000000;
inline constexpr UINT MB_SETFOREGROUND = 0x00010000;
inline constexpr UINT MB_TOPMOST = 0x00040000;

inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The ids of the box's text and sign, beside those of its buttons.
inline constexpr int kMessageBoxTextId = 0xFFFF;
inline constexpr int kMessageBoxSignId = 20;

// A null caption is "Error". 0 with ERROR_INVALID_PARAMETER for a button set or sign that is none of
// the above, or when the box cannot be made.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
// Accepted without a sound.
BOOL MessageBeep(UINT type);
