/*
 * Gives the quantity code a lookup that returns a copy of the active browse's filter in the
 * current timetable view, or nothing without a view or browse; removal sets the lookup to null.
 */
#include "views/VantorViewQuantities.h"

#include "quantities/QuantityBrowseFilter.h"
#include "schedule/browse/SchedBrowse.h"
#include "views/VantorView.h"

namespace {

std::optional<CSchedFilter> CurrentBrowseFilter()
{
    const CVantorView* view = GetCurrentTimetableView();
    const CSchedBrowse* browse = view != nullptr ? view->m_pActiveBrowse : nullptr;
    return browse != nullptr ? std::optional<CSchedFilter>(browse->GetFilter()) : std::nullopt;
}

}  // namespace

void InstallViewQuantityFilter()
{
    SetQuantityBrowseFilterLookup(&CurrentBrowseFilter);
}

void RemoveViewQuantityFilter()
{
    SetQuantityBrowseFilterLookup(nullptr);
}
