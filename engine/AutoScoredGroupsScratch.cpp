#include "engine/AutoScoredGroupsScratch.h"

#include "engine/AutoCellEx.h"
#include "engine/AutoExObjectInfo.h"
#include "engine/AutoIDInfo.h"
#include "engine/AutoMove.h"
#include "engine/AutoScoredMove.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>

namespace {

// Members of one slot meet in one entry: the change joins the run from start to kept, which comes in
// key order. Inline: a child's collection joins every lesson of its choice.
inline void JoinRun(std::vector<CAutoGroup::MemberChange>& changes, size_t start, size_t& kept,
             const CAutoGroup::MemberChange& change)
{
    if (kept > start && changes[kept - 1].m_key == change.m_key) {
        changes[kept - 1].m_deletes = changes[kept - 1].m_deletes || change.m_deletes;
        changes[kept - 1].m_adds = changes[kept - 1].m_adds || change.m_adds;
    } else {
        changes[kept++] = change;
    }
}

}  // namespace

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
    ForgetPlaces();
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
    // The runs only shrink as their slots meet, so they move down in place.
    size_t kept = 0;
    for (size_t g = 0; g < m_groups.size(); ++g) {
        const size_t first = m_ends[g];
        const size_t last = g + 1 < m_groups.size() ? m_ends[g + 1] : total;
        const size_t start = kept;
        for (size_t i = first; i < last; ++i)
            JoinRun(m_changes, start, kept, m_changes[i]);
        m_ends[g] = kept;
    }
    m_changes.resize(kept);
    m_byBits.clear();
    m_bits.clear();
    m_bitEnds.clear();
    for (size_t g = 0; g < m_groups.size(); ++g)
        AppendBits(*m_groups[g], GetChanges(g));
}

void CAutoScoredGroupsScratch::AppendBits(const CAutoGroup& group, std::span<const CAutoGroup::MemberChange> changes)
{
    m_byBits.push_back(group.CollectLessonBits(changes, m_bits) ? 1 : 0);
    m_bitEnds.push_back(m_bits.size());
}

void CAutoScoredGroupsScratch::AppendBits(const CAutoGroup& group, std::span<const CAutoGroup::MemberChange> changes,
                                          std::span<const CAutoGroup::LessonBit> parentBits,
                                          std::span<const uint32_t> slots)
{
    // The parent's bits, the slots and the group's bits at them all come in key order: one walk leaves
    // out the parent's at the slots and puts the group's in between, once a parent's bit is kept.
    auto slot = slots.begin();
    const auto kept = [&slot, slots](const CAutoGroup::LessonBit& bit) {
        while (slot != slots.end() && *slot < bit.m_key)
            ++slot;
        return slot == slots.end() || *slot != bit.m_key;
    };
    auto bit = std::ranges::find_if(parentBits, kept);
    if (bit == parentBits.end()) {
        AppendBits(group, changes);
        return;
    }
    m_lessonBits.clear();
    const bool byBits = group.CollectLessonBits(changes, m_lessonBits);
    if (byBits) {
        auto lesson = m_lessonBits.cbegin();
        for (; bit != parentBits.end(); ++bit) {
            if (!kept(*bit))
                continue;
            for (; lesson != m_lessonBits.cend() && lesson->m_key < bit->m_key; ++lesson)
                m_bits.push_back(*lesson);
            m_bits.push_back(*bit);
        }
        m_bits.insert(m_bits.end(), lesson, m_lessonBits.cend());
    }
    m_byBits.push_back(byBits ? 1 : 0);
    m_bitEnds.push_back(m_bits.size());
}

