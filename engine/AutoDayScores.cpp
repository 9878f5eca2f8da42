#include "engine/AutoDayScores.h"

#include "engine/AutoConstraint.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoGroup.h"
#include "engine/AutoSlotGrid.h"

std::span<const CAutoScore> CAutoDayScores::Get(const CAutoConstraintInstance& instance)
{
    if (instance.m_nID < 0)
        return {};
    const auto id = static_cast<size_t>(instance.m_nID);
    if (id >= m_kept.size())
        m_kept.resize(id + 1);
    Kept& kept = m_kept[id];
    const CAutoGroup& group = *instance.m_pGroup;
    const uint64_t stamp = group.GetOccupancyStamp();
    if (kept.stamp != stamp) {
        const auto days = static_cast<size_t>(instance.m_pConstraint->m_pGrid->GetDayCount());
        // Another engine's instance of the id may have another count of days.
        if (kept.days != days) {
            kept.start = m_scores.size();
            kept.days = days;
            m_scores.resize(m_scores.size() + days);
        }
        for (size_t day = 0; day < days; ++day)
            m_scores[kept.start + day] = instance.ScoreOfDay(static_cast<int>(day), group.m_occupancy);
        kept.stamp = stamp;
    }
    return {m_scores.data() + kept.start, kept.days};
}
