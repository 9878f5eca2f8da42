/*
 * Checks a delta of lesson placements: which adds and deletes it accepts at a slot, what it
 * removes to make way, and how it counts, undoes, copies and reuses its changes. The tests create
 * objects and lessons, call Build, and only then fetch the engine's records. Place puts lessons
 * into the engine's own state, which a delta is then asked about; a delta's changes reach that
 * state only through ApplyMove. Slots are written as lesson, day and time scale, and the grid here
 * takes lessons 0 to 5 on days 0 to 2. Results are flags that can be joined, so an add that
 * removes something gives kAdded | kDeleted.
 */
#include "engine/AutoCells.h"
#include "engine/AutoCellsDelAdd.h"
#include "engine/AutoExCollections.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "tests/engine/TestEngineMoves.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace test {
namespace {

using Delta = CAutoCellsDelAdd;

// Both teachers are created while the fixture is constructed, so they exist before a test body
// runs and are in place when it calls Build. Lessons given the same teacher clash at a slot, while
// lessons given one each do not, and the tests pick between the two.
class AutoCellsDelAddTest : public EngineMovesTest {
protected:
    CObj& m_teacher = AddObject(kKindTeacher, L"T1");
    CObj& m_other = AddObject(kKindTeacher, L"T2");
};

TEST_F(AutoCellsDelAddTest, ALessonTwiceIsAlreadyThereAndNoneIsNothingToDelete)
{
    CObjActivity& lessons = AddLessons(L"A", {&m_teacher});
    Build();
    CAutoIDInfo* record = Record(lessons);
    Place({{record, {1, 0, 0}}});
    Delta move(nullptr);
    // The repeat is refused against the engine's state here and, at lesson 3 below, against the
    // delta's own change.
    EXPECT_EQ(move.AddLesson(record, {1, 0, 0}, {}), Delta::kAlreadyThere);
    EXPECT_EQ(move.DeleteLesson(record, {2, 0, 0}, {}), Delta::kNothingThere);
    EXPECT_EQ(move.AddLesson(record, {3, 0, 0}, {}), Delta::kAdded);
    EXPECT_EQ(move.AddLesson(record, {3, 0, 0}, {}), Delta::kAlreadyThere);
    // Of the two adds at lesson 3 only the accepted one counts, and the refusals at lessons 1 and
    // 2 count nothing, so the total is 1.
    EXPECT_EQ(move.m_totalAmount, 1);
    EXPECT_EQ(move.GetAmount(record), 1);
    const CAutoCellDelAdd* changes = move.FindDelta({3, 0, 0});
    ASSERT_NE(changes, nullptr);
    EXPECT_EQ(changes->m_addedRecords.at(record).m_first, 1);
    // A refusal before the slot is looked at leaves no entry there.
    EXPECT_EQ(move.FindDelta({1, 0, 0}), nullptr);
    EXPECT_EQ(move.FindDelta({2, 0, 0}), nullptr);
    // Outside the day, or in another time scale.
    EXPECT_EQ(move.AddLesson(record, {6, 0, 0}, {}), Delta::kInvalid);
    EXPECT_EQ(move.AddLesson(record, {0, 0, 1}, {}), Delta::kInvalid);
    EXPECT_EQ(move.DeleteLesson(record, {0, 3, 0}, {}), Delta::kInvalid);
}

// The pattern check is a switch on the delta, while the fixed mark is not: the loop runs with the
// switches on and off, and only the results that depend on patterns change.
TEST_F(AutoCellsDelAddTest, PatternsForbidOnlyWhileCheckedAndAFixedLessonIsNeverDeleted)
{
    CObjActivity& lessons = AddLessons(L"A", {&m_teacher});
    CObj& room = AddRoom(L"R1");
    lessons.AddRefs(kKindRoom, List({&room}, CObjActivity::kListFixed));
    Build();
    CAutoIDInfo* record = Record(lessons);
    CAutoExObjectInfo* info = Ex(room);
    Place({{record, {4, 1, 0}}, {record, {5, 1, 0}}});
    // Bit n of a day's mask stands for lesson n, so 1U << 2 on day 0 forbids {2, 0, 0}. The
    // record's own mask, the blocked mask of the room's group and the room's occupancy each get a
    // slot of their own, which shows that any one of them is enough to forbid.
    record->m_forbidden.GetDay(0)->m_bits |= 1U << 2;
    info->m_pGroup->m_blocked[0].GetDay(1)->m_bits |= 1U << 4;
    info->m_occupancy[0].GetDay(1)->m_bits |= 1U << 5;
    record->MarkFixed(5, 1, 0, 1, false);
    for (const int check : {1, 0}) {
        Delta move(nullptr);
        move.m_checkPatterns = check;
        EXPECT_EQ(move.AddLesson(record, {2, 0, 0}, {}), check ? Delta::kForbidden : Delta::kAdded) << check;
        // The placed lesson already holds the room, so its use has to go first for the add to have
        // something to do. With patterns unchecked the add cancels that deletion, hence
        // kUseTakenBack and not kAdded.
        ASSERT_EQ(move.DeleteExclusiveUse(record, {4, 1, 0}, info, UseOf(record, info)), Delta::kDeleted) << check;
        EXPECT_EQ(move.AddExclusiveUse(record, {4, 1, 0}, info, UseOf(record, info)),
                  check ? Delta::kForbidden : Delta::kUseTakenBack)
            << check;
        ASSERT_EQ(move.DeleteExclusiveUse(record, {5, 1, 0}, info, UseOf(record, info)), Delta::kDeleted) << check;
        EXPECT_EQ(move.AddExclusiveUse(record, {5, 1, 0}, info, UseOf(record, info)),
                  check ? Delta::kForbidden : Delta::kUseTakenBack)
            << check;
        move.m_checkConflicts = check;
        // The room use of the fixed lesson could be deleted above, but the lesson itself stays,
        // with conflicts checked or not. The unfixed lesson at 4 goes in both passes, so the
        // refusal comes from the mark.
        EXPECT_EQ(move.DeleteLesson(record, {5, 1, 0}, {}), Delta::kCannotDelete) << check;
        EXPECT_EQ(move.DeleteLesson(record, {4, 1, 0}, {}), Delta::kDeleted) << check;
    }
}

// A lesson added in a delta or its parent may not be deleted again there, nor a deleted one added
// back. Exclusive uses follow another rule: they cancel out within one delta.
TEST_F(AutoCellsDelAddTest, WhatTheDeltaOrItsParentChangedCannotBeUndoneAtTheSlot)
{
    CObjActivity& lessons = AddLessons(L"A", {&m_teacher});
    Build();
    CAutoIDInfo* record = Record(lessons);
    Place({{record, {0, 0, 0}}});
    Delta parent(nullptr);
    ASSERT_EQ(parent.AddLesson(record, {3, 0, 0}, {}), Delta::kAdded);
    ASSERT_EQ(parent.DeleteLesson(record, {0, 0, 0}, {}), Delta::kDeleted);
    Delta child(&parent);
    EXPECT_EQ(child.DeleteLesson(record, {3, 0, 0}, {}), Delta::kCannotDelete);
    EXPECT_EQ(child.AddLesson(record, {0, 0, 0}, {}), Delta::kCannotAdd);
    // And within one delta.
    ASSERT_EQ(child.AddLesson(record, {4, 0, 0}, {}), Delta::kAdded);
    EXPECT_EQ(child.DeleteLesson(record, {4, 0, 0}, {}), Delta::kCannotDelete);
    EXPECT_EQ(parent.AddLesson(record, {0, 0, 0}, {}), Delta::kCannotAdd);
    // The child's add at lesson 4 gives the 1. The parent's add and delete of the same record come
    // to 0, so they would not alter the amount if they were counted in.
    EXPECT_EQ(child.GetAmount(record), 1);
    EXPECT_EQ(child.m_totalAmount, 1);
}

// A placement goes as a unit: hitting one lesson of a block, of a span over days or of a set takes
// away the rest, also lessons of members that do not have the shared teacher. With
// m_checkConflicts at 0 the add goes through and both lessons stand at the slot.
TEST_F(AutoCellsDelAddTest, ALessonRemovesTheWholePlacementOfASharedTeachersLessonUnlessReplayed)
{
    CObj& form = AddObject(kKindGroup, L"7A");
    CObjActivity& block = AddLessons(L"Block", {&m_teacher}, 2, 2);
    CObjActivity& days = AddLessons(L"Days", {&m_teacher}, 2, 1, 2);
    CObjSet& set = AddSet(L"Set", CObjSet::SET_SIMULTANEOUS);
    CObjActivity& member = AddLessons(L"Member", {&m_teacher}, 2, 1, 1, &set);
    CObjActivity& partner = AddLessons(L"Partner", {&form}, 2, 1, 1, &set);
    CObjSet& row = AddSet(L"Row", CObjSet::SET_CONSECUTIVE);
    AddLessons(L"First", {&form}, 2, 1, 1, &row);
    // This member is a block of two behind a first member of one lesson, so with its start at
    // lesson 4 the row covers lessons 3, 4 and 5.
    CObjActivity& second = AddLessons(L"Second", {&m_teacher}, 2, 2, 1, &row);
    CObjSet& week = AddSet(L"Week", CObjSet::SET_SUCCESSIVE);
    CObjActivity& monday = AddLessons(L"Monday", {&form}, 1, 1, 1, &week);
    CObjActivity& tuesday = AddLessons(L"Tuesday", {&m_teacher}, 1, 1, 1, &week);
    // The newcomer has both teachers, but the placed lessons share only the first with it, so one
    // common teacher is enough for the clash.
    CObjActivity& newcomer = AddLessons(L"New", {&m_teacher, &m_other});
    Build();
    CAutoIDInfo* added = Record(newcomer);
    const struct {
        const wchar_t* name;
        CAutoIDInfo* placed;
        CAutoTimeSlot at;
        CAutoTimeSlot hit;
        // Every lesson of the placement, the chain's other members' too.
        std::vector<std::pair<CAutoIDInfo*, CAutoTimeSlot>> lessons;
    } cases[] = {
        {L"block", Record(block), {1, 0, 0}, {2, 0, 0}, {{Record(block), {1, 0, 0}}, {Record(block), {2, 0, 0}}}},
        {L"span days", Record(days), {3, 1, 0}, {3, 2, 0}, {{Record(days), {3, 1, 0}}, {Record(days), {3, 2, 0}}}},
        {L"simultaneously", Record(member), {0, 2, 0}, {0, 2, 0}, {{Record(member), {0, 2, 0}}, {Record(partner), {0, 2, 0}}}},
        {L"consecutively",
         Record(second),
         {4, 0, 0},
         {4, 0, 0},
         {{Record(second)->m_pFirst, {3, 0, 0}}, {Record(second), {4, 0, 0}}, {Record(second), {5, 0, 0}}}},
        {L"successively", Record(tuesday), {2, 1, 0}, {2, 1, 0}, {{Record(monday), {2, 0, 0}}, {Record(tuesday), {2, 1, 0}}}},
    };
    // Where a placement has several lessons on the teacher, the hit is not its start: the block
    // starts at lesson 1 and is hit at lesson 2, the span starts on day 1 and is hit on day 2. The
    // delta therefore has to work back from the slot to the placement's start.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only one member is named, and the engine's state then holds the lessons of the whole
        // chain. The asserts below ask with an empty delta, so they read that state alone.
        Place({{c.placed, c.at}});
        for (const auto& [record, slot] : c.lessons)
            ASSERT_TRUE(IsPlaced(record, slot, Delta(nullptr)));
        for (const int check : {1, 0}) {
            Delta move(nullptr);
            move.m_checkConflicts = check;
            const int result = move.AddLesson(added, c.hit, {});
            EXPECT_EQ(result, check ? Delta::kAdded | Delta::kDeleted : Delta::kAdded) << check;
            EXPECT_TRUE(IsPlaced(added, c.hit, move));
            // The count is of placements and not of lessons: the consecutive row loses three
            // lessons and still counts as 1.
            EXPECT_EQ(move.m_removedCount, check) << check;
            for (const auto& [record, slot] : c.lessons)
                EXPECT_EQ(IsPlaced(record, slot, move), check == 0) << check << " " << static_cast<LPCTSTR>(record->GetName());
            // The total is the net change in lessons. For the row that is 1 added less 3 removed,
            // or -2; for the block 1 - 2 = -1; without the conflict check just 1.
            EXPECT_EQ(move.m_totalAmount, check ? 1 - static_cast<int>(c.lessons.size()) : 1) << check;
        }
        // The deltas tested above were never applied, so the placement still stands in the engine.
        // It is deleted lesson by lesson and applied here, or it could get in the way of the next
        // case.
        MovePtr clearing = NewMove();
        for (const auto& [record, slot] : c.lessons)
            clearing->DeleteLesson(record, slot, {});
        m_engine->ApplyMove(clearing.get());
    }
}

