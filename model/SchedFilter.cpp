/*
 * Holds a selection of days, periods, weeks, terms, dates, weekdays and times, and uses it in
 * three ways. Matches and its helpers test an object with a time against it, ExpandDays turns it
 * into a list of concrete days, and the Format methods put it into words. Explicit times in
 * m_times take precedence over the general range m_start to m_end wherever single times are worked
 * out. An empty list mostly means no restriction, but some methods need the day to be listed, so
 * check each one before relying on that. ExpandDays changes m_terms while it runs and puts it back
 * at its end.
 */
#include "model/SchedFilter.h"

#include "foundation/calendar/WeekArithmetic.h"
#include "foundation/data/DataEnums.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/text/JoinTexts.h"
#include "model/DayListTexts.h"
#include "model/Obj.h"
#include "model/ObjDay.h"
#include "model/ObjDayLessons.h"
#include "model/ObjLesson.h"
#include "model/ObjMonth.h"
#include "model/ObjSemester.h"
#include "model/ObjWeek.h"
#include "model/Objs.h"
#include "model/SchedDay.h"
#include "model/dates/CalendarDates.h"
#include "model/dates/DateSpanTexts.h"
#include "model/dates/DateTexts.h"
#include "model/dates/TimeOfDayText.h"
#include "model/seams/ObjInstitution.h"
#include "model/seams/ObjScheduleModel.h"

#include <algorithm>
#include <vector>

namespace {

// Two dates that are not valid count as equal, whatever they hold; a valid one never equals an
// invalid one.
bool IsSameFilterDate(const COleDateTime& a, const COleDateTime& b)
{
    return IsValidDate(a) ? IsValidDate(b) && a == b : !IsValidDate(b);
}

// Visits the explicit times on the object, in their order.
template <class Visit>
void VisitFilterTimesOf(const CSchedTimes& times, const CDataObj& object, Visit visit)
{
    for (POSITION pos = times.GetHeadPosition(); pos != nullptr;) {
        const CSchedTime& time = times.GetNext(pos);
        if (time.m_obj.IsSame(object))
            visit(time);
    }
}

bool IsLiveTerm(const CDataObj& term)
{
    return term.IsSet() && !term.IsDeleted();
}

// Gives false for a list with no live entry. Callers for whom an empty list means no restriction
// must test HasLiveObj themselves first.
template <class Test>
bool AnyLiveTerm(const CDataObjs& terms, Test test)
{
    for (int i = 0; i < terms.GetCount(); ++i) {
        const CDataObj& term = *terms.GetPtrAt(i);
        if (IsLiveTerm(term) && test(term))
            return true;
    }
    return false;
}

CObjSemester* AsSemester(const CDataObj& term)
{
    return dynamic_cast<CObjSemester*>(term.m_pObj);
}

// Null for a deleted term.
CObjSemester* LiveSemesterOf(const CDataObj& term)
{
    return IsLiveTerm(term) ? AsSemester(term) : nullptr;
}

// A week of either mode by its first and last dates; a side that is not valid is open.
bool WeekHoldsDate(const CDataObj& week, const COleDateTime& date)
{
    if (const auto* planned = dynamic_cast<const CObjPlannedWeek*>(week.m_pObj))
        return IsInDateRange(date, planned->m_startDate, planned->m_endDate);
    if (const auto* changes = dynamic_cast<const CObjChangesWeek*>(week.m_pObj))
        return IsInDateRange(date, changes->m_startDate, changes->m_endDate);
    return false;
}

bool IsFilterDay(int kind)
{
    return kind == kKindDay || kind == kKindChangesDay;
}

// The live periods of the list.
std::vector<const CObjLesson*> LivePeriodsOf(const CDataObjs& periods)
{
    std::vector<const CObjLesson*> live;
    for (int i = 0; i < periods.GetCount(); ++i) {
        const CDataObj& ref = *periods.GetPtrAt(i);
        if (const auto* period = dynamic_cast<const CObjLesson*>(ref.m_pObj); period != nullptr && !ref.IsDeleted())
            live.push_back(period);
    }
    return live;
}

// A changes day stands for the first planned day its record links to.
CDataObj PlannedDayOfFilterDay(const CDataObj& day)
{
    // GetLinkedDay works the link out again if it is stale. If the record or the link is missing,
    // the day stands for itself, so the caller always gets an object back.
    const CObjDay* changes = day.GetKind() == kKindChangesDay ? CObjDay::FromRef(day) : nullptr;
    CSchedDay* record = changes != nullptr ? changes->m_pLinkedRef : nullptr;
    CSchedDay* planned = record != nullptr ? record->GetLinkedDay(0) : nullptr;
    return planned != nullptr ? planned->m_day : day;
}

// A period applies on the days of its list's selection; one without a list, or of a list for all
// days, everywhere.
bool PeriodAppliesOn(const CObjLesson& period, const CDataObj& object)
{
    const auto* list = dynamic_cast<const CObjDayLessons*>(period.m_parents.GetAt(0).m_pObj);
    if (list == nullptr || list->m_allDays == CObjDayLessons::kAllDays)
        return true;
    // The unset times switch off the time and period tests in Matches, so only the day is compared
    // with the list's selection. The day is translated first because a changes day is judged as
    // the planned day it links to.
    return list->m_selection.Matches(CSchedTime(PlannedDayOfFilterDay(object), CSchedTime::kUnset, CSchedTime::kUnset));
}

// The live objects of a kind in the calling thread's institution.
CDataObjs InstitutionRefsOf(int kind)
{
    CDataObjs refs;
    CObjInstitution* school = GetCurrentSchool();
    if (CObjs* objs = school != nullptr ? school->GetObjs(kind) : nullptr)
        objs->GetAllRefs(refs);
    // Without an institution or a collection of that kind the list is simply empty.
    return refs.SelectLive();
}

// Itself, its own weeks and their days whatever kind of object holds them, and what the calendar puts
// in it.
bool TermHolds(const CDataObj& term, const CDataObj& object)
{
    // A term holds only itself among terms. For a week the parent is compared directly, for a day
    // the parent of its week, and only then is the term's calendar asked, which also finds weeks
    // and days filed elsewhere.
    const int kind = object.GetKind();
    if (kind == kKindTerm)
        return object.IsSame(term);
    const bool isWeek = kind == kKindWeek || kind == kKindChangesWeek;
    const CDataObj week = isWeek ? object : object.GetParent();
    if (week.IsSet() && week.GetParent().m_pObj == term.m_pObj)
        return true;
    CObjSemester* semester = AsSemester(term);
    if (semester == nullptr)
        return false;
    return isWeek ? semester->ContainsWeek(object, false) : semester->ContainsDay(object, false, false, false);
}

// The institution's terms that hold one of the days, weeks or terms, other than the dates term.
CDataObjs TermsOfFilterDays(const CDataObjs& days)
{
    CDataObjs terms;
    const CDataObjs all = InstitutionRefsOf(kKindTerm);
    for (int i = 0; i < all.GetCount(); ++i) {
        const CDataObj& term = *all.GetPtrAt(i);
        const auto* semester = dynamic_cast<const CObjSemester*>(term.m_pObj);
        // The dates term is left out, so a day held by it alone yields no term here.
        if (semester == nullptr || semester->m_isDatesTerm)
            continue;
        for (int j = 0; j < days.GetCount(); ++j) {
            if (TermHolds(term, *days.GetPtrAt(j))) {
                terms.Add(term);
                // One day held is enough, and stopping here adds the term only once.
                break;
            }
        }
    }
    return terms;
}

bool FilterWeekdaysMeet(const CDataEnums& own, const CDataEnums& weekdays)
{
    // An empty request lets every day through. A day without weekdays of its own gets no exception
    // here, whereas Matches and FilterByWeekdays let such a planned day pass.
    return weekdays.IsEmpty() || own.Intersects(weekdays);
}

// The first and last dates of a dated planned week or of a changes week; false for a generic week.
bool DatedWeekRange(const CDataObj& week, COleDateTime& first, COleDateTime& last)
{
    // The two outputs are written only when the result is true; a caller must not read them after
    // false.
    if (const auto* planned = dynamic_cast<const CObjPlannedWeek*>(week.m_pObj); planned != nullptr && planned->m_isDated) {
        first = planned->m_startDate;
        last = planned->m_endDate;
        return true;
    }
    if (const auto* changes = dynamic_cast<const CObjChangesWeek*>(week.m_pObj)) {
        first = changes->m_startDate;
        last = changes->m_endDate;
        return true;
    }
    return false;
}

}  // namespace

