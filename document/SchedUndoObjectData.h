#pragma once
// What an undo step keeps of one institution object: the values its properties had before the step
// first changed them, one per property id (a later change of the same property keeps nothing more, so
// the oldest value survives), and the order moves made on it in the step.

#include "foundation/data/DataArrMap.h"
#include "model/ObjProperty.h"

class CSchedUndoObjectData : public CDataArrMap<CObjPropertyNoValueCompare> {
public:
    // Order moves, as their bits.
    enum : int { kMovedUp = 1, kMovedDown = 2 };

    int m_action = 0;  // the moves recorded, joined
    int m_actionIndex = 0;  // the step's action counter at the last move: moves are undone latest first
};
