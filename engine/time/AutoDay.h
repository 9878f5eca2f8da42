#pragma once
// A day of the engine's grid: its place in the engine's days, the planned day it is, and how many
// calendar days it stands for (a generic weekday also for the days linked to it), by which the
// per-week measures multiply its values.

#include "foundation/data/DataObj.h"

struct CAutoDay {
    int m_index = -1;
    CDataObj m_day;
    int m_weight = 1;
};