CSchedFilter::CSchedFilter(const CDataObjs& objects, int start, int end)
    : m_days(objects), m_start(start), m_end(end)
{
}

// The time's range becomes the general range of the filter and its object the only day; m_times
// stays empty.
CSchedFilter::CSchedFilter(const CSchedTime& time) : m_start(time.m_start), m_end(time.m_end)
{
    m_days.Add(time.m_obj);
}

bool CSchedFilter::IsEqual(const CSchedFilter& other, bool ignoreTerms) const
{
    // The count of occurrences, the day and week intervals, the text of times and the explicit
    // times take no part in the comparison. Two filters that differ only in these are equal here.
    return m_start == other.m_start && m_end == other.m_end && m_days == other.m_days && m_periods == other.m_periods
        && m_weeks == other.m_weeks && (ignoreTerms || m_terms == other.m_terms) && m_weekdays == other.m_weekdays
        && IsSameFilterDate(m_fromDate, other.m_fromDate) && IsSameFilterDate(m_toDate, other.m_toDate);
}

bool CSchedFilter::operator==(const CSchedFilter& other) const
{
    return IsEqual(other, false);
}

// Ids without a case are ignored. That includes the weeks, the terms, the occurrence count and the
// intervals, which this method does not reset.
void CSchedFilter::ClearProperties(std::initializer_list<int> ids)
{
    for (const int id : ids) {
        switch (id) {
        case kPropFromDate:
            m_fromDate = NoDate();
            break;
        case kPropToDate:
            m_toDate = NoDate();
            break;
        case kPropDays:
            m_days.RemoveAll(true);
            break;
        case kPropWeekdays:
            m_weekdays.RemoveAll(true);
            break;
        case kPropPeriods:
            m_periods.RemoveAll(true);
            break;
        case kPropStartTime:
        case kPropEndTime:
            // Either id clears both ends, so no half range is left behind.
            m_start = m_end = CSchedTime::kUnset;
            break;
        case kPropTimes:
            m_strTimes.Empty();
            break;
        default:
            break;
        }
    }
}

// Widens this filter to take in the other one. Lists are joined, the earlier first date and the
// later last date win, and a valid date replaces one that is not valid. For example 5 to 9 March
// merged with 1 to 7 March gives 1 to 9 March.
void CSchedFilter::Merge(const CSchedFilter& other)
{
    m_terms.AddArray(other.m_terms);
    m_weeks.AddArray(other.m_weeks);
    m_days.AddArray(other.m_days);
    m_weekdays.AddArray(other.m_weekdays);
    m_periods.AddArray(other.m_periods);
    if (IsValidDate(other.m_fromDate) && (!IsValidDate(m_fromDate) || other.m_fromDate < m_fromDate))
        m_fromDate = other.m_fromDate;
    if (IsValidDate(other.m_toDate) && (!IsValidDate(m_toDate) || other.m_toDate > m_toDate))
        m_toDate = other.m_toDate;
    CSchedTime::WidenRange(m_start, m_end, other.m_start, other.m_end);
    // The other filter's explicit times are folded into the days and the general range through
    // AddTime; they do not become explicit times here.
    for (POSITION pos = other.m_times.GetHeadPosition(); pos != nullptr;)
        AddTime(other.m_times.GetNext(pos));
}

void CSchedFilter::AddTime(const CSchedTime& time)
{
    m_days.Add(time.m_obj);
    CSchedTime::WidenRange(m_start, m_end, time.m_start, time.m_end);
}

bool CSchedFilter::HasRange() const
{
    // Equal ends still count as a range, so 540 to 540 passes, but an end of 0 does not. A list of
    // periods counts as a range without a look at whether its entries are live.
    return (m_start >= 0 && m_end > 0 && m_end >= m_start) || !m_periods.IsEmpty();
}

