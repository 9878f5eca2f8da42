#pragma once
// Dialogs made from templates (DialogTemplate.h): the dialog window of the template's class (the
// dialog class "#32770" unless it names a copy of it), then each control in template order with
// its id and the text of its phrase (DialogPhrases.h), then WM_SETFONT with the dialog's font to
// each control, then WM_INITDIALOG. The dialog procedure sees each message before DefDlgProc and
// answers TRUE for those it handled; for WM_INITDIALOG, WM_CTLCOLOR* and DM_GETDEFID its answer is
// the message's result.
//
// A modal dialog disables its owner's top-level window and runs its own message loop until
// EndDialog; the owner is enabled again before the dialog is destroyed. The loop serves sent
// messages as every retrieval does, and a WM_QUIT ends it and is posted again for the loop outside.

#include "platform/ui/dialogs/DialogTemplate.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/WindowTypes.h"

#include <optional>

using DLGPROC = INT_PTR (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

inline constexpr wchar_t kDialogClassName[] = L"#32770";

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// The default push button's id: DM_GETDEFID answers it in the low word with DC_HASDEFID in the
// high word, or 0 when none is set; DM_SETDEFID (wParam: the id) sets it.
inline constexpr UINT DM_GETDEFID = WM_USER + 0;
inline constexpr UINT DM_SETDEFID = WM_USER + 1;
inline constexpr WORD DC_HASDEFID = 0x534B;

// Null when there is no such template or one of its controls' classes is not registered (nothing
// is left behind then). Shown after WM_INITDIALOG when the template's style has WS_VISIBLE. A
// template with DS_CENTER stands in the middle of the screen, or of its parent's client area when it
// is a child; any other at the origin.
HWND CreateDialogParamW(HINSTANCE instance, LPCTSTR templateName, HWND parent, DLGPROC procedure, LPARAM parameter);
// The same from a template in hand, which a caller may have changed after loading it.
HWND CreateDialogFromTemplate(const DialogTemplate& made, HWND parent, DLGPROC procedure, LPARAM parameter);
// EndDialog's result; -1 when the dialog cannot be made.
INT_PTR DialogBoxParamW(HINSTANCE instance, LPCTSTR templateName, HWND owner, DLGPROC procedure, LPARAM parameter);
// The same from a template in hand.
INT_PTR DialogBoxFromTemplate(const DialogTemplate& made, HWND owner, DLGPROC procedure, LPARAM parameter);
// Ends a modal dialog's loop with the result; FALSE for a window that is not a dialog.
BOOL EndDialog(HWND dialog, INT_PTR result);

// The default procedure of dialog windows: Enter, Esc and WM_CLOSE become the commands of the
// default button and of IDCANCEL, the focus goes to the first tab stop and comes back to the
// control that had it on activation, the background is the class's brush; the rest is
// DefWindowProc's.
LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The pixels of one dialog unit's base (MapDialogRect); nothing for a window that is not a dialog
// made from a template.
std::optional<SIZE> DialogBaseUnits(HWND dialog);
