#pragma once
// Per thread, the day by day scores of the instances scored by days under their groups' occupancy:
// a move that a group knows by a few lesson bits changes only the bits' days, and the other days
// score as here. They hold while the group's occupancy stamp stays, so from one search to the next
// only the groups that the applied moves changed score their days again.

#include "engine/AutoScore.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class CAutoConstraintInstance;

class CAutoDayScores {
public:
    struct Days {
        std::span<const CAutoScore> scores;
        // Their sum when it is exact (every day summable); null otherwise.
        const CAutoScore* sum = nullptr;
    };

    // The instance's scores under its group's occupancy, one a day, made again when the occupancy
    // changed since, until the next call; empty for an instance without a place by id.
    Days Get(const CAutoConstraintInstance& instance);

private:
    struct Kept {
        // 0 while not made; the days start at m_scores[start].
        uint64_t stamp = 0;
        size_t start = 0;
        size_t days = 0;
        CAutoScore sum;
        bool summable = false;
    };
    // By instance id.
    std::vector<Kept> m_kept;
    std::vector<CAutoScore> m_scores;
};
