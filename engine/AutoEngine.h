#pragma once
// The automatic scheduling engine of one timetable view. Its constructor reads the document on the
// view's thread, as UpdateFromDocument does again after an edit, and builds the model in a fixed
// order: the days, time scales and slots of the week shown, then the rooms and equipment as exclusive
// objects. It never stops on a problem: each contradiction becomes a text, and with any the user is
// asked whether to continue. m_bReady then says whether the model may be used. Runs only move lessons between the model's slots; the engine owns
// every record in its maps and arrays and only refers to the document's objects.

#include "engine/AutoConstraints.h"
#include "engine/time/AutoDay.h"
#include "engine/AutoGroups.h"
#include "engine/patterns/AutoPattern.h"
#include "engine/AutoSearchTrace.h"
#include "engine/time/AutoSlotGrid.h"
#include "engine/time/AutoTimeScale.h"
#include "engine/time/AutoTimeSlot.h"
#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "foundation/threads/UtilThreadSafeBase.h"
#include "platform/mfc/values/String.h"
#include "schedule/cells/SchedCellPtr.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

class CAutoBestFirst;
class CAutoCellsDelAdd;
class CAutoConstraint;
class CAutoConstraintInstance;
class CAutoEjectionChains;
class CAutoKempeSwaps;
class CAutoEngineView;
class CAutoExObjectInfo;
class CAutoIDInfo;
class CAutoMove;
class CConstInstance;
class CInstances;
class CObj;
class CObjActivity;
class CObjSchool;
class CObjSet;
struct CSchedFilter;
class CSchedCell;
class CSchedCellPtr;
class CSchedLessons;
class CSchedTime;
class CSchedUndoDepth;
class CVantorAppThread;
class CVantorDoc;
struct CAutoCellEx;
struct CAutoDayLesson;
struct MSG;
struct CAutoExTypeInfo;

class CAutoEngine final : public CUtilThreadSafeBase, public CAutoSlotGrid {
public:
    // The engine's window property on the thread's main window, where its timers find it.
    static constexpr const wchar_t* kWindowProperty = L"___MerovaEngine___";
    static constexpr int kMostDays = 31;
    static constexpr int kMostLessonsPerDay = 20;
    // The answers of the contradictions question.
    static constexpr int kContinueAnswer = 800;
    static constexpr int kCancelAnswer = 801;
    // The link of a run's text that selects the first problem in the violations list.
    static constexpr int kFirstProblemAnswer = 802;
    // The run's timers on the thread's main window.
    static constexpr UINT_PTR kCountdownTimer = 15000;
    static constexpr UINT_PTR kElapsedTimer = 20091;

    // Builds the model for the view; the caller reads m_bReady afterwards and releases a refused
    // engine.
    explicit CAutoEngine(CAutoEngineView* view);
    ~CAutoEngine() override;

