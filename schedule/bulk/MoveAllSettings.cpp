/*
 * Works out which target days receive the cells of a source day, and rewrites the stored terms and
 * dates of activities to match. Each side is a date range when its term is dated and a list of
 * days otherwise, and GetTargetDays chooses the pairing from that. Dates of a source range are
 * matched by working days counted from its start, while listed source days take turns in their
 * order. Working days and planned days come from m_document, which has to be set before a date is
 * counted or mapped.
 */
#include "schedule/bulk/MoveAllSettings.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjDay.h"
#include "model/ObjProperty.h"
#include "model/ObjSemester.h"
#include "model/SchedDay.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/dates/CalendarDates.h"
#include "schedule/bulk/MoveAllDocument.h"

#include <utility>

namespace {

const COleDateTimeSpan kMoveAllOneDay(1.0);

// A dated term: its days are a range of dates rather than a count of days.
bool IsDatedTerm(const CDataObj& term)
{
    auto* semester = term.GetKind() == kKindTerm ? static_cast<CObjSemester*>(term.m_pObj) : nullptr;
    return semester != nullptr && !semester->HasLength();
}

const CDataEnums& PlannedWeekdays(const CDataObj& day)
{
    // An empty list means no restriction to FallsOnWeekdays, so a day that is not a planned day
    // fits every date.
    static const CDataEnums none;
    const auto* planned = dynamic_cast<const CObjPlannedDay*>(day.m_pObj);
    return planned != nullptr ? planned->m_weekdays : none;
}

bool FallsOnWeekdays(const CDataEnums& weekdays, const COleDateTime& date)
{
    return weekdays.IsEmpty() || weekdays.Find(WeekdayOfDate(date)) >= 0;
}

}  // namespace

CMoveAllSettings::CMoveAllSettings()
    : m_sourceStart(NoDate()), m_sourceEnd(NoDate()), m_targetStart(NoDate()), m_targetEnd(NoDate())
{
}

bool CMoveAllSettings::HasSourceRange() const
{
    return IsDatedTerm(m_sourceTerm);
}

bool CMoveAllSettings::HasTargetRange() const
{
    return IsDatedTerm(m_targetTerm);
}

void CMoveAllSettings::ComputeTargetEnd()
{
    if (!HasSourceRange() || !HasTargetRange())
        return;
    const int days = m_document->CountWorkingDays(m_sourceEnd, m_sourceStart, m_targetStart, &m_sourceWeekdays);
    m_targetEnd = m_document->AddWorkingDays(m_targetStart, days, &m_targetWeekdays);
}

COleDateTime CMoveAllSettings::MapDate(const COleDateTime& date) const
{
    // Counting uses the source weekdays, adding the target ones. Take a Monday to Friday source
    // and a Monday and Wednesday target, both starting on a Monday without holidays: the source's
    // first Wednesday counts 2, and two working days after the target start is the following
    // Monday.
    const int days = m_document->CountWorkingDays(date, m_sourceStart, m_targetStart, &m_sourceWeekdays);
    return m_document->AddWorkingDays(m_targetStart, days, &m_targetWeekdays);
}

bool CMoveAllSettings::IsSourceDay(const CDataObj& day) const
{
    if (!HasSourceRange())
        return m_sourceDays.Find(day) >= 0;
    return day.IsDatedDay() && IsInDateRange(day.GetDayDate(), m_sourceStart, m_sourceEnd);
}

bool CMoveAllSettings::IsTargetPart(const CString& title) const
{
    if (!HasTargetRange())
        return m_targetDays.Find(CDataObj(title, kKindDay)) >= 0;
    COleDateTime date;
    bool changes = false;
    // Parsing comes first because it fills date and changes. The title of a changes day is refused
    // even when its date lies in the range.
    return CObjsPlannedDays::ParseDatedDayId(title, date, changes) && !changes
        && IsInDateRange(date, m_targetStart, m_targetEnd);
}

CDataObjs CMoveAllSettings::GetTargetDays(const CDataObj& sourceDay) const
{
    if (HasSourceRange())
        return GetRangeTargetDays(sourceDay);
    if (HasTargetRange())
        return GetListToRangeDays(sourceDay);
    CDataObjs targets;
    const int sources = m_sourceDays.GetCount();
    // With 2 sources and 5 targets, the first source gets targets 0, 2 and 4 and the second gets 1
    // and 3. Testing sources first keeps i % sources from dividing by zero.
    for (int i = 0; sources > 0 && i < m_targetDays.GetCount(); ++i) {
        if (m_sourceDays.GetAt(i % sources) == sourceDay)
            targets.Add(m_targetDays.GetAt(i));
    }
    return targets;
}

