/*
 * Tests the collection of planned days together with the weeks, terms and holidays it holds. The
 * first tests cover storage: a part is read into terms, weeks and days and written back, older
 * parts are completed, and dated items stay out of the file. The next ones cover days made for a
 * single date, whose ids carry that date and which hang under a week and a term for dates. The
 * rest look at the trees, their sorting, the change counts, and what happens to a tree that
 * outlives the collection.
 */
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjDay.h"
#include "model/ObjHoliday.h"
#include "model/ObjSemester.h"
#include "model/ObjWeek.h"
#include "model/seams/ViewOperationCodes.h"
#include "model/collections/ObjsChangesDays.h"
#include "model/collections/ObjsPlannedDays.h"
#include "tests/model/TestDates.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestTrees.h"
#include "tests/model/TestXmlText.h"
#include "tests/model/collections/TestPlannedCalendar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::Day;
using test::List;
using test::Outline;
using CalendarRows = std::vector<std::wstring>;

// The identifiers of the collection's objects in the order it holds them, joined by blanks.
CString Ids(CObjs& objs)
{
    // Gives the order of a collection as one short text, so that a wrong, missing or misplaced
    // object shows up in a single comparison.
    CString ids;
    for (CObj* obj : test::Objects(objs))
        ids += (ids.IsEmpty() ? L"" : L" ") + obj->m_strId;
    return ids;
}

class PlannedDays : public testing::Test {
protected:
    // The part, read from a container that holds it.
    void Load(const std::string& part)
    {
        // The container lives just for the load; the tests go on to use the objects read from it.
        CDataContainerFile container;
        container.WriteXml(test::ParseXml(part), CString());
        days.LoadXml(container);
    }

    test::TestInstitution school;
    test::TestPlannedCalendar calendar{school};
    CObjsPlannedDays& days = calendar.days;
};

TEST_F(PlannedDays, ThePartReadsBackByteForByteAndADayNamesADayWrittenAfterIt)
{
    // Indented exactly as saving writes it, because the text is compared whole at the end. D1
    // refers to D3, which is read later and in another week, so the reference can only be resolved
    // once the days are there.
    const std::string stored =
        "<D>\n"
        "\t<y i=\"Y1\" N=\"Spring\" H=\"4/3/2024\" J=\"28/6/2024\" V=\"1, 2, 3, 4, 5\" dates=\"0\">\n"
        "\t\t<w i=\"WA\" N=\"Week A\" y=\"Y1\">\n"
        "\t\t\t<d i=\"D1\" N=\"Monday A\" w=\"WA\" v=\"1\" d=\"D3\"/>\n"
        "\t\t\t<d i=\"D2\" N=\"Tuesday A\" w=\"WA\" v=\"2, 4\"/>\n"
        "\t\t</w>\n"
        "\t\t<w i=\"WB\" N=\"Week B\" y=\"Y1\">\n"
        "\t\t\t<d i=\"D3\" N=\"Monday B\" w=\"WB\" v=\"1\"/>\n"
        "\t\t</w>\n"
        "\t</y>\n"
        "\t<y i=\"planned-semester-dates\" N=\"Dates\" dates=\"1\"/>\n"
        "</D>\n";
    Load(stored);
    EXPECT_EQ(Ids(days.m_terms), L"Y1 planned-semester-dates");
    EXPECT_EQ(Ids(days.m_weeks), L"WA WB");
    EXPECT_EQ(Ids(days), L"D1 D2 D3");
    // The head of the list is D1 and the tail is D3, the day its d attribute names.
    const auto& monday = *static_cast<CObjPlannedDay*>(days.m_list.GetHead());
    ASSERT_EQ(monday.m_sameDayAs.GetCount(), 1);
    EXPECT_EQ(monday.m_sameDayAs.GetAt(0).m_pObj, days.m_list.GetTail());
    EXPECT_TRUE(static_cast<CObjSemester*>(days.m_terms.m_list.GetTail())->m_isDatesTerm);
    for (CObjs* objs : {static_cast<CObjs*>(&days), static_cast<CObjs*>(&days.m_weeks), static_cast<CObjs*>(&days.m_terms)})
        EXPECT_FALSE(objs->IsModified()) << objs->m_nItemKind;

    // Loading leaves nothing modified, so saving into an empty container must not produce a part.
    CDataContainerFile unchanged;
    days.SaveXml(unchanged);
    EXPECT_FALSE(unchanged.ReadXml(L"D").GetRootElement().has_name());

    // Dated weeks and days, and the holidays, stay out of the part.
    days.GetDatedDay(Day(2024, 7, 1), false, true);
    calendar.AddHoliday(L"H1", Day(2024, 5, 1));
    // The three collections share one part. A change in any one of them has to write the whole of
    // it and clear that collection's flag.
    for (CObjs* objs : {static_cast<CObjs*>(&days), static_cast<CObjs*>(&days.m_weeks), static_cast<CObjs*>(&days.m_terms)}) {
        // The flags are cleared first, so that each round has one modified collection and shows
        // that it is enough by itself.
        days.SetModified(false);
        days.m_weeks.SetModified(false);
        days.m_terms.SetModified(false);
        objs->SetModified(true);
        CDataContainerFile saved;
        days.SaveXml(saved);
        EXPECT_EQ(test::XmlText(saved.ReadXml(L"D").GetRootElement()), stored) << objs->m_nItemKind;
        EXPECT_FALSE(objs->IsModified()) << objs->m_nItemKind;
    }
}

