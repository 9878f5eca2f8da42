#pragma once
// The system class "msctls_updown32": a pair of arrow buttons that step a position within a range,
// in a neutral classic look, most often beside an edit (its buddy). A press on a half steps once,
// again after kUpDownFirstRepeat and then every kUpDownRepeat milliseconds on the message clock
// while the button is held over that half. Each step tells the parent UDN_DELTAPOS first (WM_NOTIFY
// with NMUPDOWN), whose non-zero answer vetoes it, then moves the position by the record's delta,
// kept within the range, and sends the parent WM_VSCROLL (SB_THUMBPOSITION, the position in the
// high word of wParam, lParam the up-down). The up arrow steps towards the maximum, so a range whose
// minimum lies above its maximum steps downwards. Positions are always kept within the range,
// whatever they are set to or read as. Its styles are read at each use.

#include "platform/ui/Notifications.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/WindowTypes.h"

inline constexpr wchar_t kUpDownClassName[] = L"msctls_updown32";

// The position is written into the buddy's text as a decimal number after each change, and read
// back from it (kept within the range) before each step and by the position's messages.
inline constexpr DWORD UDS_SETBUDDYINT = 0x0002;
// Against the buddy's right or left side as it becomes the buddy, the buddy made narrower by the
// up-down's width.
inline constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
inline constexpr DWORD UDS_ALIGNLEFT = 0x0008;
// Up and Down step the position, in the buddy as in the up-down.
inline constexpr DWORD UDS_ARROWKEYS = 0x0020;
// Accepted; the buddy's text never has thousands separators.
inline constexpr DWORD UDS_NOTHOUSANDS = 0x0080;

// lParam: the maximum in the low word, the minimum in the high one (16-bit, signed).
inline constexpr UINT UDM_SETRANGE = WM_USER + 101;
// The maximum in the low word, the minimum in the high one.
inline constexpr UINT UDM_GETRANGE = WM_USER + 102;
// lParam's low word: the position (16-bit, signed); answers the position before.
inline constexpr UINT UDM_SETPOS = WM_USER + 103;
// The position's low 16 bits, with a non-zero high word when a buddy's text could not be read.
inline constexpr UINT UDM_GETPOS = WM_USER + 104;
// wParam: the buddy, or null for none; answers the buddy before.
inline constexpr UINT UDM_SETBUDDY = WM_USER + 105;
inline constexpr UINT UDM_GETBUDDY = WM_USER + 106;
// wParam: the minimum, lParam: the maximum.
inline constexpr UINT UDM_SETRANGE32 = WM_USER + 111;
// wParam and lParam: the ints that the minimum and the maximum go to (either may be null).
inline constexpr UINT UDM_GETRANGE32 = WM_USER + 112;
// lParam: the position; answers the position before.
inline constexpr UINT UDM_SETPOS32 = WM_USER + 113;
// lParam: the BOOL that tells whether a buddy's text could not be read (may be null).
inline constexpr UINT UDM_GETPOS32 = WM_USER + 114;

inline constexpr UINT UDN_DELTAPOS = static_cast<UINT>(-722);

struct NMUPDOWN {
    NMHDR hdr;
    int iPos = 0;     // the position before the step
    int iDelta = 0;   // the step, which the parent may change
};
using LPNMUPDOWN = NMUPDOWN*;

// The first repeat of a held press, and the repeats after it, in milliseconds.
inline constexpr UINT kUpDownFirstRepeat = 400;
inline constexpr UINT kUpDownRepeat = 100;

// The procedure of the class, which programs that subclass an up-down pass their messages on to.
LRESULT UpDownWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
