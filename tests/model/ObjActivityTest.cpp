/*
 * Checks how an activity keeps its references to teachers, rooms, students and its set, and what
 * else must change when one of them does. Each test builds objects in a fresh institution, changes
 * the activity through calls such as ApplyRefs, SetParents or CopyFrom, then reads back the lists,
 * the undo journal, the view notifications or the name index. Kinds are plain numbers: some name a
 * list of their own, while 37, 38 and 42 to 44 pick out entries of the room or teacher list by the
 * role bits on each reference. A journal or views object sees what happens after it is created, so
 * tests create it once the setup is done.
 */
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"

#include "model/ObjSet.h"
#include "tests/model/TestInstitution.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

namespace {

using test::List;

// The role bits sit on the reference, not on the object it points to, so giving a teacher a role
// in one activity leaves the teacher itself unchanged. Tests pass m_selfRef where no role is
// wanted.
CDataObj WithFlags(CObj& obj, short flags)
{
    return CDataObj(&obj, 0, flags);
}

// GoogleTest creates a new fixture object for each test, so every test starts with its own
// institution and may reuse keys such as T1 or A1.
class ObjActivityTest : public ::testing::Test {
protected:
    test::TestInstitution m_school;
};

// The two kinds of "unset" differ: m_maxStudents starts at 0, but the male and female maxima start
// at -1, as do the start and end of the occurrence. The parent reference is empty, so kind 7 has
// no entry, while kind 6 already holds the activity itself.
TEST_F(ObjActivityTest, NewActivityHasTheDefaultsAndItselfAsItsActivity)
{
    const CObjActivity activity{CDataObj()};
    EXPECT_EQ(activity.m_kind, 6);
    EXPECT_EQ(activity.m_quantity, 0);
    EXPECT_EQ(activity.m_length, 0);
    EXPECT_TRUE(activity.m_inMinutes);
    EXPECT_EQ(activity.m_span, 1);
    EXPECT_EQ(activity.m_maxStudents, 0);
    EXPECT_EQ(activity.m_maxStudentsMale, -1);
    EXPECT_EQ(activity.m_maxStudentsFemale, -1);
    EXPECT_EQ(activity.m_occurrence.m_start, -1);
    EXPECT_EQ(activity.m_occurrence.m_end, -1);
    EXPECT_NE(activity.m_occurrence.m_fromDate.GetStatus(), COleDateTime::valid);
    EXPECT_TRUE(activity.GetRefs(7).IsEmpty());
    EXPECT_TRUE(activity.GetRefs(6) == activity.m_selfRef);
}

// The link is checked from both ends: the activity names its set as kind 7, and the set has the
// activity among its children.
TEST_F(ObjActivityTest, ActivityBuiltInASetIsAmongItsChildren)
{
    CObjSet& set = m_school.AddSet(L"Z1");
    CObjActivity& activity = m_school.AddActivity(L"A1", &set);
    EXPECT_TRUE(activity.GetRefs(7) == set.m_selfRef);
    EXPECT_TRUE(*set.GetChildren() == activity.m_selfRef);
}

// A copy takes over the values and the teacher list but does not join the institution's structure.
// Had it registered with the original's set, the set would count two children at the end instead
// of one.
TEST_F(ObjActivityTest, CopyHasTheValuesButNoSetAndNoSelfList)
{
    CObj& teacher = m_school.Add(kKindTeacher, L"T1", L"Ann");
    CObj& group = m_school.Add(kKindGroup, L"G1", L"7A");
    CObjSet& set = m_school.AddSet(L"Z1");
    CObjActivity& original = m_school.AddActivity(L"A1", &set);
    original.ApplyRefs(kKindTeacher, List({&teacher}));
    original.m_quantity = 4;
    original.m_strShortName = L"7A";
    original.m_strShortKey = L"7A";
    original.m_maxStudentsPerGroup.Add(CDataObj(&group, 12));
    // Property 300 is stored in m_extraProps, which is where the copy is read below, so this
    // covers the copying of extra properties as well as that of plain fields.
    original.SetProperty(CObjProperty(300, CObjPropertyValue(L"extra")));

    const CObjActivity copy(original);
    EXPECT_EQ(copy.m_quantity, 4);
    EXPECT_EQ(copy.m_strShortKey, L"7A");
    EXPECT_EQ(test::Names(copy.m_teachers), L"Ann");
    EXPECT_EQ(copy.m_extraProps.Get(300).Format(g_DefaultTextFormat), L"extra");
    EXPECT_TRUE(copy.GetRefs(6).IsEmpty());
    EXPECT_TRUE(copy.GetRefs(7).IsEmpty());
    // Per-group maxima are not copied.
    EXPECT_TRUE(copy.m_maxStudentsPerGroup.IsEmpty());
    EXPECT_EQ(set.GetChildren()->GetCount(), 1);
}

// The maxima belong to the target: with 12 in the source and 3 in the target for the same group,
// the target still has 3 afterwards.
TEST_F(ObjActivityTest, CopyFromKeepsTheTargetsPerGroupMaxima)
{
    CObj& group = m_school.Add(kKindGroup, L"G1");
    CObjActivity& source = m_school.AddActivity(L"A1");
    CObjActivity& target = m_school.AddActivity(L"A2");
    source.m_maxStudentsPerGroup.Add(CDataObj(&group, 12));
    target.m_maxStudentsPerGroup.Add(CDataObj(&group, 3));
    target.CopyFrom(source);
    EXPECT_EQ(target.m_maxStudentsPerGroup.GetQuantityOf(group.m_selfRef), 3);
}

TEST_F(ObjActivityTest, CopyFromRecordsTheTargetOnceBeforeAnyValueChanges)
{
    CObj& teacher = m_school.Add(kKindTeacher, L"T1", L"Ann");
    CObjActivity& source = m_school.AddActivity(L"A1");
    source.ApplyRefs(kKindTeacher, List({&teacher}));
    source.m_quantity = 6;
    CObjActivity& target = m_school.AddActivity(L"A2");
    target.m_quantity = 2;

    // Created after the setup, so the ApplyRefs call on the source is not among the records and
    // the first record belongs to CopyFrom.
    test::TestUndoJournal journal;
    target.CopyFrom(source);
    const std::vector<int> masks = journal.ActivityMasks(target);
    // Asserted rather than expected, because front() on an empty vector is undefined behaviour;
    // the check of the copy below guards its dereference in the same way.
    ASSERT_FALSE(masks.empty());
    EXPECT_EQ(masks.front(), 0x10C);
    ASSERT_TRUE(journal.m_records.front().copy);
    // The first record holds the state to go back to: quantity 2 and no teachers, although the
    // target has 6 and Ann when CopyFrom returns. Recording after the first assignment would lose
    // the old values.
    EXPECT_EQ(journal.m_records.front().copy->m_quantity, 2);
    EXPECT_TRUE(journal.m_records.front().copy->m_teachers.IsEmpty());
    // The lists went through ApplyRefs, each recorded with its own mask.
    EXPECT_EQ(std::ranges::count(masks, 0x804), 1);
    EXPECT_EQ(std::ranges::count(masks, 0x404), 1);
    // Six lists are applied in all: one with mask 0x804, one with 0x404 and four with plain 0x4.
    EXPECT_EQ(std::ranges::count(masks, 0x4), 4);
}

TEST_F(ObjActivityTest, CopyFromMovesTheActivityInTheNameIndexToTheNewShortKey)
{
    CObjActivity& source = m_school.AddActivity(L"A1");
    source.m_strShortKey = L"7A-2";
    CObjActivity& target = m_school.AddActivity(L"A2");
    target.m_strShortKey = L"8B";
    // Puts the target in the index under 8B, its short key at this moment. CopyFrom has to take it
    // out under that old key before the key is overwritten, or a search for 8B would still find
    // it.
    m_school.AddToNameIndex(target);

    target.CopyFrom(source);
    EXPECT_TRUE(m_school.FindByName(6, L"8B").empty());
    // The source has the same key but was not added to the index here, so the target is the single
    // match.
    EXPECT_EQ(m_school.FindByName(6, L"7A-2"), std::vector<CObj*>{&target});
}

// A caller may keep the address of the returned list, so kinds without a list must all give the
// same object, even when several threads make the first request together.
TEST_F(ObjActivityTest, GetRefsOfKindsWithoutAListIsOneEmptyListForEveryThread)
{
    const CObjActivity activity{CDataObj()};
    // The threads ask first, so that the list is made while they race for it.
    std::array<const CDataObjs*, 8> seen{};
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&activity, &seen, i] { seen[i] = &activity.GetRefs(100 + static_cast<int>(i)); });
    // Joining makes the writes to seen visible here before they are compared. It is also required
    // because destroying a std::thread that is still joinable ends the program. Each thread writes
    // its own element, so the threads need no lock among themselves.
    for (std::thread& thread : threads)
        thread.join();

    const CDataObjs* empty = &activity.GetRefs(8);
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_EQ(&activity.GetRefs(-1), empty);
    // GetRefs knows no role kinds: 37 gives the empty list here, though AccessRefs can answer for
    // it.
    EXPECT_EQ(&activity.GetRefs(37), empty);
    for (const CDataObjs* list : seen) {
        EXPECT_EQ(list, empty);
        EXPECT_TRUE(list->IsEmpty());
    }
}

