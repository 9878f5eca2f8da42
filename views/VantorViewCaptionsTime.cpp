/*
 * Keeps the term and day choices of the timetable and reports caption strips in step with the
 * filter of the open browse. Small getters resolve a page to its strip and controls;
 * GetSelectedObjects and GetSelectedDays read the choice, FillDaysList and SetCalendarTerms
 * rebuild what can be chosen, and ShowTerms and ShowDays write a choice back. ApplyTermsAndDays
 * runs these after a change of terms and, for the timetable, ends by making the browse active
 * again. Filling the day list clears its checks, so the days are read before that and shown again
 * after it.
 */
#include "views/VantorView.h"

#include "controls/CtrlButton.h"
#include "controls/calendar/CtrlCalendarDrop.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/tree/CtrlTree.h"
#include "document/VantorDoc.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "model/ObjSemester.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/dates/CalendarDates.h"
#include "model/institution/ObjSchool.h"
#include "views/VantorBrowseFields.h"
#include "views/VantorCaptionTypes.h"
#include "views/VantorViewBars.h"

#include <initializer_list>
#include <vector>

namespace {

constexpr UINT kOnlyScheduledDaysButton = 33593;
constexpr UINT kSelectedDaysButton = 33601;
constexpr DWORD kDayCheckStyle = 2;
// The rows above the days: weeks, months, years and terms, ticking their days.
constexpr DWORD kDayGroupCheckStyle = 514;
// A day mode with one of these bits survives a new choice of days in OnDaysChosen.
constexpr WORD kSpecialDayModes = 0x3F00;
// Caps both directions, dates read from a calendar and dates selected in it. It equals the
// selection limit that SetupCaptionTrees gives the calendars, so change the two together.
constexpr int kMostCalendarDays = 365;

bool IsDayKind(int kind)
{
    return kind == kKindDay || kind == kKindChangesDay;
}

// Gives null for an element without an object or with one of another class, so callers test the
// result before using it.
CObjSemester* TermOf(const CDataObj& term)
{
    return dynamic_cast<CObjSemester*>(term.m_pObj);
}

}  // namespace

// Page -1 stands for the page the view shows now. Every page other than the reports page falls
// back to the timetable strip, so the result is one of two values.
int CVantorView::CaptionPage(int page) const
{
    return (page == -1 ? GetViewPage() : page) == kPageReports ? kPageReports : kPageTimetable;
}

CCtrlCaption& CVantorView::CaptionOf(int page)
{
    return CaptionPage(page) == kPageReports ? m_reportCaption : m_caption;
}

const CVantorCaptionTime& CVantorView::CaptionTimeOf(int page) const
{
    return CaptionPage(page) == kPageReports ? kReportCaptionTime : kTimetableCaptionTime;
}

// Null while the strip has no window yet, or when the drop's page is not a tree. A tree that is
// returned can still lack its own window, which is why callers that read or set choices test
// m_hWnd as well.
CCtrlTree* CVantorView::GetCaptionTree(UINT drop, int page)
{
    CCtrlCaption& caption = CaptionOf(page);
    return caption.m_hWnd != nullptr ? dynamic_cast<CCtrlTree*>(caption.GetDropPageWnd(drop)) : nullptr;
}

// This calendar is a tab inside the days drop, while GetCalendarDrop finds the one that has a drop
// of its own.
CCtrlCalendarDrop* CVantorView::GetDaysCalendar(int page)
{
    CCtrlCaption& caption = CaptionOf(page);
    CCtrlDrop* const drop = caption.m_hWnd != nullptr ? caption.GetDrop(CaptionTimeOf(page).days) : nullptr;
    return drop != nullptr ? dynamic_cast<CCtrlCalendarDrop*>(drop->GetCtrlWnd(kCaptionDaysCalendarTab)) : nullptr;
}

