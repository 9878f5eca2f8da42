#pragma once
// Per thread and search, the day by day scores of the instances scored by days under their groups'
// occupancy, which stays through a search: a move that a group knows by a few lesson bits changes
// only the bits' days, and the other days score as here. A new search forgets them but keeps the
// storage.

#include "engine/AutoScore.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class CAutoConstraintInstance;

class CAutoDayScores {
public:
    // The instance's scores under its group's occupancy, one a day, made on the first call of the
    // search; empty for an instance without a place by id.
    std::span<const CAutoScore> Get(uint64_t search, const CAutoConstraintInstance& instance);

private:
    uint64_t m_search = 0;
    // Per instance id, one past the start of its days in m_scores; 0 while not made in this search.
    std::vector<size_t> m_starts;
    std::vector<int> m_made;
    std::vector<CAutoScore> m_scores;
};
