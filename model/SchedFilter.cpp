#include "model/SchedFilter.h"

#include "foundation/data/DataEnums.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/text/JoinTexts.h"
#include "model/DayListTexts.h"
#include "model/Obj.h"
#include "model/ObjDay.h"
#include "model/ObjLesson.h"
#include "model/ObjSemester.h"
#include "model/ObjWeek.h"
#include "model/seams/ObjScheduleModel.h"

#include <algorithm>
#include "model/dates/CalendarDates.h"
#include "model/dates/DateSpanTexts.h"
#include "model/dates/TimeOfDayText.h"

namespace {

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

// The weekday of a valid date, 0 Sunday to 6 Saturday.
int FilterWeekdayOf(const COleDateTime& date)
{
    return date.GetDayOfWeek() - 1;
}

bool SharesWeekday(const CDataEnums& a, const CDataEnums& b)
{
    return !a.Intersect(b).IsEmpty();
}

template <class Test>
bool AnyLiveTerm(const CDataObjs& terms, Test test)
{
    for (int i = 0; i < terms.GetCount(); ++i) {
        const CDataObj& term = *terms.GetPtrAt(i);
        if (term.IsSet() && !term.IsDeleted() && test(term))
            return true;
    }
    return false;
}

CObjSemester* AsSemester(const CDataObj& term)
{
    return dynamic_cast<CObjSemester*>(term.m_pObj);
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

}  // namespace

CSchedFilter::CSchedFilter(const CDataObjs& objects, int start, int end)
    : m_days(objects), m_start(start), m_end(end)
{
}

CSchedFilter::CSchedFilter(const CSchedTime& time) : m_start(time.m_start), m_end(time.m_end)
{
    m_days.Add(time.m_obj);
}

bool CSchedFilter::IsEqual(const CSchedFilter& other, bool ignoreTerms) const
{
    return m_start == other.m_start && m_end == other.m_end && m_days == other.m_days && m_periods == other.m_periods
        && m_weeks == other.m_weeks && (ignoreTerms || m_terms == other.m_terms) && m_weekdays == other.m_weekdays
        && IsSameFilterDate(m_fromDate, other.m_fromDate) && IsSameFilterDate(m_toDate, other.m_toDate);
}

bool CSchedFilter::operator==(const CSchedFilter& other) const
{
    return IsEqual(other, false);
}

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
    return (m_start >= 0 && m_end > 0 && m_end >= m_start) || !m_periods.IsEmpty();
}

bool CSchedFilter::HasSelection() const
{
    return !m_days.IsEmpty() || !m_weekdays.IsEmpty() || HasDateRange();
}

bool CSchedFilter::HasDateRange() const
{
    return IsDateGiven(m_fromDate) && IsDateGiven(m_toDate) && m_fromDate <= m_toDate;
}

bool CSchedFilter::HasTimeRestriction() const
{
    return (HasRange() && HasSelection()) || !m_times.IsEmpty();
}

CSchedTime CSchedFilter::GetObjectTime(const CDataObj& object) const
{
    CSchedTime span;
    VisitFilterTimesOf(m_times, object, [&span](const CSchedTime& time) { span.Union(time); });
    return span.IsValid() ? span : CSchedTime(object, m_start, m_end);
}

CSchedTime CSchedFilter::GetFirstObjectTime() const
{
    return GetObjectTime(m_days.GetAt(0));
}

CSchedTimes CSchedFilter::GetObjectTimes(const CDataObj& object) const
{
    CSchedTimes times;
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
    const INT_PTR count = out.GetCount();
    if (!m_times.IsEmpty()) {
        VisitFilterTimesOf(m_times, time.m_obj, [&time, &out](const CSchedTime& own) {
            const CSchedTime piece = time.Intersect(own);
            if (piece.IsValid())
                out.AddTail(piece);
        });
    } else {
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
        const auto* period = static_cast<const CObjLesson*>(m_periods.GetPtrAt(i)->m_pObj);
        if (period == nullptr)
            continue;
        if (i == 0) {
            m_start = period->m_start;
            m_end = period->m_end;
            continue;
        }
        m_start = std::min(m_start, period->m_start);
        m_end = std::max(m_end, period->m_end);
    }
}