// Members of a simultaneous set must not count as clashing with one another although they share
// the form, or adding the set would remove its own lessons. A lesson outside the set with the same
// form still clashes with each member.
TEST_F(AutoCellsDelAddTest, ASimultaneouslySetSharingAFormMeetsAtOneSlotAndRemovesTheFormsOtherLesson)
{
    CObj& form = AddObject(kKindGroup, L"7A");
    CObjSet& set = AddSet(L"Set", CObjSet::SET_SIMULTANEOUS);
    CObjActivity& member = AddLessons(L"Member", {&m_teacher, &form}, 2, 1, 1, &set);
    CObjActivity& partner = AddLessons(L"Partner", {&m_other, &form}, 2, 1, 1, &set);
    CObjActivity& third = AddLessons(L"Third", {&form}, 2, 1, 1, &set);
    CObjActivity& lesson = AddLessons(L"Lesson", {&form});
    Build();
    for (const CObjActivity* activity : {&member, &partner, &third}) {
        // The inner loop also meets the activity itself, so this checks as well that a record is
        // not in its own neighbourhood.
        for (const CObjActivity* other : {&member, &partner, &third})
            EXPECT_FALSE(Record(*activity)->m_pNeighbourhood->IsMember(Record(*other)));
        EXPECT_TRUE(Record(*activity)->m_pNeighbourhood->IsMember(Record(lesson)));
    }
    Place({{Record(lesson), {2, 0, 0}}});
    Delta move(nullptr);
    // Asking for one member places all three. IsStop tells a refusal from a success, which here
    // also involves removing the form's other lesson.
    EXPECT_FALSE(Delta::IsStop(move.AddLessonBlock(Record(partner), {2, 0, 0}, {})));
    for (const CObjActivity* activity : {&member, &partner, &third})
        EXPECT_TRUE(IsPlaced(Record(*activity), {2, 0, 0}, move)) << static_cast<LPCTSTR>(activity->m_strId);
    EXPECT_FALSE(IsPlaced(Record(lesson), {2, 0, 0}, move));
    EXPECT_EQ(move.m_removedCount, 1);
    // The form's lesson added by a parent is found among the set's added members, and may not go.
    Delta parent(nullptr);
    ASSERT_EQ(parent.AddLesson(Record(lesson), {3, 0, 0}, {}), Delta::kAdded);
    Delta child(&parent);
    // The clash itself is the same as at lesson 2, where the lesson gave way. Here the parent's
    // delta added it, and a child may not delete what its parent added, so the whole block is
    // refused.
    EXPECT_TRUE(Delta::IsStop(child.AddLessonBlock(Record(partner), {3, 0, 0}, {})));
}

