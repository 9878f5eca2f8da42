/*
 * Holds one window pointer for all threads and forwards help requests to it; without a window
 * nothing is shown and ShowIntelliHelp gives 0.
 */
#include "schedule/SchedMessageWindow.h"

#include <atomic>

namespace {

std::atomic<CSchedMessageWindow*> g_schedMessageWindow = nullptr;

}  // namespace

void SetSchedMessageWindow(CSchedMessageWindow* window)
{
    g_schedMessageWindow = window;
}

CSchedMessageWindow* GetSchedMessageWindow()
{
    return g_schedMessageWindow;
}

int ShowIntelliHelp(const CIntelliHelpParams& params)
{
    // Read once, so that the test and the call see the same pointer.
    CSchedMessageWindow* window = g_schedMessageWindow;
    return window != nullptr ? window->ShowIntelliHelp(params) : 0;
}

void ShowIntelliHelpModeless(const CIntelliHelpParams& params)
{
    if (CSchedMessageWindow* window = g_schedMessageWindow; window != nullptr)
        window->ShowIntelliHelpModeless(params);
}