// Outside the slots the two moves hold equal changes, so a group that the slots affect under neither
// scores the same under both, and one that they affect keeps its bits elsewhere. Where the parent's
// move changes a slot too, a deep one names many records there that the choice leaves as they are: a
// group that only they reach is left alone too, and only those of what differs there are placed.
void CAutoScoredGroupsScratch::CollectChild(const CAutoMove& move, const CAutoScoredMove& parent,
                                            std::span<const uint32_t> slots)
{
    const CAutoMove& base = *parent.GetMove();
    ForgetPlaces();
    // From the first slot that both change on, every slot's groups are placed before the walk: one
    // placed later would miss its visits to the slots before.
    m_placedSlots.clear();
    bool shared = false;
    for (const uint32_t key : slots) {
        const CAutoCellDelAdd* before = base.FindDelta(CAutoTimeSlot::FromKey(key));
        shared = shared || before;
        m_placedSlots.push_back(shared ? 1 : 0);
        if (!shared)
            continue;
        const CAutoCellDelAdd* after = move.FindDelta(CAutoTimeSlot::FromKey(key));
        PlaceChangedGroups(before, after);
        PlaceChangedGroups(after, before);
    }
    // The counts only grow, with room for every group of a slot to be new: a new group's are written in
    // place, and those of groups that came before are read only up to their count.
    const auto makeRoom = [this](size_t count) {
        if (m_lastVisits.size() < count) {
            m_parentHits.resize(count);
            m_moveHits.resize(count);
            m_lastVisits.resize(count);
        }
    };
    size_t placed = m_groups.size();
    makeRoom(placed);
    std::fill_n(m_parentHits.begin(), placed, 0);
    std::fill_n(m_moveHits.begin(), placed, 0);
    std::fill_n(m_lastVisits.begin(), placed, kNoPlace);
    // Each slot's groups under the parent, then under the move, each placed group counted once a visit;
    // before the first slot that both change, each group is placed as it comes. The move's lessons at
    // the slot take the places of their records' groups as these come.
    m_choiceLessons.clear();
    size_t visit = 0;
    for (size_t s = 0; s < slots.size(); ++s) {
        const uint32_t key = slots[s];
        for (const CAutoMove* side : {&base, &move}) {
            const bool underMove = visit % 2 == 1;
            std::vector<size_t>& hits = underMove ? m_moveHits : m_parentHits;
            const std::span<CAutoGroup* const> groups = CollectSlotGroups(*side, key);
            makeRoom(placed + groups.size());
            const LessonGroups lessons = underMove ? FindLessonGroups(move, key, groups.size())
                                                   : LessonGroups{groups.size(), groups.size(), groups.size(), nullptr};
            // In four parts, so that a group's test is by its part: before the lessons' groups, those of the
            // lessons deleted, of those added, and the rest.
            const size_t ends[] = {lessons.m_deletesFirst, lessons.m_addsFirst, lessons.m_end, groups.size()};
            size_t i = 0;
            for (int part = 0; part < 4; ++part) {
                const bool ofLessons = part == 1 || part == 2;
                const CAutoGroup::MemberChange change{key, lessons.m_pDelta, part == 1, part == 2};
                for (; i < ends[part]; ++i) {
                    const size_t place = m_placedSlots[s] ? FindPlace(groups[i]) : Place(groups[i]);
                    if (place == kNoPlace)
                        continue;
                    if (ofLessons)
                        m_choiceLessons.emplace_back(place, change);
                    if (place == placed) {
                        ++placed;
                        m_parentHits[place] = 0;
                        m_moveHits[place] = 0;
                    } else if (m_lastVisits[place] == visit) {
                        continue;
                    }
                    m_lastVisits[place] = visit;
                    ++hits[place];
                }
            }
            ++visit;
        }
    }
    // The lessons come in key order and keep it through a counting sort by group, filled from the back:
    // each group's run then starts at its entry of m_runStarts.
    m_runStarts.assign(m_groups.size(), 0);
    for (const auto& [place, change] : m_choiceLessons)
        ++m_runStarts[place];
    size_t total = 0;
    for (size_t& start : m_runStarts)
        start = total += start;
    m_changes.resize(total);
    for (size_t lesson = m_choiceLessons.size(); lesson-- > 0;)
        m_changes[--m_runStarts[m_choiceLessons[lesson].first]] = m_choiceLessons[lesson].second;
    m_parentTouched.assign(parent.GetGroupCount(), 0);
    m_touchedParents.clear();
    // The fewer side is looked for among the other: a deep parent's many groups are searched for each
    // placed one, a shallow one's each probed among those placed.
    m_parentPlaces.assign(m_groups.size(), CAutoScoredMove::kNoPlace);
    if (parent.GetGroupCount() > m_groups.size() * std::bit_width(parent.GetGroupCount())) {
        for (size_t place = 0; place < m_groups.size(); ++place)
            m_parentPlaces[place] = parent.Find(m_groups[place]);
    } else {
        for (size_t parentPlace = 0; parentPlace < parent.GetGroupCount(); ++parentPlace) {
            if (const size_t place = FindPlace(parent.GetGroup(parentPlace)); place != kNoPlace)
                m_parentPlaces[place] = parentPlace;
        }
    }
    for (const size_t parentPlace : m_parentPlaces) {
        if (parentPlace != CAutoScoredMove::kNoPlace) {
            m_parentTouched[parentPlace] = 1;
            m_touchedParents.push_back(parentPlace);
        }
    }
    // Written in place for each group kept, and cut to those at the end.
    m_ends.resize(m_groups.size());
    m_slotCounts.resize(m_groups.size());
    m_byBits.clear();
    m_bits.clear();
    m_bitEnds.clear();
    size_t kept = 0;
    size_t keptGroups = 0;
    // The runs only shrink as their slots meet, so they move down in place.
    for (size_t place = 0; place < m_groups.size(); ++place) {
        const size_t start = kept;
        const size_t last = place + 1 < m_groups.size() ? m_runStarts[place + 1] : total;
        for (size_t i = m_runStarts[place]; i < last; ++i)
            JoinRun(m_changes, start, kept, m_changes[i]);
        const size_t parentPlace = m_parentPlaces[place];
        // Affected under the parent at no other slot, a group that the change undid is not the move's.
        const size_t elsewhere =
            parentPlace == CAutoScoredMove::kNoPlace ? 0 : parent.GetSlotCount(parentPlace) - m_parentHits[place];
        if (elsewhere + m_moveHits[place] == 0) {
            kept = start;
            continue;
        }
        // The parent's bits at the other slots stay; a group new to the move has none there.
        const std::span<const CAutoGroup::MemberChange> changes(m_changes.data() + start, kept - start);
        if (parentPlace == CAutoScoredMove::kNoPlace)
            AppendBits(*m_groups[place], changes);
        else
            AppendBits(*m_groups[place], changes, parent.GetBits(parentPlace), slots);
        m_ends[keptGroups] = kept;
        m_slotCounts[keptGroups] = elsewhere + m_moveHits[place];
        m_groups[keptGroups++] = m_groups[place];
    }
    m_groups.resize(keptGroups);
    m_ends.resize(keptGroups);
    m_slotCounts.resize(keptGroups);
    m_changes.resize(kept);
}