bool CSchedFilter::HasSelection() const
{
    return !m_days.IsEmpty() || !m_weekdays.IsEmpty() || HasDateRange();
}

bool CSchedFilter::HasDateRange() const
{
    // Both dates are needed and must be in order; a single date or a reversed pair is no date
    // range.
    return IsDateGiven(m_fromDate) && IsDateGiven(m_toDate) && m_fromDate <= m_toDate;
}

bool CSchedFilter::HasTimeRestriction() const
{
    // An explicit time names both its object and its range, so it restricts by itself. The general
    // range does so only together with days, weekdays or dates.
    return (HasRange() && HasSelection()) || !m_times.IsEmpty();
}

CSchedTime CSchedFilter::GetObjectTime(const CDataObj& object) const
{
    CSchedTime span;
    VisitFilterTimesOf(m_times, object, [&span](const CSchedTime& time) { span.Union(time); });
    // No explicit time on the object leaves the span invalid, and the general range steps in. The
    // object is not looked up in m_days, so one outside the selection gets that range too.
    return span.IsValid() ? span : CSchedTime(object, m_start, m_end);
}

CSchedTime CSchedFilter::GetFirstObjectTime() const
{
    return GetObjectTime(m_days.GetAt(0));
}

CSchedTimes CSchedFilter::GetObjectTimes(const CDataObj& object) const
{
    CSchedTimes times;
    // Once the filter has explicit times they decide alone: an object without any gets an empty
    // list, not the general range. Unlike GetObjectTime, this keeps the times apart and requires
    // the object to be among the days.
    if (!m_times.IsEmpty())
        VisitFilterTimesOf(m_times, object, [&times](const CSchedTime& time) { times.AddUnique(time); });
    else if (m_days.Find(object) >= 0 && HasTimeRestriction())
        times.AddTail(CSchedTime(object, m_start, m_end));
    return times;
}

bool CSchedFilter::SplitTime(const CSchedTime& time, CSchedTimes& out) const
{
    if (!time.IsValid() || (!m_days.IsEmpty() && m_days.Find(time.m_obj) < 0))
        return false;
    // The list may already hold pieces from earlier calls, so success is judged by its growth.
    const INT_PTR count = out.GetCount();
    if (!m_times.IsEmpty()) {
        VisitFilterTimesOf(m_times, time.m_obj, [&time, &out](const CSchedTime& own) {
            const CSchedTime piece = time.Intersect(own);
            if (piece.IsValid())
                out.AddTail(piece);
        });
    } else {
        // Without explicit times the given time is cut to the general range: 450 to 660 against
        // 480 to 600 becomes 480 to 600. An unset end, or an end of 0, cuts nothing, and a piece
        // that is no longer valid after the cut is dropped.
        CSchedTime piece = time;
        if (m_start != CSchedTime::kUnset && piece.m_start < m_start)
            piece.m_start = static_cast<short>(m_start);
        if (m_end != CSchedTime::kUnset && m_end != 0 && piece.m_end > m_end)
            piece.m_end = static_cast<short>(m_end);
        if (piece.IsValid())
            out.AddTail(piece);
    }
    return out.GetCount() > count;
}

void CSchedFilter::SetRangeFromPeriods()
{
    for (int i = 0; i < m_periods.GetCount(); ++i) {
        // The cast is not checked at run time, so m_periods must hold nothing but periods.
        const auto* period = static_cast<const CObjLesson*>(m_periods.GetPtrAt(i)->m_pObj);
        if (period == nullptr)
            continue;
        // The first period replaces the old range and later ones widen it, gaps included: 480 to
        // 525 and 535 to 580 give 480 to 580. An empty list leaves the range as it was.
        if (i == 0) {
            m_start = period->m_start;
            m_end = period->m_end;
            continue;
        }
        m_start = std::min(m_start, period->m_start);
        m_end = std::max(m_end, period->m_end);
    }
}

// Gives the outer bounds of the general range, the periods and the explicit times together,
// without changing the filter. With no general range, a period from 480 to 525 and a time from 600
// to 660 give 480 to 660.
void CSchedFilter::GetTimeSpan(int& start, int& end) const
{
    start = m_start;
    end = m_end;
    const auto widen = [&start, &end](int otherStart, int otherEnd) {
        // A range with an open end is passed over whole, so that the unset marker is never
        // compared as if it were a time.
        if (otherStart == CSchedTime::kUnset || otherEnd == CSchedTime::kUnset)
            return;
        if (start == CSchedTime::kUnset || otherStart < start)
            start = otherStart;
        if (end == CSchedTime::kUnset || otherEnd > end)
            end = otherEnd;
    };
    for (int i = 0; i < m_periods.GetCount(); ++i) {
        if (const auto* period = static_cast<const CObjLesson*>(m_periods.GetPtrAt(i)->m_pObj))
            widen(period->m_start, period->m_end);
    }
    for (POSITION pos = m_times.GetHeadPosition(); pos != nullptr;) {
        const CSchedTime& time = m_times.GetNext(pos);
        widen(time.m_start, time.m_end);
    }
}