    // The building steps, in the constructor's order.
    void BuildDaysAndTimeScales();
    void BuildExclusiveObjects();
    void DeleteExclusiveObjects();
    // A record per schedulable activity and per chained set, with the scheduling kind and its
    // instances, and the lesson groups.
    void BuildActivities();
    void DeleteInfos();
    // The activity's lessons in the engine's week; its statistics' count when it names none there.
    int GetLessonsToSchedule(CObjActivity& activity);
    static int GetLessonLength(const CObjActivity& activity);
    static int GetSplitLimit(const CObjActivity& activity);
    // The activity's named periods are all breaks.
    static bool IsBreakActivity(CObjActivity& activity);
    // The groups of every resource the records use, directly or softly through its ancestors, per
    // online variant; the subject pairs, with students of the same records merged; every room and
    // piece of equipment, linked to its exclusive record.
    void BuildResourceGroups();
    void CollectGroupTimeScales();
    void ClearObjectGroupMaps();
    // Every record's neighbourhood: the records it may not share a time with; and with a switch time,
    // its online neighbourhood.
    void BuildConflictMaps();
    // Record to the records whose subjects may not overlap with its own.
    using SubjectConflicts = std::unordered_map<CAutoIDInfo*, std::vector<CAutoIDInfo*>>;
    void BuildSubjectConflicts(SubjectConflicts& out) const;
    // Not a period there, a period barred to the activity, a dated day the calendar takes out, a blocked
    // cell of the object (of a set's activities too) at its time, or outside the object's times.
    bool IsSlotForbidden(CObj& object, const CAutoTimeSlot& slot);
    // Outside the activity's own times or its set's, or of the other online state in a time scale
    // that has online periods; for a set, outside the set's times.
    bool IsOutsideActivityTimes(CObj& object, const CAutoTimeSlot& slot);
    // The period is blocked and the object an activity whose own times do not name it.
    bool HasDayRestriction(CObj& object, const CAutoTimeSlot& slot) const;
    // Every object's forbidden slots blocked in its group and forbidden to its records, and its days
    // without an allowed slot blocked.
    void ApplyBlocks(bool showProgress);
    // The sixteen kinds that measure cells, days and weeks, in their order.
    void CompileConstraints();
    // Every document instance compiled for the three lesson classes.
    void CompileDocumentConstraints(bool showProgress);
    // The instance of each compiled kind of its constraint in every group of its objects in the class
    // (0 all lessons, 1 frontal, 2 online); activities without a group there stand for their set's.
    void CompileInstance(CConstInstance* instance, int lessonClass);
    // After an edit of the document: the instances of every listed document instance compiled again,
    // and those whose document instance went or was unlisted removed.
    void RebuildInstances(bool showProgress);
    // The same for one document instance and class.
    void RebuildInstancesOf(CConstInstance* instance, int lessonClass);
    // Every compiled kind takes the document's constraint of its type code, and its name.
    void LinkDocumentConstraints();
    // Asked by the Constraints pane: the object's groups of the class hold no record.
    bool HasNoActivities(CObj* object, int lessonClass) const;
    // The object's group of the class; a subject's are those of its activities.
    void CollectGroups(CObj* object, int lessonClass, std::vector<CAutoGroup*>& out) const;
    // Every group empties its cells, or refreshes its instances.
    void ClearAllGroups();
    void RequeueAllGroups();
    // The document's cells of the engine's days go into the groups as one move; a cell that cannot be
    // kept becomes a text and stays out of the model, to be scheduled again.
    void LoadTimetable(bool showProgress);
    // After an edit of the document: the model built again as the constructor builds it, activities,
    // resources, blocks and cells as they are now, the texts of what could not be kept replacing the
    // last build's and asked about by no one. Without progress the status text stays as it was.
    void UpdateFromDocument(bool showProgress);
    // Whether the change step touched anything the model reads: cells, activities, electives,
    // constraint values, or a property of an object other than what it shows of itself.
    static bool IsAffectedBy(const CSchedUndoDepth& change);
    // Loaded periods per record, which its quantity counts.
    using LoadedCounts = std::unordered_map<const CAutoIDInfo*, int>;
    // The cell, found at its first period, into the move: by the record or by the twin of its length.
    bool LoadCell(CAutoIDInfo& record, const CAutoTimeSlot& slot, const CSchedCell& cell, CAutoMove& move,
                  LoadedCounts& loaded);
    // The record or its twin whose length the cell covers from the slot on and whose span days hold
    // it too, in pieces placements from the slot on (a record of one period fills a longer cell);
    // false, with the length or span text, for none.
    bool LoadFollowingPeriods(CAutoIDInfo& record, const CAutoTimeSlot& slot, const CSchedCell& cell,
                              CAutoIDInfo*& fitting, int& pieces);
    // False, with the resources text, when the cell chose objects that the activity does not offer.
    bool CheckCellResources(const CAutoIDInfo& record, const CSchedCell& cell);
    // A text for every teacher, student and class with more lessons to place than free cells.
    void CheckCapacity();
    // The question of the collected contradictions; its answer decides m_bReady.
    void ShowContradictions();
    // The move's cells stored in every group it changes, slot by slot; on the model's thread while no
    // worker searches.
    void ApplyMove(CAutoMove* move);
    // One worker's search of the queue, until it holds a solution, its keys reach their cap or a stop
    // is requested; it reads only the model, the moves and its own enumerators.
    void SearchLoop(CAutoBestFirst* queue);

