#include "engine/AutoScoredPatterns.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// Where the group's search in a table of the mask's length starts; the low bits of an address are its
// alignment.
size_t HomeOf(const CAutoGroup* group, size_t mask)
{
    return ((reinterpret_cast<uintptr_t>(group) >> 4) * 0x9E3779B97F4A7C15ull >> 40) & mask;
}

}  // namespace

const std::vector<CAutoScore>* CAutoScoredPatterns::Find(uint64_t search, const CAutoGroup* group, size_t mode,
                                                         const CAutoPattern& pattern)
{
    return FindEntry(search, group, mode,
                     [&pattern](const Entry& entry) { return !entry.m_byBits && entry.m_pattern == pattern; });
}

const std::vector<CAutoScore>* CAutoScoredPatterns::Find(uint64_t search, const CAutoGroup* group, size_t mode,
                                                         std::span<const CAutoGroup::LessonBit> bits)
{
    return FindEntry(search, group, mode,
                     [bits](const Entry& entry) { return entry.m_byBits && std::ranges::equal(entry.m_bits, bits); });
}

std::vector<CAutoScore>& CAutoScoredPatterns::Add(const CAutoPattern& pattern)
{
    Entry& entry = AddEntry();
    entry.m_byBits = false;
    entry.m_pattern = pattern;
    return entry.m_scores;
}

std::vector<CAutoScore>& CAutoScoredPatterns::Add(std::span<const CAutoGroup::LessonBit> bits)
{
    Entry& entry = AddEntry();
    entry.m_byBits = true;
    entry.m_bits.assign(bits.begin(), bits.end());
    return entry.m_scores;
}

template <class Matches>
const std::vector<CAutoScore>* CAutoScoredPatterns::FindEntry(uint64_t search, const CAutoGroup* group, size_t mode,
                                                              Matches matches)
{
    if (search != m_search) {
        if (m_kept.size() > kMostGroups) {
            m_places.clear();
            m_kept.clear();
        }
        m_search = search;
    }
    Kept& kept = KeptOf(group)[mode];
    m_pFound = &kept;
    if (kept.m_search != search) {
        kept.m_search = search;
        kept.m_count = 0;
        kept.m_next = 0;
    }
    const auto end = kept.m_entries.begin() + static_cast<std::ptrdiff_t>(kept.m_count);
    const auto found = std::find_if(kept.m_entries.begin(), end, matches);
    return found == end ? nullptr : &found->m_scores;
}

CAutoScoredPatterns::Entry& CAutoScoredPatterns::AddEntry()
{
    Kept& kept = *m_pFound;
    size_t place = kept.m_next;
    if (kept.m_count < kKept) {
        place = kept.m_count++;
        if (kept.m_entries.size() < kept.m_count)
            kept.m_entries.push_back({false, CAutoPattern(nullptr), {}, {}});
    } else {
        kept.m_next = (kept.m_next + 1) % kKept;
    }
    Entry& entry = kept.m_entries[place];
    entry.m_scores.clear();
    return entry;
}

std::array<CAutoScoredPatterns::Kept, 2>& CAutoScoredPatterns::KeptOf(const CAutoGroup* group)
{
    if (2 * (m_kept.size() + 1) > m_places.size())
        Rehash(std::max<size_t>(64, 2 * m_places.size()));
    const size_t mask = m_places.size() - 1;
    for (size_t i = HomeOf(group, mask);; i = (i + 1) & mask) {
        auto& [key, place] = m_places[i];
        if (key == group)
            return m_kept[place];
        if (!key) {
            key = group;
            place = m_kept.size();
            return m_kept.emplace_back();
        }
    }
}

void CAutoScoredPatterns::Rehash(size_t length)
{
    std::vector<std::pair<const CAutoGroup*, size_t>> places(length, {nullptr, 0});
    const size_t mask = length - 1;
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
