#include "engine/AutoGroupLinks.h"

#include <functional>

void CAutoGroupLinks::Link(int id, CAutoGroup* group, bool scored)
{
    if (m_entries.empty() || m_entries.back().first < id) {
        m_entries.emplace_back(id, group);
    } else {
        const auto found = LowerBound(id);
        if (found->first == id)
            return;
        m_entries.emplace(found, id, group);
    }
    if (scored)
        SetScored(id, true);
}

void CAutoGroupLinks::erase(int id)
{
    const auto found = Position(id);
    if (found == m_entries.end())
        return;
    Unscore(found->second);
    m_entries.erase(found);
}

void CAutoGroupLinks::SetScored(int id, bool scored)
{
    const auto found = Position(id);
    if (found == m_entries.end() || !found->second)
        return;
    CAutoGroup* group = found->second;
    if (!scored) {
        Unscore(group);
        return;
    }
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
