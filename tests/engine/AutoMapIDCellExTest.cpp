/*
 * Checks the quick answer of CAutoMapIDCellEx::MayHoldOrPartner against the cells themselves. Once
 * tallying is on, the answer must equal a full scan of the cells after every kind of change, which
 * a long random run compares step by step. While the tally is unknown, the answer must be true for
 * any object, because false promises that no cell holds it. The second test walks through how a
 * tally is present from the start, copied, and lost for good.
 */
#include "engine/AutoCellsDelAdd.h"
#include "engine/AutoExObjectInfo.h"
#include "engine/AutoIDInfo.h"
#include "engine/AutoMapIDCellEx.h"
#include "tests/engine/TestEngineGroups.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace test {
namespace {

using AutoMapIDCellExTest = EngineGroupsTest;

// What the tally stands for: a cell that holds the object or one of its parts.
bool AnyCellHolds(const CAutoMapIDCellEx& cells, CAutoExObjectInfo* object)
{
    // The slow but direct answer: it visits each cell and asks for the object or a partner,
    // without using the tally.
    for (const auto& [record, cell] : cells.GetCells()) {
        if (cell->m_objects.ContainsOrPartner(object))
            return true;
    }
    return false;
}

TEST_F(AutoMapIDCellExTest, TallyFollowsEveryChangeOfTheCells)
{
    const EnginePtr engine = MakeEngine();
    const std::vector<CAutoIDInfo*> records = AddRecords(*engine, 4);
    CAutoExObjectInfo building(*engine);
    CAutoExObjectInfo east(*engine);
    CAutoExObjectInfo west(*engine);
    CAutoExObjectInfo lab(*engine);
    // The building has east and west as partners while the lab stands alone, so the run covers
    // objects found through a partner as well as objects found only as themselves.
    building.m_secondPartners = {{&east, true}, {&west, true}};
    const std::vector<CAutoExObjectInfo*> objects = {&building, &east, &west, &lab};

    CAutoMapIDCellEx cells;
    // Tallying is turned on while the map is empty. Without this call the map would answer true
    // for everything, and the comparison would fail as soon as no cell holds the object asked
    // about.
    cells.TallyHolders();
    // The fixed seed makes the sequence the same on each run, so a step number in a failure can be
    // reached again.
    std::mt19937 random(7);
    const auto pick = [&random](const auto& from) { return from[random() % from.size()]; };
    for (int step = 0; step < 400; ++step) {
        CAutoIDInfo* record = pick(records);
        CAutoExObjectInfo* object = pick(objects);
        // Amount 0 takes an object out of a cell, 1 or 2 puts it in. The remaining cases replace,
        // remove, move, copy or rename whole cells.
        switch (random() % 7) {
        case 0:
            cells.SetExclusive(record, object, 0);
            break;
        case 1:
            cells.SetExclusive(record, object, 1 + static_cast<int>(random() % 2));
            break;
        case 2:
            cells.SetEntry(record, object, ByMove());
            break;
        case 3:
            cells.Remove(record);
            break;
        case 4:
            // The second pick can be the same record, so moving a cell onto itself is covered too,
            // as is renaming a record to itself below.
            cells.MoveCell(record, pick(records));
            break;
        // One time in four the map stays empty, so the tally has to drop to nothing; otherwise the
        // cells and their tally have to come back from the copy.
        case 5: {
            const CAutoMapIDCellEx copy(cells);
            cells.DeleteAll();
            if (random() % 4 != 0)
                cells.CopyFrom(copy);
            break;
        }
        default:
            cells.RenameRecord(record, pick(records));
            break;
        }
        // All four objects are asked about after each step, since a change to one cell can alter
        // the answer for its partners too.
        for (CAutoExObjectInfo* asked : objects)
            ASSERT_EQ(cells.MayHoldOrPartner(asked), AnyCellHolds(cells, asked)) << "step " << step;
    }
}

TEST_F(AutoMapIDCellExTest, UnknownTallyMayHoldAnything)
{
    const EnginePtr engine = MakeEngine();
    CAutoIDInfo* record = AddRecord(*engine);
    CAutoExObjectInfo room(*engine);

    CAutoMapIDCellEx untallied;
    EXPECT_TRUE(untallied.MayHoldOrPartner(&room));

    // A delta's additions are tallied from the start, and a copy keeps the tally.
    CAutoCellDelAdd changes;
    EXPECT_FALSE(changes.m_addedCells.MayHoldOrPartner(&room));
    changes.m_addedCells.SetExclusive(record, &room, 1);
    const CAutoCellDelAdd saved = changes;
    EXPECT_TRUE(saved.m_addedCells.MayHoldOrPartner(&room));
    // Setting the amount back to 0 removes the only holder, so the tally can say no again. The
    // saved copy is a separate map and is not affected.
    changes.m_addedCells.SetExclusive(record, &room, 0);
    EXPECT_FALSE(changes.m_addedCells.MayHoldOrPartner(&room));

    // A cell open to change through its pointer could come to hold anything.
    changes.m_addedCells.GetOrCreate(record);
    EXPECT_TRUE(changes.m_addedCells.MayHoldOrPartner(&room));
    // Emptying the map does not bring a lost tally back: the answer stays true with no cell left.
    // In the random run DeleteAll starts from a known tally and keeps it.
    changes.m_addedCells.DeleteAll();
    EXPECT_TRUE(changes.m_addedCells.MayHoldOrPartner(&room));
}

}  // namespace
}  // namespace test
