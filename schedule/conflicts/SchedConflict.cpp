/*
 * Ends a record's shared life and compares two records field by field. The text takes no part in
 * either comparison.
 */
#include "schedule/conflicts/SchedConflict.h"

#include "foundation/data/ObjKinds.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/conflicts/SchedConflictKinds.h"

void CSchedConflict::Release()
{
    // fetch_sub returns the count from before the decrease, so 1 means the last reference is gone.
    if (m_nRef.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

int CSchedConflict::GetKind() const
{
    return ConflictKindOf(m_nCode);
}

int CSchedConflict::CellOptions() const
{
    return m_time.m_obj.GetKind() == kKindChangesDay ? CSchedCell::kWithChangeMarks : 0;
}

bool CSchedConflict::IsSameConflict(const CSchedConflict& other) const
{
    return m_obj.IsSame(other.m_obj) && m_time == other.m_time && m_objOther.IsSame(other.m_objOther)
        && m_nCode == other.m_nCode && m_nValue == other.m_nValue && m_pValue2 == other.m_pValue2
        && m_cells.IsEqual(other.m_cells, CellOptions());
}

bool CSchedConflict::Covers(const CSchedConflict& other) const
{
    // Comparing the overlap with the other's whole span makes this one-way: a longer record covers
    // a shorter one, not the reverse.
    return m_obj.IsSame(other.m_obj) && m_time.Overlap(other.m_time) == other.m_time
        && m_objOther.IsSame(other.m_objOther) && m_nCode == other.m_nCode && m_nValue == other.m_nValue
        && m_pValue2 == other.m_pValue2 && m_cells.Covers(other.m_cells, CellOptions());
}
