#pragma once
// The enumerator of one node of the search: the changes of its target group that could repair the
// target instance, over the enumerator's own copy of the node's move, nearest first. It walks the
// positions of the target's scope (a day, a lesson of a day, or the one position of a pattern
// scope), at each the patterns that the value trees of the target and of its related instances admit,
// turns each pattern into a choice of slots to give up and sets of slots to fill, scores each choice's
// current combination with its owner's scoring and serves the best one move at a time, keeping no
// more evaluated choices than the group has slots.
//
// Its placement: the per-slot costs built once a slot is asked about, and a choice turned into the
// cells of each of its combinations, depth-first and cheapest first. The enumeration of a choice
// suspends after every complete combination with its levels of alternatives kept, and resumes from
// them, or by replaying the indexes of its path when they are gone; a stop request of the engine
// ends it at the next alternative, and ends the enumerator.
// (AutoEnumPosition.cpp: the tables and the choices served; AutoEnumPositionWalk.cpp: positions,
// patterns and choices built; AutoEnumPositionPlace.cpp: the combinations.)

#include "engine/patterns/AutoBitTreeWalker.h"
#include "engine/AutoCells.h"
#include "engine/AutoCellsDelAdd.h"
#include "engine/AutoCellsRecording.h"
#include "engine/AutoConflicts.h"
#include "engine/containers/AutoCostHeap.h"
#include "engine/AutoExObjectInfo.h"
#include "engine/containers/AutoFlatMap.h"
#include "engine/AutoIDInfo.h"
#include "engine/time/AutoMapTimeSlot.h"
#include "engine/patterns/AutoPattern.h"
#include "engine/patterns/AutoRunControl.h"
#include "engine/patterns/AutoScore.h"
#include "engine/AutoScoredMove.h"
#include "engine/time/AutoTimeSlot.h"
#include "engine/patterns/AutoValueArray.h"
#include "foundation/data/DataPriorityQueue.h"
#include "platform/win/BaseTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

class CAutoBestFirst;
class CAutoBitTree;
class CAutoConstraint;
class CAutoConstraintInstance;
class CAutoEngine;
class CAutoExObjectInfo;
class CAutoGroup;
class CAutoIDInfo;
class CAutoMove;

class CAutoEnumPosition : public CAutoRunControl {
public:
    // A position, pattern or walker not taken.
    static constexpr int kNone = 32000;

    struct CAutoAlternatives;

    // One choice: its cells record the current combination relative to the base move.
    struct CAutoChooseData {
        explicit CAutoChooseData(CAutoCellsDelAdd* baseMove) : m_cells(baseMove) {}
        CAutoChooseData(const CAutoChooseData&) = delete;
        CAutoChooseData& operator=(const CAutoChooseData&) = delete;
        ~CAutoChooseData();
        // The innermost level given up, its undo mark ended; and every level, innermost first.
        void CloseInnermost();
        void CloseAll();
        // Emptied for a choice made later, over no parent: the storage of its lists and levels stays,
        // and its cells' slots go to the spares.
        void Empty(CAutoCellsDelAdd::SpareDeltas& spares);

        // Each set lists alternative slots of which one must receive a lesson of the group.
        std::vector<std::vector<CAutoTimeSlot>> m_addSets;
        std::vector<CAutoTimeSlot> m_deleteSlots;
        CAutoCellsDelAdd m_cells;
        // The index taken at each level of the combination.
        std::vector<int> m_stack;
        size_t m_replayPosition = 0;
        // The next run goes on from the combination served last: from the levels it suspended, or
        // else by walking the recorded path again.
        bool m_replay = false;
        // The levels of alternatives the last run suspended with, innermost last, each with its undo
        // mark over the cells; the storage of those past the depth is kept for the next levels.
        std::vector<std::unique_ptr<CAutoAlternatives>> m_levels;
        size_t m_depth = 0;
        bool m_suspended = false;
        // Where it came from: the group's time scale, the position, the old bits and the new pattern.
        int m_timeScale = kNone;
        int m_day = kNone;
        int m_lesson = kNone;
        uint32_t m_oldValue = kNone;
        uint32_t m_newPattern = kNone;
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

