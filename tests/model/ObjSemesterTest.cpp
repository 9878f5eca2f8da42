/*
 * Checks how a term starts out, is read and written, sorts, counts its days and decides which days
 * and weeks belong to it. The tests build terms, weeks and days through a shared calendar helper.
 * Where the effects of a change matter, they go through SetPropertyValue; where a state is merely
 * needed, they write the member directly, which skips those effects. Whether a term has live days
 * links several tests: it drives HasLength and the refilling of calendar trees, and it is passed
 * as a flag to the containment checks.
 */
#include "foundation/data/DataTree.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjDay.h"
#include "model/ObjProperty.h"
#include "model/ObjSemester.h"
#include "model/ObjWeek.h"
#include "tests/model/TestCalendar.h"
#include "tests/model/TestDates.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestXmlText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::Day;

class Terms : public testing::Test {
protected:
    // The calendar is built on the school, so the school must be declared first; it is then also
    // destroyed last.
    test::TestInstitution school;
    test::TestCalendar calendar{school};
};

TEST_F(Terms, ANewTermIsAnOpenOrdinaryTermShownExpanded)
{
    const CObjSemester term;
    EXPECT_EQ(term.m_kind, 22);
    EXPECT_TRUE(term.m_treeExpanded);
    // An open term has dates whose status is invalid, so code that reads them has to check the
    // status first.
    EXPECT_EQ(term.m_startDate.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(term.m_endDate.GetStatus(), COleDateTime::invalid);
    EXPECT_TRUE(term.m_workingWeekdays.IsEmpty());
    EXPECT_FALSE(term.m_isDatesTerm);
    EXPECT_FALSE(term.m_hadLength);
}

TEST_F(Terms, ReachTheirMembersByProperty)
{
    CObjSemester term;
    // The returned pointer is the address of the term's own member, not of a copy. The numbers are
    // written out rather than named, so renumbering a property fails here.
    EXPECT_EQ(term.GetMemberPtr(188), &term.m_workingWeekdays);
    EXPECT_EQ(term.GetMemberPtr(223), &term.m_startDate);
    EXPECT_EQ(term.GetMemberPtr(224), &term.m_endDate);
    term.SetPropertyValue(CObjProperty(261, CObjPropertyValue(L"2024/25")));
    term.SetPropertyValue(CObjProperty(262, CObjPropertyValue(L"Autumn")));
    term.SetPropertyValue(CObjProperty(246, CObjPropertyValue(L"First")));
    EXPECT_EQ(term.m_strYear, CString(L"2024/25"));
    EXPECT_EQ(term.m_strType, CString(L"Autumn"));
    EXPECT_EQ(term.m_strName, CString(L"First"));
}

TEST_F(Terms, EveryTermElementSaysWhetherItIsTheDatesTerm)
{
    CObjSemester& ordinary = calendar.AddTerm(L"Y1");
    CObjSemester& dates = calendar.AddTerm(L"planned-semester-dates");
    dates.m_isDatesTerm = true;
    CDataMemoryXml xml;
    // The mark is written for ordinary terms too, as "0" rather than left out. The comparison is
    // on the whole text, so attribute order and indentation count.
    calendar.terms.WriteXmlItems(xml.CreateRoot(L"D"));
    EXPECT_EQ(test::XmlText(xml.GetRootElement()),
              "<D>\n"
              "\t<y i=\"Y1\" dates=\"0\"/>\n"
              "\t<y i=\"planned-semester-dates\" dates=\"1\"/>\n"
              "</D>\n");
    EXPECT_FALSE(ordinary.m_isDatesTerm);
}

TEST_F(Terms, ReadTheDatesMarkAsANumber)
{
    // Any number other than zero sets the mark, so "2" does too. A missing attribute and one that
    // is no number both read as false.
    const struct {
        const char* attribute;
        bool datesTerm;
    } cases[] = {
        {"", false}, {R"( dates="0")", false}, {R"( dates="1")", true}, {R"( dates="2")", true}, {R"( dates="x")", false},
    };
    for (const auto& c : cases) {
        CObjSemester term;
        // Starts from the opposite of the expected value, so the case passes only if ReadXml
        // assigns the mark. A missing attribute must therefore clear a mark that was set.
        term.m_isDatesTerm = !c.datesTerm;
        const CDataMemoryXml xml = test::ParseXml(std::string(R"(<y i="Y2" N="Spring")") + c.attribute + "/>");
        term.ReadXml(xml.GetRootElement());
        EXPECT_EQ(term.m_isDatesTerm, c.datesTerm) << c.attribute;
        EXPECT_EQ(term.m_strName, CString(L"Spring")) << c.attribute;
    }
}

TEST_F(Terms, CompareByTheirFirstThenTheirLastDates)
{
    CObjSemester& autumn = calendar.AddTerm(L"Y1");
    CObjSemester& longer = calendar.AddTerm(L"Y2");
    autumn.m_startDate = longer.m_startDate = Day(2024, 9, 1);
    autumn.m_endDate = Day(2025, 1, 31, 23, 59, 59);
    longer.m_endDate = Day(2025, 2, 1, 23, 59, 59);
    // The result is the difference in minutes. The first dates are equal and the last ones a day
    // apart, so it is 24 * 60 = 1440, negative because autumn ends earlier.
    EXPECT_EQ(autumn.CompareTo(&longer), -1440);
    // Now longer starts a day earlier but still ends later. The positive result shows that the
    // last dates are not looked at once the first ones differ.
    longer.m_startDate = Day(2024, 8, 31);
    EXPECT_EQ(autumn.CompareTo(&longer), 1440);
    longer.m_startDate = autumn.m_startDate;
    longer.m_endDate = autumn.m_endDate;
    // With both dates equal, m_order decides: 7 sorts after 3. Only the sign is checked here.
    autumn.m_order = 7;
    longer.m_order = 3;
    EXPECT_GT(autumn.CompareTo(&longer), 0);
}

TEST_F(Terms, DeletingATermDeletesItsWeeksAndRestoringItLeavesThemDeleted)
{
    CObjSemester& term = calendar.AddTerm(L"Y1");
    CObjPlannedWeek& first = calendar.AddWeek(term, L"W1");
    CObjPlannedWeek& second = calendar.AddWeek(term, L"W2");
    first.m_strName = L"W1";
    second.m_strName = L"W2";
    // Deleting passes down to the weeks, but restoring does not bring them back. The term still
    // lists both as children, so code that walks GetChildren meets deleted weeks and has to test
    // for them.
    term.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    term.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(false)));
    EXPECT_FALSE(term.IsDeleted());
    EXPECT_TRUE(first.m_deleted);
    EXPECT_TRUE(second.m_deleted);
    EXPECT_EQ(test::Names(*term.GetChildren()), L"W1W2") << "the weeks stay the term's";
}

