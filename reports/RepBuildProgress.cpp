#include "reports/RepBuildProgress.h"

#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/threads/UtilProgress.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr UINT kPhraseGeneratingReport = 3453;
constexpr int kProgressRange = 100;

}  // namespace

CRepBuildProgress::CRepBuildProgress(CVantorDoc* document)
    : m_shown(document != nullptr && GetThreadMainWnd() != nullptr)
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
    if (m_shown)
        BeginProgressSteps(steps, toPercent - fromPercent, GetPhrase(kPhraseGeneratingReport), fromPercent, toPercent);
}

void CRepBuildProgress::Step()
{
    if (m_shown)
        StepProgress(CString());
}
