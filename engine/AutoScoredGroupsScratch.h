#pragma once
// What a thread's evaluations reuse, so that a warm worker allocates nothing to collect a move's
// groups: the groups whose instances a move may change, each once, with the slots where the move
// deletes or adds a member's lesson and the lesson bits of those known by them, a group's lesson
// patterns, and room for the instances' scores and for those that changed.

#include "engine/AutoGroup.h"
#include "engine/patterns/AutoPattern.h"
#include "engine/patterns/AutoScore.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

class CAutoConstraintInstance;
class CAutoIDInfo;
class CAutoMove;
class CAutoScoredMove;
class CAutoSlotGrid;

class CAutoScoredGroupsScratch {
public:
    struct Score {
        int id;
        CAutoConstraintInstance* instance;
        CAutoScore score;
    };

    // Every instance is in one group, so the groups' order leaves the scores alone.
    void Collect(const CAutoMove& move);
    // The same for a move that is the parent's move changed only at the slots (in key order), of the
    // groups whose scores the change may touch: those that what differs at the slots affects, less
    // those that the change takes out of the move altogether. The rest of the parent's groups are left
    // alone.
    void CollectChild(const CAutoMove& move, const CAutoScoredMove& parent, std::span<const uint32_t> slots);
    // After CollectChild: the parent's group at the place scores as under the parent.
    bool LeavesAlone(size_t parentPlace) const { return !m_parentTouched[parentPlace]; }
    // After CollectChild: the places of the parent's groups that it does not leave alone.
    std::span<const size_t> GetTouchedParents() const { return m_touchedParents; }
    // After CollectChild: the count of the move's slots that affect the group at the place.
    size_t GetSlotCount(size_t place) const { return m_slotCounts[place]; }
    // The scored groups that the move affects at the slot, with repeats, until the next call: the
    // exclusive objects' first, then each record's in the order AppendAffected gives the records.
    std::span<CAutoGroup* const> CollectSlotGroups(const CAutoMove& move, uint32_t key);

    const std::vector<CAutoGroup*>& GetGroups() const { return m_groups; }
    // The changes of the group at the place given in GetGroups, in key order; after CollectChild, only
    // those at the choice's slots.
    std::span<const CAutoGroup::MemberChange> GetChanges(size_t place) const { return RunOf(m_changes, m_ends, place); }
    // Whether the group's pattern is known by its lesson bits, and those bits under the move.
    bool IsByBits(size_t place) const { return m_byBits[place] != 0; }
    std::span<const CAutoGroup::LessonBit> GetBits(size_t place) const { return RunOf(m_bits, m_bitEnds, place); }
    std::vector<Score>& GetScores() { return m_scores; }
    std::vector<Score>& GetChangedScores() { return m_changed; }
    // The pattern of a group's lessons in the mode, kept with its storage; made anew for another grid.
    CAutoPattern& GetLessons(size_t mode, const CAutoSlotGrid* grid);

private:
    template <class T>
    static std::span<const T> RunOf(const std::vector<T>& items, const std::vector<size_t>& ends, size_t place)
    {
        const size_t first = place == 0 ? 0 : ends[place - 1];
        return {items.data() + first, ends[place] - first};
    }
    // The group's place in m_groups, where it is appended on its first call; inline, as a move's
    // collection asks for a place hundreds of times.
    size_t Place(CAutoGroup* group)
    {
        return Probe(group, [this, group](size_t entry) { return Insert(group, entry); });
    }
    static constexpr size_t kNoPlace = static_cast<size_t>(-1);
    // The same without appending: kNoPlace for a group not placed.
    size_t FindPlace(const CAutoGroup* group) const
    {
        return Probe(group, [](size_t) { return kNoPlace; });
    }
    // The group's place, or what the missing entry gives at the empty entry where it would go.
    template <class Missing>
    size_t Probe(const CAutoGroup* group, Missing missing) const
    {
        const size_t mask = m_places.size() - 1;
        for (size_t entry = StartOf(group, mask);; entry = (entry + 1) & mask) {
            const auto& [key, place] = m_places[entry];
            if (key == group)
                return place;
            if (!key)
                return missing(entry);
        }
    }
    // At the empty entry, the table grown first when it would be more than half full.
    size_t Insert(CAutoGroup* group, size_t entry);
    // Where the group's probe starts in a table of the mask's length.
    static size_t StartOf(const CAutoGroup* group, size_t mask)
    {
        // The low bits of an address are its alignment.
        return ((reinterpret_cast<uintptr_t>(group) >> 4) * 0x9E3779B97F4A7C15ull >> 40) & mask;
    }
    // Where the move's lessons at the slot come among the count of groups that CollectSlotGroups gave
    // there: those of the records it deletes them of, then of those it adds them to.
    struct LessonGroups {
        size_t m_deletesFirst;
        size_t m_addsFirst;
        size_t m_end;
        const CAutoCellDelAdd* m_pDelta;
    };
    LessonGroups FindLessonGroups(const CAutoMove& move, uint32_t key, size_t count);
    // The groups of the records that the changes name and the other changes (null for none) do not, and
    // of their cells that the other's do not hold with the same objects.
    void PlaceChangedGroups(const CAutoCellDelAdd* changes, const CAutoCellDelAdd* other);
    // Empties the entries taken and m_groups, so that the table is not cleared whole each time.
    void ForgetPlaces();
    // The group's lesson bits appended from the changes, when it is known by them.
    void AppendBits(const CAutoGroup& group, std::span<const CAutoGroup::MemberChange> changes);
    // The same merged in key order with the parent's bits at the other slots.
    void AppendBits(const CAutoGroup& group, std::span<const CAutoGroup::MemberChange> changes,
                    std::span<const CAutoGroup::LessonBit> parentBits, std::span<const uint32_t> slots);

