#pragma once
// The statistics of an object's scheduled cells over a selection of days, weeks and terms, as the
// schedules add them up (model/ObjScheduleModel.h). Figure 0 counts the object's time once however its
// cells overlap; figures 1 and 2 split its cells by its part in their activities, named (1) or open
// to it (2), so that together they count every cell.

#include "model/ObjQuantity.h"

#include <array>

class CSchedObjectStats {
public:
    enum : int { kFigureUnits = 0, kFigureNamedCells = 1, kFigureOpenCells = 2 };

    const CObjQuantity& GetFigure(int figure) const { return m_figures[figure]; }

    std::array<CObjQuantity, 3> m_figures;
};
