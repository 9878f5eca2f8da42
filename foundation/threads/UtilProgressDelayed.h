#pragma once
// The progress of a loop that is usually quick: it shows only once the loop has run for more than
// half a second, on the windows given, and never inside a frame already open, whose owner shows its
// own. The frame it opened closes with it. A loop run in phases gives each its share of the bar.

#include "platform/mfc/values/String.h"
#include "platform/ui/WindowTypes.h"
#include "platform/win/BaseTypes.h"

class CUtilProgressDelayed {
public:
    static constexpr DWORD kDelay = 499;  // milliseconds before the progress shows
    static constexpr int kRange = 100;

    // Without windows there is no progress to show.
    CUtilProgressDelayed(bool hasWindows, HWND bar, HWND text);
    ~CUtilProgressDelayed();
    CUtilProgressDelayed(const CUtilProgressDelayed&) = delete;
    CUtilProgressDelayed& operator=(const CUtilProgressDelayed&) = delete;

    // The next phase fills the share of the bar after those of the phases before; without phases the
    // loop fills the whole bar. A frame that opens in a later phase starts where the earlier ones end.
    void BeginPhase(int share);
    // After each item: steps the frame once it shows, else opens it, with one step per item still to
    // go, when the loop has run long enough. The first item of a phase in a frame that shows already
    // divides the phase's share among itself and the items still to go.
    void Step(int remaining, const CString& title);

private:
    bool m_hasWindows;
    HWND m_bar;
    HWND m_text;
    DWORD m_start;
    bool m_shown = false;
    int m_phaseStart = 0;
    int m_phaseShare = kRange;
    int m_nextPhaseStart = 0;
    bool m_phaseSteps = true;  // the open frame steps through the current phase
};
