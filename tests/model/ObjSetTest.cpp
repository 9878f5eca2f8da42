/*
 * Exercises CObjSet, a set of activities, inside a small test institution: its defaults, the
 * answers it derives from its activities, what a property change stores, records and announces,
 * and how it sorts and copies. The fixture holds the institution, and its helpers add activities
 * with the set as parent. Tests prepare state by writing members directly, and go through
 * SetPropertyValue or CopyFrom where the side effects matter. Undo journals are created after that
 * preparation, so their records come from the step being checked.
 */
#include "foundation/data/ObjKinds.h"
#include "model/ObjSet.h"

#include "foundation/text/DataPhraseServices.h"
#include "model/ObjActivity.h"
#include "model/ObjHuman.h"
#include "model/ObjsSets.h"
#include "tests/model/TestInstitution.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using test::List;

class ObjSetTest : public ::testing::Test {
protected:
    // The collection of sets is registered here, before a test body can call AddSet. GoogleTest
    // builds a new fixture for each test, so nothing added in one test is seen by another.
    ObjSetTest() { m_school.AddCollection(std::make_unique<CObjsSets>(&m_school)); }

    // Ids need not be unique: several tests add a row of activities that are all called A and tell
    // them apart by their values or by the returned reference.
    CObjActivity& AddActivity(const wchar_t* id, CObjSet& set)
    {
        return m_school.AddActivity(id, &set);
    }

    // An activity of the set whose fixed teacher list holds the teacher, counted in periods.
    CObjActivity& AddTeaching(const wchar_t* id, CObjSet& set, CObj& teacher, int periods)
    {
        CObjActivity& activity = AddActivity(id, set);
        // Quantity and unit are in place before ApplyRefs links the teacher, because the tests of
        // the teacher's totals read them straight afterwards without any further update.
        activity.m_quantity = periods;
        activity.m_inMinutes = false;
        activity.ApplyRefs(kKindTeacher, List({&teacher}));
        return activity;
    }

    test::TestInstitution m_school;
};

TEST_F(ObjSetTest, NewSetHasTheDefaultsAndNoActivities)
{
    // Built on its own, outside the institution, so the values seen here come from the constructor
    // alone.
    CObjSet set;
    EXPECT_EQ(set.m_kind, 7);
    EXPECT_EQ(set.m_setType, CObjSet::SET_SIMULTANEOUS);
    EXPECT_EQ(set.m_maxStudents, 0);
    EXPECT_EQ(set.m_maxStudentsMale, -1);
    EXPECT_EQ(set.m_maxStudentsFemale, -1);
    EXPECT_TRUE(set.m_treeExpanded);
    EXPECT_EQ(set.m_occurrence.m_start, -1);
    EXPECT_TRUE(set.GetChildren()->IsEmpty());
    EXPECT_FALSE(set.HasContent());
    // A list holding the set itself is not enough for IsIn. Membership goes through the
    // activities, and there are none yet.
    EXPECT_FALSE(set.IsIn(CDataObjs(set.m_selfRef)));
    // With no activity to take a maximum from, both units give 0 rather than a negative marker.
    EXPECT_EQ(set.GetMaxQuantityInPeriods(), 0);
    EXPECT_EQ(set.GetMaxQuantityInMinutes(), 0);
}

TEST_F(ObjSetTest, OnlySetsWhoseActivitiesFollowOneAnotherRefuseReferences)
{
    CObjSet set;
    // Indexed by the type code: 1 and 5 refuse, 0, 2, 3 and 4 accept. The reference passed is the
    // same null one each time, so the answer can depend on the type alone.
    const bool accepts[] = {true, false, true, true, true, false};
    for (int type = 0; type < 6; ++type) {
        set.m_setType = type;
        EXPECT_EQ(set.AcceptsReference(CDataObj()), accepts[type]) << type;
    }
}

