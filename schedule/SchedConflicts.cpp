/*
 * Keeps one conflict entry per object, made on demand and handed out only in a handle that holds
 * the store's lock. The destructor empties the store through Clear, which also lets go of the open
 * recalculation.
 */
#include "schedule/SchedConflicts.h"

#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "schedule/SchedDocument.h"
#include "schedule/SchedObject.h"
#include "schedule/SchedSchedules.h"

CSchedConflicts::CObjectConflictsHandle::CObjectConflictsHandle(CSchedConflicts& store, CSchedObjectConflicts* entry)
    : m_lock(std::make_unique<CUtilThreadSafeLock>(store)), m_entry(entry)
{
}

CSchedConflicts::CSchedConflicts(CSchedDocument& document, CSchedSchedules& schedules)
    : m_document(document), m_schedules(schedules)
{
}

CSchedConflicts::~CSchedConflicts()
{
    Clear();
}

bool CSchedConflicts::IsKindOn(int kind) const
{
    // Phrase 0 stands for a kind without a switch, which is therefore on.
    const UINT phrase = ConflictKindPhrase(kind);
    return phrase == 0 || m_document.GetConflictSwitch(phrase) != 0;
}

bool CSchedConflicts::IsCheckedObject(const CDataObj& obj) const
{
    if (obj.IsNull() || (obj.GetKind() == kKindStudent && !m_checkStudents))
        return false;
    return obj.m_pObj->IsActive();
}

void CSchedConflicts::Clear()
{
    CUtilThreadSafeLock lock(*this);
    m_objects.clear();
    if (m_current != nullptr) {
        // Only the store's own reference goes; the record lives on while others hold theirs.
        m_current->Release();
        m_current = nullptr;
    }
    m_deferredDays.RemoveAll(true);
}

CSchedConflicts::CObjectConflictsHandle CSchedConflicts::GetObjectConflicts(const CDataObj& obj, bool create)
{
    CUtilThreadSafeLock lock(*this);
    if (obj.IsNull() || m_schedules.GetSchedObject(obj, create) == nullptr)
        return {};
    auto found = m_objects.find(obj.m_pObj);
    if (found == m_objects.end()) {
        if (!create)
            return {};
        found = m_objects.emplace(obj.m_pObj, std::make_unique<CSchedObjectConflicts>(obj.m_pObj->m_selfRef)).first;
    }
    // The handle takes its lock while the local one is still held, so no other thread can get at
    // the entry in between.
    return {*this, found->second.get()};
}
