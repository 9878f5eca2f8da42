#pragma once
// What became of the moves one problem's search generated, and how it ended: where a repair that
// needs several moves one after another was lost, the host reads it here.

#include <cstdint>

struct CAutoSearchTrace {
    // Generated before, by any path.
    uint64_t known = 0;
    // The problem not lowered, away from the start: no position is opened for them.
    uint64_t offProblem = 0;
    // A key that the full queue refused.
    uint64_t refused = 0;
    // Queued, then pushed out of the full queue by a better entry.
    uint64_t evicted = 0;
    uint64_t admitted = 0;
    // Lowered the problem at the depth bound of a chained search: no position is opened for them.
    uint64_t atBound = 0;
    // The most choices applied in an admitted move.
    int deepest = 0;
    // Nothing left to try, or the known keys at their cap, before the solution or the budget.
    bool exhausted = false;
    bool keysSpent = false;
};
