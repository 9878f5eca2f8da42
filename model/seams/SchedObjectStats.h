#pragma once
// The statistics of an object's scheduled cells over a selection of days, weeks and terms, as the
// schedules add them up (ObjScheduleModel.h). Figure 0 counts the object's time once however its
// cells overlap; figures 1 and 2 split its cells by its part in their activities, named (1) or open
// to it (2), so that together they count every cell. Beside the figures, what the cells used and
// where they lie.

#include "foundation/data/DataArrayMapped.h"
#include "foundation/data/DataEnums.h"
#include "foundation/data/DataObjs.h"
#include "model/quantities/ObjQuantity.h"

#include <array>

class CSchedObjectStats {
public:
    enum : int { kFigureUnits = 0, kFigureNamedCells = 1, kFigureOpenCells = 2 };

    const CObjQuantity& GetFigure(int figure) const { return m_figures[figure]; }
    // Whether any cell was counted.
    bool HasData() const { return m_dayCount > 0 || !m_days.IsEmpty() || !m_figures[kFigureUnits].IsZero(); }

    std::array<CObjQuantity, 3> m_figures;
    // The objects of each resource kind 0 to 5 that the cells used; the quantity of a list's default
    // element counts objects the cells took without naming them.
    CDataArrayMapped<int, CDataObjs> m_objects{CDataObjs(), {0, 1, 2, 3, 4, 5}};
    CDataObjs m_days;
    int m_dayCount = 0;
    CDataObjs m_weeks;
    CDataObjs m_terms;
    CDataObjs m_periods;
    CDataEnums m_weekdays;  // 0 Sunday to 6 Saturday
    int m_firstTime = -1;   // minutes since midnight of the earliest start; -1 none
    int m_lastTime = -1;    // of the latest end
};
