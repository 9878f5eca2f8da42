/*
 * Checks how periods, the day lists that hold them and the time scales above those handle times,
 * deletion, names, selections and their trees. Objects are built through the shared periods
 * fixture; where cells matter, its tree is refreshed first and then read back. Changes made
 * through SetPropertyValue carry their effects with them, such as passing deletion down, while a
 * direct field write touches one object alone, and several tests rely on that difference. Tests
 * that install colour services put empty ones back at the end, because those are set by a free
 * function and not held by the fixture.
 */
#include "foundation/color/ColorServices.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeItem.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjProperty.h"
#include "tests/model/TestPeriods.h"
#include "tests/model/institution/TestSchool.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class PeriodObjects : public ::testing::Test, protected test::Periods {
protected:
    // Each call gives a new, empty list under a new scale, though the names repeat. The loops
    // below depend on this, since counts would otherwise add up from case to case.
    CObjDayLessons& NewList() { return List(TimeScale(L"B1"), L"M1"); }
    // Goes through the property because the setter carries the mark on to the children. Tests that
    // want the mark on one object alone assign m_deleted directly.
    static void Delete(CObj& obj, bool deleted = true)
    {
        obj.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(deleted)));
    }
};

// Times are minutes from midnight, so 480 is 8:00 and 1440 the end of the day. A start, end or
// length of -1 is unset.
struct PeriodTimesCase {
    int start;
    int end;
    int normalizedEnd;  // -1: unset
    int length;
    const wchar_t* lengthText;
    // True in just the rows where normalizedEnd differs from end.
    bool redEnd;
};

class PeriodTimes : public ::testing::TestWithParam<PeriodTimesCase>, protected test::Periods {};

// An end that is not after the start is moved on by half days, and shown in red where it moved.
TEST_P(PeriodTimes, NormalisedEndLengthAndRedCell)
{
    const PeriodTimesCase& c = GetParam();
    // Gives each slot a colour of its own, 0x10000 plus the slot, so that a theme colour can't be
    // taken for the plain red checked below.
    SetDataColorServices({[](int slot, int) -> COLORREF { return static_cast<COLORREF>(0x10000 + slot); }, nullptr});
    CObjLesson& period = Period(List(TimeScale(L"B1"), L"M1"), L"P1", c.start, c.end);
    // With both times set, 720 minutes are added until the end lies after the start: from 1300 an
    // end of 100 goes through 820 to 1540. With either time at -1 nothing is moved.
    period.NormalizeTimes();
    EXPECT_EQ(period.m_normalizedStart, c.start);
    EXPECT_EQ(period.m_normalizedEnd, c.normalizedEnd);
    EXPECT_EQ(period.m_filledEnd, c.normalizedEnd);
    CObjProperty value;
    // The length is the normalized end less the start, 1540 - 1300 = 240 in the row moved twice.
    // If either time is unset it is -1 with an empty text, so a missing time can't pass for a
    // length of 0.
    EXPECT_EQ(period.GetPropertyValue(value, kPropRangeLength), CObjProperty(kPropRangeLength, CObjPropertyValue(c.length)));
    EXPECT_EQ(period.GetPropertyValue(value, kPropRangeLengthText),
              CObjProperty(kPropRangeLengthText, CObjPropertyValue(c.lengthText)));

    // The highlight belongs to the tree cell and not to the period, so the tree has to be
    // refreshed before the node is asked for it.
    m_periods.RefreshTree(&m_periods.m_tree);
    CDataTreeNode* node = period.FindTreeNode(&m_periods.m_tree);
    ASSERT_NE(node, nullptr);
    const CDataTreeItem& item = node->GetItem();
    // Columns are found by property id, which keeps the test free of the column order. A result
    // below 0 is no usable index, hence the assertion further down.
    const int endColumn = m_periods.m_tree.FindColumn(kPropPeriodEndTime, -1);
    const int startColumn = m_periods.m_tree.FindColumn(kPropPeriodStartTime, -1);
    ASSERT_GE(endColumn, 0);
    EXPECT_EQ(item.IsCellHighlight(endColumn), c.redEnd);
    if (c.redEnd) {
        // A COLORREF holds red in its lowest byte, so 0x0000FF is pure red.
        EXPECT_EQ(item.GetCellColor(endColumn), 0x0000FFu);
    }
    // Only the end is moved, so the start cell stays plain in every row, even where the start is
    // unset.
    EXPECT_FALSE(item.IsCellHighlight(startColumn));
    SetDataColorServices({});
}