CCtrlCalendarDrop* CVantorView::GetCalendarDrop(int page)
{
    CCtrlCaption& caption = CaptionOf(page);
    return caption.m_hWnd != nullptr ? dynamic_cast<CCtrlCalendarDrop*>(caption.GetDropPageWnd(CaptionTimeOf(page).calendar))
                                     : nullptr;
}

void CVantorView::GetSelectedObjects(CDataObjs& out, int page)
{
    // Emptied first, so a missing tree leaves the caller with no terms and not with those of an
    // earlier call.
    out.RemoveAll(true);
    if (CCtrlTree* const tree = GetCaptionTree(CaptionTimeOf(page).terms, page); tree != nullptr && tree->m_hWnd != nullptr)
        out.SetFromCountedList(tree->GetChoices(true), kKindTerm);
}

void CVantorView::GetSelectedDays(CDataObjs& out, int page)
{
    out.RemoveAll(true);
    CCtrlCaption& caption = CaptionOf(page);
    CCtrlDrop* const days = caption.m_hWnd != nullptr ? caption.GetDrop(CaptionTimeOf(page).days) : nullptr;
    const bool changes = GetScheduleMode() == kModeChanges;
    // Changes mode reads the separate calendar drop. Otherwise the calendar inside the days drop
    // counts only while its tab is the current one, and in the remaining cases the null pointer
    // leads to the checked rows of the list.
    CCtrlCalendarDrop* const calendar = changes ? GetCalendarDrop(page)
        : days != nullptr && days->GetCurSel() == kCaptionDaysCalendarTab ? GetDaysCalendar(page)
                                                                           : nullptr;
    CDataObjs chosen;
    if (calendar != nullptr) {
        std::vector<COleDateTime> dates;
        int kind = 0;
        // When the calendar yields no dates the choice stays empty; the list is not asked instead.
        if (m_pDoc != nullptr && calendar->GetSelectedDates(dates, kind))
            chosen = m_pDoc->GetDatesSchedules(0, dates, changes, kMostCalendarDays);
    } else if (CCtrlTree* const list = GetCaptionTree(CaptionTimeOf(page).days, page); list != nullptr && list->m_hWnd != nullptr) {
        chosen.SetFromCountedList(list->GetChoices(true), -1);
    }
    // The list also has rows for weeks, months, years and terms, and only the days themselves
    // belong in a day filter.
    for (const CDataObj& day : chosen.GetElements())
        if (IsDayKind(day.GetKind()))
            out.Add(day);
    // The button is looked up for the timetable strip alone, so days read from the reports strip
    // are always marked kSelectedDays.
    const CCtrlButton* const onlyScheduled =
        CaptionPage(page) == kPageTimetable && caption.m_hWnd != nullptr ? caption.GetButton(kOnlyScheduledDaysButton) : nullptr;
    out.SetFlags(onlyScheduled != nullptr && onlyScheduled->GetCheck() != 0 ? kOnlyScheduledDays : kSelectedDays);
}

void CVantorView::FillDaysList(const CDataObjs& terms, int page)
{
    CObjSchool* const school = m_pDoc != nullptr ? m_pDoc->GetSchool() : nullptr;
    auto* const plannedDays = school != nullptr ? dynamic_cast<CObjsPlannedDays*>(school->GetObjs(kKindDay)) : nullptr;
    CCtrlTree* const list = GetCaptionTree(CaptionTimeOf(page).days, page);
    if (plannedDays == nullptr || list == nullptr)
        return;
    // The tree is kept between calls and made anew only when the planned days belong to another
    // collection. Both pages use this one tree, so a call for either page fills it with that
    // call's terms.
    if (m_pDayTree == nullptr || m_pDayTree->GetOwner() != plannedDays)
        m_pDayTree = std::make_unique<CDataTree>(plannedDays, 0);
    plannedDays->FillCalendarTree(m_pDayTree.get(), terms);
    list->SetDataTree(m_pDayTree.get(), true, true, true);
    for (const int kind : {kKindDay, kKindChangesDay})
        list->SetStyleForData(static_cast<DWORD>(kind), kDayCheckStyle, false);
    for (const int kind : {kKindWeek, kKindMonth, kKindYear, kKindTerm})
        list->SetStyleForData(static_cast<DWORD>(kind), kDayGroupCheckStyle, false);
    if (list->m_hWnd != nullptr)
        list->ExpandAll(CCtrlTree::kExpand);
    SetCalendarTerms(terms, page);
}

