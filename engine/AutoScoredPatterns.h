#pragma once
// Per thread and search, the last few lesson patterns of each group in each mode with the scores
// that its instances of that mode take from them, in the group's order: the moves of one search
// give a group the same few patterns again and again, and an instance scores the same from the same
// pattern. A group whose pattern is its occupancy with a few bits set is known by those bits, since
// its occupancy stays through a search. A new search forgets every pattern but keeps the storage, so
// that short searches allocate nothing once warm; the groups of other engines are let go when there
// are too many.

#include "engine/AutoGroup.h"
#include "engine/patterns/AutoPattern.h"
#include "engine/patterns/AutoScore.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class CAutoScoredPatterns {
public:
    static constexpr size_t kKept = 4;
    static constexpr size_t kMostGroups = 8192;

    // The first of the scores for the pattern, or for the occupancy with the bits set, or null.
    const CAutoScore* Find(uint64_t search, const CAutoGroup* group, size_t mode, const CAutoPattern& pattern);
    const CAutoScore* Find(uint64_t search, const CAutoGroup* group, size_t mode,
                           std::span<const CAutoGroup::LessonBit> bits);
    // After a Find that found none, for its group and mode and of the same key: room for the count
    // of scores, which the caller fills; the oldest of a full set gives way. A group's mode has the
    // same room for each of its patterns of a search.
    CAutoScore* Add(const CAutoPattern& pattern, size_t count);
    CAutoScore* Add(std::span<const CAutoGroup::LessonBit> bits, size_t count);

private:
    // The patterns of a group's mode within one cache line, each known by a code: a few bits are
    // their own code, so that a hit reads no more than this and its scores.
    struct alignas(64) Kept {
        uint64_t m_search = 0;
        uint32_t m_stride = 0;
        uint32_t m_capacity = 0;
        uint8_t m_count = 0;
        uint8_t m_next = 0;
        std::array<uint64_t, kKept> m_codes{};
        // Entry i's scores start at i * m_stride.
        std::unique_ptr<CAutoScore[]> m_scores;
    };
    // What a code leaves out: the pattern, or bits too many to be their code.
    struct Spelled {
        CAutoPattern m_pattern{nullptr};
        std::vector<CAutoGroup::LessonBit> m_bits;
    };
    // Of a group, in each mode, beside its entries; made for the first entry a code leaves out.
    using SpelledOf = std::array<std::array<Spelled, kKept>, 2>;

    template <class Matches>
    const CAutoScore* FindEntry(uint64_t search, const CAutoGroup* group, size_t mode, uint64_t code,
                                Matches matches);
    // The new entry's place among the found group's, of the code last asked, with room for the count
    // of scores.
    size_t AddEntry(size_t count);
    Spelled& SpelledAt(size_t entry);
    // The group's place in m_kept, made on its first call.
    size_t PlaceOf(const CAutoGroup* group);
    // The group's at the free place of m_places.
    size_t NewPlace(const CAutoGroup* group, size_t at);
    void Rehash(size_t length);

    uint64_t m_search = 0;
    // Open addressing over the groups' addresses, each with its place in m_kept; a power of two long.
    std::vector<std::pair<const CAutoGroup*, size_t>> m_places;
    std::vector<std::array<Kept, 2>> m_kept;
    // Beside m_kept, null until needed.
    std::vector<std::unique_ptr<SpelledOf>> m_spelled;
    size_t m_foundPlace = 0;
    size_t m_foundMode = 0;
    uint64_t m_foundCode = 0;
};
