#pragma once
// The engine's score: five counts of violations, the first the most significant, lower better:
// critical ("!!"), marked ("!"), plain hard limits, desirable values, weak desirable values ("?"). One
// violation of a level outweighs any number of the levels below. Arithmetic saturates at the int
// range, so that a huge violation never wraps into a huge improvement. Stored as "%d,%d,%d,%d,%d".

#include "platform/mfc/values/String.h"

#include <array>
#include <climits>
#include <cstddef>
#include <compare>

class CAutoScore {
public:
    static constexpr int kParts = 5;

    CAutoScore() = default;
    CAutoScore(int s0, int s1, int s2, int s3, int s4) : m_parts{s0, s1, s2, s3, s4} {}

    void Clear() { m_parts = {}; }
    // (0, a, b, c, 0); Init (32000, 0, 0) marks a missing score.
    void Init(int a, int b, int c) { m_parts = {0, a, b, c, 0}; }
    // Inline: the workers add a score for every item of every instance they weigh.
    void Add(const CAutoScore& other)
    {
        for (size_t i = 0; i < m_parts.size(); ++i)
            m_parts[i] = SaturatedSum(m_parts[i], other.m_parts[i]);
    }
    void Subtract(const CAutoScore& other);
    // This minus the other.
    CAutoScore Difference(const CAutoScore& other) const;
    bool IsZero() const { return *this == CAutoScore(); }
    // Up to kMostSummed scores whose parts are this small add up without saturating, in any order and
    // less any of them, so that their sum is exact.
    static constexpr size_t kMostSummed = 64;
    bool IsSummable() const
    {
        constexpr auto kBound = static_cast<unsigned>(INT_MAX / static_cast<int>(kMostSummed));
        bool summable = true;
        for (const int part : m_parts)
            summable = summable && static_cast<unsigned>(part) + kBound <= 2 * kBound;
        return summable;
    }
    // Of summable scores, the sum less one of its terms and plus another, without saturating.
    void Exchange(const CAutoScore& out, const CAutoScore& in)
    {
        for (size_t i = 0; i < m_parts.size(); ++i)
            m_parts[i] += in.m_parts[i] - out.m_parts[i];
    }
    int Get(int part) const { return m_parts[static_cast<size_t>(part)]; }
    // The five parts added, saturated.
    int Total() const;

    CString Format() const;
    // The parts of the text split at ","; each a decimal number (leading blanks and a sign allowed,
    // read up to the first other character, clamped to the int range); a missing part is 0.
    void Parse(const CString& text);

    // Part by part from the first.
    auto operator<=>(const CAutoScore& other) const = default;
    // Inline: the workers compare every instance's score that they weigh with its base score.
    bool operator==(const CAutoScore& other) const
    {
        return m_parts[0] == other.m_parts[0] && m_parts[1] == other.m_parts[1] && m_parts[2] == other.m_parts[2] &&
               m_parts[3] == other.m_parts[3] && m_parts[4] == other.m_parts[4];
    }

private:
    static int SaturatedSum(int a, int b)
    {
        int sum = 0;
        if (__builtin_add_overflow(a, b, &sum))
            return b > 0 ? INT_MAX : INT_MIN;
        return sum;
    }

    std::array<int, kParts> m_parts{};
};

// A pair of scores, ordered by the first, then by the second: the order of the best-first queues.
class CAutoScore2 {
public:
    CAutoScore2() = default;
    CAutoScore2(const CAutoScore& first, const CAutoScore& second) : m_first(first), m_second(second) {}

    void Clear()
    {
        m_first.Clear();
        m_second.Clear();
    }

    auto operator<=>(const CAutoScore2& other) const = default;

    CAutoScore m_first;
    CAutoScore m_second;
};