// The row from 1380 to 0 also takes two steps, 0 to 720 to 1440, as 720 still lies before 1380.
// The last two rows leave out one time each and expect the other to be kept as given.
INSTANTIATE_TEST_SUITE_P(Table, PeriodTimes, testing::Values(
    PeriodTimesCase{480, 540, 540, 60, L"60", false},
    PeriodTimesCase{660, 60, 780, 120, L"120", true},    // 11:00 to 1:00 is 11:00 to 13:00
    PeriodTimesCase{1380, 0, 1440, 60, L"60", true},     // an end of 0 is the end of the day
    PeriodTimesCase{1300, 100, 1540, 240, L"240", true}, // moved twice
    PeriodTimesCase{600, 600, 1320, 720, L"720", true},  // an end at the start is half a day on
    PeriodTimesCase{480, -1, -1, -1, L"", false},
    PeriodTimesCase{-1, 540, 540, -1, L"", false}));

TEST_F(PeriodObjects, BreaksShowInTheThemeColour)
{
    SetDataColorServices({[](int slot, int) -> COLORREF { return static_cast<COLORREF>(0x10000 + slot); }, nullptr});
    CObjDayLessons& list = NewList();
    CObjLesson& lesson = Period(list, L"P1", 480, 540);
    CObjLesson& lunch = Period(list, L"P2", 720, 780, CObjLesson::kBreak);
    m_periods.RefreshTree(&m_periods.m_tree);
    // 0x10009 is slot 9 put through the callback above, which shows that the colour is asked of
    // the services and not fixed. For the lesson only the difference matters; its own colour is
    // left open.
    EXPECT_EQ(lunch.FindTreeNode(&m_periods.m_tree)->GetItem().GetCellColor(0), 0x10009u);
    EXPECT_NE(lesson.FindTreeNode(&m_periods.m_tree)->GetItem().GetCellColor(0), 0x10009u);
    EXPECT_TRUE(list.FindTreeNode(&m_periods.m_tree)->GetItem().IsCellBold(0));
    SetDataColorServices({});
}

TEST_F(PeriodObjects, OnlineByItsOwnFlagOrItsLists)
{
    // The two flags combine as an or: a list can put its periods online, but a list that is
    // offline doesn't take a period's own flag away.
    const struct {
        bool own;
        bool list;
        bool online;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const auto& c : cases) {
        CObjDayLessons& list = NewList();
        list.m_online = c.list;
        CObjLesson& period = Period(list, L"P1", 480, 540);
        period.m_online = c.own;
        // A failure prints the two flags side by side, so 10 means that the period's flag is set
        // and the list's is clear.
        EXPECT_EQ(period.IsOnline(), c.online) << c.own << c.list;
    }
    // Built from an empty reference, the period has no list to ask, so IsOnline has to cope with a
    // missing parent and go by the period's own flag.
    CObjLesson orphan{CDataObj()};
    EXPECT_FALSE(orphan.IsOnline());
    orphan.m_online = true;
    EXPECT_TRUE(orphan.IsOnline());
}

TEST_F(PeriodObjects, DeletingPassesDownTheHierarchy)
{
    CObjObjectLessons& scale = TimeScale(L"B1");
    CObjDayLessons& list = List(scale, L"M1");
    CObjLesson& period = Period(list, L"P1", 480, 540);
    ASSERT_TRUE(m_periods.HasNonBreakPeriods());

    // Through its ancestors' marks alone a period reports deleted, yet still counts as a live one.
    scale.m_deleted = true;
    // IsDeleted looks up through the parents, so one mark on the scale answers for the list and,
    // two levels down, for the period.
    EXPECT_TRUE(list.IsDeleted());
    EXPECT_TRUE(period.IsDeleted());
    EXPECT_FALSE(period.m_deleted);
    EXPECT_TRUE(m_periods.HasNonBreakPeriods());
    // The field is cleared again so that the marks checked below can only come from the property
    // change.
    scale.m_deleted = false;

    // This time the setter writes the mark into the list and the period themselves, and the check
    // that goes by the periods' own marks finds nothing left.
    Delete(scale);
    EXPECT_TRUE(list.m_deleted);
    EXPECT_TRUE(period.m_deleted);
    EXPECT_FALSE(m_periods.HasNonBreakPeriods());
}

