// What the view answers its grids as their owner beyond the drag: a selection grown to whole lessons,
// and the panes told of a new selection.

#include "views/VantorView.h"

#include "foundation/data/DataObjs.h"
#include "grid/cells/GridCells.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/cells/SchedCellPtr.h"
#include "views/VantorViewBars.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "grid/cell/GridUnitsMarker.h"
#include "model/Obj.h"
#include "model/ObjDay.h"
#include "model/Objs.h"
#include "model/SchedDay.h"
#include "model/institution/ObjSchool.h"
#include "options/OptMiscOptions.h"
#include "options/Opts.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/windows/WindowGeometry.h"

void CVantorView::OnSelectionChanged(CGridBase* grid)
{
    if (grid == nullptr ||
        (m_pMiniBar == nullptr && m_pCombinationsBar == nullptr && m_pBottomSchedule == nullptr && m_pObjectsBar == nullptr))
        return;
    const HWND window = grid->GetSafeHwnd();
    CSchedBrowse* const browse = GetFilledBrowse(grid);
    if (browse == nullptr || (!IsInViewGridArea(window) && !IsInBottomSchedule(window)))
        return;
    if (m_pBottomSchedule != nullptr && !m_bDragging && !IsInBottomSchedule(window))
        m_pBottomSchedule->OnViewSelectionChanged();
    CSchedFilter filter = GetSelectionFilter(*browse);
    if (m_pCombinationsBar != nullptr)
        m_pCombinationsBar->OnViewSelectionChanged(filter);
    CSchedCellPtr lessons = GetSelectionLessons(*browse);
    if (m_pObjectsBar != nullptr)
        m_pObjectsBar->OnSelectionChanged(this, browse, &filter, &lessons);
    if (m_pMiniBar == nullptr)
        return;
    CDataObjs objects;
    for (POSITION position = GetSelectionStart(*browse); position != nullptr;)
        GetRangeObjects(*browse, GetNextSelectedRange(*browse, position), objects);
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

namespace {

constexpr DWORD kDayHeaderFlags = 1 | 2;
constexpr DWORD kDayLineFlag = 4;
constexpr DWORD kObjectHeaderFlag = 16;
constexpr DWORD kWeekOrMonthLineFlag = 32;

// The days of a week as the calendar holds them.
CDataObjs WeekDays(const CDataObj& day)
{
    CDataObjs days;
    CObj* const week = day.m_pObj != nullptr ? day.m_pObj->GetParent().m_pObj : nullptr;
    if (CDataObjs* const children = week != nullptr ? week->GetChildren() : nullptr) {
        for (int index = 0; index < children->GetCount(); ++index) {
            if (!children->GetAt(index).m_pObj->IsDeleted())
                days.Add(children->GetAt(index));
        }
    }
    return days;
}

}  // namespace

CDataObjs CVantorView::GetSelectionObjectsOfKind(const CSchedBrowse& browse, int kind) const
{
    CDataObjs objects;
    const CSchedCellPtr lessons = GetSelectionLessons(browse);
    for (const CSchedCell* lesson = lessons.GetFirst(); lesson != nullptr; lesson = lesson->m_next) {
        if (kind != kKindActivity) {
            objects.AddArray(lesson->GetObjects(kind));
        } else if (CObj* const activity = lesson->m_activity.m_pObj) {
            // A set member stands for its set.
            const CDataObj set = activity->GetParent();
            objects.Add(set.m_pObj != nullptr ? set : lesson->m_activity);
        }
    }
    return objects;
}

void CVantorView::OnCellDblClick(CGridBase* grid)
{
    CGridCells* const cells = FindLiveGrid(grid->GetSafeHwnd());
    CSchedBrowse* const browse = GetFilledBrowse(cells);
    if (m_bDragging || cells == nullptr || browse == nullptr)
        return;
    POINT point{};
    ::GetCursorPos(&point);
    ::ScreenToClient(cells->m_hWnd, &point);
    CGridCellIndices hit;
    cells->HitTest(hit, point, true, false, false);
    if (!hit.IsSet())
        return;
    const CGridTextCell* const text = cells->GetCell(hit.m_nRow, hit.m_nCol, false);
    const CGridInnerTextCell* const block = hit.m_nInner >= 0 ? cells->GetInnerCell(hit.m_nRow, hit.m_nCol, hit.m_nInner, false) : nullptr;
    if (block != nullptr && !block->m_cells.IsEmpty())
        SelectActivitiesOfBlock(*browse, *block);
    else if (text != nullptr && (text->m_nFlags & kDayHeaderFlags) != 0 && (text->m_nFlags & kObjectHeaderFlag) == 0)
        DrillIntoDay(*cells, *browse, hit, text->m_nFlags);
    else if (text != nullptr && (text->m_nFlags & kObjectHeaderFlag) != 0)
        DrillIntoObjects(*cells, *browse, hit);
    else if (block == nullptr)
        SelectMarkerTwins(*cells, point);
}

void CVantorView::SelectActivitiesOfBlock(const CSchedBrowse& browse, const CGridInnerTextCell& block)
{
    CVantorObjectCellsRequest request;
    request.browse = &browse;
    request.keep = ::GetKeyState(VK_CONTROL) < 0;
    request.parent = ::GetKeyState(VK_SHIFT) < 0;
    CDataObjs activities;
    for (const CSchedCell* lesson = block.m_cells.GetFirst(); lesson != nullptr; lesson = lesson->m_next) {
        if (lesson->m_activity.IsNull() || activities.Find(lesson->m_activity) >= 0)
            continue;
        activities.Add(lesson->m_activity);
        request.object = lesson->m_activity;
        SelectObjectCells(request);
        // The first activity replaces the selection, the others join it.
        request.keep = true;
    }
}

void CVantorView::DrillIntoDay(CGridCells& grid, const CSchedBrowse& browse, const CGridCellIndices& hit, DWORD flags)
{
    const CDataObj day = GetCellDay(&grid, hit.m_nRow, hit.m_nCol);
    const CObjDay* const shown = CObjDay::FromRef(day);
    if (shown == nullptr)
        return;
    CDataObjs days;
    const bool changes = GetScheduleMode() == kModeChanges;
    if ((flags & kDayLineFlag) != 0 && browse.m_filter.m_days.GetCount() > 1) {
        days.Add(day);
    } else if ((flags & kDayLineFlag) != 0 && shown->IsDated()) {
        // Sunday to Saturday of the date's week.
        const COleDateTime sunday = shown->m_date - COleDateTimeSpan(shown->m_date.GetDayOfWeek() - 1, 0, 0, 0);
        for (int offset = 0; offset < 7; ++offset)
            AddDateDay(sunday + COleDateTimeSpan(offset, 0, 0, 0), changes, false, days);
    } else if ((flags & kWeekOrMonthLineFlag) != 0 && shown->IsDated()) {
        const int month = shown->m_date.GetMonth();
        for (COleDateTime date(shown->m_date.GetYear(), month, 1, 0, 0, 0); date.GetMonth() == month;
             date += COleDateTimeSpan(1, 0, 0, 0))
            AddDateDay(date, changes, true, days);
    } else {
        days = WeekDays(day);
    }
    if (days.IsEmpty())
        return;
    CSchedBrowse target(browse);
    target.m_filter.m_days = days;
    target.m_filter.m_days.SetFlags(kSelectedDays);
    GoToBrowse(target, false, nullptr, false);
}

void CVantorView::AddDateDay(const COleDateTime& date, bool changes, bool create, CDataObjs& days) const
{
    if (m_pDoc == nullptr)
        return;
    if (CSchedDay* const schedule = m_pDoc->GetDateSchedule(date, changes, create); schedule != nullptr && schedule->m_day.m_pObj != nullptr)
        days.Add(schedule->m_day);
}

void CVantorView::DrillIntoObjects(CGridCells& grid, const CSchedBrowse& browse, const CGridCellIndices& hit)
{
    CDataObjs objects = GetCellObjects(&grid, hit.m_nRow, hit.m_nCol);
    // A header stands for the objects of the line it heads.
    if (objects.IsEmpty() && hit.m_nRow < grid.GetFixedRowCount())
        objects = GetCellObjects(&grid, grid.GetFixedRowCount(), hit.m_nCol);
    else if (objects.IsEmpty())
        objects = GetCellObjects(&grid, hit.m_nRow, grid.GetFixedColCount());
    const int kind = browse.m_objectKind;
    const bool merged = GetDefaultMerge(browse);
    CSchedBrowse target(browse);
    if ((objects.GetCount() == 1 || merged) && (browse.m_objects.GetCount() == 1 || merged) && kind >= kKindTeacher
        && kind <= kKindLastResource) {
        CObjSchool* const school = m_pDoc != nullptr ? m_pDoc->GetSchool() : nullptr;
        CObjs* const collection = school != nullptr ? school->GetObjs(kind) : nullptr;
        if (collection == nullptr)
            return;
        CDataObjs all;
        collection->CollectRefs(all, false, kind != kKindRoom, false, false, true, false);
        target.m_objects = all;
        // Every object of the kind would be one merged line otherwise.
        if (merged && GetOpts() != nullptr)
            GetOpts()->GetModeSettings(false)->m_mergedObjsScheduleMany = 0;
    } else if (browse.m_objects.GetCount() > 1 && !merged && !objects.IsEmpty()) {
        target.m_objects = objects;
    } else {
        return;
    }
    GoToBrowse(target, false, nullptr, false);
}

void CVantorView::SelectMarkerTwins(CGridCells& grid, CPoint point)
{
    const CGridBase::CUnitsMarker* const marker = grid.FindMarkerAt(point.x, point.y, -1, -1);
    if (marker == nullptr || marker->m_key.IsEmpty())
        return;
    CGridBase::CUnitsMarkers twins;
    grid.FindMarkersByKey(marker->m_key, twins);
    for (POSITION at = twins.GetHeadPosition(); at != nullptr;) {
        const CGridBase::CUnitsMarker* const twin = twins.GetNext(at);
        if (twin != marker)
            grid.AddToSelection(CGridCellRange::Units(twin->m_content.m_span, false), true, 0, nullptr);
    }
}
