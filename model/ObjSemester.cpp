#include "model/ObjSemester.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/LeadingNumber.h"
#include "model/dates/CalendarDates.h"

#include <optional>

namespace {

const wchar_t kDatesAttribute[] = L"dates";

}  // namespace

CObjSemester::CObjSemester() : CObj(kKindTerm)
{
    m_treeExpanded = true;
}

void* CObjSemester::GetMemberPtr(int propId)
{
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

int CObjSemester::CompareTo(CObj* other)
{
    if (const auto* term = dynamic_cast<const CObjSemester*>(other)) {
        if (const std::optional<int> order = CompareDateRanges(m_startDate, m_endDate, term->m_startDate, term->m_endDate))
            return *order;
    }
    return CObj::CompareTo(other);
}

void CObjSemester::ReadXml(CDataXml::xml_node element)
{
    CObj::ReadXml(element);
    const LPCTSTR dates = CDataXml::xml_attribute(element.find_attribute_record(kDatesAttribute)).value_or_null();
    m_isDatesTerm = dates != nullptr && ReadLeadingInt(dates) != 0;
}

void CObjSemester::WriteXml(CDataXml::xml_node element)
{
    CObj::WriteXml(element);
    element.get_attribute_or_add(kDatesAttribute).set_value(m_isDatesTerm ? L"1" : L"0");
}