TEST_F(AutoCellsDelAddTest, APlacementPastTheDayOrItsChainPastTheWeekIsInvalid)
{
    CObjActivity& triple = AddLessons(L"Triple", {&m_teacher}, 3, 3);
    CObjSet& days = AddSet(L"Days", CObjSet::SET_SUCCESSIVE);
    AddLessons(L"Monday", {&m_teacher}, 1, 1, 1, &days);
    CObjActivity& later = AddLessons(L"Tuesday", {&m_other}, 1, 1, 1, &days);
    Build();
    Delta move(nullptr);
    // Three lessons from lesson 4 would need 4, 5 and 6, and the day ends with 5. The total below
    // shows that no part of the block was kept. From lesson 3 the block fits exactly.
    EXPECT_EQ(move.AddLessonBlock(Record(triple), {4, 0, 0}, {}), Delta::kInvalid);
    EXPECT_EQ(move.m_totalAmount, 0);
    EXPECT_EQ(move.AddLessonBlock(Record(triple), {3, 0, 0}, {}), Delta::kAdded);
    EXPECT_EQ(move.GetAmount(Record(triple)), 3);
    // The second member stands for the chain that starts a day earlier.
    EXPECT_EQ(move.AddLessonBlock(Record(later), {2, 0, 0}, {}), Delta::kInvalid);
    // With the second member on day 2 the first falls on day 1. On day 0 it would have needed a
    // day before the week, which is the refusal above.
    EXPECT_EQ(move.AddLessonBlock(Record(later), {2, 2, 0}, {}), Delta::kAdded);
    EXPECT_TRUE(IsPlaced(Record(later)->m_pFirst, {2, 1, 0}, move));
    EXPECT_TRUE(IsPlaced(Record(later), {2, 2, 0}, move));
}

