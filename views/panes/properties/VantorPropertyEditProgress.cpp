#include "views/panes/properties/VantorPropertyEditProgress.h"

#include "foundation/threads/UtilProgress.h"
#include "platform/win/TickCount.h"
#include "views/panes/properties/VantorPropertyEditHost.h"

CVantorPropertyEditProgress::CVantorPropertyEditProgress(CVantorPropertyEditHost* host, const CString& text)
    : m_host(host), m_text(text), m_start(GetTickCount())
{
}

CVantorPropertyEditProgress::~CVantorPropertyEditProgress()
{
    if (m_open)
        EndProgress();
}

void CVantorPropertyEditProgress::Step(int remaining)
{
    if (!m_open && m_host != nullptr && GetTickCount() - m_start >= kDelay) {
        HWND bar = nullptr;
        HWND text = nullptr;
        if (m_host->GetProgressWindows(bar, text)) {
            BeginProgress(bar, text, 100, CString());
            BeginProgressSteps(remaining, 100, m_text, 0, 100);
            m_open = true;
        }
    }
    if (m_open)
        StepProgress(CString());
}
