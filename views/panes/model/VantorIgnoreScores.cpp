/*
 * Collects one score per constraint instance and variant, then writes them to the instances in
 * Apply. The maps are keyed by instance address, so the instances must stay alive until then.
 */
#include "views/panes/model/VantorIgnoreScores.h"

#include "engine/constraints/ConstInstance.h"

#include <algorithm>

std::map<CConstInstance*, CAutoScore>* CVantorIgnoreScores::Map(int variant)
{
    return variant >= 0 && variant < kVariants ? &m_scores[static_cast<size_t>(variant)] : nullptr;
}

void CVantorIgnoreScores::KeepLarger(int variant, CConstInstance& instance, const CAutoScore& score)
{
    if (auto* const scores = Map(variant)) {
        // An existing entry survives emplace, so it is raised only when the new score is larger;
        // the order of calls does not matter.
        const auto [entry, added] = scores->emplace(&instance, score);
        if (!added && entry->second < score)
            entry->second = score;
    }
}

void CVantorIgnoreScores::Replace(int variant, CConstInstance& instance, const CAutoScore& score)
{
    if (auto* const scores = Map(variant))
        (*scores)[&instance] = score;
}

bool CVantorIgnoreScores::IsEmpty() const
{
    return std::ranges::all_of(m_scores, [](const auto& scores) { return scores.empty(); });
}

void CVantorIgnoreScores::Apply() const
{
    for (int variant = 0; variant < kVariants; ++variant)
        for (const auto& [instance, score] : m_scores[static_cast<size_t>(variant)]) {
            // Ignoring again at an equal or lower score acts as a toggle: the empty score takes
            // the ignoring back.
            const bool ignoredAlready = score <= instance->GetValues(variant, -1).m_ignored;
            instance->SetIgnoredScore(variant, -1, ignoredAlready ? CAutoScore() : score);
        }
}
