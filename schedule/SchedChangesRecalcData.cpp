/*
 * Keeps one entry per object, keyed by the object's address, so that marking an object again adds
 * to the entry it already has.
 */
#include "schedule/SchedChangesRecalcData.h"

CSchedChangesRecalcData::CObjectEntry* CSchedChangesRecalcData::GetEntry(const CDataObj& obj, bool create)
{
    if (!obj.IsSet())
        return nullptr;
    const auto found = m_entries.find(obj.m_pObj);
    if (found != m_entries.end())
        return found->second.get();
    if (!create)
        return nullptr;
    auto made = std::make_unique<CObjectEntry>();
    made->m_object = CDataObj(obj.m_pObj);
    return m_entries.emplace(obj.m_pObj, std::move(made)).first->second.get();
}

bool CSchedChangesRecalcData::IsMarked(const CDataObj& obj, const CDataObj& day) const
{
    const auto found = obj.IsSet() ? m_entries.find(obj.m_pObj) : m_entries.end();
    // An all-days mark answers for any day, even one that is not in the entry's list.
    return found != m_entries.end() && (found->second->m_allDays || found->second->m_days.Find(day) >= 0);
}

void CSchedChangesRecalcData::Merge(const CSchedChangesRecalcData& other)
{
    for (const auto& [obj, theirs] : other.m_entries) {
        // GetEntry makes entries only for set references, so it gives no null here; m_done stays
        // as this record had it.
        CObjectEntry& mine = *GetEntry(theirs->m_object, true);
        mine.m_days.AddArray(theirs->m_days);
        mine.m_allDays = mine.m_allDays || theirs->m_allDays;
    }
}
