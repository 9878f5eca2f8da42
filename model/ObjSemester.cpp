/*
 * Answers which days and weeks belong to a term, first by parentage and then by its date range and
 * working weekdays. GetMemberPtr exposes the fields by property id, and OnPropertyChanged then
 * settles the dates and marks the calendar trees for filling. Whether the term has live days is
 * counted afresh from its children; m_hadLength remembers the last answer so that changes below
 * the term refresh the trees when that answer turns.
 */
#include "model/ObjSemester.h"

#include "foundation/calendar/WeekArithmetic.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/LeadingNumber.h"
#include "model/dates/CalendarDates.h"

#include <optional>

namespace {

// The first or last date of a week of either kind; null for any other object.
const COleDateTime* WeekDate(const CDataObj& week, int propId)
{
    const int kind = week.GetKind();
    if (kind != kKindWeek && kind != kKindChangesWeek)
        return nullptr;
    // GetMemberPtr returns an untyped pointer, so the cast holds for ids that name a date; the
    // callers here pass the first and the last date.
    return static_cast<const COleDateTime*>(week.m_pObj->GetMemberPtr(propId));
}

}  // namespace

CObjSemester::CObjSemester() : CObj(kKindTerm)
{
    m_treeExpanded = true;
}

void* CObjSemester::GetMemberPtr(int propId)
{
    // A null result means that the id names neither end of the range, and the lookup goes on with
    // the other members.
    if (COleDateTime* date = GetRangeDateMember(propId, m_startDate, m_endDate))
        return date;
    switch (propId) {
    case kPropTermWeekdays:
        return &m_workingWeekdays;
    case kPropTermYear:
        return &m_strYear;
    case kPropTermType:
        return &m_strType;
    default:
        return CObj::GetMemberPtr(propId);
    }
}

void CObjSemester::OnPropertyChanged(int propId)
{
    if (propId == kPropDeleted && IsDeleted())
        DeleteChildren();
    // The dates are moved before the base class hears of the change and before the trees are
    // marked, so both meet the settled range.
    MoveRangeDate(propId, m_startDate, m_endDate);
    CObj::OnPropertyChanged(propId);
    if (propId == kPropTermWeekdays || propId == kPropStartDate || propId == kPropEndDate)
        RefreshCalendarTrees();
}

void CObjSemester::OnDescendantChanged(CObj* changed, bool direct, int propId)
{
    CObj::OnDescendantChanged(changed, direct, propId);
    UpdateLengthCache();
}

void CObjSemester::InvalidateDescendants()
{
    CObj::InvalidateDescendants();
    UpdateLengthCache();
}

int CObjSemester::CompareTo(CObj* other)
{
    if (const auto* term = dynamic_cast<const CObjSemester*>(other)) {
        // An empty result leaves the order to the base class, as does an object that is not a
        // term.
        if (const std::optional<int> order = CompareDateRanges(m_startDate, m_endDate, term->m_startDate, term->m_endDate))
            return *order;
    }
    return CObj::CompareTo(other);
}

void CObjSemester::ReadXml(CDataXml::xml_node element)
{
    CObj::ReadXml(element);
    const LPCTSTR dates = element.find_attribute(kDatesAttribute).value_or_null();
    // A missing attribute reads as an ordinary term, so the pointer is tested before the number is
    // read.
    m_isDatesTerm = dates != nullptr && ReadLeadingInt(dates) != 0;
}

void CObjSemester::WriteXml(CDataXml::xml_node element)
{
    CObj::WriteXml(element);
    element.get_attribute_or_add(kDatesAttribute).set_value(m_isDatesTerm ? L"1" : L"0");
}

bool CObjSemester::IsWorkingWeekday(const CDataEnums& weekdays, const COleDateTime& date)
{
    // With 1 to 5 in the list, a Saturday gives 6, is not found and is refused.
    return weekdays.IsEmpty() || weekdays.Find(WeekdayOfDate(date)) >= 0;
}

