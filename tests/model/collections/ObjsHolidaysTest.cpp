/*
 * Checks the holidays collection of a planned calendar: its identity, which holidays hold or block
 * a date, what counts as a working day, deletion, and the XML round trip. The queries skip
 * holidays marked as deleted, although these stay in the collection. Where several holidays block
 * a date, the one created first is the answer.
 */
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjHoliday.h"
#include "model/ObjProperty.h"
#include "model/collections/ObjsHolidays.h"
#include "tests/model/TestDates.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestXmlText.h"
#include "tests/model/collections/TestPlannedCalendar.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::Day;

class Holidays : public testing::Test {
protected:
    test::TestInstitution school;
    // The order of the members matters: the calendar is built on the school, and holidays refers
    // into the calendar.
    test::TestPlannedCalendar calendar{school};
    CObjsHolidays& holidays = calendar.days.m_holidays;
};

TEST_F(Holidays, TheCollectionStandsForAllHolidaysAndIsNoPartOfTheDays)
{
    EXPECT_EQ(holidays.m_nItemKind, kKindHoliday);
    EXPECT_EQ(holidays.m_strTag, L"HO");
    EXPECT_EQ(holidays.m_strItemTag, L"ho");
    EXPECT_EQ(holidays.m_strId, L"holidays");
    EXPECT_EQ(holidays.m_strName, L"Holidays");
    EXPECT_FALSE(holidays.IsPersistent());
    CString attributes;
    for (int i = 0; i < holidays.m_infos.GetCount(); ++i)
        attributes += holidays.m_infos.GetAt(i)->m_strAttr + L" ";
    EXPECT_EQ(attributes, L"i x N k H J I E b ");
    // A new holiday blocks its dates until told otherwise.
    EXPECT_TRUE(CObjHoliday().m_blocks);
}

TEST_F(Holidays, AnswerWhichOfThemHoldADateAndWhichBlockIt)
{
    // H1 has no end date and does not block. H2 lasts from the 1st to the last second of the 3rd.
    // H3 is deleted and must not turn up in any answer. H4 starts on the 2nd, inside H2.
    CObjHoliday& open = calendar.AddHoliday(L"H1", Day(2024, 5, 1), NoDate(), false);
    CObjHoliday& closed = calendar.AddHoliday(L"H2", Day(2024, 5, 1), Day(2024, 5, 3, 23, 59, 59));
    CObjHoliday& gone = calendar.AddHoliday(L"H3", Day(2024, 5, 1));
    gone.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    CObjHoliday& later = calendar.AddHoliday(L"H4", Day(2024, 5, 2));
    CDataObj found = open.m_selfRef;

    // Passing false collects every holiday that holds the date, passing true just the blocking
    // ones, which leaves out H1.
    EXPECT_EQ(holidays.CollectForDate(Day(2024, 5, 1, 12, 0), false), test::List({&open, &closed}, 1));
    EXPECT_EQ(holidays.CollectForDate(Day(2024, 5, 1, 12, 0), true), test::List({&closed}, 1));
    EXPECT_TRUE(holidays.CollectForDate(NoDate(), false).IsEmpty());
    EXPECT_TRUE(holidays.FindBlocking(Day(2024, 5, 2), &found));
    EXPECT_EQ(found.m_pObj, &closed) << "the first in creation order";
    // At this point found still refers to H2, so a search without a result has to reset it. The
    // caller may also pass null when the holiday itself does not matter.
    EXPECT_FALSE(holidays.FindBlocking(Day(2024, 5, 4), &found));
    EXPECT_TRUE(found.IsNull());
    EXPECT_FALSE(holidays.FindBlocking(NoDate(), nullptr));
    // With H2 deleted, H4 becomes the first to block the 2nd, and on the 1st the open H1 is all
    // that remains.
    closed.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    EXPECT_TRUE(holidays.FindBlocking(Day(2024, 5, 2), &found));
    EXPECT_EQ(found.m_pObj, &later);
    EXPECT_FALSE(holidays.FindBlocking(Day(2024, 5, 1), nullptr)) << "only a holiday that does not block is left";
}