TEST_F(PeriodObjects, UndeletingAListLeavesItsPeriodsDeleted)
{
    CObjDayLessons& list = NewList();
    CObjLesson& period = Period(list, L"P1", 480, 540);
    Delete(list);
    EXPECT_TRUE(period.m_deleted);
    // Only deleting is passed down. The list is live again, but the period keeps the mark it was
    // given, so whoever wants the periods back has to undelete them as well.
    Delete(list, false);
    EXPECT_FALSE(list.IsDeleted());
    EXPECT_TRUE(period.IsDeleted());
}

TEST_F(PeriodObjects, CountsThePeriodsThatAreNoBreaks)
{
    // Each number is the break value of one period. 0 is a lesson, while 1 and 2 both count as
    // breaks, so {0, 1, 2} leaves one; a list without periods gives 0.
    const struct {
        std::vector<int> breaks;
        int nonBreaks;
    } cases[] = {{{0, 0}, 2}, {{0, 1}, 1}, {{0, 1, 2}, 1}, {{2, 1}, 0}, {{}, 0}};
    for (const auto& c : cases) {
        CObjDayLessons& list = NewList();
        for (const int breakValue : c.breaks)
            Period(list, L"P", 480, 540, breakValue);
        EXPECT_EQ(list.CountNonBreakPeriods(), c.nonBreaks);
        // Made as a lesson and then deleted, so the count would be one too high if the mark were
        // ignored.
        Delete(Period(list, L"D", 600, 660));
        EXPECT_EQ(list.CountNonBreakPeriods(), c.nonBreaks) << "a deleted period is not counted";
    }
}