TEST_F(ObjActivityTest, AccessRefsCountsIndexesAndListsEachKind)
{
    CObj& main = m_school.Add(kKindTeacher, L"T1", L"Main");
    CObj& assistant = m_school.Add(kKindTeacher, L"T2", L"Assistant");
    CObj& observer = m_school.Add(kKindTeacher, L"T3", L"Observer");
    CObj& room = m_school.Add(kKindRoom, L"R1", L"Lab");
    CObj& hall = m_school.Add(kKindRoom, L"R2", L"Hall");
    CObjSet& set = m_school.AddSet(L"Z1");
    CObjActivity& activity = m_school.AddActivity(L"A1", &set);
    CDataObjs teachers;
    teachers.AddValues(main.m_selfRef, WithFlags(assistant, OBJREF_ASSISTANT), WithFlags(observer, OBJREF_OBSERVER));
    activity.ApplyRefs(kKindTeacher, teachers);
    CDataObjs rooms;
    rooms.AddValues(WithFlags(room, OBJREF_START_ROOM | OBJREF_END_ROOM), hall.m_selfRef);
    activity.ApplyRefs(kKindRoom, rooms);

    struct Case {
        int kind;
        int count;
        int index;
        CObj* atIndex;  // null: the empty reference
        const wchar_t* names;
    };
    // Kinds 6, 7, 37 and 38 have a single entry and ignore the index: 5 still gives the activity
    // and 4 the start room. The lists and the teacher roles do respect it: kind 44 has one
    // observer, so index 1 gives the empty reference. Hall comes before Lab because it has no
    // role, which puts Lab at index 1 of the rooms.
    const Case cases[] = {
        {kKindTeacher, 3, 2, &observer, L"MainAssistantObserver"},
        {kKindRoom, 2, 1, &room, L"HallLab"},  // no role first
        {6, 1, 5, &activity, L"A1"},
        {7, 1, 3, &set, L"Z1"},
        {37, 1, 4, &room, L"Lab"},
        {38, 1, 0, &room, L"Lab"},
        {42, 1, 0, &main, L"Main"},
        {43, 1, 0, &assistant, L"Assistant"},
        {44, 1, 1, nullptr, L"Observer"},
        {kKindSubject, 0, 0, nullptr, L""},
    };
    // The arguments choose the mode: a count pointer asks for the number, index and reference
    // pointers ask for one entry, and three nulls ask for the list. In the first two modes the
    // returned list is empty. The count starts at -5 and the reference at a real teacher, so a
    // result of 0 or null shows that the output was written.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        int count = -5;
        EXPECT_TRUE(activity.AccessRefs(c.kind, &count, nullptr, nullptr).IsEmpty());
        EXPECT_EQ(count, c.count);
        int index = c.index;
        CDataObj ref(&main);
        EXPECT_TRUE(activity.AccessRefs(c.kind, nullptr, &index, &ref).IsEmpty());
        EXPECT_EQ(ref.m_pObj, c.atIndex);
        EXPECT_EQ(test::Names(activity.AccessRefs(c.kind, nullptr, nullptr, nullptr)), c.names);
    }
    // Roles keep their bits when indexed and lose them when listed.
    int index = 0;
    CDataObj ref;
    activity.AccessRefs(43, nullptr, &index, &ref);
    EXPECT_EQ(ref.m_flags, OBJREF_ASSISTANT);
    EXPECT_EQ(activity.AccessRefs(44, nullptr, nullptr, nullptr).GetAt(0).m_flags, 0);
    // Start and end room differ from the teacher roles: the listed room keeps its bits, and it
    // keeps both of them, not just the one asked for.
    EXPECT_EQ(activity.AccessRefs(37, nullptr, nullptr, nullptr).GetAt(0).m_flags, OBJREF_START_ROOM | OBJREF_END_ROOM);
}