TEST_F(ObjSetTest, SetWithActivitiesIsOutsideADepartmentOnlyWhenAllOfThemAre)
{
    // The calls below that pass no name are answered for this current department.
    m_school.m_currentDepartment = L"North";
    CObjSet& empty = m_school.AddSet(L"Z0");
    CObjSet& set = m_school.AddSet(L"Z1");
    // Without activities its own departments decide.
    EXPECT_FALSE(empty.IsOutsideDepartment(CString()));
    empty.m_departments.FromText(L"South", 0, 0, false, false);
    EXPECT_TRUE(empty.IsOutsideDepartment(CString()));
    EXPECT_TRUE(empty.CheckOutsideDepartment(CString()));

    // With activities its own departments no longer count.
    set.m_departments.FromText(L"North", 0, 0, false, false);
    // The set itself lists North, the current department, so it would count as inside if its own
    // list were still used. The answer is true because its one activity is in South.
    CObjActivity& south = AddActivity(L"A1", set);
    south.m_departments.FromText(L"South", 0, 0, false, false);
    EXPECT_TRUE(set.IsOutsideDepartment(CString()));
    EXPECT_TRUE(set.CheckOutsideDepartment(CString()));
    // A name given by the caller takes the place of the current department, and the activity is in
    // South.
    EXPECT_FALSE(set.IsOutsideDepartment(L"South"));

    // One activity inside the department is enough to bring the whole set inside, although A1 is
    // still outside.
    CObjActivity& north = AddActivity(L"A2", set);
    north.m_departments.FromText(L"North", 0, 0, false, false);
    EXPECT_FALSE(set.IsOutsideDepartment(CString()));
    EXPECT_FALSE(set.CheckOutsideDepartment(CString()));
}

TEST_F(ObjSetTest, ListMembershipAndRelationGoThroughTheActivities)
{
    CObj& teacher = m_school.Add(kKindTeacher, L"T1");
    CObjSet& set = m_school.AddSet(L"Z1");
    CObjActivity& activity = AddActivity(L"A1", set);
    activity.ApplyRefs(kKindTeacher, List({&teacher}));

    EXPECT_TRUE(set.IsIn(CDataObjs(activity.m_selfRef)));
    // The two questions treat the set itself differently: it does not satisfy IsIn, but it does
    // satisfy IsRelatedTo.
    EXPECT_FALSE(set.IsIn(CDataObjs(set.m_selfRef)));
    EXPECT_TRUE(set.IsRelatedTo(CDataObjs(set.m_selfRef)));
    EXPECT_TRUE(set.IsRelatedTo(CDataObjs(activity.m_selfRef)));
    // The activity involves the teacher, so the set is related to it through the activity.
    EXPECT_TRUE(set.IsRelatedTo(CDataObjs(teacher.m_selfRef)));
    // T2 has just been created and takes part in no activity, so being of the same kind as T1 does
    // not make it related.
    EXPECT_FALSE(set.IsRelatedTo(CDataObjs(m_school.Add(kKindTeacher, L"T2").m_selfRef)));
    EXPECT_TRUE(set.HasContent());
}

TEST_F(ObjSetTest, HandEnteredStudentsAreTheLargestOfTheLiveActivities)
{
    CObjSet& set = m_school.AddSet(L"Z1");
    CObjProperty value;
    // Without activities the property has no value at all, which a caller can tell apart from a
    // count of 0.
    EXPECT_FALSE(set.GetPropertyValue(value, 127).HasValue());

    // The largest number stands in the middle, so taking the first or the last activity would fail
    // the test.
    for (const int students : {10, 25, 5})
        AddActivity(L"A", set).m_manualStudents = students;
    // The deleted activity holds the highest number of all. If it were counted, the result would
    // be 40 instead of 25.
    CObjActivity& deleted = AddActivity(L"AX", set);
    deleted.m_manualStudents = 40;
    deleted.m_deleted = true;

    int largest = 0;
    set.GetPropertyValue(value, 127).CopyValueTo(&largest);
    EXPECT_EQ(largest, 25);
}

TEST_F(ObjSetTest, MembersAreReachedByTheirPropertyIds)
{
    CObjSet set;
    // Pairs each property id with the address of the member it must reach. Comparing addresses
    // instead of values catches an id that leads to a neighbouring member or to a copy, even when
    // both hold the same default.
    const std::vector<std::pair<int, void*>> members = {
        {128, &set.m_maxStudents},
        {129, &set.m_maxStudentsMale},
        {130, &set.m_maxStudentsFemale},
        {180, &set.m_setType},
        {85, &set.m_occurrence.m_days},
        {86, &set.m_occurrence.m_periods},
        {87, &set.m_occurrence.m_weeks},
        {88, &set.m_occurrence.m_terms},
        {142, &set.m_occurrence.m_occurrences},
        {143, &set.m_occurrence.m_dayInterval},
        {144, &set.m_occurrence.m_weekInterval},
        {187, &set.m_occurrence.m_weekdays},
        {196, &set.m_occurrence.m_start},
        {204, &set.m_occurrence.m_end},
        {226, &set.m_occurrence.m_fromDate},
        {227, &set.m_occurrence.m_toDate},
        {290, &set.m_occurrence.m_strTimes},
        {246, &set.m_strName},
    };
    for (const auto& [propId, member] : members)
        EXPECT_EQ(set.GetMemberPtr(propId), member) << propId;
    // Property 127 is worked out from the activities on each request, so there is no member to
    // point to.
    EXPECT_EQ(set.GetMemberPtr(127), nullptr);
}