    // One whole run over the included problems, worst first, under growing budgets, written back at
    // the end; on the model's thread, which it keeps serving.
    void Run(int filter);
    // On the model's thread, serves its messages, sending the document window's input to the solver
    // pane; on any other thread only reads the flag. False once a stop is requested.
    bool ContinueRun();
    // A move that lowers the total score, the caller's, or null: the problem searched by the workers
    // within the stage's budget; no worker is left when it returns.
    CAutoMove* SolveProblem(CAutoConstraintInstance* problem);
    // A worker's life: registered with the owner's thread, named, searching the queue.
    static int AutoFindSolutionThread(CVantorAppThread* owner, CAutoBestFirst* queue);
    // Processors minus one, at least one; the host may set its own count (0: the default again).
    int GetWorkerCount() const;
    void SetWorkerCount(int workers) { m_nWorkers = workers; }
    // The text of the elapsed time from 5 seconds on; empty before.
    static CString FormatElapsed(int seconds);
    // The Stop button, the window's closing and a lost connection end the run at its next check.
    void RequestRunStop() { m_bStopRequested.store(true, std::memory_order_release); }
    bool IsRunStopRequested() const { return m_bStopRequested.load(std::memory_order_acquire); }
    // A link chosen in the solver pane's message window.
    void OnHelpAnswer(int id);

    // The model into the document's timetable of the engine's days in one undoable step; attach
    // without write only marks the model written. Without a step nothing changes.
    void WriteBack(bool attach, bool write);
    // The record's cells at the slot, one per activity, unless a fixed cell of the document stays
    // there.
    void WriteBackCell(int id, int period, int day, int timeScale, const CAutoCellEx& cell);
    bool IsWrittenBack() const { return m_bWrittenBack; }

    // An index outside the model is a program error (the framework's invalid-argument failure).
    CAutoDayLesson& GetLessonRecord(int lesson, int day, int timeScale);
    const CAutoDayLesson& GetLessonRecord(const CAutoTimeSlot& place) const;
    const CSchedTime& GetLessonTime(const CAutoTimeSlot& place) const;
    // A bit per slot of the day that is a break period.
    uint32_t GetBreakBits(int timeScale, int day) const;
    // The minutes between the two slots' times, 0 when they touch or overlap.
    int GetGapMinutes(const CAutoTimeSlot& a, const CAutoTimeSlot& b) const;
    static int GetGapMinutes(const CSchedTime& first, const CSchedTime& second);
    // The first time scale built from the same time-scale object; -1 for none.
    int FindTimeScaleIndex(const CSchedLessons* lessons) const;
    // The record of a room or piece of equipment; null for anything else.
    CAutoExObjectInfo* FindExObject(const CDataObj& ref) const;

    // The status text replaced, or extended, and shown in the solver pane.
    void SetStatusText(const CString& text);
    void AppendStatusText(const CString& text);
    // Shown after the status text until replaced.
    void SetStatusSuffix(const CString& suffix);
    // The status text and suffix shown with the text after them, which is not kept.
    void ShowStatusWith(const CString& text);

