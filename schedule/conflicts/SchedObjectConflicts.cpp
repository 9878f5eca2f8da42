#include "schedule/conflicts/SchedObjectConflicts.h"

CSchedObjectListConflicts* CSchedObjectConflicts::GetList(const CDataObj& timeObject, bool create)
{
    CSchedObjectListConflicts* list = m_lists.Find(timeObject.m_pObj);
    if (list == nullptr && create) {
        list = new CSchedObjectListConflicts();
        m_lists.SetAt(timeObject.m_pObj, list);
    }
    return list;
}
