#pragma once
// The steps that the chained moves (AutoEjectionChains.h, AutoKempeSwaps.h) are made of: a lesson of
// the engine's cells taken out, a lesson put at another place with the rooms and equipment it holds, a
// lesson shifted by a period on its day, and the lessons a move took out and put nowhere else.

#include "engine/AutoExObjects.h"
#include "engine/patterns/AutoScore.h"
#include "engine/time/AutoTimeSlot.h"

#include <vector>

class CAutoConstraintInstance;
class CAutoEngine;
class CAutoExObjectInfo;
class CAutoGroup;
class CAutoIDInfo;
class CAutoMove;

class CAutoChainSteps {
public:
    // A lesson as the engine's cells hold it, or as a move took it out: its first slot and what each
    // of its periods holds.
    struct Block {
        CAutoIDInfo* m_pRecord = nullptr;
        CAutoTimeSlot m_first;
        std::vector<CAutoExObjects> m_objects;

        bool IsWhole() const;
    };
    // A lesson of the engine's cells and the slot a chain of moves puts it at.
    struct Relocation {
        Block block;
        CAutoTimeSlot to;
    };

    // Only a lesson of its own, neither of a chain nor over several days, moves as one block.
    static bool IsPlain(const CAutoIDInfo& record);
    // The first slots of the record's block on the week, in key order.
    static std::vector<CAutoTimeSlot> Places(const CAutoEngine& engine, const CAutoIDInfo& record);
    // The group's plain lessons, by record and place.
    static void CollectBlocks(const CAutoEngine& engine, const CAutoGroup& group, std::vector<Block>& out);
    // A move of the engine that takes the block out, one reference for the caller; null when refused.
    static CAutoMove* TakeOut(CAutoEngine& engine, const Block& block);
    // A move of the engine that takes every relocated lesson out and then puts each at its slot, one
    // reference for the caller; null when a step is refused, as where two of them meet at their slots.
    static CAutoMove* Relocate(CAutoEngine& engine, const std::vector<Relocation>& relocations);
    // The lessons that the move took out and placed nowhere else, the first of them into the block:
    // its periods only for a lesson that moves as one block.
    static int FindLeftOut(const CAutoMove& move, Block& out);
    // A copy of the move with the block added at the slot with its uses, one reference for the caller;
    // null when a step is refused.
    static CAutoMove* Place(const CAutoMove& move, const Block& block, const CAutoTimeSlot& to);
    // A copy of the move with the block shifted one period later (by 1) or earlier (by -1) on its day,
    // one reference for the caller; null when a step is refused or the block would run into another of
    // its record. Only the period it leaves is taken out and only the one it gains is added, with the
    // rooms and equipment of the period it leaves: a lesson taken out whole could not be put back at
    // the periods it keeps, which the cell operations refuse.
    static CAutoMove* Shift(const CAutoMove& move, const Block& block, int by);
    // The move is made and lowers the problem below the present score; one that does not is released.
    static bool Lowers(CAutoMove* move, const CAutoConstraintInstance& problem, const CAutoScore& present);

private:
    static bool TakeOutInto(CAutoMove& move, const Block& block);
    // The object is neither blocked nor held by another lesson over the length from the first slot on.
    static bool IsFree(const CAutoMove& move, CAutoExObjectInfo* object, const CAutoTimeSlot& first, int length);
    // What the block's periods take at the slot under the move: its own objects, but where one of a
    // set of alternatives is held there, another of the set that is free.
    static std::vector<CAutoExObjects> UsesAt(const CAutoMove& move, const Block& block, const CAutoTimeSlot& to);
};