TEST_F(Holidays, AWorkingDayFallsOnAWeekdayGivenAndNoHolidayBlocksIt)
{
    calendar.AddHoliday(L"H1", Day(2024, 5, 1));  // a Wednesday
    const CDataEnums weekdays{test::kMon, test::kTue};
    // An empty set limits nothing, just like a null pointer: 4 May 2024 is a Saturday and still
    // counts as a working day.
    const CDataEnums none;
    const struct {
        const char* what;
        COleDateTime date;
        const CDataEnums* weekdays;
        bool working;
    } cases[] = {
        {"a blocked day", Day(2024, 5, 1), nullptr, false},
        {"a free day without weekdays", Day(2024, 5, 2), nullptr, true},
        {"an empty set of weekdays", Day(2024, 5, 4), &none, true},
        {"a weekday of the set", Day(2024, 4, 30), &weekdays, true},
        {"a weekday outside the set", Day(2024, 5, 2), &weekdays, false},
    };
    // With Monday and Tuesday given, 30 April 2024 is a Tuesday and passes, while 2 May is a
    // Thursday and fails though no holiday blocks it.
    for (const auto& c : cases)
        EXPECT_EQ(holidays.IsWorkingDay(c.date, c.weekdays), c.working) << c.what;
}

TEST_F(Holidays, DeletingTheCollectionDeletesEveryHoliday)
{
    CObjHoliday& first = calendar.AddHoliday(L"H1", Day(2024, 5, 1));
    CObjHoliday& second = calendar.AddHoliday(L"H2", Day(2024, 12, 24));
    // The deletion is passed on to the holidays and the collection itself stays unmarked, whereas
    // a new name is applied to the collection.
    holidays.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    EXPECT_TRUE(first.IsDeleted());
    EXPECT_TRUE(second.IsDeleted());
    EXPECT_FALSE(holidays.m_deleted);
    holidays.SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"Closed")));
    EXPECT_EQ(holidays.m_strName, L"Closed");
}

TEST_F(Holidays, ThePartReadsBackAsItWasWritten)
{
    const std::string stored =
        "<HO>\n"
        "\t<ho i=\"H1\" N=\"May Day\" H=\"1/5/2024\" b=\"1\"/>\n"
        "\t<ho i=\"H2\" N=\"Winter\" H=\"23/12/2024\" J=\"3/1/2025\" I=\"8:00\" E=\"12:00\" b=\"0\"/>\n"
        "</HO>\n";
    CDataContainerFile container;
    container.WriteXml(test::ParseXml(stored), CString());
    // Marked beforehand, so that the load has to clear the mark.
    holidays.SetModified(true);
    holidays.LoadXml(container);
    ASSERT_EQ(holidays.m_list.GetCount(), 2);
    EXPECT_FALSE(holidays.IsModified());
    const auto& winter = *static_cast<CObjHoliday*>(holidays.m_list.GetTail());
    // Dates are stored as day/month/year, and an end date is read as the last second of its day:
    // "3/1/2025" becomes 3 January 2025, 23:59:59. Times are minutes after midnight, so "8:00"
    // becomes 480.
    EXPECT_EQ(winter.m_endDate, Day(2025, 1, 3, 23, 59, 59));
    EXPECT_EQ(winter.m_startTime, 480);
    EXPECT_FALSE(winter.m_blocks);

    CDataContainerFile unchanged;
    holidays.SaveXml(unchanged);
    EXPECT_FALSE(unchanged.ReadXml(L"HO").GetRootElement().has_name()) << "nothing changed, nothing written";
    holidays.SetModified(true);
    CDataContainerFile saved;
    holidays.SaveXml(saved);
    EXPECT_EQ(test::XmlText(saved.ReadXml(L"HO").GetRootElement()), stored);
    EXPECT_FALSE(holidays.IsModified());
}

}  // namespace