TEST_F(ObjSetTest, NewSetTypeRecordsEachActivityOnceBeforeItIsStored)
{
    CObjSet& set = m_school.AddSet(L"Z1");
    CObjActivity& first = AddActivity(L"A1", set);
    CObjActivity& second = AddActivity(L"A2", set);
    // The journal starts after both activities exist, so adding them leaves no records in it.
    test::TestUndoJournal undo;

    set.SetPropertyValue(CObjProperty(180, CObjPropertyValue(CObjSet::SET_NONE)));
    EXPECT_EQ(set.m_setType, CObjSet::SET_NONE);
    // Two activities and the set make three records: the activities come first, in the order they
    // were added, and the set with its changed property comes last.
    ASSERT_EQ(undo.m_records.size(), 3u);
    EXPECT_EQ(undo.m_records[0].obj, &first);
    EXPECT_EQ(undo.m_records[0].changeMask, 0x200);
    EXPECT_TRUE(undo.m_records[0].days.IsEmpty());
    EXPECT_EQ(undo.m_records[1].obj, &second);
    EXPECT_EQ(undo.m_records[2].obj, &set);
    EXPECT_EQ(undo.m_records[2].propId, 180);

    undo.Undo();
    // SET_SIMULTANEOUS is the default type of a new set, which this one still had before the
    // change.
    EXPECT_EQ(set.m_setType, CObjSet::SET_SIMULTANEOUS);
}

TEST_F(ObjSetTest, DatesKeepTheFirstAndLastSecondOfTheirDays)
{
    CObjSet& set = m_school.AddSet(L"Z1");
    // The same afternoon goes to both ends of the range. The start moves back to 00:00:00 and the
    // end forward to 23:59:59, so equal dates cover the whole day.
    COleDateTime afternoon(2024, 3, 5, 15, 30, 0);
    set.SetPropertyValue(CObjProperty(226, &afternoon));
    set.SetPropertyValue(CObjProperty(227, &afternoon));
    EXPECT_EQ(set.m_occurrence.m_fromDate, COleDateTime(2024, 3, 5, 0, 0, 0));
    EXPECT_EQ(set.m_occurrence.m_toDate, COleDateTime(2024, 3, 5, 23, 59, 59));

    // An invalid date and the zero date stay as they are.
    COleDateTime invalid = NoDate();
    set.SetPropertyValue(CObjProperty(226, &invalid));
    EXPECT_EQ(set.m_occurrence.m_fromDate.GetStatus(), COleDateTime::invalid);
    // Moved to the last second of its day, the zero date would become a value just below 1, so the
    // exact comparison with 0.0 shows that it was left alone.
    COleDateTime zero(0.0);
    set.SetPropertyValue(CObjProperty(227, &zero));
    EXPECT_EQ(set.m_occurrence.m_toDate.m_dt, 0.0);
    // The zero date has a valid status, so the status cannot tell it from a real date; only its
    // value can.
    EXPECT_EQ(set.m_occurrence.m_toDate.GetStatus(), COleDateTime::valid);
}

TEST_F(ObjSetTest, ChangedListsAreStoredInAscendingOrder)
{
    CObj& monday = m_school.Add(kKindDay, L"D1");
    CObj& tuesday = m_school.Add(kKindDay, L"D2");
    CObjSet& set = m_school.AddSet(L"Z1");
    // Given as 6, 1, 0 and stored as 0, 1, 6. The count shows that no entry was lost on the way.
    CDataEnums weekdays{6, 1, 0};
    set.SetPropertyValue(CObjProperty(187, &weekdays));
    EXPECT_EQ(set.m_occurrence.m_weekdays.GetCount(), 3);
    EXPECT_EQ(set.m_occurrence.m_weekdays.GetAt(0), 0);
    EXPECT_EQ(set.m_occurrence.m_weekdays.GetAt(2), 6);

    // Handed over in reverse, to show that lists of objects are put in order as well as plain
    // numbers.
    CDataObjs days = List({&tuesday, &monday});
    set.SetPropertyValue(CObjProperty(85, &days));
    EXPECT_TRUE(set.m_occurrence.m_days == List({&monday, &tuesday}));
}