// Two blocks of two lie side by side and form one run, lessons 1 to 4, so the borders between them
// can't be seen from the neighbours. They follow from the distance to the start of the run: lesson
// 2 is at offset 1 and in the block from 1, lesson 3 is at offset 2 and in the block from 3.
TEST_F(AutoCellsDelAddTest, TheBlockOfALessonIsCountedFromTheRunItLiesIn)
{
    CObjActivity& pairs = AddLessons(L"A", {&m_teacher}, 4, 2);
    Build();
    CAutoIDInfo* record = Record(pairs);
    Place({{record, {1, 0, 0}}, {record, {3, 0, 0}}});
    const Delta move(nullptr);
    const struct {
        int lesson;
        bool found;
        int first;
    } cases[] = {{3, true, 3}, {2, true, 1}, {4, true, 3}, {1, true, 1}, {0, false, -1}, {5, false, -1}};
    for (const auto& c : cases) {
        CAutoTimeSlot first;
        CAutoTimeSlot last;
        EXPECT_EQ(move.FindLessonBlock(*record->m_pLessonGroup, record, {c.lesson, 0, 0}, first, last), c.found)
            << c.lesson;
        // The two slots are read only after a hit; what they hold after a miss is not part of what
        // is checked.
        if (c.found) {
            EXPECT_EQ(first, CAutoTimeSlot(c.first, 0, 0)) << c.lesson;
            EXPECT_EQ(last, CAutoTimeSlot(c.first + 1, 0, 0)) << c.lesson;
        }
    }
}

// Each lesson has its own teacher, so the room is all they share. The clash therefore shows up
// when the use of the room is added and not when the lesson is.
TEST_F(AutoCellsDelAddTest, ARoomOfTwoTakesASecondLessonAndAThirdRemovesBoth)
{
    CObjRoom& room = AddRoom(L"Lab", 2);
    CObjActivity* lessons[3];
    CObj* teachers[] = {&m_teacher, &m_other, &AddObject(kKindTeacher, L"T3")};
    for (int i = 0; i < 3; ++i)
        lessons[i] = &AddLessons(CString(L"A") + std::to_wstring(i).c_str(), {teachers[i], &room});
    Build();
    CAutoExObjectInfo* lab = Ex(room);
    ASSERT_EQ(lab->m_nCapacity, 2);
    CAutoIDInfo* first = Record(*lessons[0]);
    CAutoIDInfo* second = Record(*lessons[1]);
    CAutoIDInfo* third = Record(*lessons[2]);
    const CAutoTimeSlot slot(2, 1, 0);
    Place({{first, slot}});
    MovePtr taking = NewMove();
    ASSERT_EQ(taking->AddLesson(second, slot, {}), Delta::kAdded);
    // The lesson has to be in the delta before its use of the room. One use is taken out of a
    // capacity of 2, so this one fits and nothing is removed.
    EXPECT_EQ(taking->AddExclusiveUse(second, slot, lab, UseOf(second, lab)), Delta::kAdded);
    EXPECT_EQ(taking->m_removedCount, 0);
    EXPECT_TRUE(taking->IsExclusiveUsedAt(UseOf(second, lab).m_pOwner, *lab->m_pGroup, second, slot, lab));
    EXPECT_EQ(taking->AddExclusiveUse(second, slot, lab, UseOf(second, lab)), Delta::kAlreadyThere);
    m_engine->ApplyMove(taking.get());

    Delta crowding(nullptr);
    ASSERT_EQ(crowding.AddLesson(third, slot, {}), Delta::kAdded);
    // The third use goes over the capacity of 2, and both holders leave, not just one to make a
    // place. One of them had its use from Place and the other from the applied delta, and both
    // count in the deleted cells.
    EXPECT_EQ(crowding.AddExclusiveUse(third, slot, lab, UseOf(third, lab)), Delta::kAdded | Delta::kDeleted);
    EXPECT_EQ(crowding.m_removedCount, 2);
    EXPECT_FALSE(IsPlaced(first, slot, crowding));
    EXPECT_FALSE(IsPlaced(second, slot, crowding));
    const CAutoCellDelAdd& changes = *crowding.FindDelta(slot);
    EXPECT_EQ(changes.m_deletedCells.GetExclusiveAmount(lab), 2);
    EXPECT_EQ(changes.m_addedCells.GetExclusiveAmount(lab), 1);
    // The same with the room inactive: no capacity.
    lab->m_bActive = 0;
    // The crowding delta was not applied, so both lessons still hold the room. The add brings no
    // kDeleted, since an inactive room limits nothing.
    Delta inactive(nullptr);
    inactive.AddLesson(third, slot, {});
    EXPECT_EQ(inactive.AddExclusiveUse(third, slot, lab, UseOf(third, lab)), Delta::kAdded);
}

// The walk depends on the room, so adding the lesson alone removes nothing; the comparison happens
// when the use of the room is added. A break shorter than the walk removes the other lesson and an
// equal one keeps it: 5 < 10 removes, 10 < 10 does not.
TEST_F(AutoCellsDelAddTest, ALessonCloserThanTheWalkFromTheTeachersLastRoomRemovesThatLesson)
{
    CObjRoom& near = AddRoom(L"Near");
    CObjRoom& far = AddRoom(L"Far");
    // The distance is entered on one room only, yet the other room's longest walk comes out as 10
    // after Build.
    near.m_distances.Add(CDataObj(&far, 10));
    CObjActivity& earlier = AddLessons(L"A", {&m_teacher, &near});
    CObjActivity& later = AddLessons(L"B", {&m_teacher, &far});
    Build();
    CAutoIDInfo* first = Record(earlier);
    CAutoIDInfo* second = Record(later);
    CAutoExObjectInfo* room = Ex(far);
    ASSERT_EQ(room->m_nMaxTravelTime, 10);
    // Lessons 0 and 1 are 5 minutes apart, 1 and 2 10 minutes; the walk is the same both ways.
    const struct {
        CAutoTimeSlot placed;
        CAutoTimeSlot after;
        bool removed;
    } cases[] = {{{0, 0, 0}, {1, 0, 0}, true}, {{1, 1, 0}, {2, 1, 0}, false}, {{1, 2, 0}, {0, 2, 0}, true}};
    // Nothing is cleared between the cases. Each has a day of its own, so lessons placed earlier
    // do not come close to the ones tested.
    for (const auto& c : cases) {
        Place({{first, c.placed}});
        for (const int check : {1, 0}) {
            Delta move(nullptr);
            move.m_checkConflicts = check;
            ASSERT_EQ(move.AddLesson(second, c.after, {}), Delta::kAdded);
            // The third case puts the new lesson before the placed one, so the break has to be
            // checked on both sides of the slot.
            const int result = move.AddExclusiveUse(second, c.after, room, UseOf(second, room));
            const bool removed = c.removed && check;
            EXPECT_EQ(result, removed ? Delta::kAdded | Delta::kDeleted : Delta::kAdded) << c.after.m_day;
            EXPECT_EQ(IsPlaced(first, c.placed, move), !removed) << c.after.m_day;
            EXPECT_EQ(move.m_removedCount, removed ? 1 : 0) << c.after.m_day;
        }
    }
}

