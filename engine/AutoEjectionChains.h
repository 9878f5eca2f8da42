#pragma once
// The ejection chains that a chained search goes on from once its own moves ran out, each one move,
// walked once for a problem over its chained searches, each taking up where the last ended: a lesson of
// the problem's group goes to another place with the rooms and equipment it holds, where it lowers
// the problem; a lesson it displaces goes on to another place with its own (or, where another lesson
// holds one of a set of alternatives there, a free one of the set), displacing the next, until
// none is left out. A chain may start with a shift of the lesson instead (CAutoChainSteps::Shift), one
// period earlier or later on its day, into the place of the lessons it displaces: a day full to its last
// period with a double at its end, past its teacher's range, is repaired by a chain whose double shifts
// into the place of the single before it, which goes to another day's free end. No placement of the
// double reaches it, as a lesson that moves as a whole block to a place overlapping its own is refused
// the periods it keeps. A lesson moved once is never displaced again, nor put back where the chain took it
// from (the cell operations refuse both), so a chain never undoes itself. Its lessons are tried
// at every place they may take, so that a lesson may take the first one's old place (a swap of the
// two) or go on to a third, where it leaves no more lessons out than before, so that the chain stays
// one path; chains of one displaced lesson come first, then of two, and so on up to five.
// A chain of single placements reaches these moves only through states with lessons left out, which
// rank behind every entry that keeps them and are the first a full queue evicts; as one move a chain
// is scored by what it leaves, and the search goes on from it to repair what it broke.

#include "engine/AutoChainSteps.h"
#include "engine/patterns/AutoScore.h"

#include <chrono>
#include <functional>
#include <vector>

class CAutoConstraintInstance;
class CAutoEngine;
class CAutoMove;

class CAutoEjectionChains {
public:
    using Clock = std::chrono::steady_clock;
    // Displaced lessons that a chain moves on at most.
    static constexpr int kLongest = 5;

    // What the chains start with: a lesson of the problem's group put at another place where it
    // displaces a lesson, or shifted by a period, displacing lessons or none.
    enum class Start { kPlacement, kShift };

    // The walk of the problem's chains, made over the engine's cells, which stay as they are while it
    // lives.
    CAutoEjectionChains(CAutoEngine& engine, const CAutoConstraintInstance& problem, Start start = Start::kPlacement);
    CAutoEjectionChains(const CAutoEjectionChains&) = delete;
    CAutoEjectionChains& operator=(const CAutoEjectionChains&) = delete;
    ~CAutoEjectionChains();

    // Each chain that starts with a lesson of the problem's group and lowers the problem to the visit,
    // which takes the move's reference, from where the last walk ended on, so that a walk cut short
    // by the time or by the visit answering false goes on in the next without a chain twice; false
    // once every chain was visited.
    bool Walk(Clock::time_point until, const std::function<bool(CAutoMove*)>& visit);
    bool IsDone() const { return m_displaced > kLongest; }

private:
    using Block = CAutoChainSteps::Block;

    // The first steps that lower the problem, made once for every length: the placements that displace
    // a lesson, or the shifts.
    void MakeStarts();
    // The start is made and lowers the problem; one that does not is released.
    void Keep(CAutoMove* start, const CAutoScore& present);
    // The chains from the move on with the displaced lessons still to move, each one complete with
    // exactly that many to the visit; false once the walk is to end.
    bool Extend(CAutoMove* move, int displaced, Clock::time_point until,
                const std::function<bool(CAutoMove*)>& visit) const;

    CAutoEngine& m_engine;
    const CAutoConstraintInstance& m_problem;
    const Start m_start;
    bool m_started = false;
    std::vector<CAutoMove*> m_starts;
    // Where the walk goes on: the displaced lessons (a shift may displace none), the start, and the
    // chains of that start and length that an earlier walk visited before it was cut short.
    int m_displaced;
    size_t m_next = 0;
    size_t m_visited = 0;
};
