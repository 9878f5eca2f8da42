/*
 * Measures a loop's time from construction, opens a progress frame from within a step once the
 * delay has passed, and closes it on destruction only if it opened one.
 */
#include "foundation/threads/UtilProgressDelayed.h"

#include "foundation/threads/UtilProgress.h"
#include "platform/ui/messages/MessageClock.h"
#include "platform/ui/messages/SendMessage.h"

CUtilProgressDelayed::CUtilProgressDelayed(bool hasWindows, HWND bar, HWND text)
    : m_hasWindows(hasWindows), m_bar(bar), m_text(text), m_start(MessageClock::Ticks())
{
}

CUtilProgressDelayed::~CUtilProgressDelayed()
{
    if (m_shown)
        EndProgress();
}

void CUtilProgressDelayed::BeginPhase(int share)
{
    m_phaseStart = m_nextPhaseStart;
    m_phaseShare = share;
    m_nextPhaseStart += share;
    m_phaseSteps = false;
}

void CUtilProgressDelayed::Step(int remaining, const CString& title)
{
    if (m_shown) {
        if (!m_phaseSteps) {
            // The item just finished counts as well, as it is stepped right below: with 9
            // remaining and a share of 40, each of 10 steps moves the bar by 4.
            BeginProgressSteps(remaining + 1, m_phaseShare, title, 0, 100);
            m_phaseSteps = true;
        }
        StepProgress(CString());
    } else if (m_hasWindows && !IsProgressActive() && MessageClock::Ticks() - m_start > kDelay) {
        BeginProgress(m_bar, m_text, kRange, CString());
        // Must come between the two calls: opening sets the bar to 0, and dividing into steps
        // reads its position as the start.
        if (m_bar != nullptr && m_phaseStart > 0)
            SendMessage(m_bar, kProgressBarSetPosition, static_cast<WPARAM>(m_phaseStart), 0);
        BeginProgressSteps(remaining, m_phaseShare, title, 0, 100);
        m_shown = true;
        m_phaseSteps = true;
    }
}
