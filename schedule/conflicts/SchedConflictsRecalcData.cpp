/*
 * Holds one recalculation's work list, keyed by object pointer, beside the results its checks
 * leave. Merge joins two work lists through GetEntry, and the copy constructor relies on it to
 * take over pending work alone. IsMarked asks the same entries without adding to them. Clear gives
 * back the references held by the transient map, and the destructor runs it too.
 */
#include "schedule/conflicts/SchedConflictsRecalcData.h"

#include "foundation/data/ObjKinds.h"

CSchedConflictsRecalcData::CSchedConflictsRecalcData(const CSchedConflictsRecalcData& other) : CSchedRecalcRecord()
{
    Merge(other);
}

CSchedConflictsRecalcData::~CSchedConflictsRecalcData()
{
    Clear();
}

void CSchedConflictsRecalcData::Clear()
{
    m_checkFlags = 0;
    m_pending.clear();
    // The map holds plain pointers, so each record must be released here; RemoveAll alone would
    // lose the references.
    for (POSITION position = m_transient.GetStartPosition(); position != nullptr;) {
        CSchedConflict* record = nullptr;
        int mark = 0;
        m_transient.GetNextAssoc(position, record, mark);
        record->Release();
    }
    m_transient.RemoveAll();
    m_newConflicts.RemoveAll();
    m_removedCount = 0;
    m_reset = false;
    m_deferred = false;
    m_dropped = false;
}

CSchedConflictsRecalcData::CObjectEntry* CSchedConflictsRecalcData::GetEntry(const CDataObj& obj, bool create)
{
    const auto found = m_pending.find(obj.m_pObj);
    if (found != m_pending.end())
        return found->second.get();
    if (!create)
        return nullptr;
    return m_pending.emplace(obj.m_pObj, std::make_unique<CObjectEntry>(obj)).first->second.get();
}

bool CSchedConflictsRecalcData::IsMarked(const CDataObj& obj, const CDataObj& day, const CDataObj& period)
{
    const CObjectEntry* entry = GetEntry(obj, false);
    if (entry == nullptr)
        return false;
    // With day and period both null, having an entry at all is enough.
    if (entry->m_allDaysFlags != 0 || (day.IsNull() && period.IsNull()) || entry->m_days.Lookup(day) != nullptr)
        return true;
    switch (period.GetKind()) {
    case kKindDay:
    case kKindChangesDay: return entry->m_days.Lookup(period) != nullptr;
    case kKindWeek:
    case kKindChangesWeek: return entry->m_weeks.Lookup(period) != nullptr;
    case kKindTerm: return entry->m_terms.Lookup(period) != nullptr;
    default: return false;
    }
}

void CSchedConflictsRecalcData::Merge(const CSchedConflictsRecalcData& other)
{
    m_checkFlags |= other.m_checkFlags;
    for (const auto& [obj, theirs] : other.m_pending) {
        CObjectEntry& mine = *GetEntry(theirs->m_obj, true);
        // Flags belong to the entry, not to a day, so after a merge the days of both sides are
        // checked with the flags of both.
        mine.m_allDaysFlags |= theirs->m_allDaysFlags;
        mine.m_dayFlags |= theirs->m_dayFlags;
        mine.m_days.AddArray(theirs->m_days);
        mine.m_weeks.AddArray(theirs->m_weeks);
        mine.m_terms.AddArray(theirs->m_terms);
    }
}

bool CSchedConflictsRecalcData::HasChanges() const
{
    // m_deferred alone does not count: putting days off changes nothing in the views unless stored
    // conflicts were dropped.
    return !m_newConflicts.IsEmpty() || !m_transient.IsEmpty() || m_removedCount > 0 || m_dropped;
}