// The far room's longest walk is 20 minutes, so a break of 10 is looked at room by room.
TEST_F(AutoCellsDelAddTest, ABreakAsLongAsTheWalkFromTheLastRoomKeepsThatLessonWhereAnotherWalkIsLonger)
{
    CObjRoom& near = AddRoom(L"Near");
    CObjRoom& far = AddRoom(L"Far");
    CObjRoom& distant = AddRoom(L"Distant");
    // The two walks into the far room differ on purpose. A break of 10 is below the longest walk
    // of 20, so that figure alone cannot settle the matter: from the near room 10 minutes are
    // enough and the lesson stays, from the distant one 10 < 20 and it goes.
    near.SetDistance(far.m_selfRef, 10);
    distant.SetDistance(far.m_selfRef, 20);
    CObjActivity& inNear = AddLessons(L"A", {&m_teacher, &near});
    CObjActivity& inDistant = AddLessons(L"C", {&m_teacher, &distant});
    CObjActivity& later = AddLessons(L"B", {&m_teacher, &far});
    Build();
    CAutoIDInfo* second = Record(later);
    CAutoExObjectInfo* room = Ex(far);
    ASSERT_EQ(room->m_nMaxTravelTime, 20);
    // Lessons 1 and 2 are 10 minutes apart; each case on a day of its own.
    const struct {
        const char* from;
        CObjActivity* earlier;
        int day;
        bool removed;
    } cases[] = {{"near: as long as the walk", &inNear, 0, false}, {"distant: shorter", &inDistant, 1, true}};
    for (const auto& c : cases) {
        CAutoIDInfo* first = Record(*c.earlier);
        const CAutoTimeSlot placed{1, c.day, 0};
        const CAutoTimeSlot after{2, c.day, 0};
        Place({{first, placed}});
        Delta move(nullptr);
        move.m_checkConflicts = 1;
        ASSERT_EQ(move.AddLesson(second, after, {}), Delta::kAdded);
        const int result = move.AddExclusiveUse(second, after, room, UseOf(second, room));
        EXPECT_EQ(result, c.removed ? Delta::kAdded | Delta::kDeleted : Delta::kAdded) << c.from;
        EXPECT_EQ(IsPlaced(first, placed, move), !c.removed) << c.from;
        EXPECT_EQ(move.m_removedCount, c.removed ? 1 : 0) << c.from;
    }
}

TEST_F(AutoCellsDelAddTest, AnOnlineLessonCloserThanTheSwitchTimeToAFrontalOneRemovesIt)
{
    // These settings are made before Build, and the 30 minutes then show up as the engine's online
    // gap, checked below.
    School().m_online = 2;
    School().GetObjs(kKindActivity)->m_infos.Find(kPropActivityOnline)->m_bEnabled = true;
    School().m_minutesFromHome = 30;
    CObj& form = AddObject(kKindGroup, L"7A");
    CObjActivity& frontal = AddLessons(L"Frontal", {&m_teacher, &form});
    CObjActivity& online = AddLessons(L"Online", {&m_other, &form});
    online.m_online = true;
    Build();
    ASSERT_EQ(m_engine->m_nOnlineGap, 30);
    CAutoIDInfo* present = Record(frontal);
    CAutoIDInfo* remote = Record(online);
    ASSERT_NE(remote->m_pOnlineNeighbourhood, nullptr);
    // Lessons 2 and 3 are 20 minutes apart, 3 and 4 30 minutes.
    const struct {
        CAutoTimeSlot frontalAt;
        CAutoTimeSlot onlineAt;
        bool removed;
    } cases[] = {{{2, 0, 0}, {3, 0, 0}, true}, {{3, 1, 0}, {4, 1, 0}, false}, {{3, 2, 0}, {2, 2, 0}, true}};
    // The teachers differ and the form is shared, so the gap applies to the form. No room is
    // involved, and AddLesson itself removes the other lesson: a break of 20 is below the gap of
    // 30, in either order, while a break of 30 is not below it.
    for (const auto& c : cases) {
        Place({{present, c.frontalAt}});
        Delta move(nullptr);
        EXPECT_EQ(move.AddLesson(remote, c.onlineAt, {}), c.removed ? Delta::kAdded | Delta::kDeleted : Delta::kAdded)
            << c.onlineAt.m_day;
        EXPECT_EQ(IsPlaced(present, c.frontalAt, move), !c.removed) << c.onlineAt.m_day;
        EXPECT_EQ(move.m_removedCount, c.removed ? 1 : 0) << c.onlineAt.m_day;
    }
}

