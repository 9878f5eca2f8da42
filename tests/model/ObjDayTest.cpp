/*
 * Checks planned days and changes days, which are either generic, carrying a name and weekdays, or
 * dated, carrying a calendar date. Having a date decides how a day is named, ordered, stored and
 * compared, so many of the cases set a date and then read those results. The fixture builds a
 * school, a term and a week, and days are added below that week or read from XML text. Date
 * settings, the vocabulary and the writing direction are state of the whole process, so cases that
 * depend on them set them first.
 */
#include "foundation/calendar/HebrewCalendar.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjDay.h"
#include "model/ObjProperty.h"
#include "model/ObjWeek.h"
#include "model/dates/DateSettings.h"
#include "platform/win/Resources.h"
#include "tests/model/TestCalendar.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestXmlText.h"
#include "tests/support/StringPrinter.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>

namespace {

using test::Day;

// Returns "(none)" when the property has no value, which keeps a missing value apart from an empty
// text. The cast holds only for properties whose value is a text, so callers must pass no others.
CString Text(CObj& obj, int propId)
{
    CObjProperty value;
    obj.GetPropertyValue(value, propId);
    return value.HasValue() ? *static_cast<const CString*>(value.GetValuePtr()) : CString(L"(none)");
}

// Joins the numbers in stored order without sorting, so a comparison with "0,2,6" checks the order
// as well as the content. An empty set gives an empty text.
CString Weekdays(const CDataEnums& weekdays)
{
    CString text;
    for (int i = 0; i < weekdays.GetCount(); ++i)
        text += (i > 0 ? L"," : L"") + CString(std::to_wstring(weekdays.GetAt(i)).c_str());
    return text;
}

class Days : public testing::Test {
protected:
    // A day read from the element's attributes, as the days part is read.
    CObjPlannedDay& ReadDay(const std::string& element)
    {
        auto* day = new CObjPlannedDay(week.m_selfRef);
        const CDataMemoryXml xml = test::ParseXml(element);
        day->ReadXml(xml.GetRootElement());
        // The identifier comes from the element, so it is known only after the read.
        const CString id = day->m_strId;
        return test::TestCalendar::Take(calendar.days, day, id);
    }

