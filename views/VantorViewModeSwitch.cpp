/*
 * Carries the day selections of the view's browses across a change of schedule mode, between
 * planned days and changes days. SwitchBrowsesMode gathers the browses concerned, converts the
 * filter of each and then redraws the grids. For one browse, the lists of the mode being left are
 * stored first; then the lists saved for the new mode are put back, or new days are worked out
 * from the old ones. Generic days without dates are placed in the calendar by their weekdays, with
 * the current week as the last resort.
 */
#include "views/VantorView.h"

#include "document/VantorDoc.h"
#include "foundation/calendar/WeekArithmetic.h"
#include "foundation/data/ObjKinds.h"
#include "grid/cells/GridCells.h"
#include "model/ObjDay.h"
#include "model/ObjProperty.h"
#include "model/ObjSemester.h"
#include "model/ObjWeek.h"
#include "model/SchedDay.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/dates/CalendarDates.h"
#include "model/institution/ObjSchool.h"

#include <algorithm>
#include <vector>

namespace {

// Tags of a day list that a conversion keeps: the relative selections of today, the week and the month.
constexpr WORD kRelativeDayBits = 0x3F00;
constexpr int kWeekLength = 7;
// SwitchBrowseMode lets only modes 0 to 2 through, as they index the saved lists of a browse.
constexpr int kModeCount = 3;

COleDateTime StartOfDay(const COleDateTime& date)
{
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
}

bool HasDays(CObjSchool* school)
{
    CObjs* const planned = school != nullptr ? school->GetObjs(kKindDay) : nullptr;
    return planned != nullptr && planned->FindFirstObj(false, nullptr, true) != nullptr;
}

// The first date from the start of the day's week (else its term's, else the bound, else today) that falls
// on one of the day's weekdays and is not before the bound; not valid for a day without weekdays.
COleDateTime NextDayDate(const CDataObj& day, const COleDateTime& bound, const COleDateTime& today)
{
    auto* const planned = dynamic_cast<CObjPlannedDay*>(CObjDay::FromRef(day));
    if (planned == nullptr)
        return NoDate();
    auto* const week = dynamic_cast<CObjPlannedWeek*>(day.GetParent().m_pObj);
    const auto* const term = week != nullptr ? dynamic_cast<CObjSemester*>(week->GetParent().m_pObj) : nullptr;
    COleDateTime date = week != nullptr && IsValidDate(week->m_startDate)   ? week->m_startDate
                        : term != nullptr && IsValidDate(term->m_startDate) ? term->m_startDate
                        : IsValidDate(bound)                                ? bound
                                                                            : today;
    date = StartOfDay(date);
    if (IsValidDate(bound) && date < bound)
        date = StartOfDay(bound);
    // Seven steps try each weekday once. From a Thursday with Wednesday wanted, the numbers run 4,
    // 5, 6, 0, 1, 2 and then 3, so the date found lies six days on.
    for (int step = 0; step < kWeekLength; ++step, date += COleDateTimeSpan(1, 0, 0, 0)) {
        // GetDayOfWeek counts from 1 for Sunday and the stored weekdays from 0, hence the minus
        // one. An empty weekday list accepts the first date tried.
        if (planned->m_weekdays.IsEmpty() || planned->m_weekdays.Find(date.GetDayOfWeek() - 1) >= 0)
            return date;
    }
    return NoDate();
}

}  // namespace

void CVantorView::SwitchBrowsesMode(int fromMode, int toMode)
{
    // The planned days now read as changes days: whatever cached them must look again.
    if (toMode == kModeDailyChanges && m_pDoc != nullptr && m_pDoc->GetSchool() != nullptr) {
        if (CObjs* const planned = m_pDoc->GetSchool()->GetObjs(kKindDay))
            planned->CountChange();
    }
    // Each browse is taken once, even if several grids show it. A second pass would store the
    // already converted days as the list of the mode being left.
    std::vector<CSchedBrowse*> carried;
    for (CSchedBrowse* const browse : m_browses) {
        if (GetBrowseGrid(*browse) != nullptr)
            carried.push_back(browse);
    }
    for (CGridCells* const grid : m_grids) {
        CSchedBrowse* const shown = grid->m_pCurrentBrowse;
        if (shown != nullptr && std::ranges::find(m_browses, shown) == m_browses.end() &&
            std::ranges::find(carried, shown) == carried.end())
            carried.push_back(shown);
    }
    for (CSchedBrowse* const browse : carried)
        SwitchBrowseMode(*browse, fromMode, toMode);
    RefreshAllGrids();
    RefreshBrowse(true, true, m_pActiveBrowse, true);
}

