/*
 * Pins down how cells keyed by record hold object amounts, how slot cells are counted and linked
 * within a day, and how a delta adds up with its parents. The fixture supplies one engine, three
 * records and two objects, whose pointers serve as keys in the containers each test builds. The
 * tests on reuse and copying fill a map, empty or overwrite it, and look for remains of the
 * earlier contents.
 */
#include "engine/AutoCells.h"
#include "engine/AutoCellsDelAdd.h"
#include "engine/AutoExObjectInfo.h"
#include "engine/AutoIDInfo.h"
#include "tests/engine/TestEngineSchool.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace test {
namespace {

class AutoCellsTest : public EngineSchoolTest {
protected:
    AutoCellsTest()
    {
        // By number the records sort as 1, 2, 0, which differs from their index order, so a sort
        // by number can be told from one by index.
        for (int number : {7, 2, 5}) {
            m_records.push_back(std::make_unique<CAutoIDInfo>(m_engine.get()));
            m_records.back()->m_number = number;
        }
    }
    EnginePtr MakeEngine()
    {
        AddShownWeek(2);
        AddPeriods(AddList(AddScale(L"S"), L"L"), 4);
        return BuildEngine();
    }
    CAutoIDInfo* Record(int i) { return m_records[static_cast<size_t>(i)].get(); }

