#pragma once
// A sum of scores kept exactly, part by part, beside the sum of their magnitudes, so that scores can
// be taken out of it again. While each magnitude fits an int, no partial sum of the scores in any order
// saturates: a total added up in any order with CAutoScore::Add is then this one.

#include "engine/patterns/AutoScore.h"

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

class CAutoScoreSum {
public:
    void Add(const CAutoScore& score) { Apply(score, 1); }
    // A score added before taken out.
    void Subtract(const CAutoScore& score) { Apply(score, -1); }
    // Whether Get is what the scores held add up to in any order, saturating; Get is only then a sum.
    bool IsExact() const
    {
        bool exact = true;
        for (const int64_t magnitude : m_magnitudes)
            exact = exact && magnitude <= INT_MAX;
        return exact;
    }
    CAutoScore Get() const
    {
        return CAutoScore(static_cast<int>(m_sums[0]), static_cast<int>(m_sums[1]), static_cast<int>(m_sums[2]),
                          static_cast<int>(m_sums[3]), static_cast<int>(m_sums[4]));
    }

private:
    void Apply(const CAutoScore& score, int sign)
    {
        for (size_t i = 0; i < m_sums.size(); ++i) {
            const int64_t part = score.Get(static_cast<int>(i));
            m_sums[i] += sign * part;
            m_magnitudes[i] += sign * std::abs(part);
        }
    }

    std::array<int64_t, CAutoScore::kParts> m_sums{};
    std::array<int64_t, CAutoScore::kParts> m_magnitudes{};
};