    // The grid of places.
    int GetTimeScaleCount() const override { return m_nTimeScales; }
    int GetDayCount() const override { return m_nDays; }
    int GetLessonsPerDay() const override { return m_nLessonsPerDay; }
    int GetSlotNameCount() const override { return m_nSlotNames; }
    int GetDayWeight(int day) const override;
    int GetDayLessonCount(int timeScale, int day) const override;
    bool HasPeriod(const CAutoTimeSlot& slot) const override;
    bool HoldsSlot(const CAutoTimeSlot& slot) const override;
    CAutoTimeSlot GetNextSameName(const CAutoTimeSlot& slot) const override;
    CAutoTimeSlot GetPrevSameName(const CAutoTimeSlot& slot) const override;
    // Every day clear and defined: what a group's blocked or fixed lessons of a scale read until set.
    const CAutoPattern& GetEmptyDays() const { return m_emptyDays; }

    CVantorDoc* m_pDoc = nullptr;
    CAutoEngineView* m_pView = nullptr;
    int m_bReady = 1;
    // Contradictions in the order found.
    std::vector<CString> m_messages;
    int m_nNextTypeID = 1;
    int m_nNextExObjectID = 1;

    int m_nDays = 0;
    CDataObj m_week;
    CDataObjs m_dayObjs;
    std::vector<CAutoDay> m_days;
    int m_nLessonsPerDay = 0;
    int m_nSlotNames = 0;
    int m_nTimeScales = 0;
    // A deque, whose scales stay where they are as more are added.
    std::deque<CAutoTimeScale> m_timeScales;
    CAutoPattern m_emptyDays{this};
    bool m_bOnline = false;
    // Minutes to keep free between a frontal and an online activity; 0 unless partly online.
    int m_nOnlineGap = 0;

    std::map<long, std::unique_ptr<CAutoExTypeInfo>> m_exTypes;
    std::map<long, std::unique_ptr<CAutoExObjectInfo>> m_exInfos;
    std::unordered_map<const CObj*, CAutoExObjectInfo*> m_roomInfos;
    std::unordered_map<const CObj*, CAutoExObjectInfo*> m_equipmentInfos;
    CAutoExTypeInfo* m_pRoomType = nullptr;
    CAutoExTypeInfo* m_pEquipmentType = nullptr;

    // Before the groups, which go first: a group's instances leave the set as it goes.
    CAutoConstraints m_constraints;
    CAutoGroups m_groups{this};
    // The records go first: the groups and the compiled set only point at them.
    std::map<long, std::unique_ptr<CAutoIDInfo>> m_infos;
    int m_nNextInfoID = 1;
    // Resource object to its group: of all its records, of its frontal ones, of its online ones.
    std::array<std::unordered_map<const CObj*, CAutoGroup*>, 3> m_objGroups;
    // Subject, or its ancestor, to resource to their pair group, per variant as above.
    std::array<std::map<const CObj*, std::map<const CObj*, CAutoGroup*>>, 3> m_pairGroups;
    // The scheduling kind, made with the records.
    CAutoConstraint* m_pCellsConstraint = nullptr;

