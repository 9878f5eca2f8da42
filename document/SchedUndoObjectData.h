#pragma once
// What an undo step keeps of one institution object: the values its properties had before the step
// first changed them, one per property id (a later change of the same property keeps nothing more, so
// the oldest value survives), and the order moves made on it in the step.

#include "foundation/data/DataArrMap.h"
#include "model/ObjProperty.h"

#include <utility>
#include <vector>

class CSchedUndoObjectData : public CDataArrMap<CObjPropertyNoValueCompare> {
public:
    // Order moves, as their bits.
    enum : int { kMovedUp = 1, kMovedDown = 2 };

    // Each move with its action index, the joined moves as one when the single moves are not known.
    template <class Visit>
    void ForEachMove(Visit visit) const
    {
        if (m_moves.empty()) {
            if (m_action != 0)
                visit(m_actionIndex, m_action);
            return;
        }
        for (const auto& [index, bits] : m_moves)
            visit(index, bits);
    }

    int m_action = 0;  // the moves recorded, joined
    int m_actionIndex = 0;  // the step's action counter at the last move: moves are undone latest first
    // Each move of a step recorded here, as its action index and bit: an object moved twice is moved
    // back twice. Empty in a step read from XML, which carries the joined moves alone.
    std::vector<std::pair<int, int>> m_moves;
};