TEST_F(ObjSetTest, ViewsAreToldOfEachChangedPropertyOfASetInACollection)
{
    // Collects the notifications sent to views while it exists, so it is created before the first
    // change.
    test::TestViews views;
    CObjSet& set = m_school.AddSet(L"Z1");
    // A new set starts with a maximum of 0, so 30 is a real change and must be announced once.
    set.SetPropertyValue(CObjProperty(128, CObjPropertyValue(30)));
    ASSERT_EQ(views.m_setChanges.size(), 1u);
    EXPECT_EQ(views.m_setChanges[0].set, &set);
    EXPECT_EQ(views.m_setChanges[0].propId, 128);

    // An equal value is no change; a set in no collection tells nobody.
    set.SetPropertyValue(CObjProperty(128, CObjPropertyValue(30)));
    CObjSet loose;
    loose.SetPropertyValue(CObjProperty(128, CObjPropertyValue(30)));
    EXPECT_EQ(views.m_setChanges.size(), 1u);
}

TEST_F(ObjSetTest, MaximumQuantitiesAreTakenPerUnit)
{
    CObjSet& set = m_school.AddSet(L"Z1");
    const struct {
        int quantity;
        bool inMinutes;
    } activities[] = {{3, false}, {90, true}, {5, false}, {45, true}};
    for (const auto& a : activities) {
        CObjActivity& activity = AddActivity(L"A", set);
        activity.m_quantity = a.quantity;
        activity.m_inMinutes = a.inMinutes;
    }
    // The periods are 3 and 5, the minutes 90 and 45. If the units were mixed, the 90 minutes
    // would also win here and give 90 instead of 5.
    EXPECT_EQ(set.GetMaxQuantityInPeriods(), 5);
    EXPECT_EQ(set.GetMaxQuantityInMinutes(), 90);
}

TEST_F(ObjSetTest, PersonsAreCountedOnceOverTheActivities)
{
    CObjHuman& anna = m_school.Add<CObjHuman>(kKindStudent, L"S1", L"Anna");
    CObjHuman& ben = m_school.Add<CObjHuman>(kKindStudent, L"S2", L"Ben");
    CObjHuman& carl = m_school.Add<CObjHuman>(kKindStudent, L"S3", L"Carl");
    // The counts further down ask for these gender codes: 1 for Ben and Carl, 2 for Anna.
    anna.m_gender = 2;
    ben.m_gender = 1;
    carl.m_gender = 1;
    CObjSet& set = m_school.AddSet(L"Z1");
    CObjActivity& first = AddActivity(L"A1", set);
    first.ApplyRefs(kKindStudent, List({&anna, &ben}));
    // Unnamed students are added up when persons are counted, 3 + 2 = 5, whereas property 127
    // takes the largest number of the activities.
    first.m_manualStudents = 3;
    CObjActivity& second = AddActivity(L"A2", set);
    second.ApplyRefs(kKindStudent, List({&anna, &carl}));
    second.m_manualStudents = 2;
    carl.m_deleted = true;

    // Anna once, Carl not at all, and the unnamed students of both.
    EXPECT_EQ(set.CountPersons(kKindStudent, 0), 2 + 5);
    // Asking for one gender leaves out the unnamed students, whose gender is not known. Code 1
    // finds Ben but not the deleted Carl; code 2 finds Anna once although both activities list
    // her.
    EXPECT_EQ(set.CountPersons(kKindStudent, 1), 1);
    EXPECT_EQ(set.CountPersons(kKindStudent, 2), 1);
    // The unnamed students count for the student kind alone, so asking for teachers gives 0 and
    // not 5.
    EXPECT_EQ(set.CountPersons(kKindTeacher, 0), 0);
    EXPECT_EQ(m_school.AddSet(L"Z2").CountPersons(kKindStudent, 0), 0);
}

