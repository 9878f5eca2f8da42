#include "engine/AutoScoredPatterns.h"

#include <algorithm>

const std::vector<CAutoScore>* CAutoScoredPatterns::Find(uint64_t search, const CAutoGroup* group, size_t mode,
                                                         const CAutoPattern& pattern)
{
    if (search != m_search) {
        if (m_groups.size() > kMostGroups)
            m_groups.clear();
        m_search = search;
    }
    Kept& kept = m_groups[group][mode];
    if (kept.m_search != search) {
        kept.m_search = search;
        kept.m_count = 0;
        kept.m_next = 0;
    }
    const auto end = kept.m_entries.begin() + static_cast<std::ptrdiff_t>(kept.m_count);
    const auto found = std::find_if(kept.m_entries.begin(), end,
                                    [&pattern](const Entry& entry) { return entry.m_pattern == pattern; });
    return found == end ? nullptr : &found->m_scores;
}

std::vector<CAutoScore>& CAutoScoredPatterns::Add(const CAutoGroup* group, size_t mode, const CAutoPattern& pattern)
{
    Kept& kept = m_groups[group][mode];
    size_t place = kept.m_next;
    if (kept.m_count < kKept) {
        place = kept.m_count++;
        if (kept.m_entries.size() < kept.m_count)
            kept.m_entries.push_back({pattern, {}});
    } else {
        kept.m_next = (kept.m_next + 1) % kKept;
    }
    Entry& entry = kept.m_entries[place];
    entry.m_pattern = pattern;
    entry.m_scores.clear();
    return entry.m_scores;
}