    // A level of alternatives of the combination being placed; its kind says what an alternative is
    // and which fields it reads.
    struct CAutoAlternatives {
        enum Kind { kSetSlots, kCandidates, kRemovals, kSpanDays, kWindows, kObjects };
        Kind m_kind = kSetSlots;
        int m_level = 0;
        CAutoIDInfo* m_pRecord = nullptr;
        CAutoTimeSlot m_slot;
        int m_collection = -1;
        int m_part = 0;
        // The level after the candidates' is closed.
        bool m_nextClosed = false;
        // The removals, the span days' starts or the windows.
        std::vector<CAutoTimeSlot> m_slots;
        std::vector<CAutoExObjectInfo*> m_objects;
        std::optional<CAutoChoice> m_choice;
        std::optional<CAutoCellsDelAdd::UndoMark> m_mark;
    };

    static constexpr int kCombinationReady = 0;
    static constexpr int kNoCombination = 1;

    // The node of the move, its score stored in the copy; the creator takes the first reference and
    // advances it.
    CAutoEnumPosition(CAutoBestFirst* owner, CAutoConstraintInstance* target, const CAutoMove& baseMove,
                      const CAutoScore& score);
    // The placement alone, for choices made by hand: it is never advanced.
    CAutoEnumPosition(CAutoEngine* engine, CAutoGroup* group, const CAutoMove& baseMove);
    CAutoEnumPosition(const CAutoEnumPosition&) = delete;
    CAutoEnumPosition& operator=(const CAutoEnumPosition&) = delete;
    virtual ~CAutoEnumPosition();

    // The first call takes the group's cells per slot; every call serves the next choice: a fresh one,
    // or the one served last moved on to its next combination. Without one the enumerator is finished.
    void Advance();
    // The current choice's move, with one reference for the caller; the next advance moves the choice
    // on. Only for an enumerator that is not finished.
    CAutoMove* NextMove();
    // The best queued choice's score, the none score without one.
    CAutoScore BestChoiceScore() const;
    bool IsFinished() const { return m_finished; }
    bool IsExhausted() const { return m_exhausted; }
    int GetChoiceCount() const { return m_choices.GetCount(); }
    // The choices the enumerator keeps evaluated at most: the slots of the group's time scale, or of
    // the week when it uses every one.
    int GetTargetCount() const;

    void AddRef();
    // The release that reaches 0 deletes the enumerator.
    void Release();

    bool ContinueRun() const override;

    // The group's cells per slot, what every record of the group costs at each slot where it may go
    // (with the exclusive objects it needs, whose costs are kept as they are asked for), and per slot
    // the records that may take a lesson there, cheapest first: every slot's at once, for choices made
    // by hand. An advanced enumerator makes a slot's costs and candidates on the first question, as its
    // choices ask about a few of the group's slots.
    void Initialize();
    // The choice's next combination in its cells, or none; a stop request gives none.
    int RunChoice(CAutoChooseData& choice);

    CAutoMove* GetBaseMove() const { return m_pBaseMove; }
    CAutoMapTimeSlot<std::vector<CAutoIDInfo*>>& GetCandidates() { return m_candidates; }

private:
    using Objects = std::vector<CAutoExObjectInfo*>;
    // A slot's objects asked for so far, by number, so that candidates of equal cost come in the same
    // order on every run; kNoCost where the object is not possible. None are at a slot outside the
    // group's.
    struct ObjectCosts {
        bool m_checked = false;
        bool m_groupSlot = false;
        CAutoFlatMap<CAutoExObjectInfo*, int, CAutoExObjectOrder> m_costs;
    };
    using RecordCosts = CAutoConflicts<CAutoIDInfo, CAutoRecordOrder>;
    using ChoiceQueue = CDataPriorityQueue<CAutoChooseData*, CAutoScore, CAutoChooseData*>;
    using Trees = std::vector<const CAutoBitTree*>;