// Each test can only refuse, and a part of the filter that is empty or unset refuses nothing. The
// explicit times in m_times are not consulted, so a caller who needs them must use SplitTime or
// GetObjectTimes.
bool CSchedFilter::Matches(const CSchedTime& time) const
{
    const CDataObj& object = time.m_obj;
    // The time must lie inside the range and not merely touch it: with a start of 480, a time from
    // 450 to 540 is refused, while SplitTime would cut it. An unset side, on the filter or on the
    // time, is not tested.
    if (m_start != CSchedTime::kUnset && time.m_start != CSchedTime::kUnset && time.m_start < m_start)
        return false;
    if (m_end != CSchedTime::kUnset && m_end != 0 && time.m_end != CSchedTime::kUnset && time.m_end > m_end)
        return false;
    // A time without an object can only be judged by its range and periods.
    if (object.IsNull())
        return MatchesPeriods(time);
    if (!m_days.IsEmpty() && m_days.Find(object) < 0)
        return false;

    const int kind = object.GetKind();
    const COleDateTime date = object.GetDayDate();
    const bool dated = IsDateGiven(date);
    // The date range works only when both dates are given. A day without a date then fails, while
    // weeks and terms pass this test.
    if (IsDateGiven(m_fromDate) && IsDateGiven(m_toDate) && IsFilterDay(kind)
        && (!dated || date < m_fromDate || date > m_toDate))
        return false;

    // A dated day is judged by its date and not by the weekdays stored with it. An undated planned
    // day is judged by its own weekdays and passes if it has none; an undated changes day passes.
    if (!m_weekdays.IsEmpty() && IsFilterDay(kind)) {
        if (dated) {
            if (m_weekdays.Find(WeekdayOfDate(date)) < 0)
                return false;
        } else if (kind == kKindDay) {
            const CDataEnums& own = static_cast<const CObjPlannedDay*>(object.m_pObj)->m_weekdays;
            if (!own.IsEmpty() && !own.Intersects(m_weekdays))
                return false;
        }
    }

    // A planned day needs its own week in the list. A dated changes day instead needs its date
    // inside one of the weeks, of either mode, so selected planned weeks also admit changes days.
    if (!m_weeks.IsEmpty()) {
        if (kind == kKindDay && m_weeks.Find(object.GetParent()) < 0)
            return false;
        if (kind == kKindChangesDay && dated) {
            bool held = false;
            for (int i = 0; i < m_weeks.GetCount() && !held; ++i)
                held = WeekHoldsDate(*m_weeks.GetPtrAt(i), date);
            if (!held)
                return false;
        }
        // A week is judged by itself, so that selecting weeks selects no other week.
        if ((kind == kKindWeek || kind == kKindChangesWeek) && m_weeks.Find(object) < 0)
            return false;
    }
    return MatchesTerms(m_terms, object) && MatchesPeriods(time);
}

void CSchedFilter::GetTimes(CSchedTimes& out, bool clear) const
{
    if (clear)
        out.RemoveAll();
    // Explicit times are given as they are; days, periods and the general range then add nothing.
    if (!m_times.IsEmpty()) {
        out.AddUnique(m_times);
        return;
    }
    const std::vector<const CObjLesson*> periods = LivePeriodsOf(m_periods);
    for (int i = 0; i < m_days.GetCount(); ++i) {
        const CDataObj& object = *m_days.GetPtrAt(i);
        // The test is on the whole list, not on the live periods. If all chosen periods are
        // deleted, no time results, rather than the general range taking over.
        if (!m_periods.IsEmpty()) {
            for (const CObjLesson* period : periods) {
                // A period without length gives no time, and one from a list for particular days
                // is used only on those days.
                if (period->m_start < period->m_end && PeriodAppliesOn(*period, object))
                    out.AddUnique(CSchedTime(object, period->m_start, period->m_end));
            }
        } else if (m_start != CSchedTime::kUnset && m_end != CSchedTime::kUnset && m_start < m_end) {
            out.AddUnique(CSchedTime(object, m_start, m_end));
        }
    }
}

// Collects for one day the times written as text, the general range and, if asked, the live
// periods. The day is not checked against m_days, nor the periods against the day, so the caller
// must pass a fitting day. AddUnique keeps a time found twice from appearing twice.
void CSchedFilter::GetTimesOnDay(const CDataObj& day, CSchedTimes& out, int base, bool withPeriods) const
{
    ParseTimesOnDay(day, out, base);
    if (m_start != CSchedTime::kUnset && m_end > 0 && m_start < m_end)
        out.AddUnique(CSchedTime(day, m_start, m_end));
    if (!withPeriods)
        return;
    for (const CObjLesson* period : LivePeriodsOf(m_periods)) {
        if (period->m_start < period->m_end)
            out.AddUnique(CSchedTime(day, period->m_start, period->m_end));
    }
}

// Reads each item as an optional weekday or date, a start, a dash and an end. "Mon 9:00-10:00"
// splits at the first dash into "Mon 9:00" and "10:00", and the first blank then splits off "Mon"
// as the qualifier.
void CSchedFilter::ParseTimesOnDay(const CDataObj& day, CSchedTimes& out, int base) const
{
    const bool dated = day.IsDatedDay();
    const COleDateTime date = day.GetDayDate();
    const CDataObjStrs items(m_strTimes);
    for (int i = 0; i < items.GetCount(); ++i) {
        const CString& item = items.GetPtrAt(i)->m_strText;
        const int dash = item.Find(L'-');
        CString startText = dash >= 0 ? item.Left(dash) : item;
        CString endText = dash >= 0 ? item.Mid(dash + 1) : CString();
        startText.Trim();
        endText.Trim();
        const int blank = startText.Find(L' ');
        if (blank > 0) {
            const CString qualifier = startText.Left(blank);
            startText = startText.Mid(blank + 1);
            startText.Trim();
            // On a day without a date the qualifier has been cut off but excludes nothing. On a
            // dated day another weekday or another date skips the item, while a qualifier that
            // reads as neither does not.
            if (dated) {
                const int weekday = FindWeekdayByText(qualifier);
                COleDateTime on;
                if (weekday >= 0 ? weekday != WeekdayOfDate(date)
                                 : IsValidDate(ParseDate(on, qualifier, false)) && !IsSameDay(on, date))
                    continue;
            }
        }
        int start = ParseTimeOfDay(startText);
        int end = ParseTimeOfDay(endText);
        // A start or end that cannot be read drops this item only; the remaining ones are still
        // read.
        if (start < 0 || end < 0)
            continue;
        // Starts below base are moved into the later half of the day: with a base of 480, a start
        // of 90 becomes 810. This must happen before NormalizeEndTime, which fits the end to the
        // final start.
        if (start < base)
            start += 720;
        CSchedSlot::NormalizeEndTime(start, end);
        if (start < end)
            out.AddUnique(CSchedTime(day, start, end));
    }
}

