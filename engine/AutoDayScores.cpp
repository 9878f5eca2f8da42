#include "engine/AutoDayScores.h"

#include "engine/AutoConstraint.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoGroup.h"
#include "engine/AutoSlotGrid.h"

std::span<const CAutoScore> CAutoDayScores::Get(uint64_t search, const CAutoConstraintInstance& instance)
{
    if (search != m_search) {
        for (const int id : m_made)
            m_starts[static_cast<size_t>(id)] = 0;
        m_made.clear();
        m_scores.clear();
        m_search = search;
    }
    if (instance.m_nID < 0)
        return {};
    const auto id = static_cast<size_t>(instance.m_nID);
    if (id >= m_starts.size())
        m_starts.resize(id + 1, 0);
    const auto days = static_cast<size_t>(instance.m_pConstraint->m_pGrid->GetDayCount());
    if (m_starts[id] == 0) {
        m_starts[id] = m_scores.size() + 1;
        m_made.push_back(instance.m_nID);
        for (size_t day = 0; day < days; ++day)
            m_scores.push_back(instance.ScoreOfDay(static_cast<int>(day), instance.m_pGroup->m_occupancy));
    }
    return {m_scores.data() + m_starts[id] - 1, days};
}
