#pragma once
// The system class "ToolbarWindow32", as far as a file dialog's places bar needs it: a column of
// buttons across the bar's width, each a folder picture with its text, and separators between
// them. A click on an enabled button tells the parent with WM_NOTIFY NM_CLICK (an NMMOUSE whose
// dwItemSpec is the button's id); a checked button is drawn pressed.

#include "platform/ui/Notifications.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/WindowTypes.h"

inline constexpr wchar_t kToolbarClassName[] = L"ToolbarWindow32";

inline constexpr BYTE TBSTATE_CHECKED = 0x01;
inline constexpr BYTE TBSTATE_ENABLED = 0x04;
inline constexpr BYTE BTNS_BUTTON = 0x00;
inline constexpr BYTE BTNS_SEP = 0x01;

// iString is the button's text (copied), or null; iBitmap is kept, every button showing a folder.
struct TBBUTTON {
    int iBitmap = 0;
    int idCommand = 0;
    BYTE fsState = 0;
    BYTE fsStyle = 0;
    DWORD_PTR dwData = 0;
    INT_PTR iString = 0;
};

struct NMMOUSE {
    NMHDR hdr;
    DWORD_PTR dwItemSpec = 0;  // the button's id
    DWORD_PTR dwItemData = 0;  // its dwData
    POINT pt{};                // in the bar's client coordinates
    LPARAM dwHitInfo = 0;
};

// wParam: the button's id, lParam: TRUE to enable or check; TRUE when a button has the id.
inline constexpr UINT TB_ENABLEBUTTON = WM_USER + 1;
inline constexpr UINT TB_CHECKBUTTON = WM_USER + 2;
// wParam: the id; the button's state, -1 without a button.
inline constexpr UINT TB_GETSTATE = WM_USER + 18;
// wParam: the index, lParam: the TBBUTTON to fill (iString then points to the bar's own text).
inline constexpr UINT TB_GETBUTTON = WM_USER + 23;
inline constexpr UINT TB_BUTTONCOUNT = WM_USER + 24;
// wParam: the index it goes to (past the end: the end), lParam: the TBBUTTON.
inline constexpr UINT TB_INSERTBUTTONW = WM_USER + 67;

// The procedure of the class, which programs that subclass a toolbar pass their messages on to.
LRESULT ToolbarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