    // The order of these members matters: the calendar is built on the school, and the term and
    // week references are initialised by calls on the calendar.
    test::TestInstitution school;
    test::TestCalendar calendar{school};
    CObjSemester& term = calendar.AddTerm(L"Y1");
    CObjPlannedWeek& week = calendar.AddWeek(term, L"W1");
};

TEST_F(Days, ANewPlannedDayIsGenericStoredAndNamedByItsOrderNumber)
{
    CObjPlannedDay fresh(week.m_selfRef);
    EXPECT_FALSE(fresh.IsDated());
    EXPECT_TRUE(fresh.IsPersistent());
    EXPECT_EQ(fresh.GetName(), CString(L"00000"));
    EXPECT_EQ(Text(fresh, kPropCultureDate), CString());
    EXPECT_TRUE(fresh.GetParent().IsSame(week.m_selfRef));
    fresh.m_order = 3;
    EXPECT_EQ(fresh.GetName(), CString(L"00003"));
    // Takes the parent away while the week still exists, because this day is a local object that
    // was put into no collection.
    fresh.SetParents(CDataObjs(), false);

    // Cleared first, so that only the day added next can have set the flag.
    calendar.days.SetModified(false);
    calendar.AddDay(week, L"D1", L"Monday");
    EXPECT_TRUE(calendar.days.IsModified());
}

TEST_F(Days, ADateAttributeIsReadDayFirstWhateverTheUsersDateOrder)
{
    struct Case {
        int order;
        const wchar_t* shortName;
        const wchar_t* name;
    };
    // The attribute 5/1/2024 means 5 January in every row, although a month-first reading would
    // give 1 May. Only the two display texts follow the user's order.
    const Case cases[] = {
        {kDateOrderDayMonthYear, L"05/01/2024", L"F, 5 Jan 2024"},
        {kDateOrderMonthDayYear, L"01/05/2024", L"F, Jan 5, 2024"},
        {kDateOrderYearMonthDay, L"2024/01/05", L"F, Jan 5, 2024"},
    };
    for (const Case& c : cases) {
        SetDateSettings({c.order, true, false});
        CObjPlannedDay& day = ReadDay(R"(<d i="D7" N="Monday" w="W1" date="5/1/2024"/>)");
        EXPECT_EQ(day.m_date, Day(2024, 1, 5)) << c.order;
        // The order number replaces any count within the week: 5 January 2024 lies 45294 days
        // after 1 January 1900.
        EXPECT_EQ(day.m_order, 45294) << c.order;
        EXPECT_EQ(day.GetName(), CString(L"20240105")) << c.order;
        EXPECT_EQ(day.m_strShortName, CString(c.shortName)) << c.order;
        // The element also says N="Monday", but the date supplies the name, and that date is a
        // Friday.
        EXPECT_EQ(day.m_strName, CString(c.name)) << c.order;
        EXPECT_TRUE(day.GetParent().IsSame(week.m_selfRef)) << c.order;
        EXPECT_FALSE(day.IsPersistent()) << c.order;
        // The next round reads the same identifier again, so this day has to leave the collection
        // first.
        calendar.days.Remove(&day, false);
    }
}

TEST_F(Days, OrderNumbersCountWholeDaysFrom1January1900)
{
    // OLE dates count from 30 December 1899, so the order number is the OLE day less 2: 17 March
    // 2020 is 43907 there and 43905 here. Earlier dates give negative numbers.
    const struct {
        const char* date;
        int order;
    } cases[] = {
        {"1/1/1900", 0}, {"2/1/1900", 1}, {"31/12/1899", -1}, {"30/12/1899", -2}, {"17/3/2020", 43905},
    };
    for (const auto& c : cases) {
        CObjPlannedDay& day = ReadDay(std::string(R"(<d i="D" date=")") + c.date + R"("/>)");
        EXPECT_EQ(day.m_order, c.order) << c.date;
        calendar.days.Remove(&day, false);
    }
}

TEST_F(Days, ADateThatNamesNoDayLeavesTheDayGeneric)
{
    // A day missing from its month, a word and an empty text are treated alike: the date is
    // dropped, and the name from the element stays, as does the day's place in storage.
    for (const char* date : {"31/2/2024", "soon", ""}) {
        CObjPlannedDay& day = ReadDay(std::string(R"(<d i="D" N="Tuesday" date=")") + date + R"("/>)");
        EXPECT_FALSE(day.IsDated()) << date;
        EXPECT_EQ(day.m_strName, CString(L"Tuesday")) << date;
        EXPECT_TRUE(day.IsPersistent()) << date;
        calendar.days.Remove(&day, false);
    }
}

TEST_F(Days, ADatedDayWritesItsDateDayFirstAndReadsItBack)
{
    // Month-first is chosen on purpose: a writer that followed the user's setting would give
    // 01/05/2024 and fail the search below.
    SetDateSettings({kDateOrderMonthDayYear, true, false});
    CObjPlannedDay& dated = calendar.AddDay(week, L"D1");
    dated.m_date = Day(2024, 1, 5);
    CDataMemoryXml xml;
    dated.WriteXml(xml.CreateRoot(L"D").append_child(CDataXml::node_element));
    const std::string written = test::XmlText(xml.GetRootElement().child_at(0));
    EXPECT_NE(written.find(R"(date="05/01/2024")"), std::string::npos) << written;

    // Reading back under the same month-first setting shows that the reader ignores it too.
    CObjPlannedDay& read = ReadDay(written);
    EXPECT_EQ(read.m_date, dated.m_date);

    CObjPlannedDay& generic = calendar.AddDay(week, L"D2", L"Monday");
    CDataMemoryXml genericXml;
    generic.WriteXml(genericXml.CreateRoot(L"d"));
    // A generic day writes no date attribute at all, rather than an empty one.
    EXPECT_EQ(test::XmlText(genericXml.GetRootElement()).find("date="), std::string::npos);
}

// The days part is written from the terms down: dated days and dated weeks are made again on demand.
TEST_F(Days, TheCalendarPartLeavesDatedWeeksAndDaysOut)
{
    calendar.AddDay(week, L"D1").SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"Monday")));
    // D2 is dated inside a generic week, so it must be left out on its own account, while D3 below
    // sits in a dated week that is left out itself.
    CObjPlannedDay& datedDay = calendar.AddDay(week, L"D2");
    datedDay.m_date = Day(2024, 1, 5);
    auto* datedWeek = new CObjPlannedWeek(term.m_selfRef);
    datedWeek->m_isDated = true;
    test::TestCalendar::Take(calendar.weeks, datedWeek, L"W2");
    calendar.AddDay(*datedWeek, L"D3").m_date = Day(2024, 1, 8);

