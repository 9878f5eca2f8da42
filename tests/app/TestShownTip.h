#pragma once
// For the shell's tests of balloons: the balloon up now, and the message clock moved on with the
// thread's messages served, so that balloons time out as they would.

#include "controls/CtrlTip.h"
#include "tests/support/mfc/ThreadPump.h"
#include "tests/support/ui/UiTestSupport.h"

namespace test {

// The balloon shown last, while it is up; null when none is.
inline CCtrlTip* ShownTip()
{
    auto* tip = dynamic_cast<CCtrlTip*>(CWnd::FromHandlePermanent(CCtrlTip::CurrentTipWindow()));
    return tip != nullptr && tip->IsWindowVisible() ? tip : nullptr;
}

// The clock moved on in steps, the thread's messages served after each.
inline void WaitOnClock(ManualClock& clock, DWORD milliseconds)
{
    for (DWORD waited = 0; waited < milliseconds; waited += 50) {
        clock.Advance(50);
        PumpThroughThread();
    }
}

}  // namespace test
