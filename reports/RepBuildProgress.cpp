/*
 * Ties a progress bar to the object's lifetime: the constructor begins it, BeginSteps and Step
 * move it, the destructor ends it.
 */
#include "reports/RepBuildProgress.h"

#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/threads/UtilProgress.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr int kProgressRange = 100;

}  // namespace

// Decided once, so that begin and end stay paired even if the main window goes away meanwhile.
CRepBuildProgress::CRepBuildProgress(CVantorDoc* document, UINT phrase)
    : m_shown(document != nullptr && GetThreadMainWnd() != nullptr), m_phrase(phrase)
{
    if (!m_shown)
        return;
    HWND bar = nullptr;
    HWND text = nullptr;
    document->GetProgressWindows(bar, text);
    BeginProgress(bar, text, kProgressRange, CString());
}

CRepBuildProgress::~CRepBuildProgress()
{
    if (m_shown)
        EndProgress();
}

void CRepBuildProgress::BeginSteps(int steps, int fromPercent, int toPercent)
{
    // From 20 to 80 the steps share 60 percent.
    if (m_shown)
        BeginProgressSteps(steps, toPercent - fromPercent, GetPhrase(m_phrase), fromPercent, toPercent);
}

void CRepBuildProgress::Step()
{
    if (m_shown)
        StepProgress(CString());
}