// For a kind it does not know, AccessRefs writes nothing, so callers must set their outputs
// beforehand. Compare kKindSubject with an empty list, which does write 0 and the empty reference.
TEST_F(ObjActivityTest, AccessRefsOfAnUnknownKindLeavesTheOutputsAlone)
{
    const CObjActivity activity{CDataObj()};
    int count = 9;
    int index = 0;
    CDataObj ref(activity.m_selfRef);
    EXPECT_TRUE(activity.AccessRefs(12, &count, nullptr, nullptr).IsEmpty());
    EXPECT_TRUE(activity.AccessRefs(12, nullptr, &index, &ref).IsEmpty());
    EXPECT_TRUE(activity.AccessRefs(12, nullptr, nullptr, nullptr).IsEmpty());
    EXPECT_EQ(count, 9);
    EXPECT_EQ(ref.m_pObj, &activity);
}

// The second argument is storage for a result that has to be built. The teacher kind returns the
// activity's own list and needs no storage; role 43 replaces what is in out, so Main is gone and
// Assistant remains.
TEST_F(ObjActivityTest, GetRefsOrRoleGivesTheRolesTeachersWithoutRoleBits)
{
    CObj& main = m_school.Add(kKindTeacher, L"T1", L"Main");
    CObj& assistant = m_school.Add(kKindTeacher, L"T2", L"Assistant");
    CObjActivity& activity = m_school.AddActivity(L"A1");
    CDataObjs teachers;
    teachers.AddValues(main.m_selfRef, WithFlags(assistant, OBJREF_ASSISTANT));
    activity.ApplyRefs(kKindTeacher, teachers);

    CDataObjs out(main.m_selfRef);
    EXPECT_EQ(&activity.GetRefsOrRole(kKindTeacher, out), &activity.m_teachers);
    const CDataObjs& assistants = activity.GetRefsOrRole(43, out);
    EXPECT_EQ(&assistants, &out);
    EXPECT_EQ(test::Names(out), L"Assistant");
    EXPECT_EQ(out.GetAt(0).m_flags, 0);
    CDataObjs untouched(main.m_selfRef);
    // Kind 37 builds no list here, so the result still shows the Main that the caller put in. A
    // caller can't take a non-empty result as proof that the kind was handled.
    EXPECT_EQ(test::Names(activity.GetRefsOrRole(37, untouched)), L"Main");
}