// Two opposite changes of a use cancel out, whichever comes first: added then deleted gives
// kUseGivenBack, deleted then added gives kUseTakenBack. If both were kept, the slot would list a
// use as deleted and added at once.
TEST_F(AutoCellsDelAddTest, AUseTakenBackInTheSameDeltaLeavesNoEntry)
{
    CObjRoom& room = AddRoom(L"R1");
    CObjActivity& lessons = AddLessons(L"A", {&m_teacher, &room});
    Build();
    CAutoIDInfo* record = Record(lessons);
    CAutoExObjectInfo* info = Ex(room);
    const CAutoCellNotes use = UseOf(record, info);
    const CAutoTimeSlot held(0, 0, 0);
    const CAutoTimeSlot free(3, 0, 0);
    Place({{record, held}});
    Delta move(nullptr);
    EXPECT_EQ(move.DeleteExclusiveUse(record, free, info, use), Delta::kNothingThere);
    ASSERT_EQ(move.AddLesson(record, free, {}), Delta::kAdded);
    EXPECT_EQ(move.AddExclusiveUse(record, free, info, use), Delta::kAdded);
    EXPECT_EQ(move.FindDelta(free)->m_addedCells.GetExclusiveAmount(info), 1);
    EXPECT_EQ(move.DeleteExclusiveUse(record, free, info, use), Delta::kUseGivenBack);
    EXPECT_EQ(move.DeleteExclusiveUse(record, held, info, use), Delta::kDeleted);
    EXPECT_EQ(move.FindDelta(held)->m_deletedCells.GetExclusiveAmount(info), 1);
    EXPECT_EQ(move.AddExclusiveUse(record, held, info, use), Delta::kUseTakenBack);
    // The entry of each slot is still found; it is the lists of uses in it that must be empty
    // again.
    for (const CAutoTimeSlot& slot : {held, free}) {
        EXPECT_TRUE(move.FindDelta(slot)->m_addedCells.IsEmpty()) << slot.m_lesson;
        EXPECT_TRUE(move.FindDelta(slot)->m_deletedCells.IsEmpty()) << slot.m_lesson;
    }
    EXPECT_TRUE(move.IsExclusiveUsedAt(use.m_pOwner, *info->m_pGroup, record, held, info));
    // A use needs the lesson.
    EXPECT_EQ(move.AddExclusiveUse(record, {5, 0, 0}, info, use), Delta::kInvalid);
    EXPECT_EQ(move.AddExclusiveUse(record, {6, 0, 0}, info, use), Delta::kInvalid);
}

// The first member holds the hall, and the second asks for it at the same slot. With the list
// fixed for the second both have it; with a choice the use is refused, and the first member is not
// removed to make room.
TEST_F(AutoCellsDelAddTest, MembersOfASimultaneouslySetShareARoomOnlyWhenBothRequireIt)
{
    CObjRoom& hall = AddRoom(L"Hall");
    CObjSet& set = AddSet(L"Set", CObjSet::SET_SIMULTANEOUS);
    CObjActivity& left = AddLessons(L"Left", {&m_teacher, &hall}, 2, 1, 1, &set);
    CObjActivity& right = AddLessons(L"Right", {&m_other}, 2, 1, 1, &set);
    for (const WORD flags : {CObjActivity::kListFixed, CObjActivity::kListChoice}) {
        right.ApplyRefs(kKindRoom, List({&hall}, flags));
        // The changed refs take effect through a new Build, so the records and the room's info are
        // fetched again in each pass, and the old engine is dropped at the end of it.
        Build();
        CAutoIDInfo* first = Record(left);
        CAutoIDInfo* second = Record(right);
        CAutoExObjectInfo* info = Ex(hall);
        const CAutoTimeSlot slot(1, 0, 0);
        Place({{first, slot}});
        ASSERT_TRUE(IsPlaced(second, slot, Delta(nullptr)));
        Delta move(nullptr);
        const bool shared = flags == CObjActivity::kListFixed;
        EXPECT_EQ(move.AddExclusiveUse(second, slot, info, UseOf(second, info)), shared ? Delta::kAdded : Delta::kInvalid)
            << flags;
        EXPECT_TRUE(IsPlaced(first, slot, move)) << flags;
        EXPECT_EQ(move.m_removedCount, 0) << flags;
        m_engine.reset();
    }
}

// The chain has 1 + 2 + 1 = 4 lessons, and its members start at offsets 0, 1 and 3. Any member can
// stand for the chain, whose start is the slot less that offset: the third at lesson 5 gives 5 - 3
// = 2.
TEST_F(AutoCellsDelAddTest, AChainIsPlacedAndDeletedWhole)
{
    CObj& form = AddObject(kKindGroup, L"7A");
    CObjSet& row = AddSet(L"Row", CObjSet::SET_CONSECUTIVE);
    CObjActivity& first = AddLessons(L"First", {&m_teacher}, 2, 1, 1, &row);
    CObjActivity& second = AddLessons(L"Second", {&m_other}, 2, 2, 1, &row);
    CObjActivity& third = AddLessons(L"Third", {&form}, 2, 1, 1, &row);
    Build();
    CAutoIDInfo* head = Record(first)->m_pChainHead;
    EXPECT_EQ(head->m_length, 4);
    // Lessons 2 to 5 of the day: the third member's lesson is the last.
    const struct {
        CAutoIDInfo* record;
        CAutoTimeSlot at;
    } placements[] = {{Record(first), {2, 0, 0}}, {Record(second), {3, 0, 0}}, {Record(third), {5, 0, 0}}};
    Delta move(nullptr);
    EXPECT_EQ(move.AddLessonBlock(Record(third), {5, 1, 0}, {}), Delta::kAdded);
    EXPECT_EQ(move.GetAmount(Record(second)), 2);
    EXPECT_TRUE(IsPlaced(Record(first), {2, 1, 0}, move));
    for (const auto& p : placements) {
        // A new delta for each member starts from the same empty grid, so the three placements can
        // be compared and must come out the same.
        Delta placing(nullptr);
        EXPECT_EQ(placing.AddLessonBlock(p.record, p.at, {}), Delta::kAdded);
        for (const auto& q : placements)
            EXPECT_TRUE(IsPlaced(q.record, q.at, placing)) << static_cast<LPCTSTR>(q.record->GetName());
        EXPECT_TRUE(IsPlaced(Record(second), {4, 0, 0}, placing));
        EXPECT_EQ(placing.m_totalAmount, 4);
        // From lesson 3 on, the chain runs past the day.
        EXPECT_EQ(placing.AddChainMembers(Record(first), {3, 2, 0}), Delta::kInvalid);
    }
    // The last member's cell stands for the whole chain.
    Place({{Record(second), {3, 2, 0}}});
    Delta deleting(nullptr);
    CAutoMapIDCellEx cells;
    // The slot holds one cell for the group although the chain has four lessons around it.
    // Deleting that cell takes the other members along, hence the total of -4.
    deleting.CollectCellsAt(*Record(third)->m_pLessonGroup, {5, 2, 0}, cells);
    ASSERT_EQ(cells.GetCount(), 1);
    EXPECT_EQ(deleting.DeleteCells(cells, {5, 2, 0}, true), Delta::kDeleted);
    EXPECT_EQ(deleting.m_totalAmount, -4);
}