    CString m_statusText;
    CString m_statusSuffix;
    // The run repairs constraints only: a placement moves a lesson and never adds one that is missing.
    bool m_bConstraintsOnly = false;
    // The run's budget for one problem, and the seconds its timers counted.
    int m_nStageBudget = 0;
    int m_nElapsed = 0;
    int m_nCountdown = 0;
    // The engine's own cells, written back with the rest; neither sorted nor merging.
    CSchedCellPtr m_cells;
    // What the run's searches cost, for the host: the moves evaluated, the time spent seeding the
    // second queue, which no worker searches, the repairs the second queue found first, where a run of
    // several workers leaves the single worker's path, and what became of the last problem's moves.
    struct RunFigures {
        uint64_t evaluations = 0;
        int64_t secondSeedNanoseconds = 0;
        int secondRepairs = 0;
        CAutoSearchTrace lastSearch;
    };
    RunFigures m_runFigures;

private:
    // The building steps from the document's online switch to the capacity texts, and the model's
    // parts released, the records first, as a new engine has none.
    void BuildModel(bool showProgress);
    void ClearModel();
    // Step parts of BuildDaysAndTimeScales.
    void BuildDays();
    // False when the scale has no slot on the engine's days.
    bool BuildTimeScale(CAutoTimeScale& scale, int index);
    void LinkSameNames(CAutoTimeScale& scale, int index, const std::map<CString, int>& names);
    void BuildOverlaps();
    void BuildNearestMinutes();
    // Step parts of BuildExclusiveObjects.
    CAutoExTypeInfo* AddExType(int objKind, UINT phrase);
    CAutoExObjectInfo& AddExObject(CAutoExTypeInfo* type, CObj& obj, int capacity);
    // The objects of the kind not deleted, in creation order. Not through CObjs::GetAllRefs, whose list
    // looks each object up in those before it: thousands of activities.
    static std::vector<CObj*> LiveObjects(CObjSchool& school, int kind);
    // Step parts of BuildActivities.
    CAutoIDInfo* BuildIDInfo(CObj& object, CInstances* instances, int quantity, int length, int span);
    CAutoIDInfo* AddInfo(CObj& object);
    int FindRecordTimeScale(CObj& object);
    CAutoIDInfo* AddTwin(CAutoIDInfo& record, int quantity, int length, int span);
    // The record's own lesson group and the object's group, with its twin when one is split off.
    CAutoGroup* SplitRecord(CAutoIDInfo& record, int splitLimit);
    CAutoGroup* FindOrCreateLessonGroup(const std::vector<CAutoIDInfo*>& records, CObj& object);
    void BuildChain(CAutoIDInfo& chain, CObjSet& set, CInstances* instances);
    void BuildSetGroup(CObjSet& set, CInstances* instances);
    void LinkSchedulingInstance(CAutoIDInfo& record, CAutoGroup& group, CInstances* instances);
    // Step parts of BuildResourceGroups. The index of the variant's maps for the record.
    static int VariantIndex(const CAutoIDInfo& record, int variant);
    void AddResourceGroups(CAutoIDInfo& record, int variants);
    // A student pair group of all records before the merge: its id and its records as they came.
    struct StudentPair {
        int m_id;
        std::vector<CAutoIDInfo*> m_records;
    };
    using StudentPairs = std::map<const CObj*, std::map<const CObj*, StudentPair>>;
    void AddPairGroups(CAutoIDInfo& record, int variants, CObjSchool& school, std::span<const int> pairKinds,
                       StudentPairs& studentPairs);
    void MergeStudentPairs(const StudentPairs& studentPairs);
    void LinkExclusiveGroups(CObjSchool& school, int& counter);
    // Step parts of BuildConflictMaps.
    // The records that leave a neighbourhood, with repeats.
    void CollectOverlappingSetMembers(CAutoIDInfo& record, std::vector<CAutoIDInfo*>& out);
    void CollectOverlappingGroups(const CAutoIDInfo& record, std::vector<CAutoIDInfo*>& out) const;
    // Step parts of ApplyBlocks.
    void BlockGroup(CObj& object, CAutoGroup& group);
    // A dated engine day on a holiday that blocks its date.
    bool IsExcludedDay(int day) const;
    // Step part of CheckCapacity, for the group of the lesson class.
    void CheckGroupCapacity(const CObj& object, const CAutoGroup& group, int lessonClass);
    // Step parts of LoadTimetable. While bulk updating every group is frozen.
    void SetBulkUpdate(bool on);
    // Chain members and twins split off are loaded with the record that heads them.
    static bool HeadsItsLoading(const CAutoIDInfo& record);
    void LoadRecord(CAutoIDInfo& record, CAutoMove& move, LoadedCounts& loaded);
    // Every member of the chain has its cell where the chain's kind puts it beside the first one's.
    bool IsChainTogether(const CAutoIDInfo& chain, const CAutoTimeSlot& slot, const CSchedCell& cell);
    // The member's place beside the chain's first member at the slot in that cell, and its cell there
    // among the cells read, which hold it; null for none.
    const CSchedCell* FindChainMemberCell(const CAutoIDInfo& chain, const CAutoIDInfo& member, const CAutoTimeSlot& slot,
                                          const CSchedCell& cell, CAutoTimeSlot& place, CSchedCellPtr& cells);
    // The rooms and equipment the record takes in the cell, to the result so far; none after a stop.
    static int AddLoadedUses(CAutoCellsDelAdd& trial, CAutoIDInfo& record, const CAutoTimeSlot& slot,
                             const CSchedCell& cell, int result);
    // The problem phrase of a refused placement, 0 when the move takes it.
    UINT TryLoadPlacement(CAutoIDInfo& record, const CAutoTimeSlot& slot, const CSchedCell& cell, CAutoMove& move);
    static bool IsChosenIn(const CSchedCell& cell, const CAutoExObjectInfo& object);
    // A blocked cell of an activity of the record or of a resource it takes at the time.
    bool IsBlockedFor(const CAutoIDInfo& record, const CSchedTime& time);
    // The week and some engine day pass the filter.
    bool FilterAllowsWeek(const CSchedFilter& filter) const;
    // The status text in the solver pane.
    void ShowStatus();