// T1 a main teacher, T3 in a role.
class ObjActivityRoleTest : public ObjActivityTest {
protected:
    void GiveThirdTeacher(short role)
    {
        CDataObjs teachers;
        teachers.AddValues(m_t1.m_selfRef, WithFlags(m_t3, role));
        m_activity.ApplyRefs(kKindTeacher, teachers);
    }

    // These initialisers use m_school, which is already built because base class members are
    // constructed before those of the derived class.
    CObj& m_t1 = m_school.Add(kKindTeacher, L"T1", L"T1");
    CObj& m_t2 = m_school.Add(kKindTeacher, L"T2", L"T2");
    CObj& m_t3 = m_school.Add(kKindTeacher, L"T3", L"T3");
    CObjActivity& m_activity = m_school.AddActivity(L"A1");
};

TEST_F(ObjActivityRoleTest, AssistantsReplaceOnlyTheAssistantRole)
{
    GiveThirdTeacher(OBJREF_ASSISTANT);
    // The new list says who the assistants are. T1 was a main teacher and changes role instead of
    // appearing twice, T2 is added, and T3, an assistant missing from the list, leaves the
    // activity. The 0x2 is a flag of the list as a whole, not a role, and ends up on m_teachers.
    m_activity.ApplyRefs(43, List({&m_t1, &m_t2}, 0x2));
    EXPECT_EQ(m_activity.m_teachers.GetCount(), 2);
    EXPECT_EQ(m_activity.m_teachers.Lookup(m_t1.m_selfRef)->m_flags, OBJREF_ASSISTANT);
    EXPECT_EQ(m_activity.m_teachers.Lookup(m_t2.m_selfRef)->m_flags, OBJREF_ASSISTANT);
    EXPECT_EQ(m_activity.m_teachers.Find(m_t3.m_selfRef), -1);
    EXPECT_EQ(m_activity.m_teachers.GetFlags(), 0x2);
}

