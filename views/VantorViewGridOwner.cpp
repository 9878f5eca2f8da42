// What the view answers its grids as their owner beyond the drag: a selection grown to whole lessons,
// and the panes told of a new selection.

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

void CVantorView::OnExtendSelection(CGridBase* grid, CGridCellRanges* selection)
{
    CSchedBrowse* const browse = GetFilledBrowse(grid);
    if (browse == nullptr || selection == nullptr || selection->IsEmpty())
        return;
    const CGridCellRange first = selection->GetHead();
    const CSchedCellPtr lessons = GetRangeLessons(*browse, first);
    for (const CSchedCell* lesson = lessons.GetFirst(); lesson != nullptr; lesson = lesson->m_next) {
        const CGridCellRanges others = GetCellRanges(*browse, *lesson, &first);
        for (POSITION at = others.GetHeadPosition(); at != nullptr;) {
            CGridCellRange range = others.GetNext(at);
            // The clicked range stays the current one.
            range.SetPrimary(false);
            if (selection->Find(range) == nullptr)
                selection->AddTail(range);
        }
    }
}