    // Step parts of Run. The pause between two stages, the problem loop of one, and the wait for a
    // solution; each ends early on a stop.
    void PauseBeforeStage();
    int SolveStage(std::vector<CAutoConstraintInstance*>& pending, int improvements);
    using Clock = std::chrono::steady_clock;
    // The walks of a problem's chained searches, each going on where the search before left it.
    struct ChainedWalks {
        CAutoKempeSwaps& swaps;
        // The ejection chains that start with a shift, and those that start with a placement.
        CAutoEjectionChains& shifts;
        CAutoEjectionChains& chains;

        bool AreDone() const;
    };
    // One search of the problem by the workers until the time at most, with the depth bound (0 for
    // none), going on from the Kempe swaps (AutoKempeSwaps.h) from its start, the chains of shifts
    // (AutoEjectionChains.h) as it searches and, once it has nothing left to try, from the swaps' pairs
    // and the other ejection chains, when given; no worker is left when it returns, and its trace is
    // the run's last.
    CAutoMove* SearchProblem(CAutoConstraintInstance* problem, int depthBound, Clock::time_point until,
                             ChainedWalks* walks);
    // A swap or chain made while the workers search: the solution when it lowers the total score, else
    // in the queue, and the second when workers search it, when it lowers the problem; false once the
    // walk is to end.
    bool OfferToQueues(CAutoBestFirst& search, CAutoBestFirst* second, CAutoMove* move);
    // True when only the time ran out: the search goes on.
    bool WaitForSolution(CAutoBestFirst& search, CAutoBestFirst& second, Clock::time_point until);
    // Whether ContinueRun dispatches the message: input for the document window's other children goes
    // to the solver pane instead, and some is dropped.
    bool RouteRunMessage(MSG& message);
    // Step part of the rebuilds: the instances that the test picks leave the set.
    template <class Picks>
    void RemoveInstancesWhere(Picks picks);
    // Step part of WriteBack: the record's cells of every slot its group occupies.
    void WriteBackRecord(CAutoIDInfo& record);

    // The limit of slots a day was met in this build.
    bool m_tooManyLessons = false;
    bool m_bBulkUpdate = false;
    // A quiet update of the model shows none of its steps in the solver pane.
    bool m_bStatusHeld = false;
    bool m_bWrittenBack = true;
    int m_nWorkers = 0;
    // Workers search the model, which nothing else may change meanwhile.
    bool m_bSearching = false;
    // The thread that built the model, the only one ContinueRun serves.
    DWORD m_modelThread = 0;
    std::atomic<bool> m_bStopRequested = false;
};