    // The choices served (AutoEnumPosition.cpp).
    void Refill();
    void TopUp();
    std::unique_ptr<CAutoChooseData> NextChoice();
    // A choice over the base move, one of the thread's spares or of the shared ones when there are any.
    std::unique_ptr<CAutoChooseData> TakeChoice() const;
    // The choice, queued no more, kept among the thread's spares; a batch of them goes to the shared
    // ones when the thread's are full, and is deleted when those are full too.
    static void GiveBack(CAutoChooseData* choice);
    void DropChoice(CAutoChooseData* choice);
    // The choice's next combination copied into the move; false, the choice given back, when it has none.
    bool PrepareChoice(CAutoChooseData* choice, CAutoMove& move);
    // The choice's next combination scored and queued; false, the choice given back, when it has none.
    bool EvaluateChoice(CAutoChooseData* choice);
    // A new move with one reference for the caller, or null.
    CAutoMove* MakeMove(const CAutoChooseData& choice) const;
    // The base move with the choice applied, into whatever the move held; false when the choice was
    // expanded from the base already or hit a stop bit.
    bool FillMove(const CAutoChooseData& choice, CAutoMove& move) const;
    uint64_t GetDecisionKey(int day, int lesson, uint32_t pattern) const;

    // Positions and patterns (AutoEnumPositionWalk.cpp).
    bool NextPosition();
    bool WalkPatterns();
    void EndPatternPhase();
    // The position after the current one that the scope visits and that is accepted.
    bool AdvancePosition();
    bool SetupPosition();
    bool SetupWalkers(int targetIndex, int depthLimit);
    bool IsRelated(const CAutoConstraintInstance& other) const;
    std::vector<int> CollectTargetValues(const CAutoConstraintInstance& instance, int targetIndex, bool related) const;
    // False when the instance wants no value there.
    bool MakeTreeGroup(const CAutoConstraintInstance& instance, int targetIndex, bool related, Trees& out) const;
    bool ApplyPattern();
    bool BuildChoice(CAutoChooseData& choice);
    void BuildCellChoice(CAutoChooseData& choice, int day, const CAutoLesPattern& entry) const;
    void BuildDaysChoice(CAutoChooseData& choice, const CAutoBitPattern& days) const;
    void BuildLessonsChoice(CAutoChooseData& choice, const CAutoBitPattern& lessons) const;
    void BuildNamesChoice(CAutoChooseData& choice, const CAutoBitPattern& names) const;
    // A day, lesson or name switched on opens an add set of its slots; switched off, it gives up those
    // the group occupies. The slots are given to the visit that the call passes.
    template <class Slots>
    void AddUnit(CAutoChooseData& choice, bool on, const Slots& slots) const;
    bool IsOccupied(const CAutoTimeSlot& slot) const;
    int GetLessonCount(int day) const;
    int GetMeasuredWidth() const;

    // The visit at every slot of the group's time scales, day by day and lesson by lesson.
    template <class Visit>
    void ForEachGroupSlot(Visit visit) const;
    // The group's cells per slot; GetRecordSlots' answers forgotten.
    void CollectSlotCells();
    // The slot's record costs and its candidates, cheapest first, each made on its first question.
    const RecordCosts& RecordCostsAt(const CAutoTimeSlot& slot);
    const std::vector<CAutoIDInfo*>& CandidatesAt(const CAutoTimeSlot& slot);
    // The record's cost at the slot with its exclusive collections'; false when a collection has no
    // free object there.
    bool GetCandidateCost(CAutoIDInfo* record, const CAutoTimeSlot& slot, int& cost);
    // What the object's group holds at a slot of the group's time scales under the base move, worked
    // out on the first question: a position asks for the few objects its records may use, of all the
    // engine's. False when the object is not possible there: not the engine's, occupied, or the slot
    // outside the group's.
    bool GetObjectCost(CAutoExObjectInfo* object, const CAutoTimeSlot& slot, int& cost);
    bool IsGroupSlot(const CAutoTimeSlot& slot) const;