// Week 1 has no term and gets one made for it. Day 12 and week 2 are marked as dated and left out,
// and day 21 goes with its week. Days 31 and 32 stand outside a week, so a week is made for them.
TEST_F(PlannedDays, AnOlderPartWithoutTermsOrWeeksGetsThemAndLeavesDatedElementsOut)
{
    Load(
        "<D>"
        "<w i=\"1\" N=\"A\"><d i=\"11\" N=\"Mo\" v=\"1\"/><d i=\"12\" dates=\"1\"/></w>"
        "<w i=\"2\" N=\"B\" dates=\"1\"><d i=\"21\" N=\"Tu\"/></w>"
        "<d i=\"31\" N=\"We\" v=\"3\"/>"
        "<d i=\"32\" N=\"Th\" v=\"4\"/>"
        "</D>");
    EXPECT_EQ(Ids(days.m_terms), L"s1 planned-semester-dates");
    // The made week takes its id from the first day that needs it, w and 31. Week 2 was dropped.
    EXPECT_EQ(Ids(days.m_weeks), L"1 w31");
    EXPECT_EQ(Ids(days), L"11 31 32");
    const std::vector<CObj*> terms = test::Objects(days.m_terms);
    EXPECT_EQ(terms[0]->m_strName, L"Term");
    EXPECT_FALSE(static_cast<CObjSemester*>(terms[0])->m_isDatesTerm);
    EXPECT_EQ(terms[1]->m_strName, L"Term");
    EXPECT_TRUE(static_cast<CObjSemester*>(terms[1])->m_isDatesTerm);
    const std::vector<CObj*> weeks = test::Objects(days.m_weeks);
    EXPECT_EQ(weeks[1]->m_strName, L"Week");
    // The week that was read and the one that was made both hang under the made term; the term for
    // dates gets neither.
    for (CObj* week : weeks)
        EXPECT_EQ(week->GetParent().m_pObj, terms[0]);
    const std::vector<CObj*> read = test::Objects(days);
    EXPECT_EQ(read[0]->GetParent().m_pObj, weeks[0]);
    EXPECT_EQ(read[1]->GetParent().m_pObj, weeks[1]);
    EXPECT_EQ(read[2]->GetParent().m_pObj, weeks[1]) << "the made week stays current";
}

TEST(DatedDayIds, AreMadeAndReadWithOrWithoutLeadingZeros)
{
    // Written ids have two digits for day and month, so 7 March becomes 07-03. Reading also takes
    // 7-3, as the cases below show.
    EXPECT_EQ(CObjsPlannedDays::FormatDatedDayId(Day(2024, 3, 7), false), L"planned-07-03-2024-date");
    EXPECT_EQ(CObjsPlannedDays::FormatDatedDayId(Day(2024, 3, 7), true), L"changes-07-03-2024-date");
    // The text to read, whether it is a valid id, and if so whether it belongs to the changes. The
    // rejected ones have another prefix, no ending, a date that does not exist, one number too
    // many, or a doubled dash.
    const struct {
        const wchar_t* text;
        bool read;
        bool changes;
    } cases[] = {
        {L"planned-7-3-2024-date", true, false},
        {L"planned-07-03-2024-date", true, false},
        {L"changes-07-03-2024-date", true, true},
        {L"holiday-07-03-2024-date", false, false},
        {L"planned-07-03-2024", false, false},
        {L"planned-31-02-2024-date", false, false},
        {L"planned-07-03-2024-07-date", false, false},
        {L"planned--07-03-2024-date", false, false},
    };
    for (const auto& c : cases) {
        COleDateTime date;
        // Starts as the opposite of what is expected, so the check below fails if the call leaves
        // it untouched.
        bool changes = !c.changes;
        EXPECT_EQ(CObjsPlannedDays::ParseDatedDayId(c.text, date, changes), c.read) << c.text;
        // For a rejected text the test does not look at the two outputs.
        if (c.read) {
            EXPECT_EQ(date, Day(2024, 3, 7)) << c.text;
            EXPECT_EQ(changes, c.changes) << c.text;
        }
    }
}

