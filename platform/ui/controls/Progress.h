#pragma once
// The system class "msctls_progress32": a bar that fills from its start edge as far as its
// position lies through its range, in a neutral classic look: blocks of the highlight colour, or
// one smooth fill with PBS_SMOOTH, over the brush that its parent gives (WM_CTLCOLORSTATIC). The
// range starts as 0 to 100 with steps of 10; positions are kept within it.

#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/WindowTypes.h"

inline constexpr wchar_t kProgressClassName[] = L"msctls_progress32";

inline constexpr DWORD PBS_SMOOTH = 0x01;

// lParam: the minimum in the low word, the maximum in the high one (16-bit, unsigned); answers the
// range before the same way.
inline constexpr UINT PBM_SETRANGE = WM_USER + 1;
// wParam: the position; answers the position before.
inline constexpr UINT PBM_SETPOS = WM_USER + 2;
// wParam: the step that PBM_STEPIT goes; answers the step before.
inline constexpr UINT PBM_SETSTEP = WM_USER + 4;
// One step on; past the maximum the bar starts again from the minimum. Answers the position before.
inline constexpr UINT PBM_STEPIT = WM_USER + 5;
// wParam: the minimum, lParam: the maximum; answers the range before as PBM_SETRANGE does.
inline constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
// wParam: TRUE for the minimum, FALSE for the maximum; lParam: the PBRANGE to fill (may be null).
inline constexpr UINT PBM_GETRANGE = WM_USER + 7;
inline constexpr UINT PBM_GETPOS = WM_USER + 8;

struct PBRANGE {
    int iLow = 0;
    int iHigh = 0;
};
using PPBRANGE = PBRANGE*;

// The procedure of the class, which programs that subclass a progress bar pass their messages on to.
LRESULT ProgressWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