// What a delta holds: per slot the records it deletes and adds, the amounts and the counts.
std::vector<std::pair<uint32_t, std::vector<CAutoIDInfo*>>> Held(const Delta& move)
{
    std::vector<uint32_t> keys;
    // Sorted keys make two deltas comparable even if their slots were changed in a different
    // order. Amounts and totals are not in the result, and the tests that need them compare them
    // separately.
    move.GetSortedKeys(keys);
    std::vector<std::pair<uint32_t, std::vector<CAutoIDInfo*>>> held;
    for (const uint32_t key : keys) {
        const CAutoCellDelAdd& changes = *move.FindDelta(CAutoTimeSlot::FromKey(key));
        std::vector<CAutoIDInfo*> records;
        for (const auto* list : {&changes.m_deletedRecords, &changes.m_addedRecords}) {
            for (const auto& [record, notes] : *list)
                records.push_back(record);
            // The null ends each list, so a record that moved from one to the other is noticed: a
            // deleted gives a, null, null and a added gives null, a, null.
            records.push_back(nullptr);
        }
        held.emplace_back(key, records);
    }
    return held;
}

TEST_F(AutoCellsDelAddTest, AnUndoMarkPutsBackWhatChangedSinceAndAnInnerMarkLeftAloneLeavesItsChangesToTheOuter)
{
    CObjActivity& first = AddLessons(L"A", {&m_teacher}, 6);
    CObjActivity& second = AddLessons(L"B", {&m_teacher}, 6);
    Build();
    CAutoIDInfo* a = Record(first);
    CAutoIDInfo* b = Record(second);
    Place({{a, {1, 0, 0}}, {a, {2, 0, 0}}});
    Delta move(nullptr);
    ASSERT_EQ(move.DeleteLesson(a, {1, 0, 0}, {}), Delta::kDeleted);
    ASSERT_EQ(move.AddLesson(a, {3, 0, 0}, {}), Delta::kAdded);
    // The copy is taken with a deletion and an add already in the delta, so an undo that went back
    // to an empty delta would fail the comparisons below.
    const Delta before(move);
    {
        Delta::UndoMark outer(move);
        // The delta has already deleted the teacher's lesson here, so the slot is free and nothing
        // has to give way.
        EXPECT_EQ(move.AddLesson(b, {1, 0, 0}, {}), Delta::kAdded);
        // The shared teacher's lesson gives way.
        EXPECT_EQ(move.AddLesson(b, {2, 0, 0}, {}) & Delta::kAdded, Delta::kAdded);
        // Only the lesson that gave way at lesson 2 counts; the one deleted by its own call before
        // the mark does not.
        EXPECT_EQ(move.m_removedCount, 1);
        EXPECT_EQ(move.AddLesson(a, {4, 0, 0}, {}), Delta::kAdded);
        {
            Delta::UndoMark inner(move);
            EXPECT_EQ(move.AddLesson(b, {5, 0, 0}, {}), Delta::kAdded);
            // Refused part-way: what the delta added itself cannot give way.
            EXPECT_TRUE(Delta::IsStop(move.AddLesson(b, {4, 0, 0}, {})));
            // The inner undo goes back only to the inner mark: the add at lesson 5 goes with its
            // slot entry, while the outer mark's add at lesson 4 stays.
            inner.Undo();
            EXPECT_EQ(move.FindDelta({5, 0, 0}), nullptr);
            EXPECT_TRUE(move.IsAddedAt(a, {4, 0, 0}));
            EXPECT_FALSE(move.IsAddedAt(b, {4, 0, 0}));
            // This change is made after the inner undo and is still there when the inner mark
            // ends, so leaving the scope does not undo. It must pass to the outer mark, or the
            // outer undo below would miss it.
            EXPECT_EQ(move.AddLesson(b, {0, 0, 0}, {}), Delta::kAdded);
        }
        EXPECT_TRUE(move.IsAddedAt(b, {0, 0, 0}));
        outer.Undo();
        EXPECT_EQ(Held(move), Held(before));
        EXPECT_EQ(move.m_amounts, before.m_amounts);
        EXPECT_EQ(move.m_totalAmount, before.m_totalAmount);
        EXPECT_EQ(move.m_removedCount, 0);
        // The mark stays for the next alternative.
        EXPECT_EQ(move.AddLesson(b, {5, 0, 0}, {}), Delta::kAdded);
        outer.Undo();
        EXPECT_EQ(Held(move), Held(before));
    }
    // Without a mark the changes stay.
    EXPECT_EQ(move.AddLesson(b, {0, 0, 0}, {}), Delta::kAdded);
    EXPECT_EQ(move.GetAmount(b), 1);
}