// Gives both calendars of the page one range that spans the live terms. Terms over days 1 to 100
// and 120 to 200 give 1 to 200, the gap included. A term without a valid start or end leaves that
// side to the others, and with no valid date at all the side stays NoDate().
void CVantorView::SetCalendarTerms(const CDataObjs& terms, int page)
{
    COleDateTime first = NoDate();
    COleDateTime last = NoDate();
    CDataEnums weekdays;
    bool everyWeekday = false;
    for (const CDataObj& term : terms.GetElements()) {
        CObjSemester* const semester = TermOf(term);
        if (semester == nullptr || semester->IsDeleted())
            continue;
        if (IsValidDate(semester->m_startDate) && (!IsValidDate(first) || semester->m_startDate < first))
            first = semester->m_startDate;
        if (IsValidDate(semester->m_endDate) && (!IsValidDate(last) || semester->m_endDate > last))
            last = semester->m_endDate;
        // A term that lists no working weekdays counts as using all of them. One such term
        // therefore empties the collected weekdays below, even if another term named only Monday
        // and Tuesday.
        everyWeekday = everyWeekday || semester->m_workingWeekdays.GetCount() == 0;
        for (int index = 0; index < semester->m_workingWeekdays.GetCount(); ++index)
            weekdays.Add(semester->m_workingWeekdays.GetAt(index));
    }
    if (everyWeekday)
        weekdays = CDataEnums();
    for (CCtrlCalendarDrop* const calendar : {GetDaysCalendar(page), GetCalendarDrop(page)})
        if (calendar != nullptr)
            calendar->SetDateRange(first, last, weekdays);
}

// Returns whether the calendar can stand for these days; ShowDays turns to the list page when it
// can't. Days without dates give false, and so does an empty set when all chosen terms have a
// length. An empty set with an undated term gives true and brings the calendar forward. The
// calendar's selection is replaced in either case.
bool CVantorView::SetCalendarDays(CCtrlCalendarDrop& calendar, const CDataObjs& days, int page)
{
    std::vector<COleDateTime> dates;
    CVantorDoc::CollectDayDates(days, dates, kMostCalendarDays);
    calendar.SelectDates(dates);
    if (dates.empty() && !(days.IsEmpty() && HasUndatedTerms(page)))
        return false;
    if (calendar.m_pOwner != nullptr)
        calendar.m_pOwner->SelectCtrl(&calendar);
    return true;
}

// No chosen terms at all counts as undated, as does an element that is not a term.
bool CVantorView::HasUndatedTerms(int page)
{
    CDataObjs terms;
    GetSelectedObjects(terms, page);
    if (terms.IsEmpty())
        return true;
    for (const CDataObj& term : terms.GetElements())
        if (CObjSemester* const semester = TermOf(term); semester == nullptr || !semester->HasLength())
            return true;
    return false;
}

void CVantorView::EnableTermsDrop(bool enable, int page)
{
    CCtrlCaption& caption = CaptionOf(page);
    if (CCtrlDrop* const drop = caption.m_hWnd != nullptr ? caption.GetDrop(CaptionTimeOf(page).terms) : nullptr)
        drop->GetField().EnableWindow(enable ? TRUE : FALSE);
}

