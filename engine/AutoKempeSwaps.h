#pragma once
// The Kempe swaps that a chained search goes on from, walked once for a problem over its chained
// searches: a lesson of the problem's group and another place of the week trade their lessons. The
// lesson goes there, each lesson it meets there (by class, teacher, room or any other group the cell
// operations keep apart) goes to the lesson's place, each lesson that one meets goes back across, and
// so on until nothing is left out: the chain of conflicts between the two places swapped as a whole.
// Unlike an ejection chain, whose displaced lessons each choose a place of the week, a swap has no
// choice to make however many lessons it moves, so a full week, where a lesson out of its teacher's
// range frees its period only for a lesson that moves there in turn, is repaired in one move. A
// lesson of several periods goes across when it lies wholly within the first lesson's periods, to the
// same periods of the other place; a lesson that would have to leave the two places ends the swap.

#include "engine/AutoChainSteps.h"
#include "engine/patterns/AutoScore.h"

#include <chrono>
#include <functional>
#include <vector>

class CAutoConstraintInstance;
class CAutoEngine;
class CAutoMove;

class CAutoKempeSwaps {
public:
    using Clock = std::chrono::steady_clock;

    // The walk of the problem's swaps, made over the engine's cells, which stay as they are while it
    // lives.
    CAutoKempeSwaps(CAutoEngine& engine, const CAutoConstraintInstance& problem);
    CAutoKempeSwaps(const CAutoKempeSwaps&) = delete;
    CAutoKempeSwaps& operator=(const CAutoKempeSwaps&) = delete;

    // Each swap of a lesson of the problem's group that lowers the problem to the visit, which takes
    // the move's reference, from where the last walk ended on; false once every swap was visited.
    bool Walk(Clock::time_point until, const std::function<bool(CAutoMove*)>& visit);
    bool IsDone() const { return m_started && m_next >= m_blocks.size(); }

    // The block and the lessons at the other place swapped, one reference for the caller; null where
    // the places overlap, a lesson would have to leave them or a step is refused.
    static CAutoMove* Swap(CAutoEngine& engine, const CAutoChainSteps::Block& block, const CAutoTimeSlot& to);

private:
    CAutoEngine& m_engine;
    const CAutoConstraintInstance& m_problem;
    bool m_started = false;
    CAutoScore m_present;
    std::vector<CAutoChainSteps::Block> m_blocks;
    // Where the walk goes on: the block and its next place.
    size_t m_next = 0;
    size_t m_place = 0;
};