TEST(DatedDayIds, ReadBackEveryDateTheyWereMadeOf)
{
    // Days equal to their month, or to part of the year, once read as the wrong date.
    for (const COleDateTime& made : {Day(2024, 9, 9), Day(2020, 1, 1), Day(2011, 11, 11), Day(2012, 12, 20)}) {
        for (const bool changes : {false, true}) {
            COleDateTime read;
            // Set to the wrong value beforehand, so that a match proves it was written.
            bool readChanges = !changes;
            ASSERT_TRUE(CObjsPlannedDays::ParseDatedDayId(CObjsPlannedDays::FormatDatedDayId(made, changes), read,
                                                          readChanges));
            EXPECT_EQ(read, made);
            EXPECT_EQ(readChanges, changes);
        }
    }
}

TEST_F(PlannedDays, DatedDaysAndWeeksAreMadeOnceInTheDatesTerm)
{
    // Dated days for changes live in this collection. Its weeks are a collection of their own
    // inside it and have to be made known to the institution separately.
    auto& changes = school.AddCollection(std::make_unique<CObjsChangesDays>(&school));
    school.AddHeldCollection(changes.m_weeks);
    // A global setting. With it the week of Thursday 7 March runs from Sunday the 3rd to Saturday
    // the 9th, which the ids and dates below depend on.
    g_nFirstDayOfWeek = 1;
    // The last argument asks for the day to be made. Without it the call just looks, and neither a
    // day nor a term comes into being.
    EXPECT_TRUE(days.GetDatedDay(Day(2024, 3, 7), false, false).IsNull());
    EXPECT_TRUE(days.m_terms.m_list.IsEmpty()) << "nothing is made unless asked";

    // Receives the week when the call makes a day. The second call finds that same day and leaves
    // its own output empty.
    CDataObj madeIn;
    const CDataObj planned = days.GetDatedDay(Day(2024, 3, 7), false, true, &madeIn);
    ASSERT_TRUE(planned.IsSet());
    CDataObj foundIn;
    EXPECT_EQ(days.GetDatedDay(Day(2024, 3, 7), false, true, &foundIn), planned);
    EXPECT_TRUE(foundIn.IsNull()) << "a day found was made in no week now";
    auto& day = *static_cast<CObjPlannedDay*>(planned.m_pObj);
    EXPECT_EQ(day.m_strId, L"planned-07-03-2024-date");
    EXPECT_EQ(day.m_date, Day(2024, 3, 7));
    EXPECT_EQ(day.m_weekdays, CDataEnums{test::kThu});
    EXPECT_EQ(day.m_order, 45356);
    auto& week = *static_cast<CObjPlannedWeek*>(day.GetParent().m_pObj);
    // The id of a dated week holds its first and last day, so dates of the same week lead to the
    // same id.
    EXPECT_EQ(week.m_strId, L"planned-dates-03-03-2024-09-03-2024");
    EXPECT_TRUE(week.m_isDated);
    EXPECT_EQ(week.m_startDate, Day(2024, 3, 3));
    EXPECT_EQ(week.m_endDate, Day(2024, 3, 9));
    EXPECT_EQ(week.m_strName, L"Week 10");
    EXPECT_EQ(madeIn.m_pObj, &week) << "the day made hands out its week";
    const auto& term = *static_cast<CObjSemester*>(week.GetParent().m_pObj);
    EXPECT_EQ(term.m_strId, CObjSemester::kDatesTermId);
    EXPECT_TRUE(term.m_isDatesTerm);
    EXPECT_EQ(term.m_strName, L"Dates");
    // Monday the 4th lies in the same week, so a second day is made but no second week.
    EXPECT_EQ(days.GetDatedDay(Day(2024, 3, 4), false, true).GetParent().m_pObj, &week);
    // The range of dated days grows both ways: the 4th was made after the 7th and still becomes
    // the first.
    EXPECT_EQ(days.m_firstDatedDay, Day(2024, 3, 4));
    EXPECT_EQ(days.m_lastDatedDay, Day(2024, 3, 7));
    EXPECT_FALSE(days.IsModified()) << "dated days are no change";

    // The same date asked for as a change gives a separate day, with its own prefix and in the
    // other collection, under a week of that collection.
    const CDataObj changesDay = days.GetDatedDay(Day(2024, 3, 7), true, true);
    ASSERT_TRUE(changesDay.IsSet());
    EXPECT_EQ(changesDay.m_pObj->m_pObjs, &changes);
    EXPECT_EQ(changesDay.m_pObj->m_strId, L"changes-07-03-2024-date");
    EXPECT_EQ(changesDay.GetParent().m_pObj->m_strId, L"changes-dates-03-03-2024-09-03-2024");
    EXPECT_EQ(changesDay.GetParent().m_pObj->m_pObjs, &changes.m_weeks);
}