TEST_F(ObjActivityRoleTest, MainTeachersReplaceTheTeachersWithoutRoles)
{
    GiveThirdTeacher(OBJREF_OBSERVER);
    // From T1 as main and T3 as observer, this leaves T2 and T3. The empty list that follows
    // removes T2 as well, while T3 stays because a role protects it from changes to the main
    // teachers.
    m_activity.ApplyRefs(42, List({&m_t2}));
    EXPECT_EQ(test::Names(m_activity.AccessRefs(42, nullptr, nullptr, nullptr)), L"T2");
    EXPECT_EQ(test::Names(m_activity.AccessRefs(44, nullptr, nullptr, nullptr)), L"T3");
    m_activity.ApplyRefs(42, CDataObjs());
    EXPECT_EQ(test::Names(m_activity.m_teachers), L"T3");
}

TEST_F(ObjActivityTest, StartRoomIsTheFirstRoomOfTheListAndCanBeTheEndRoomToo)
{
    CObj& r1 = m_school.Add(kKindRoom, L"R1", L"R1");
    CObj& r2 = m_school.Add(kKindRoom, L"R2", L"R2");
    CObjActivity& activity = m_school.AddActivity(L"A1");

    // Two rooms are given but one can hold the role. R1 gets it, though R2 was passed first, and
    // R2 is not added to the rooms at all.
    activity.ApplyRefs(37, List({&r2, &r1}));
    EXPECT_EQ(test::Names(activity.m_rooms), L"R1");
    EXPECT_EQ(activity.m_rooms.GetAt(0).m_flags, OBJREF_START_ROOM);
    // R1 is already present, so its entry gains the second bit instead of the room being listed
    // twice; both roles then count one room.
    activity.ApplyRefs(38, List({&r1}));
    EXPECT_EQ(activity.m_rooms.GetCount(), 1);
    int count = 0;
    activity.AccessRefs(37, &count, nullptr, nullptr);
    EXPECT_EQ(count, 1);
    activity.AccessRefs(38, &count, nullptr, nullptr);
    EXPECT_EQ(count, 1);

    // A new end room takes the role from the old one, which stays as the start room.
    activity.ApplyRefs(38, List({&r2}));
    EXPECT_EQ(activity.m_rooms.Lookup(r1.m_selfRef)->m_flags, OBJREF_START_ROOM);
    EXPECT_EQ(activity.m_rooms.Lookup(r2.m_selfRef)->m_flags, OBJREF_END_ROOM);
    // R1 had only the start role left, so clearing that role removes the room itself. R2 stays as
    // the end room.
    activity.ApplyRefs(37, CDataObjs());
    EXPECT_EQ(test::Names(activity.m_rooms), L"R2");
}

