/*
 * Keeps three sorted arrays in step: an id and its group share one index in two of them, the third
 * holds scored groups by address. Insertions and removals use the same offset in both parallel
 * arrays, and a group leaves the scored list before its link goes.
 */
#include "engine/AutoGroupLinks.h"

#include <functional>

void CAutoGroupLinks::Link(int id, CAutoGroup* group, bool scored)
{
    if (m_ids.empty() || m_ids.back() < id) {
        m_ids.push_back(id);
        m_groups.push_back(group);
    } else {
        // The last id is not below this one, so the search ends inside the array and the read is
        // valid.
        const size_t found = LowerBound(id);
        if (m_ids[found] == id)
            return;
        const auto offset = static_cast<std::ptrdiff_t>(found);
        m_ids.insert(m_ids.begin() + offset, id);
        m_groups.insert(m_groups.begin() + offset, group);
    }
    if (scored)
        SetScored(id, true);
}

void CAutoGroupLinks::erase(int id)
{
    const size_t found = Position(id);
    if (found == kNone)
        return;
    Unscore(m_groups[found]);
    const auto offset = static_cast<std::ptrdiff_t>(found);
    m_ids.erase(m_ids.begin() + offset);
    m_groups.erase(m_groups.begin() + offset);
}

void CAutoGroupLinks::SetScored(int id, bool scored)
{
    const size_t found = Position(id);
    if (found == kNone || !m_groups[found])
        return;
    CAutoGroup* group = m_groups[found];
    if (!scored) {
        Unscore(group);
        return;
    }
    // std::less gives unrelated pointers a total order, which the plain operator does not promise.
    const auto at = std::lower_bound(m_scored.begin(), m_scored.end(), group, std::less<>());
    if (at == m_scored.end() || *at != group)
        m_scored.insert(at, group);
}

void CAutoGroupLinks::Unscore(CAutoGroup* group)
{
    const auto at = std::lower_bound(m_scored.begin(), m_scored.end(), group, std::less<>());
    if (at != m_scored.end() && *at == group)
        m_scored.erase(at);
}