TEST_F(PlannedDays, ADayListReadsStoredDaysAndDatedIdentifiers)
{
    CObjSemester& term = calendar.AddTerm(L"Y1");
    CObjPlannedDay& monday = calendar.AddDay(calendar.AddWeek(term, L"W1"), L"D1", {test::kMon});
    // The first flag lets dated ids make their day, the second lets terms in. Here D1 and 7 March
    // are taken, the unknown word is dropped, and so is Y1, because it is a term.
    const CDataObjs read = days.ParseDayList(L"D1; planned-7-3-2024-date; nothing; Y1", true, false);
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetAt(0).m_pObj, &monday);
    EXPECT_EQ(read.GetAt(1).GetDayDate(), Day(2024, 3, 7));
    EXPECT_EQ(read.GetFlags(), CDataObjs::kTagAny);
    // Commas separate as well as semicolons. With the second flag on, Y1 stays in the list.
    EXPECT_EQ(days.ParseDayList(L"D1, Y1", false, true), List({&monday, &term}, 1));
    // A well-formed id, but its day does not exist and may not be made, so the list is empty.
    EXPECT_TRUE(days.ParseDayList(L"planned-8-3-2024-date", false, false).IsEmpty());
}

TEST_F(PlannedDays, SeveralWeeksAreCountedFromTheTreesDatedOnesAmongThem)
{
    CObjSemester& term = calendar.AddTerm(L"Y1");
    calendar.AddWeek(term, L"W1");
    // The answers come from the trees, so a refill has to follow each added week before they can
    // be relied on.
    days.RefillExtraTrees();
    EXPECT_TRUE(days.m_weeks.HasWeeks());
    EXPECT_FALSE(days.m_weeks.HasSeveralWeeks());
    // A dated week counts like any other: together with W1 it makes two.
    days.GetDatedWeek(Day(2024, 3, 7), false, true);
    days.RefillExtraTrees();
    EXPECT_TRUE(days.m_weeks.HasSeveralWeeks());
}

TEST_F(PlannedDays, ACalendarTreeShowsATermWithoutWeeksByYearsMonthsAndWorkingDays)
{
    // Mondays are the working days, so the term shows six: 30 December, four in January, and 3
    // February, which the end just before midnight still includes.
    CObjSemester& term = calendar.AddTerm(L"Y1", Day(2024, 12, 30), Day(2025, 2, 3, 23, 59, 59), {test::kMon});
    term.m_strName = L"Winter";
    CObjSemester& weekly = calendar.AddTerm(L"Y2");
    weekly.m_strName = L"Weekly";
    calendar.AddDay(calendar.AddWeek(weekly, L"Week A"), L"Monday A", {test::kMon});
    CDataTree tree{&days, CObjSemester::kCalendarTreeId};
    // The columns have to be there before rows go in. The two terms are then inserted by hand, and
    // FillTree adds what belongs below them.
    days.InitColumns(&tree);
    tree.InsertObjectItem(&term, nullptr, TVI_LAST, false);
    tree.InsertObjectItem(&weekly, nullptr, TVI_LAST, false);
    // Marks the tree as still to be filled; FillTree takes the mark off again.
    tree.SetFillPending(true);

    days.FillTree(&tree);
    EXPECT_FALSE(tree.IsFillPending());
    EXPECT_EQ(Outline(tree), (CalendarRows{L"Winter", L"  2024", L"    December 2024", L"      M, 30 Dec 2024", L"  2025",
                                           L"    January 2025", L"      M, 6 Jan 2025", L"      M, 13 Jan 2025",
                                           L"      M, 20 Jan 2025", L"      M, 27 Jan 2025", L"    February 2025",
                                           L"      M, 3 Feb 2025", L"Weekly", L"  Week A", L"    Monday A"}));
    // The first child of the root is Winter, and its first child is the heading 2024.
    const CDataTreeNode* year = tree.GetRoot()->GetFirstChild()->GetFirstChild();
    EXPECT_EQ(year->GetItem().GetItemObject(), nullptr) << "headings stand for no object";
    EXPECT_TRUE(year->GetItem().IsCellBold(0));
    // The year itself keeps no link to the row, in line with the heading having no object.
    EXPECT_TRUE(days.m_years.m_list.GetHead()->m_treeNodes.IsEmpty());
}