TEST_F(AutoCellsDelAddTest, AnUndoPutsBackEachOfManyAmountsAsItWasBeforeItsFirstChangeUnderTheMark)
{
    std::vector<CObjActivity*> activities;
    for (const wchar_t* name : {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H", L"I", L"J"})
        activities.push_back(&AddLessons(name, {&AddObject(kKindTeacher, name)}, 6));
    Build();
    std::vector<CAutoIDInfo*> records;
    for (CObjActivity* activity : activities)
        records.push_back(Record(*activity));
    // Fewer changes than a merge takes, and more, with records held before and changed twice.
    for (const size_t changed : {size_t{3}, records.size()}) {
        Delta move(nullptr);
        for (size_t i = 0; i < records.size(); i += 2)
            ASSERT_EQ(move.AddLesson(records[i], {0, 0, 0}, {}), Delta::kAdded);
        const Delta before(move);
        Delta::UndoMark mark(move);
        for (size_t i = 0; i < changed; ++i) {
            ASSERT_EQ(move.AddLesson(records[i], {1, 0, 0}, {}), Delta::kAdded);
            if (i % 3 == 0) {
                ASSERT_EQ(move.AddLesson(records[i], {2, 0, 0}, {}), Delta::kAdded);
            }
        }
        mark.Undo();
        EXPECT_EQ(move.m_amounts, before.m_amounts) << changed;
        EXPECT_EQ(move.m_totalAmount, before.m_totalAmount) << changed;
        EXPECT_EQ(Held(move), Held(before)) << changed;
    }
}

TEST_F(AutoCellsDelAddTest, SlotChangesReusedFromLentSparesComeBackEmpty)
{
    CObjActivity* const activities[] = {&AddLessons(L"A", {&m_teacher}, 6), &AddLessons(L"B", {&m_teacher}, 6)};
    Build();
    CAutoIDInfo* a = Record(*activities[0]);
    CAutoIDInfo* b = Record(*activities[1]);
    Place({{a, {1, 0, 0}}});
    // The spares are declared outside the scope of the loan, so they outlast it and can be looked
    // at after it has ended.
    Delta::SpareDeltas spares;
    // Alternatives undone, a clear, and new slots changed: with spares as without.
    const auto work = [&](Delta& move, bool lent) {
        {
            Delta::UndoMark mark(move);
            EXPECT_EQ(move.AddLesson(b, {1, 0, 0}, {}) & Delta::kAdded, Delta::kAdded);
            EXPECT_EQ(move.AddLesson(b, {2, 0, 0}, {}), Delta::kAdded);
            mark.Undo();
        }
        EXPECT_EQ(move.DeleteLesson(a, {1, 0, 0}, {}), Delta::kDeleted);
        EXPECT_EQ(move.AddLesson(b, {3, 0, 0}, {}), Delta::kAdded);
        // This empties the entries of lessons 1 and 3, which held a deleted and an added record.
        // The two adds below need entries for new slots, so a record left in a reused one would
        // turn up at lesson 4 or 5.
        move.Clear();
        // The cleared slots' changes wait in the spares.
        EXPECT_TRUE(!lent || !spares.empty());
        EXPECT_EQ(move.AddLesson(a, {4, 0, 0}, {}), Delta::kAdded);
        EXPECT_EQ(move.AddLesson(b, {5, 0, 0}, {}), Delta::kAdded);
    };
    Delta lent(nullptr);
    {
        // The loan covers the work alone. The comparisons run after it has ended, when the delta
        // must still hold its slots.
        const Delta::SpareDeltasLoan loan(lent, spares);
        work(lent, true);
    }
    Delta fresh(nullptr);
    // Neither delta is applied, so this run meets the same engine state as the lent one and serves
    // as the measure for it.
    work(fresh, false);
    EXPECT_EQ(Held(lent), Held(fresh));
    const auto recordsOf = [](const CAutoCellDelAdd::Records& records) {
        std::vector<CAutoIDInfo*> out;
        for (const auto& [record, notes] : records)
            out.push_back(record);
        return out;
    };
    ASSERT_EQ(lent.GetSlots().size(), fresh.GetSlots().size());
    for (const auto& [key, changes] : fresh.GetSlots()) {
        const CAutoCellDelAdd* reused = lent.FindDelta(CAutoTimeSlot::FromKey(key));
        ASSERT_NE(reused, nullptr);
        EXPECT_EQ(recordsOf(reused->m_deletedRecords), recordsOf(changes->m_deletedRecords));
        EXPECT_EQ(recordsOf(reused->m_addedRecords), recordsOf(changes->m_addedRecords));
        // The work adds no exclusive uses, so a cell found here could only be left over from
        // earlier.
        EXPECT_TRUE(reused->m_deletedCells.IsEmpty());
        EXPECT_TRUE(reused->m_addedCells.IsEmpty());
    }
    for (const auto& spare : spares) {
        EXPECT_TRUE(spare->m_deletedRecords.empty() && spare->m_addedRecords.empty());
        EXPECT_TRUE(spare->m_deletedCells.IsEmpty() && spare->m_addedCells.IsEmpty());
    }
}

// An add makes its slot the one changed last, and then that slot is dropped in three ways. If the
// delta kept a shortcut to it, the lookup would still give an entry that is no longer held.
TEST_F(AutoCellsDelAddTest, TheSlotChangedLastIsFoundAsTheDeltaHoldsItAfterAClearAnUndoAndACopy)
{
    CObjActivity& lessons = AddLessons(L"A", {&m_teacher}, 6);
    Build();
    CAutoIDInfo* record = Record(lessons);
    const CAutoTimeSlot slot(2, 0, 0);
    const CAutoTimeSlot copied(3, 0, 0);
    Delta move(nullptr);
    ASSERT_EQ(move.AddLesson(record, slot, {}), Delta::kAdded);
    move.Clear();
    EXPECT_EQ(move.FindDelta(slot), nullptr);
    {
        Delta::UndoMark mark(move);
        ASSERT_EQ(move.AddLesson(record, slot, {}), Delta::kAdded);
        mark.Undo();
    }
    EXPECT_EQ(move.FindDelta(slot), nullptr);
    // The copy goes into the storage of the slots held before it.
    Delta other(nullptr);
    ASSERT_EQ(other.AddLesson(record, copied, {}), Delta::kAdded);
    ASSERT_EQ(move.AddLesson(record, slot, {}), Delta::kAdded);
    move.CopyFrom(other);
    // The old slot has to be gone although its storage may now serve the copied one; the lookup of
    // the copied slot must give the record that the other delta added.
    EXPECT_EQ(move.FindDelta(slot), nullptr);
    ASSERT_NE(move.FindDelta(copied), nullptr);
    EXPECT_TRUE(move.FindDelta(copied)->Adds(record));
}

}  // namespace
}  // namespace test