// A group's pattern at a slot reads only which records the slot's changes name and which objects their
// cells use: the records and cells that differ there reach every group whose pattern may differ.
void CAutoScoredGroupsScratch::PlaceChangedGroups(const CAutoCellDelAdd* changes, const CAutoCellDelAdd* other)
{
    if (!changes)
        return;
    static const CAutoCellDelAdd kNone;
    const CAutoCellDelAdd& others = other ? *other : kNone;
    const auto placeRecord = [this](CAutoIDInfo* record) {
        for (CAutoGroup* group : record->m_groups.GetScored())
            Place(group);
    };
    const auto placeObject = [this](CAutoGroup* group) {
        if (group && !group->m_instances.empty())
            Place(group);
    };
    for (const bool deleted : {true, false}) {
        const CAutoCellDelAdd::Records& otherRecords = deleted ? others.m_deletedRecords : others.m_addedRecords;
        for (const auto& [record, notes] : deleted ? changes->m_deletedRecords : changes->m_addedRecords) {
            if (!otherRecords.contains(record))
                placeRecord(record);
        }
        const CAutoMapIDCellEx& otherCells = deleted ? others.m_deletedCells : others.m_addedCells;
        for (const auto& [record, cell] : (deleted ? changes->m_deletedCells : changes->m_addedCells).GetCells()) {
            const CAutoCellEx* same = otherCells.Find(record);
            if (same && same->m_objects.IsEqual(cell->m_objects))
                continue;
            placeRecord(record);
            for (const auto& [object, objectNotes] : cell->m_objects.GetObjects()) {
                placeObject(object->m_pGroup);
                for (const auto& [partner, flag] : object->m_firstPartners)
                    placeObject(partner->m_pGroup);
            }
        }
    }
}