TEST_F(Terms, KeepTheirWeekdaysAscending)
{
    CObjSemester& term = calendar.AddTerm(L"Y1");
    // The property sorts what it is given, so readers of m_workingWeekdays can rely on ascending
    // order; a direct write to the member does not pass through this step.
    term.SetPropertyValue(CObjProperty(kPropTermWeekdays, CObjPropertyValue(CDataEnums{5, 1, 3})));
    EXPECT_EQ(term.m_workingWeekdays, (CDataEnums{1, 3, 5}));
}

TEST_F(Terms, CountTheLiveDaysOfTheirWeeksUnlessTheyAreTheDatesTerm)
{
    CObjSemester& term = calendar.AddTerm(L"Y1");
    CObjPlannedWeek& weekA = calendar.AddWeek(term, L"WA");
    CObjPlannedWeek& weekB = calendar.AddWeek(term, L"WB");
    CObjPlannedDay& monday = calendar.AddDay(weekA, L"D1");
    calendar.AddDay(weekA, L"D2").SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    CObjPlannedDay& tuesday = calendar.AddDay(weekB, L"D3");
    CDataObjs days;
    term.CollectRefs(days);
    // D1 and D3 count, while the deleted D2 does not, which gives 2 over both weeks.
    EXPECT_EQ(term.CountDays(), 2);
    EXPECT_TRUE(term.HasLength());
    EXPECT_EQ(days, test::List({&monday, &tuesday}, 1));

    term.m_isDatesTerm = true;
    // The list still holds two days from the first call, so CollectRefs has to empty it even when
    // the term has nothing to add.
    term.CollectRefs(days);
    EXPECT_EQ(term.CountDays(), 0);
    EXPECT_TRUE(days.IsEmpty());
    term.m_isDatesTerm = false;
    // The term is ordinary again and its days are live, so it is the deletion alone that takes its
    // length away.
    term.m_deleted = true;
    EXPECT_FALSE(term.HasLength());
}

TEST_F(Terms, FillTheirCalendarTreesAgainAsTheyGainTheirFirstDayOrLoseTheLast)
{
    CObjSemester& term = calendar.AddTerm(L"Y1");
    CDataTree calendarTree{nullptr, CObjSemester::kCalendarTreeId};
    CDataTree otherTree{nullptr, 0};
    // The same term is shown in both trees, which differ in their identifier. Only the one with
    // the calendar's identifier may be marked for filling.
    for (CDataTree* tree : {&calendarTree, &otherTree})
        tree->InsertObjectItem(&term, nullptr, TVI_LAST, false);
    CObjPlannedWeek& week = calendar.AddWeek(term, L"W1");
    EXPECT_FALSE(calendarTree.IsFillPending()) << "a week alone gives no days";

    CObjPlannedDay& day = calendar.AddDay(week, L"D1");
    // m_hadLength holds the last known answer to whether the term has days. A tree is marked when
    // that answer turns, not whenever a day is added.
    EXPECT_TRUE(term.m_hadLength);
    EXPECT_TRUE(calendarTree.IsFillPending());
    EXPECT_FALSE(otherTree.IsFillPending());

    // Cleared by hand, so that the next check sees a new mark and not the old one.
    calendarTree.SetFillPending(false);
    calendar.AddDay(week, L"D2");
    EXPECT_FALSE(calendarTree.IsFillPending()) << "the mark did not turn";
    // With D1 deleted, D2 still gives the term its length. Deleting the week takes D2 away as
    // well, and the answer turns to false.
    day.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    week.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    EXPECT_FALSE(term.m_hadLength);
    EXPECT_TRUE(calendarTree.IsFillPending());

    // These three properties mark the tree on every change, even though the term has no days at
    // this point and m_hadLength stays false.
    for (const CObjProperty& value : {CObjProperty(kPropTermWeekdays, CObjPropertyValue(CDataEnums{2})),
                                      test::DateValue(kPropStartDate, Day(2024, 3, 4)),
                                      test::DateValue(kPropEndDate, Day(2024, 3, 8))}) {
        calendarTree.SetFillPending(false);
        term.SetPropertyValue(value);
        EXPECT_TRUE(calendarTree.IsFillPending()) << value.GetPropertyId();
    }
}

