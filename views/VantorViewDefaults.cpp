/*
 * Finds a default term and the days that stand for a list of terms. GetDaysOfTerms hands a filled
 * list to GetDatedDays; for an empty one it takes the first planned week with live days.
 * GetDatedDays prefers the days under a term's first week and turns to calendar dates when there
 * are none or the daily changes are shown. An empty result means that nothing fitted.
 */
#include "views/VantorView.h"

#include "document/VantorDoc.h"
#include "foundation/calendar/WeekArithmetic.h"
#include "foundation/data/ObjKinds.h"
#include "model/Objs.h"
#include "model/ObjSemester.h"
#include "model/SchedDay.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/dates/CalendarDates.h"
#include "model/institution/ObjSchool.h"

namespace {

// The live objects among the list.
void AddLive(const CDataObjs* objects, CDataObjs& out)
{
    // Callers pass the result of GetChildren straight in, so null counts as an empty list.
    if (objects == nullptr)
        return;
    for (int index = 0; index < objects->GetCount(); ++index) {
        CObj* const obj = objects->GetAt(index).m_pObj;
        if (obj != nullptr && !obj->IsDeleted())
            out.Add(CDataObj(obj));
    }
}

// Deleted objects can still stand in the list, so its count alone does not answer this.
bool HasLiveChildren(CObj& obj)
{
    CDataObjs live;
    AddLive(obj.GetChildren(), live);
    return !live.IsEmpty();
}
}  // namespace

CDataObj CVantorView::GetDefaultTerm() const
{
    CObjSchool* const school = m_pDoc != nullptr ? m_pDoc->GetSchool() : nullptr;
    CObjs* const terms = school != nullptr ? school->GetObjs(kKindTerm) : nullptr;
    for (int index = 0; terms != nullptr; ++index) {
        auto* const term = static_cast<CObjSemester*>(terms->FindObj(index, false, nullptr, true));
        if (term == nullptr)
            break;
        // Either a length or a start date is enough; terms with neither are passed over, and if no
        // term qualifies the result is a null object.
        if (term->HasLength() || IsValidDate(term->m_startDate))
            return CDataObj(term);
    }
    return CDataObj();
}

// The first term that yields days decides, and later terms are not looked at. The list must hold
// terms only, as the cast is unchecked.
CDataObjs CVantorView::GetDatedDays(const CDataObjs& terms)
{
    for (int index = 0; index < terms.GetCount(); ++index) {
        auto* const term = static_cast<CObjSemester*>(terms.GetAt(index).m_pObj);
        if (term == nullptr || term->IsDeleted() || (!HasLiveChildren(*term) && !IsValidDate(term->m_startDate)))
            continue;
        const CDataObjs* const weeks = term->GetChildren();
        CObj* const firstWeek = weeks != nullptr && weeks->GetCount() > 0 ? weeks->GetAt(0).m_pObj : nullptr;
        if (GetScheduleMode() != kModeDailyChanges && firstWeek != nullptr && HasLiveChildren(*firstWeek)) {
            CDataObjs days;
            AddLive(firstWeek->GetChildren(), days);
            return days;
        }
        if (!IsValidDate(term->m_startDate) || m_pDoc == nullptr)
            continue;
        const bool changes = GetScheduleMode() == kModeDailyChanges;
        CDataObjs days;
        // The week of the start, and the next one once when no day of the first lies inside the term.
        for (int week = 0; week < 2 && days.IsEmpty(); ++week) {
            const COleDateTime from = GetWeekStart(term->m_startDate) + COleDateTimeSpan(7.0 * week);
            const COleDateTime to = GetWeekEnd(term->m_startDate) + COleDateTimeSpan(7.0 * week);
            // Counts working days inside the term, whether or not they have a schedule. With
            // Monday to Sunday weeks, a term starting on a Saturday and working Monday to Friday
            // counts 0 in its first week, so the next is tried. One starting on a Wednesday counts
            // 3, and Monday and Tuesday stay in the list too.
            int inside = 0;
            for (COleDateTime date = from; date <= to; date += COleDateTimeSpan(1.0)) {
                if (!CObjSemester::IsWorkingWeekday(term->m_workingWeekdays, date))
                    continue;
                if (const CSchedDay* const day = m_pDoc->GetDateSchedule(date, changes, true); day != nullptr && day->m_day.m_pObj != nullptr)
                    days.Add(day->m_day);
                if (term->ContainsDate(date, true, false))
                    ++inside;
            }
            // Clearing the list is also what lets the loop go on to the second week.
            if (inside == 0)
                days.RemoveAll(true);
        }
        if (!days.IsEmpty())
            return days;
    }
    return CDataObjs();
}

CDataObjs CVantorView::GetDaysOfTerms(const CDataObjs& terms)
{
    if (!terms.IsEmpty())
        return GetDatedDays(terms);
    CDataObjs days;
    CObjSchool* const school = m_pDoc != nullptr ? m_pDoc->GetSchool() : nullptr;
    auto* const planned = school != nullptr ? dynamic_cast<CObjsPlannedDays*>(school->GetObjs(kKindDay)) : nullptr;
    if (planned == nullptr || planned->FindFirstObj(false, nullptr, true) == nullptr)
        return days;
    for (int index = 0;; ++index) {
        CObj* const week = planned->m_weeks.FindObj(index, false, nullptr, true);
        if (week == nullptr)
            break;
        // Only the first week with live days is used; weeks without any are passed over.
        if (HasLiveChildren(*week)) {
            AddLive(week->GetChildren(), days);
            break;
        }
    }
    return days;
}
