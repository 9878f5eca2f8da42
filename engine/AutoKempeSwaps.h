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
// A swap that lowers the problem but moves a lesson to where it breaks a limit of its own is followed,
// once every single swap was walked, by a second swap of one of the lessons it moved, from its new
// place to another, over the cells the first left: the lesson swapped again takes a place no swap of
// the engine's cells reaches, as the cell operations refuse to move a lesson the move placed. Neither
// swap takes a lesson back where the chain took it from.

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
    // Each second swap after a swap visited that lowers the problem to the visit, as the walk does;
    // false once every one was visited after the single swaps were all walked.
    bool WalkPairs(Clock::time_point until, const std::function<bool(CAutoMove*)>& visit);
    bool ArePairsDone() const { return IsDone() && m_chain >= m_firsts.size(); }

    using Relocations = std::vector<CAutoChainSteps::Relocation>;
    // The block and the lessons at the other place swapped, one reference for the caller, with the
    // lessons it moved into the relocations when given; null where the places overlap, a lesson would
    // have to leave them or a step is refused.
    static CAutoMove* Swap(CAutoEngine& engine, const CAutoChainSteps::Block& block, const CAutoTimeSlot& to,
                           Relocations* moved = nullptr);
    // The lesson that the chain moved at the index and the lessons at the other place swapped after the
    // chain's own moves, one reference for the caller; null as for a swap.
    static CAutoMove* SwapAgain(CAutoEngine& engine, Relocations chain, size_t lesson, const CAutoTimeSlot& to);

private:
    CAutoEngine& m_engine;
    const CAutoConstraintInstance& m_problem;
    bool m_started = false;
    CAutoScore m_present;
    std::vector<CAutoChainSteps::Block> m_blocks;
    // The swaps visited, to go on from once the single ones are walked.
    std::vector<Relocations> m_firsts;
    // Where the walk goes on: the block and its next place, then the first swap, its lesson and the
    // lesson's next place.
    size_t m_next = 0;
    size_t m_place = 0;
    size_t m_chain = 0;
    size_t m_lesson = 0;
    size_t m_again = 0;
};