bool CObjSemester::ContainsDate(const COleDateTime& date, bool ignoreWeekdays, bool wholeWeeks)
{
    if (!ignoreWeekdays && !IsWorkingWeekday(m_workingWeekdays, date))
        return false;
    // A date is widened to its week only when it is valid; an unset one is passed on as it is. A
    // term that starts in the middle of a week takes in the earlier days of that week when
    // wholeWeeks is set.
    const COleDateTime first = wholeWeeks && IsValidDate(m_startDate) ? GetWeekStart(m_startDate) : m_startDate;
    const COleDateTime last = wholeWeeks && IsValidDate(m_endDate) ? GetWeekEnd(m_endDate) : m_endDate;
    return IsInDateRange(date, first, last);
}

bool CObjSemester::ContainsDay(const CDataObj& day, bool ignoreWeekdays, bool wholeWeeks, bool datedOnlyWithoutDays)
{
    if (day.IsNull())
        return false;
    // A day hangs below a week and the week below its term, so two steps up reach the term. Such a
    // day belongs whatever its weekday and whatever the flags say.
    if (day.GetParent().GetParent().m_pObj == this)
        return true;
    switch (day.GetKind()) {
    case kKindDay:
        // An undated day of some other term has no date to compare and is refused here. HasLength
        // walks the weeks, so it is evaluated after the flag.
        if (!day.IsDatedDay() || (datedOnlyWithoutDays && HasLength()))
            return false;
        return ContainsDate(day.GetDayDate(), ignoreWeekdays, wholeWeeks);
    case kKindChangesDay:
        return ContainsDate(day.GetDayDate(), ignoreWeekdays, wholeWeeks);
    default:
        return false;
    }
}

bool CObjSemester::ContainsWeek(const CDataObj& week, bool onlyWithoutDays)
{
    if (week.IsNull())
        return false;
    if (week.GetParent().m_pObj == this)
        return true;
    const COleDateTime* first = WeekDate(week, kPropStartDate);
    const COleDateTime* last = WeekDate(week, kPropEndDate);
    // WeekDate gives null for an object that is not a week, so the pointers are tested before they
    // are read. A range that runs backwards is refused as well.
    if (first == nullptr || last == nullptr || !IsValidDate(*first) || !IsValidDate(*last) || *first > *last)
        return false;
    if (onlyWithoutDays && HasLength())
        return false;
    // Steps a day at a time with both ends included, so a week from Monday to Sunday takes at most
    // seven tests. Weekdays are ignored: a week that touches the term on a day off still counts.
    for (COleDateTime date = *first; date <= *last; date += COleDateTimeSpan(1, 0, 0, 0)) {
        if (ContainsDate(date, true, false))
            return true;
    }
    return false;
}

void CObjSemester::CollectRefs(CDataObjs& out)
{
    // The list is emptied ahead of the early return, so the caller finds no leftovers from an
    // earlier use.
    out.RemoveAll(true);
    if (m_isDatesTerm || IsDeleted())
        return;
    const CDataObjs& weeks = *GetChildren();
    for (int i = 0; i < weeks.GetCount(); ++i)
        out.AddArray(weeks.GetPtrAt(i)->m_pObj->GetChildren()->SelectLive());
}

int CObjSemester::CountDays()
{
    if (m_isDatesTerm || IsDeleted())
        return 0;
    int days = 0;
    const CDataObjs& weeks = *GetChildren();
    // Follows the same weeks under the same conditions as CollectRefs, so the two must change
    // together. Weeks with 5 and 3 live days give 8.
    for (int i = 0; i < weeks.GetCount(); ++i)
        days += weeks.GetPtrAt(i)->m_pObj->GetChildren()->CountLive();
    return days;
}

bool CObjSemester::HasLength()
{
    return CountDays() > 0;
}

void CObjSemester::UpdateLengthCache()
{
    const bool hasLength = HasLength();
    // Going from no live day to one passes this test and refreshes the trees; going from one to
    // two ends here.
    if (hasLength == m_hadLength)
        return;
    m_hadLength = hasLength;
    RefreshCalendarTrees();
}

void CObjSemester::RefreshCalendarTrees()
{
    for (int i = 0; i < m_treeNodes.GetCount(); ++i) {
        auto* tree = static_cast<CDataTree*>(m_treeNodes.GetAt(i)->GetTree());
        // The term can have nodes in several trees, and those with another id are left alone.
        // Marking the tree does not fill it, so a run of changes costs little.
        if (tree->GetId() == kCalendarTreeId)
            tree->SetFillPending(true);
    }
}
