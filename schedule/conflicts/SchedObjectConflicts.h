#pragma once
// The stored conflicts of one object: a list per day, changes day, week or term, and one under the
// empty reference for the conflicts that belong to no time; and the objects whose schedules the
// object's timetable reads, refilled by each recheck.

#include "foundation/data/DataMap.h"
#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "schedule/conflicts/SchedObjectListConflicts.h"

class CObj;

class CSchedObjectConflicts {
public:
    explicit CSchedObjectConflicts(const CDataObj& obj) : m_obj(obj) {}
    CSchedObjectConflicts(const CSchedObjectConflicts&) = delete;
    CSchedObjectConflicts& operator=(const CSchedObjectConflicts&) = delete;
    virtual ~CSchedObjectConflicts() = default;

    // The list of the time object, made empty when missing and asked to; else null.
    CSchedObjectListConflicts* GetList(const CDataObj& timeObject, bool create);
    // Each list under its time object, for the readers of all of them.
    const CDataMapSelfDeleting<CObj*, CSchedObjectListConflicts*>& GetLists() const { return m_lists; }

    CDataObj m_obj;
    CDataObjs m_related;

private:
    CDataMapSelfDeleting<CObj*, CSchedObjectListConflicts*> m_lists;
};