void CVantorView::SwitchBrowseMode(CSchedBrowse& browse, int fromMode, int toMode)
{
    if (fromMode < 0 || fromMode >= kModeCount || toMode < 0 || toMode >= kModeCount)
        return;
    CSchedFilter& filter = browse.m_filter;
    // Stored before the filter is touched, and even when the days turn out to need no conversion,
    // so that a later switch back finds them.
    browse.m_firstLists[static_cast<std::size_t>(fromMode)] = filter.m_days;
    browse.m_secondLists[static_cast<std::size_t>(fromMode)] = filter.m_terms;
    const CDataObj first = filter.m_days.IsEmpty() ? CDataObj() : filter.m_days.GetAt(0);
    const bool changes = toMode == kModeDailyChanges;
    const CDataObjs& savedDays = browse.m_firstLists[static_cast<std::size_t>(toMode)];
    const CDataObjs& savedTerms = browse.m_secondLists[static_cast<std::size_t>(toMode)];
    if (!changes && first.GetKind() == kKindChangesDay) {
        if (!savedDays.IsEmpty()) {
            filter.m_days = savedDays;
            filter.m_terms = savedTerms;
            return;
        }
        // With nothing saved for the new mode, the planned days come from the filter's terms. A
        // school without planned days goes on to the conversion by dates.
        if (HasDays(m_pDoc != nullptr ? m_pDoc->GetSchool() : nullptr)) {
            filter.m_days = GetDaysOfTerms(filter.m_terms);
            return;
        }
    } else if (changes && first.GetKind() == kKindDay) {
        // Only a generic first day brings the saved lists back; a dated one goes on to be
        // converted by its own date.
        if (!savedDays.IsEmpty() && !first.IsDatedDay()) {
            filter.m_days = savedDays;
            filter.m_terms = savedTerms;
            CDataArrMap<int> changesDays;
            changesDays.Add(kKindChangesDay);
            filter.m_days.SelectKinds(changesDays);
            if (!filter.m_days.IsEmpty())
                return;
        }
    } else {
        return;
    }
    // Converted by the days' dates, or dated from the generic days.
    std::vector<COleDateTime> dates;
    CVantorDoc::CollectDayDates(filter.m_days, dates, -1);
    // Read before the list is replaced below. A tag of 0x0100 shares a bit with 0x3F00 and is put
    // back, while 0x0001 shares none and gives way to kSelectedDays.
    const WORD tag = filter.m_days.GetFlags();
    if (!dates.empty() && m_pDoc != nullptr) {
        filter.m_days = m_pDoc->GetDatesSchedules(tag, dates, changes, -1);
        filter.m_days.SetFlags((tag & kRelativeDayBits) != 0 ? tag : kSelectedDays);
    } else if (changes) {
        filter.m_days = DateGenericDays(filter.m_days, changes, COleDateTime::GetCurrentTime());
        filter.m_days.SetFlags(kSelectedDays);
    }
}

CDataObjs CVantorView::DateGenericDays(CDataObjs days, bool changes, const COleDateTime& now)
{
    CDataObjs dated;
    if (m_pDoc == nullptr)
        return dated;
    const int weekday = GetDayOfWeekFromFirst(now);
    // The weekday counts from 1, so a 3 puts the week's start two days before today's midnight.
    const COleDateTime weekStart = StartOfDay(now) - COleDateTimeSpan(weekday - 1, 0, 0, 0);
    if (!days.IsEmpty()) {
        days.Sort(true);
        const CDataObj week = days.GetAt(0).GetParent();
        auto* const term = dynamic_cast<CObjSemester*>(week.GetParent().m_pObj);
        // In a running term no day is placed before the current week; in another term the search
        // starts from the week's or term's own start. The term of the first sorted day serves for
        // the whole list.
        COleDateTime bound = term != nullptr && term->ContainsDate(now, false, false) ? weekStart : NoDate();
        for (int index = 0; term != nullptr && index < days.GetCount(); ++index) {
            const COleDateTime date = NextDayDate(days.GetAt(index), bound, StartOfDay(now));
            if (!IsValidDate(date) || !term->ContainsDate(date, true, false))
                continue;
            if (CSchedDay* const day = m_pDoc->GetDateSchedule(date, changes, true))
                dated.Add(day->m_day);
            // The next day may not fall before this one, which keeps the dates in the order of the
            // sorted days. A skipped day leaves the bound as it was.
            bound = date;
        }
    }
    if (!dated.IsEmpty())
        return dated;
    // The seven days of the current week.
    for (int index = 0; index < kWeekLength; ++index) {
        if (CSchedDay* const day = m_pDoc->GetDateSchedule(weekStart + COleDateTimeSpan(index, 0, 0, 0), changes, true))
            dated.Add(day->m_day);
    }
    return dated;
}
