#pragma once
// Per thread, the day by day scores of the instances scored by days under their groups' occupancy,
// or the parts that the days add to the one value of an instance valued by days: a move that a group
// knows by a few lesson bits changes only the bits' days, and the other days score as here. They hold
// while the group's occupancy stamp stays, so from one search to the next only the groups that the
// applied moves changed score their days again. So do the scores of the changed days last asked: the
// moves of a search give a group's day the same few lessons again and again, across its patterns of
// other days.

#include "engine/patterns/AutoBitPattern.h"
#include "engine/constraints/AutoConstraint.h"
#include "engine/AutoGroup.h"
#include "engine/patterns/AutoScore.h"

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
        // Of an instance valued by days, the parts of its days instead, and theirs added up.
        std::span<const CAutoConstraint::DayPart> parts;
        const CAutoConstraint::DayPart* week = nullptr;

        bool IsEmpty() const { return scores.empty() && parts.empty(); }
    };
    static constexpr size_t kChangedKept = 4096;

    // Keeping at most the given count of changed days' scores, a power of two.
    explicit CAutoDayScores(size_t changedKept = kChangedKept) : m_changed(changedKept) {}

    // Whether an instance's score comes from its days: scored or valued by days.
    static bool Keeps(const CAutoConstraintInstance& instance);
    // The instance's scores (or parts) under its group's occupancy, one a day, made again when the
    // occupancy changed since, until the next call; empty for an instance without a place by id.
    Days Get(const CAutoConstraintInstance& instance);
    // The instance's whole score under lessons that differ from its group's occupancy only on the
    // changed days, from its days as Get gave them (taken from their sum when it is given and the
    // changed days' scores keep it exact).
    CAutoScore ScoreOfChangedDays(const CAutoConstraintInstance& instance,
                                  std::span<const CAutoGroup::ChangedDay> changed, const Days& days);

private:
    struct Kept {
        // 0 while not made; the days start at m_scores[start].
        uint64_t stamp = 0;
        size_t start = 0;
        size_t days = 0;
        CAutoScore sum;
        bool summable = false;
        // Valued by days: its parts start at m_parts[start].
        bool valued = false;
        CAutoConstraint::DayPart week;
    };
    // A changed day's score, by the instance's id and its group's occupancy stamp (0: none).
    struct Changed {
        uint64_t stamp = 0;
        int id = 0;
        int day = 0;
        CAutoLesPattern lessons;
        CAutoScore score;
    };
    CAutoScore ScoreOfChangedDay(const CAutoConstraintInstance& instance, const CAutoGroup::ChangedDay& day);

    // By instance id.
    std::vector<Kept> m_kept;
    std::vector<CAutoScore> m_scores;
    std::vector<CAutoConstraint::DayPart> m_parts;
    // Each in the place that its key hashes to, the last asked.
    std::vector<Changed> m_changed;
};
