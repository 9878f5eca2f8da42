/*
 * Implements the days of a timetable, where a valid m_date is the one mark that tells a dated day
 * from a generic one. That test decides how a day is identified, compared and stored, and whether
 * a planned day enters a tree. SetDatedDayDate sets the date together with the names and order
 * number derived from it, and reading a planned day with a stored date goes through it too.
 * Planned days add editable weekdays and follow the deletion of their week and term, while changes
 * days derive their weekday from the date and leave XML untouched.
 */
#include "model/ObjDay.h"

#include "foundation/calendar/HebrewCalendar.h"
#include "foundation/data/DataEnums.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/log/UtilLogs.h"
#include "foundation/text/UtilString.h"
#include "model/SchedDay.h"
#include "model/dates/CalendarDates.h"
#include "model/dates/DateTexts.h"
#include "vocabulary/ProgramLanguage.h"

#include <typeinfo>

namespace {

constexpr int kSunday = 0;
constexpr int kSaturday = 6;
// Phrases of the weekdays, Sunday first.

// Order numbers of dated days count the days from 1 January 1900.
const COleDateTime& FirstDayOfOrder()
{
    // Built on the first call, so it does not depend on the order in which static objects of other
    // files are initialised.
    static const COleDateTime first(1900, 1, 1, 0, 0, 0);
    return first;
}

// The weekday that the name names, in full or short; -1 for none.
int WeekdayOfName(const CString& name)
{
    // The first match wins, going from Sunday on; since the failure value -1 lies below kSunday,
    // callers can test for a weekday with >= 0.
    for (int weekday = kSunday; weekday <= kSaturday; ++weekday) {
        if (CompareNaturalText(name, CDataEnums::GetWeekdayName(weekday, true)) == 0
            || CompareNaturalText(name, CDataEnums::GetWeekdayName(weekday, false)) == 0)
            return weekday;
    }
    return -1;
}

}  // namespace

CObjDay::CObjDay(int kind) : CObj(kind) {}

CObjDay::~CObjDay()
{
    // The link must be null or point to a record that still exists, because the destructor writes
    // through it.
    if (m_pLinkedRef != nullptr)
        m_pLinkedRef->m_day = CDataObj();
}

CObjDay* CObjDay::FromRef(const CDataObj& ref)
{
    CObj* obj = ref.m_pObj;
    if (obj == nullptr)
        return nullptr;
    // The calendar's own classes are known by their type alone, without the hierarchy search of a cast:
    // filing and reading cells ask for their days' objects all the time.
    const std::type_info& type = typeid(*obj);
    // An exact type match misses classes derived further, so those fall through to the
    // dynamic_cast below. The null test has to come first, as typeid of a dereferenced null
    // pointer throws.
    if (type == typeid(CObjPlannedDay))
        return static_cast<CObjPlannedDay*>(obj);
    if (type == typeid(CObjChangesDay))
        return static_cast<CObjChangesDay*>(obj);
    return dynamic_cast<CObjDay*>(obj);
}

bool CObjDay::IsDated() const
{
    return IsValidDate(m_date);
}

void CObjDay::SetDatedDayDate(const COleDateTime& date)
{
    m_date = date;
    // 1 January 1900 gets 0 and 2 January 1900 gets 1.
    m_order = DaysBetween(date, FirstDayOfOrder());
    m_strShortName = FormatDate(date, true, true, true, nullptr);
    m_strName = FormatDate(date, false, true, true, nullptr);
}

CString CObjDay::GetName()
{
    if (IsDated())
        return FormatDayId(m_date);
    CString order;
    // Padding to five digits makes text order agree with number order for 0 to 99999; a longer
    // number is written in full, not cut.
    order.Format(L"%.5d", m_order);
    return order;
}

bool CObjDay::IsPersistent()
{
    return !IsDated();
}

CObjProperty& CObjDay::GetPropertyValue(CObjProperty& out, int propId)
{
    if (propId != kPropCultureDate)
        return CObj::GetPropertyValue(out, propId);
    const bool hebrew = IsDated() && g_programLanguage.IsHebrew();
    // Without a Hebrew date the answer is an empty text under the asked id, and the base class is
    // not consulted.
    out = CObjProperty(propId, CObjPropertyValue(hebrew ? HebrewDateText(m_date) : CString()));
    return out;
}