TEST_F(ObjSetTest, TypeChangeMovesMap0BetweenTheSetAndItsActivities)
{
    CObj& department = m_school.Add(kKindTeacher, L"T0");
    CObj& teacher = m_school.Add(kKindTeacher, L"T1");
    // The parent is set before the activities are added, so their quantities must show up in the
    // parent's total as well as in the teacher's.
    teacher.SetParent(department.m_selfRef, false);
    CObjSet& set = m_school.AddSet(L"Z1");
    AddTeaching(L"A1", set, teacher, 3);
    AddTeaching(L"A2", set, teacher, 5);
    // Reads the total an object keeps in map 0 under no term, into a new CObjQuantity on each
    // call.
    const auto map0 = [](CObj& obj) {
        CObjQuantity quantity;
        obj.GetObjQuantity(quantity, 0, CDataObj());
        return quantity.m_count;
    };
    // The activities have 3 and 5 periods. In a simultaneous set the longer one stands for both,
    // so the total is 5 and not 8.
    EXPECT_EQ(map0(teacher), 5);
    EXPECT_EQ(map0(department), 5);

    const struct {
        int setType;
        int expected;
    } steps[] = {{CObjSet::SET_NONE, 8}, {CObjSet::SET_MAY_OVERLAP, 5}, {CObjSet::SET_SUCCESSIVE, 8},
                 {CObjSet::SET_SIMULTANEOUS, 5}};
    // Each step starts from the type the previous one left, and the expected totals swing between
    // the sum 8 and the maximum 5. A type change must therefore take out the old share before it
    // adds the new one: going from 8 to 5 without that would read 13.
    for (const auto& step : steps) {
        set.SetPropertyValue(CObjProperty(180, CObjPropertyValue(step.setType)));
        EXPECT_EQ(map0(teacher), step.expected) << step.setType;
        EXPECT_EQ(map0(department), step.expected) << step.setType;
    }
}

TEST_F(ObjSetTest, CountingSetMovesItsShareWithItsTermsAndTakesItOutWhenDeleted)
{
    CObj& teacher = m_school.Add(kKindTeacher, L"T1");
    CObj& term = m_school.Add(kKindTerm, L"Y1");
    CObjSet& set = m_school.AddSet(L"Z1");
    AddTeaching(L"A1", set, teacher, 4);
    // Like the reader in the test above, but for a chosen term, because the share is kept apart
    // for each term.
    const auto map0 = [&teacher](const CDataObj& t) {
        CObjQuantity quantity;
        teacher.GetObjQuantity(quantity, 0, t);
        return quantity.m_count;
    };

    CDataObjs terms = List({&term});
    set.SetPropertyValue(CObjProperty(88, &terms));
    // The four periods leave the total without a term and appear under the term. Both are checked,
    // so a share that was copied instead of moved would be noticed.
    EXPECT_EQ(map0(CDataObj()), 0);
    EXPECT_EQ(map0(term.m_selfRef), 4);

    // Started after the terms were set, so the undo reverts the deletion alone and the share
    // returns to the term, not to the total without one.
    test::TestUndoJournal undo;
    set.SetPropertyValue(CObjProperty(2, CObjPropertyValue(true)));
    EXPECT_EQ(map0(term.m_selfRef), 0);
    undo.Undo();
    EXPECT_FALSE(set.IsDeleted());
    EXPECT_EQ(map0(term.m_selfRef), 4);
}

