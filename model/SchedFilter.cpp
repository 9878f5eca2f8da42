#include "model/SchedFilter.h"

#include "model/Obj.h"

bool CSchedFilter::AdmitsAny(const CDataObjs& list) const
{
    for (int i = 0; i < list.GetCount(); ++i) {
        const CDataObj& item = *list.GetPtrAt(i);
        if (item.IsNull() || item.IsDeleted())
            continue;
        const auto admits = [&item](const CDataObjs& range) { return range.IsEmpty() || item.m_pObj->IsRelatedTo(range); };
        if (admits(m_weeks) && admits(m_days))
            return true;
    }
    return false;
}
