#include "engine/AutoScoredGroupsScratch.h"

#include "engine/AutoIDInfo.h"
#include "engine/AutoMove.h"

#include <algorithm>
#include <cstdint>

// A move touches a hundred groups or so, which a hash of their addresses gathers without sorting them.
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
    // A record's lessons in key order: a record is never both deleted and added at one slot.
    std::sort(m_lessons.begin(), m_lessons.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.m_key < b.second.m_key;
    });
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
    m_links.clear();
    size_t lesson = 0;
    for (CAutoIDInfo* record : m_records) {
        const size_t from = lesson;
        while (lesson < m_lessons.size() && m_lessons[lesson].first == record)
            ++lesson;
        for (CAutoGroup* group : record->m_groups.GetScored()) {
            const size_t place = Place(group);
            if (lesson > from)
                m_links.emplace_back(place, from);
        }
    }
    // The links by group, each group's in record order.
    m_linkStarts.assign(m_groups.size() + 1, 0);
    for (const auto& [place, from] : m_links)
        ++m_linkStarts[place + 1];
    for (size_t g = 0; g < m_groups.size(); ++g)
        m_linkStarts[g + 1] += m_linkStarts[g];
    m_linkedLessons.resize(m_links.size());
    for (const auto& [place, from] : m_links)
        m_linkedLessons[m_linkStarts[place]++] = from;
    m_changes.clear();
    m_ends.clear();
    size_t link = 0;
    for (size_t g = 0; g < m_groups.size(); ++g) {
        const size_t first = m_changes.size();
        const size_t members = m_linkStarts[g] - link;
        for (; link < m_linkStarts[g]; ++link) {
            CAutoIDInfo* record = m_lessons[m_linkedLessons[link]].first;
            for (size_t i = m_linkedLessons[link]; i < m_lessons.size() && m_lessons[i].first == record; ++i)
                m_changes.push_back(m_lessons[i].second);
        }
        if (members > 1) {
            // Members of one slot meet in one entry.
            const auto begin = m_changes.begin() + static_cast<std::ptrdiff_t>(first);
            std::sort(begin, m_changes.end(), [](const auto& a, const auto& b) { return a.m_key < b.m_key; });
            auto last = begin;
            for (auto it = begin + 1; it != m_changes.end(); ++it) {
                if (it->m_key == last->m_key) {
                    last->m_deletes = last->m_deletes || it->m_deletes;
                    last->m_adds = last->m_adds || it->m_adds;
                } else {
                    *++last = *it;
                }
            }
            m_changes.erase(last + 1, m_changes.end());
        }
        m_ends.push_back(m_changes.size());
    }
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