    CDataMemoryXml xml;
    calendar.terms.WriteXmlItems(xml.CreateRoot(L"D"));
    EXPECT_EQ(test::XmlText(xml.GetRootElement()),
              "<D>\n"
              "\t<y i=\"Y1\" dates=\"0\">\n"
              "\t\t<w i=\"W1\" y=\"Y1\">\n"
              "\t\t\t<d i=\"D1\" N=\"Monday\" w=\"W1\" v=\"1\"/>\n"
              "\t\t</w>\n"
              "\t</y>\n"
              "</D>\n");
}

TEST_F(Days, AddingADatedDayDoesNotMarkItsCollectionChanged)
{
    calendar.days.SetModified(false);
    auto* dated = new CObjPlannedDay(week.m_selfRef);
    // The date is set before the day enters the collection, because it must already count as dated
    // at that moment. A generic day added the same way does mark the collection.
    dated->m_date = Day(2024, 1, 5);
    test::TestCalendar::Take(calendar.days, dated, L"D1");
    EXPECT_FALSE(calendar.days.IsModified());
}

TEST_F(Days, WeekdaysKeepOnlyDaysOfTheWeekInAscendingOrder)
{
    const struct {
        CDataEnums set;
        const wchar_t* kept;
    } cases[] = {
        {{7, 3, -1}, L"3"},
        {{6, 0, 2}, L"0,2,6"},
        {{-2, 9}, L""},
    };
    CObjPlannedDay& day = calendar.AddDay(week, L"D1");
    for (const auto& c : cases) {
        day.SetPropertyValue(CObjProperty(kPropDayWeekdays, CObjPropertyValue(c.set)));
        EXPECT_EQ(Weekdays(day.m_weekdays), CString(c.kept)) << c.kept;
    }
}

TEST_F(Days, AGenericDayNamedAfterAWeekdayRecursOnIt)
{
    const struct {
        const char* what;
        CDataEnums before;
        int propId;
        const wchar_t* value;
        const wchar_t* weekdays;
    } cases[] = {
        {"short weekday name", {}, kPropName, L"Sa", L"6"},
        {"full weekday name", {}, kPropName, L"Tuesday", L"2"},
        {"not a weekday", {}, kPropName, L"Week A Monday", L""},
        {"weekdays already set", {3}, kPropName, L"Sa", L"3"},
        {"a short name change reads the name", {}, kPropShortName, L"X", L"0"},
    };
    for (const auto& c : cases) {
        CObjPlannedDay& day = calendar.AddDay(week, L"D", L"Sunday");
        // Assigned directly and after the name is in place, so that each row starts from exactly
        // the set it states.
        day.m_weekdays = c.before;
        day.SetPropertyValue(CObjProperty(c.propId, CObjPropertyValue(c.value)));
        EXPECT_EQ(Weekdays(day.m_weekdays), CString(c.weekdays)) << c.what;
        calendar.days.Remove(&day, false);
    }
}