    // Members are initialised in this order, so the engine exists before the objects and the
    // constructor body that need it, and is destroyed after them. MakeEngine runs before the
    // members below exist and must not touch them.
    EnginePtr m_engine = MakeEngine();
    std::vector<std::unique_ptr<CAutoIDInfo>> m_records;
    std::unique_ptr<CAutoExObjectInfo> m_roomInfo = std::make_unique<CAutoExObjectInfo>(*m_engine);
    std::unique_ptr<CAutoExObjectInfo> m_projectorInfo = std::make_unique<CAutoExObjectInfo>(*m_engine);
    CAutoExObjectInfo& m_room = *m_roomInfo;
    CAutoExObjectInfo& m_projector = *m_projectorInfo;
};

TEST_F(AutoCellsTest, SetExclusiveAddsRemovesAndIgnoresNegativeAmounts)
{
    CAutoMapIDCellEx cells;
    cells.SetExclusive(Record(0), &m_room, 2);
    cells.SetExclusive(Record(1), &m_room, 1);
    cells.SetExclusive(Record(0), &m_projector, 1);
    EXPECT_EQ(cells.GetExclusiveAmount(&m_room), 3);
    EXPECT_EQ(cells.GetExclusiveAmountFor(0, Record(0), &m_room), 2);
    EXPECT_EQ(cells.GetExclusiveAmountFor(1, Record(0), &m_room), 0);
    // Ignored rather than subtracted: the record keeps its 1 and the total stays 2 + 1 = 3.
    cells.SetExclusive(Record(1), &m_room, -1);
    EXPECT_EQ(cells.GetExclusiveAmount(&m_room), 3);
    // Amount 0 on a cell's last object takes the cell; on another object only the object.
    cells.SetExclusive(Record(1), &m_room, 0);
    EXPECT_FALSE(cells.Contains(Record(1)));
    cells.SetExclusive(Record(0), &m_room, 0);
    ASSERT_TRUE(cells.Contains(Record(0)));
    EXPECT_EQ(cells.GetExclusiveAmount(&m_room), 0);
    EXPECT_EQ(cells.GetExclusiveAmount(&m_projector), 1);
}

TEST_F(AutoCellsTest, MoveCopyRenameAndSortByNumber)
{
    CAutoMapIDCellEx cells;
    cells.SetExclusive(Record(0), &m_room, 2);
    cells.SetExclusive(Record(1), &m_projector, 1);
    // The moved cell replaces the one already at the target instead of merging with it, so the
    // projector's amount goes and the room's 2 arrives.
    cells.MoveCell(Record(0), Record(1));
    EXPECT_FALSE(cells.Contains(Record(0)));
    EXPECT_EQ(cells.GetExclusiveAmount(&m_projector), 0);
    EXPECT_EQ(cells.GetExclusiveAmountFor(0, Record(1), &m_room), 2);
    // Record 2 has no cell, so nothing moves and the target keeps its own.
    cells.MoveCell(Record(2), Record(1));
    EXPECT_EQ(cells.GetCount(), 1);

    cells.GetOrCreate(Record(0));
    cells.RenameRecord(Record(1), Record(2));
    // The source is emptied straight afterwards, so the checks below pass only if the copy stands
    // on its own.
    CAutoMapIDCellEx copy(cells);
    cells.DeleteAll();
    std::vector<CAutoIDInfo*> sorted;
    copy.GetSortedRecords(sorted);
    EXPECT_EQ(sorted, (std::vector<CAutoIDInfo*>{Record(2), Record(0)}));
    EXPECT_EQ(copy.GetExclusiveAmountFor(0, Record(2), &m_room), 2);
}

// Cells that go are kept for reuse: whichever way one went, the next one made must come out as new.
TEST_F(AutoCellsTest, ACellMadeAfterOneWentHoldsNothingOfIt)
{
    const std::vector<std::pair<const char*, std::function<void(CAutoMapIDCellEx&)>>> ways = {
        {"Remove", [&](CAutoMapIDCellEx& cells) { cells.Remove(Record(0)); }},
        {"DeleteAll", [&](CAutoMapIDCellEx& cells) { cells.DeleteAll(); }},
        {"SetExclusive 0", [&](CAutoMapIDCellEx& cells) { cells.SetExclusive(Record(0), &m_room, 0); }},
        {"MoveCell onto it",
         [&](CAutoMapIDCellEx& cells) {
             // The full cell is pushed out by an empty one, which then has to be removed as well
             // to leave the map empty.
             cells.GetOrCreate(Record(2));
             cells.MoveCell(Record(2), Record(0));
             cells.Remove(Record(0));
         }},
        {"CopyFrom a smaller map", [&](CAutoMapIDCellEx& cells) { cells.CopyFrom(CAutoMapIDCellEx()); }},
    };
    for (const auto& [name, takeAway] : ways) {
        SCOPED_TRACE(name);
        CAutoMapIDCellEx cells;
        CAutoCellEx* full = cells.GetOrCreate(Record(0));
        CAutoCellNotes notes;
        notes.m_first = 3;
        notes.m_amount = 2;
        full->m_objects.SetAt(&m_room, notes);
        full->m_objects.m_chooseOne = 1;
        full->m_notes.m_first = 4;
        takeAway(cells);
        ASSERT_FALSE(cells.Contains(Record(0)));
        const CAutoCellEx* made = cells.GetOrCreate(Record(1));
        EXPECT_EQ(made->m_objects.GetCount(), 0);
        EXPECT_EQ(made->m_objects.m_chooseOne, 0);
        EXPECT_EQ(made->m_notes.m_first, 0);
        EXPECT_EQ(made->m_notes.m_amount, 1);
        EXPECT_EQ(cells.GetExclusiveAmount(&m_room), 0);
    }
}

TEST_F(AutoCellsTest, CopyingIntoAMapAgainAndAgainMatchesEachSource)
{
    CAutoMapIDCellEx large;
    large.SetExclusive(Record(0), &m_room, 2);
    large.SetExclusive(Record(1), &m_projector, 1);
    large.SetExclusive(Record(2), &m_room, 3);
    CAutoMapIDCellEx small;
    small.SetExclusive(Record(2), &m_projector, 4);
    CAutoMapIDCellEx copy;
    // The copy grows to three cells, shrinks to one and does so again. From large to small, record
    // 2 must change from 3 of the room to 4 of the projector, and records 0 and 1 must go. An
    // amount left behind would show, since the source gives 0 there.
    for (const CAutoMapIDCellEx* source : {&large, &small, &large, &small}) {
        copy.CopyFrom(*source);
        ASSERT_EQ(copy.GetCount(), source->GetCount());
        for (int i = 0; i < 3; ++i) {
            for (CAutoExObjectInfo* object : {&m_room, &m_projector})
                EXPECT_EQ(copy.GetExclusiveAmountFor(0, Record(i), object),
                          source->GetExclusiveAmountFor(0, Record(i), object));
        }
        // A copy holds cells of its own.
        for (const auto& [record, cell] : copy.GetCells())
            EXPECT_NE(cell.get(), source->Find(record));
    }
}

TEST_F(AutoCellsTest, SlotCellsAreCountedAndLinkedPerDay)
{
    CAutoCells cells(2);
    // The middle part is the day: both slots fall on day 1, so day 0 counts nothing.
    const CAutoTimeSlot first(0, 1, 0);
    const CAutoTimeSlot second(3, 1, 0);
    cells.GetSlot(first, true)->m_cells.GetOrCreate(Record(0));
    cells.GetSlot(second, true)->m_cells.GetOrCreate(Record(1));
    // The slot cell exists already and is returned again, so the day counts two slot cells
    // although they hold three records' cells between them.
    cells.GetSlot(second, true)->m_cells.GetOrCreate(Record(0));
    EXPECT_EQ(cells.GetDayCount(0), 0);
    EXPECT_EQ(cells.GetDayCount(1), 2);
    // A new slot cell goes to the front of its day's list, so the later one is the head.
    EXPECT_EQ(cells.GetDayHead(1)->m_slot, second);
    EXPECT_EQ(cells.GetDayHead(1)->m_pNext->m_slot, first);
    // A later time scale and lesson widen the table; the cells already there stay where they were.
    const CAutoSlotCell* kept = cells.FindSlot(second);
    const CAutoTimeSlot wide(9, 0, 2);
    cells.GetSlot(wide, true);
    EXPECT_EQ(cells.FindSlot(second), kept);
    EXPECT_EQ(cells.FindSlot(CAutoTimeSlot(9, 0, 1)), nullptr);
    EXPECT_TRUE(cells.RemoveSlotIfEmpty(wide));
    EXPECT_EQ(cells.CountCells(), 3);
    EXPECT_FALSE(cells.RemoveSlotIfEmpty(second));

    // Takes the record out of both slots. The first is left empty and drops out of the day, the
    // second stays because of record 1.
    cells.RemoveRecord(Record(0));
    EXPECT_FALSE(cells.ContainsRecord(Record(0)));
    EXPECT_TRUE(cells.ContainsRecord(Record(1)));
    EXPECT_EQ(cells.GetDayCount(1), 1);
    EXPECT_EQ(cells.GetDayHead(1)->m_pPrev, nullptr);
    EXPECT_EQ(cells.FindSlot(first), nullptr);
    cells.Clear();
    EXPECT_EQ(cells.GetDayHead(1), nullptr);
    EXPECT_EQ(cells.CountCells(), 0);
}

TEST_F(AutoCellsTest, DaysReadEmptyBeforeTheFirstSlotCellAndNonePastThem)
{
    CAutoCells cells(2);
    EXPECT_EQ(cells.GetDays(), 2);
    EXPECT_EQ(cells.GetDayCount(1), 0);
    EXPECT_EQ(cells.GetDayHead(0), nullptr);
    EXPECT_EQ(cells.CountCells(), 0);
    EXPECT_FALSE(cells.ContainsRecord(Record(0)));
    EXPECT_TRUE(cells.RemoveSlotIfEmpty(CAutoTimeSlot(1, 1, 0)));
    cells.Clear();
    EXPECT_THROW(cells.GetDayCount(2), std::out_of_range);
    EXPECT_THROW(cells.GetDayHead(-1), std::out_of_range);
    // The create flag does not stretch the days, unlike the other two parts of a slot: day 2 is
    // past the valid 0 and 1.
    EXPECT_THROW(cells.GetSlot(CAutoTimeSlot(0, 2, 0), true), std::out_of_range);
    cells.GetSlot(CAutoTimeSlot(4, 1, 0), true)->m_cells.GetOrCreate(Record(0));
    EXPECT_EQ(cells.GetDayCount(0), 0);
    EXPECT_EQ(cells.GetDayCount(1), 1);
    EXPECT_THROW(cells.GetDayCount(2), std::out_of_range);
}

TEST_F(AutoCellsTest, OnlyTheDeletingLookupTakesAnEmptySlotCell)
{
    CAutoCells cells(2);
    const CAutoTimeSlot slot(2, 0, 0);
    cells.GetSlot(slot, true);
    ASSERT_NE(cells.FindSlot(slot), nullptr);
    EXPECT_EQ(cells.GetDayCount(0), 1);
    // With false, an empty slot cell is taken out of its day and null is returned, so a pointer
    // got from FindSlot earlier no longer stands for the slot.
    EXPECT_EQ(cells.GetSlot(slot, false), nullptr);
    EXPECT_EQ(cells.FindSlot(slot), nullptr);
    EXPECT_EQ(cells.GetDayCount(0), 0);
    EXPECT_EQ(cells.GetDayHead(0), nullptr);
    EXPECT_TRUE(cells.RemoveSlotIfEmpty(slot));
    cells.GetSlot(slot, true);
    EXPECT_TRUE(cells.RemoveSlotIfEmpty(slot));
    EXPECT_EQ(cells.GetDayCount(0), 0);
}

TEST_F(AutoCellsTest, DeltaReadsSeeTheParentChainWhereTheyShould)
{
    CAutoCellsDelAdd root(nullptr);
    CAutoCellsDelAdd parent(&root);
    CAutoCellsDelAdd delta(&parent);
    root.m_amounts[Record(0)] = 1;
    parent.m_amounts[Record(0)] = 2;
    delta.m_amounts[Record(0)] = -4;
    delta.m_amounts[Record(1)] = 1;
    // Amounts add up along the chain: -4 + 2 + 1 = -1 here, 2 + 1 = 3 from the parent, and 0 for a
    // record that none of the three holds.
    EXPECT_EQ(delta.GetAmount(Record(0)), -1);
    EXPECT_EQ(parent.GetAmount(Record(0)), 3);
    EXPECT_EQ(delta.GetAmount(Record(2)), 0);

    const CAutoTimeSlot slot(1, 1, 0);
    EXPECT_EQ(parent.GetOrCreateDelta(slot, false), nullptr);
    CAutoCellDelAdd* changes = parent.GetOrCreateDelta(slot, true);
    EXPECT_EQ(parent.GetOrCreateDelta(slot, true), changes);
    CAutoCellNotes byMove;
    // A nonzero m_first marks an entry as made by a move; the default notes used further down are
    // passed over.
    byMove.m_first = 1;
    changes->m_deletedRecords[Record(0)] = byMove;
    changes->m_addedRecords[Record(1)] = byMove;
    // An entry that no move made does not count.
    changes->m_addedRecords[Record(2)] = CAutoCellNotes();
    EXPECT_TRUE(parent.IsDeletedAt(Record(0), slot));
    EXPECT_FALSE(parent.IsAddedAt(Record(0), slot));
    EXPECT_TRUE(parent.IsAddedAt(Record(1), slot));
    EXPECT_FALSE(parent.IsAddedAt(Record(2), slot));
    EXPECT_FALSE(parent.IsDeletedAt(Record(0), CAutoTimeSlot(2, 1, 0)));
    // Unlike amounts, deletions are looked up in the delta itself and not in its parents.
    EXPECT_FALSE(delta.IsDeletedAt(Record(0), slot));
    EXPECT_EQ(delta.GetParent()->FindDelta(slot), changes);

    for (const CAutoTimeSlot& place : {CAutoTimeSlot(3, 0, 1), CAutoTimeSlot(0, 1, 0), CAutoTimeSlot(2, 0, 0)})
        delta.GetOrCreateDelta(place, true);
    std::vector<uint32_t> keys;
    delta.GetSortedKeys(keys);
    ASSERT_EQ(keys.size(), 3U);
    // Keys order by the last part, then the day, then the first: (2, 0, 0) precedes (0, 1, 0) by
    // its day, and (3, 0, 1) comes last despite day 0.
    EXPECT_EQ(CAutoTimeSlot::FromKey(keys[0]), CAutoTimeSlot(2, 0, 0));
    EXPECT_EQ(CAutoTimeSlot::FromKey(keys[1]), CAutoTimeSlot(0, 1, 0));
    EXPECT_EQ(CAutoTimeSlot::FromKey(keys[2]), CAutoTimeSlot(3, 0, 1));

    delta.m_totalAmount = 5;
    delta.m_runStamp = 3;
    delta.m_checkPatterns = 0;
    delta.Clear();
    EXPECT_TRUE(delta.IsEmpty());
    // Only the delta's own -4 is gone; the parent link stays and still gives 2 + 1 = 3.
    EXPECT_EQ(delta.GetAmount(Record(0)), 3);
    EXPECT_EQ(delta.m_totalAmount, 0);
    EXPECT_EQ(delta.m_runStamp, 0);
    EXPECT_EQ(delta.m_checkPatterns, 0);
    EXPECT_EQ(delta.GetParent(), &parent);
}

} // namespace
} // namespace test