bool CSchedFilter::ClipTime(const CSchedTime& time, CSchedTimes& out) const
{
    CSchedTimes pieces;
    // The pieces are then handled one by one, each with its own object, so a piece on an
    // unselected day drops out without affecting the rest.
    time.AddClampedTo(pieces);
    const std::vector<const CObjLesson*> periods = LivePeriodsOf(m_periods);
    const INT_PTR count = out.GetCount();
    const auto append = [&out](const CSchedTime& range) {
        if (range.IsValid())
            out.AddTail(range);
    };
    for (POSITION pos = pieces.GetHeadPosition(); pos != nullptr;) {
        const CSchedTime& piece = pieces.GetNext(pos);
        // Here an empty m_days lets nothing through, unlike in SplitTime and Matches.
        if (m_days.Find(piece.m_obj) < 0)
            continue;
        if (m_periods.IsEmpty()) {
            append(GetObjectTime(piece.m_obj).Intersect(piece));
            continue;
        }
        // Each live period cuts its own piece, so a time across two periods gives two entries. If
        // the list has only deleted periods, nothing is added.
        for (const CObjLesson* period : periods)
            append(CSchedTime(piece.m_obj, period->m_start, period->m_end).Intersect(piece));
    }
    return out.GetCount() > count;
}

// Fills out with the concrete days of the selection. Chosen days are taken as they are; otherwise
// the date range, or else the weeks or terms, are expanded and filtered by weekday. If nothing is
// found, the defaults are used, so a result from this method does not prove that a day matched.
void CSchedFilter::ExpandDays(bool changesMode, const CDataObjs* defaults, CDataObjs& out,
                              const CDataObjs* fallbackTerms, bool skipHolidays, int* skippedCount)
{
    // The caller may pass m_days itself as out, in which case it already holds the days.
    if (!m_days.IsEmpty() && &out != &m_days)
        out = m_days;
    // m_terms is replaced during the expansion because the helpers read it from the filter. It is
    // restored in the last line, so no return may be put in between.
    const CDataObjs ownTerms = m_terms;
    // Without a live term of its own, the filter borrows the terms that hold the days already in
    // out, or else those of the defaults. Only if that gives none do the fallback terms apply.
    if (!m_terms.HasLiveObj()) {
        const CDataObjs* from = !out.IsEmpty() ? &out : defaults;
        if (from != nullptr && !from->IsEmpty())
            m_terms = TermsOfFilterDays(*from);
        if (m_terms.IsEmpty() && fallbackTerms != nullptr)
            m_terms = *fallbackTerms;
    }
    if (m_days.IsEmpty()) {
        // A first date that is not valid means that no date range was set, so the weeks or terms
        // supply the days.
        if (!IsValidDate(m_fromDate))
            ExpandCalendar(changesMode, out, skipHolidays, skippedCount);
        else
            ExpandDateRange(changesMode, m_fromDate, m_toDate, out, m_occurrences, m_dayInterval, m_weekInterval,
                            skipHolidays, skippedCount);
        if (!m_weekdays.IsEmpty()) {
            if (!out.IsEmpty()) {
                FilterByWeekdays(m_weekdays, out);
            } else if (!changesMode) {
                // For a selection by weekday alone that found nothing, the undated planned days
                // that fall on those weekdays and in the terms are taken. In changes mode there is
                // no such step.
                const CDataObjs days = InstitutionRefsOf(kKindDay);
                for (int i = 0; i < days.GetCount(); ++i) {
                    const CDataObj& day = *days.GetPtrAt(i);
                    const auto* planned = dynamic_cast<const CObjPlannedDay*>(day.m_pObj);
                    if (planned != nullptr && !day.IsDatedDay() && planned->m_weekdays.Intersects(m_weekdays)
                        && MatchesTerms(m_terms, day))
                        out.Add(day);
                }
            }
        }
    }
    if (out.IsEmpty() && defaults != nullptr)
        out = *defaults;
    m_terms = ownTerms;
}

void CSchedFilter::ExpandCalendar(bool changesMode, CDataObjs& out, bool skipHolidays, int* skippedCount) const
{
    // Selected weeks take the place of the terms as the source of days; the terms then only filter
    // what the weeks contain.
    if (!m_weeks.IsEmpty()) {
        for (int i = 0; i < m_weeks.GetCount(); ++i) {
            const CDataObj& week = *m_weeks.GetPtrAt(i);
            COleDateTime first;
            COleDateTime last;
            if (DatedWeekRange(week, first, last)) {
                // The zeros switch off the occurrence limit and the intervals, so the whole week
                // is taken. Weekdays, terms and holidays are still tested for each date.
                ExpandDateRange(changesMode, first, last, out, 0, 0, 0, skipHolidays, skippedCount);
                continue;
            }
            // A generic week has no dates to walk, so its planned days are read from its children.
            const CDataObjs* days = week.GetChildren();
            for (int j = 0; days != nullptr && j < days->GetCount(); ++j) {
                const CDataObj& day = *days->GetPtrAt(j);
                const auto* planned = dynamic_cast<const CObjPlannedDay*>(day.m_pObj);
                if (planned != nullptr && !day.IsDeleted() && FilterWeekdaysMeet(planned->m_weekdays, m_weekdays)
                    && MatchesTerms(m_terms, day))
                    out.Add(day);
            }
        }
        return;
    }
    for (int i = 0; i < m_terms.GetCount(); ++i) {
        CObjSemester* semester = LiveSemesterOf(*m_terms.GetPtrAt(i));
        if (semester == nullptr)
            continue;
        // A term walked by its dates gets the occurrence limit and the intervals, and because the
        // counters are local to ExpandDateRange they start afresh with each term. A planned term
        // with a length lists its own days instead, and neither limit nor interval applies.
        if (changesMode || !semester->HasLength()) {
            ExpandDateRange(changesMode, semester->m_startDate, semester->m_endDate, out, m_occurrences, m_dayInterval,
                            m_weekInterval, skipHolidays, skippedCount);
        } else {
            semester->CollectRefs(out);
        }
    }
}

