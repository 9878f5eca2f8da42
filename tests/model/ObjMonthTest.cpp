/*
 * Checks which days a month contains, and that months and years are not written out. Containment
 * is asked with an object's reference, so both the kind of object and its date decide.
 */
#include "model/ObjDay.h"
#include "model/ObjMonth.h"
#include "model/ObjProperty.h"
#include "tests/model/TestDates.h"
#include "tests/model/TestXmlText.h"

#include <gtest/gtest.h>

namespace {

using test::Day;

TEST(Months, ContainTheDatedDaysOfTheirDates)
{
    CObjMonth january;
    january.m_startDate = Day(2024, 1, 1);
    january.m_endDate = Day(2024, 1, 31, 23, 59, 59);
    const struct {
        const char* what;
        COleDateTime date;
        bool contained;
    } cases[] = {
        {"first day", Day(2024, 1, 1), true},
        {"last day", Day(2024, 1, 31), true},
        {"the day before", Day(2023, 12, 31), false},
        {"the day after", Day(2024, 2, 1), false},
        {"generic", NoDate(), false},
    };
    for (const auto& c : cases) {
        // Both kinds of day get the same date, since a month must treat them alike.
        CObjPlannedDay planned(CDataObj{});
        CObjChangesDay changes(CDataObj{});
        planned.m_date = c.date;
        changes.m_date = c.date;
        EXPECT_EQ(january.ContainsDay(planned.m_selfRef), c.contained) << c.what;
        EXPECT_EQ(january.ContainsDay(changes.m_selfRef), c.contained) << c.what;
    }
    // A reference to something that is no day, or to nothing at all, gives false.
    EXPECT_FALSE(january.ContainsDay(january.m_selfRef));
    EXPECT_FALSE(january.ContainsDay(CDataObj()));
}

TEST(Months, WithADateThatIsNotValidContainNoDay)
{
    CObjPlannedDay day(CDataObj{});
    day.m_date = Day(2024, 1, 15);
    // Each check leaves one bound without a valid date. 15 January would fit the other bound, so a
    // missing bound makes the month empty and not open-ended.
    CObjMonth open;
    open.m_startDate = Day(2024, 1, 1);
    EXPECT_FALSE(open.ContainsDay(day.m_selfRef));
    open.m_startDate = NoDate();
    open.m_endDate = Day(2024, 1, 31, 23, 59, 59);
    EXPECT_FALSE(open.ContainsDay(day.m_selfRef));
}

TEST(Months, MonthsAndYearsAreNeverStored)
{
    CObjMonth month;
    CObjYear year;
    for (CObj* range : {static_cast<CObj*>(&month), static_cast<CObj*>(&year)}) {
        range->m_strName = L"2024";
        EXPECT_FALSE(range->IsPersistent()) << range->m_kind;
        CDataMemoryXml xml;
        // A name is set, yet the element stays bare, so WriteXml itself has to hold back.
        range->WriteXml(xml.CreateRoot(L"m"));
        EXPECT_EQ(test::XmlText(xml.GetRootElement()), "<m/>\n") << range->m_kind;
    }
    EXPECT_EQ(month.m_kind, 23);
    EXPECT_EQ(year.m_kind, 24);
    EXPECT_EQ(year.m_startDate.GetStatus(), COleDateTime::invalid);
}

}  // namespace