TEST_F(ObjActivityTest, ListKeepsOnlyItsKindDeletedIncludedInOrder)
{
    CObj& cy = m_school.Add(kKindTeacher, L"T1", L"Cy");
    CObj& al = m_school.Add(kKindTeacher, L"T2", L"Al");
    CObj& bo = m_school.Add(kKindTeacher, L"T3", L"Bo");
    CObj& group = m_school.Add(kKindGroup, L"G1", L"Group");
    bo.m_deleted = true;
    CObjActivity& activity = m_school.AddActivity(L"A1");

    // The group is dropped because it is no teacher, but Bo stays despite being deleted: ApplyRefs
    // filters by kind, and deleted entries go through RemoveDeletedRefs. The result is in name
    // order, not in the order given.
    activity.ApplyRefs(kKindTeacher, List({&cy, &group, &bo, &al}, 0x10));
    EXPECT_EQ(test::Names(activity.m_teachers), L"AlBoCy");
    EXPECT_EQ(activity.m_teachers.GetFlags(), 0x10);
}

TEST_F(ObjActivityTest, EachListChangeRecordsItsMaskAndMarksTheCollection)
{
    CObj& teacher = m_school.Add(kKindTeacher, L"T1");
    CObj& student = m_school.Add(kKindStudent, L"S1");
    CObjActivity& activity = m_school.AddActivity(L"A1");
    test::TestUndoJournal journal;

    activity.ApplyRefs(kKindTeacher, List({&teacher}));
    activity.ApplyRefs(kKindStudent, List({&student}));
    activity.ApplyRefs(43, List({&teacher}));
    activity.ApplyRefs(38, CDataObjs());
    activity.ApplyRefs(9, List({&teacher}));  // no list of that kind: nothing at all
    // Teacher and student lists have masks of their own. Role kinds record plain 0x4, even 43,
    // which changes the teacher list. Clearing the end room is recorded too, although there was
    // none to clear.
    EXPECT_EQ(journal.ActivityMasks(activity), (std::vector<int>{0x804, 0x404, 0x4, 0x4}));
    EXPECT_TRUE(m_school.Collection(6).IsModified());
}

TEST_F(ObjActivityTest, ActivityOutsideACollectionRecordsNothing)
{
    CObj& teacher = m_school.Add(kKindTeacher, L"T1");
    CObjActivity detached{CDataObj()};
    test::TestUndoJournal journal;
    // The reference is applied to an activity in no collection, so besides leaving no undo record
    // it must not appear among the teacher's activities. The self-copy that follows must leave no
    // record either.
    detached.ApplyRefs(kKindTeacher, List({&teacher}));
    detached.CopyFrom(detached);
    EXPECT_TRUE(journal.m_records.empty());
    EXPECT_TRUE(teacher.m_activities.IsEmpty());
}

TEST_F(ObjActivityTest, AddRefsJoinsTheCurrentReferencesAfterTheGivenOnes)
{
    CObj& r1 = m_school.Add(kKindRoom, L"R1", L"R1");
    CObj& r2 = m_school.Add(kKindRoom, L"R2", L"R2");
    CObj& t1 = m_school.Add(kKindTeacher, L"T1", L"T1");
    CObj& t2 = m_school.Add(kKindTeacher, L"T2", L"T2");
    CObjActivity& activity = m_school.AddActivity(L"A1");
    activity.ApplyRefs(kKindRoom, List({&r1}));
    activity.ApplyRefs(43, List({&t1}));

    // ApplyRefs with the same list would replace R1; AddRefs keeps it and takes over the list flag
    // 0x2.
    activity.AddRefs(kKindRoom, List({&r2}, 0x2));
    EXPECT_EQ(test::Names(activity.m_rooms), L"R1R2");
    EXPECT_EQ(activity.m_rooms.GetFlags(), 0x2);
    // For a role, the current holders are joined, so T1 stays an assistant next to T2. ApplyRefs
    // would have dropped T1.
    activity.AddRefs(43, List({&t2}));
    EXPECT_EQ(test::Names(activity.AccessRefs(43, nullptr, nullptr, nullptr)), L"T1T2");
}

