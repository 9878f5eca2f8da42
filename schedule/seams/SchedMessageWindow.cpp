#include "schedule/seams/SchedMessageWindow.h"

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

int ShowSchedMessage(const CSchedMessageParams& params)
{
    CSchedMessageWindow* window = g_schedMessageWindow;
    return window != nullptr ? window->Show(params) : 0;
}

void ShowSchedMessageModeless(const CSchedMessageParams& params)
{
    if (CSchedMessageWindow* window = g_schedMessageWindow; window != nullptr)
        window->ShowModeless(params);
}
