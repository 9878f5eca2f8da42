/*
 * Shows a calendar whose days carry the total and colours of the selected objects' scheduled
 * cells, and lets the user pick days for the view. A selection arrives through ShowPropBrowse or
 * the kind tabs into m_browses, and RecomputeTotals copies it into m_browse and resets the
 * calendar's day information. The calendar then asks for its days by message, and FillDayInfo
 * answers from m_browse. In the other direction, PickSelectedDays writes the picked days and the
 * same objects into the view's active browse.
 */
#include "views/panes/VantorBarMiniCalendar.h"

#include "controls/ControlMessages.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "graphics/GrfxUiMetrics.h"
#include "graphics/theme/ThemeColors.h"
#include "model/Obj.h"
#include "model/ObjDay.h"
#include "model/SchedDay.h"
#include "model/SchedFilter.h"
#include "model/institution/ObjSchool.h"
#include "schedule/SchedObject.h"
#include "schedule/SchedSchedules.h"
#include "views/VantorView.h"
#include "views/panes/VantorBarMini.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <vector>

BEGIN_MESSAGE_MAP(CVantorBarMiniCalendar, CBaseFormView)
    ON_WM_SIZE()
    ON_MESSAGE(WM_APP_TAB_SELECTED, &CVantorBarMiniCalendar::OnTabSelected)
    ON_MESSAGE(WM_APP_TABS_CLOSE, &CVantorBarMiniCalendar::OnTabsClose)
    ON_MESSAGE(WM_APP_CALENDAR_DAY_INFO, &CVantorBarMiniCalendar::OnGetDayInfo)
    ON_MESSAGE(WM_APP_CALENDAR_SELECTED, &CVantorBarMiniCalendar::OnDaysSelected)
END_MESSAGE_MAP()

namespace {

// The kind sits in the low 16 bits of m_viewKind, and the bits above are kept: 0x30002 with kind 5
// becomes 0x30005.
constexpr int kKindWordMask = 0xFFFF;
constexpr int kLastTotalledKind = kKindSet;

}  // namespace

// m_browse is reference counted; the reference taken here is given back by the destructor's
// Release, so it must not be deleted directly.
CVantorBarMiniCalendar::CVantorBarMiniCalendar(CVantorView& view)
    : CBaseFormView(kTemplateId), m_view(view), m_browse(new CSchedBrowse)
{
    m_browse->AddRef();
    m_browses.m_perKindTabs = 1;
    m_browses.m_onePerObject = 0;
    m_browses.m_cellObjectsFirst = 1;
    m_browses.m_linkedKinds = 0;
}

// The windows go before m_browse is released, because answering a day request reads it.
CVantorBarMiniCalendar::~CVantorBarMiniCalendar()
{
    m_calendar.DestroyWindow();
    m_tabs.DestroyWindow();
    m_caption.DestroyWindow();
    if (m_hWnd != nullptr)
        DestroyWindow();
    m_browse->Release();
}

// OnInitialUpdate is called by hand, as no frame does it for a form used as a page. The window is
// asked for without WS_VISIBLE, and the mini bar shows it when its tab is active.
bool CVantorBarMiniCalendar::Create(CWnd& parent)
{
    if (!CBaseFormView::Create(nullptr, nullptr, WS_CHILD, CRect(), &parent, 0, nullptr))
        return false;
    OnInitialUpdate();
    return true;
}

// The child windows start empty and get their places in OnSize.
void CVantorBarMiniCalendar::OnInitialUpdate()
{
    CBaseFormView::OnInitialUpdate();
    m_caption.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kCaptionId);
    m_browses.CreateKindButtons();

    m_tabs.m_bLockButton = TRUE;
    m_tabs.m_bCloseButton = TRUE;
    m_tabs.m_bFlatLook = true;
    m_tabs.m_bRightToLeft = g_bRightToLeft;
    m_tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kTabsId);

    m_calendar.askOwner = true;
    m_calendar.hotTracking = true;
    m_calendar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kCalendarId);
    // The day and selection messages are handled in this form's message map, so the calendar has
    // to address them here.
    m_calendar.SetOwner(this);
    m_calendar.SetNotifyWnd(this);
}