TEST_F(PlannedDays, AChangeOfTheWeeksTermsOrHolidaysIsAChangeOfTheDays)
{
    for (CObjs* part : {static_cast<CObjs*>(&days.m_weeks), static_cast<CObjs*>(&days.m_terms),
                        static_cast<CObjs*>(&days.m_holidays)}) {
        // The count goes up when a part is marked as changed and stays when the mark is removed,
        // so it tells that something changed, not whether it is still unsaved.
        const int before = days.GetChangeCount();
        part->SetModified(true);
        EXPECT_EQ(days.GetChangeCount(), before + 1) << part->m_nItemKind;
        part->SetModified(false);
        EXPECT_EQ(days.GetChangeCount(), before + 1) << part->m_nItemKind;
    }
    // The months cannot be marked as modified at all.
    days.m_months.SetModified(true);
    EXPECT_FALSE(days.m_months.IsModified());
}

// Two weeks with three days and one holiday, already shown in the trees. The term is a member with
// an initialiser, so it exists by the time the constructor body adds weeks to it.
class PlannedDayTrees : public PlannedDays {
protected:
    PlannedDayTrees()
    {
        CObjPlannedWeek& weekA = calendar.AddWeek(term, L"Week A");
        CObjPlannedWeek& weekB = calendar.AddWeek(term, L"Week B");
        calendar.AddDay(weekA, L"Monday A", {test::kMon});
        calendar.AddDay(weekA, L"Tuesday A", {test::kTue});
        calendar.AddDay(weekB, L"Monday B", {test::kMon});
        calendar.AddHoliday(L"May Day", Day(2024, 5, 1));
        days.RefillExtraTrees();
    }

    CObjSemester& term = calendar.AddTerm(L"Spring", Day(2024, 3, 4), Day(2024, 6, 28, 23, 59, 59));
};

TEST_F(PlannedDayTrees, ShowTheTermsWithTheirWeeksAndDaysAndTheHolidaysApart)
{
    EXPECT_EQ(Outline(days.m_tree), (CalendarRows{L"Holidays", L"  May Day", L"Spring", L"  Week A", L"    Monday A",
                                                  L"    Tuesday A", L"  Week B", L"    Monday B"}));
    EXPECT_EQ(Outline(days.m_weeks.m_tree), (CalendarRows{L"Spring", L"  Week A", L"  Week B"}));
    EXPECT_EQ(Outline(days.m_terms.m_tree), (CalendarRows{L"Spring"}));
    EXPECT_EQ(Outline(days.m_holidays.m_tree), (CalendarRows{L"May Day"}));
    // The holiday is in the tree but is not counted as a day.
    EXPECT_EQ(days.CountDays(), 3);
    EXPECT_TRUE(days.HasDays());
    EXPECT_EQ(test::Names(days.CollectDays()), L"Monday ATuesday AMonday B");
    EXPECT_TRUE(days.m_weeks.HasSeveralWeeks());

    // The row for the holidays comes first, so the term is the second child of the root.
    CDataTreeNode* spring = days.m_tree.GetRoot()->GetFirstChild()->GetNext();
    EXPECT_TRUE(spring->GetItem().IsCellBold(0));
    EXPECT_TRUE(spring->IsExpanded());
    EXPECT_EQ(days.m_tree.GetColumn(1)->property, kPropStartDate);
    EXPECT_EQ(days.m_tree.GetColumn(2)->property, kPropEndDate);
    EXPECT_EQ(spring->GetFirstChild()->GetItem().GetCellSpan(0), 2) << "week names run over the terms' dates";
    EXPECT_FALSE(days.m_holidays.m_tree.GetRoot()->GetFirstChild()->GetItem().IsCellBold(0)) << "holidays are plain";
}

