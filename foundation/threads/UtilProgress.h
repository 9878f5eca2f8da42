#pragma once
// The progress frames of a thread: a long loop on a UI thread opens a frame over a progress bar and a
// text window, divides it into steps and steps it, while the thread's messages keep flowing and the
// wait cursor stays. Frames nest; an inner frame drives the controls of the outermost one, and only
// closing the outermost hides the bar. Every call but BeginProgress does nothing without an open frame.

#include "foundation/threads/UtilThreadSafe.h"
#include "platform/mfc/values/String.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/WindowTypes.h"
#include "platform/win/BaseTypes.h"

#include <list>
#include <map>

// The messages the frames send to their bar.
inline constexpr UINT kProgressBarSetRange = WM_USER + 1;  // lParam: 0 in the low word, the range in the high
inline constexpr UINT kProgressBarSetPosition = WM_USER + 2;  // wParam: the position
inline constexpr UINT kProgressBarGetPosition = WM_USER + 8;

struct CUtilProgressData {
    HWND bar = nullptr;
    HWND textWindow = nullptr;
    int range = 100;
    CString text;
    CString stepText;
    int steps = 1;
    int stepSpan = 0;  // the bar positions that all steps together cover
    int fromPercent = 0;  // the share of the shown percentage that the steps cover
    int toPercent = 100;
    int stepCounter = 0;
    int startPosition = 0;  // the bar's position when the steps began
    DWORD lastDisplay = 0;  // MessageClock ticks of the last text shown
};

// A thread's open frames, the innermost first.
using CUtilProgressFrames = std::list<CUtilProgressData>;

// Thread id to that thread's frames; an entry lives until the process ends.
extern CLockable<std::map<DWORD, CUtilProgressFrames>> g_ThreadProgress;

// The calling thread's frames, made on first use.
CUtilProgressFrames& GetThreadProgress();
bool IsProgressActive();

// Opens a frame of 0 to range on the controls (either may be null); in a thread that has a frame
// already, the new one takes the outer frame's controls instead. Shows a text that is not empty.
void BeginProgress(HWND bar, HWND textWindow, int range, const CString& text);
// Divides the innermost frame into steps (fewer than 1 count as 1) that move the bar by stepSpan in
// all, from where it stands, and show a percentage running from fromPercent to toPercent.
void BeginProgressSteps(int steps, int stepSpan, const CString& stepText, int fromPercent, int toPercent);
// One step; a step text that is not empty replaces the one shown.
void StepProgress(const CString& stepText);
void EndProgress();
// Serves the thread's queued messages below WM_USER, dropping the user's mouse and keyboard input;
// messages from WM_USER up stay queued.
void PumpProgressMessages();
