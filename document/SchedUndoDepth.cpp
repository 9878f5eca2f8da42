/*
 * Manages the records that copies of one undo step share through a single pointer: creating them,
 * dropping this copy's hold on them and querying them, with a null pointer counting as nothing
 * recorded.
 */
#include "document/SchedUndoDepth.h"

#include <algorithm>

bool CSchedUndoRecords::IsEmpty() const
{
    return m_cells.empty() && m_activities.empty() && m_electives.empty() && m_constraints.empty() && m_objects.empty();
}

void CSchedUndoDepth::CreateData()
{
    m_records = std::make_shared<CSchedUndoRecords>();
}

void CSchedUndoDepth::ReleaseData()
{
    // Other copies of the step keep the records alive through their own pointers.
    m_records.reset();
    m_actionCounter = 0;
    m_activitiesOnly = false;
    m_allActivities = false;
    m_allActivitiesDays.RemoveAll(true);
    m_recalcCount = 0;
    m_lessonRecalcCount = 0;
}

bool CSchedUndoDepth::IsEmpty() const
{
    return m_records == nullptr || m_records->IsEmpty();
}

bool CSchedUndoDepth::HasActivityData(const CDataObjs& activities, int mask) const
{
    if (m_records == nullptr)
        return false;
    for (int i = 0; i < activities.GetCount(); ++i) {
        // The match is by object pointer; a record sharing no bit with the mask does not end the
        // search.
        const auto found = m_records->m_activities.find(activities.GetAt(i).m_pObj);
        if (found != m_records->m_activities.end() && (found->second.m_mask & mask) != 0)
            return true;
    }
    return false;
}