TEST_F(ObjActivityTest, RemoveDeletedRefsDropsOnlyTheDeleted)
{
    CObj& live = m_school.Add(kKindSubject, L"U1", L"Live");
    CObj& gone = m_school.Add(kKindSubject, L"U2", L"Gone");
    CObjActivity& activity = m_school.AddActivity(L"A1");
    activity.ApplyRefs(kKindSubject, List({&live, &gone}));
    test::TestUndoJournal journal;

    // With nothing deleted the call must not record a change, or undo would gain an empty step.
    // Both records expected below therefore come from the second call.
    activity.RemoveDeletedRefs(kKindSubject);
    EXPECT_TRUE(journal.m_records.empty());
    gone.m_deleted = true;
    activity.RemoveDeletedRefs(kKindSubject);
    EXPECT_EQ(test::Names(activity.m_subjects), L"Live");
    EXPECT_EQ(journal.ActivityMasks(activity), (std::vector<int>{0x4, 0x4}));
}

TEST_F(ObjActivityTest, MovingToAnotherSetTellsTheViewsAndDeletesTheEmptiedSet)
{
    CObjSet& from = m_school.AddSet(L"Z1");
    CObjSet& to = m_school.AddSet(L"Z2");
    CObjActivity& moving = m_school.AddActivity(L"A1", &from);
    CObjActivity& staying = m_school.AddActivity(L"A2", &from);
    test::TestViews views;
    test::TestUndoJournal journal;

    // The second argument decides whether the views are told. This move is reported; the two later
    // ones pass false, so the number of reported moves stays at 1. Z1 survives for now because A2
    // is still in it.
    moving.SetParents(CDataObjs(to.m_selfRef), true);
    EXPECT_FALSE(from.IsDeleted());
    ASSERT_EQ(views.m_setMoves.size(), 1u);
    EXPECT_EQ(views.m_setMoves[0].activity, &moving);
    EXPECT_EQ(views.m_setMoves[0].from, &from);
    EXPECT_EQ(views.m_setMoves[0].to, &to);
    EXPECT_EQ(journal.ActivityMasks(moving), (std::vector<int>{0x200}));

    staying.m_deleted = true;  // a deleted activity keeps no set alive
    // Going back to Z1 empties Z2, which is deleted. The next call takes the activity out of Z1,
    // where only the deleted A2 remains, so Z1 is deleted too.
    moving.SetParents(CDataObjs(from.m_selfRef), false);
    moving.SetParents(CDataObjs(), false);
    EXPECT_TRUE(from.IsDeleted());
    EXPECT_TRUE(to.IsDeleted());
    EXPECT_EQ(views.m_setMoves.size(), 1u);
}

TEST_F(ObjActivityTest, SetIsKeptWhileTheActivityIsOutsideACollection)
{
    CObjSet& set = m_school.AddSet(L"Z1");
    CObjActivity detached(set.m_selfRef);
    // The set ends up without children, which would delete it for an activity in a collection.
    // Here the leaving activity belongs to none, so the set must remain.
    detached.SetParents(CDataObjs(), false);
    EXPECT_TRUE(set.GetChildren()->IsEmpty());
    EXPECT_FALSE(set.IsDeleted());
}

TEST_F(ObjActivityTest, SetPropertyOfTheActivityMovesItThroughSetParents)
{
    CObjSet& from = m_school.AddSet(L"Z1");
    CObjSet& to = m_school.AddSet(L"Z2");
    CObjActivity& activity = m_school.AddActivity(L"A1", &from);
    test::TestViews views;
    // Setting property 40 must have the full effect of a move with notification: the emptied old
    // set is deleted and the views hear of it once. Storing the reference alone would do neither.
    activity.SetPropertyValue(CObjProperty(40, CObjPropertyValue(CDataObjs(to.m_selfRef))));
    EXPECT_TRUE(from.IsDeleted());
    ASSERT_EQ(views.m_setMoves.size(), 1u);
    EXPECT_EQ(views.m_setMoves[0].to, &to);
}

