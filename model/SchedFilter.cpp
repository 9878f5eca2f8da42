#include "model/SchedFilter.h"

#include "foundation/data/DataEnums.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/text/JoinTexts.h"
#include "model/DayListTexts.h"
#include "model/Obj.h"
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

bool CSchedFilter::AdmitsAny(const CDataObjs& list) const
{
    for (int i = 0; i < list.GetCount(); ++i) {
        const CDataObj& item = *list.GetPtrAt(i);
        if (item.IsNull() || item.IsDeleted())
            continue;
        const auto admits = [&item](const CDataObjs& range) { return range.IsEmpty() || item.m_pObj->IsRelatedTo(range); };
        if (admits(m_weeks) && admits(m_days))
            return true;
    }
    return false;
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

CString CSchedFilter::FormatWeekdays(bool shortNames)
{
    m_weekdays.Sort(true);
    CString text;
    for (int i = 0; i < m_weekdays.GetCount();) {
        int last = i;
        while (last + 1 < m_weekdays.GetCount() && m_weekdays.GetAt(last + 1) == m_weekdays.GetAt(last) + 1)
            ++last;
        if (!text.IsEmpty())
            text += L", ";
        text += CDataEnums::GetWeekdayName(m_weekdays.GetAt(i), shortNames);
        if (last > i)
            text += (last == i + 1 ? L", " : L" - ") + CDataEnums::GetWeekdayName(m_weekdays.GetAt(last), shortNames);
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

CString CSchedFilter::GetDescription(bool shortNames, bool withWeekday, int style)
{
    return JoinTexts({FormatWeeks(), FormatDates(style), FormatWeekdays(shortNames),
                      FormatObjects(shortNames, withWeekday, style), GetFirstObjectTime().Format()});
}