TEST_F(Terms, HoldTheDaysOfTheirWeeksAndTheDatedOnesWithinTheirDates)
{
    // The term runs from Monday 4 to Friday 8 March 2024. Its end is the last second of the day,
    // so that the whole Friday lies inside.
    CObjSemester& term = calendar.AddTerm(L"Y1");
    term.m_startDate = Day(2024, 3, 4);
    term.m_endDate = Day(2024, 3, 8, 23, 59, 59);
    term.m_workingWeekdays = CDataEnums{1, 2, 3, 4, 5};
    CObjSemester& other = calendar.AddTerm(L"Y2");
    CObjPlannedWeek& own = calendar.AddWeek(term, L"W1");
    CObjPlannedWeek& foreign = calendar.AddWeek(other, L"W2");
    CObjPlannedDay& generic = calendar.AddDay(own, L"D1");
    CObjPlannedDay& elsewhere = calendar.AddDay(foreign, L"D2");
    // Dated days are put in a week of the other term, so only their date can make them part of
    // this one.
    const auto dated = [&](const wchar_t* id, const COleDateTime& date) -> CObj& {
        CObjPlannedDay& day = calendar.AddDay(foreign, id);
        day.m_date = date;
        return day;
    };
    CObj& inside = dated(L"D3", Day(2024, 3, 5));
    CObj& saturday = dated(L"D4", Day(2024, 3, 9));
    CObjChangesDay changesDay{CDataObj()};
    changesDay.m_date = Day(2024, 3, 6);
    CObjPlannedWeek datedWeek{CDataObj()};
    datedWeek.m_isDated = true;
    // This week overlaps the term on a single day, 4 March, which is enough to be contained.
    datedWeek.m_startDate = Day(2024, 2, 27);
    datedWeek.m_endDate = Day(2024, 3, 4, 23, 59, 59);
    CObjChangesWeek laterWeek;
    laterWeek.m_startDate = Day(2024, 3, 10);
    laterWeek.m_endDate = Day(2024, 3, 16, 23, 59, 59);

    // The flags of ContainsDay are, in order: ignore weekdays, widen the term to whole weeks, and
    // the term has days. Saturday 9 March needs the first two: ignoring weekdays alone fails
    // because the term ends on the 8th, and whole weeks extend it past that. When the term has
    // days, a dated day or week from elsewhere no longer counts, but a changes day inside still
    // does. ContainsWeek takes just the last of these flags.
    const struct {
        const char* what;
        bool contained;
        bool expected;
    } cases[] = {
        {"a day of its week", term.ContainsDay(generic.m_selfRef, false, false, true), true},
        {"a day of another term", term.ContainsDay(elsewhere.m_selfRef, false, false, false), false},
        {"a dated day inside", term.ContainsDay(inside.m_selfRef, false, false, false), true},
        {"a dated day inside while the term has days", term.ContainsDay(inside.m_selfRef, false, false, true), false},
        {"a dated day on no working weekday", term.ContainsDay(saturday.m_selfRef, false, false, false), false},
        {"the same, weekdays ignored", term.ContainsDay(saturday.m_selfRef, true, false, false), false},
        {"the same, whole weeks and weekdays ignored", term.ContainsDay(saturday.m_selfRef, true, true, false), true},
        {"a changes day inside", term.ContainsDay(changesDay.m_selfRef, false, false, true), true},
        {"no day", term.ContainsDay(CDataObj(), false, false, false), false},
        {"its week", term.ContainsWeek(own.m_selfRef, true), true},
        {"a week of another term", term.ContainsWeek(foreign.m_selfRef, false), false},
        {"a dated week whose last day is the first of the term", term.ContainsWeek(datedWeek.m_selfRef, false), true},
        {"the same while the term has days", term.ContainsWeek(datedWeek.m_selfRef, true), false},
        {"a changes week after it", term.ContainsWeek(laterWeek.m_selfRef, false), false},
        {"a term", term.ContainsWeek(other.m_selfRef, false), false},
    };
    // The answers were computed while the table was built, so this loop only compares them.
    for (const auto& c : cases)
        EXPECT_EQ(c.contained, c.expected) << c.what;
}

}  // namespace