TEST_F(Days, DatedDaysCompareByTheMinutesBetweenTheirDates)
{
    const struct {
        const char* what;
        COleDateTime first;
        COleDateTime second;
        int expected;
    } cases[] = {
        {"one day later", Day(2024, 1, 6), Day(2024, 1, 5), 1440},
        {"one day earlier", Day(2024, 1, 5), Day(2024, 1, 6), -1440},
        {"a second short of a day", Day(2024, 1, 5, 23, 59, 59), Day(2024, 1, 5), 1439},
        {"the same day", Day(2024, 1, 5), Day(2024, 1, 5), 0},
        {"more minutes apart than an int counts", Day(9999, 12, 31), Day(100, 1, 1), INT_MAX},
        {"as many the other way", Day(100, 1, 1), Day(9999, 12, 31), INT_MIN},
    };
    for (const auto& c : cases) {
        CObjPlannedDay& first = calendar.AddDay(week, L"D1");
        CObjPlannedDay& second = calendar.AddDay(week, L"D2");
        first.m_date = c.first;
        second.m_date = c.second;
        // These order numbers put the first day before the second whatever the dates say, so a
        // comparison that used them would fail the row where the first day is later.
        first.m_order = 1;
        second.m_order = 9;
        EXPECT_EQ(first.CompareTo(&second), c.expected) << c.what;
        calendar.days.Remove(&first, false);
        calendar.days.Remove(&second, false);
    }
}

TEST_F(Days, ADatedDayAgainstAGenericOneComparesByOrderNumbers)
{
    // The names Z and A run against the order numbers 2 and 5, which shows that the names do not
    // decide.
    CObjPlannedDay& dated = calendar.AddDay(week, L"D1", L"Z");
    CObjPlannedDay& generic = calendar.AddDay(week, L"D2", L"A");
    dated.m_date = Day(2024, 1, 5);
    dated.m_order = 2;
    generic.m_order = 5;
    EXPECT_LT(dated.CompareTo(&generic), 0);
    EXPECT_GT(generic.CompareTo(&dated), 0);

    // Both sides have a date here, though they are of different classes, so the minutes count
    // again: 5 January against 4 January is 1440.
    CObjChangesDay changes(CDataObj{});
    changes.m_date = Day(2024, 1, 4);
    EXPECT_EQ(dated.CompareTo(&changes), 1440);
}

TEST_F(Days, APlannedDayIsDeletedWithItsWeekOrItsTerm)
{
    CObjPlannedDay& day = calendar.AddDay(week, L"D1");
    EXPECT_FALSE(day.IsDeleted());
    // The day answers for its ancestors when asked, and its own flag stays false. The term's flag
    // is cleared before the week's is set, so that each is seen to be enough alone.
    term.m_deleted = true;
    EXPECT_TRUE(day.IsDeleted());
    EXPECT_FALSE(day.m_deleted);
    term.m_deleted = false;
    week.m_deleted = true;
    EXPECT_TRUE(day.IsDeleted());
    EXPECT_FALSE(day.m_deleted);
}

TEST_F(Days, TheScheduleStateFlagsStartAsTheDocumentExpects)
{
    // Built with a null parent, so the flags come from the constructor alone. m_schedLoaded is the
    // one that starts out true.
    const CObjPlannedDay day(CDataObj{});
    EXPECT_FALSE(day.m_schedPending);
    EXPECT_TRUE(day.m_schedLoaded);
    EXPECT_FALSE(day.m_schedModified);
    EXPECT_FALSE(day.m_schedSpare);
}

TEST_F(Days, AChangesDayLivesInMemoryOnly)
{
    CObjChangesDay day(CDataObj{});
    day.m_date = Day(2024, 1, 7);  // a Sunday
    day.m_strName = L"Sunday";
    EXPECT_FALSE(day.IsPersistent());
    EXPECT_EQ(day.GetName(), CString(L"20240107"));
    EXPECT_EQ(day.GetMemberPtr(220), &day.m_date);
    CDataMemoryXml xml;
    day.WriteXml(xml.CreateRoot(L"date"));
    // The date and the name are both set, yet the element comes out with no attributes.
    EXPECT_EQ(test::XmlText(xml.GetRootElement()), "<date/>\n");
}

