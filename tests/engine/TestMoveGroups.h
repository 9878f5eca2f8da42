#pragma once
// A move stored in the groups whose cells it changes, slot by slot: the model after the move, as the
// engine's applying of a move leaves it. Shared by the tests and the benchmark.

#include "engine/AutoCellsDelAdd.h"
#include "engine/AutoGroup.h"

#include <vector>

namespace test {

inline void StoreMoveInGroups(const CAutoCellsDelAdd& move)
{
    std::vector<uint32_t> keys;
    move.GetSortedKeys(keys);
    CAutoCellsDelAdd::AffectedGroups groups;
    for (const uint32_t key : keys) {
        const CAutoTimeSlot slot = CAutoTimeSlot::FromKey(key);
        move.CollectAffectedGroups(slot, groups);
        for (CAutoGroup* group : groups) {
            CAutoMapIDCellEx cells;
            move.CollectCellsAt(*group, slot, cells);
            group->SetCellsAt(slot, cells);
        }
    }
}

}  // namespace test