    // The choice's cells cleared and its delete slots' cells deleted; false at a stop bit.
    bool StartFromDeletions();
    // The steps between two levels of alternatives end in a failure, which the level below restores
    // and moves on from, a new level opened, or a complete combination.
    enum class Step { kFailed, kOpened, kComplete };
    // From the step on, level after level, until a combination is complete (true) or every level is
    // exhausted or a stop request comes.
    bool Place(Step step);
    bool Stopped();
    // The storage for the level after the innermost; its lists are empty.
    CAutoAlternatives& NextAlternatives();
    Step Open(CAutoAlternatives& alternatives, CAutoAlternatives::Kind kind, int count, bool marked);
    Step TryAlternative(CAutoAlternatives& alternatives, int index);
    Step NextLevel(int level);
    // The level fails whatever is tried there: none of its slots has a candidate or a lesson the
    // combination added. Levels past the last are never closed.
    bool IsClosed(int level);
    // A placement of the record covering the slot adds no lesson at any slot of the closed level: it
    // keeps to the slot's day, and none of the level's slots there lies among its lessons.
    bool LeavesClosed(int level, CAutoIDInfo* record, const CAutoTimeSlot& slot) const;
    // The level is closed, and the record's block at the first slot keeps to its day and adds no
    // lesson at any of the level's slots.
    bool BlockLeavesClosed(int level, CAutoIDInfo* record, const CAutoTimeSlot& first);
    Step Alternative(int level, const CAutoTimeSlot& slot);
    Step PlaceCandidate(int level, CAutoIDInfo* record, const CAutoTimeSlot& slot);
    // The first slots of the record's present placements that the combination left alone, in day and
    // lesson order.
    void CollectRemovals(CAutoIDInfo* record, int timeScale, std::vector<CAutoTimeSlot>& out);
    // The slots whose cells hold the record, by day, time scale and lesson.
    const std::vector<CAutoTimeSlot>& GetRecordSlots(CAutoIDInfo* record);
    Step PlaceOnDays(int level, CAutoIDInfo* record, const CAutoTimeSlot& slot);
    Step PlaceAt(int level, CAutoIDInfo* record, const CAutoTimeSlot& slot);
    // The window's lessons with their chain's required objects, then the alternatives' first level.
    Step PlaceWindow(int level, CAutoIDInfo* record, const CAutoTimeSlot& first);
    // The window's lessons and the required objects of its chain from the start on; false when they
    // fail. Any member is true when the lessons removed nothing and met nothing already there.
    bool PlaceBlock(int level, CAutoIDInfo* record, const CAutoTimeSlot& first, CAutoIDInfo* start,
                    const CAutoTimeSlot& at, bool& anyMember);
    // The chain's first member and where it goes for the record's block at the first slot; false
    // when that is no slot.
    bool FindChainStart(CAutoIDInfo* record, const CAutoTimeSlot& first, CAutoIDInfo*& start,
                        CAutoTimeSlot& at) const;
    // The starts of the record's blocks that cover the slot and have a cost at every lesson,
    // cheapest first.
    void CollectWindows(CAutoIDInfo* record, const CAutoTimeSlot& slot, std::vector<CAutoTimeSlot>& out);
    // Pass 0 takes the required objects of the chain's members, pass 1 one of each set of alternatives
    // and then the remaining add sets. The collection is the last one handled, -1 for none yet; the
    // part counts the span days. Pass 0 opens no level: it completes or fails.
    Step PlaceLinked(int pass, int level, CAutoIDInfo* record, const CAutoTimeSlot& slot, int collection, int part);
    Step PlaceNextMember(int pass, int level, CAutoIDInfo* record, const CAutoTimeSlot& slot, int part);
    // The collection's objects free over the record's block at the slot, cheapest first; false when
    // none is, or when a required one is not.
    bool CollectObjects(CAutoIDInfo* record, const CAutoTimeSlot& slot, int collection, Objects& out);
    Step TakeAll(int level, CAutoIDInfo* record, const CAutoTimeSlot& slot, int collection, int part,
                 const Objects& objects);
    int AddUse(CAutoIDInfo* record, const CAutoTimeSlot& slot, int collection, CAutoExObjectInfo* object);
    CAutoCellsDelAdd& Cells() { return m_pChoice->m_cells; }