CDataObjs CMoveAllSettings::GetListToRangeDays(const CDataObj& sourceDay) const
{
    CDataObjs targets;
    const int sources = m_sourceDays.GetCount();
    int at = -1;  // the source day whose turn it is, cyclically
    for (COleDateTime date = m_targetStart; sources > 0 && date <= m_targetEnd; date += kMoveAllOneDay) {
        // Each call walks the range from its start, since who gets a date depends on the turns
        // before it. The first listed day that fits opens the cycle: with a Monday day, a Tuesday
        // day and a range starting on Tuesday, the Tuesday day goes first and the Monday day waits
        // for the next Monday.
        if (at < 0) {
            for (int i = 0; i < sources && at < 0; ++i) {
                if (FallsOnWeekdays(PlannedWeekdays(m_sourceDays.GetAt(i)), date))
                    at = i;
            }
            if (at < 0)
                continue;
        }
        const CDataObj& turn = m_sourceDays.GetAt(at);
        const CDataEnums& weekdays = PlannedWeekdays(turn);
        if (!FallsOnWeekdays(weekdays, date))
            continue;
        if (m_document->IsWorkingDay(date, &m_targetWeekdays)) {
            if (turn == sourceDay && m_document->IsWorkingDay(date, &weekdays))
                targets.Add(GetDateDay(date));
            at = (at + 1) % sources;
        } else if (!weekdays.IsEmpty()) {
            // A day bound to weekdays gives up its turn when its date is no working day, so the
            // following days keep their own weekdays. A day without weekdays keeps its turn and
            // takes the next working date.
            at = (at + 1) % sources;
        }
    }
    return targets;
}

CDataObjs CMoveAllSettings::GetRangeTargetDays(const CDataObj& sourceDay) const
{
    if (!sourceDay.IsDatedDay())
        return CDataObjs();
    if (HasTargetRange())
        return CDataObjs(GetDateDay(MapDate(sourceDay.GetDayDate())));
    const int n = m_document->CountWorkingDays(sourceDay.GetDayDate(), m_sourceStart, m_targetStart, &m_sourceWeekdays);
    // The count serves as the index: with 3 target days, the source start takes day 0, while a
    // date counting 3 has no target.
    return n >= 0 && n < m_targetDays.GetCount() ? CDataObjs(m_targetDays.GetAt(n)) : CDataObjs();
}

CDataObj CMoveAllSettings::GetDateDay(const COleDateTime& date) const
{
    // The create flag means that merely asking for target days can add planned days to the
    // document, although these methods are const.
    const CSchedDay* day = m_document->GetDateSchedule(date, false, true);
    return day != nullptr ? day->m_day : CDataObj();
}

bool CMoveAllSettings::IsSameTerm() const
{
    return m_sourceTerm.IsSet() && m_sourceTerm == m_targetTerm;
}

bool CMoveAllSettings::ExtendsTerm() const
{
    const auto* term = IsSameTerm() ? dynamic_cast<const CObjSemester*>(m_sourceTerm.m_pObj) : nullptr;
    if (term == nullptr || !IsValidDate(m_targetStart) || !IsValidDate(term->m_startDate))
        return false;
    return m_targetStart < term->m_startDate || (IsValidDate(term->m_endDate) && m_targetStart > term->m_endDate);
}

bool CMoveAllSettings::AdjustTerms(CDataXml::xml_node element) const
{
    const CString before = element.find_attribute(L"y").value_or_null();
    CDataObjs terms(before, kKindTerm);
    bool restricted = false;
    for (int i = 0; i < terms.GetCount(); ++i)
        restricted = restricted || (terms.GetAt(i).IsSet() && !terms.GetAt(i).IsDeleted());
    // New activities take just the target term. A move does the same only when a live term is
    // listed, and a plain copy then adds source and target to the list. Without a live term, move
    // and copy leave the list as it is.
    if (m_mode == kModeCopyNew || (m_mode == kModeMove && restricted)) {
        terms = CDataObjs(m_targetTerm);
    } else if (m_mode == kModeCopy && restricted) {
        terms.Add(m_sourceTerm);
        terms.Add(m_targetTerm);
    }
    const CString after = terms.GetText();
    if (after == before)
        return false;
    element.get_attribute_or_add(L"y").set_value(after);
    return true;
}

bool CMoveAllSettings::AdjustActivityElement(CDataXml::xml_node old, CDataXml::xml_node element) const
{
    bool wrote = false;
    if (IsSameTerm() && !old.empty() && CString(old.find_attribute(L"y").value_or_null()).IsEmpty()) {
        old.get_attribute_or_add(L"y").set_value(m_sourceTerm.GetText());
        wrote = true;
    }
    // AdjustTerms stands left of || so that it runs even when the old element was already written.
    wrote = AdjustTerms(element) || wrote;
    if (!HasSourceRange() || !HasTargetRange())
        return wrote;
    for (const auto& [key, propId] : {std::pair{L"H", kPropFromDate}, std::pair{L"J", kPropToDate}}) {
        CDataXml::xml_attribute attribute = element.find_attribute(key);
        if (attribute.value_or_null() == nullptr)
            continue;
        COleDateTime date = NoDate();
        CObjProperty(propId, nullptr).FromText(attribute.value_or_null(), 0).CopyValueTo(&date);
        // Each date is tested alone: a from date before the source range stays, while a to date
        // inside it is mapped.
        if (!IsValidDate(date) || !IsInDateRange(date, m_sourceStart, m_sourceEnd))
            continue;
        COleDateTime target = MapDate(date);
        const CObjProperty mapped(propId, &target);
        attribute.set_value(mapped.ToText(0));
        wrote = true;
    }
    return wrote;
}
