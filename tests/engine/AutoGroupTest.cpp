/*
 * Checks the groups of records that constraints are measured on: how they are found, named and
 * counted, which slots they occupy, and the patterns built from those slots. A test usually builds
 * an engine, adds records, gets groups from CAutoGroups and has them collect their time scales
 * before it places cells or asks about occupancy. Queries take deltas, which describe a move's
 * deletions and additions without touching the group's own cells, so many expectations compare the
 * same slot with and without a move. SlotChange and CountCase put such moves into tables, so that
 * counting can be checked against collecting and in-place application against a rebuild.
 */
#include "engine/AutoCellsDelAdd.h"
#include "engine/constraints/AutoConstraint.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/constraints/AutoConstraintKinds.h"
#include "engine/AutoExObjectInfo.h"
#include "engine/AutoGroups.h"
#include "engine/AutoIDInfo.h"
#include "engine/time/AutoTimeScale.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/ObjLesson.h"
#include "model/ObjSet.h"
#include "model/SchedTime.h"
#include "tests/engine/TestEngineGroups.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace test {
namespace {

using AutoGroupTest = EngineGroupsTest;

// A group is looked up by a key made from its members' numbers, so the order of the list must not
// matter. The test also follows the life of a key that two groups share.
TEST_F(AutoGroupTest, GroupsAreFoundAgainByTheirRecordsInAnyOrder)
{
    const EnginePtr engine = MakeEngine();
    CAutoIDInfo* a = AddRecord(*engine);
    CAutoIDInfo* b = AddRecord(*engine);
    CAutoIDInfo* c = AddRecord(*engine);
    c->m_number = 12;
    CAutoGroups groups(engine.get());
    CAutoGroup* first = groups.FindOrCreate({a, c, b}, L"Short", -1, {});
    // The numbers are ordered by value, not as text: 12 stands before 2, which a descending text
    // order would reverse.
    EXPECT_EQ(first->m_strKey, L"12\n2\n1\n");
    EXPECT_EQ(first->GetMembersKey(), first->m_strKey);
    EXPECT_EQ(groups.FindOrCreate({b, a, c}, L"A longer name", -1, {}), first);
    EXPECT_EQ(groups.FindOrCreate({c, b, a}, L"Tiny", -1, {}), first);
    // Finding a group again offers it the new name, and the longer one is kept: the second call
    // replaced Short, and Tiny did not replace the second name.
    EXPECT_EQ(first->GetName(), L"A longer name");
    EXPECT_EQ(a->m_groups.at(first->m_nID), first);

    // The repetition leaves the key but not the length: a second group under the same key.
    CAutoGroup* repeated = groups.FindOrCreate({a, b, c, a}, L"R", -1, {});
    EXPECT_NE(repeated, first);
    EXPECT_EQ(repeated->m_strKey, first->m_strKey);
    EXPECT_GT(repeated->m_nID, first->m_nID);
    ASSERT_NE(groups.FindKey(first->m_strKey), nullptr);
    EXPECT_EQ(*groups.FindKey(first->m_strKey), (std::vector<CAutoGroup*>{first, repeated}));
    // An empty list is allowed and makes a group with an empty key. It is the one group still
    // counted at the end of the test.
    EXPECT_EQ(groups.FindOrCreate({}, L"", -1, {})->m_strKey, L"");

    groups.RemoveGroup(first);
    // The key outlives the group it was filed with.
    ASSERT_NE(groups.FindKey(L"12\n2\n1\n"), nullptr);
    EXPECT_EQ(*groups.FindKey(L"12\n2\n1\n"), std::vector<CAutoGroup*>{repeated});
    // With the first group gone, three records find the group that was made from a list of four
    // with one repeated.
    EXPECT_EQ(groups.FindOrCreate({c, a, b}, L"R", -1, {}), repeated);
    groups.RemoveGroup(repeated);
    // The key disappears with the last group filed under it.
    EXPECT_EQ(groups.FindKey(L"12\n2\n1\n"), nullptr);
    EXPECT_EQ(groups.GetCount(), 1);
}

TEST_F(AutoGroupTest, AKeyListsTheDistinctNumbersLargestFirstWhateverTheirOrder)
{
    const EnginePtr engine = MakeEngine();
    // The cases cover the empty list, a repeated number, numbers of different lengths and both
    // ends of int. The smallest int is written as a subtraction because 2147483648 does not fit an
    // int literal.
    const struct {
        std::vector<int> numbers;
        const wchar_t* key;
    } cases[] = {
        {{}, L""},
        {{0}, L"0\n"},
        {{1, 2, 3}, L"3\n2\n1\n"},
        {{3, 2, 1}, L"3\n2\n1\n"},
        {{2, 3, 1, 3}, L"3\n2\n1\n"},
        {{9, 10, 100, 1000, 99999}, L"99999\n1000\n100\n10\n9\n"},
        {{7, -1, -12}, L"7\n-1\n-12\n"},
        {{2147483647, -2147483647 - 1}, L"2147483647\n-2147483648\n"},
    };
    for (const auto& test : cases) {
        std::vector<CAutoIDInfo*> list;
        for (const int number : test.numbers) {
            list.push_back(AddRecord(*engine));
            // The number replaces the one AddRecord gave, since the key is made from m_number
            // alone.
            list.back()->m_number = number;
        }
        EXPECT_EQ(CAutoGroup::MakeMembersKey(list), test.key) << static_cast<LPCTSTR>(test.key);
    }
}

// The record's name is formatted when asked, so it follows the set's; it stands against names of its
// length offered later, and a longer one replaces it.
TEST_F(AutoGroupTest, AGroupNamedAfterARecordKeepsTheLongerNameAsIfFormattedFirst)
{
    const EnginePtr engine = MakeEngine();
    CObjSet& set = AddSet(L"S", CObjSet::SET_SIMULTANEOUS);
    set.m_strName = L"Lab";
    CAutoIDInfo* record = AddRecord(*engine, 1, &set);
    CAutoGroups groups(engine.get());
    // The empty name together with the record as last argument makes the group take its name from
    // the record.
    CAutoGroup* group = groups.FindOrCreate({record}, CString(), kKindSet, {}, record);
    set.m_strName = L"Labs";
    EXPECT_EQ(group->GetName(), record->GetName());
    // A name of exactly the same length must lose: only a strictly longer one replaces what the
    // group has. One more character, added below, is enough.
    const CString sameLength(L'x', record->GetName().GetLength());
    EXPECT_EQ(groups.FindOrCreate({record}, sameLength, -1, {}), group);
    EXPECT_EQ(group->GetName(), record->GetName());
    const CString longer = sameLength + L"y";
    groups.FindOrCreate({record}, longer, -1, {});
    set.m_strName = L"Lab";
    // Once the longer text has won, the group no longer follows the set, whose name has just
    // become shorter again.
    EXPECT_EQ(group->GetName(), longer);
    // SetName replaces the name whatever its length, and it also ends the tie to the record: the
    // set's very long name has no effect afterwards.
    group->SetName(L"Renamed");
    set.m_strName = L"A name far longer than the others";
    EXPECT_EQ(group->GetName(), L"Renamed");

    // Found again, the record's name is offered at once.
    CAutoIDInfo* other = AddRecord(*engine, 1, &set);
    CAutoGroup* named = groups.FindOrCreate({other}, L"Short", -1, {});
    EXPECT_EQ(groups.FindOrCreate({other}, CString(), kKindSet, {}, other), named);
    // The offered name was longer than Short, so it was taken as text at that moment. Shortening
    // the set's name now must not change it.
    set.m_strName = L"L";
    EXPECT_EQ(named->GetName(), GetPhrase(3877) + L" A name far longer than the others");
}

// Object names are also formatted when asked: the group follows a renamed object until a name is set.
TEST_F(AutoGroupTest, AGroupNamedAfterItsObjectsJoinsTheirNamesWithItsSuffixes)
{
    const EnginePtr engine = MakeEngine();
    CObj& subject = AddObject(kKindSubject, L"Math");
    CObj& teacher = AddObject(kKindTeacher, L"T1");
    CDataObjs objects;
    objects.Add(subject.m_selfRef);
    objects.Add(teacher.m_selfRef);
    CAutoGroups groups(engine.get());
    struct Case {
        int variant;
        int others;
        const wchar_t* name;
    };
    // The first number picks the suffix for online or not online, and the second is appended as +3
    // only when it is not zero.
    for (const Case& each : {Case{0, 0, L"Math, T1"}, Case{1, 0, L"Math, T1 (Not online)"},
                             Case{2, 3, L"Math, T1 (Online)+3"}}) {
        CAutoGroup* group = groups.CreateGroup(CString(), kKindSubject, objects);
        group->NameAfterObjects(each.variant, each.others);
        EXPECT_EQ(group->GetName(), each.name);
    }

    CAutoGroup* group = groups.CreateGroup(CString(), kKindSubject, objects);
    group->NameAfterObjects(0, 1);
    // The teacher is renamed before the name is first asked for, so T2 in the result shows that
    // nothing was formatted when NameAfterObjects was called.
    teacher.m_strName = L"T2";
    EXPECT_EQ(group->GetName(), L"Math, T2+1");
    // One character longer than the formatted name, so it replaces it as fixed text.
    group->KeepLongerName(L"Math, T2+1!");
    EXPECT_EQ(group->GetName(), L"Math, T2+1!");
    group->SetName(L"Set");
    teacher.m_strName = L"T3";
    EXPECT_EQ(group->GetName(), L"Set");
}

TEST_F(AutoGroupTest, FirmSoftAndFirmAfterSoftMembers)
{
    const EnginePtr engine = MakeEngine();
    CAutoIDInfo* firm = AddRecord(*engine, 2);
    CAutoIDInfo* soft = AddRecord(*engine, 3);
    CAutoGroups groups(engine.get());
    CAutoGroup* group = groups.CreateGroup(L"G", -1, {});
    // Adding a member again must not count it again, and a later soft add must not loosen a firm
    // member. The quantities are therefore 2 + 3 = 5 in total, with only the firm 2 needed.
    group->AddMember(firm, false);
    group->AddMember(firm, false);
    group->AddMember(firm, true);
    group->AddMember(soft, true);
    EXPECT_EQ(group->m_memberCount, 2);
    EXPECT_EQ(group->m_totalQuantity, 5);
    EXPECT_EQ(group->m_neededQuantity, 2);
    EXPECT_FALSE(group->m_members.at(firm));
    EXPECT_TRUE(group->m_members.at(soft));
    // A firm add after a soft one changes the member's flag, while both quantities stay as they
    // were counted at the first add.
    group->AddMember(soft, false);
    EXPECT_FALSE(group->m_members.at(soft));
    EXPECT_EQ(group->m_totalQuantity, 5);
    EXPECT_EQ(group->m_neededQuantity, 2);

    CAutoGroup* mixed = groups.CreateGroup(L"M", -1, {});
    mixed->AddMember(firm, false);
    mixed->AddMember(soft, true);
    // The list already holds the soft member and is added to, not replaced. With false as the
    // first flag only the firm member is copied, hence soft before firm.
    std::vector<CAutoIDInfo*> copied{soft};
    mixed->CopyMembersTo(copied, false, true);
    EXPECT_EQ(copied, (std::vector<CAutoIDInfo*>{soft, firm}));
    copied.clear();
    mixed->CopyMembersTo(copied, true, true);
    // Sorted by record number, because the order in which the members are copied is not part of
    // what is checked.
    std::sort(copied.begin(), copied.end(), CAutoRecordOrder());
    EXPECT_EQ(copied, (std::vector<CAutoIDInfo*>{firm, soft}));
}

TEST_F(AutoGroupTest, ExtracurricularMembersAreSetAsideWithTheirCountsButNotTheirNeed)
{
    const EnginePtr engine = MakeEngine();
    CAutoIDInfo* lesson = AddRecord(*engine, 2);
    CAutoIDInfo* club = AddRecord(*engine, 3);
    club->m_extracurricular = true;
    club->m_online = true;
    CAutoGroups groups(engine.get());
    CAutoGroup* group = groups.FindOrCreate({lesson, club}, L"G", -1, {});
    // The club's 3 are not needed even before it is set aside. Setting it aside then lowers the
    // total from 5 to 2 and leaves the need at 2, so nothing may be subtracted from the need.
    EXPECT_EQ(group->m_neededQuantity, 2);
    group->SetAsideExtracurricular();
    EXPECT_EQ(group->m_memberCount, 1);
    EXPECT_EQ(group->m_memberCountByOnline[1], 0);
    EXPECT_EQ(group->m_totalQuantity, 2);
    EXPECT_EQ(group->m_neededQuantity, 2);
    EXPECT_TRUE(group->m_setAside.at(club));
    EXPECT_FALSE(group->IsMember(club));
    // The link is removed from the record's side too, so walking the club's groups no longer
    // reaches this one.
    EXPECT_FALSE(club->m_groups.contains(group->m_nID));

    // A set-aside lesson is not the group's, under a move either.
    CAutoCellsDelAdd move(nullptr);
    move.GetOrCreateDelta(CAutoTimeSlot(0, 0, 0), true)->m_addedRecords[club] = ByMove();
    group->CollectTimeScales();
    EXPECT_FALSE(group->IsOccupied(CAutoTimeSlot(0, 0, 0), &move));
}

TEST_F(AutoGroupTest, ARemovedGroupLeavesItsRecords)
{
    const EnginePtr engine = MakeEngine();
    CAutoIDInfo* a = AddRecord(*engine);
    CAutoGroups groups(engine.get());
    CAutoGroup* kept = groups.FindOrCreate({a}, L"A", -1, {});
    // The repeated record makes a second group under the key of the first, so removing it has to
    // pick out one group of two and leave the other filed.
    CAutoGroup* removed = groups.FindOrCreate({a, a}, L"AA", -1, {});
    ASSERT_NE(kept, removed);
    const int removedID = removed->m_nID;
    groups.RemoveGroup(removed);
    EXPECT_EQ(a->m_groups.size(), 1U);
    EXPECT_FALSE(a->m_groups.contains(removedID));
    EXPECT_EQ(groups.FindKey(kept->m_strKey)->size(), 1U);
    // Marking a fixed lesson reaches only the groups that are left.
    a->MarkFixed(0, 0, 0, 1, false);
    EXPECT_EQ(kept->m_fixedLessons[0].GetDay(0)->m_bits, 1U);
}

// A record lists a group as scored as long as that group holds at least one constraint instance.
// Adding and removing instances must therefore reach every member's links.
TEST_F(AutoGroupTest, TheMembersScoreAGroupWhileItHoldsInstances)
{
    const EnginePtr engine = MakeEngine();
    CAutoIDInfo* a = AddRecord(*engine);
    CAutoIDInfo* b = AddRecord(*engine);
    CAutoGroups groups(engine.get());
    CAutoGroup* group = groups.FindOrCreate({a}, L"A", -1, {});
    EXPECT_TRUE(a->m_groups.GetScored().empty());
    CAutoConstraintInstance first(0);
    first.m_nID = 1;
    CAutoConstraintInstance second(0);
    second.m_nID = 2;
    group->AddInstance(&first);
    group->AddInstance(&second);
    // Two instances still make one entry.
    EXPECT_EQ(a->m_groups.GetScored(), std::vector<CAutoGroup*>{group});
    // A member that comes later learns it at once.
    group->AddMember(b, false);
    EXPECT_EQ(b->m_groups.GetScored(), std::vector<CAutoGroup*>{group});
    group->RemoveInstance(1);
    // One instance is left, so the group stays scored. The mark goes with the last instance, and
    // removing that instance twice is harmless.
    EXPECT_EQ(a->m_groups.GetScored(), std::vector<CAutoGroup*>{group});
    group->RemoveInstance(2);
    group->RemoveInstance(2);
    EXPECT_TRUE(a->m_groups.GetScored().empty());
    EXPECT_TRUE(b->m_groups.GetScored().empty());
    // Only the mark is gone; the record is still a member and still linked.
    EXPECT_TRUE(a->m_groups.contains(group->m_nID));
}

// Lessons of a parallel set can share their time, so the group needs only the largest quantity of
// the set. For 2, 3 and 3 that is 3, while outside such a set the need is the sum, 8. The total is
// 8 in either case.
TEST_F(AutoGroupTest, ParallelSetsCountTheirLargestQuantityOnce)
{
    const struct {
        int setType;
        int needed;
    } cases[] = {{CObjSet::SET_SIMULTANEOUS, 3}, {CObjSet::SET_MAY_OVERLAP, 3}, {CObjSet::SET_NONE, 8}};
    for (const auto& c : cases) {
        const EnginePtr engine = MakeEngine();
        CObjSet& set = AddSet(L"X", c.setType);
        CAutoGroups groups(engine.get());
        CAutoGroup* group = groups.CreateGroup(L"G", -1, {});
        int n = 0;
        for (int quantity : {2, 3, 3}) {
            // Each activity gets an id of its own, A1 to A3, while all three belong to the same
            // set.
            const CString id = CString(L"A") + std::to_wstring(++n).c_str();
            group->AddMember(AddRecord(*engine, quantity, &AddActivity(id, {}, &set)), false);
        }
        EXPECT_EQ(group->m_totalQuantity, 8) << c.setType;
        EXPECT_EQ(group->m_neededQuantity, c.needed) << c.setType;
        EXPECT_EQ(group->m_neededQuantityByOnline[0], c.needed) << c.setType;
        // The records were made for this turn's engine, which is destroyed at the end of the turn,
        // so they are dropped first.
        m_records.clear();
    }
}

TEST_F(AutoGroupTest, EachOfSeveralParallelSetsKeepsItsOwnLargestQuantity)
{
    const EnginePtr engine = MakeEngine();
    CObjSet& x = AddSet(L"X", CObjSet::SET_SIMULTANEOUS);
    CObjSet& y = AddSet(L"Y", CObjSet::SET_MAY_OVERLAP);
    CObjSet& z = AddSet(L"Z", CObjSet::SET_SIMULTANEOUS);
    CAutoGroups groups(engine.get());
    CAutoGroup* group = groups.CreateGroup(L"G", -1, {});
    // The sets are interleaved, so one running maximum would not do. X keeps 5, Y keeps 6 even
    // though a 1 comes after it, and Z keeps 3; the total adds up all six to 21.
    const std::pair<CObjSet*, int> members[] = {{&x, 2}, {&y, 4}, {&x, 5}, {&y, 6}, {&z, 3}, {&y, 1}};
    int n = 0;
    for (const auto& [set, quantity] : members) {
        const CString id = CString(L"A") + std::to_wstring(++n).c_str();
        group->AddMember(AddRecord(*engine, quantity, &AddActivity(id, {}, set)), false);
    }
    EXPECT_EQ(group->m_totalQuantity, 21);
    EXPECT_EQ(group->m_neededQuantity, 5 + 6 + 3);
    EXPECT_EQ(group->m_neededQuantityByOnline[0], 5 + 6 + 3);
}

TEST_F(AutoGroupTest, OccupiedWeightIsKeptAndSubtractedOnce)
{
    const EnginePtr engine = MakeEngine();
    // A weight other than 1 makes it visible that the occupied weight adds the day's weight and
    // not the number of slots.
    engine->m_days[1].m_weight = 3;
    CAutoIDInfo* a = AddRecord(*engine);
    CAutoIDInfo* b = AddRecord(*engine);
    CAutoGroups groups(engine.get());
    CAutoGroup* group = groups.FindOrCreate({a, b}, L"G", -1, {});
    group->CollectTimeScales();
    ASSERT_EQ(group->m_singleTimeScale, 0);
    const CAutoTimeSlot slot(4, 1, 0);
    Occupy(*group, a, slot);
    CAutoMapIDCellEx both;
    both.GetOrCreate(a);
    both.GetOrCreate(b);
    // The slot is occupied already, so a second record in it must not add the weight again: 3, not
    // 6.
    group->SetCellsAt(slot, both);
    EXPECT_EQ(group->m_occupiedWeight, 3);
    EXPECT_TRUE(group->IsOccupied(slot, nullptr));
    group->SetCellsAt(slot, CAutoMapIDCellEx());
    EXPECT_EQ(group->m_occupiedWeight, 0);
    EXPECT_FALSE(group->IsOccupied(slot, nullptr));
    // Clearing a slot that is already empty must not subtract a second time, which would take the
    // weight to -3.
    group->SetCellsAt(slot, CAutoMapIDCellEx());
    EXPECT_EQ(group->m_occupiedWeight, 0);
    EXPECT_EQ(group->m_cells.CountCells(), 0);

    CAutoPattern pattern(engine.get());
    // Lesson 0 of day 0 gives bit 0, the value 1 expected in the pattern below.
    Occupy(*group, a, CAutoTimeSlot(0, 0, 0));
    group->BuildLessonPattern(pattern, nullptr, 0);
    EXPECT_EQ(pattern.GetType(), CAutoPattern::kDays);
    EXPECT_EQ(pattern.GetDay(0)->m_bits, 1U);
    group->ResetOccupancy();
    EXPECT_EQ(group->m_occupiedWeight, 0);
    EXPECT_FALSE(group->IsOccupied(CAutoTimeSlot(0, 0, 0), nullptr));
}

TEST_F(AutoGroupTest, IsOccupiedUnderADeltaWithAndWithoutAnExclusiveFilter)
{
    const EnginePtr engine = MakeEngine();
    CAutoIDInfo* a = AddRecord(*engine);
    CAutoIDInfo* b = AddRecord(*engine);
    CAutoIDInfo* outsider = AddRecord(*engine);
    CAutoExObjectInfo room(*engine);
    CAutoGroups groups(engine.get());
    CAutoGroup* group = groups.FindOrCreate({a, b}, L"G", -1, {});
    group->CollectTimeScales();
    const CAutoTimeSlot taken(1, 0, 0);
    const CAutoTimeSlot free(2, 0, 0);
    CAutoMapIDCellEx both;
    both.GetOrCreate(a);
    both.GetOrCreate(b);
    group->SetCellsAt(taken, both);

    CAutoCellsDelAdd parent(nullptr);
    CAutoCellsDelAdd delta(&parent);
    // One of the two records leaves the slot and the other still holds it. It becomes free only
    // when the parent deletes both.
    parent.GetOrCreateDelta(taken, true)->m_deletedRecords[a] = ByMove();
    EXPECT_TRUE(group->IsOccupied(taken, &parent));
    parent.GetOrCreateDelta(taken, true)->m_deletedRecords[b] = ByMove();
    EXPECT_FALSE(group->IsOccupied(taken, &parent));
    // IsOccupied looks at the delta it is given and not at that delta's parent: the child has no
    // change here, so the group's own cells count.
    EXPECT_TRUE(group->IsOccupied(taken, &delta));
    delta.GetOrCreateDelta(free, true)->m_addedRecords[outsider] = ByMove();
    // A record that is not a member does not occupy the group's slot, while b, added at the same
    // slot next, does.
    EXPECT_FALSE(group->IsOccupied(free, &delta));
    delta.GetOrCreateDelta(free, true)->m_addedRecords[b] = ByMove();
    EXPECT_TRUE(group->IsOccupied(free, &delta));
    EXPECT_FALSE(group->IsOccupied(free, nullptr));

    CAutoPattern pattern(engine.get());
    group->BuildLessonPattern(pattern, &parent, 0);
    EXPECT_EQ(pattern.GetDay(0)->m_bits, 0U);
    // The child sees lesson 1 as still held and lesson 2 as added, which makes 0b110. Under the
    // parent alone lesson 1 is gone and the day is empty.
    group->BuildLessonPattern(pattern, &delta, 0);
    EXPECT_EQ(pattern.GetDay(0)->m_bits, 0b110U);

    // A room's group: only cells that use the room count.
    CAutoGroup* roomGroup = groups.CreateGroup(L"Room", kKindRoom, {});
    roomGroup->m_pExFilter = &room;
    // The group has no members from which a time scale could be collected, so it is set by hand.
    roomGroup->m_singleTimeScale = 0;
    CAutoMapIDCellEx inRoom;
    inRoom.SetExclusive(outsider, &room, 1);
    roomGroup->SetCellsAt(taken, inRoom);
    CAutoCellsDelAdd move(nullptr);
    move.GetOrCreateDelta(taken, true)->m_deletedRecords[outsider] = ByMove();
    EXPECT_FALSE(roomGroup->IsOccupied(taken, &move));
    move.GetOrCreateDelta(free, true)->m_addedRecords[outsider] = ByMove();
    // The added record alone does not count here. It needs an added cell that uses the room, which
    // the next change supplies.
    EXPECT_FALSE(roomGroup->IsOccupied(free, &move));
    move.GetOrCreateDelta(free, true)->m_addedCells.SetExclusive(outsider, &room, 1);
    EXPECT_TRUE(roomGroup->IsOccupied(free, &move));

    CAutoMapIDCellEx collected;
    // There are no cells to start from, so the one collected comes wholly from the move.
    EXPECT_EQ(roomGroup->CollectCellsAt(free, nullptr, collected, &move), 1);
    EXPECT_EQ(collected.GetExclusiveAmount(&room), 1);
    CAutoCells overlapping(engine->GetDayCount());
    EXPECT_EQ(roomGroup->CollectOverlappingCells(taken, overlapping, &move, nullptr), 0);
    EXPECT_EQ(roomGroup->CollectOverlappingCells(taken, overlapping, nullptr, nullptr), 1);
    // Counted without the copies, the same.
    EXPECT_EQ(roomGroup->CountOverlappingCells(taken, &move, nullptr), 0);
    EXPECT_EQ(roomGroup->CountOverlappingCells(taken, nullptr, nullptr), 1);
    // The move is passed as the second delta this time and is taken into account there as well.
    EXPECT_EQ(roomGroup->CountOverlappingCells(free, nullptr, &move), 1);
}

// One change of a delta at a slot, to a record given by its index, and the cells that a group holds
// there under a parent and a child delta: counted, and collected.
struct SlotChange {
    // The lesson kinds delete or add a whole record at the slot, while the use kinds change only
    // which room its cell takes. Tables combine them because a lesson and its room are recorded
    // separately in a delta.
    enum Kind { kDeleteLesson, kAddLesson, kDeleteUse, kAddUse, kAddOtherUse };
    int m_record;
    Kind m_kind;

