#pragma once
// The enumerator of one node of the search: the changes of its target group that could repair the
// target instance, over the enumerator's own copy of the node's move. This is its placement: the
// per-slot costs built once, and a choice (slots to give up, sets of slots of which one must gain a
// lesson) turned into the cells of each of its combinations, depth-first and cheapest first. The
// enumeration of a choice suspends after every complete combination and resumes by replaying the
// indexes of its path; a stop request of the engine ends it at the next alternative.
// (AutoEnumPosition.cpp: the tables; AutoEnumPositionPlace.cpp: the combinations.)

#include "engine/AutoCells.h"
#include "engine/AutoCellsDelAdd.h"
#include "engine/AutoConflicts.h"
#include "engine/AutoMapTimeSlot.h"
#include "engine/AutoTimeSlot.h"

#include <vector>

class CAutoEngine;
class CAutoExObjectInfo;
class CAutoGroup;
class CAutoIDInfo;
class CAutoMove;

class CAutoEnumPosition {
public:
    // One choice: its cells record the current combination relative to the base move.
    struct CAutoChooseData {
        explicit CAutoChooseData(CAutoCellsDelAdd* baseMove) : m_cells(baseMove) {}

        // Each set lists alternative slots of which one must receive a lesson of the group.
        std::vector<std::vector<CAutoTimeSlot>> m_addSets;
        std::vector<CAutoTimeSlot> m_deleteSlots;
        CAutoCellsDelAdd m_cells;
        // The index taken at each level of the combination.
        std::vector<int> m_stack;
        size_t m_replayPosition = 0;
        // The next run walks the recorded path again and then moves on from its end.
        bool m_replay = false;
    };

    // One level of the combination: the alternatives from 0 to the count, recorded in the choice.
    class CAutoChoice {
    public:
        CAutoChoice(CAutoChooseData& choice, int count);
        // False, the level closed, when it is exhausted.
        bool Next(int& index);

    private:
        CAutoChooseData& m_choice;
        int m_count;
    };

    static constexpr int kCombinationReady = 0;
    static constexpr int kNoCombination = 1;

    // The base move is copied.
    CAutoEnumPosition(CAutoEngine* engine, CAutoGroup* group, const CAutoMove& baseMove);
    CAutoEnumPosition(const CAutoEnumPosition&) = delete;
    CAutoEnumPosition& operator=(const CAutoEnumPosition&) = delete;
    virtual ~CAutoEnumPosition();

    // The group's cells per slot, what every exclusive object and every record of the group costs at
    // each slot where it may go, and per slot the records that may take a lesson there, cheapest first.
    void Initialize();
    // The choice's next combination in its cells, or none; a stop request gives none.
    int RunChoice(CAutoChooseData& choice);

    CAutoMove* GetBaseMove() const { return m_pBaseMove; }
    CAutoMapTimeSlot<std::vector<CAutoIDInfo*>>& GetCandidates() { return m_candidates; }

private:
    using Objects = std::vector<CAutoExObjectInfo*>;

    // The visit at every slot of the group's time scales, day by day and lesson by lesson.
    template <class Visit>
    void ForEachGroupSlot(Visit visit) const;
    void CollectSlotCells();
    void CollectObjectCosts();
    void CollectRecordCosts();
    void CollectCandidates();
    // The record's cost at the slot with its exclusive collections'; false when a collection has no
    // free object there.
    bool GetCandidateCost(CAutoIDInfo* record, const CAutoTimeSlot& slot, int& cost);

    // The steps of a combination; each restores the choice's cells when it fails.
    bool Stopped();
    bool NextLevel(int level);
    bool Level(int level);
    bool Alternative(int level, const CAutoTimeSlot& slot);
    bool PlaceCandidate(int level, CAutoIDInfo* record, const CAutoTimeSlot& slot);
    // The first slots of the record's present placements that the combination left alone, in day and
    // lesson order.
    void CollectRemovals(CAutoIDInfo* record, int timeScale, std::vector<CAutoTimeSlot>& out) const;
    bool PlaceOnDays(int level, CAutoIDInfo* record, const CAutoTimeSlot& slot);
    bool PlaceAt(int level, CAutoIDInfo* record, const CAutoTimeSlot& slot);
    // The starts of the record's blocks that cover the slot and have a cost at every lesson,
    // cheapest first.
    void CollectWindows(CAutoIDInfo* record, const CAutoTimeSlot& slot, std::vector<CAutoTimeSlot>& out);
    // Pass 0 takes the required objects of the chain's members, pass 1 one of each set of alternatives
    // and then the remaining add sets. The collection is the last one handled, -1 for none yet; the
    // part counts the span days.
    bool PlaceLinked(int pass, int level, CAutoIDInfo* record, const CAutoTimeSlot& slot, int collection, int part);
    bool PlaceNextMember(int pass, int level, CAutoIDInfo* record, const CAutoTimeSlot& slot, int part);
    // The collection's objects free over the record's block at the slot, cheapest first; false when
    // none is, or when a required one is not.
    bool CollectObjects(CAutoIDInfo* record, const CAutoTimeSlot& slot, int collection, Objects& out);
    bool ChooseOne(int level, CAutoIDInfo* record, const CAutoTimeSlot& slot, int collection, int part,
                   const Objects& objects);
    bool TakeAll(int level, CAutoIDInfo* record, const CAutoTimeSlot& slot, int collection, int part,
                 const Objects& objects);
    int AddUse(CAutoIDInfo* record, const CAutoTimeSlot& slot, int collection, CAutoExObjectInfo* object);
    CAutoCellsDelAdd& Cells() { return m_pChoice->m_cells; }

    CAutoEngine* m_pEngine;
    CAutoGroup* m_pGroup;
    CAutoMove* m_pBaseMove;
    CAutoCells m_slotCells;
    CAutoMapTimeSlot<CAutoConflicts<CAutoExObjectInfo>> m_objectCosts;
    CAutoMapTimeSlot<CAutoConflicts<CAutoIDInfo>> m_recordCosts;
    CAutoMapTimeSlot<std::vector<CAutoIDInfo*>> m_candidates;
    CAutoChooseData* m_pChoice = nullptr;
    bool m_stopped = false;
};
