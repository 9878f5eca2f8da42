#pragma once
// What the scoring of a position's base move keeps for the scoring of its choices: per group that the
// move changes, the count of the move's slots where it does, its lesson bits when it is known by them
// and its instances whose scores differ from the search's base. A choice's move is the base move with
// the choice's cells replayed, so it differs from the base only at those slots: a group that they
// leave alone scores as it does under the base, and only the others need scoring again. A position
// made from such a move keeps its own from its parent's the same way.

#include "engine/AutoGroup.h"
#include "engine/patterns/AutoScoreSum.h"
#include "engine/AutoScoredGroupsScratch.h"

#include <cstddef>
#include <span>
#include <vector>

class CAutoMove;

class CAutoScoredMove {
public:
    using Difference = CAutoScoredGroupsScratch::Score;
    static constexpr size_t kNoPlace = static_cast<size_t>(-1);

    CAutoScoredMove() = default;
    CAutoScoredMove(const CAutoScoredMove&) = delete;
    CAutoScoredMove& operator=(const CAutoScoredMove&) = delete;
    ~CAutoScoredMove();

    // Everything forgotten; the groups added next are the move's, which it holds a reference on: the
    // moves made from it may outlive its enumerator.
    void Start(CAutoMove* move);
    // A group of the move, with its bits there, its instances' differences and the count of the move's
    // slots where it is affected.
    void AddGroup(CAutoGroup* group, std::span<const CAutoGroup::LessonBit> bits, std::span<const Difference> differences,
                  size_t slots);
    // First after Start: the groups of the parent that the scratch's CollectChild leaves alone, as they
    // are there.
    void KeepLeftAlone(const CAutoScoredMove& parent, const CAutoScoredGroupsScratch& scratch);
    // Once every group is in, for Find.
    void Index();
    // The same, the slots where each group is affected counted from the move, which the scratch collects.
    void CountSlots(CAutoScoredGroupsScratch& scratch);

    const CAutoMove* GetMove() const { return m_pMove; }
    size_t GetGroupCount() const { return m_groups.size(); }
    // The place of the group, by address, or kNoPlace.
    size_t Find(const CAutoGroup* group) const;
    CAutoGroup* GetGroup(size_t place) const { return m_groups[place].m_pGroup; }
    size_t GetSlotCount(size_t place) const { return m_groups[place].m_slots; }
    std::span<const CAutoGroup::LessonBit> GetBits(size_t place) const;
    std::span<const Difference> GetDifferences(size_t place) const;
    // The differences of every group.
    const CAutoScoreSum& GetSum() const { return m_sum; }
    // The differences of the groups that the scratch's CollectChild leaves alone.
    CAutoScoreSum GetSumLeftAlone(const CAutoScoredGroupsScratch& scratch) const;

private:
    struct Group {
        CAutoGroup* m_pGroup;
        size_t m_slots;
        // The group's runs of the bits and the differences end here.
        size_t m_bitsEnd;
        size_t m_differencesEnd;
    };

    CAutoMove* m_pMove = nullptr;
    std::vector<Group> m_groups;
    std::vector<CAutoGroup::LessonBit> m_bits;
    std::vector<Difference> m_differences;
    CAutoScoreSum m_sum;
    // The places sorted by their groups' addresses, each beside its address so that a search reads only
    // these; until Index, those of the groups kept left alone.
    struct Address {
        const CAutoGroup* m_pGroup;
        size_t m_place;
    };
    std::vector<Address> m_byAddress;
};
