/*
 * Looks up the scores already worked out for a group, mode and pattern, and makes room for them
 * when there are none. A Find leaves the group's place, the mode and the code behind as state, and
 * the Add after a miss stores under exactly those, so no other Find may come between the two.
 * Groups are found through a table of addresses whose places index m_kept and m_spelled alike,
 * which therefore grow and empty together. A new search number drops old entries lazily, for one
 * group's mode at a time when it is next asked for.
 */
#include "engine/AutoScoredPatterns.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// A code with this bit clear is the bits themselves; with it set, its entry is spelled out beside.
constexpr uint64_t kSpelled = 1ull << 63;
// Shared by all whole patterns, so a match rests on comparing the pattern itself. A hash from
// CodeOf has bit 62 clear and can't be taken for it.
constexpr uint64_t kPatternCode = kSpelled | 1ull << 62;
// Up to this many bits of one time scale below 256 make their own code: their count, the scale and
// each bit's day, lesson and state.
constexpr size_t kMostCoded = 3;

// Where the group's search in a table of the mask's length starts; the low bits of an address are its
// alignment.
size_t HomeOf(const CAutoGroup* group, size_t mask)
{
    return ((reinterpret_cast<uintptr_t>(group) >> 4) * 0x9E3779B97F4A7C15ull >> 40) & mask;
}

uint64_t CodeOf(std::span<const CAutoGroup::LessonBit> bits)
{
    // The count takes bits 0 and 1, the scale bits 2 to 9, and each lesson bit 17 more from bit 10
    // on; three of them end at bit 60, so kSpelled stays clear. One set bit with key 0x20005 gives
    // 1 | 2 << 2 | 11 << 10 = 11273. A scale of 256 or more, or two different scales, would run
    // parts together and falls through to the hash.
    if (bits.size() <= kMostCoded) {
        const uint32_t scale = bits.empty() ? 0 : bits.front().m_key >> 16;
        bool coded = scale < 256;
        uint64_t code = bits.size() | uint64_t{scale} << 2;
        for (size_t i = 0; i < bits.size(); ++i) {
            coded = coded && bits[i].m_key >> 16 == scale;
            code |= uint64_t{(bits[i].m_key & 0xFFFFu) << 1 | (bits[i].m_on ? 1u : 0u)} << (10 + 17 * i);
        }
        if (coded)
            return code;
    }
    // Order counts here as in the comparison of the spelled bits: the same bits in another order
    // make another entry.
    uint64_t hash = bits.size();
    for (const auto& [key, on] : bits)
        hash = (hash ^ (uint64_t{key} << 1 | (on ? 1u : 0u))) * 0x9E3779B97F4A7C15ull;
    return kSpelled | hash >> 2;
}

}  // namespace

const CAutoScore* CAutoScoredPatterns::Find(uint64_t search, const CAutoGroup* group, size_t mode,
                                            const CAutoPattern& pattern)
{
    return FindEntry(search, group, mode, kPatternCode,
                     [&pattern](const Spelled& spelled) { return spelled.m_pattern == pattern; });
}

const CAutoScore* CAutoScoredPatterns::Find(uint64_t search, const CAutoGroup* group, size_t mode,
                                            std::span<const CAutoGroup::LessonBit> bits)
{
    return FindEntry(search, group, mode, CodeOf(bits),
                     [bits](const Spelled& spelled) { return std::ranges::equal(spelled.m_bits, bits); });
}

CAutoScore* CAutoScoredPatterns::Add(const CAutoPattern& pattern, size_t count)
{
    const size_t entry = AddEntry(count);
    SpelledAt(entry).m_pattern = pattern;
    // The scores lie in an array of their own, so this pointer stays good when m_kept grows for
    // another group.
    return &m_kept[m_foundPlace][m_foundMode].m_scores[entry * count];
}

CAutoScore* CAutoScoredPatterns::Add(std::span<const CAutoGroup::LessonBit> bits, size_t count)
{
    const size_t entry = AddEntry(count);
    // A code without kSpelled already holds the bits whole; a hash can collide, so its bits are
    // stored for FindEntry to compare.
    if (m_foundCode & kSpelled)
        SpelledAt(entry).m_bits.assign(bits.begin(), bits.end());
    return &m_kept[m_foundPlace][m_foundMode].m_scores[entry * count];
}