void CVantorBarMiniCalendar::OnSize(UINT type, int cx, int cy)
{
    CBaseFormView::OnSize(type, cx, cy);
    // A size can arrive while the form is created, before its three children exist.
    if (m_calendar.m_hWnd == nullptr || m_tabs.m_hWnd == nullptr || m_caption.m_hWnd == nullptr)
        return;
    const int tabs = UiTextHeightPlus1;
    const int caption = UiBarHeight;
    m_tabs.MoveWindow(2, 0, std::max(0, cx - 4), tabs);
    m_caption.MoveWindow(2, tabs, std::max(0, cx - 4), caption - 1);
    // With a tab height of 20 and a caption of 25, the calendar starts at 47; in a form 200 by 247
    // it is 194 wide and 199 high.
    const int top = tabs + caption + 2;
    m_calendar.MoveWindow(3, top, std::max(0, cx - 6), std::max(0, cy - 1 - top));
    m_calendar.Invalidate(FALSE);
}

// Only marks the view's days in the calendar; the totals depend on the objects, which come through
// ShowPropBrowse.
void CVantorBarMiniCalendar::ShowSelection(CVantorView*, CSchedBrowse*, CSchedFilter* filter, CSchedCellPtr*)
{
    if (filter == nullptr)
        return;
    std::vector<COleDateTime> dates;
    filter->GetDates(dates);
    m_calendar.SelectDatesAs(dates, filter->m_days.GetFlags());
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

// A locked tab strip keeps its selection. A hidden page only stores the new one and leaves the
// costlier refresh until the mini bar calls again after showing it; that is why an unchanged
// selection still refreshes.
void CVantorBarMiniCalendar::ShowPropBrowse(const CSchedPropBrowse& selection)
{
    if (m_tabs.m_bLocked)
        return;
    if (!(selection == m_browses.GetCurrentSelection()))
        m_browses.SetSelection(selection, false);
    if (m_hWnd == nullptr || !IsWindowVisible())
        return;
    m_browses.Refresh(true);
    RecomputeTotals();
}

void CVantorBarMiniCalendar::RecomputeTotals()
{
    m_browse->m_viewKind = (m_browse->m_viewKind & ~kKindWordMask) | (m_browses.GetCurrentType() & kKindWordMask);
    m_browse->m_objects = m_browses.GetSelection();
    // Without an active browse the filter of the last call stays.
    if (const CSchedBrowse* const active = m_view.GetActiveBrowse())
        m_browse->m_filter = active->m_filter;
    // Kind 0 is a teacher, not the map's empty value.
    CDataArrMap<int> kinds(0, -1);
    for (int kind = kKindTeacher; kind <= kLastTotalledKind; ++kind)
        kinds.Add(kind);
    m_browse->m_objects.SelectKinds(kinds);
    // Comes after the objects are narrowed to the totalled kinds, since the days asked for again
    // are computed from them.
    m_calendar.ResetDayInfo();
    if (m_calendar.m_hWnd != nullptr)
        m_calendar.Invalidate(FALSE);
}

void CVantorBarMiniCalendar::FillDayInfo(CCtrlCalendar::CDayInfo& info)
{
    CVantorDoc* const document = m_view.GetDoc();
    if (document == nullptr)
        return;
    const bool changes = m_view.GetScheduleMode() == CVantorView::kModeChanges;
    CSchedDay* day = document->GetDateSchedule(info.date, changes, false);
    // In the changes mode a date without a schedule of its own falls back to the weekly day that
    // the school assigns to it.
    if (day == nullptr && changes)
        if (CObjSchool* const school = document->GetSchool())
            if (auto* const weekly = dynamic_cast<CObjDay*>(school->GetDayForDate(info.date, true).m_pObj))
                day = weekly->m_pLinkedRef;

    CObjQuantity total;
    CDataObjs contributions;
    int unit = 0;
    if (day != nullptr && day->m_day.m_pObj != nullptr) {
        // The cells are loaded on first need and must be there before the sums are taken.
        if (!day->IsLoaded())
            day->LoadCells();
        // The filter holds this one day alone, so the filter copied into m_browse does not narrow
        // the sums.
        CSchedFilter dayFilter;
        dayFilter.m_days.Add(day->m_day);
        CSchedSchedules& schedules = document->GetSchedules();
        for (const CDataObj& object : m_browse->m_objects.GetElements()) {
            CSchedObject* const data = schedules.GetSchedObject(object, false);
            if (data == nullptr)
                continue;
            CSchedObjectStats stats;
            data->SumStats(dayFilter, stats);
            if (stats.IsEmpty())
                continue;
            const CObjQuantity quantity = stats.GetTotalQuantity();
            total += quantity;
            CDataObj contribution = object;
            // Weights the object for the colours: 90 minutes with a count of 2 give 90, and an
            // object whose quantity is zero still gets 1.
            contribution.m_qty = std::max({1, quantity.m_minutes, quantity.m_count});
            contributions.Add(contribution);
            // With several contributing objects, the last one's unit formats the total.
            if (object.m_pObj != nullptr)
                unit = object.m_pObj->GetQuantityUnit();
        }
    }
    // Also taken for a missing document day, so each field is set back to the plain look.
    if (total.IsZero()) {
        info.note.Empty();
        info.textColor = CDataColor(THEME_EDIT_TEXT, 0);
        info.background.SetSingle(CDataColor(THEME_CELL_BACK, 0));
        return;
    }
    info.note = total.Format(unit, false);
    m_view.GetObjectsColors(*m_browse, contributions, info.textColor, info.background);
    // Without a usable first colour the day gets a soft background, which still sets it apart from
    // a day with no total.
    if (info.background.GetSize() == 0 || !info.background[0].DiffersFromRgb(CCtrlCalendar::kNoColor))
        info.background.SetSingle(CDataColor(THEME_WINDOW_SOFT, 0));
}

void CVantorBarMiniCalendar::PickSelectedDays()
{
    const bool changes = m_view.GetScheduleMode() == CVantorView::kModeChanges;
    // Despite its name, false only when every term the view shows is a cycle of generic days.
    const bool datedTerms = m_view.HasUndatedTerms(m_view.GetViewPage());
    if (!changes && !datedTerms)
        return;
    CSchedBrowse* const active = m_view.GetActiveBrowse();
    // A view filtered on undated days keeps them; dated ones do not replace them.
    if (active != nullptr && active->m_filter.m_days.GetCount() > 0 && !active->m_filter.m_days.GetAt(0).IsDatedDay())
        return;
    std::vector<COleDateTime> dates;
    int flags = 0;
    CVantorDoc* const document = m_view.GetDoc();
    if (document == nullptr || !m_calendar.GetSelectedDates(dates, flags))
        return;
    const CDataObjs days = document->GetDatesSchedules(static_cast<WORD>(flags), dates, changes, -1);
    // All checks come before the first write, so the active browse is never left half changed. The
    // objects must not be empty, as the first one's kind becomes the view's kind.
    if (days.IsEmpty() || m_browse->m_objects.IsEmpty() || active == nullptr)
        return;
    active->m_objects = m_browse->m_objects;
    const int kind = m_browse->m_objects.GetAt(0).GetKind();
    active->m_viewKind = (active->m_viewKind & ~kKindWordMask) | (kind & kKindWordMask);
    active->m_objectKind = kind;
    active->m_filter.m_days = days;
    m_view.SetActiveBrowse(active, true, true, false);
}

// SelectTab reports whether the id was one of the kind tabs; other commands go on to the base
// class.
BOOL CVantorBarMiniCalendar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_browses.SelectTab(LOWORD(wParam))) {
        RecomputeTotals();
        return TRUE;
    }
    return CBaseFormView::OnCommand(wParam, lParam);
}