void CSchedFilter::ExpandDateRange(bool changesMode, COleDateTime from, COleDateTime to, CDataObjs& out,
                                   int occurrences, int dayInterval, int weekInterval, bool skipHolidays,
                                   int* skippedCount) const
{
    // A date that is valid but zero stands for not given and is replaced by the filter's own date;
    // one that is not valid is left alone.
    if (IsValidDate(from) && !IsDateGiven(from))
        from = m_fromDate;
    if (IsValidDate(to) && !IsDateGiven(to))
        to = m_toDate;
    constexpr int kDaysOfUnboundedRange = 730;
    // Without a last date, an occurrence limit opens a window of 730 days in which to find that
    // many, and the loop stops early once it has them. Without a limit only the first date is
    // examined.
    if (!IsDateGiven(to))
        to = occurrences > 0 ? from + COleDateTimeSpan(kDaysOfUnboundedRange, 0, 0, 0) : from;
    if (!IsDateGiven(from) || !IsValidDate(to) || from > to)
        return;
    // Both ends belong to the range, hence the added one: 1 to 5 March makes 5 days.
    const int span = DaysBetween(to, from) + 1;
    out.Reserve(occurrences > 0 ? std::min(span, occurrences) : span);

    CObjScheduleModel& schedules = GetScheduleModel();
    int added = 0;
    // Counts eligible days, not added ones, so the intervals keep their rhythm. With a day
    // interval of 2 and Monday to Friday eligible, the counts 0 to 4 select Monday, Wednesday and
    // Friday.
    int counted = 0;
    int countedInWeek = 0;
    int weeks = 0;
    const COleDateTimeSpan oneDay(1, 0, 0, 0);
    for (COleDateTime date = from; date <= to; date += oneDay) {
        if ((m_weekdays.IsEmpty() || m_weekdays.Find(WeekdayOfDate(date)) >= 0) && TermsContainDate(m_terms, date)) {
            // A date without a schedule record is passed over and does not move the counters.
            if (const CSchedDay* day = schedules.GetDateSchedule(date, changesMode, true)) {
                const bool blocked = skipHolidays && schedules.IsHolidayDate(date);
                if ((weekInterval < 1 || weeks % weekInterval == 0) && (dayInterval < 1 || counted % dayInterval == 0)) {
                    if (blocked) {
                        // Only a holiday that the intervals would have selected is reported as
                        // skipped. The count is added to what the caller passed in, so the caller
                        // must set it to zero first.
                        if (skippedCount != nullptr)
                            ++*skippedCount;
                    } else {
                        out.Add(day->m_day);
                        if (occurrences > 0 && ++added >= occurrences)
                            break;
                    }
                }
                // A skipped holiday does not use up its turn. With a day interval of 2 and a
                // holiday on Tuesday, Monday is taken, Wednesday is the odd one out and Thursday
                // is taken.
                if (!blocked) {
                    ++counted;
                    ++countedInWeek;
                }
            }
        }
        // The week number moves on when the next date has number 1 in its week, and only if this
        // week had a counted day. A week off entirely therefore does not shift a rhythm of every
        // second week.
        if (GetDayOfWeekFromFirst(date + oneDay) == 1 && countedInWeek > 0) {
            ++weeks;
            countedInWeek = 0;
        }
    }
}

// A planned day without weekdays of its own stays, since it is tied to none. A changes day is
// judged by its date, and one without a date is dropped, as are objects of other types.
void CSchedFilter::FilterByWeekdays(const CDataEnums& weekdays, CDataObjs& list)
{
    CDataObjs kept;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CDataObj& day = *list.GetPtrAt(i);
        bool keep = false;
        if (const auto* planned = dynamic_cast<const CObjPlannedDay*>(day.m_pObj))
            keep = planned->m_weekdays.IsEmpty() || planned->m_weekdays.Intersects(weekdays);
        else if (day.GetKind() == kKindChangesDay && day.IsDatedDay())
            keep = weekdays.Find(WeekdayOfDate(day.GetDayDate())) >= 0;
        if (keep)
            kept.Add(day);
    }
    list = kept;
}

void CSchedFilter::ResolveObjects()
{
    // The old terms are replaced, not extended. If no term holds any of the days, the list ends up
    // empty, which MatchesTerms reads as no restriction.
    m_terms = TermsOfFilterDays(m_days);
}

// Replaces the weeks by those of the selected days. A week among them counts as itself and a day
// by its parent; a term adds nothing.
void CSchedFilter::ResolveWeeks()
{
    CDataObjs weeks;
    for (int i = 0; i < m_days.GetCount(); ++i) {
        const CDataObj& item = *m_days.GetPtrAt(i);
        const int kind = item.GetKind();
        if (kind == kKindWeek || kind == kKindChangesWeek)
            weeks.Add(item);
        else if (IsFilterDay(kind))
            weeks.Add(item.GetParent());
    }
    m_weeks = weeks;
}

// Keeps only terms that hold at least one selected object. With no objects selected, all terms go.
void CSchedFilter::KeepTermsOfObjects()
{
    CDataObjs kept;
    for (int i = 0; i < m_days.GetCount(); ++i)
        kept.AddArray(GetTermsContaining(m_terms, *m_days.GetPtrAt(i)));
    m_terms = kept;
}

void CSchedFilter::KeepObjectsInTerms()
{
    // Without a live term MatchesTerms accepts everything, so all days then stay.
    KeepDaysWhere([this](const CDataObj& day) { return MatchesTerms(m_terms, day); });
}

void CSchedFilter::KeepDatesOnTermWeekdays()
{
    // Undated days always stay. Dated ones need a live term that works on their weekday, so
    // without live terms every dated day goes.
    KeepDaysWhere([this](const CDataObj& day) { return !day.IsDatedDay() || TermsAllowDate(m_terms, day.GetDayDate()); });
}

void CSchedFilter::KeepDatesUpToToday()
{
    // The end of today is the limit, so a day dated today stays at whatever hour this runs.
    const COleDateTime today = AtEndOfDay(COleDateTime::GetCurrentTime());
    KeepDaysWhere([&today](const CDataObj& day) { return !day.IsDatedDay() || day.GetDayDate() <= today; });
}

