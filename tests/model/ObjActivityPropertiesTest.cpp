// An activity's answers to the property protocol: members by id, computed values, what a change
// records and tells, the short key, dates, list modes, contact texts and ordering.

#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"

#include "model/ObjSet.h"
#include "model/ObjSubject.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestTypeLists.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

// Pairs an id with a value. The tests for an absent value and for dates build CObjProperty
// directly instead, because they hand over a pointer.
CObjProperty Value(int propId, const CObjPropertyValue& value)
{
    return CObjProperty(propId, value);
}

// Google Test builds a new fixture for each test, so changes to the institution or to A1 don't
// carry over from one test to the next.
class ObjActivityPropertiesTest : public ::testing::Test {
protected:
    test::TestInstitution m_school;
    // A reference into m_school, which therefore has to be declared first: it must exist when A1
    // is added.
    CObjActivity& m_activity = m_school.AddActivity(L"A1");
};

// Compares addresses, not values, so an id that leads to a wrong member of the same type, such as
// 129 to m_maxStudentsFemale, fails here even while both members hold the same number.
TEST_F(ObjActivityPropertiesTest, IdsSelectTheirMembers)
{
    CObjActivity& a = m_activity;
    // The members have different types, so their addresses are kept as void pointers. The order of
    // the rows doesn't matter.
    const std::pair<int, void*> members[] = {
        {20, &a.m_online},         {30, &a.m_sourceActivity},        {76, &a.m_teachers},
        {77, &a.m_groups},         {78, &a.m_rooms},                 {79, &a.m_equipment},
        {80, &a.m_students},       {81, &a.m_subjects},              {85, &a.m_occurrence.m_days},
        {86, &a.m_occurrence.m_periods}, {87, &a.m_occurrence.m_weeks}, {88, &a.m_occurrence.m_terms},
        {89, &a.m_maxStudentsPerGroup}, {127, &a.m_manualStudents},  {128, &a.m_maxStudents},
        {129, &a.m_maxStudentsMale}, {130, &a.m_maxStudentsFemale}, {136, &a.m_length},
        {138, &a.m_lengthMax},     {139, &a.m_quantity},             {141, &a.m_span},
        {142, &a.m_occurrence.m_occurrences}, {143, &a.m_occurrence.m_dayInterval},
        {144, &a.m_occurrence.m_weekInterval}, {151, &a.m_units},    {187, &a.m_occurrence.m_weekdays},
        {196, &a.m_occurrence.m_start}, {204, &a.m_occurrence.m_end}, {226, &a.m_occurrence.m_fromDate},
        {227, &a.m_occurrence.m_toDate}, {288, &a.m_strSection},     {290, &a.m_occurrence.m_strTimes},
        {291, &a.m_strLink},       {293, &a.m_strEmployer},          {256, &a.m_strNote},
    };
    for (const auto& [propId, member] : members) {
        SCOPED_TRACE(propId);
        EXPECT_EQ(a.GetMemberPtr(propId), member);
    }
}

