#pragma once
// The system class "Edit": a box of text that the user types into, single-line or multi-line, with
// its caret, its selection and the keys and mouse of a standard edit, in a neutral classic look.
// It reads its styles at each use, so that a style changed with SetWindowLongPtr takes effect at
// once. It tells its parent of changes with WM_COMMAND (the EN_ codes in the high word of wParam,
// its id in the low word, itself in lParam), and asks it for its colours before it paints:
// WM_CTLCOLOREDIT, or WM_CTLCOLORSTATIC while it is read-only or disabled, whose brush fills its
// background. Its text goes to and comes from the clipboard as CF_UNICODETEXT (Clipboard.h); a
// password edit never gives its text to the clipboard.

#include "platform/ui/Notifications.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/WindowTypes.h"

inline constexpr wchar_t kEditClassName[] = L"Edit";

// The edit styles, in the low word of the window style. ES_LEFT, ES_CENTER and ES_RIGHT align the
// text (so does WS_EX_RIGHT); ES_AUTOHSCROLL scrolls a line to the caret instead of wrapping it;
// ES_WANTRETURN lets a multi-line edit in a dialog keep Enter; ES_NUMBER takes only digits from the
// keyboard; ES_NOHIDESEL shows the selection without the focus too.
inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_CENTER = 0x0001;
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_PASSWORD = 0x0020;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_NOHIDESEL = 0x0100;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_WANTRETURN = 0x1000;
inline constexpr DWORD ES_NUMBER = 0x2000;

// Positions count characters from the start of the text, a line break being two ("\r\n").
// EM_GETSEL: the selection's start and end into the DWORDs that wParam and lParam point to (either
// may be null), and in the low and high words of the result. EM_SETSEL (WindowMessages.h): wParam
// the fixed end, lParam the end with the caret; -1 in lParam is the end of the text, -1 in wParam
// leaves the caret where it is without a selection.
inline constexpr UINT EM_GETSEL = 0x00B0;
// wParam: characters to scroll across, lParam: lines to scroll down (multi-line edits).
inline constexpr UINT EM_LINESCROLL = 0x00B6;
inline constexpr UINT EM_GETMODIFY = 0x00B8;
inline constexpr UINT EM_SETMODIFY = 0x00B9;
inline constexpr UINT EM_GETLINECOUNT = 0x00BA;
// wParam: whether it can be undone; lParam: the text.
inline constexpr UINT EM_REPLACESEL = 0x00C2;
// wParam: the most characters typing and pasting leave, 0 for as many as there may be.
inline constexpr UINT EM_LIMITTEXT = 0x00C5;
inline constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
// One level: undoing again gives back what was undone.
inline constexpr UINT EM_UNDO = 0x00C7;
// wParam: the character shown for each one of a password edit's, 0 to show the text itself (which
// also takes ES_PASSWORD away; another character gives it).
inline constexpr UINT EM_SETPASSWORDCHAR = 0x00CC;
// wParam: TRUE for read-only.
inline constexpr UINT EM_SETREADONLY = 0x00CF;
inline constexpr UINT EM_GETLIMITTEXT = 0x00D5;
// wParam: a position; the client point of the caret there, x in the low word and y in the high one,
// or -1 past the end of the text.
inline constexpr UINT EM_POSFROMCHAR = 0x00D6;
// lParam: a client point; the nearest position in the low word, its line in the high one.
inline constexpr UINT EM_CHARFROMPOS = 0x00D7;

// What an edit tells its parent. EN_UPDATE comes before a change shows, EN_CHANGE after; EN_MAXTEXT
// when typing or pasting met the limit.
inline constexpr int EN_SETFOCUS = 0x0100;
inline constexpr int EN_KILLFOCUS = 0x0200;
inline constexpr int EN_UPDATE = 0x0400;
inline constexpr int EN_MAXTEXT = 0x0501;

// The limit that an edit starts with.
inline constexpr std::size_t kEditStartingLimit = 30000;

// The procedure of the class, which programs that subclass an edit pass their messages on to.
LRESULT EditWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
