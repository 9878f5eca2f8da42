#pragma once
// The combinations search: other places for what the user selected in the timetable view (moves and
// swaps of lessons, lessons that fill an empty cell, places for an activity not yet scheduled, other
// rooms for a lesson), as chains of up to five steps. A step moves one group of lessons; what is in
// the way there is lifted out and placed by the following steps. The search deepens one level at a
// time on a worker thread of its own and posts each complete chain to the combinations window at
// once, up to 500; with the enrolment option each chain is scored by the enrolment search.
//
// The worker never writes to the document: each step works on schedules of its own over its parent's,
// the root's over the document's. It reads the document and the institution under the document's
// read lock, one piece of a step at a time, never while it posts. Apply replays a kept chain into the
// document on the window's thread, inside the window's step.

#include "engine/combinations/SchedCombination.h"
#include "foundation/data/DataObjs.h"
#include "foundation/threads/UtilThreadSafeBase.h"
#include "model/SchedFilter.h"
#include "platform/gdi/handles/GdiTypes.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/cells/SchedCellPtr.h"

#include <atomic>
#include <memory>
#include <vector>

class CAutoEngineView;
class CSchedCombinationsWindow;
class CVantorAppThread;
class CVantorDoc;
struct CSchedCellLength;
class CSchedTime;

class CSchedCombinations final : public CUtilThreadSafeBase {
public:
    // Kind flags; Moves and Swaps go together, every other kind alone. Enrolment is an option.
    enum : int {
        kMoves = 1,
        kSwaps = 2,
        kFillGap = 4,
        kFillCell = 8,
        kScheduling = 16,
        kEnrolment = 32,
        kRooms = 64,
    };
    static constexpr int kMostReported = 500;
    static constexpr int kLevels = 5;
    static constexpr int kLastMinute = 2880;

    // window may be null: nothing is posted then.
    CSchedCombinations(CAutoEngineView& view, int kinds, CSchedCombinationsWindow* window);
    ~CSchedCombinations() override;

    // Each takes the browse and its filter and the root's pending cells, and starts the worker.
    void StartForCells(const CSchedBrowse& browse, const CSchedCellPtr& cells);
    void StartForEmptyCells(const CSchedBrowse& browse, const CDataObjs& objects, const CSchedFilter& filter);
    void StartForActivity(const CSchedBrowse& browse, const CDataObj& activity);
    void StartForRooms(const CSchedBrowse& browse, const CSchedCellPtr& cells);

    // The chain from the root's first step to the combination, replayed into the document's schedules,
    // inside the step the window opened; with the enrolment option the view enrols the students again.
    void Apply(const CSchedCombination& combination, const RECT& rect);

    CVantorDoc& GetDocument() const { return m_document; }
    const CSchedBrowse& GetBrowse() const { return m_browse; }
    int GetKinds() const { return m_kinds; }
    bool IsEnrolling() const { return m_enrol; }
    int GetSearchId() const { return m_searchId; }
    const CSchedCombination& GetRoot() const { return m_root; }
    int NextCombinationId() { return m_idCounter++; }

    // The students the enrolment option enrols; filled before the search starts.
    CDataObjs m_students;

private:
    struct CTry {
        CSchedCellPtr group;
        std::vector<CSchedTime> targets;
        int status = 0;
    };

    static int FindCombinationsThread(CVantorAppThread* thread, CSchedCombinations* search);
    // Posts the end, whether the search ran or was stopped before it began.
    static int EndCombinationsThread(CVantorAppThread* thread, CSchedCombinations* search);
    void OnStopRequested() override;
    // Inside a long check under the read lock: lets a waiting edit take the document, then reads on.
    void LetEditsIn();
    bool IsStopped() const { return m_stop.load(std::memory_order_relaxed); }
    bool IsFull() const { return m_root.m_reported >= kMostReported; }
    void Begin(const CSchedBrowse& browse);
    void Start();
    void Run();
    // The objects whose requests the enrolment takes: the terms the browse shows.
    const CDataObjs& GetEnrolmentObjects() const { return m_filter.m_terms; }

    void SearchFrom(int depth, CSchedCombination& combination);
    // groups: how many groups are still to place, this one among them.
    void MoveGroup(int depth, CSchedCombination& combination, const CSchedCellPtr& group, int groups);
    // The group's targets on the day that the step may take.
    std::vector<CTry> CollectMoves(int depth, CSchedCombination& combination, const CSchedCellPtr& group, int groups,
                                   const CDataObj& day);
    void FillGroup(int depth, CSchedCombination& combination, const CSchedCellPtr& gap);
    void ChangeRooms(int depth, CSchedCombination& combination, const CSchedCellPtr& group);
    // The times of the periods from the lesson on, on the day and the following days the cells span;
    // false when a period is missing or a break, or no following day has that period.
    bool GetLessonTimes(const CSchedCellPtr& cells, const CSchedCellLength& length, const CDataObj& day, int lesson,
                        std::vector<CSchedTime>& times);
    // The OR of the statuses of the times, which the combination's store works out for the group.
    int GetStatus(CSchedCombination& combination, const CSchedCellPtr& group, const std::vector<CSchedTime>& times);
    bool IsTargetAcceptable(int depth, const CSchedCellPtr& group, const std::vector<CSchedTime>& times, int status) const;
    void TryPlacement(int depth, CSchedCombination& combination, const CTry& placement, const CSchedCellPtr& fill);
    void AddStep(int depth, CSchedCombination& parent, const CSchedCellPtr& from, const CSchedCellPtr& fill,
                 const CSchedCellPtr& to, const CSchedCellPtr& fillCells);
    // The lessons of the new step placed and lifted out in its schedules, its pending cells; false
    // when the place would lift out a fixated lesson or send a lesson back where the chain took it from.
    bool PlaceStep(CSchedCombination& step, CSchedCombination& parent, const CSchedCellPtr& from,
                   const CSchedCellPtr& fill, const CSchedCellPtr& to, const CSchedCellPtr& fillCells);
    static bool CanDisplace(const CSchedCombination& parent, const CSchedCellPtr& displaced, const CSchedCellPtr& to);
    static bool IsSwap(const CSchedCombination& combination);
    void Enrol(CSchedCombination& step);
    void Report(CSchedCombination& step);

    CVantorDoc& m_document;
    CSchedCombinationsWindow* const m_window;
    const int m_kinds;
    const bool m_enrol;
    std::atomic<bool> m_stop = false;
    int m_searchId = 0;
    int m_idCounter = 0;
    CSchedBrowse m_browse;
    CSchedFilter m_filter;
    int m_level = 0;
    CSchedCombination m_root;
    // Every combination in a reported chain, each after those that lie over it.
    std::vector<std::unique_ptr<CSchedCombination>> m_kept;
};