    std::vector<CAutoIDInfo*> m_records;
    std::vector<std::pair<CAutoIDInfo*, CAutoGroup::MemberChange>> m_lessons;
    // Open addressing over the groups' addresses, each with its place in m_groups; a power of two long,
    // grown as needed.
    std::vector<std::pair<const CAutoGroup*, size_t>> m_places =
        std::vector<std::pair<const CAutoGroup*, size_t>>(16, {nullptr, 0});
    // Per place in m_groups, its entry of m_places, while the groups stay as placed.
    std::vector<size_t> m_usedEntries;
    // The places of each record's scored groups, and per lesson its record's index in m_records.
    std::vector<size_t> m_recordPlaces;
    std::vector<size_t> m_recordEnds;
    std::vector<size_t> m_lessonRecords;
    // The groups of the exclusive objects, with repeats, and then every group once.
    std::vector<CAutoGroup*> m_objectGroups;
    std::vector<CAutoGroup*> m_groups;
    // Each group's run of changes ends at its entry of m_ends.
    std::vector<CAutoGroup::MemberChange> m_changes;
    std::vector<size_t> m_ends;
    // Per slot of CollectChild, whether its groups are placed before its walk.
    std::vector<char> m_placedSlots;
    // CollectChild's: the slots' groups; per group the count of the slots that affect it under each
    // and its last visit (the slot's place times two, plus one under the move); and the move's lessons
    // at the slots by group.
    std::vector<CAutoGroup*> m_slotGroups;
    std::vector<size_t> m_parentHits;
    std::vector<size_t> m_moveHits;
    std::vector<size_t> m_lastVisits;
    std::vector<size_t> m_slotCounts;
    std::vector<std::pair<size_t, CAutoGroup::MemberChange>> m_choiceLessons;
    std::vector<size_t> m_runStarts;
    std::vector<char> m_parentTouched;
    std::vector<size_t> m_touchedParents;
    // Per place, the group's place in the parent, or CAutoScoredMove::kNoPlace.
    std::vector<size_t> m_parentPlaces;
    std::vector<char> m_byBits;
    std::vector<CAutoGroup::LessonBit> m_bits;
    std::vector<size_t> m_bitEnds;
    std::vector<CAutoGroup::LessonBit> m_lessonBits;
    std::vector<Score> m_scores;
    std::vector<Score> m_changed;
    const CAutoSlotGrid* m_grid = nullptr;
    CAutoPattern m_lessonPatterns[2] = {CAutoPattern(nullptr), CAutoPattern(nullptr)};
};