std::span<CAutoGroup* const> CAutoScoredGroupsScratch::CollectSlotGroups(const CAutoMove& move, uint32_t key)
{
    std::vector<CAutoGroup*>& out = m_slotGroups;
    m_records.clear();
    m_objectGroups.clear();
    move.AppendAffected(CAutoTimeSlot::FromKey(key), m_records, m_objectGroups);
    out.clear();
    for (CAutoGroup* group : m_objectGroups) {
        if (!group->m_instances.empty())
            out.push_back(group);
    }
    for (const CAutoIDInfo* record : m_records)
        out.insert(out.end(), record->m_groups.GetScored().begin(), record->m_groups.GetScored().end());
    return out;
}

CAutoScoredGroupsScratch::LessonGroups CAutoScoredGroupsScratch::FindLessonGroups(const CAutoMove& move, uint32_t key,
                                                                                  size_t count)
{
    const CAutoCellDelAdd* delta = move.FindDelta(CAutoTimeSlot::FromKey(key));
    if (!delta)
        return {count, count, count, nullptr};
    const auto groupsOf = [](const auto& entries) {
        size_t groups = 0;
        for (const auto& [record, value] : entries)
            groups += record->m_groups.GetScored().size();
        return groups;
    };
    // The delta's records come last, its cells' after its lessons'.
    const size_t end = count - groupsOf(delta->m_deletedCells.GetCells()) - groupsOf(delta->m_addedCells.GetCells());
    const size_t addsFirst = end - groupsOf(delta->m_addedRecords);
    return {addsFirst - groupsOf(delta->m_deletedRecords), addsFirst, end, delta};
}

void CAutoScoredGroupsScratch::ForgetPlaces()
{
    for (const size_t entry : m_usedEntries)
        m_places[entry] = {nullptr, 0};
    m_usedEntries.clear();
    m_groups.clear();
}

size_t CAutoScoredGroupsScratch::Insert(CAutoGroup* group, size_t entry)
{
    // Kept at most half full, so that a probe ends soon.
    if (2 * (m_groups.size() + 1) > m_places.size()) {
        m_places.assign(2 * m_places.size(), {nullptr, 0});
        const size_t mask = m_places.size() - 1;
        const auto emptyEntry = [&](const CAutoGroup* placed) {
            size_t free = StartOf(placed, mask);
            while (m_places[free].first)
                free = (free + 1) & mask;
            return free;
        };
        for (size_t place = 0; place < m_groups.size(); ++place) {
            m_usedEntries[place] = emptyEntry(m_groups[place]);
            m_places[m_usedEntries[place]] = {m_groups[place], place};
        }
        entry = emptyEntry(group);
    }
    const size_t place = m_groups.size();
    m_places[entry] = {group, place};
    m_usedEntries.push_back(entry);
    m_groups.push_back(group);
    return place;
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
