/*
 * Copies the rarely needed part of a cell in depth and tells whether it has come down to nothing
 * but defaults. The emptiness test and the copy both name the members one by one, so a new member
 * has to be added to each.
 */
#include "schedule/cells/SchedCellEx.h"

#include "foundation/data/ObjTextFormat.h"

namespace {

std::unique_ptr<CDataObjChoices> CopyOfChoices(const std::unique_ptr<CDataObjChoices>& source)
{
    return source ? std::make_unique<CDataObjChoices>(*source) : nullptr;
}

}  // namespace

CSchedCellEx::CSchedCellEx(const CSchedCellEx& other)
    : m_type(other.m_type),
      m_note(other.m_note),
      m_link(other.m_link),
      m_color(other.m_color),
      m_sequenceNumber(other.m_sequenceNumber),
      m_joinedDays(other.m_joinedDays),
      m_joinedPeriods(other.m_joinedPeriods),
      m_savedChoices(CopyOfChoices(other.m_savedChoices)),
      m_removedObjects(CopyOfChoices(other.m_removedObjects)),
      m_changeMarks(other.m_changeMarks),
      m_source(other.m_source),
      m_userProperties(other.m_userProperties)
{
}

bool CSchedCellEx::HoldsNothing() const
{
    // The choice records count by their presence alone: an existing but empty record still keeps
    // this from being nothing.
    if (!m_type.IsEmpty() || !m_note.IsEmpty() || !m_link.IsEmpty() || m_color != -1 || m_sequenceNumber != 0
        || m_joinedDays != 0 || m_joinedPeriods != 0 || m_savedChoices || m_removedObjects || m_changeMarks != 0
        || m_source.IsSet())
        return false;
    // A user property may stay in the list with a value that formats to no text, so the texts
    // decide, not the count.
    for (int i = 0; i < m_userProperties.GetCount(); ++i) {
        if (!m_userProperties.GetPtrAt(i)->Format(g_DefaultTextFormat).IsEmpty())
            return false;
    }
    return true;
}