TEST_F(Days, ADatedChangesDayAnswersItsWeekday)
{
    const struct {
        COleDateTime date;
        const wchar_t* weekdays;
    } cases[] = {
        {Day(2024, 1, 7), L"0"},
        {Day(2024, 1, 13), L"6"},
        {Day(2024, 1, 10), L"3"},
    };
    CObjChangesDay day(CDataObj{});
    for (const auto& c : cases) {
        day.m_date = c.date;
        CObjProperty value;
        day.GetPropertyValue(value, kPropDayWeekdays);
        // Asserted rather than expected, because the next line dereferences the value's pointer.
        ASSERT_TRUE(value.HasValue());
        EXPECT_EQ(Weekdays(*static_cast<const CDataEnums*>(value.GetValuePtr())), CString(c.weekdays));
    }

    // Without a date there is nothing to derive a weekday from, and the property has no value at
    // all, not an empty set.
    CObjChangesDay generic(CDataObj{});
    CObjProperty value;
    EXPECT_FALSE(generic.GetPropertyValue(value, kPropDayWeekdays).HasValue());
}

// The culture date is the Hebrew calendar's, and only while the vocabulary is the Hebrew one.
class CultureDates : public Days {
protected:
    // The vocabulary and the direction flag are global, so a Hebrew vocabulary left loaded would
    // change the culture dates of later tests. The flag is restored last, so that nothing the load
    // does to it remains.
    ~CultureDates() override
    {
        g_programLanguage.LoadVocabulary(L"Calendartest Plain", false);
        g_bRightToLeft = m_rightToLeft;
    }

    static void Register()
    {
        // Static, so the bytes outlive this call, which passes on pointers into them.
        static constexpr std::string_view kVocabulary = R"(<merova-language rtl="no"><phrases/></merova-language>)";
        const auto bytes = reinterpret_cast<const BYTE*>(kVocabulary.data());
        // Both names share the same bytes, so the vocabulary's name, not its content, is what
        // makes it the Hebrew one.
        const ProgramResource resources[] = {
            {L"\"LANGUAGE\"", L"\"HEBREW\"", bytes, static_cast<DWORD>(kVocabulary.size())},
            {L"\"LANGUAGE\"", L"\"CALENDARTEST_PLAIN\"", bytes, static_cast<DWORD>(kVocabulary.size())},
        };
        RegisterProgramResources(resources);
    }

    // Initialised while the fixture is built, before the test body loads a vocabulary.
    bool m_rightToLeft = g_bRightToLeft;
};

TEST_F(CultureDates, AreHebrewDatesOfDatedDaysInTheHebrewVocabularyOnly)
{
    Register();
    CObjPlannedDay& dated = calendar.AddDay(week, L"D1");
    dated.m_date = Day(2024, 10, 3);
    CObjPlannedDay& generic = calendar.AddDay(week, L"D2");
    CObjChangesDay changes(CDataObj{});
    changes.m_date = dated.m_date;

    // The same dated day is asked under both vocabularies, so the answer has to follow the one
    // loaded now and not an earlier result.
    g_programLanguage.LoadVocabulary(L"Calendartest Plain", false);
    EXPECT_EQ(Text(dated, kPropCultureDate), CString());

    g_programLanguage.LoadVocabulary(L"Hebrew", false);
    ASSERT_TRUE(g_programLanguage.IsHebrew());
    EXPECT_EQ(Text(dated, kPropCultureDate), HebrewDateText(dated.m_date));
    // The equality above would also hold if both texts were empty, so this rules that out.
    EXPECT_FALSE(Text(dated, kPropCultureDate).IsEmpty());
    EXPECT_EQ(Text(changes, kPropCultureDate), HebrewDateText(dated.m_date));
    EXPECT_EQ(Text(generic, kPropCultureDate), CString());
}

}  // namespace