// A change through SetPropertyValue must leave two kinds of trace: an undo record for the property
// id and, for some ids, a mask for the activity. The views hear of it once, with the activity and
// the id.
TEST_F(ObjActivityPropertiesTest, ChangesRecordTheirUndoMaskAndTellTheViews)
{
    struct Case {
        int propId;
        CObjPropertyValue value;
        // Zero expects an empty list of masks, as for 142 and 288. The record by property id is
        // still expected once for those rows.
        int mask;  // 0: none
    };
    // One list with a single entry serves for both 85 and 88, since the row is about the trace of
    // the change and not about what the list holds.
    CDataObjs days(m_school.Add(11, L"D1").m_selfRef);
    // The rows run in order on the same activity, so later ones start with the earlier values in
    // place.
    const Case cases[] = {
        {85, CObjPropertyValue(days), 0x8},      {88, CObjPropertyValue(days), 0x100},
        {127, CObjPropertyValue(5), 0x4},        {136, CObjPropertyValue(2), 0x20},
        {139, CObjPropertyValue(3), 0x10},       {141, CObjPropertyValue(2), 0x40},
        {142, CObjPropertyValue(4), 0},          {288, CObjPropertyValue(L"2"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.propId);
        // The journal and the views are new for each row, so the counts of one below belong to
        // this row's change alone.
        test::TestUndoJournal journal;
        test::TestViews views;
        m_activity.SetPropertyValue(Value(c.propId, c.value));
        EXPECT_EQ(journal.ActivityMasks(m_activity), c.mask != 0 ? std::vector<int>{c.mask} : std::vector<int>{});
        EXPECT_EQ(journal.CountRecords(m_activity, c.propId), 1);
        ASSERT_EQ(views.m_propertyChanges.size(), 1u);
        EXPECT_EQ(views.m_propertyChanges[0].activity, &m_activity);
        EXPECT_EQ(views.m_propertyChanges[0].propId, c.propId);
    }
}

TEST_F(ObjActivityPropertiesTest, ActivityOutsideACollectionChangesWithoutRecordsOrNotices)
{
    // Built from an empty reference and not through AddActivity, so it belongs to no institution.
    // The setters must still change the members.
    CObjActivity loose{CDataObj()};
    test::TestUndoJournal journal;
    test::TestViews views;
    loose.SetPropertyValue(Value(139, CObjPropertyValue(3)));
    // Ids 139 and 274 end in the same member: the first stores 3, then the text "5" replaces it,
    // which is why 5 is expected and not 3.
    loose.SetPropertyValue(Value(274, CObjPropertyValue(L"5")));
    EXPECT_EQ(loose.m_quantity, 5);
    EXPECT_TRUE(journal.m_records.empty());
    EXPECT_TRUE(views.m_operations.empty());
}

// Id 76 writes the teachers, while 83 addresses the assistants within the same list and 31 takes a
// single room. Reading a role part back gives plain references, without the role flag that the
// stored list carries.
TEST_F(ObjActivityPropertiesTest, ListIdsGoToTheListsAndTheirRoleParts)
{
    CObj& ann = m_school.Add(kKindTeacher, L"T1", L"Ann");
    CObj& bob = m_school.Add(kKindTeacher, L"T2", L"Bob");
    CObj& room = m_school.Add(kKindRoom, L"R1", L"12");
    m_activity.SetPropertyValue(Value(76, CObjPropertyValue(CDataObjs(ann.m_selfRef))));
    // Writing the assistants must leave the other teachers alone: Ann stays at index 0 and Bob is
    // added at index 1 with the assistant flag.
    m_activity.SetPropertyValue(Value(83, CObjPropertyValue(CDataObjs(bob.m_selfRef))));
    m_activity.SetPropertyValue(Value(31, CObjPropertyValue(room.m_selfRef)));
    EXPECT_EQ(test::Names(m_activity.m_teachers), L"AnnBob");
    EXPECT_EQ(m_activity.m_teachers.GetAt(1).m_flags, OBJREF_ASSISTANT);
    // Find gives an index, so 0 means found in first place and a negative number means not found.
    // The room has gained its link back to the activity.
    EXPECT_EQ(room.m_activities.Find(m_activity.m_selfRef), 0);

    CObjProperty value;
    const CDataObjs assistants = m_activity.GetPropertyValue(value, 83).GetRefs();
    ASSERT_EQ(assistants.GetCount(), 1);
    EXPECT_EQ(assistants.GetAt(0).m_pObj, &bob);
    // The flag says which part of the list Bob is in. It is dropped on the way out, though the
    // stored entry keeps it.
    EXPECT_EQ(assistants.GetAt(0).m_flags, 0);
    EXPECT_EQ(m_activity.GetPropertyValue(value, 31).GetRefs().GetAt(0).m_pObj, &room);
    // Without an end room: an empty reference, not an absent value.
    ASSERT_TRUE(m_activity.GetPropertyValue(value, 32).HasValue());
    // GetPropertyValue fills the property it is given, so value now holds the answer for 32 and no
    // longer the room of 31.
    EXPECT_TRUE(value.GetRefs().IsEmpty());

    // An absent value empties the list.
    m_activity.SetPropertyValue(CObjProperty(76, nullptr));
    EXPECT_TRUE(m_activity.m_teachers.IsEmpty());
    // The link back from the teacher has to go together with the entry in the list, or Ann would
    // still name an activity that no longer names her.
    EXPECT_LT(ann.m_activities.Find(m_activity.m_selfRef), 0);
}

// The key is derived from the short name (250) and the section (288), and the name index must
// follow each change of it. The steps build on one another, so their order matters.
TEST_F(ObjActivityPropertiesTest, ShortKeyJoinsShortNameAndSectionInTheNameIndex)
{
    m_activity.SetPropertyValue(Value(250, CObjPropertyValue(L"7A")));
    EXPECT_EQ(m_activity.m_strShortKey, L"7A");
    m_activity.SetPropertyValue(Value(288, CObjPropertyValue(L"2")));
    EXPECT_EQ(m_activity.m_strShortKey, L"7A-2");
    EXPECT_EQ(m_school.FindByName(6, L"7A-2").size(), 1u);
    // The index must drop the old key when it takes the new one, or the activity would be found
    // under both.
    EXPECT_TRUE(m_school.FindByName(6, L"7A").empty());
    CObjProperty name;
    // Id 246 answers with the short key as long as there is one. The end of the test shows what it
    // falls back to.
    EXPECT_EQ(m_activity.GetPropertyValue(name, 246).Format(g_DefaultTextFormat), L"7A-2");

    // Id 2 is the deleted mark. A deleted activity is kept out of the index, so the section set
    // next must not bring it in as 7A-3.
    m_activity.SetPropertyValue(Value(2, CObjPropertyValue(true)));
    m_activity.SetPropertyValue(Value(288, CObjPropertyValue(L"3")));
    EXPECT_TRUE(m_school.FindByName(6, L"7A-3").empty());
    m_activity.SetPropertyValue(Value(2, CObjPropertyValue(false)));
    // Restoring enters the key as it is now: the section changed to 3 during the deletion, so the
    // name is 7A-3 and not 7A-2.
    EXPECT_EQ(m_school.FindByName(6, L"7A-3").size(), 1u);

    m_activity.SetPropertyValue(Value(250, CObjPropertyValue(L"")));
    // The section is still 3, but a section without a short name makes no key: the result is empty
    // and not "-3".
    EXPECT_EQ(m_activity.m_strShortKey, L"");
    m_activity.ApplyRefs(kKindGroup, CDataObjs(m_school.Add(kKindGroup, L"G1", L"7B").m_selfRef));
    // With an empty key the name comes from the group, here 7B.
    EXPECT_EQ(m_activity.GetPropertyValue(name, 246).Format(g_DefaultTextFormat), L"7B");
}

TEST_F(ObjActivityPropertiesTest, DatesKeepTheirDayAtTheStartOrEndOfIt)
{
    const COleDateTime afternoon(2024, 9, 2, 15, 30, 0);
    // CObjProperty takes a pointer to non-const data, hence the cast. The constant goes to both
    // ids, so the results differ by the id alone.
    m_activity.SetPropertyValue(CObjProperty(226, const_cast<COleDateTime*>(&afternoon)));
    m_activity.SetPropertyValue(CObjProperty(227, const_cast<COleDateTime*>(&afternoon)));
    EXPECT_TRUE(m_activity.m_occurrence.m_fromDate == COleDateTime(2024, 9, 2, 0, 0, 0));
    // The same input of 15:30 gives 00:00:00 as the first date and 23:59:59 as the last, so a
    // range from a day to that same day covers all of it.
    EXPECT_TRUE(m_activity.m_occurrence.m_toDate == COleDateTime(2024, 9, 2, 23, 59, 59));
}

// Setting the mark must undo what the links contributed elsewhere: the teacher's list of
// activities, the links between subject and group in both directions, and the planned quantity.
// Clearing the mark must restore them from the activity's own lists.
TEST_F(ObjActivityPropertiesTest, DeletedMarkTakesTheLinksOutAndRestoringPutsThemBack)
{
    CObj& teacher = m_school.Add(kKindTeacher, L"T1");
    CObj& group = m_school.Add(kKindGroup, L"G1", L"G1");
    CObj& subject = m_school.Add(kKindSubject, L"U1");
    m_activity.m_inMinutes = false;
    // Unit and quantity are written straight to the members, so they must be in place before
    // ApplyRefs adds the teacher, whose planned quantity is taken from them.
    m_activity.m_quantity = 2;
    m_activity.ApplyRefs(kKindTeacher, CDataObjs(teacher.m_selfRef));
    m_activity.ApplyRefs(kKindGroup, CDataObjs(group.m_selfRef));
    m_activity.ApplyRefs(kKindSubject, CDataObjs(subject.m_selfRef));
    // Reads the entry for no term, as the activity has no terms. The result of Lookup is used
    // without a null check, so the entry must still be there, with a count of zero, while the
    // activity is deleted.
    const auto planned = [&teacher] { return teacher.m_termQuantities[1].Lookup(CDataObj())->m_count; };

    m_activity.SetPropertyValue(Value(2, CObjPropertyValue(true)));
    EXPECT_TRUE(teacher.m_activities.IsEmpty());
    EXPECT_TRUE(m_school.GetSubjectGroupLinks(subject)->IsEmpty());
    EXPECT_TRUE(m_school.GetSubjectGroupLinks(group)->IsEmpty());
    EXPECT_EQ(planned(), 0);

    m_activity.SetPropertyValue(Value(2, CObjPropertyValue(false)));
    EXPECT_TRUE(teacher.m_activities == m_activity.m_selfRef);
    EXPECT_EQ(test::Names(*m_school.GetSubjectGroupLinks(subject)), L"G1");
    EXPECT_EQ(planned(), 2);
}

// Map 1 adds up the activities of a teacher one by one, while map 0 counts an overlapping set by
// its largest activity.
TEST_F(ObjActivityPropertiesTest, QuantityInAnOverlappingSetCountsInMap0ThroughTheSet)
{
    CObj& teacher = m_school.Add(kKindTeacher, L"T1");
    CObjSet& set = m_school.AddSet(L"Z1");
    set.m_setType = CObjSet::SET_MAY_OVERLAP;
    CObjActivity& a2 = m_school.AddActivity(L"A2", &set);
    CObjActivity& a3 = m_school.AddActivity(L"A3", &set);
    for (CObjActivity* activity : {&a2, &a3}) {
        activity->m_inMinutes = false;
        activity->ApplyRefs(kKindTeacher, CDataObjs(teacher.m_selfRef));
    }
    a2.SetPropertyValue(Value(139, CObjPropertyValue(4)));
    a3.SetPropertyValue(Value(139, CObjPropertyValue(3)));
    const auto map = [&teacher](int index) { return teacher.m_termQuantities[index].Lookup(CDataObj())->m_count; };
    // Map 1 holds 4 + 3 = 7, but map 0 holds 4, the larger of the two quantities in the set.
    EXPECT_EQ(map(1), 7);
    EXPECT_EQ(map(0), 4);
    a2.SetPropertyValue(Value(139, CObjPropertyValue(2)));
    // Lowering the largest quantity means looking at the whole set again: of 2 and 3 the other
    // activity now leads, so neither the old 4 nor the new 2 is right.
    EXPECT_EQ(map(0), 3);
}

// The move must take the quantity out of the old set's share in map 0 before it counts under the
// new set; otherwise it would be counted twice or under the wrong set.
TEST_F(ObjActivityPropertiesTest, MovingToAnotherSetCountsTheActivityOnceUnderTheNewSet)
{
    CObj& teacher = m_school.Add(kKindTeacher, L"T1");
    CObjSet& together = m_school.AddSet(L"Z1");
    CObjSet& overlapping = m_school.AddSet(L"Z2");
    overlapping.m_setType = CObjSet::SET_MAY_OVERLAP;
    CObjActivity& stays = m_school.AddActivity(L"A2", &together);
    CObjActivity& moves = m_school.AddActivity(L"A3", &together);
    CObjActivity& there = m_school.AddActivity(L"A4", &overlapping);
    for (auto [activity, quantity] : {std::pair{&stays, 2}, {&moves, 5}, {&there, 3}}) {
        activity->m_inMinutes = false;
        activity->m_quantity = quantity;
        activity->ApplyRefs(kKindTeacher, CDataObjs(teacher.m_selfRef));
    }
    const auto map0 = [&teacher] { return teacher.m_termQuantities[0].Lookup(CDataObj())->m_count; };
    // The first set gives the larger of 2 and 5, the second gives 3, together 8.
    EXPECT_EQ(map0(), 5 + 3);
    test::TestViews views;
    // Id 40 moves the activity. The views are created just before, so setting up the sets isn't
    // among the moves they report.
    moves.SetPropertyValue(Value(40, CObjPropertyValue(CDataObjs(overlapping.m_selfRef))));
    EXPECT_TRUE(moves.GetRefs(7) == overlapping.m_selfRef);
    // The first set is left with 2, and the second now gives the larger of 5 and 3, together 7.
    // Map 1 adds the activities regardless of sets and stays at 2 + 5 + 3 = 10.
    EXPECT_EQ(map0(), 2 + 5);
    EXPECT_EQ(teacher.m_termQuantities[1].Lookup(CDataObj())->m_count, 10);
    ASSERT_EQ(views.m_setMoves.size(), 1u);
    EXPECT_EQ(views.m_setMoves[0].to, &overlapping);
}

// Among these rows, mode 0x1 opens an empty list but not a filled one, 0x10 opens a filled list
// without making it a choice, and the rows with bit 0x2 are open and a choice even when filled.
TEST_F(ObjActivityPropertiesTest, ListModesAnswerOpenAndChoice)
{
    struct Case {
        int kind;
        WORD mode;
        bool empty;
        bool open, choice;
    };
    const Case cases[] = {
        {kKindTeacher, 0x1, true, true, false}, {kKindTeacher, 0x1, false, false, false},
        {kKindTeacher, 0x2, true, true, true},  {43, 0x2, false, true, true},
        {kKindRoom, 0x10, false, true, false},  {38, 0x1, false, false, false},
        {37, 0x12, false, true, true},
    };
    CObj& teacher = m_school.Add(kKindTeacher, L"T1");
    CObj& room = m_school.Add(kKindRoom, L"R1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Kinds 37 and 38 are parts of the rooms and 43 is a part of the teachers, so the mode has
        // to be set on the whole list that the asked kind belongs to.
        CDataObjs& list =
            c.kind == kKindRoom || c.kind == 37 || c.kind == 38 ? m_activity.m_rooms : m_activity.m_teachers;
        list = c.empty ? CDataObjs() : CDataObjs((&list == &m_activity.m_rooms ? room : teacher).m_selfRef);
        // Set after the assignment, so that the mode in force is the row's own and not something
        // left by the previous list.
        list.SetFlags(c.mode);
        EXPECT_EQ(m_activity.IsRefsOpen(c.kind), c.open);
        EXPECT_EQ(m_activity.IsChoiceList(c.kind), c.choice);
    }
}

TEST_F(ObjActivityPropertiesTest, ContentAndContactTexts)
{
    EXPECT_FALSE(m_activity.HasContent());
    CObj& room = m_school.Add(kKindRoom, L"R1");
    // Even a deleted room counts as content: HasContent asks whether something is assigned, not
    // whether it is still live.
    room.m_deleted = true;
    m_activity.m_rooms = CDataObjs(room.m_selfRef);
    EXPECT_TRUE(m_activity.HasContent());

    m_school.m_email = L"office@school.test";
    m_school.m_phone = L"555";
    m_school.m_telegram = L"@school";
    // The activity has no contact data set here, so the texts come from its institution.
    EXPECT_EQ(m_activity.GetEmail(), L"office@school.test");
    EXPECT_EQ(m_activity.GetPhone(), L"555");
    EXPECT_EQ(m_activity.GetTelegramChannel(), L"@school");
    // Without an institution the answer is an empty text.
    EXPECT_EQ(CObjActivity(CDataObj()).GetEmail(), L"");
}

// The keys A0 and A00 would sort before A1 as text. The expected order is A1, A0, A00, which shows
// that the class given by the types outranks the key.
TEST_F(ObjActivityPropertiesTest, NotForSchedulingThenExtracurricularSortLast)
{
    test::TestTypeLists lists(L"Club", L"Break");
    CObjActivity& club = m_school.AddActivity(L"A0");
    club.m_types = CDataObjStrs(CString(L"Club"));
    CObjActivity& pause = m_school.AddActivity(L"A00");
    pause.m_types = CDataObjStrs(CString(L"Break"));
    EXPECT_EQ(pause.CompareTo(&m_activity), 1);
    EXPECT_EQ(m_activity.CompareTo(&pause), -1);
    EXPECT_EQ(pause.CompareTo(&club), 1);
    EXPECT_EQ(club.CompareTo(&m_activity), 1);
    // The class has a meaning between activities only, so a comparison with a group is neutral.
    EXPECT_EQ(club.CompareSpecial(&m_school.Add(kKindGroup, L"G1")), 0);
}

// Activities without types of their own sort by their subjects' types, and their own types win
// over the subjects'.
TEST_F(ObjActivityPropertiesTest, SubjectTypesSortAsOwnTypes)
{
    test::TestTypeLists lists(L"Club", L"Break");
    auto& recessSubject = m_school.AddOfClass<CObjSubject>(L"Recess");
    recessSubject.m_types = CDataObjStrs(CString(L"Break"));
    CObjActivity& recess = m_school.AddActivity(L"A1");
    // No types of its own, so this activity is classed by the Break type of its subject.
    recess.m_subjects = CDataObjs(recessSubject.m_selfRef);
    CObjActivity& secondRecess = m_school.AddActivity(L"A2");
    secondRecess.m_subjects = recess.m_subjects;
    CObjActivity& club = m_school.AddActivity(L"A3");
    // Has the same Break subject as the others but its own type Club, so it must be classed as
    // extracurricular and sort before them.
    club.m_subjects = recess.m_subjects;
    club.m_types = CDataObjStrs(CString(L"Club"));
    // The unequal pairs are asked in both directions, to show that swapping the operands turns the
    // sign. The first row gives 0 although the keys differ, because CompareSpecial looks at the
    // class and leaves the key to CompareTo.
    const struct {
        CObjActivity* first;
        CObjActivity* second;
        int order;
    } cases[] = {
        {&recess, &secondRecess, 0},
        {&recess, &m_activity, 1},
        {&m_activity, &secondRecess, -1},
        {&club, &recess, -1},
        {&recess, &club, 1},
        {&club, &m_activity, 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].first->CompareSpecial(cases[i].second), cases[i].order) << "case " << i;
}

// Keys are chosen against the expected order: A0 copies B and C copies A1. If a copy were sorted
// by its own key, the comparisons with A1 and between the copies would come out the other way
// round.
TEST_F(ObjActivityPropertiesTest, ChangesCopySortsWhereItsSourceSorts)
{
    CObjActivity& b = m_school.AddActivity(L"B");
    CObjActivity& copyOfB = m_school.AddActivity(L"A0");
    copyOfB.m_isChange = true;
    copyOfB.m_sourceActivity = b.m_selfRef;
    // Leaves room for 0 and for a negative result: the copy may stand level with its source or
    // before it, but not behind it.
    EXPECT_LT(copyOfB.CompareTo(&b), 1);
    EXPECT_GT(copyOfB.CompareTo(&m_activity), 0);
    CObjActivity& copyOfA = m_school.AddActivity(L"C");
    copyOfA.m_isChange = true;
    copyOfA.m_sourceActivity = m_activity.m_selfRef;
    // Both sides are copies, so both sources have to be looked up: B comes after A1, while the own
    // keys A0 and C would say the opposite.
    EXPECT_GT(copyOfB.CompareTo(&copyOfA), 0);
}

}  // namespace