LRESULT CVantorBarMiniCalendar::OnTabSelected(WPARAM index, LPARAM)
{
    m_browses.OnTabSelected(static_cast<int>(index));
    RecomputeTotals();
    return 0;
}

// The close button collapses the whole mini bar; this page and its selection stay.
LRESULT CVantorBarMiniCalendar::OnTabsClose(WPARAM, LPARAM)
{
    if (auto* const mini = dynamic_cast<CVantorBarMini*>(m_view.m_pMiniBar.get()))
        mini->SetCollapsed(true);
    return 0;
}

// The answer is written into the sender's own structure, so this message must be sent and not
// posted.
LRESULT CVantorBarMiniCalendar::OnGetDayInfo(WPARAM info, LPARAM)
{
    if (info != 0)
        FillDayInfo(*reinterpret_cast<CCtrlCalendar::CDayInfo*>(info));
    return 0;
}

// Sent or posted alike; the message carries nothing to free.
LRESULT CVantorBarMiniCalendar::OnDaysSelected(WPARAM, LPARAM)
{
    PickSelectedDays();
    return 0;
}

std::unique_ptr<CVantorMiniBarPage> MakeVantorBarMiniCalendar(CVantorView& view)
{
    return std::make_unique<CVantorBarMiniCalendar>(view);
}
