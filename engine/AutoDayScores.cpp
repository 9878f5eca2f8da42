#include "engine/AutoDayScores.h"

#include "engine/AutoConstraint.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoGroup.h"
#include "engine/AutoSlotGrid.h"

CAutoDayScores::Days CAutoDayScores::Get(const CAutoConstraintInstance& instance)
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
        kept.sum.Clear();
        kept.summable = days <= CAutoScore::kMostSummed;
        for (size_t day = 0; day < days; ++day) {
            const int at = static_cast<int>(day);
            const CAutoScore score = instance.ScoreOfDay(at, group.m_occupancy.GetDay(at));
            m_scores[kept.start + day] = score;
            kept.sum.Add(score);
            kept.summable = kept.summable && score.IsSummable();
        }
        kept.stamp = stamp;
    }
    return {{m_scores.data() + kept.start, kept.days}, kept.summable ? &kept.sum : nullptr};
}