void CVantorView::EnableDaysDrop(bool enable, int page)
{
    CCtrlCaption& caption = CaptionOf(page);
    if (CCtrlDrop* const drop = caption.m_hWnd != nullptr ? caption.GetDrop(CaptionTimeOf(page).days) : nullptr)
        drop->GetField().EnableWindow(enable ? TRUE : FALSE);
}

void CVantorView::ShowDays(const CDataObjs& days, int page)
{
    CCtrlCaption& caption = CaptionOf(page);
    if (caption.m_hWnd == nullptr)
        return;
    // The buttons follow single bits of the mode, but the early return below needs exactly
    // kOnlyScheduledDays. In that mode the list and calendars keep what they show.
    const WORD mode = days.GetFlags();
    if (CCtrlButton* const selected = caption.GetButton(kSelectedDaysButton))
        selected->SetCheck((mode & kSelectedDays) != 0 ? 1 : 0, true, false);
    if (CCtrlButton* const onlyScheduled = caption.GetButton(kOnlyScheduledDaysButton))
        onlyScheduled->SetCheck((mode & kOnlyScheduledDays) != 0 ? 1 : 0, true, false);
    if (mode == kOnlyScheduledDays)
        return;
    CCtrlDrop* const drop = caption.GetDrop(CaptionTimeOf(page).days);
    CCtrlTree* const list = GetCaptionTree(CaptionTimeOf(page).days, page);
    // An open drop is left alone so that the user's choice in progress is not overwritten. The
    // buttons above are already set by then.
    if (drop == nullptr || drop->IsDropped())
        return;
    if (list != nullptr && list->m_hWnd != nullptr) {
        CCtrlTreeChoices choices;
        days.FillTreeChoices(choices, true);
        list->SetChoices(choices, false);
    }
    // The calendar tab is preferred; the list page comes forward only if the calendar can't show
    // the days. Without a list the cast gives null and the current page stays.
    if (CCtrlCalendarDrop* const calendar = GetDaysCalendar(page); calendar != nullptr && !SetCalendarDays(*calendar, days, page))
        if (auto* const listPage = dynamic_cast<CCtrlDropCtrl*>(list))
            drop->SelectCtrl(listPage);
    drop->UpdateText();
    if (CCtrlCalendarDrop* const calendar = GetCalendarDrop(page))
        SetCalendarDays(*calendar, days, page);
}

void CVantorView::ShowTerms(const CDataObjs& terms, int page)
{
    CCtrlCaption& caption = CaptionOf(page);
    CCtrlTree* const tree = GetCaptionTree(CaptionTimeOf(page).terms, page);
    CCtrlDrop* const drop = caption.m_hWnd != nullptr ? caption.GetDrop(CaptionTimeOf(page).terms) : nullptr;
    if (tree == nullptr || tree->m_hWnd == nullptr || (drop != nullptr && drop->IsDropped()))
        return;
    CDataObjs checked;
    GetSelectedObjects(checked, page);
    // Stopping here when nothing changed also keeps the day checks, which FillDaysList would
    // clear.
    if (checked.HasSameElements(terms) && terms.HasSameElements(checked))
        return;
    CCtrlTreeChoices choices;
    terms.FillTreeChoices(choices, true);
    tree->SetChoices(choices, false);
    if (drop != nullptr)
        drop->UpdateText();
    FillDaysList(terms, page);
}