    // A lesson comes with the move's notes.
    void AddTo(CAutoCellDelAdd& at, const std::vector<CAutoIDInfo*>& records, CAutoExObjectInfo& room,
               CAutoExObjectInfo& otherRoom, const CAutoCellNotes& byMove) const
    {
        CAutoIDInfo* record = records[static_cast<size_t>(m_record)];
        switch (m_kind) {
        case kDeleteLesson:
            at.m_deletedRecords[record] = byMove;
            break;
        case kAddLesson:
            at.m_addedRecords[record] = byMove;
            break;
        case kDeleteUse:
            // The uses go into cell maps with an amount of 1, apart from the record maps above, so
            // a use can be deleted while its lesson stays.
            at.m_deletedCells.SetExclusive(record, &room, 1);
            break;
        case kAddUse:
            at.m_addedCells.SetExclusive(record, &room, 1);
            break;
        case kAddOtherUse:
            at.m_addedCells.SetExclusive(record, &otherRoom, 1);
            break;
        }
    }
};
// The changes of m_parent go into the outer delta and those of m_child into the one built on it.
// m_expected is the count under both together; under the parent alone the two ways of counting are
// only compared with each other.
struct CountCase {
    const char* m_name;
    std::vector<SlotChange> m_parent;
    std::vector<SlotChange> m_child;
    int m_expected;
};

TEST_F(AutoGroupTest, CountsUnderAParentAndAChildDeltaMatchTheCellsCollected)
{
    const EnginePtr engine = MakeEngine();
    // Six members, more than a lesson group's few, and eight records of other groups.
    const std::vector<CAutoIDInfo*> records = AddRecords(*engine, 14);
    CAutoExObjectInfo room(*engine);
    CAutoExObjectInfo otherRoom(*engine);
    CAutoGroups groups(engine.get());
    const std::vector<CAutoIDInfo*> members(records.begin(), records.begin() + 6);
    CAutoGroup* group = groups.FindOrCreate(members, L"G", -1, {});
    group->CollectTimeScales();
    const CAutoTimeSlot slot(2, 1, 0);
    // Records 0 and 1 hold the slot at the start, so every member case counts up or down from 2.
    CAutoMapIDCellEx own;
    own.GetOrCreate(records[0]);
    own.GetOrCreate(records[1]);
    group->SetCellsAt(slot, own);
    // Every case starts from fresh deltas and is asked four times: collected and counted under
    // both deltas, then counted and collected under the parent alone. Counting makes no copies of
    // the cells, so it has to arrive at the same number in its own way.
    const auto expectCounts = [&](const CAutoGroup& counted, const CountCase& c) {
        SCOPED_TRACE(c.m_name);
        CAutoCellsDelAdd parent(nullptr);
        CAutoCellsDelAdd child(&parent);
        for (auto [delta, changes] : {std::pair{&parent, &c.m_parent}, std::pair{&child, &c.m_child}}) {
            for (const SlotChange& change : *changes)
                change.AddTo(*delta->GetOrCreateDelta(slot, true), records, room, otherRoom, ByMove());
        }
        CAutoCells collected(engine->GetDayCount());
        EXPECT_EQ(counted.CollectOverlappingCells(slot, collected, &parent, &child), c.m_expected);
        EXPECT_EQ(counted.CountOverlappingCells(slot, &parent, &child), c.m_expected);
        // A separate container, so that cells collected under both deltas cannot add to this
        // result.
        CAutoCells underParent(engine->GetDayCount());
        EXPECT_EQ(counted.CountOverlappingCells(slot, &parent, nullptr),
                  counted.CollectOverlappingCells(slot, underParent, &parent, nullptr));
    };

    using enum SlotChange::Kind;
    // The child is applied after the parent and a record counts once. Both deleting and then one
    // added back gives 2 - 2 + 1 = 1; the same member added by both gives 2 + 1 = 3. In the last
    // case the eight outsiders count for nothing and the child takes back member 2, which leaves
    // 2.
    const CountCase memberCases[] = {
        {"no change at the slot", {}, {}, 2},
        {"the parent deletes one", {{0, kDeleteLesson}}, {}, 1},
        {"the child adds back what the parent deleted", {{0, kDeleteLesson}}, {{0, kAddLesson}}, 2},
        {"the child deletes what the parent added", {{2, kAddLesson}}, {{2, kDeleteLesson}}, 2},
        {"a record of another group added", {}, {{6, kAddLesson}}, 2},
        {"each adds a member", {{2, kAddLesson}}, {{3, kAddLesson}}, 4},
        {"both deleted, one added back", {{0, kDeleteLesson}, {1, kDeleteLesson}}, {{1, kAddLesson}}, 1},
        {"the child adds what the parent added", {{4, kAddLesson}}, {{4, kAddLesson}}, 3},
        {"more records added than the group has members",
         {{2, kAddLesson}, {6, kAddLesson}, {7, kAddLesson}, {8, kAddLesson}, {9, kAddLesson}, {10, kAddLesson},
          {11, kAddLesson}, {12, kAddLesson}, {13, kAddLesson}},
         {{2, kDeleteLesson}},
         2},
    };
    for (const CountCase& c : memberCases)
        expectCounts(*group, c);

    // A room's group counts the cells that use the room: record 0's does, record 1's uses another.
    CAutoGroup* roomGroup = groups.CreateGroup(L"Room", kKindRoom, {});
    // With a filter set, what counts is whether a cell uses this room, not whether its record is a
    // member.
    roomGroup->m_pExFilter = &room;
    roomGroup->m_singleTimeScale = 0;
    CAutoMapIDCellEx inRooms;
    inRooms.SetExclusive(records[0], &room, 1);
    inRooms.SetExclusive(records[1], &otherRoom, 1);
    roomGroup->SetCellsAt(slot, inRooms);
    // The start is 1, for record 0. A lesson that is added back without its room does not bring
    // the use back, so the last case gives 0, while adding the use again gives 1. A use that both
    // deltas add for record 2 counts once, next to record 0: 2.
    const CountCase roomCases[] = {
        {"no change at the slot", {}, {}, 1},
        {"the parent takes the room back", {{0, kDeleteUse}}, {}, 0},
        {"the child gives it again", {{0, kDeleteUse}}, {{0, kAddUse}}, 1},
        {"the other room's lesson takes the room too", {}, {{1, kAddUse}}, 2},
        {"a new lesson in the room, deleted by the child", {{2, kAddUse}}, {{2, kDeleteLesson}}, 1},
        {"a new lesson in the other room", {{2, kAddOtherUse}}, {}, 1},
        {"a new lesson in the room, which the child adds again", {{2, kAddUse}}, {{2, kAddUse}}, 2},
        {"the lesson deleted, then added in the room", {{0, kDeleteLesson}}, {{0, kAddUse}}, 1},
        {"the room taken back and the lesson added", {{0, kDeleteUse}}, {{0, kAddLesson}}, 0},
    };
    for (const CountCase& c : roomCases)
        expectCounts(*roomGroup, c);
}

TEST_F(AutoGroupTest, AMoveAppliedInPlaceLeavesTheCellsThatARebuildUnderItMakes)
{
    const EnginePtr engine = MakeEngine();
    // Six members and two records of other groups.
    const std::vector<CAutoIDInfo*> records = AddRecords(*engine, 8);
    CAutoExObjectInfo room(*engine);
    CAutoExObjectInfo otherRoom(*engine);
    CAutoGroups groups(engine.get());
    // Records 0 to 5 are members; 6 and 7 stand for other groups, so their lessons must stay out
    // of the members' group.
    CAutoGroup* group = groups.FindOrCreate({records.begin(), records.begin() + 6}, L"G", -1, {});
    group->CollectTimeScales();
    CAutoGroup* roomGroup = groups.CreateGroup(L"Room", kKindRoom, {});
    roomGroup->m_pExFilter = &room;
    roomGroup->m_singleTimeScale = 0;
    const CAutoTimeSlot slot(2, 1, 0);
    // Record 0 in the room, record 1 in the other, record 5 in none; the room's group holds the cell
    // that does not use it too, which a rebuild drops.
    CAutoMapIDCellEx start;
    // The starting cells differ in their room on purpose, so each case changes some cells and has
    // to leave the others as they were.
    start.SetExclusive(records[0], &room, 1);
    start.SetExclusive(records[1], &otherRoom, 1);
    start.GetOrCreate(records[5]);
    using enum SlotChange::Kind;
    // Each case is one move at a single slot, run for the members' group and for the room's. The
    // same change can matter to one and not to the other: an outsider's new lesson in the room
    // concerns only the room's group.
    const struct {
        const char* name;
        std::vector<SlotChange> changes;
    } cases[] = {
        {"no change at the slot", {}},
        {"a lesson in the room deleted", {{0, kDeleteLesson}}},
        {"every lesson deleted", {{0, kDeleteLesson}, {1, kDeleteLesson}, {5, kDeleteLesson}}},
        {"a member's lesson added", {{2, kAddLesson}}},
        {"another group's record added", {{6, kAddLesson}}},
        {"a member's new lesson in the room", {{3, kAddLesson}, {3, kAddUse}}},
        {"another group's new lesson in the room", {{7, kAddLesson}, {7, kAddUse}}},
        {"the room given back", {{0, kDeleteUse}}},
        {"the room taken by a lesson held in the other", {{1, kAddUse}}},
        {"the other room taken by a lesson held in none", {{5, kAddOtherUse}}},
        {"a lesson deleted and another added in its room", {{0, kDeleteLesson}, {4, kAddLesson}, {4, kAddUse}}},
    };
    const CAutoMapIDCellEx none;
    // Turns cells into plain records, rooms and amounts, so that the comparison is by content and
    // not by the cell objects' addresses. A null pointer reads as no cells, which lets an emptied
    // slot equal an empty rebuild.
    const auto cellsOf = [&none](const CAutoMapIDCellEx* cells) {
        std::vector<std::pair<CAutoIDInfo*, std::vector<std::pair<CAutoExObjectInfo*, int>>>> out;
        for (const auto& [record, cell] : (cells ? *cells : none).GetCells()) {
            auto& objects = out.emplace_back(record, std::vector<std::pair<CAutoExObjectInfo*, int>>()).second;
            for (const auto& [object, notes] : cell->m_objects.GetObjects())
                objects.emplace_back(object, notes.m_amount);
        }
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CAutoCellsDelAdd move(nullptr);
        for (const SlotChange& change : c.changes)
            change.AddTo(*move.GetOrCreateDelta(slot, true), records, room, otherRoom, ByMove());
        for (const auto& [applied, label] : {std::pair{group, "members"}, std::pair{roomGroup, "room"}}) {
            CAutoMapIDCellEx rebuilt;
            // The rebuild makes new cells from the start and the move, and serves as the
            // reference. The group is then given the same start and changed in place.
            applied->CollectCellsAt(slot, &start, rebuilt, &move);
            applied->SetCellsAt(slot, start);
            applied->ApplyCellsAt(slot, move);
            // The slot may hold nothing after the move, as when every lesson is deleted, so a null
            // result is passed on as no cells.
            const CAutoSlotCell* own = applied->m_cells.FindSlot(slot);
            EXPECT_EQ(cellsOf(own ? &own->m_cells : nullptr), cellsOf(&rebuilt)) << label;
            // Occupancy has to follow the cells: it is asked without a delta, since the move is
            // now part of the group.
            EXPECT_EQ(applied->IsOccupied(slot, nullptr), !rebuilt.IsEmpty()) << label;
        }
    }
}

TEST_F(AutoGroupTest, ASlotOfOneCellIsFreedOnlyByTheDeletionOfItsOwnRecordWhateverItHeldBefore)
{
    const EnginePtr engine = MakeEngine();
    CAutoGroups groups(engine.get());
    CAutoIDInfo* a = AddRecord(*engine);
    CAutoIDInfo* b = AddRecord(*engine);
    CAutoGroup* group = groups.FindOrCreate({a, b}, L"Pair", -1, {});
    group->CollectTimeScales();
    const CAutoTimeSlot slot(1, 0, 0);
    const auto cellsOf = [](std::vector<CAutoIDInfo*> records) {
        CAutoMapIDCellEx cells;
        for (CAutoIDInfo* record : records)
            cells.GetOrCreate(record);
        return cells;
    };
    // Asks whether the slot would still be occupied if just this record's lesson went, without
    // changing the group.
    const auto occupiedWithout = [&](CAutoIDInfo* deleted) {
        CAutoCellsDelAdd move(nullptr);
        move.GetOrCreateDelta(slot, true)->m_deletedRecords[deleted] = ByMove();
        return group->IsOccupied(slot, &move);
    };
    // The slot's cells as they come one after the other, and whether the slot stays occupied when
    // a's or b's lesson there goes.
    const struct {
        std::vector<CAutoIDInfo*> cells;
        bool withoutA;
        bool withoutB;
    } steps[] = {
        {{a}, false, true},
        {{a, b}, true, true},
        {{b}, true, false},
        {{}, false, false},
        {{a}, false, true},
    };
    // The steps run on one group, so anything remembered from an earlier step would show. After a
    // and b are followed by b alone, deleting a must leave the slot occupied and deleting b must
    // free it.
    for (const auto& step : steps) {
        group->SetCellsAt(slot, cellsOf(step.cells));
        EXPECT_EQ(occupiedWithout(a), step.withoutA) << step.cells.size();
        EXPECT_EQ(occupiedWithout(b), step.withoutB) << step.cells.size();
    }
}

TEST_F(AutoGroupTest, DayLessonsComeInStartOrder)
{
    const EnginePtr engine = MakeEngine();
    CAutoIDInfo* a = AddRecord(*engine);
    CAutoGroups groups(engine.get());
    CAutoGroup* group = groups.FindOrCreate({a}, L"G", -1, {});
    group->CollectTimeScales();
    Occupy(*group, a, CAutoTimeSlot(4, 1, 0));
    Occupy(*group, a, CAutoTimeSlot(0, 1, 0));
    Occupy(*group, a, CAutoTimeSlot(3, 1, 0));
    // The move adds lesson 2 and deletes lesson 3, so with the group's own lessons 4 and 0 three
    // lessons remain on day 1.
    CAutoCellsDelAdd move(nullptr);
    move.GetOrCreateDelta(CAutoTimeSlot(2, 1, 0), true)->m_addedRecords[a] = ByMove();
    move.GetOrCreateDelta(CAutoTimeSlot(3, 1, 0), true)->m_deletedRecords[a] = ByMove();
    // Lesson 0 loses its usual time and is expected last, which shows that the order follows the
    // start times and not the lesson numbers; those would give 0, 2, 4.
    engine->GetLessonRecord(0, 1, 0).m_time = CSchedTime();
    CAutoDayLessonArray lessons;
    group->CollectDayLessons(1, lessons, &move);
    std::vector<int> order;
    for (const CAutoDayLesson* lesson : lessons)
        order.push_back(lesson->m_place.m_lesson);
    EXPECT_EQ(order, (std::vector<int>{2, 4, 0}));
    // The array still holds the three lessons of the other day and must come back empty.
    group->CollectDayLessons(0, lessons, &move);
    EXPECT_TRUE(lessons.empty());
}

TEST_F(AutoGroupTest, BreaksAreCutOutOfTheDayInModeOneAndPutBack)
{
    const EnginePtr engine = MakeEngine(true);
    CAutoIDInfo* a = AddRecord(*engine);
    CAutoGroups groups(engine.get());
    CAutoGroup* group = groups.FindOrCreate({a}, L"G", -1, {});
    group->CollectTimeScales();
    ASSERT_TRUE(engine->GetLessonRecord(2, 0, 0).m_isBreak);
    // Bits 2 and 3 are set: lessons 2 and 3 of the first day are breaks.
    EXPECT_EQ(engine->GetBreakBits(0, 1), 0b1100U);
    // The two constraints differ in mode: gaps has mode 1, which closes the day up over breaks,
    // and plain has mode 0, which keeps its width.
    const CAutoConstraint gaps(engine.get(), 1, CAutoConstraint::kScopeDays, 1, 0);
    const CAutoConstraint plain(engine.get(), 7, CAutoConstraint::kScopeDays, 0, 0);
    const uint32_t start = 0b10010;
    CAutoLesPattern day(6, start);
    // Lessons 1 and 4 are set. Without breaks 2 and 3 the day has four lessons left, and lesson 4
    // moves down to place 2, so 0b10010 becomes 0b0110. ExpandDay undoes this exactly, width
    // included.
    EXPECT_EQ(group->CompressDay(day, 0, gaps), 4);
    EXPECT_EQ(day.m_bits, 0b0110U);
    EXPECT_EQ(day.m_defined, 0xFFFFFFFFU);
    EXPECT_EQ(group->ExpandDay(day, 0, gaps), 6);
    EXPECT_EQ(day.m_bits, start);

    // Without closing up, an occupied break is free for every kind but scheduling.
    CAutoLesPattern kept(6, 0b00110);
    // Lessons 1 and 2 are set and 2 is a break. Its bit is cleared, but the width remains 6.
    EXPECT_EQ(group->CompressDay(kept, 0, plain), 6);
    EXPECT_EQ(kept.m_bits, 0b00010U);

    Occupy(*group, a, CAutoTimeSlot(1, 0, 0));
    Occupy(*group, a, CAutoTimeSlot(4, 0, 0));
    CAutoPattern pattern(engine.get());
    group->BuildConstraintPattern(pattern, &gaps, nullptr);
    EXPECT_EQ(pattern.GetDay(0)->m_bits, 0b0110U);
    // Only breaks lie between the two lessons: closed up, the gap kinds see none.
    const CAutoConstraintDailyGaps dailyGaps(engine.get());
    EXPECT_EQ(dailyGaps.MeasureDay(0, *pattern.GetDay(0), 0), 0);
    // The same two lessons without closing up have breaks 2 and 3 between them, which measure as a
    // gap of 2.
    EXPECT_EQ(dailyGaps.MeasureDay(0, CAutoLesPattern(6, start), 0), 2);
    const CAutoConstraint days(engine.get(), 13, CAutoConstraint::kScopeDayPattern, 0, 0);
    group->BuildConstraintPattern(pattern, &days, nullptr);
    // One bit per day: only the first day has lessons so far.
    EXPECT_EQ(pattern.GetRaw(), 0b01);
    const CAutoConstraint lessons(engine.get(), 12, CAutoConstraint::kScopeLessonPattern, 0, 0);
    Occupy(*group, a, CAutoTimeSlot(5, 1, 0));
    group->BuildConstraintPattern(pattern, &lessons, nullptr);
    // One bit per lesson number, over all days together: 1 and 4 from the first day and 5 from the
    // second.
    EXPECT_EQ(pattern.GetRaw(), 0b110010);
}

TEST_F(AutoGroupTest, BlockedPeriodsAreCutOutInModeOneUnlessOccupied)
{
    const EnginePtr engine = MakeEngine();
    CAutoIDInfo* a = AddRecord(*engine);
    CAutoGroups groups(engine.get());
    CAutoGroup* group = groups.FindOrCreate({a}, L"G", -1, {});
    group->CollectTimeScales();
    // Set directly in the group's blocked pattern; this engine was made without breaks, so only
    // blocking can shorten the day.
    group->m_blocked[0].GetDay(0)->m_bits = 0b001010;
    const CAutoConstraint gaps(engine.get(), 1, CAutoConstraint::kScopeDays, 1, 0);
    const CAutoConstraint plain(engine.get(), 8, CAutoConstraint::kScopeDays, 0, 0);

    // Lessons 1 and 3 are blocked: the day closes up over them.
    const uint32_t start = 0b100101;
    CAutoLesPattern day(6, start);
    // Lessons 0, 2, 4 and 5 are left and become places 0 to 3. The occupied ones, 0, 2 and 5, land
    // on places 0, 1 and 3, which is 0b1011.
    EXPECT_EQ(group->CompressDay(day, 0, gaps), 4);
    EXPECT_EQ(day.m_bits, 0b1011U);
    EXPECT_EQ(group->ExpandDay(day, 0, gaps), 6);
    EXPECT_EQ(day.m_bits, start);
    // A blocked lesson that is occupied stays in the day.
    CAutoLesPattern occupied(6, 0b000011);
    // Lessons 0 and 1 are occupied. Lesson 1 is blocked but stays, so only lesson 3 is cut and
    // five remain; cutting it would lose a lesson that is really there.
    EXPECT_EQ(group->CompressDay(occupied, 0, gaps), 5);
    EXPECT_EQ(occupied.m_bits, 0b00011U);
    // Mode 0 keeps every lesson where it is.
    CAutoLesPattern kept(6, start);
    EXPECT_EQ(group->CompressDay(kept, 0, plain), 6);
    EXPECT_EQ(kept.m_bits, start);
    // A day on which every lesson is blocked is wholly undefined.
    group->m_blocked[0].GetDay(1)->m_bits = 0b111111;
    CAutoLesPattern blocked(6, 0);
    // The width is kept even so, and the fact that nothing can be placed shows only in m_defined.
    EXPECT_EQ(group->CompressDay(blocked, 1, plain), 6);
    EXPECT_EQ(blocked.m_defined, 0U);

    std::vector<int> found;
    const CSchedTime& first = engine->GetLessonTime(CAutoTimeSlot(0, 0, 0));
    const CSchedTime& last = engine->GetLessonTime(CAutoTimeSlot(5, 0, 0));
    // The window spans the whole day. With 1 as the sixth argument the lessons in the mask, 1 and
    // 3, are left out, so four are found.
    EXPECT_EQ(group->CountLessonsInWindow(0, 0, first.m_start, last.m_end, found, 1, 0b001010), 4);
    EXPECT_EQ(found, (std::vector<int>{0, 2, 4, 5}));
    // With 0 the same mask leaves nothing out and all six lessons count.
    EXPECT_EQ(group->CountLessonsInWindow(0, 0, first.m_start, last.m_end, found, 0, 0b001010), 6);
}

TEST_F(AutoGroupTest, SlotNamePatternsNameTheOccupiedSlotsButNotBreaks)
{
    const EnginePtr engine = MakeEngine(true);
    CAutoIDInfo* a = AddRecord(*engine);
    CAutoGroups groups(engine.get());
    CAutoGroup* group = groups.FindOrCreate({a}, L"G", -1, {});
    group->CollectTimeScales();
    Occupy(*group, a, CAutoTimeSlot(1, 0, 0));
    // This lesson is a break. It is occupied on purpose, to show that it adds nothing to the
    // pattern.
    Occupy(*group, a, CAutoTimeSlot(2, 0, 0));
    Occupy(*group, a, CAutoTimeSlot(4, 1, 0));
    const CAutoTimeScale& scale = engine->m_timeScales[0];
    // A break has no name index. A shift by -1 would be undefined, so a break must be skipped
    // before its bit is made.
    ASSERT_EQ(scale.m_nameIndex.At(0, 2), -1);
    const CAutoConstraint names(engine.get(), 11, CAutoConstraint::kScopeSlotNamePattern, 0, 0);
    CAutoPattern pattern(engine.get());
    group->BuildConstraintPattern(pattern, &names, nullptr);
    EXPECT_EQ(pattern.GetType(), CAutoPattern::kLessonBits);
    // One bit per slot name, at the index the time scale gives for the day and lesson.
    EXPECT_EQ(pattern.GetRaw(), (1 << scale.m_nameIndex.At(0, 1)) | (1 << scale.m_nameIndex.At(1, 4)));

    // Under a move that frees the first day's lesson, only the second day's name is left.
    CAutoCellsDelAdd move(nullptr);
    move.GetOrCreateDelta(CAutoTimeSlot(1, 0, 0), true)->m_deletedRecords[a] = ByMove();
    group->BuildConstraintPattern(pattern, &names, &move);
    EXPECT_EQ(pattern.GetRaw(), 1 << scale.m_nameIndex.At(1, 4));
}

TEST_F(AutoGroupTest, RecordsOfTwoTimeScalesMakeMergedDays)
{
    AddShownWeek(1);
    // Both scales start at minute 480, which is 8:00: four lessons of 60 minutes in the first and
    // eight of 30 in the second, so one hour covers two half hours.
    AddPeriods(AddList(AddScale(L"S"), L"L"), 4, 480, 60);
    AddPeriods(AddList(AddScale(L"T"), L"M"), 8, 480, 30, L"Q");
    const EnginePtr engine = BuildEngine();
    ASSERT_EQ(engine->GetTimeScaleCount(), 2);
    CAutoIDInfo* hour = AddRecord(*engine);
    CAutoIDInfo* half = AddRecord(*engine);
    half->m_timeScale = 1;
    CAutoGroups groups(engine.get());
    CAutoGroup* group = groups.FindOrCreate({hour, half}, L"G", -1, {});
    group->CollectTimeScales();
    // With two scales there is no single one, which -1 stands for, and days have to be merged by
    // time.
    EXPECT_EQ(group->m_singleTimeScale, -1);
    EXPECT_EQ(group->m_timeScales.GetCount(), 2);
    // An hour at 8:00 and a half hour at 10:00: one free hour between, two half hours.
    Occupy(*group, hour, CAutoTimeSlot(0, 0, 0));
    Occupy(*group, half, CAutoTimeSlot(4, 0, 1));
    CAutoPattern pattern(engine.get());
    group->BuildLessonPattern(pattern, nullptr, 0);
    ASSERT_EQ(pattern.GetType(), CAutoPattern::kDaysEx);
    const CAutoLesPatternEx* day = pattern.GetDayEx(0);
    ASSERT_NE(day, nullptr);
    // The merged day has the hour at place 0, the free half hours of 9:00 and 9:30 at places 1 and
    // 2, and the half hour of 10:00 at place 3: bits 0 and 3.
    EXPECT_EQ(day->m_bits, 0b1001U);
    // The values lead from a place back to the lesson number in each scale: place 0 is lesson 0 of
    // the hours, and places 1 and 3 are lessons 2 and 4 of the half hours.
    EXPECT_EQ(day->GetValues(0)->Get(0), 0);
    EXPECT_EQ(day->GetValues(1)->Get(3), 4);
    EXPECT_EQ(day->GetValues(1)->Get(1), 2);
    EXPECT_TRUE(group->IsOccupied(CAutoTimeSlot(4, 0, 1), nullptr));
    EXPECT_FALSE(group->IsOccupied(CAutoTimeSlot(3, 0, 1), nullptr));

    // The half hour at 8:30 overlaps the hour at 8:00; a move that takes the hour away leaves none.
    CAutoCells overlapping(engine->GetDayCount());
    EXPECT_EQ(group->CollectOverlappingCells(CAutoTimeSlot(1, 0, 1), overlapping, nullptr, nullptr), 1);
    EXPECT_NE(overlapping.FindSlot(CAutoTimeSlot(0, 0, 0)), nullptr);
    CAutoCellsDelAdd move(nullptr);
    move.GetOrCreateDelta(CAutoTimeSlot(0, 0, 0), true)->m_deletedRecords[hour] = ByMove();
    CAutoCells after(engine->GetDayCount());
    EXPECT_EQ(group->CollectOverlappingCells(CAutoTimeSlot(1, 0, 1), after, &move, nullptr), 0);
    EXPECT_EQ(after.GetDayCount(0), 0);
    // Counting has to find the same overlap across scales, and has to respect the move when it is
    // given as the second delta.
    EXPECT_EQ(group->CountOverlappingCells(CAutoTimeSlot(1, 0, 1), nullptr, nullptr), 1);
    EXPECT_EQ(group->CountOverlappingCells(CAutoTimeSlot(1, 0, 1), nullptr, &move), 0);
}

TEST_F(AutoGroupTest, BlockingOneGroupLeavesEveryOtherGroupClear)
{
    const EnginePtr engine = MakeEngine();
    CAutoIDInfo* a = AddRecord(*engine);
    CAutoIDInfo* b = AddRecord(*engine);
    CAutoGroups groups(engine.get());
    CAutoGroup* blocked = groups.FindOrCreate({a}, L"A", -1, {});
    const CAutoGroup& clear = *groups.FindOrCreate({b}, L"B", -1, {});
    // A group without marks must still answer like one that has them: a pattern with empty days
    // for its scale, null for a day past the last, and an exception for a scale the engine does
    // not have.
    for (const CAutoScalePatterns* patterns : {&clear.m_blocked, &clear.m_fixedLessons}) {
        for (int day = 0; day < engine->GetDayCount(); ++day) {
            ASSERT_NE(patterns->at(0).GetDay(day), nullptr);
            EXPECT_EQ(patterns->at(0).GetDay(day)->m_bits, 0U);
        }
        EXPECT_EQ(patterns->at(0).GetDay(engine->GetDayCount()), nullptr);
        EXPECT_THROW(patterns->at(1), std::out_of_range);
    }
    // Writing to one group must not show in another, whatever the two may have shared while both
    // were empty.
    blocked->m_blocked[0].GetDay(1)->m_bits = 0b100;
    blocked->m_fixedLessons.at(0).GetDay(0)->m_bits = 0b1;
    // Read through the const access, which must see what was written through the other one.
    EXPECT_EQ(std::as_const(*blocked).m_blocked[0].GetDay(1)->m_bits, 0b100U);
    EXPECT_EQ(clear.m_blocked[0].GetDay(1)->m_bits, 0U);
    EXPECT_EQ(clear.m_fixedLessons[0].GetDay(0)->m_bits, 0U);
    // The new group has a as a member, but a block belongs to the group it was set on and does not
    // pass over with the record.
    EXPECT_EQ(groups.FindOrCreate({a, b}, L"AB", -1, {})->m_blocked[0].GetDay(1)->m_bits, 0U);
    EXPECT_THROW(blocked->m_blocked.at(1), std::out_of_range);
}

TEST_F(AutoGroupTest, MarkFixedReachesEveryGroupOfTheRecord)
{
    const EnginePtr engine = MakeEngine();
    CAutoIDInfo* a = AddRecord(*engine);
    CAutoIDInfo* b = AddRecord(*engine);
    CAutoGroups groups(engine.get());
    CAutoGroup* own = groups.FindOrCreate({a}, L"A", -1, {});
    CAutoGroup* shared = groups.FindOrCreate({a, b}, L"AB", -1, {});
    CAutoGroup* other = groups.FindOrCreate({b}, L"B", -1, {});
    // Two lessons from lesson 1 on day 1 give bits 1 and 2. The last argument also marks them in
    // m_fixedBlocked, which the call for b further down leaves out.
    a->MarkFixed(1, 1, 0, 2, true);
    EXPECT_EQ(a->m_fixed.GetDay(1)->m_bits, 0b110U);
    EXPECT_EQ(a->m_fixedBlocked.GetDay(1)->m_bits, 0b110U);
    EXPECT_EQ(own->m_fixedLessons[0].GetDay(1)->m_bits, 0b110U);
    EXPECT_EQ(shared->m_fixedLessons[0].GetDay(1)->m_bits, 0b110U);
    // This group holds only b, so fixing a lesson of a must not reach it.
    EXPECT_EQ(other->m_fixedLessons[0].GetDay(1)->m_bits, 0U);
    b->MarkFixed(0, 0, 0, 1, false);
    EXPECT_EQ(b->m_fixedBlocked.GetDay(0)->m_bits, 0U);
}

// Several threads query one group at the same time, each with a delta of its own. The queries must
// leave the group as it was and see no other worker's move.
TEST_F(AutoGroupTest, WorkersReadSharedGroupsUnderTheirOwnDeltas)
{
    const EnginePtr engine = MakeEngine();
    CAutoIDInfo* a = AddRecord(*engine);
    CAutoIDInfo* b = AddRecord(*engine);
    CAutoGroups groups(engine.get());
    CAutoGroup* group = groups.FindOrCreate({a, b}, L"G", -1, {});
    group->CollectTimeScales();
    Occupy(*group, a, CAutoTimeSlot(1, 0, 0));
    Occupy(*group, b, CAutoTimeSlot(3, 1, 0));
    const CAutoConstraint gaps(engine.get(), 1, CAutoConstraint::kScopeDays, 1, 0);
    // Each worker writes only its own element, and the vector does not change size while they run,
    // so no lock is needed.
    std::vector<int> answers(4, 0);
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&, w] {
            CAutoCellsDelAdd move(nullptr);
            move.GetOrCreateDelta(CAutoTimeSlot(w, 0, 0), true)->m_addedRecords[b] = ByMove();
            move.GetOrCreateDelta(CAutoTimeSlot(3, 1, 0), true)->m_deletedRecords[b] = ByMove();
            int occupied = 0;
            // Many rounds make it likely that the workers overlap; the answer of the last round is
            // the one kept.
            for (int round = 0; round < 200; ++round) {
                CAutoPattern pattern(engine.get());
                group->BuildConstraintPattern(pattern, &gaps, &move);
                CAutoDayLessonArray lessons;
                group->CollectDayLessons(0, lessons, &move);
                CAutoCells cells(engine->GetDayCount());
                group->CollectOverlappingCells(CAutoTimeSlot(w, 0, 0), cells, &move, nullptr);
                // Puts both answers into one number: the lessons on day 0, plus 10 if day 1 still
                // looks occupied although the worker's own move deletes the lesson there.
                occupied = static_cast<int>(lessons.size()) + (group->IsOccupied(CAutoTimeSlot(3, 1, 0), &move) ? 10 : 0);
            }
            answers[static_cast<size_t>(w)] = occupied;
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    // Each worker adds at its own lesson of day 0, where worker 1 meets the lesson there.
    EXPECT_EQ(answers, (std::vector<int>{2, 1, 2, 2}));
    // Still only the two cells placed before the threads started: no addition or deletion of a
    // move has reached the group.
    EXPECT_EQ(group->m_cells.CountCells(), 2);
}

// Ids have to be unique across separate CAutoGroups, even when two threads create groups at once.
TEST_F(AutoGroupTest, EnginesOnTwoThreadsHandOutDistinctGroupIds)
{
    const EnginePtr engine = MakeEngine();
    std::vector<int> ids[2];
    std::vector<std::thread> builders;
    for (auto& made : ids) {
        // Each thread fills its own vector, so whatever takes part in handing out the ids is all
        // that the two share.
        builders.emplace_back([&engine, &made] {
            CAutoGroups groups(engine.get());
            for (int i = 0; i < 500; ++i)
                made.push_back(groups.CreateGroup(L"G", -1, {})->m_nID);
        });
    }
    for (std::thread& builder : builders)
        builder.join();
    std::vector<int> all = ids[0];
    all.insert(all.end(), ids[1].begin(), ids[1].end());
    std::sort(all.begin(), all.end());
    // After sorting, equal ids would be neighbours, so finding no equal pair among the 1000 proves
    // them distinct.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    // Within one thread the ids also rise in the order of creation, though they may have gaps
    // where the other thread took some.
    EXPECT_TRUE(std::is_sorted(ids[0].begin(), ids[0].end()));
    EXPECT_TRUE(std::is_sorted(ids[1].begin(), ids[1].end()));
}

} // namespace
} // namespace test
