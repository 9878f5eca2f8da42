#include "foundation/threads/UtilProgressDelayed.h"

#include "foundation/threads/UtilProgress.h"
#include "platform/ui/MessageClock.h"

CUtilProgressDelayed::CUtilProgressDelayed(bool hasWindows, HWND bar, HWND text)
    : m_hasWindows(hasWindows), m_bar(bar), m_text(text), m_start(MessageClock::Ticks())
{
}

CUtilProgressDelayed::~CUtilProgressDelayed()
{
    if (m_shown)
        EndProgress();
}

void CUtilProgressDelayed::Step(int remaining, const CString& title)
{
    if (m_shown) {
        StepProgress(CString());
    } else if (m_hasWindows && !IsProgressActive() && MessageClock::Ticks() - m_start > kDelay) {
        BeginProgress(m_bar, m_text, kRange, CString());
        BeginProgressSteps(remaining, kRange, title, 0, 100);
        m_shown = true;
    }
}
