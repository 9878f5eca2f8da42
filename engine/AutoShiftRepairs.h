#pragma once
// The shifts that a chained search goes on from, walked once for a problem over its chained searches:
// a lesson of the problem's group shifts one period earlier or later on its day, into the period next
// to it, and the lesson it meets there (by class, teacher, room or any other group the cell operations
// keep apart) goes to another place of the week where it leaves no lesson out, as a free period at
// the end of another day. A day full to its last period with a double lesson at its end, past its
// teacher's range, is repaired so: the single before the double goes to another day's free end, and
// the double shifts into its place. No other walk reaches it, as a lesson that moves as a whole block
// to a place overlapping its own is refused the periods it keeps (the cell operations never put a
// lesson back where the move took it out); a shift takes out and adds one period only.

#include "engine/AutoChainSteps.h"
#include "engine/patterns/AutoScore.h"

#include <chrono>
#include <functional>
#include <vector>

class CAutoConstraintInstance;
class CAutoEngine;
class CAutoMove;

class CAutoShiftRepairs {
public:
    using Clock = std::chrono::steady_clock;

    // The walk of the problem's shifts, made over the engine's cells, which stay as they are while it
    // lives.
    CAutoShiftRepairs(CAutoEngine& engine, const CAutoConstraintInstance& problem);
    CAutoShiftRepairs(const CAutoShiftRepairs&) = delete;
    CAutoShiftRepairs& operator=(const CAutoShiftRepairs&) = delete;
    ~CAutoShiftRepairs();

    // Each shift that leaves no lesson out and lowers the problem to the visit, which takes the move's
    // reference, from where the last walk ended on; false once every one was visited.
    bool Walk(Clock::time_point until, const std::function<bool(CAutoMove*)>& visit);
    bool IsDone() const { return m_started && m_next >= m_shifts.size(); }

private:
    // A lesson shifted over the engine's cells and the one lesson it left out, if any.
    struct Shifted {
        CAutoMove* move = nullptr;
        CAutoChainSteps::Block leftOut;
    };

    // The shifts of the group's lessons that leave one whole lesson out at most.
    void MakeShifts();

    CAutoEngine& m_engine;
    const CAutoConstraintInstance& m_problem;
    bool m_started = false;
    CAutoScore m_present;
    std::vector<Shifted> m_shifts;
    // Where the walk goes on: the shift, and the next place of the lesson it left out.
    size_t m_next = 0;
    size_t m_place = 0;
};