void CVantorView::ApplyTermsAndDays(int page)
{
    if (CaptionPage(page) == kPageReports) {
        // The report's own filter until the reports page rebuilds its report from it.
        CSchedFilter filter;
        GetSelectedObjects(filter.m_terms, kPageReports);
        // Read before the list is filled again, which clears its checks.
        CDataObjs chosen;
        GetSelectedDays(chosen, kPageReports);
        FillDaysList(filter.m_terms, kPageReports);
        for (const CDataObj& day : chosen.GetElements())
            for (const CDataObj& term : filter.m_terms.GetElements())
                if (CObjSemester* const semester = TermOf(term); semester != nullptr && semester->ContainsDay(day, false, false, false)) {
                    filter.m_days.Add(day);
                    break;
                }
        filter.m_days.SetFlags(chosen.GetFlags());
        ShowDays(filter.m_days, kPageReports);
        return;
    }
    CSchedBrowse* const browse = m_pTabBrowse;
    if (browse == nullptr)
        return;
    CSchedFilter& filter = browse->m_filter;
    GetSelectedObjects(filter.m_terms, kPageTimetable);
    FillDaysList(filter.m_terms, kPageTimetable);
    if (!filter.m_terms.IsEmpty()) {
        CDataObjs days;
        // Joins the remembered days of the chosen terms. If one term remembers three days and
        // another none, the result is those three; the days of all the terms are taken only when
        // the union is empty.
        for (const CDataObj& term : filter.m_terms.GetElements())
            if (const CDataObjs* const remembered = GetRememberedDays(term))
                days.AddArray(*remembered);
        const CDataObjs* const first = GetRememberedDays(filter.m_terms.GetAt(0));
        // The first term's remembered mode decides for the whole selection, and only while the
        // view shows the timetable page.
        if (first != nullptr && first->GetFlags() == kOnlyScheduledDays && GetViewPage() == kPageTimetable) {
            days.SetFlags(kOnlyScheduledDays);
        } else {
            if (days.IsEmpty())
                days = GetDaysOfTerms(filter.m_terms);
            days.SetFlags(kSelectedDays);
        }
        ShowDays(days, kPageTimetable);
        filter.m_days.SetFlags(days.GetFlags());
    }
    // Reads the days back from the controls that ShowDays has just set. In kOnlyScheduledDays mode
    // the filter's day elements are left as they were.
    if (filter.m_days.GetFlags() != kOnlyScheduledDays)
        GetSelectedDays(filter.m_days, kPageTimetable);
    SetActiveBrowse(browse, true, true, true);
    if (m_pMiniBar != nullptr)
        m_pMiniBar->RefreshProperties(false);
}

void CVantorView::OnTermsChosen(UINT)
{
    ApplyTermsAndDays(-1);
}

void CVantorView::OnDaysChosen(UINT)
{
    CSchedBrowse* const browse = m_pTabBrowse;
    if (browse == nullptr)
        return;
    CDataObjs& days = browse->m_filter.m_days;
    // Read before GetSelectedDays, which overwrites the flags. A mode of 0x0100 shares a bit with
    // 0x3F00 and is put back; 0x00FF shares none and becomes kSelectedDays.
    const WORD mode = days.GetFlags();
    GetSelectedDays(days, kPageTimetable);
    days.SetFlags((mode & kSpecialDayModes) != 0 ? mode : kSelectedDays);
    SetActiveBrowse(browse, true, true, false);
}

void CVantorView::OnSelectedDays()
{
    CSchedBrowse* const browse = m_pTabBrowse;
    if (browse == nullptr)
        return;
    CDataObjs& days = browse->m_filter.m_days;
    GetSelectedDays(days, kPageTimetable);
    // With no live day chosen, the button falls back to the days of the filter's terms.
    if (days.HasNoLiveObj())
        days = GetDaysOfTerms(browse->m_filter.m_terms);
    // Set last, because GetSelectedDays marks the days kOnlyScheduledDays while that button is
    // still checked.
    days.SetFlags(kSelectedDays);
    SetActiveBrowse(browse, true, true, true);
}

void CVantorView::OnOnlyScheduledDays()
{
    if (m_pTabBrowse == nullptr)
        return;
    // No days are gathered here. The mode and the rederive mark must both be set before the browse
    // is made active.
    m_pTabBrowse->m_filter.m_days.SetFlags(kOnlyScheduledDays);
    RederiveBrowseDays(*m_pTabBrowse) = 1;
    SetActiveBrowse(m_pTabBrowse, true, true, true);
}