    bool m_initialized = false;
    bool m_finished = false;
    bool m_exhausted = false;
    CAutoBestFirst* m_pOwner = nullptr;
    CAutoConstraintInstance* m_pTarget = nullptr;
    CAutoConstraint* m_pConstraint = nullptr;
    CAutoEngine* m_pEngine;
    CAutoGroup* m_pGroup;
    CAutoMove* m_pBaseMove;
    // The base move's scoring, which its choices' start from; shared with the moves made from it.
    std::shared_ptr<CAutoScoredMove> m_pScoredBase = std::make_shared<CAutoScoredMove>();
    // Under the base move: the group's lessons, the constraint's view of them, the target's values.
    CAutoPattern m_current;
    CAutoPattern m_measured;
    CAutoValueArray m_values;
    // The target's values with one day's pattern changed, in storage kept from one pattern to the next.
    CAutoValueArray m_changedValues;
    // The target's score of a day scope's position under the base move, which its patterns must lower.
    CAutoScore m_presentScore;
    // 1 walker A, 0 walker B, kNone outside a pattern phase.
    int m_walkerSelector = kNone;
    CAutoBitTreeWalker m_walkerA;
    CAutoBitTreeWalker m_walkerB;
    int m_day = kNone;
    int m_lesson = kNone;
    // The position was accepted and its patterns not yet walked.
    bool m_positionOpen = false;
    uint32_t m_oldValue = kNone;
    uint32_t m_startPattern = kNone;
    uint32_t m_pattern = kNone;
    int m_changes = kNone;
    CAutoPattern m_candidate;
    CAutoChooseData* m_pCurrentChoice = nullptr;
    // Best first; each choice leaving it is given back.
    ChoiceQueue m_choices{false};
    volatile LONG m_references = 0;
    CAutoCells m_slotCells;
    static constexpr int kNoCost = -1;
    CAutoMapTimeSlot<ObjectCosts> m_objectCosts;
    CAutoMapTimeSlot<RecordCosts> m_recordCosts;
    CAutoMapTimeSlot<std::vector<CAutoIDInfo*>> m_candidates;
    CAutoCostHeap<CAutoIDInfo*> m_candidateHeap;
    // GetRecordSlots' answers, made on the first question: a few records of the group are asked for
    // again and again.
    std::unordered_map<CAutoIDInfo*, std::vector<CAutoTimeSlot>> m_recordSlots;
    // The blocks of lessons, by record and first slot, that a forbidden lesson refused.
    std::set<std::pair<const CAutoIDInfo*, uint32_t>> m_forbiddenBlocks;
    CAutoChooseData* m_pChoice = nullptr;
    bool m_stopped = false;
    // The last block placed at each level, with what it read and left: the combinations after it
    // mostly place the same block again over cells that differ only where it does not look.
    struct PlacedBlock {
        CAutoIDInfo* m_pRecord = nullptr;
        uint32_t m_first = 0;
        // Its lessons removed and met nothing, so that another member of its Simultaneously chain
        // at the first slot's time scale places the same lessons in another order.
        bool m_anyMember = false;
        // Its chain's members offer no alternative objects: the walk for them would only repeat the one
        // for their required objects, which the block passed.
        bool m_choosesNothing = false;
        CAutoCellsRecording m_recording;
    };
    // The block placed last at the level is the record's at the first slot, over cells that it would
    // read the same.
    bool ReplaysBlock(const PlacedBlock& placed, CAutoIDInfo* record, const CAutoTimeSlot& first);
    // A thread's blocks, for the enumerator and choice it ran last while their runs resume.
    struct PlacedBlocks {
        const CAutoEnumPosition* m_pOwner = nullptr;
        const CAutoChooseData* m_pChoice = nullptr;
        std::vector<PlacedBlock> m_levels;
    };
    PlacedBlocks* m_pPlacedBlocks = nullptr;
    // Each is drained before the placement goes a level deeper.
    CAutoCostHeap<CAutoTimeSlot> m_windowHeap;
    CAutoCostHeap<CAutoExObjectInfo*> m_objectHeap;
    // Lent to the choice being placed.
    CAutoCellsDelAdd::SpareDeltas m_spareDeltas;
    // What delete slots asked for left of the cells, kept by each thread for the last sets of delete
    // slots of its enumerators: a choice replayed, or another of the same slots, copies it instead of
    // deleting a large set's lessons and uses again.
    struct Deletions {
        uint64_t m_owner = 0;
        std::vector<CAutoTimeSlot> m_slots;
        int m_checkConflicts = 0;
        int m_checkPatterns = 0;
        bool m_stopped = false;
        std::unique_ptr<CAutoCellsDelAdd> m_pCells;
    };
    struct KeptDeletions {
        std::vector<Deletions> m_sets;
        // The set replaced next once they are all taken.
        size_t m_next = 0;
    };
    // The deletions kept for the choice's delete slots over its cells' parent, or null.
    const Deletions* FindDeletions(const KeptDeletions& kept) const;
    static uint64_t TakeSerial();
    // Unique in the process, so that no later enumerator takes this one's kept deletions.
    const uint64_t m_serial = TakeSerial();
};
