// What the view answers its grids as their owner beyond the drag: the panes told of a new selection.

#include "views/VantorView.h"

#include "foundation/data/DataObjs.h"
#include "grid/cells/GridCells.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/cells/SchedCellPtr.h"
#include "views/VantorViewBars.h"

void CVantorView::OnSelectionChanged(CGridBase* grid)
{
    if (grid == nullptr || m_pMiniBar == nullptr)
        return;
    const HWND window = grid->GetSafeHwnd();
    CSchedBrowse* const browse = GetFilledBrowse(grid);
    if (browse == nullptr || (!IsInViewGridArea(window) && !IsInBottomSchedule(window)))
        return;
    CDataObjs objects;
    for (POSITION position = GetSelectionStart(*browse); position != nullptr;)
        GetRangeObjects(*browse, GetNextSelectedRange(*browse, position), objects);
    CSchedFilter filter = GetSelectionFilter(*browse);
    CSchedCellPtr lessons = GetSelectionLessons(*browse);
    // A drag moves the selection with the pointer: the properties wait for the drop.
    m_pMiniBar->ShowSelection(this, browse, objects, &filter, &lessons, m_bDragging);
}
