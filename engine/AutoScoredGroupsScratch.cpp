#include "engine/AutoScoredGroupsScratch.h"

#include "engine/AutoIDInfo.h"
#include "engine/AutoMove.h"

#include <algorithm>
#include <cstdint>
#include <span>

// A move touches a hundred groups or so, which a hash of their addresses gathers without sorting them;
// the lessons come in key order and keep it through a counting sort by group, so that each group's
// changes need no sort either.
void CAutoScoredGroupsScratch::Collect(const CAutoMove& move)
{
    m_objectGroups.clear();
    m_records.clear();
    m_lessons.clear();
    for (const auto& [key, delta] : move.GetSlots()) {
        move.AppendAffected(CAutoTimeSlot::FromKey(key), m_records, m_objectGroups);
        for (const auto& [record, notes] : delta->m_deletedRecords)
            m_lessons.emplace_back(record, CAutoGroup::MemberChange{key, delta.get(), true, false});
        for (const auto& [record, notes] : delta->m_addedRecords)
            m_lessons.emplace_back(record, CAutoGroup::MemberChange{key, delta.get(), false, true});
    }
    std::erase_if(m_objectGroups, [](const CAutoGroup* group) { return group->m_instances.empty(); });
    std::sort(m_records.begin(), m_records.end());
    m_records.erase(std::unique(m_records.begin(), m_records.end()), m_records.end());
    size_t bound = m_objectGroups.size();
    for (const CAutoIDInfo* record : m_records)
        bound += record->m_groups.GetScored().size();
    size_t length = 16;
    while (length < 2 * bound)
        length *= 2;
    m_places.assign(length, {nullptr, 0});
    m_groups.clear();
    for (CAutoGroup* group : m_objectGroups)
        Place(group);
    // Each record's groups by their places, the record's run ending at its entry of m_recordEnds.
    m_recordPlaces.clear();
    m_recordEnds.clear();
    for (CAutoIDInfo* record : m_records) {
        for (CAutoGroup* group : record->m_groups.GetScored())
            m_recordPlaces.push_back(Place(group));
        m_recordEnds.push_back(m_recordPlaces.size());
    }
    // Every lesson's record is among the records, which AppendAffected gave at the lesson's slot.
    m_lessonRecords.clear();
    for (const auto& [record, change] : m_lessons)
        m_lessonRecords.push_back(static_cast<size_t>(std::ranges::lower_bound(m_records, record) - m_records.begin()));
    const auto placesOf = [this](size_t index) {
        const size_t first = index == 0 ? 0 : m_recordEnds[index - 1];
        return std::span<const size_t>(m_recordPlaces.data() + first, m_recordEnds[index] - first);
    };
    m_ends.assign(m_groups.size(), 0);
    for (const size_t index : m_lessonRecords) {
        for (const size_t place : placesOf(index))
            ++m_ends[place];
    }
    size_t total = 0;
    for (size_t& end : m_ends)
        end = total += end;
    m_changes.resize(total);
    // Filled from the back, each group's run takes its lessons in key order.
    for (size_t lesson = m_lessons.size(); lesson-- > 0;) {
        for (const size_t place : placesOf(m_lessonRecords[lesson]))
            m_changes[--m_ends[place]] = m_lessons[lesson].second;
    }
    // Members of one slot meet in one entry; the runs only shrink, so they move down in place.
    size_t kept = 0;
    for (size_t g = 0; g < m_groups.size(); ++g) {
        const size_t first = m_ends[g];
        const size_t last = g + 1 < m_groups.size() ? m_ends[g + 1] : total;
        const size_t start = kept;
        for (size_t i = first; i < last; ++i) {
            const CAutoGroup::MemberChange& change = m_changes[i];
            if (kept > start && m_changes[kept - 1].m_key == change.m_key) {
                m_changes[kept - 1].m_deletes = m_changes[kept - 1].m_deletes || change.m_deletes;
                m_changes[kept - 1].m_adds = m_changes[kept - 1].m_adds || change.m_adds;
            } else {
                m_changes[kept++] = change;
            }
        }
        m_ends[g] = kept;
    }
    m_changes.resize(kept);
}

size_t CAutoScoredGroupsScratch::Place(CAutoGroup* group)
{
    const size_t mask = m_places.size() - 1;
    // The low bits of an address are its alignment.
    size_t i = ((reinterpret_cast<uintptr_t>(group) >> 4) * 0x9E3779B97F4A7C15ull >> 40) & mask;
    for (;; i = (i + 1) & mask) {
        auto& [key, place] = m_places[i];
        if (key == group)
            return place;
        if (!key) {
            key = group;
            place = m_groups.size();
            m_groups.push_back(group);
            return place;
        }
    }
}

CAutoPattern& CAutoScoredGroupsScratch::GetLessons(size_t mode, const CAutoSlotGrid* grid)
{
    if (grid != m_grid) {
        m_lessonPatterns[0] = CAutoPattern(grid);
        m_lessonPatterns[1] = CAutoPattern(grid);
        m_grid = grid;
    }
    return m_lessonPatterns[mode];
}