TEST_F(ObjSetTest, CopyTakesTheSchedulingValuesAndLeavesIdentityAndActivities)
{
    CObj& term = m_school.Add(kKindTerm, L"Y1");
    CObjSet& original = m_school.AddSet(L"Z1");
    // Written straight to the member, so the original is not filed under this name. That is why
    // the search for Choir below expects the copy alone.
    original.m_strName = L"Choir";
    original.m_strShortName = L"CH";
    original.m_strNote = L"note";
    original.m_color = 0x123456;
    original.m_setType = CObjSet::SET_MAY_NOT_OVERLAP;
    original.m_maxStudents = 20;
    original.m_maxStudentsMale = 8;
    original.m_maxStudentsFemale = 12;
    original.m_occurrence.m_terms = List({&term});
    original.m_occurrence.m_strTimes = L"8:00";
    // Gives the original an activity, so that the empty list of children checked on the copy means
    // something.
    AddActivity(L"A1", original);

    CObjSet& copy = m_school.AddSet(L"Z2");
    test::TestUndoJournal undo;
    copy.CopyFrom(original);
    EXPECT_EQ(copy.m_strName, L"Choir");
    EXPECT_EQ(copy.m_strShortName, L"CH");
    EXPECT_EQ(copy.m_color, 0x123456);
    EXPECT_EQ(copy.m_setType, CObjSet::SET_MAY_NOT_OVERLAP);
    EXPECT_EQ(copy.m_maxStudents, 20);
    EXPECT_EQ(copy.m_maxStudentsMale, 8);
    EXPECT_EQ(copy.m_maxStudentsFemale, 12);
    EXPECT_TRUE(copy.m_occurrence.m_terms == List({&term}));
    EXPECT_EQ(copy.m_occurrence.m_strTimes, L"8:00");
    // The id, the note and the activities stay behind: the id has to remain the copy's own, and
    // the activities still belong to the original.
    EXPECT_EQ(copy.m_strId, L"Z2");
    EXPECT_TRUE(copy.m_strNote.IsEmpty());
    EXPECT_TRUE(copy.GetChildren()->IsEmpty());
    // Found under its new name, and every property of the schema kept for undo first.
    EXPECT_EQ(m_school.FindByName(7, L"Choir"), std::vector<CObj*>{&copy});
    // Z2 is still the id, but the search goes by name, and the old entry must be gone after the
    // renaming.
    EXPECT_TRUE(m_school.FindByName(7, L"Z2").empty());
    // The expected number is read from the collection's own property list, so the test still holds
    // when a property is added to the schema.
    EXPECT_EQ(undo.m_records.size(), static_cast<std::size_t>(m_school.Collection(7).m_infos.GetCount()));
    EXPECT_EQ(undo.CountRecords(copy, 180), 1);
}

// Tests of CompareOrder. After the other object come the property to sort by, the direction, the
// property that settles ties (246 is the name) and a flag that asks for a remaining tie to be
// broken too.
class ObjSetOrderTest : public ObjSetTest {
protected:
    // A set of activities with the short names, which sort by their texts.
    CObjSet& AddSetOf(const wchar_t* id, const wchar_t* shortName, std::initializer_list<const wchar_t*> activities)
    {
        CObjSet& set = m_school.AddSet(id);
        set.m_strShortName = shortName;
        for (const wchar_t* name : activities)
            AddActivity(L"A", set).m_strShortName = name;
        return set;
    }

    // No set is passed, so the activity stands on its own and is compared by its own short name.
    CObjActivity& AddLoose(const wchar_t* shortName)
    {
        CObjActivity& activity = m_school.AddActivity(L"A");
        activity.m_strShortName = shortName;
        return activity;
    }

    // Reduces a comparison to -1, 0 or 1, so that the tests rely on its sign and not on its size:
    // -7 gives 0 - 1 = -1.
    static int Sign(int value) { return (value > 0) - (value < 0); }
};

TEST_F(ObjSetOrderTest, SetSortsAsItsMostExtremeActivityInTheDirectionAsked)
{
    CObjSet& set = AddSetOf(L"Z1", L"S", {L"B", L"D"});
    CObjActivity& c = AddLoose(L"C");
    CObjActivity& a = AddLoose(L"A");
    // The direction picks the activity that speaks for the set: B when ascending, D when
    // descending. Against C this gives B < C, so -1, and D > C, so 1. Against A both are greater,
    // so 1 twice. The sign itself is not turned round for a descending sort.
    const struct {
        CObj* other;
        bool ascending;
        int sign;
    } cases[] = {{&c, true, -1}, {&c, false, 1}, {&a, true, 1}, {&a, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ascending ? "ascending" : "descending");
        EXPECT_EQ(Sign(set.CompareOrder(c.other, 250, c.ascending, 246, false)), c.sign);
    }
}

TEST_F(ObjSetOrderTest, TiesGoByNameThenByOrderOrDirection)
{
    CObjSet& w = AddSetOf(L"Z1", L"W", {L"X"});
    CObjSet& x = AddSetOf(L"Z2", L"X", {L"X"});
    CObjSet& sameName = AddSetOf(L"Z3", L"X", {L"X"});
    // With the same name as W, this set differs from it in m_order alone once the activities have
    // tied.
    sameName.m_strName = w.m_strName;
    CObjActivity& tie = AddLoose(L"X");

    // The activity X of W ties with the short name of X: the names decide.
    EXPECT_LT(w.CompareOrder(&x, 250, true, 246, false), 0);
    // Without the flag an equal name leaves a tie of 0; with it, the order numbers of the two sets
    // decide.
    EXPECT_EQ(w.CompareOrder(&sameName, 250, true, 246, false), 0);
    EXPECT_EQ(Sign(w.CompareOrder(&sameName, 250, true, 246, true)), Sign(w.m_order - sameName.m_order));
    EXPECT_EQ(w.CompareOrder(&tie, 250, true, 246, false), 0);
    // Against a single activity the direction breaks the tie: 1 ascending and -1 descending. A
    // descending sort reads the sign the other way round, so the set follows the activity in both.
    EXPECT_EQ(w.CompareOrder(&tie, 250, true, 246, true), 1);
    EXPECT_EQ(w.CompareOrder(&tie, 250, false, 246, true), -1);
}

