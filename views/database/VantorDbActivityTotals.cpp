/*
 * Adds or subtracts activities and whole sets in running totals through a sign of 1 or -1, so that
 * taking one out mirrors putting it in.
 */
#include "views/database/VantorDbActivityTotals.h"

#include "foundation/data/DataObjs.h"
#include "model/ObjActivity.h"
#include "model/ObjSet.h"

void CActivityTotals::Count(const CObjActivity& activity, int sign)
{
    (activity.m_inMinutes ? minutes : periods) += sign * activity.m_quantity;
}

void CActivityTotals::Count(CObjSet& set, int sign)
{
    if (set.m_setType == CObjSet::SET_SIMULTANEOUS) {
        periods += sign * set.GetMaxQuantityInPeriods();
        minutes += sign * set.GetMaxQuantityInMinutes();
        return;
    }
    if (set.m_setType != CObjSet::SET_CONSECUTIVE)
        return;
    const CDataObjs& members = *set.GetChildren();
    // Consecutive members of 2, 3 and 2 periods add 7; members that are no activities are passed
    // over.
    for (int i = 0; i < members.GetCount(); ++i) {
        if (const auto* activity = dynamic_cast<const CObjActivity*>(members.GetPtrAt(i)->m_pObj))
            Count(*activity, sign);
    }
}