// Of the live periods by their own marks, the one left out aside.
TEST_F(PeriodObjects, ListFindsAPeriodWithAValue)
{
    CObjDayLessons& list = NewList();
    CObjLesson& first = Period(list, L"P1", 480, 540);
    Period(list, L"P2", 540, 600);
    Delete(Period(list, L"P3", 600, 660));
    // The start 600 belongs only to the deleted P3 and is not found, while the end 600 is found
    // through P2. The last row shows that the property has to match as well as the number: 480 is
    // a start here but no end.
    const struct {
        int propId;
        int value;
        const CObj* leftOut;
        bool found;
    } cases[] = {
        {kPropPeriodStartTime, 480, nullptr, true}, {kPropPeriodStartTime, 480, &first, false},
        {kPropPeriodEndTime, 600, nullptr, true},   {kPropPeriodStartTime, 600, nullptr, false},
        {kPropPeriodEndTime, 480, nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.HasPeriodWithValue(CObjProperty(c.propId, CObjPropertyValue(c.value)), c.leftOut), c.found)
            << c.propId << " " << c.value;
    // Marks the scale above the list by its field, so the periods' own marks stay clear although
    // IsDeleted would now report them as deleted.
    list.GetParent().m_pObj->m_deleted = true;
    EXPECT_TRUE(list.HasPeriodWithValue(CObjProperty(kPropPeriodEndTime, CObjPropertyValue(540))))
        << "only the periods' own marks count";
}

TEST_F(PeriodObjects, TimeScaleHasPeriodsInALiveListOnly)
{
    const struct {
        const char* what;
        bool withList;
        bool listDeleted;
        std::vector<bool> periodsDeleted;
        bool hasPeriods;
    } cases[] = {
        {"no list", false, false, {}, false},
        {"an empty list", true, false, {}, false},
        {"only a deleted period", true, false, {true}, false},
        {"a live period", true, false, {true, false}, true},
        {"a deleted list", true, true, {false}, false},
    };
    for (const auto& c : cases) {
        CObjObjectLessons& scale = TimeScale(L"B1");
        if (c.withList) {
            CObjDayLessons& list = List(scale, L"M1");
            // Delete is called with false too, which leaves that period live.
            for (const bool deleted : c.periodsDeleted)
                Delete(Period(list, L"P", 480, 540), deleted);
            // Written to the field after the periods are made, so the period below a deleted list
            // keeps a clear mark. The false expected in the last row therefore comes from the
            // list's mark alone.
            list.m_deleted = c.listDeleted;
        }
        EXPECT_EQ(scale.HasPeriods(), c.hasPeriods) << c.what;
    }
}

TEST_F(PeriodObjects, EveryPeriodABreakLeavesNoNonBreakPeriods)
{
    CObjDayLessons& list = NewList();
    // One break of each kind, since a test for a single break value would still take the other for
    // a lesson.
    Period(list, L"P1", 600, 615, CObjLesson::kShortBreak);
    Period(list, L"P2", 720, 780, CObjLesson::kBreak);
    EXPECT_FALSE(m_periods.HasNonBreakPeriods());
    // One lesson turns the answer round, which also shows that it is worked out from the present
    // periods and not kept from the first call.
    Period(list, L"P3", 480, 540);
    EXPECT_TRUE(m_periods.HasNonBreakPeriods());
}

TEST_F(PeriodObjects, NewListHoldsOnAllDaysAndExpands)
{
    // Made from an empty reference and outside the hierarchy, so the values checked are those the
    // constructor gives.
    CObjDayLessons list{CDataObj()};
    EXPECT_EQ(list.m_allDays, CObjDayLessons::kAllDays);
    EXPECT_FALSE(list.m_online);
    EXPECT_FALSE(list.m_filled);
    EXPECT_FALSE(list.m_selection.HasSelection());
    EXPECT_TRUE(list.m_treeExpanded);
    EXPECT_TRUE(list.GetParent().IsNull());
}

TEST_F(PeriodObjects, ListNamesSayOnWhichDays)
{
    // Weekdays are ignored under all days. Specific days with nothing chosen, or with a start date
    // alone, give the placeholder (?). The weekdays may come in any order: 3, 1, 2, 5 holds the
    // run 1 to 3, named Monday - Wednesday, and then Friday, whereas a run of two is written out
    // as Monday, Tuesday.
    const struct {
        int allDays;
        std::vector<int> weekdays;
        COleDateTime from;
        COleDateTime to;
        const wchar_t* name;
    } cases[] = {
        {CObjDayLessons::kAllDays, {}, NoDate(), NoDate(), L"Periods for All Days"},
        {CObjDayLessons::kAllDays, {1}, NoDate(), NoDate(), L"Periods for All Days"},
        {CObjDayLessons::kSpecificDays, {}, NoDate(), NoDate(), L"Periods for (?)"},
        {CObjDayLessons::kSpecificDays, {}, test::Day(2026, 3, 2), NoDate(), L"Periods for (?)"},
        {CObjDayLessons::kSpecificDays, {3, 1, 2, 5}, NoDate(), NoDate(), L"Periods for Monday - Wednesday, Friday"},
        {CObjDayLessons::kSpecificDays, {1, 2}, test::Day(2026, 3, 2), test::Day(2026, 3, 31, 23, 59, 59),
         L"Periods for 2-31 Mar 2026, Monday, Tuesday"},
    };
    for (const auto& c : cases) {
        CObjDayLessons& list = NewList();
        list.m_allDays = c.allDays;
        for (const int weekday : c.weekdays)
            list.m_selection.m_weekdays.Add(weekday);
        list.m_selection.m_fromDate = c.from;
        list.m_selection.m_toDate = c.to;
        list.UpdateName();
        EXPECT_EQ(list.m_strName, CString(c.name));
        // The flag must be set exactly when the name ends in the placeholder, so the expected
        // value is taken from the name and needs no column of its own.
        EXPECT_EQ(list.m_noSelectionText, CString(c.name).Right(3) == L"(?)") << c.name;
    }
}

TEST_F(PeriodObjects, TheHierarchyNamesItsLists)
{
    CObjDayLessons& list = NewList();
    list.m_allDays = CObjDayLessons::kSpecificDays;
    list.m_selection.m_weekdays.Add(6);
    // UpdateName is not called here: the fields were written directly, and the refresh itself has
    // to bring the name up to date.
    m_periods.RefreshTree(&m_periods.m_tree);
    EXPECT_EQ(list.m_strName, L"Periods for Saturday");
}

// Passes the date on as it is, valid or not, so that the setter under test decides what becomes of
// it.
CObjProperty DateProperty(int propId, const COleDateTime& date)
{
    CObjPropertyValue value;
    value.m_date = date;
    return CObjProperty(propId, value);
}

// Entered dates keep their days: the first from its first moment, the last to its last; a date of 0
// or one that is not valid stays as it is.
TEST_F(PeriodObjects, SelectionDatesCoverWholeDays)
{
    // Zeroing the number of a valid date leaves its status valid, which makes this a case apart
    // from the invalid date below.
    COleDateTime zero = test::Day(2026, 1, 1);
    zero.m_dt = 0;
    const COleDateTime invalid = NoDate();
    // A start at 10:15 goes back to 0:00 and an end at 10:15 forward to 23:59:59, so a range from
    // 1 to 31 March covers both of those days whole. If 0 were treated alike, an end of 0 would
    // gain 23:59:59.
    const struct {
        int propId;
        COleDateTime entered;
        COleDateTime kept;
    } cases[] = {
        {kPropSelectionStart, test::Day(2026, 3, 1, 10, 15), test::Day(2026, 3, 1)},
        {kPropSelectionEnd, test::Day(2026, 3, 31, 10, 15), test::Day(2026, 3, 31, 23, 59, 59)},
        {kPropSelectionEnd, zero, zero},
        {kPropSelectionStart, zero, zero},
    };
    for (const auto& c : cases) {
        CObjDayLessons& list = NewList();
        list.SetPropertyValue(DateProperty(c.propId, c.entered));
        const COleDateTime& held = c.propId == kPropSelectionStart ? list.m_selection.m_fromDate : list.m_selection.m_toDate;
        EXPECT_EQ(held, c.kept) << c.propId;
    }
    CObjDayLessons& list = NewList();
    // Checked apart from the table and by status alone, as the number inside an invalid date says
    // nothing.
    list.SetPropertyValue(DateProperty(kPropSelectionEnd, invalid));
    EXPECT_NE(list.m_selection.m_toDate.GetStatus(), COleDateTime::valid);
}

TEST_F(PeriodObjects, SelectionKeepsDaysAndWeekdaysSorted)
{
    CObjDayLessons& list = NewList();
    list.SetPropertyValue(CObjProperty(kPropSelectionWeekdays, CObjPropertyValue(CDataEnums{5, 1, 3})));
    EXPECT_EQ(list.m_selection.m_weekdays, (CDataEnums{1, 3, 5}));
    CObj& earlier = m_school.Add(kKindDay, L"D1", L"A");
    CObj& later = m_school.Add(kKindDay, L"D2", L"B");
    // The later day goes in first, so finding the earlier one at index 0 shows that the setter
    // sorted them, as it did with the weekdays 5, 1, 3.
    CDataObjs days;
    days.Add(later.m_selfRef);
    days.Add(earlier.m_selfRef);
    list.SetPropertyValue(CObjProperty(kPropSelectionDays, CObjPropertyValue(days)));
    ASSERT_EQ(list.m_selection.m_days.GetCount(), 2);
    EXPECT_EQ(list.m_selection.m_days.GetPtrAt(0)->m_pObj, &earlier);
}

TEST(PeriodFactory, MakesTheThreeKindsWithoutParents)
{
    for (const int kind : {kKindPeriod, kKindPeriodList, kKindTimeScale}) {
        // CreateObj is given the kind and nothing else, and the caller owns the result, so each
        // object is freed at the end of its turn.
        const std::unique_ptr<CObj> obj = CObj::CreateObj(kind);
        ASSERT_NE(obj, nullptr) << kind;
        EXPECT_EQ(obj->m_kind, kind);
        EXPECT_TRUE(obj->GetParent().IsNull());
    }
}

// Minutes given on periods become counts of them: whole periods and the rest in 1/1440 of one.
TEST_F(PeriodObjects, SpreadsMinutesOverTheLiveLengths)
{
    CObjDayLessons& list = NewList();
    CObjLesson& hour = Period(list, L"P1", 480, 540);
    CObjLesson& short45 = Period(list, L"P2", 540, 585);
    CObjLesson& gone = Period(list, L"P3", 600, 660);
    CObjLesson& unset = Period(list, L"P4", 660, -1);
    Delete(gone);
    CObjLesson& inDeletedList = Period(List(TimeScale(L"B2"), L"M2"), L"P5", 480, 540);
    // Deletes the list through its property, so the period below it gets the mark as well.
    Delete(*inDeletedList.GetParent().m_pObj);
    CDataObjs minutes;
    // Every period is given 90 minutes. 90 / 60 is 1 with 30 left, and 30 / 60 of 1440 is 720; 90
    // / 45 is 2 with nothing left. The deleted period, the one without an end and the one in the
    // deleted list add nothing.
    for (CObjLesson* period : {&hour, &short45, &gone, &unset, &inDeletedList})
        minutes.Add(CDataObj(period, 90));

    CObjQuantity spread;
    spread.AddSpread(minutes, &CObjLesson::SpreadLengthOf);
    EXPECT_EQ(spread.m_count, 3);  // 1 of the hour, 2 of the 45 minutes
    EXPECT_EQ(spread.m_countFraction, 720);  // half an hour
    // Minutes given to periods that don't count are dropped; they are not kept here as plain
    // minutes.
    EXPECT_EQ(spread.m_minutes, 0);
}

TEST_F(PeriodObjects, TimeRangeTreeGivesTheRangeOfItsTwoTimes)
{
    // The tree has one row for each time, with the label in column 0 and the entered text in
    // column 1.
    CDataTree& tree = m_periods.m_timeRangeTree;
    ASSERT_EQ(tree.GetColumnCount(), 2);
    CDataTreeNode* start = tree.GetRoot()->GetFirstChild();
    ASSERT_NE(start, nullptr);
    CDataTreeNode* end = start->GetNext();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(start->GetItem().GetCellText(0), L"Start Time");
    EXPECT_EQ(end->GetItem().GetCellText(0), L"End Time");
    // A time may be typed without its colon, so 915 reads as 9:15. With either time left empty the
    // result is empty too, and not half a range.
    const struct {
        const wchar_t* start;
        const wchar_t* end;
        const wchar_t* text;
    } cases[] = {{L"8:30", L"915", L"8:30-9:15"}, {L"8", L"", L""}, {L"", L"9:00", L""}};
    const CCtrlTreeChoices choices;
    for (const auto& c : cases) {
        start->GetItem().SetCellText(1, CString(c.start));
        end->GetItem().SetCellText(1, CString(c.end));
        // Starts with some other text, so an empty result proves that the call wrote it. The call
        // returns true in that case as well.
        CString text = L"before";
        EXPECT_TRUE(m_periods.GetChoicesText(nullptr, &tree, choices, -1, text));
        EXPECT_EQ(text, c.text) << c.start << c.end;
    }
}

TEST_F(PeriodObjects, DropDownShowsTheHierarchyOrTheTimeRangeWhoseEditsItWrites)
{
    test::TestTreeControls controls;
    auto* control = reinterpret_cast<CCtrlTree*>(&controls);  // the fake never looks inside it
    const struct {
        int state;
        const CDataTree* shown;
    } cases[] = {{0, &m_periods.m_tree}, {1, &m_periods.m_timeRangeTree}, {2, nullptr}};
    for (const auto& c : cases) {
        // Cleared so that each state is judged by its own call and not by the model an earlier
        // case left behind.
        controls.m_shownModels.clear();
        m_periods.OnDropStateChange(control, c.state, 0);
        EXPECT_EQ(controls.GetDataTree(*control), c.shown) << c.state;
    }

    // Runs through both states so that the time range is the tree shown last; the edit that
    // follows is then taken as one of the time range.
    for (const int state : {0, 1})
        m_periods.OnDropStateChange(control, state, 0);
    m_periods.OnItemEdited(control, nullptr, 1);
    EXPECT_EQ(controls.m_dropFieldRefreshes, 1) << "an edit of the time range";
    // Back on the hierarchy, the same edit must leave the count at 1: the tree being shown decides
    // whether the drop field is refreshed.
    m_periods.OnDropStateChange(control, 0, 0);
    m_periods.OnItemEdited(control, nullptr, 1);
    EXPECT_EQ(controls.m_dropFieldRefreshes, 1) << "an edit of the hierarchy";
}

TEST_F(PeriodObjects, HierarchySortsAscendingWhateverIsAsked)
{
    bool ascending = false;
    // The flag goes in as false, a request for descending order, and the handler overwrites it
    // through the pointer.
    m_periods.OnBeforeSort(&m_periods.m_tree, 0, nullptr, &ascending, true, nullptr);
    EXPECT_TRUE(ascending);
}

TEST_F(PeriodObjects, HiddenBranchesCollapse)
{
    CObjObjectLessons& scale = TimeScale(L"B1");
    CObjDayLessons& list = List(scale, L"M1");
    CObjLesson& period = Period(list, L"P1", 480, 540);
    m_periods.RefreshTree(&m_periods.m_tree);
    // The scale comes first, so the list's branch is hidden while the one above it is already
    // collapsed.
    for (CObj* obj : {static_cast<CObj*>(&scale), static_cast<CObj*>(&list)}) {
        CDataTreeNode* node = obj->FindTreeNode(&m_periods.m_tree);
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(node->IsExpanded());
        m_periods.m_tree.SetHidden(node, true);
        EXPECT_FALSE(node->IsExpanded());
    }
    // Collapsing removes no nodes: the period is still found although both branches above it are
    // hidden.
    EXPECT_NE(period.FindTreeNode(&m_periods.m_tree), nullptr);
}

}  // namespace