int CObjDay::CompareTo(CObj* other)
{
    // The cast yields null for a null pointer or an object that is no day, so both reach the base
    // comparison, as does a dated day against a generic one.
    const auto* otherDay = dynamic_cast<const CObjDay*>(other);
    if (IsDated() && otherDay != nullptr && otherDay->IsDated())
        return MinutesBetween(m_date, otherDay->m_date);
    return CObj::CompareTo(other);
}

CObjPlannedDay::CObjPlannedDay(const CDataObj& week) : CObjDay(kKindDay)
{
    SetParent(week, false);
}

void CObjPlannedDay::InsertInTree(CDataTree* tree, HTREEITEM after, bool select, bool sorted)
{
    if (!IsDated())
        CObjDay::InsertInTree(tree, after, select, sorted);
}

void* CObjPlannedDay::GetMemberPtr(int propId)
{
    switch (propId) {
    case kPropSameDayAs:
        return &m_sameDayAs;
    case kPropDayWeekdays:
        return &m_weekdays;
    default:
        return CObjDay::GetMemberPtr(propId);
    }
}

void CObjPlannedDay::OnPropertyChanged(int propId)
{
    if (propId == kPropDayWeekdays) {
        // Files keep weekdays ascending, as the base change step sorts every list; sorting them into
        // the order of the week first would be undone there.
        for (int i = m_weekdays.GetCount() - 1; i >= 0; --i) {
            const int weekday = m_weekdays.GetAt(i);
            if (weekday < kSunday || weekday > kSaturday)
                m_weekdays.RemoveAt(i, false);
        }
    } else if ((propId == kPropName || propId == kPropShortName) && m_weekdays.IsEmpty()) {
        // The full name is what gets matched, even when the short name is the one that changed.
        // Weekdays already present are never replaced, because this branch needs an empty list.
        const int weekday = WeekdayOfName(m_strName);
        if (weekday >= 0)
            SetPropertyValue(CObjProperty(kPropDayWeekdays, CObjPropertyValue(CDataEnums{weekday})));
    }
    // The base step comes last, so it works on the list after foreign numbers are gone.
    CObjDay::OnPropertyChanged(propId);
}

bool CObjPlannedDay::IsDeleted()
{
    // Worked out afresh on each call and not written to the day's own mark, so a day that was not
    // deleted itself comes back once its week and term are restored.
    const CDataObj week = GetParent();
    return CObjDay::IsDeleted() || week.IsDeleted() || week.GetParent().IsDeleted();
}

void CObjPlannedDay::ReadXml(CDataXml::xml_node element)
{
    CObjDay::ReadXml(element);
    const LPCTSTR text = element.find_attribute(kDateAttribute).value_or_null();
    // A day without the attribute stays generic.
    if (text == nullptr)
        return;
    COleDateTime date;
    // An unreadable date is logged and the rest of the element is kept; the day then stays generic
    // instead of failing the load.
    if (!IsValidDate(ParseDate(date, text, true))) {
        WriteLog4(g_logsFile, kLogWarning, CString(), L"A day's date that names no day is ignored:", text, L"of",
                  m_strId);
        return;
    }
    // Must follow the base read, so that the names and order number taken from the date replace
    // those the element supplied.
    SetDatedDayDate(date);
}

void CObjPlannedDay::WriteXml(CDataXml::xml_node element)
{
    CObjDay::WriteXml(element);
    // Written day first, the order ReadXml parses.
    if (IsDated())
        element.get_attribute_or_add(kDateAttribute).set_value(FormatDateDMY(m_date));
}

CObjChangesDay::CObjChangesDay(const CDataObj& week) : CObjDay(kKindChangesDay)
{
    SetParent(week, false);
}

void CObjChangesDay::InsertInTree(CDataTree*, HTREEITEM, bool, bool) {}

bool CObjChangesDay::IsPersistent()
{
    return false;
}

void* CObjChangesDay::GetMemberPtr(int propId)
{
    return propId == kPropDayDate ? &m_date : CObjDay::GetMemberPtr(propId);
}

CObjProperty& CObjChangesDay::GetPropertyValue(CObjProperty& out, int propId)
{
    if (propId != kPropDayWeekdays || !IsDated())
        return CObjDay::GetPropertyValue(out, propId);
    // Computed from the date on each request, as this class keeps no weekday list: 5 January 2024,
    // a Friday, gives a list holding just 5.
    out = CObjProperty(propId, CObjPropertyValue(CDataEnums{WeekdayOfDate(m_date)}));
    return out;
}

void CObjChangesDay::ReadXml(CDataXml::xml_node) {}

void CObjChangesDay::WriteXml(CDataXml::xml_node) {}
