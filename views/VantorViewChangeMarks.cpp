/*
 * Keeps one kind of unit state on a grid in step with its browse. An update removes the old states
 * and then switches the kind on only if the browse starts on a changes day and the mode and
 * options allow it.
 */
#include "views/VantorView.h"

#include "foundation/data/ObjKinds.h"
#include "grid/cells/GridCells.h"
#include "options/OptCellSettings.h"
#include "schedule/browse/SchedBrowse.h"

namespace {

constexpr int kChangeMarksKind = 2;

}  // namespace

bool CVantorView::AreChangeMarksWanted(const CSchedBrowse& browse) const
{
    // Printed browses keep their changes until the print options can leave them out.
    if (browse.m_printed != 0 || GetScheduleMode() != kModeChanges)
        return true;
    const COptCellSettings* const options = GetCellOptions(browse);
    return options != nullptr && options->m_switches.showChangeIndication != 0;
}

void CVantorView::ShowChangeMarks(const CSchedBrowse& browse, bool show)
{
    // A request to show is only a wish: AreChangeMarksWanted can still turn it down, while a
    // request to hide takes effect at once.
    if (CGridCells* const grid = GetBrowseGrid(browse))
        grid->EnableUnitsStateKind(kChangeMarksKind, show && AreChangeMarksWanted(browse), false);
}

bool CVantorView::StartsOnChangesDay(const CSchedBrowse& browse)
{
    const CDataObjs& days = browse.m_filter.m_days;
    // Only the first day decides; an empty day list counts as no.
    return days.GetCount() > 0 && days.GetAt(0).GetKind() == kKindChangesDay;
}

void CVantorView::UpdateChangeMarks(const CSchedBrowse& browse)
{
    CGridCells* const grid = GetBrowseGrid(browse);
    if (grid == nullptr)
        return;
    // Removed before the kind is switched again, so that no marks of the former days remain.
    grid->RemoveUnitsStates(kChangeMarksKind);
    ShowChangeMarks(browse, StartsOnChangesDay(browse));
}
