#pragma once
// Per thread and search, the last few lesson patterns of each group in each mode with the scores
// that its instances of that mode take from them, in the group's order: the moves of one search
// give a group the same few patterns again and again, and an instance scores the same from the same
// pattern. A group whose pattern is its occupancy with a few bits set is known by those bits, since
// its occupancy stays through a search. A new search forgets every pattern but keeps the storage, so
// that short searches allocate nothing once warm; the groups of other engines are let go when there
// are too many.

#include "engine/AutoGroup.h"
#include "engine/AutoPattern.h"
#include "engine/AutoScore.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class CAutoScoredPatterns {
public:
    static constexpr size_t kKept = 4;
    static constexpr size_t kMostGroups = 8192;

    // The scores for the pattern, or for the occupancy with the bits set, or null.
    const std::vector<CAutoScore>* Find(uint64_t search, const CAutoGroup* group, size_t mode,
                                        const CAutoPattern& pattern);
    const std::vector<CAutoScore>* Find(uint64_t search, const CAutoGroup* group, size_t mode,
                                        std::span<const CAutoGroup::LessonBit> bits);
    // After a Find that found none, for its group and mode and of the same key: the oldest of a full
    // set gives way; the scores are the caller's to fill.
    std::vector<CAutoScore>& Add(const CAutoPattern& pattern);
    std::vector<CAutoScore>& Add(std::span<const CAutoGroup::LessonBit> bits);

private:
    struct Entry {
        // Known by the bits, or else by the pattern.
        bool m_byBits = false;
        CAutoPattern m_pattern;
        std::vector<CAutoGroup::LessonBit> m_bits;
        std::vector<CAutoScore> m_scores;
    };
    struct Kept {
        uint64_t m_search = 0;
        size_t m_count = 0;
        size_t m_next = 0;
        std::vector<Entry> m_entries;
    };
    template <class Matches>
    const std::vector<CAutoScore>* FindEntry(uint64_t search, const CAutoGroup* group, size_t mode, Matches matches);
    Entry& AddEntry();
    // The group's patterns in each mode, made on its first call.
    std::array<Kept, 2>& KeptOf(const CAutoGroup* group);
    void Rehash(size_t length);

    uint64_t m_search = 0;
    // Open addressing over the groups' addresses, each with its place in m_kept; a power of two long.
    std::vector<std::pair<const CAutoGroup*, size_t>> m_places;
    std::vector<std::array<Kept, 2>> m_kept;
    Kept* m_pFound = nullptr;
};