TEST_F(PlannedDayTrees, HideTheDatesTermAndWhatIsDated)
{
    days.GetDatedDay(Day(2024, 7, 1), false, true);
    days.RefillExtraTrees();
    const CalendarRows rows = Outline(days.m_tree);
    // Eight rows from the fixture, then the term for dates, its week and its day, which are in the
    // tree but marked as hidden.
    ASSERT_EQ(rows.size(), 11U);
    EXPECT_EQ(rows[8], L"Dates (hidden)");
    EXPECT_EQ(rows[9].find(L"  Week 27"), 0U);
    EXPECT_NE(rows[9].find(L"(hidden)"), std::wstring::npos);
    EXPECT_NE(rows[10].find(L"(hidden)"), std::wstring::npos);
    EXPECT_EQ(days.CountDays(), 4) << "dated days count";
}

TEST_F(PlannedDayTrees, SortOnlyByADateAndTellTheDocumentAndTheViews)
{
    // Both are in place before sorting, so that they can record what they are told.
    test::TestTreeDocument document;
    test::TestViews views;
    // Column 0 holds the names. Sorting by it is refused, and the document hears nothing.
    EXPECT_FALSE(days.m_tree.SortItems(0, nullptr, nullptr, true, true, false, nullptr)) << "by name";
    EXPECT_TRUE(document.m_changedKinds.empty());
    // Column 1 holds the start dates. The sort goes through, and the document and the views are
    // told once each.
    EXPECT_TRUE(days.m_tree.SortItems(1, nullptr, nullptr, true, false, false, nullptr)) << "by the first date";
    EXPECT_EQ(document.m_changedKinds, std::vector<int>{kKindDay});
    EXPECT_EQ(views.m_operations, std::vector<int>{kOpRefreshViews});
}

TEST_F(PlannedDayTrees, AHolidayAddedAtTheTopGoesUnderTheHolidaysRow)
{
    // Takes the last holiday away and with it the row that holidays stand under, so that the next
    // one added has to bring that row back.
    calendar.days.m_holidays.RemoveAll();
    days.RefillExtraTrees();
    ASSERT_EQ(Outline(days.m_tree).front(), L"Spring");
    auto* holiday = new CObjHoliday();
    holiday->m_strName = L"Easter";
    days.m_holidays.Add(holiday, true, nullptr, false);
    // Not refilled in between: adding the holiday has to update the tree by itself.
    const CalendarRows rows = Outline(days.m_tree);
    ASSERT_GE(rows.size(), 2U);
    EXPECT_EQ(rows[0], L"Holidays");
    EXPECT_EQ(rows[1], L"  Easter");
    EXPECT_TRUE(days.m_pHolidaysItem->IsExpanded());
    EXPECT_TRUE(days.m_pHolidaysItem->GetItem().IsCellBold(0));
}

TEST_F(PlannedDayTrees, ATreeThatOutlivesTheCollectionsLosesEveryRow)
{
    // Belongs to this test and not to the collection, so it is still there when the collection is
    // gone.
    CDataTree beside{nullptr, 0};
    // Registers the tree with the collection, whose list is how it knows of trees other than its
    // own.
    days.m_trees.Add(&beside);
    // Brings in the term with its two weeks and three days, six rows. The heading for the holidays
    // and May Day, added by hand, make eight.
    days.m_terms.FillTreeLevel(&beside, nullptr, nullptr, nullptr, true, false);
    CDataTreeNode* group = beside.InsertObjectItem(&days.m_holidays, nullptr, TVI_FIRST, false);
    beside.InsertObjectItem(days.m_holidays.m_list.GetHead(), group, TVI_LAST, false);
    ASSERT_EQ(Outline(beside).size(), 8U);

    // The new collection takes the place of the old one, which goes away with its terms and
    // holidays. From here on the test must look at its own tree alone, since days refers to the
    // old collection.
    school.AddCollection(std::make_unique<CObjsPlannedDays>(&school));
    EXPECT_TRUE(Outline(beside).empty());
}

}  // namespace
