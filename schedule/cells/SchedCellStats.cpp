/*
 * Has the filler tally the cell for its own activity into fresh statistics and returns the count
 * of their total quantity.
 */
#include "schedule/cells/SchedCellStats.h"

#include "model/ObjActivity.h"
#include "model/seams/SchedObjectStats.h"
#include "schedule/cells/SchedCell.h"

int CountCellPeriods(const CSchedCell& cell, CSchedStatsFiller& filler)
{
    const CObjActivity* activity = cell.GetActivity();
    if (activity == nullptr)
        return 0;
    CSchedObjectStats stats;
    filler.FillDayStats(cell, activity->m_selfRef, stats, false);
    return stats.GetTotalQuantity().m_count;
}