void CSchedFilter::GetTimeSpan(int& start, int& end) const
{
    start = m_start;
    end = m_end;
    const auto widen = [&start, &end](int otherStart, int otherEnd) {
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

bool CSchedFilter::Matches(const CSchedTime& time) const
{
    const CDataObj& object = time.m_obj;
    if (m_start != CSchedTime::kUnset && time.m_start != CSchedTime::kUnset && time.m_start < m_start)
        return false;
    if (m_end != CSchedTime::kUnset && m_end != 0 && time.m_end != CSchedTime::kUnset && time.m_end > m_end)
        return false;
    if (object.IsNull())
        return MatchesPeriods(time);
    if (!m_days.IsEmpty() && m_days.Find(object) < 0)
        return false;

    const int kind = object.GetKind();
    const COleDateTime date = object.GetDayDate();
    const bool dated = IsDateGiven(date);
    if (IsDateGiven(m_fromDate) && IsDateGiven(m_toDate) && IsFilterDay(kind)
        && (!dated || date < m_fromDate || date > m_toDate))
        return false;

    if (!m_weekdays.IsEmpty() && IsFilterDay(kind)) {
        if (dated) {
            if (m_weekdays.Find(FilterWeekdayOf(date)) < 0)
                return false;
        } else if (kind == kKindDay) {
            const CDataEnums& own = static_cast<const CObjPlannedDay*>(object.m_pObj)->m_weekdays;
            if (!own.IsEmpty() && !SharesWeekday(own, m_weekdays))
                return false;
        }
    }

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

bool CSchedFilter::MatchesPeriods(const CSchedTime& time) const
{
    if (time.m_start == CSchedTime::kUnset || time.m_end == CSchedTime::kUnset || time.m_start >= time.m_end
        || m_periods.IsEmpty())
        return true;
    int covered = 0;
    for (int i = 0; i < m_periods.GetCount(); ++i) {
        const auto* period = static_cast<const CObjLesson*>(m_periods.GetPtrAt(i)->m_pObj);
        if (period == nullptr || period->m_start >= period->m_end)
            continue;
        if (!time.m_obj.IsNull() && period->m_pLessonArray != nullptr
            && !GetScheduleModel().IsDayLessonArray(*period->m_pLessonArray, time.m_obj))
            continue;
        const CSchedTime overlap = CSchedTime(time.m_obj, period->m_start, period->m_end).Intersect(time);
        if (overlap.IsValid())
            covered += overlap.GetLength();
    }
    return covered > 0;
}

bool CSchedFilter::MatchesAnyObject(const CDataObjs& objects) const
{
    for (int i = 0; i < objects.GetCount(); ++i) {
        if (Matches(CSchedTime(objects.GetAt(i), CSchedTime::kUnset, CSchedTime::kUnset)))
            return true;
    }
    return false;
}

bool CSchedFilter::MatchesTerms(const CDataObjs& terms, const CDataObj& object)
{
    if (object.IsNull() || !terms.HasLiveObj())
        return true;
    const int kind = object.GetKind();
    const bool isWeek = kind == kKindWeek || kind == kKindChangesWeek;
    return AnyLiveTerm(terms, [&object, kind, isWeek](const CDataObj& term) {
        if (kind == kKindTerm)
            return object.IsSame(term);
        // Its own weeks and their days, whatever kind of object holds them.
        const CDataObj week = isWeek ? object : object.GetParent();
        if (week.IsSet() && week.GetParent().m_pObj == term.m_pObj)
            return true;
        CObjSemester* semester = AsSemester(term);
        if (semester == nullptr)
            return false;
        return isWeek ? semester->ContainsWeek(object, false) : semester->ContainsDay(object, false, false, false);
    });
}

bool CSchedFilter::TermsAllowDate(const CDataObjs& terms, const COleDateTime& date)
{
    if (!IsValidDate(date))
        return true;
    return AnyLiveTerm(terms, [&date](const CDataObj& term) {
        const CObjSemester* semester = AsSemester(term);
        return semester != nullptr
            && (semester->m_workingWeekdays.IsEmpty() || semester->m_workingWeekdays.Find(FilterWeekdayOf(date)) >= 0);
    });
}

bool CSchedFilter::TermsContainDate(const CDataObjs& terms, const COleDateTime& date)
{
    return !terms.HasLiveObj()
        || AnyLiveTerm(terms, [&date](const CDataObj& term) {
               CObjSemester* semester = AsSemester(term);
               return semester != nullptr && semester->ContainsDate(date, false, false);
           });
}

bool CSchedFilter::ListsMatch(const CDataObjs& a, const CDataObjs& b)
{
    return !a.HasLiveObj() || !b.HasLiveObj() || !a.Intersect(b).IsEmpty();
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
    weekdays.Sort(true);
    CString text;
    for (int i = 0; i < weekdays.GetCount();) {
        int last = i;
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
        if (const CObj* period = m_periods.GetPtrAt(i)->m_pObj)
            names.Add(CDataObjStr(period->m_strName));
    }
    return names.Format(CObjTextFormat());
}

CString CSchedFilter::GetDescription(bool shortNames, bool withWeekday, int style) const
{
    return JoinTexts({FormatWeeks(), FormatDates(style), FormatWeekdays(shortNames),
                      FormatObjects(shortNames, withWeekday, style), GetFirstObjectTime().Format()});
}
