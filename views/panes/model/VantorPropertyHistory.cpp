/*
 * Moves a position through a bounded list of selections; recording first drops what lies after
 * that position, then appends.
 */
#include "views/panes/model/VantorPropertyHistory.h"

const CSchedPropBrowse* CVantorPropertyHistory::GetCurrent() const
{
    return HasPosition() ? &m_entries[static_cast<size_t>(m_position)] : nullptr;
}

void CVantorPropertyHistory::Record(const CSchedPropBrowse& selection)
{
    // Without a position, -1 + 1 empties the list; at position 1 of four entries, two stay.
    m_entries.resize(static_cast<size_t>(m_position + 1));
    m_entries.push_back(selection);
    if (GetCount() > kMaxEntries)
        m_entries.pop_front();
    m_position = GetCount() - 1;
}

const CSchedPropBrowse* CVantorPropertyHistory::GoBack()
{
    if (CanGoBack())
        --m_position;
    return GetCurrent();
}

const CSchedPropBrowse* CVantorPropertyHistory::GoForward()
{
    if (CanGoForward())
        ++m_position;
    return GetCurrent();
}
