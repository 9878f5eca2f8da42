#pragma once
// The scores that the solver pane's Ignore collects, one map per online variant (all activities, not
// online, online) from a constraint instance to the score it is to be ignored at. A violation listed on
// several rows is ignored once, at its largest score; a constraints-list cell sets its instance's score.
// Applied, an instance whose collected score is no more than the one it is ignored at already is no
// longer ignored.

#include "engine/patterns/AutoScore.h"

#include <array>
#include <map>

class CConstInstance;

class CVantorIgnoreScores {
public:
    static constexpr int kVariants = 3;

    // Each ignores a variant outside 0 to 2.
    void KeepLarger(int variant, CConstInstance& instance, const CAutoScore& score);
    void Replace(int variant, CConstInstance& instance, const CAutoScore& score);

    bool IsEmpty() const;
    // Inside the caller's undo step.
    void Apply() const;

    const std::map<CConstInstance*, CAutoScore>& GetScores(int variant) const
    {
        return m_scores[static_cast<size_t>(variant)];
    }

private:
    std::map<CConstInstance*, CAutoScore>* Map(int variant);

    std::array<std::map<CConstInstance*, CAutoScore>, kVariants> m_scores;
};