void CSchedFilter::KeepDaysInMonth(const CDataObj& month)
{
    auto* holder = month.GetKind() == kKindMonth ? dynamic_cast<CObjMonth*>(month.m_pObj) : nullptr;
    // An object that is not a month leaves the days as they are instead of emptying them.
    if (holder != nullptr)
        KeepDaysWhere([holder](const CDataObj& day) { return holder->ContainsDay(day); });
}

// Swaps each dated day of the other mode for the day of the same date in the wanted mode. Days
// already in that mode, undated ones and those without a counterpart stay, and the order is kept.
void CSchedFilter::ConvertDatedDays(bool changesMode)
{
    const int from = changesMode ? kKindDay : kKindChangesDay;
    CDataObjs converted;
    for (int i = 0; i < m_days.GetCount(); ++i) {
        const CDataObj& day = *m_days.GetPtrAt(i);
        const CSchedDay* record = day.GetKind() == from && day.IsDatedDay()
            ? GetScheduleModel().GetDateSchedule(day.GetDayDate(), changesMode, true)
            : nullptr;
        converted.Add(record != nullptr ? record->m_day : day);
    }
    m_days = converted;
}

// Replaces the weekdays by those on which the live terms work. A term without working weekdays
// adds none.
void CSchedFilter::CollectTermWeekdays()
{
    m_weekdays.RemoveAll(true);
    for (int i = 0; i < m_terms.GetCount(); ++i) {
        if (const CObjSemester* semester = LiveSemesterOf(*m_terms.GetPtrAt(i)))
            m_weekdays.AddArray(semester->m_workingWeekdays);
    }
}

// Keeps the days that pass the test, in their order. The result is built aside and assigned at the
// end, so the list being walked does not change under the loop.
template <class Keep>
void CSchedFilter::KeepDaysWhere(Keep keep)
{
    CDataObjs kept;
    for (int i = 0; i < m_days.GetCount(); ++i) {
        if (keep(*m_days.GetPtrAt(i)))
            kept.Add(*m_days.GetPtrAt(i));
    }
    m_days = kept;
}

CDataObjs CSchedFilter::GetDayParents() const
{
    CDataObjs parents;
    for (int i = 0; i < m_days.GetCount(); ++i)
        parents.Add(m_days.GetPtrAt(i)->GetParent());
    return parents;
}

CDataObjs CSchedFilter::GetDayMonths() const
{
    CDataObjs months;
    CObjInstitution* school = GetCurrentSchool();
    for (int i = 0; school != nullptr && i < m_days.GetCount(); ++i) {
        // Undated days belong to no month and are passed over.
        if (const CDataObj& day = *m_days.GetPtrAt(i); day.IsDatedDay())
            months.Add(school->GetMonthOfDate(day.GetDayDate()));
    }
    return months;
}

CDataObjs CSchedFilter::GetDaysLinkedTo(const CDataObj& day) const
{
    CDataObjs linked;
    for (int i = 0; i < m_days.GetCount(); ++i) {
        const CObjDay* obj = CObjDay::FromRef(*m_days.GetPtrAt(i));
        // The check asks the record of each selected day, which for a changes day may first renew
        // its links.
        if (obj != nullptr && obj->m_pLinkedRef != nullptr && obj->m_pLinkedRef->IsLinkedToObject(day))
            linked.Add(*m_days.GetPtrAt(i));
    }
    return linked;
}

CDataObjs CSchedFilter::GetTermsContaining(const CDataObjs& terms, const CDataObj& object)
{
    CDataObjs found;
    for (int i = 0; i < terms.GetCount(); ++i) {
        const CDataObj& term = *terms.GetPtrAt(i);
        // A null object is held by every term, so the result is then all live terms.
        if (IsLiveTerm(term) && (object.IsNull() || TermHolds(term, object)))
            found.Add(term);
    }
    return found;
}

// Gives the span from the earliest first date to the latest last date, gaps between terms
// included. Both dates are not valid if no term has any, and empty weekdays mean every day.
void CSchedFilter::GetTermsDateSpan(const CDataObjs& terms, COleDateTime& from, COleDateTime& to, CDataEnums& weekdays)
{
    from = to = NoDate();
    weekdays.RemoveAll(true);
    bool everyDay = false;
    for (int i = 0; i < terms.GetCount(); ++i) {
        const CObjSemester* term = AsSemester(*terms.GetPtrAt(i));
        if (term == nullptr)
            continue;
        if (IsValidDate(term->m_startDate) && (!IsValidDate(from) || term->m_startDate < from))
            from = AtStartOfDay(term->m_startDate);
        if (IsValidDate(term->m_endDate) && (!IsValidDate(to) || term->m_endDate > to))
            to = AtEndOfDay(term->m_endDate);
        everyDay = everyDay || term->m_workingWeekdays.IsEmpty();
        weekdays.AddArray(term->m_workingWeekdays);
    }
    // A term without working weekdays runs on all of them, so one such term must lift the
    // restriction gathered from the others. This is done after the loop, since later terms would
    // fill the list again.
    if (everyDay)
        weekdays.RemoveAll(true);
}

// The old contents of out are dropped. False means that no selected day has a date, and out is
// then empty.
bool CSchedFilter::GetDates(std::vector<COleDateTime>& out) const
{
    out.clear();
    for (int i = 0; i < m_days.GetCount(); ++i) {
        const CDataObj& day = *m_days.GetPtrAt(i);
        if (IsFilterDay(day.GetKind()) && day.IsDatedDay())
            out.push_back(day.GetDayDate());
    }
    std::sort(out.begin(), out.end());
    return !out.empty();
}

