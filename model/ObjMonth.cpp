/*
 * Gives months and years no stored form: IsPersistent answers false and the XML methods do
 * nothing, so the one working test here is that of a day against a month's dates.
 */
#include "model/ObjMonth.h"

#include "foundation/data/ObjKinds.h"
#include "model/ObjDay.h"
#include "model/dates/CalendarDates.h"

CObjMonth::CObjMonth() : CObj(kKindMonth) {}

bool CObjMonth::IsPersistent()
{
    return false;
}

void CObjMonth::ReadXml(CDataXml::xml_node) {}

void CObjMonth::WriteXml(CDataXml::xml_node) {}

bool CObjMonth::ContainsDay(const CDataObj& day)
{
    const CObjDay* dated = CObjDay::FromRef(day);
    // Both ends start as NoDate, so they are checked before the range test.
    return dated != nullptr && dated->IsDated() && IsValidDate(m_startDate) && IsValidDate(m_endDate)
        && IsInDateRange(dated->m_date, m_startDate, m_endDate);
}

CObjYear::CObjYear() : CObj(kKindYear) {}

bool CObjYear::IsPersistent()
{
    return false;
}

void CObjYear::ReadXml(CDataXml::xml_node) {}

void CObjYear::WriteXml(CDataXml::xml_node) {}
