/*
 * Checks the changes that the engine records over a timetable without touching it:
 * CAutoCellsDelAdd holds lessons and room uses added or deleted per slot, and CAutoMove adds
 * search state and a reference count. A delta can stand on a parent, and its amounts then include
 * the parent's changes. The tests follow changes into the identity text and its digest, through
 * copies, resets, replayed choices and renamed records, and finally across threads. The usual
 * order is to add school objects, call Build, look up the records, place existing lessons and then
 * fill a move.
 */
#include "engine/AutoCellsDelAdd.h"
#include "engine/AutoExCollections.h"
#include "engine/containers/AutoKnownKeys.h"
#include "engine/AutoMove.h"
#include "tests/engine/TestEngineMoves.h"
#include "tests/engine/TestThreads.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace test {
namespace {

using Delta = CAutoCellsDelAdd;

class AutoMoveTest : public EngineMovesTest {
protected:
    static MovePtr CopyOf(const CAutoMove& source)
    {
        auto* move = new CAutoMove(source);
        // A move made with new needs a reference of its own before it is handed on; the raw
        // pointers of the last test get theirs in the same way.
        move->AddRef();
        return MovePtr(move);
    }
    // Takes only the records, in the order of the map, so comparing two results checks the order
    // too but ignores the notes.
    static std::vector<CAutoIDInfo*> RecordsOf(const CAutoCellDelAdd::Records& records)
    {
        std::vector<CAutoIDInfo*> out;
        for (const auto& [record, notes] : records)
            out.push_back(record);
        return out;
    }
    // Drops the result of GetKeyText: a move without lesson changes simply gives an empty text
    // here.
    static CString KeyOf(const CAutoMove& move)
    {
        CString text;
        move.GetKeyText(text);
        return text;
    }