template <class Matches>
const CAutoScore* CAutoScoredPatterns::FindEntry(uint64_t search, const CAutoGroup* group, size_t mode, uint64_t code,
                                                 Matches matches)
{
    if (search != m_search) {
        // Tested only between searches: within one, the groups may pass the limit, and clearing
        // then would lose entries still in use.
        if (m_kept.size() > kMostGroups) {
            m_places.clear();
            m_kept.clear();
            m_spelled.clear();
        }
        m_search = search;
    }
    m_foundPlace = PlaceOf(group);
    m_foundMode = mode;
    m_foundCode = code;
    Kept& kept = m_kept[m_foundPlace][mode];
    // The stride and the score array stay, to be filled again without allocating.
    if (kept.m_search != search) {
        kept.m_search = search;
        kept.m_count = 0;
        kept.m_next = 0;
    }
    for (size_t entry = 0; entry < kept.m_count; ++entry) {
        // The spelled part exists whenever this reads it, since Add made it for each entry stored
        // under a kSpelled code.
        if (kept.m_codes[entry] == code && (!(code & kSpelled) || matches((*m_spelled[m_foundPlace])[mode][entry])))
            return &kept.m_scores[entry * kept.m_stride];
    }
    return nullptr;
}

size_t CAutoScoredPatterns::AddEntry(size_t count)
{
    Kept& kept = m_kept[m_foundPlace][m_foundMode];
    // Another count is another search's, whose entries are gone.
    if (count != kept.m_stride) {
        kept.m_count = 0;
        kept.m_next = 0;
        kept.m_stride = static_cast<uint32_t>(count);
        // The array only grows: going from 5 scores to 10 replaces room for 20 by room for 40, and
        // going back to 5 keeps the 40.
        if (kKept * count > kept.m_capacity) {
            kept.m_capacity = static_cast<uint32_t>(kKept * count);
            kept.m_scores = std::make_unique<CAutoScore[]>(kept.m_capacity);
        }
    }
    // While the set fills, m_next stays 0, the oldest entry. The fifth pattern then overwrites
    // entry 0, the sixth entry 1, and so on round.
    size_t entry = kept.m_next;
    if (kept.m_count < kKept)
        entry = kept.m_count++;
    else
        kept.m_next = static_cast<uint8_t>((kept.m_next + 1) % kKept);
    kept.m_codes[entry] = m_foundCode;
    return entry;
}

CAutoScoredPatterns::Spelled& CAutoScoredPatterns::SpelledAt(size_t entry)
{
    std::unique_ptr<SpelledOf>& spelled = m_spelled[m_foundPlace];
    if (!spelled)
        spelled = std::make_unique<SpelledOf>();
    return (*spelled)[m_foundMode][entry];
}

size_t CAutoScoredPatterns::PlaceOf(const CAutoGroup* group)
{
    // At most half the table is taken, so a probe always meets a free place and ends. The first
    // call makes 64 places; once 32 groups are in, the next call doubles them, which keeps the
    // length a power of two as the mask needs.
    if (2 * (m_kept.size() + 1) > m_places.size())
        Rehash(std::max<size_t>(64, 2 * m_places.size()));
    const size_t mask = m_places.size() - 1;
    size_t i = HomeOf(group, mask);
    while (m_places[i].first && m_places[i].first != group)
        i = (i + 1) & mask;
    return m_places[i].first ? m_places[i].second : NewPlace(group, i);
}

size_t CAutoScoredPatterns::NewPlace(const CAutoGroup* group, size_t at)
{
    m_places[at] = {group, m_kept.size()};
    m_kept.emplace_back();
    m_spelled.emplace_back();
    return m_places[at].second;
}

void CAutoScoredPatterns::Rehash(size_t length)
{
    std::vector<std::pair<const CAutoGroup*, size_t>> places(length, {nullptr, 0});
    const size_t mask = length - 1;
    // Only the table positions change; each group keeps its place in m_kept. The addresses are
    // distinct, so the first free position will do.
    for (const auto& [group, place] : m_places) {
        if (!group)
            continue;
        size_t i = HomeOf(group, mask);
        while (places[i].first)
            i = (i + 1) & mask;
        places[i] = {group, place};
    }
    m_places = std::move(places);
}
