/*
 * Checks that a run of changes to a delta can be recorded once and replayed with the outcome the
 * operations had. Each test records between Start and Finish, undoes to a mark, asks Matches, then
 * calls Replay and compares snapshots of the delta. The snapshots are taken outside the recording,
 * because walking the delta's slots while recording spoils it. Matches comes before Replay, as a
 * recording holds only while the slots it read and the run are unchanged.
 */
#include "engine/AutoCellsDelAdd.h"
#include "engine/AutoCellsRecording.h"
#include "tests/engine/TestEngineMoves.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

namespace test {
namespace {

using Delta = CAutoCellsDelAdd;

// Per slot the records deleted and added, then the amounts and counts.
struct DeltaContents {
    std::vector<std::pair<uint32_t, std::vector<CAutoIDInfo*>>> slots;
    std::vector<std::pair<CAutoIDInfo*, int>> amounts;
    int totalAmount;
    int removedCount;
    bool operator==(const DeltaContents&) const = default;
};

// Records are compared by pointer and their notes are left out. Slots and amounts keep the order
// in which the delta yields them, so two snapshots are equal only if that order agrees too.
DeltaContents ContentsOf(const Delta& move)
{
    DeltaContents held{{}, {move.m_amounts.begin(), move.m_amounts.end()}, move.m_totalAmount, move.m_removedCount};
    for (const auto& [key, changes] : move.GetSlots()) {
        std::vector<CAutoIDInfo*> records;
        for (const auto* list : {&changes->m_deletedRecords, &changes->m_addedRecords}) {
            for (const auto& [record, notes] : *list)
                records.push_back(record);
            // The null closes each list, so a record cannot pass from one to the other unseen: a
            // deleted record alone gives {a, null, null}, an added one {null, a, null}.
            records.push_back(nullptr);
        }
        held.slots.emplace_back(key, records);
    }
    return held;
}

// Per slot the objects each record's cell uses, the deleted cells' and then the added ones'.
using SlotUses = std::vector<std::tuple<uint32_t, CAutoIDInfo*, std::vector<CAutoExObjectInfo*>>>;

SlotUses UsesOf(const Delta& move)
{
    SlotUses uses;
    for (const auto& [key, changes] : move.GetSlots()) {
        for (const CAutoMapIDCellEx* cells : {&changes->m_deletedCells, &changes->m_addedCells}) {
            for (const auto& [record, cell] : cells->GetCells()) {
                std::vector<CAutoExObjectInfo*> objects;
                for (const auto& [object, notes] : cell->m_objects.GetObjects())
                    objects.push_back(object);
                uses.emplace_back(key, record, objects);
            }
            uses.emplace_back(key, nullptr, std::vector<CAutoExObjectInfo*>());
        }
    }
    return uses;
}

class AutoCellsRecordingTest : public EngineMovesTest {
protected:
    // Initialised first, since the two lessons below refer to it. Sharing it keeps A and B out of
    // the same slot, while C and D have teachers of their own.
    CObj& m_teacher = AddObject(kKindTeacher, L"T1");
    CObjActivity& m_first = AddLessons(L"A", {&m_teacher}, 6);
    CObjActivity& m_second = AddLessons(L"B", {&m_teacher}, 6);
    CObjActivity& m_third = AddLessons(L"C", {&AddObject(kKindTeacher, L"T2")});
    CObjActivity& m_fourth = AddLessons(L"D", {&AddObject(kKindTeacher, L"T3")});
};

TEST_F(AutoCellsRecordingTest, ReplayedWhereTheReadSlotsHoldTheSameChangesItLeavesWhatTheOperationsLeftUnderTheMark)
{
    Build();
    CAutoIDInfo* a = Record(m_first);
    CAutoIDInfo* b = Record(m_second);
    Place({{a, {1, 0, 0}}});
    Delta move(nullptr);
    // Made before the mark, so Undo returns to a delta that already holds this lesson, and slot
    // {3, 0, 0} already has a change when the operations read it.
    ASSERT_EQ(move.AddLesson(Record(m_third), {3, 0, 0}, {}), Delta::kAdded);
    // The shared teacher's lesson gives way to the first.
    const auto operations = [&] {
        EXPECT_EQ(move.AddLesson(b, {1, 0, 0}, {}), Delta::kAdded | Delta::kDeleted);
        EXPECT_EQ(move.AddLesson(b, {3, 0, 0}, {}), Delta::kAdded);
    };
    Delta::UndoMark mark(move);
    const DeltaContents before = ContentsOf(move);
    CAutoCellsRecording recording;
    recording.Start(move);
    operations();
    recording.Finish();
    ASSERT_TRUE(recording.IsKept());
    const DeltaContents ran = ContentsOf(move);
    // The one removed lesson is a, which b displaced from {1, 0, 0}; at {3, 0, 0} b joined the
    // third lesson without a clash.
    ASSERT_EQ(ran.removedCount, 1);
    mark.Undo();
    ASSERT_EQ(ContentsOf(move), before);
    ASSERT_TRUE(recording.Matches(move));
    recording.Replay(move);
    EXPECT_EQ(ContentsOf(move), ran);
    // Replayed changes must be undoable through the same mark as those the operations made.
    mark.Undo();
    EXPECT_EQ(ContentsOf(move), before);

    // A slot the operations never read may change, one they read may not, nor the run.
    ASSERT_EQ(move.AddLesson(b, {4, 2, 0}, {}), Delta::kAdded);
    EXPECT_TRUE(recording.Matches(move));
    ASSERT_EQ(move.AddLesson(Record(m_fourth), {3, 0, 0}, {}), Delta::kAdded);
    EXPECT_FALSE(recording.Matches(move));
    mark.Undo();
    EXPECT_TRUE(recording.Matches(move));
    // The slots stay as recorded here, so the run alone makes the match fail.
    move.AdvanceRun();
    EXPECT_FALSE(recording.Matches(move));

    // Operations that look at the delta as a whole leave nothing to replay.
    recording.Start(move);
    EXPECT_FALSE(move.GetSlots().empty());
    recording.Finish();
    EXPECT_FALSE(recording.IsKept());
}

TEST_F(AutoCellsRecordingTest, ReplayedIntoASpareThatHeldMoreLessonsAndRoomsItLeavesOnlyWhatItRecorded)
{
    CObj& room = AddRoom(L"R1");
    CObj& hall = AddRoom(L"R2");
    m_third.AddRefs(kKindRoom, List({&room}, CObjActivity::kListFixed));
    m_fourth.AddRefs(kKindRoom, List({&hall}, CObjActivity::kListFixed));
    Build();
    CAutoIDInfo* c = Record(m_third);
    CAutoIDInfo* d = Record(m_fourth);
    CAutoExObjectInfo* r1 = Ex(room);
    CAutoExObjectInfo* r2 = Ex(hall);
    Delta move(nullptr);
    Delta::SpareDeltas spares;
    // Declared after the delta and the spares, so the loan ends before either of them is
    // destroyed.
    const Delta::SpareDeltasLoan loan(move, spares);
    Delta::UndoMark mark(move);
    CAutoCellsRecording recording;
    recording.Start(move);
    ASSERT_EQ(move.AddLesson(c, {1, 0, 0}, {}), Delta::kAdded);
    ASSERT_EQ(move.AddExclusiveUse(c, {1, 0, 0}, r1, UseOf(c, r1)), Delta::kAdded);
    recording.Finish();
    ASSERT_TRUE(recording.IsKept());
    const DeltaContents ran = ContentsOf(move);
    const SlotUses ranUses = UsesOf(move);
    mark.Undo();
    // Another slot, with both lessons and both rooms, goes back to the spares as it stood.
    ASSERT_EQ(move.AddLesson(c, {2, 0, 0}, {}), Delta::kAdded);
    ASSERT_EQ(move.AddLesson(d, {2, 0, 0}, {}), Delta::kAdded);
    ASSERT_EQ(move.AddExclusiveUse(c, {2, 0, 0}, r1, UseOf(c, r1)), Delta::kAdded);
    ASSERT_EQ(move.AddExclusiveUse(d, {2, 0, 0}, r2, UseOf(d, r2)), Delta::kAdded);
    mark.Undo();
    ASSERT_FALSE(spares.empty());
    ASSERT_TRUE(recording.Matches(move));
    recording.Replay(move);
    EXPECT_EQ(ContentsOf(move), ran);
    EXPECT_EQ(UsesOf(move), ranUses);
    const CAutoCellDelAdd* replayed = move.FindDelta({1, 0, 0});
    ASSERT_NE(replayed, nullptr);
    // Asked apart from the snapshots, which read only the cells' objects: r2 was used only in slot
    // {2, 0, 0}, so an answer of true would be left over from there.
    EXPECT_TRUE(replayed->m_addedCells.MayHoldOrPartner(r1));
    EXPECT_FALSE(replayed->m_addedCells.MayHoldOrPartner(r2));
}

}  // namespace
}  // namespace test
