#pragma once
// The system class "tooltips_class32": a tip window that shows a short text for tools, rectangles
// of other windows or whole windows (TTF_IDISHWND). It learns of the mouse from the messages relayed
// to it (TTM_RELAYEVENT), or by watching a tool's window itself (TTF_SUBCLASS). After the pointer
// rests over a tool for the initial delay (500 ms on the message clock; 100 ms when it moves on from
// a tool whose tip showed) the tip asks the tool's window for the text with WM_NOTIFY TTN_NEEDTEXTW
// (NMTTDISPINFOW; idFrom the tool's id, or its window with TTF_IDISHWND in uFlags) unless the tool
// has a text of its own, and shows it below the pointer inside the work area as a topmost tool
// window that never activates. A text given in szText is read to 79 characters at most, one given
// through lpszText to its end. An empty text shows nothing. The tip hides after 5 s, on a click or
// a key, and when the pointer leaves the tool; it shows again only once the pointer has left. Its
// window text is the text it shows, or showed last.

#include "platform/ui/Notifications.h"
#include "platform/ui/WindowTypes.h"

inline constexpr wchar_t kTooltipClassName[] = L"tooltips_class32";

// Accepted: tips show for inactive windows too, and texts are shown as they are.
inline constexpr DWORD TTS_ALWAYSTIP = 0x01;
inline constexpr DWORD TTS_NOPREFIX = 0x02;

// wParam: FALSE stops the tips (and hides one shown), TRUE lets them show again.
inline constexpr UINT TTM_ACTIVATE = 0x0401;
// wParam: which delay (TTDT_); lParam: its milliseconds in the low word, -1 for the default.
// TTDT_AUTOMATIC sets the initial delay and the others from it.
inline constexpr UINT TTM_SETDELAYTIME = 0x0403;
// lParam: the MSG of a mouse or key message of a tool's window.
inline constexpr UINT TTM_RELAYEVENT = 0x0407;
// lParam: the widest a tip grows before its text wraps, -1 for no limit; the width before.
inline constexpr UINT TTM_SETMAXTIPWIDTH = 0x0418;
inline constexpr UINT TTM_POP = 0x041C;
// lParam: TOOLINFOW. A tool is named by its window and id; adding one that exists replaces it.
inline constexpr UINT TTM_ADDTOOLW = 0x0432;
inline constexpr UINT TTM_DELTOOLW = 0x0433;
inline constexpr UINT TTM_NEWTOOLRECTW = 0x0434;
inline constexpr UINT TTM_UPDATETIPTEXTW = 0x0439;
inline constexpr UINT TTM_ADDTOOL = TTM_ADDTOOLW;
inline constexpr UINT TTM_DELTOOL = TTM_DELTOOLW;
inline constexpr UINT TTM_NEWTOOLRECT = TTM_NEWTOOLRECTW;
inline constexpr UINT TTM_UPDATETIPTEXT = TTM_UPDATETIPTEXTW;

inline constexpr WPARAM TTDT_AUTOMATIC = 0;
inline constexpr WPARAM TTDT_RESHOW = 1;
inline constexpr WPARAM TTDT_AUTOPOP = 2;
inline constexpr WPARAM TTDT_INITIAL = 3;

// The procedure of the class, which programs that subclass a tooltip pass their messages on to.
LRESULT TooltipWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