TEST_F(ObjSetOrderTest, EmptySetGoesLastInEitherDirectionAndOtherKindsCompareAsObjects)
{
    CObjSet& empty = AddSetOf(L"Z1", L"E", {});
    CObjActivity& a = AddLoose(L"A");
    EXPECT_EQ(empty.CompareOrder(&a, 250, true, 246, false), 1);
    // Compared by its own short name, E would be greater than A and give 1 here too. The -1 shows
    // that a set without activities is placed by the direction, not by its text.
    EXPECT_EQ(empty.CompareOrder(&a, 250, false, 246, false), -1);

    // A teacher is neither a set nor an activity, so the short names of the two objects are
    // compared: E comes before F, even with descending asked.
    CObj& teacher = m_school.Add(kKindTeacher, L"T1");
    teacher.m_strShortName = L"F";
    EXPECT_LT(empty.CompareOrder(&teacher, 250, false, 246, false), 0);
}

TEST_F(ObjSetTest, TreeActivitiesAreTheLiveRowsUnderTheSetsRow)
{
    CObjSet& set = m_school.AddSet(L"Z1");
    CObjActivity& first = AddActivity(L"A1", set);
    CObjActivity& deleted = AddActivity(L"A2", set);
    CObjActivity& last = AddActivity(L"A3", set);
    deleted.m_deleted = true;
    // The activities exist, but the set has no row in a tree yet, so there is nothing to collect.
    EXPECT_TRUE(set.CollectTreeActivities().IsEmpty());

    // A row of the set in another tree does not count.
    CDataTree other(nullptr, 0);
    set.m_treeNodes.Add(other.InsertItem(L"Z1", TVI_ROOT, TVI_LAST, &set, false));
    EXPECT_TRUE(set.CollectTreeActivities().IsEmpty());

    CDataTree& tree = m_school.Collection(6).m_tree;
    CDataTreeNode* row = tree.InsertItem(L"Z1", TVI_ROOT, TVI_LAST, &set, false);
    // The set's row is noted by hand in m_treeNodes. The rows of the activities are not, since
    // they are reached as children of this one.
    set.m_treeNodes.Add(row);
    // Inserted in another order than the activities were added. The result A3A1 thus follows the
    // rows, and it skips A2, whose row exists but whose activity is deleted.
    for (CObjActivity* activity : {&last, &deleted, &first})
        tree.InsertItem(activity->m_strName, row, TVI_LAST, activity, false);
    EXPECT_EQ(test::Names(set.CollectTreeActivities()), L"A3A1");
}

TEST(ObjSetTypeTextTest, EachTypeHasItsCaptionAndOtherCodesNone)
{
    // Each phrase becomes its own number as text, so the captions can be checked without any
    // language data.
    SetDataPhraseServices({[](UINT id, int) { return CString(std::to_wstring(id).c_str()); }, nullptr});
    // The position in the array is the type code, so type 0 must ask for phrase 3571 and type 5
    // for 6318.
    const wchar_t* captions[] = {L"3571", L"3572", L"5938", L"5820", L"5736", L"6318"};
    for (int type = 0; type < 6; ++type)
        EXPECT_EQ(GetSetTypeText(type), captions[type]);
    // The codes just below and just above the range 0 to 5 must give an empty text.
    EXPECT_TRUE(GetSetTypeText(-1).IsEmpty());
    EXPECT_TRUE(GetSetTypeText(6).IsEmpty());
    EXPECT_EQ(GetSetTypeImage(6, 2).GetImageList(), nullptr);
    // The phrase services are shared by the whole program, so they are reset for the tests that
    // run after this one.
    SetDataPhraseServices({});
}

}  // namespace