    // These members are initialized before the test body runs, so both teachers are in the school
    // before Build. Lessons with different teachers can stand in the same slot without removing
    // each other.
    CObj& m_teacher = AddObject(kKindTeacher, L"T1");
    CObj& m_other = AddObject(kKindTeacher, L"T2");
};

TEST_F(AutoMoveTest, TheIdentityTextNamesLessonsInSlotOrderWithoutRoomsOrTheOrderOfChanges)
{
    CObjRoom& room = AddRoom(L"R1");
    CObjActivity& moved = AddLessons(L"A", {&m_teacher});
    CObjActivity& added = AddLessons(L"B", {&m_other});
    added.AddRefs(kKindRoom, List({&room}, CObjActivity::kListFixed));
    Build();
    CAutoIDInfo* a = Record(moved);
    CAutoIDInfo* b = Record(added);
    Place({{a, {2, 0, 0}}, {b, {5, 1, 0}}});
    MovePtr empty = NewMove();
    // The text starts out filled, to show that GetKeyText clears it even when it returns false.
    CString text = L"left";
    EXPECT_FALSE(empty->GetKeyText(text));
    EXPECT_EQ(text, L"");

    // The same lesson changes are recorded in two different orders, the second time with a room
    // use among them; both moves must give one text.
    MovePtr forward = NewMove();
    ASSERT_EQ(forward->DeleteLesson(a, {2, 0, 0}, {}), Delta::kDeleted);
    ASSERT_EQ(forward->AddLesson(a, {4, 2, 0}, {}), Delta::kAdded);
    ASSERT_EQ(forward->AddLesson(b, {4, 2, 0}, {}), Delta::kAdded);
    MovePtr backward = NewMove();
    ASSERT_EQ(backward->AddLesson(b, {4, 2, 0}, {}), Delta::kAdded);
    ASSERT_EQ(backward->AddExclusiveUse(b, {4, 2, 0}, Ex(room), UseOf(b, Ex(room))), Delta::kAdded);
    ASSERT_EQ(backward->AddLesson(a, {4, 2, 0}, {}), Delta::kAdded);
    ASSERT_EQ(backward->DeleteLesson(a, {2, 0, 0}, {}), Delta::kDeleted);
    CString expected;
    // Records within a slot come in the order of their numbers, which the test doesn't know in
    // advance, so the smaller one is put first.
    const int first = std::min(a->m_number, b->m_number);
    const int second = std::max(a->m_number, b->m_number);
    // Each entry is the day, the lesson, a sign and the record's number. With numbers 1 for A and
    // 2 for B, the text is "0,2-1|2,4+1|2,4+2|": the slot {4, 2, 0} has lesson 4 and day 2, and
    // the earlier day comes first.
    expected.Format(L"0,2-%d|2,4+%d|2,4+%d|", a->m_number, first, second);
    EXPECT_TRUE(forward->GetKeyText(text));
    EXPECT_EQ(text, expected);
    EXPECT_EQ(KeyOf(*backward), expected);

    // A change of rooms alone makes no text.
    MovePtr rooms = NewMove();
    ASSERT_EQ(rooms->DeleteExclusiveUse(b, {5, 1, 0}, Ex(room), UseOf(b, Ex(room))), Delta::kDeleted);
    EXPECT_FALSE(rooms->GetKeyText(text));
}

TEST_F(AutoMoveTest, TheKeyDigestIsThatOfTheKeyTextWhichReadsAsPrintedWhateverTheNumbersAndSlots)
{
    constexpr int kRecords = 12;
    std::vector<CObjActivity*> activities;
    for (int i = 0; i < kRecords; ++i) {
        const CString id = CString(L"A") + std::to_wstring(i).c_str();
        // Each activity gets its own teacher. With a shared one, adding a lesson would remove
        // another from the slot, and they could not all be added at {4, 2, 0}.
        activities.push_back(&AddLessons(id, {&AddObject(kKindTeacher, id)}, 1));
    }
    Build();
    std::vector<CAutoIDInfo*> records;
    for (const CObjActivity* activity : activities)
        records.push_back(Record(*activity));
    // Only the first record is placed, because its lesson is the one that each changed move
    // deletes.
    Place({{records[0], {2, 0, 0}}});
    // The text as it was printed, record by record.
    const auto printed = [](const CAutoMove& move) {
        // Builds the expected text independently with AppendFormat: slots in map order and, within
        // a slot, deletions before additions.
        CString text;
        for (const auto& [key, changes] : move.GetSlots()) {
            const CAutoTimeSlot slot = CAutoTimeSlot::FromKey(key);
            for (const auto& [record, notes] : changes->m_deletedRecords)
                text.AppendFormat(L"%d,%d%s%ld|", slot.m_day, slot.m_lesson, L"-", static_cast<long>(record->m_number));
            for (const auto& [record, notes] : changes->m_addedRecords)
                text.AppendFormat(L"%d,%d%s%ld|", slot.m_day, slot.m_lesson, L"+", static_cast<long>(record->m_number));
        }
        return text;
    };
    // The extremes test the printing of digits: the least int gives the longest number, and its
    // magnitude doesn't fit into an int.
    constexpr int kLeast = std::numeric_limits<int>::min();
    constexpr int kMost = std::numeric_limits<int>::max();
    // The numbers run over 12 records. "negative" goes from -1 down to -1 - 11 * 7 = -78, "most"
    // starts 11 below the maximum so that the last record gets exactly the maximum, and "every
    // slot" crosses from two digits to three, 95 to 106.
    const struct {
        const char* name;
        // The records' numbers, from the first by the step.
        int first;
        int step;
        bool changed;
        // Every record added at every slot: a text of thousands of characters.
        bool everySlot;
    } cases[] = {
        {"empty", 0, 1, false, false},
        {"small", 0, 1, true, false},
        {"negative", -1, -7, true, false},
        {"least", kLeast, 1, true, false},
        {"most", kMost - kRecords + 1, 1, true, false},
        {"every slot", 95, 1, true, true},
        {"every slot, least", kLeast, 1, true, true},
    };
    for (const auto& c : cases) {
        // The numbers are set before the move is filled, because they decide the order of the
        // records in a slot.
        for (int i = 0; i < kRecords; ++i)
            records[static_cast<size_t>(i)]->m_number = c.first + i * c.step;
        MovePtr move = NewMove();
        if (c.changed) {
            ASSERT_EQ(move->DeleteLesson(records[0], {2, 0, 0}, {}), Delta::kDeleted) << c.name;
            for (size_t i = 1; i < records.size(); ++i)
                ASSERT_EQ(move->AddLesson(records[i], {4, 2, 0}, {}), Delta::kAdded) << c.name;
        }
        // Eleven records at 3 * 6 = 18 slots make 198 additions of at least 7 characters each, so
        // at least 1386 in all, well past the limit of 1000 checked below. The results are not
        // checked, as the lessons at {4, 2, 0} are already there.
        for (int day = 0; c.everySlot && day < 3; ++day) {
            for (int lesson = 0; lesson < 6; ++lesson) {
                for (size_t i = 1; i < records.size(); ++i)
                    move->AddLesson(records[i], {lesson, day, 0}, {});
            }
        }
        const CString expected = printed(*move);
        ASSERT_EQ(expected.IsEmpty(), !c.changed) << c.name;
        ASSERT_EQ(expected.GetLength() > 1000, c.everySlot) << c.name;
        CString text = L"left";
        EXPECT_EQ(move->GetKeyText(text), c.changed) << c.name;
        EXPECT_EQ(text, expected) << c.name;
        // The digest is compared only if the move has changes; without them GetKeyDigest returns
        // false, just as GetKeyText does.
        CAutoKnownKeys::Digest digest{};
        EXPECT_EQ(move->GetKeyDigest(digest), c.changed) << c.name;
        if (c.changed) {
            EXPECT_EQ(digest, CAutoKnownKeys::MakeDigest(expected)) << c.name;
        }
    }
}

TEST_F(AutoMoveTest, ChoiceKeysKeepTheirFieldsApart)
{
    // The four fields start at bits 0, 20, 28 and 36. The next check tells 17 from 1, which differ
    // only in bit 4 of the third field.
    EXPECT_EQ(CAutoMove::PackChoiceKey(5, 1, 17, 3), 5ULL | 1ULL << 20 | 17ULL << 28 | 3ULL << 36);
    EXPECT_NE(CAutoMove::PackChoiceKey(5, 1, 17, 3), CAutoMove::PackChoiceKey(5, 1, 1, 3));
    // 1 << 24 moved up by 36 lands on bit 60, so the last field has to be widened to 64 bits
    // before the shift or the value would be lost.
    EXPECT_EQ(CAutoMove::PackChoiceKey(0, 0, 0, 1 << 24) >> 36, 1ULL << 24);
    EXPECT_NE(CAutoMove::PackChoiceKey(1, 0, 0, 0), CAutoMove::PackChoiceKey(0, 1, 0, 0));
}

TEST_F(AutoMoveTest, ACopyHasItsSourcesChangesAndParentAndClearingKeepsTheParent)
{
    CObjActivity& lessons = AddLessons(L"A", {&m_teacher});
    CObjActivity& others = AddLessons(L"B", {&m_other});
    Build();
    CAutoIDInfo* record = Record(lessons);
    CAutoIDInfo* other = Record(others);
    Delta parent(nullptr);
    ASSERT_EQ(parent.AddLesson(record, {1, 0, 0}, {}), Delta::kAdded);
    Delta delta(&parent);
    // Both flags are cleared in the source to show that the copy constructor does not take them
    // over: the copy starts with them at 1, while the run stamp and the removed count are copied.
    delta.m_checkConflicts = 0;
    delta.m_checkPatterns = 0;
    delta.AdvanceRun();
    ASSERT_EQ(delta.AddLesson(record, {3, 1, 0}, {}), Delta::kAdded);
    delta.m_removedCount = 4;

    Delta copy(delta);
    EXPECT_EQ(copy.GetParent(), &parent);
    EXPECT_EQ(copy.m_checkConflicts, 1);
    EXPECT_EQ(copy.m_checkPatterns, 1);
    EXPECT_EQ(copy.m_runStamp, 1);
    EXPECT_EQ(copy.m_removedCount, 4);
    // The parent's lesson and the delta's own one are counted together: 1 + 1 = 2.
    EXPECT_EQ(copy.GetAmount(record), 2);
    ASSERT_NE(copy.FindDelta({3, 1, 0}), nullptr);
    // The lesson was added with empty notes, yet m_third is 1, the same number as the run stamp
    // after AdvanceRun.
    EXPECT_EQ(copy.FindDelta({3, 1, 0})->m_addedRecords.at(record).m_third, 1);
    // A change at a slot that a copy shares leaves the source's changes there alone, and the other
    // way round.
    Delta second(delta);
    // The three deltas start with the same changes at this slot. Each addition must show only in
    // the delta it was made in: first the copy changes and not the source, then the source and not
    // the second copy.
    ASSERT_EQ(copy.AddLesson(other, {3, 1, 0}, {}), Delta::kAdded);
    EXPECT_FALSE(delta.IsAddedAt(other, {3, 1, 0}));
    ASSERT_EQ(delta.AddLesson(other, {3, 1, 0}, {}), Delta::kAdded);
    EXPECT_FALSE(second.IsAddedAt(other, {3, 1, 0}));
    // Restoring a saved copy takes back what was added since.
    ASSERT_EQ(delta.AddLesson(record, {4, 1, 0}, {}), Delta::kAdded);
    // CopyFrom replaces the changes but leaves the target's own flag at 0, although the copy has
    // it at 1. Code that restores a saved state cannot expect the checks to be switched on again.
    delta.CopyFrom(copy);
    EXPECT_EQ(delta.FindDelta({4, 1, 0}), nullptr);
    EXPECT_EQ(delta.m_checkConflicts, 0);

    copy.Clear();
    EXPECT_EQ(copy.GetParent(), &parent);
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(copy.m_runStamp, 0);
    EXPECT_EQ(copy.m_removedCount, 0);
    // Clear took away the copy's own lesson, so only the one in the parent still counts.
    EXPECT_EQ(copy.GetAmount(record), 1);
}

TEST_F(AutoMoveTest, AMovesCopyKeepsItsSearchStateAndAResetKeepsOnlyTheScore)
{
    CObjActivity& lessons = AddLessons(L"A", {&m_teacher});
    Build();
    CAutoIDInfo* record = Record(lessons);
    MovePtr move = NewMove();
    ASSERT_EQ(move->AddLesson(record, {0, 0, 0}, {}), Delta::kAdded);
    move->m_depth = 3;
    move->m_score = CAutoScore(0, 1, 2, 3, 4);
    move->m_expandedChoices.insert(CAutoMove::PackChoiceKey(1, 0, 0, 2));
    CAutoGroup* group = record->m_pLessonGroup;
    auto pattern = std::make_unique<CAutoPattern>(m_engine.get(), 7);
    // The move owns its patterns through unique_ptr, so a copy has to clone them: the copied
    // pattern below has the same raw value at a different address.
    move->m_groupPatterns.m_patterns.emplace(group, std::move(pattern));

    MovePtr copy = CopyOf(*move);
    EXPECT_EQ(copy->m_pEngine, m_engine.get());
    EXPECT_EQ(copy->m_depth, 3);
    EXPECT_EQ(copy->m_score, move->m_score);
    EXPECT_EQ(copy->m_expandedChoices, move->m_expandedChoices);
    // The enumerator is not taken over into a copy, which starts without one.
    EXPECT_EQ(copy->m_pEnumerator, nullptr);
    EXPECT_EQ(KeyOf(*copy), KeyOf(*move));
    ASSERT_EQ(copy->m_groupPatterns.m_patterns.size(), 1U);
    const CAutoPattern& copied = *copy->m_groupPatterns.m_patterns.at(group);
    EXPECT_NE(&copied, move->m_groupPatterns.m_patterns.at(group).get());
    EXPECT_EQ(copied.GetRaw(), 7);

    copy->Reset();
    EXPECT_EQ(copy->m_depth, 0);
    EXPECT_TRUE(copy->IsEmpty());
    EXPECT_TRUE(copy->m_expandedChoices.empty());
    EXPECT_TRUE(copy->m_groupPatterns.m_patterns.empty());
    // The score is the one piece of search state that outlives a reset here, so a caller must not
    // read it as the score of an empty move.
    EXPECT_EQ(copy->m_score, move->m_score);
}

// A move copied into again and again reuses what it holds: whether it held more slots, fewer, other
// cells or a copy of the source changed since, it ends as a fresh copy of the source.
TEST_F(AutoMoveTest, ACopyIntoAMoveInUseLeavesNothingOfWhatItHeld)
{
    CObjRoom& room = AddRoom(L"R1");
    CObjActivity& first = AddLessons(L"A", {&m_teacher});
    CObjActivity& second = AddLessons(L"B", {&m_other});
    Build();
    CAutoIDInfo* a = Record(first);
    CAutoIDInfo* b = Record(second);
    MovePtr small = NewMove();
    ASSERT_EQ(small->AddLesson(a, {3, 1, 0}, {}), Delta::kAdded);
    MovePtr large = NewMove();
    ASSERT_EQ(large->AddLesson(b, {1, 0, 0}, {}), Delta::kAdded);
    ASSERT_EQ(large->AddExclusiveUse(b, {1, 0, 0}, Ex(room), UseOf(b, Ex(room))), Delta::kAdded);
    ASSERT_EQ(large->AddLesson(a, {0, 2, 0}, {}), Delta::kAdded);
    ASSERT_EQ(large->AddLesson(b, {4, 2, 0}, {}), Delta::kAdded);
    large->m_depth = 2;
    // A copy keeps its slots' stamps: the one slot changed since must be copied again.
    MovePtr changed = CopyOf(*large);
    ASSERT_EQ(changed->AddLesson(a, {1, 0, 0}, {}), Delta::kAdded);

    // The cases cover a target with slots to drop, one with slots to add, and one with the same
    // slots where a single one is out of date, which comparing slot counts alone would miss.
    const struct {
        const char* name;
        const CAutoMove* target;
        const CAutoMove* source;
    } cases[] = {
        {"fewer slots than held", large.get(), small.get()},
        {"more slots than held", small.get(), large.get()},
        {"the same slots, one changed since", changed.get(), large.get()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Working on copies keeps the small, large and changed moves intact for the cases that
        // follow.
        MovePtr target = CopyOf(*c.target);
        MovePtr fresh = CopyOf(*c.source);
        target->CopyFrom(*c.source);
        EXPECT_EQ(KeyOf(*target), KeyOf(*fresh));
        EXPECT_EQ(target->GetSlots().size(), fresh->GetSlots().size());
        EXPECT_EQ(target->m_depth, c.source->m_depth);
        EXPECT_EQ(target->GetAmount(a), fresh->GetAmount(a));
        EXPECT_EQ(target->GetAmount(b), fresh->GetAmount(b));
        for (const auto& [key, changes] : fresh->GetSlots()) {
            const CAutoCellDelAdd* copied = target->FindDelta(CAutoTimeSlot::FromKey(key));
            ASSERT_NE(copied, nullptr);
            EXPECT_EQ(RecordsOf(copied->m_addedRecords), RecordsOf(changes->m_addedRecords));
            EXPECT_EQ(RecordsOf(copied->m_deletedRecords), RecordsOf(changes->m_deletedRecords));
            EXPECT_EQ(copied->m_addedCells.GetCount(), changes->m_addedCells.GetCount());
            EXPECT_EQ(copied->m_addedCells.GetExclusiveAmount(Ex(room)), changes->m_addedCells.GetExclusiveAmount(Ex(room)));
        }
        // A renaming reaches every slot of the copy, and none of the source's it shares.
        const CString sourceKey = KeyOf(*c.source);
        // Each source has a lesson of A, so renaming A to B must change the text of the target.
        // The source and the fresh copy may share slots with it and must keep theirs.
        target->RenameRecord(a, b);
        EXPECT_NE(KeyOf(*target), sourceKey);
        EXPECT_EQ(KeyOf(*c.source), sourceKey);
        EXPECT_EQ(KeyOf(*fresh), sourceKey);
    }
}

TEST_F(AutoMoveTest, AChildMoveIsItsParentWithTheChoiceReplayedAndAStopFailsIt)
{
    CObjRoom& room = AddRoom(L"R1");
    CObjActivity& first = AddLessons(L"A", {&m_teacher, &room});
    // B shares its teacher with A, so the two cannot stand in one slot; this is what makes the
    // choice below remove A.
    CObjActivity& second = AddLessons(L"B", {&m_teacher});
    Build();
    CAutoIDInfo* a = Record(first);
    CAutoIDInfo* b = Record(second);
    Place({{a, {2, 1, 0}}});
    MovePtr base = NewMove();
    ASSERT_EQ(base->AddLesson(b, {0, 0, 0}, {}), Delta::kAdded);
    // The choice puts B where A is, removing A with its room: the replay takes the room first.
    Delta choice(base.get());
    // The result combines flags: the lesson was added and another one was deleted to make way for
    // it. The deleted lesson's room is recorded as a deleted use in the same slot.
    ASSERT_EQ(choice.AddLesson(b, {2, 1, 0}, {}), Delta::kAdded | Delta::kDeleted);
    ASSERT_EQ(choice.FindDelta({2, 1, 0})->m_deletedCells.GetExclusiveAmount(Ex(room)), 1);

    MovePtr child = CopyOf(*base);
    EXPECT_TRUE(child->ApplyChoice(choice));
    EXPECT_EQ(child->m_failed, 0);
    EXPECT_EQ(child->m_checkConflicts, 1);
    CString expected;
    // The slot {2, 1, 0} is printed as day 1, lesson 2, with A's deletion before B's addition. The
    // lesson already in the base, on day 0, comes first.
    expected.Format(L"0,0+%d|1,2-%d|1,2+%d|", b->m_number, a->m_number, b->m_number);
    EXPECT_EQ(KeyOf(*child), expected);
    // Amounts are net changes, not lessons in the timetable: B has one addition from the base and
    // one from the choice, while A's placed lesson was taken away, which gives -1.
    EXPECT_EQ(child->GetAmount(b), 2);
    EXPECT_EQ(child->GetAmount(a), -1);
    EXPECT_EQ(child->m_removedCount, 0);
    EXPECT_EQ(child->FindDelta({2, 1, 0})->m_deletedCells.GetExclusiveAmount(Ex(room)), 1);
    EXPECT_FALSE(child->IsExclusiveUsedAt(UseOf(a, Ex(room)).m_pOwner, *Ex(room)->m_pGroup, a, {2, 1, 0}, Ex(room)));

    // Recorded over another parent, the same lesson cannot be added twice; outside the day it stops.
    MovePtr again = CopyOf(*child);
    // The child already contains the choice, so there is nothing left to add or delete, and that
    // does not count as a failure.
    EXPECT_TRUE(again->ApplyChoice(choice));
    Delta broken(base.get());
    // The addition is written straight into the record map instead of going through AddLesson, so
    // that the replay meets a change it cannot carry out. It then returns false and marks the move
    // in m_failed.
    broken.GetOrCreateDelta({6, 0, 0}, true)->m_addedRecords[a] = CAutoCellNotes();
    MovePtr failed = CopyOf(*base);
    EXPECT_FALSE(failed->ApplyChoice(broken));
    EXPECT_EQ(failed->m_failed, 1);
}

TEST_F(AutoMoveTest, RenamingARecordReachesEveryDeltaOfTheChain)
{
    CObjRoom& room = AddRoom(L"R1");
    CObjActivity& lessons = AddLessons(L"A", {&m_teacher, &room}, 3, 2);
    Build();
    CAutoIDInfo* record = Record(lessons);
    // The twin is a second record of the same activity with collections of its own, so it can take
    // over both the lesson and the room use.
    CAutoIDInfo* twin = record->m_pSplitTwin;
    ASSERT_NE(twin, nullptr);
    CAutoExObjectInfo* info = Ex(room);
    Delta parent(nullptr);
    ASSERT_EQ(parent.AddLesson(record, {1, 0, 0}, {}), Delta::kAdded);
    ASSERT_EQ(parent.AddExclusiveUse(record, {1, 0, 0}, info, UseOf(record, info)), Delta::kAdded);
    Delta delta(&parent);
    ASSERT_EQ(delta.AddLesson(record, {4, 2, 0}, {}), Delta::kAdded);
    // The call is made on the child alone, yet the parent's slot changes too. Afterwards the twin
    // has both lessons, 1 + 1 = 2, and the old record has none.
    delta.RenameRecord(record, twin);
    EXPECT_EQ(delta.GetAmount(record), 0);
    EXPECT_EQ(delta.GetAmount(twin), 2);
    EXPECT_TRUE(delta.FindDelta({4, 2, 0})->m_addedRecords.contains(twin));
    const CAutoCellDelAdd& changes = *parent.FindDelta({1, 0, 0});
    EXPECT_FALSE(changes.m_addedRecords.contains(record));
    EXPECT_TRUE(changes.m_addedRecords.contains(twin));
    ASSERT_EQ(changes.m_addedCells.Find(record), nullptr);
    const CAutoCellEx* cell = changes.m_addedCells.Find(twin);
    ASSERT_NE(cell, nullptr);
    CAutoCellNotes notes;
    ASSERT_TRUE(cell->m_objects.Lookup(info, notes));
    // The notes must point to the twin's own collection for this room. Keeping the old owner would
    // leave the cell tied to the collections of a record that no longer holds it.
    EXPECT_EQ(notes.m_pOwner, twin->m_exCollections.FindByObject(info));
}

TEST_F(AutoMoveTest, TheAffectedGroupsAreTheRecordsAndThoseOfItsRoomAndTheRoomsAncestors)
{
    CObjRoom& hall = AddRoom(L"Hall");
    CObjRoom& part = AddRoom(L"Part");
    // The link is entered on both sides, in the part's parents and in the hall's children, before
    // the engine is built from them.
    part.m_parents.Add(hall.m_selfRef);
    hall.m_children.Add(part.m_selfRef);
    CObjActivity& first = AddLessons(L"A", {&m_teacher, &part});
    CObjActivity& second = AddLessons(L"B", {&m_other});
    Build();
    CAutoIDInfo* a = Record(first);
    CAutoIDInfo* b = Record(second);
    const CAutoTimeSlot slot(3, 0, 0);
    Delta parent(nullptr);
    ASSERT_EQ(parent.AddLesson(b, slot, {}), Delta::kAdded);
    Delta delta(&parent);
    ASSERT_EQ(delta.AddLesson(a, slot, {}), Delta::kAdded);
    ASSERT_EQ(delta.AddExclusiveUse(a, slot, Ex(part), UseOf(a, Ex(part))), Delta::kAdded);
    // The set starts with a null entry to show that collecting replaces the contents instead of
    // adding to them; the empty result at the end shows the same.
    CAutoCellsDelAdd::AffectedGroups groups = {nullptr};
    delta.CollectAffectedGroups(slot, groups);
    CAutoCellsDelAdd::AffectedGroups expected = {Ex(part)->m_pGroup, Ex(hall)->m_pGroup};
    // B's lesson is recorded only in the parent delta, so its groups are expected only because
    // collecting follows the chain upwards.
    for (const CAutoIDInfo* record : {a, b}) {
        for (const auto& [id, group] : record->m_groups)
            expected.insert(group);
    }
    EXPECT_EQ(groups, expected);
    delta.CollectAffectedGroups({0, 0, 0}, groups);
    EXPECT_TRUE(groups.empty());
}

// Workers copy one move that none of them changes, into a move they reuse and into fresh ones, and
// change their copies at the slots they share with it: each copy gets its own changes there.
TEST_F(AutoMoveTest, CopiesOfOneMoveChangedOnFourThreadsLeaveTheMoveAndEachOtherAlone)
{
    constexpr int kSlots = 6;
    CObjActivity& lessons = AddLessons(L"A", {&m_teacher}, kSlots);
    CObjActivity& others = AddLessons(L"B", {&m_other}, kSlots);
    Build();
    CAutoIDInfo* a = Record(lessons);
    CAutoIDInfo* b = Record(others);
    MovePtr base = NewMove();
    for (int lesson = 0; lesson < kSlots; ++lesson)
        ASSERT_EQ(base->AddLesson(a, {lesson, 0, 0}, {}), Delta::kAdded);
    const CString key = KeyOf(*base);
    constexpr int kRounds = 50;
    const std::vector<int> kept = RunOnThreads(4, [&](int thread) {
        MovePtr pool = NewMove();
        // Each thread has its own spares, which are lent to its pool for one round at a time. The
        // loan is made before CopyFrom and ends with the round, before the spares are destroyed.
        Delta::SpareDeltas spares;
        int right = 0;
        for (int round = 0; round < kRounds; ++round) {
            // The two slots are neighbours modulo 6 and so always differ: thread 1 in round 0 uses
            // lessons 1 and 2, and thread 0 uses lesson 1 at the same time for its other copy.
            const CAutoTimeSlot mine((round + thread) % kSlots, 0, 0);
            const CAutoTimeSlot theirs((round + thread + 1) % kSlots, 0, 0);
            MovePtr copy = CopyOf(*base);
            const Delta::SpareDeltasLoan loan(*pool, spares);
            pool->CopyFrom(*base);
            // Adds 1 only if both additions worked, the base's lesson is still in each copy and
            // neither copy shows the other's addition. The totals are compared after the threads
            // have finished.
            right += pool->AddLesson(b, mine, {}) == Delta::kAdded && copy->AddLesson(b, theirs, {}) == Delta::kAdded &&
                     pool->IsAddedAt(a, mine) && !pool->IsAddedAt(b, theirs) && copy->IsAddedAt(a, theirs) &&
                     !copy->IsAddedAt(b, mine);
        }
        return right;
    });
    EXPECT_EQ(kept, std::vector<int>(4, kRounds));
    EXPECT_EQ(KeyOf(*base), key);
}

TEST_F(AutoMoveTest, ReferencesToSharedMovesTakenAndReleasedOnFourThreadsDeleteEachOnceAtTheLast)
{
    CObjActivity& lessons = AddLessons(L"A", {&m_teacher}, 6);
    Build();
    CAutoIDInfo* record = Record(lessons);
    constexpr int kMoves = 64;
    std::vector<CAutoMove*> moves;
    for (int i = 0; i < kMoves; ++i) {
        auto* move = new CAutoMove(m_engine.get());
        // Spreads the moves over 6 lessons and 3 days; move 7, for example, gets lesson 1 on day
        // 1.
        move->AddLesson(record, {i % 6, i / 6 % 3, 0}, {});
        move->AddRef();
        moves.push_back(move);
    }
    // Each thread takes a reference to every move, reads it, builds a choice over it and lets go,
    // while the creator holds on.
    const std::vector<int> read = RunOnThreads(4, [&](int thread) {
        int texts = 0;
        for (int round = 0; round < 50; ++round) {
            for (int i = 0; i < kMoves; ++i) {
                // Each thread starts 7 moves further on, so thread 2 begins with move 14, and the
                // threads meet the same moves at different times.
                CAutoMove* move = moves[static_cast<size_t>((i + thread * 7) % kMoves)];
                move->AddRef();
                CString text;
                // The choice uses the move as its parent and is destroyed at the end of the loop
                // body, after Release. The creator's reference is what still keeps the parent
                // alive at that point.
                Delta choice(move);
                // The next lesson of the same day is free of the move's own addition, so the
                // choice has something to add, and each pass counts 1.
                texts += move->GetKeyText(text) && choice.AddLesson(record, {(i + 1) % 6, i / 6 % 3, 0}, {}) != 0 ? 1 : 0;
                move->Release();
            }
        }
        return texts;
    });
    EXPECT_EQ(read, std::vector<int>(4, 50 * kMoves));
    // The creator's references go on the threads too, each move's last one deleting it there.
    RunOnThreads(4, [&](int thread) {
        // Thread 0 releases moves 0, 4, 8 and so on, so each thread takes 16 of the 64 and no move
        // is released twice. The pointers in the vector must not be used after this.
        for (int i = thread; i < kMoves; i += 4)
            moves[static_cast<size_t>(i)]->Release();
        return 0;
    });
}

}  // namespace
}  // namespace test
