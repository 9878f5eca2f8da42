#pragma once
// The statistics that the document's filler counts for cells, and the count of periods that a cell's
// text shows from them.

#include "foundation/data/DataObj.h"

class CSchedCell;
class CSchedObjectStats;

// The document's filler of statistics: the cells from the first on (only the first unless wholeChain)
// as they count for the object.
class CSchedStatsFiller {
public:
    virtual void FillDayStats(const CSchedCell& first, const CDataObj& object, CSchedObjectStats& stats, bool wholeChain) = 0;

protected:
    ~CSchedStatsFiller() = default;
};

// The whole periods that the filler counts for the cell alone, as its activity's; 0 without an activity.
int CountCellPeriods(const CSchedCell& cell, CSchedStatsFiller& filler);
