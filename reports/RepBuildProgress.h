#pragma once
// The progress of a report's build on the calling thread's main window, in parts of the bar that the
// kind divides into steps; nothing shows on a thread without a main window.

#include "platform/win/BaseTypes.h"

class CVantorDoc;

class CRepBuildProgress {
public:
    static constexpr UINT kPhraseGeneratingReport = 3453;
    static constexpr UINT kPhraseDisplayingReport = 3624;

    // The steps are told by the phrase.
    explicit CRepBuildProgress(CVantorDoc* document, UINT phrase = kPhraseGeneratingReport);
    CRepBuildProgress(const CRepBuildProgress&) = delete;
    CRepBuildProgress& operator=(const CRepBuildProgress&) = delete;
    ~CRepBuildProgress();

    // The steps to come run the bar from one percentage to the other.
    void BeginSteps(int steps, int fromPercent, int toPercent);
    void Step();

private:
    bool m_shown;
    UINT m_phrase;
};