bool CSchedFilter::MatchesPeriods(const CSchedTime& time) const
{
    // A time with an open side or without length cannot be measured against periods and passes, as
    // does any time if no periods are chosen.
    if (time.m_start == CSchedTime::kUnset || time.m_end == CSchedTime::kUnset || time.m_start >= time.m_end
        || m_periods.IsEmpty())
        return true;
    int covered = 0;
    for (int i = 0; i < m_periods.GetCount(); ++i) {
        const auto* period = static_cast<const CObjLesson*>(m_periods.GetPtrAt(i)->m_pObj);
        if (period == nullptr || period->m_start >= period->m_end)
            continue;
        // A period whose list is not in use on the object's day must not count, even where its
        // hours overlap.
        if (!time.m_obj.IsNull() && period->m_pLessonArray != nullptr
            && !GetScheduleModel().IsDayLessonArray(*period->m_pLessonArray, time.m_obj))
            continue;
        const CSchedTime overlap = CSchedTime(time.m_obj, period->m_start, period->m_end).Intersect(time);
        if (overlap.IsValid())
            covered += overlap.GetLength();
    }
    // Any overlap is enough: 500 to 530 against a period from 480 to 525 shares 500 to 525 and
    // matches. If periods are chosen but none applies, nothing is covered and the time fails.
    return covered > 0;
}

bool CSchedFilter::MatchesAnyObject(const CDataObjs& objects) const
{
    for (int i = 0; i < objects.GetCount(); ++i) {
        // The unset times leave only the tests on the object itself.
        if (Matches(CSchedTime(objects.GetAt(i), CSchedTime::kUnset, CSchedTime::kUnset)))
            return true;
    }
    return false;
}

bool CSchedFilter::MatchesTerms(const CDataObjs& terms, const CDataObj& object)
{
    // AnyLiveTerm alone would refuse everything for a list without live terms, where no
    // restriction is meant.
    if (object.IsNull() || !terms.HasLiveObj())
        return true;
    return AnyLiveTerm(terms, [&object](const CDataObj& term) { return TermHolds(term, object); });
}

bool CSchedFilter::CoversObject(const CDataObj& object) const
{
    if (object.IsNull() || !m_weeks.HasLiveObj())
        return true;
    const CObjDay* day = CObjDay::FromRef(object);
    // The helper serves weeks as well, as it tests only whether an entry is live. A day is covered
    // by its own week, or if dated by a week whose dates include it, so planned and changes weeks
    // can cover days of either mode.
    return AnyLiveTerm(m_weeks, [&object, day](const CDataObj& week) {
        if (object.GetParent().IsSame(week))
            return true;
        COleDateTime first;
        COleDateTime last;
        return day != nullptr && day->IsDated() && DatedWeekRange(week, first, last)
            && IsInDateRange(day->m_date, first, last);
    });
}

// Tests the weekday only, not whether the date lies in the term. A date that is not valid passes,
// while a valid one needs a live term that works on its weekday or names no weekdays; without a
// live term it is refused.
bool CSchedFilter::TermsAllowDate(const CDataObjs& terms, const COleDateTime& date)
{
    if (!IsValidDate(date))
        return true;
    return AnyLiveTerm(terms, [&date](const CDataObj& term) {
        const CObjSemester* semester = AsSemester(term);
        return semester != nullptr
            && (semester->m_workingWeekdays.IsEmpty() || semester->m_workingWeekdays.Find(WeekdayOfDate(date)) >= 0);
    });
}

bool CSchedFilter::TermsContainDate(const CDataObjs& terms, const COleDateTime& date)
{
    // Unlike in TermsAllowDate, a list without live terms contains every date, so ExpandDateRange
    // can run unrestricted.
    return !terms.HasLiveObj()
        || AnyLiveTerm(terms, [&date](const CDataObj& term) {
               CObjSemester* semester = AsSemester(term);
               return semester != nullptr && semester->ContainsDate(date, false, false);
           });
}

bool CSchedFilter::ListsMatch(const CDataObjs& a, const CDataObjs& b)
{
    // A list without live objects on either side matches anything; only two restricted lists are
    // compared.
    return !a.HasLiveObj() || !b.HasLiveObj() || a.Intersects(b);
}

CString CSchedFilter::FormatStart(bool showAm) const
{
    return FormatTimeOfDay(m_start, showAm, true);
}

CString CSchedFilter::FormatEnd(bool showAm) const
{
    return FormatTimeOfDay(m_end, showAm, true);
}

CString CSchedFilter::FormatObjects(bool shortNames, bool withWeekday, int style) const
{
    // A copy is handed over, so the selection stays as it is whatever the formatting does to its
    // list.
    CDataObjs days(m_days);
    return FormatDateList(days, shortNames, withWeekday, style);
}

CString CSchedFilter::FormatDates(int style) const
{
    return FormatDateSpan(m_fromDate, m_toDate, false, false, style);
}

CString CSchedFilter::FormatWeeks() const
{
    return m_weeks.Format(CObjTextFormat().SetPropIds(kPropName, kPropName));
}

CString CSchedFilter::FormatWeekdays(bool shortNames) const
{
    CDataEnums weekdays(m_weekdays);
    // Runs are found by comparing neighbours, so the list must be sorted first.
    weekdays.Sort(true);
    CString text;
    for (int i = 0; i < weekdays.GetCount();) {
        int last = i;
        // Extends the run while the next weekday follows directly: 0, 1, 2, 4 gives a run of three
        // from 0 to 2 and then 4 by itself. A run does not wrap from the end of the week to its
        // beginning.
        while (last + 1 < weekdays.GetCount() && weekdays.GetAt(last + 1) == weekdays.GetAt(last) + 1)
            ++last;
        AppendDayRun(text, CDataEnums::GetWeekdayName(weekdays.GetAt(i), shortNames),
                     CDataEnums::GetWeekdayName(weekdays.GetAt(last), shortNames), last - i + 1);
        i = last + 1;
    }
    return text;
}

CString CSchedFilter::FormatPeriods() const
{
    CDataObjStrs names;
    for (int i = 0; i < m_periods.GetCount(); ++i) {
        // An entry without an object has no name to show and is left out.
        if (const CObj* period = m_periods.GetPtrAt(i)->m_pObj)
            names.Add(CDataObjStr(period->m_strName));
    }
    return names.Format(CObjTextFormat());
}

CString CSchedFilter::GetDescription(bool shortNames, bool withWeekday, int style) const
{
    // The time shown is that of the first selected day, even if other days have different explicit
    // times. Terms and periods are not part of the text.
    return JoinTexts({FormatWeeks(), FormatDates(style), FormatWeekdays(shortNames),
                      FormatObjects(shortNames, withWeekday, style), GetFirstObjectTime().Format()});
}
