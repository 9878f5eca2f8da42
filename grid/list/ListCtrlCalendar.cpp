/*
 * Widens the drop once, right after the base first makes it, and supplies the calendar page shown
 * in it.
 */
#include "grid/list/ListCtrlCalendar.h"

#include "controls/calendar/CtrlCalendarDrop.h"

namespace {

constexpr int kCalendarPage = 21855;
constexpr int kCalendarWidth = 300;

}  // namespace

CListCtrlCalendar::CListCtrlCalendar(CGXGridCore* grid)
    : CListDropCell<CGXStatic>(grid, kCalendarPage)
{
}

CCtrlDropCtrl* CListCtrlCalendar::CreateDropDown(CWnd* parent, int pageId)
{
    // Read before the base call, which may make the drop, so that later calls leave its size
    // alone.
    const bool made = GetDrop() != nullptr;
    CCtrlDropCtrl* const page = CListDropCell<CGXStatic>::CreateDropDown(parent, pageId);
    if (!made)
        GetDrop()->SetDropSize(kCalendarWidth, GetDrop()->GetDropSize().cy);
    return page;
}

CCtrlDropCtrl* CListCtrlCalendar::NewPage(CWnd*, int pageId)
{
    return new CCtrlCalendarDrop(pageId);
}