// Addresses are compared because the filter is returned by reference, not as an equal copy. Kind 7
// falls back on the activity's own filter when it has no set.
TEST_F(ObjActivityTest, OccurrenceFilterOfTheSetGovernsOnlyWhenAskedForKind7)
{
    CObjSet& set = m_school.AddSet(L"Z1");
    CObjActivity& inSet = m_school.AddActivity(L"A1", &set);
    CObjActivity& alone = m_school.AddActivity(L"A2");
    EXPECT_EQ(&inSet.GetOccurrenceFilter(7), &set.m_occurrence);
    EXPECT_EQ(&inSet.GetOccurrenceFilter(6), &inSet.m_occurrence);
    EXPECT_EQ(&alone.GetOccurrenceFilter(7), &alone.m_occurrence);
}

TEST_F(ObjActivityTest, EffectiveSetFallsBackOnTheSourceActivitysSet)
{
    CObjSet& set = m_school.AddSet(L"Z1");
    CObjSet& other = m_school.AddSet(L"Z2");
    CObjActivity& source = m_school.AddActivity(L"A1", &set);
    CObjActivity& sibling = m_school.AddActivity(L"A2", &set);
    CObjActivity& stranger = m_school.AddActivity(L"A3", &other);
    CObjActivity& copy = m_school.AddActivity(L"A4");
    copy.m_sourceActivity = source.m_selfRef;
    CObj& teacher = m_school.Add(kKindTeacher, L"T1");

    EXPECT_EQ(copy.GetEffectiveSet(), &set);
    // Starts at the wrong set so that both results show: a match writes the shared set, and a
    // failed comparison resets the pointer to null instead of leaving the earlier answer. The
    // pointer itself may be null, as in the last two calls, where an empty reference and a teacher
    // are simply no match.
    CObjSet* found = &other;
    EXPECT_TRUE(copy.IsInSameSet(sibling.m_selfRef, &found));
    EXPECT_EQ(found, &set);
    EXPECT_FALSE(copy.IsInSameSet(stranger.m_selfRef, &found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(copy.IsInSameSet(CDataObj(), nullptr));
    EXPECT_FALSE(copy.IsInSameSet(teacher.m_selfRef, nullptr));
}

// Both effective sets are null here, so a bare pointer comparison would call them equal. Having no
// set must count as no match, whichever of the two is asked.
TEST_F(ObjActivityTest, ActivitiesWithoutSetsAreNeverInTheSameSet)
{
    CObjActivity& source = m_school.AddActivity(L"A1");
    CObjActivity& copy = m_school.AddActivity(L"A2");
    copy.m_sourceActivity = source.m_selfRef;
    EXPECT_EQ(copy.GetEffectiveSet(), nullptr);
    EXPECT_FALSE(copy.IsInSameSet(source.m_selfRef, nullptr));
    EXPECT_FALSE(source.IsInSameSet(copy.m_selfRef, nullptr));
}

TEST_F(ObjActivityTest, DayChangesAreRecordedDayByDay)
{
    CObj& monday = m_school.Add(11, L"D1");
    CObj& tuesday = m_school.Add(11, L"D2");
    CObjActivity& activity = m_school.AddActivity(L"A1");
    test::TestUndoJournal journal;
    // One call with two days makes two records, each holding a single day, in the order of the
    // list.
    activity.RecordDaysChange(List({&monday, &tuesday}));
    ASSERT_EQ(journal.m_records.size(), 2u);
    EXPECT_EQ(journal.m_records[0].changeMask, 0x1);
    EXPECT_TRUE(journal.m_records[0].days == monday.m_selfRef);
    EXPECT_TRUE(journal.m_records[1].days == tuesday.m_selfRef);
}

}  // namespace
