#include "engine/AutoGroupLinks.h"

void CAutoGroupLinks::Link(int id, CAutoGroup* group)
{
    if (m_entries.empty() || m_entries.back().first < id) {
        m_entries.emplace_back(id, group);
        return;
    }
    const auto found = LowerBound(id);
    if (found->first != id)
        m_entries.emplace(found, id, group);
}

void CAutoGroupLinks::erase(int id)
{
    const auto found = Position(id);
    if (found != m_entries.end())
        m_entries.erase(found);
}
