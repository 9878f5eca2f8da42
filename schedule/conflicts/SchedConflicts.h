#pragma once
// The conflict store of a timetable: per object and per day, week or term the conflicts its checks
// found, and what is still to be checked. A change step only marks the objects and days it touched;
// the panes and views ask the store to bring up to date what they show, and each such recheck ends
// with the pass over the pending objects, which posts what changed to the views. The store reads the
// document's schedules, or an overlay of the engine's trials.
//
// Every operation holds the store's lock for its whole run; readers on other threads hold it through
// the handle of GetObjectConflicts.

#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/DataObjsMap.h"
#include "foundation/threads/UtilThreadSafe.h"
#include "model/SchedTime.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/conflicts/ListConflictsData.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedConflictsRecalcData.h"
#include "schedule/conflicts/SchedObjectConflicts.h"

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class CObj;
class CObjActivity;
class CObjEquipment;
class CObjInstitution;
class CObjRoom;
class CSchedCell;
class CSchedComparisonSectionList;
class CSchedComparisonTable;
class CSchedDocument;
struct CSchedFilter;
class CSchedSchedules;

// What one run of the checks is told and where it writes: the records go to the list when there is
// one, each conflict's span with its comparison code to the table when there is one.
struct CSchedConflictCheck {
    CSchedObjectListConflicts* list = nullptr;
    CSchedComparisonSectionList* table = nullptr;
    int flags = 0;  // CONFLICT_CHECK_OBJECTS, CONFLICT_CHECK_ACTIVITIES, CONFLICT_CHECK_PERIODS
    const CSchedCell* cell = nullptr;  // tried as if it were placed
    const CSchedCell* skip = nullptr;  // placed, left out (the cell being moved)
    CObj* filter = nullptr;            // the pair checks leave out cells whose activity it excludes
    bool mainPass = true;
    int kinds = CONFLICT_ALL_KINDS;    // the conflict kinds the caller keeps; checks of others may be left out
};

class CSchedConflicts : public CUtilThreadSafeCriticalSection {
public:
    // The whole-term check stamps of a term: the generation of the last check of every kind, and of
    // each object kind 0 to 7.
    struct CTermStamps {
        int m_all = 0;
        std::array<int, 8> m_kinds{};
    };

    // An object's stored conflicts with the store's lock, held while the handle lives; a null handle
    // holds nothing.
    class CObjectConflictsHandle {
    public:
        CObjectConflictsHandle() = default;
        CObjectConflictsHandle(CSchedConflicts& store, CSchedObjectConflicts* entry);
        CObjectConflictsHandle(CObjectConflictsHandle&&) noexcept = default;
        CObjectConflictsHandle& operator=(CObjectConflictsHandle&&) noexcept = default;

        explicit operator bool() const { return m_entry != nullptr; }
        CSchedObjectConflicts* Get() const { return m_entry; }
        CSchedObjectConflicts* operator->() const { return m_entry; }

    private:
        std::unique_ptr<CUtilThreadSafeLock> m_lock;
        CSchedObjectConflicts* m_entry = nullptr;
    };

    CSchedConflicts(CSchedDocument& document, CSchedSchedules& schedules);
    CSchedConflicts(const CSchedConflicts&) = delete;
    CSchedConflicts& operator=(const CSchedConflicts&) = delete;
    ~CSchedConflicts() override;

    // Kinds and objects. A kind is on unless the institution switches it off; a student is checked
    // only while students are, and an object only when its overlaps count (not a large one).
    bool IsKindOn(int kind) const;
    bool IsCheckedObject(const CDataObj& obj) const;
    bool IsCheckingStudents() const { return m_checkStudents; }
    void SetCheckingStudents(bool check) { m_checkStudents = check; }

    int GetGeneration() const { return m_generation; }
    CSchedConflictsRecalcData* GetCurrent() const { return m_current; }
    CSchedSchedules& GetSchedules() const { return m_schedules; }

    // The stored data. Clear deletes every object's conflicts, drops the open recalculation and the
    // deferred days.
    void Clear();
    // Null for the empty reference; with create the object's schedule data and conflicts are made
    // when missing, else a missing one gives null.
    CObjectConflictsHandle GetObjectConflicts(const CDataObj& obj, bool create);

    // Recalculations. BeginRecalc opens a new one; the store lets go of one still open, which lives on
    // in the views that got it.
    void BeginRecalc(const CString& title, bool mainPass);
    // Marks the object as pending on the days (allDays: on every day) for the checks of the flags. While
    // no recalculation is open marking does nothing, unless immediate: then each day that is unchecked
    // is checked at once.
    void MarkObjectDays(const CDataObj& obj, const CDataObjs& days, bool allDays, int checkFlags, bool immediate);
    void MarkObject(const CDataObj& obj, const CDataObj& day, bool allDays, int checkFlags, bool immediate);
    // The same for a group's students and teachers, for the object's ancestors, for its descendants.
    void MarkGroupMembers(const CDataObj& obj, const CDataObj& day, bool allDays, int checkFlags, bool immediate);
    void MarkLinkedObjects(const CDataObj& obj, const CDataObj& day, bool allDays, int checkFlags, bool immediate);
    void MarkDescendants(const CDataObj& obj, const CDataObjs& days, bool allDays, int checkFlags, bool immediate);
    // Forgets every conflict and makes every stamp stale, checking nothing, and tells the views.
    void RecalculateAll();

    // What a pane asks before it shows the conflicts of terms, objects and days, or of all objects of
    // a kind (kind -1: none, with allKinds every kind), and the rechecks that bring them up to date.
    bool NeedsTermRecheck(const CDataObjs& terms, bool changesMode, bool allKinds, int kind);
    void MarkTermRecheck(const CDataObjs& terms, bool changesMode, bool allKinds, int kind, int checkFlags);
    void RecheckTerms(const CDataObjs& terms, bool changesMode, bool allKinds, int kind, int checkFlags,
                      bool showMessage);
    bool HasUncheckedDays(const CDataObjs& objects, const CDataObjs& days);
    void RecheckObjectsOnDays(const CDataObjs& objects, const CDataObjs& days, int checkFlags, bool showMessage);
    // Read under the lock: the object's deferred days come as a copy, empty for none.
    bool HasDeferredDays();
    CDataObjs GetDeferredDays(const CDataObj& obj);
    void MarkDeferred(bool allKinds, int kind, int checkFlags);
    void RecheckDeferred(bool allKinds, int kind, int checkFlags, bool showMessage);
    void CheckObjectDay(const CDataObj& obj, const CDataObj& day, int checkFlags);

    // The checks. CheckObject checks one object's timetable in the range (a start or end of -1: the
    // document's day range) by the check's flags; true when it found a conflict. Given extra cells it
    // first checks the cells they match, then all cells with the extra ones in their place. Given
    // objects, a planned day is checked only when one of them has cells on it.
    bool CheckObject(const CDataObj& obj, const CSchedTime& time, const CSchedConflictCheck& check,
                     const CSchedCellPtr* extra = nullptr, const CDataObjs* objects = nullptr);
    // The rechecks for the store, into the open recalculation: one object on one day (with removeOnly
    // the day is put off and its stored conflicts dropped), Over Booked for a week or term,
    // and the day-independent totals.
    void RecheckObjectDay(CSchedObjectConflicts& entry, const CDataObj& day, int flags, bool removeOnly);
    void RecheckOverBooked(CSchedObjectConflicts& entry, const CDataObj& period);
    void CheckObjectTotals(CSchedObjectConflicts& entry);
    // Rechecks every pending object and closes the recalculation, posting it to the views when asked
    // and something changed. Shows the new conflicts of the kinds (0: no message) near the anchor, with
    // the further records; returns the message's answer, or 1 without a message.
    int RecheckPending(int kinds, const RECT& anchor, bool notifyViews, CSchedObjectListConflicts* further);
    // The objects whose timetables a cell touches, each once; the groups' may-not-overlap lists go to
    // noOverlap when it is given and the cell's activity is undated.
    void CollectCellObjects(const CSchedCell& cell, CDataObjs& out, CDataObjs* noOverlap, bool withRoomsAndEquipment,
                            bool withLinks) const;
    // Copies of the cells that conflict, by a kind of the mask, with the cells of the chain. between,
    // when given, is called between any two objects checked: a worker lets edits in there.
    CSchedCellPtr GetConflictingCells(const CSchedCell* first, int kinds, const std::function<void()>& between = {});

    // BEGIN per-kind checks (declared by the checks of overlaps, resources, quantities and enrolment)
    // Each check appends its records to the list it is given and, where it says so, each conflict's
    // span with its code to the table; each answers whether it found a conflict, list or not.

    // Overlaps (SchedConflictsOverlap.cpp): the object's cells of one day two by two, the tried cell
    // given against each of them; and a group against the groups it may not overlap with.
    bool CheckCellPairs(const CDataObj& obj, const CSchedCellPtr& cells, const CSchedConflictCheck& check) const;
    // The rooms a cell leaves from (kKindEndRoom) or arrives at (kKindStartRoom): all of its rooms
    // while activities keep no such rooms.
    static CDataObjs TravelRooms(const CSchedCell& cell, int roleKind);
    // TravelRooms of the cells of one check, each cell's worked out once however many pairs it is in.
    class CTravelRoomLists {
    public:
        const CDataObjs& Of(const CSchedCell& cell, int roleKind);

    private:
        struct CCellRooms {
            std::optional<CDataObjs> from;  // kKindEndRoom
            std::optional<CDataObjs> to;    // kKindStartRoom
        };
        std::unordered_map<const CSchedCell*, CCellRooms> m_cells;
    };
    // Both cells go into the records unless only the first should; rooms keeps the travel rooms of
    // the cells for the pairs still to come.
    bool CheckCellPair(const CDataObj& obj, const CSchedCell& a, const CSchedCell& b, CSchedObjectListConflicts* list,
                       bool both, CTravelRoomLists& rooms) const;
    // Of cells of two activities: CheckCellPair takes two cells of one activity apart first.
    bool MayShareTime(const CDataObj& obj, const CSchedCell& a, const CSchedCell& b) const;
    bool IsDoubleBooked(const CDataObj& obj, const CSchedCell& a, const CSchedCell& b) const;
    // One way: only the first cell's subjects' lists are read. first and second get the two subjects.
    bool IsMayNotOverlap(const CDataObj& obj, const CSchedCell& a, const CSchedCell& b, CDataObj& first,
                         CDataObj& second) const;
    static bool HasMayOverlapGroup(const CDataObjs& groupsA, const CDataObjs& groupsB);
    static bool FindMayNotOverlap(const CDataObjs& subjectsA, const CDataObjs& subjectsB, CDataObj& first,
                                  CDataObj& second);
    // One set that may overlap, and sections that are equal or one the beginning of the other.
    static bool HasMatchingSection(CObjActivity* a, CObjActivity* b);
    bool CheckGroupOverlaps(const CDataObj& group, const CDataObj& day, const CSchedCellPtr& cells,
                            const CSchedConflictCheck& check);
    // The activity is the filter object itself or of its set.
    static bool IsExcludedBy(CObjActivity& activity, const CObj& filter);

    // Resources (SchedConflictsResources.cpp). Capacity: a room's limits and an equipment item's stock
    // in every slice of time between the cells' bounds.
    bool CheckCapacity(const CDataObj& obj, const CDataObj& day, const CSchedCellPtr& cells, const CSchedConflictCheck& check);
    // The cells' starts and ends with the extra cell's, sorted, each once: the bounds of the slices.
    static std::vector<int> SliceBounds(const CSchedCellPtr& cells, const CSchedCell* extra);
    bool CheckUnaccommodating(const CDataObj& room, const CSchedCellPtr& cells, const CSchedConflictCheck& check);
    bool CheckMissingResources(const CDataObj& activity, const CSchedCellPtr& cells, CSchedObjectListConflicts* list);

    // Participants and breaks (SchedConflictsParticipants.cpp). The limits of an activity per cell where
    // it chooses students or teachers per cell; of the whole activity, set, group and subject.
    // m_pValue2 is the gender index (0 all, 1 male, 2 female) of a passed limit, else the teacher or group.
    bool CheckCellParticipants(const CDataObj& activity, const CSchedCellPtr& cells, CSchedObjectListConflicts* list);
    bool CheckActivityParticipants(const CDataObj& activity, CSchedObjectListConflicts* list);
    bool CheckSetParticipants(const CDataObj& set, CSchedObjectListConflicts* list);
    bool CheckGroupParticipants(const CDataObj& group, CSchedObjectListConflicts* list);
    bool CheckSubjectParticipants(const CDataObj& subject, CSchedObjectListConflicts* list);
    // Students' choices of subjects that no enrolment meets: of a student (m_objOther the subject), and
    // of a subject (m_objOther the student), read from the students of the subject and of its parents.
    bool CheckStudentEnrolment(const CDataObj& student, CSchedObjectListConflicts* list);
    bool CheckSubjectEnrolment(const CDataObj& subject, CSchedObjectListConflicts* list, const CDataObj& parent = CDataObj());
    // An activity's cells against its planned quantity, for a day, week or term where the activities
    // count their quantity per such a period; m_objOther is the period, m_nValue what is scheduled.
    bool CheckOverBooked(const CDataObj& activity, const CDataObj& period, CSchedObjectListConflicts* list);
    // An activity's cells on the breaks that its lesson times of the day flag.
    bool CheckFlaggedBreaks(const CDataObj& activity, const CDataObj& day, const CSchedCellPtr& cells,
                            const CSchedConflictCheck& check);

    // Cell state flags (SchedConflictsFeasibility.cpp): what occupies an object at a time, one value,
    // with kCellUnsuitable added.
    enum : int {
        kCellFree = 1,
        kCellSameActivity = 2,
        kCellBlocked = 4,  // also for a filter without time ranges
        kCellUndated = 8,
        kCellDated = 16,
        kCellFixated = 32,
        kCellUnsuitable = 256,  // the activity tried may not use the object
        kCellNoRanges = 512,    // read as Unavailable: no time is free
        kCellRestricted = 512,  // with kCellUnsuitable: a restriction of the object rules it out
    };
    // The object's cells at the filter's times: blocked, the activity's own, taken by a fixated, an
    // undated or a dated activity's cell (the excluded object's activities left aside), else free; an
    // activity or set is tried at each of the times instead. The cancel flag is tested before each range.
    int GetCellConflicts(const CDataObj& obj, const CSchedFilter& filter, const CDataObj& activity, CObj* excluded,
                         const std::atomic<bool>* cancel, bool mainPass = true);
    // The flags of the object added to the cells of the chain (the first alone unless allCells): what
    // its kind would meet there, the cell holding it already as the same activity; 0 when the object
    // stands for objects below it, which the cells would rather take.
    int GetCellConflictsForCells(const CDataObj& obj, const CSchedFilter& filter, const CSchedCell* cells,
                                 const std::atomic<bool>* cancel, bool allCells);
    // The flags that the codes of the table at the filter's times give.
    static int CellFlagsFromTable(const CSchedFilter& filter, const CSchedComparisonTable& table,
                                  const std::atomic<bool>* cancel);

    // Cells to try: an activity's one cell, with the objects of the kinds that it leaves open but names
    // for good chosen; a set's activities' cells; for another object with other given, a cell of other
    // that chooses it.
    static CSchedCellPtr MakeTrialCells(const CDataObj& obj, const CDataObj& other);
    // Into the table, per candidate object of its filter, the conflict codes that the cells would have at
    // the filter's time of it; others are placed cells left out (those being moved), objects those whose
    // cells at each candidate time count as placed. The cancel flag is tested before each cell, candidate
    // and object. The timetable is not changed. between, when given, is called between any two objects
    // checked: a worker lets edits in there.
    void FillFeasibility(const CSchedCellPtr& cells, CSchedComparisonTable& table, const CSchedCell* others,
                         const CDataObjs* objects, CObj* excluded, const std::atomic<bool>* cancel, bool mainPass,
                         const std::function<void()>& between = {});
    // For each slice of time between the bounds of the objects' cells on each day of the table's filter,
    // the codes that those cells would have, moved to each of the filter's ranges (once per candidate of
    // the list that they hold); slices with a blocked cell or none, and the ranges themselves, stay
    // out of the table.
    void FillFeasibilityBySlices(const CSchedFilter& filter, const CDataObjs& objects, CSchedComparisonTable& table,
                                 const CDataObjs* candidates);
    // Comparison codes beside the conflicts' own.
    enum : int {
        kFeasibleNoSection = 0x8000000,
        kFeasibleLessonBoundary = 0x10000000,
    };

    // A new record of the object, span and code at the end of the list.
    static CSchedConflict& AppendConflict(CSchedObjectListConflicts& list, const CDataObj& obj, const CSchedTime& time,
                                          int code);

private:
    using CParticipantLimits = std::array<int, 3>;

    // Of two cells that do not overlap: too little time between them to travel from room to room, or
    // to change between online and in-person.
    bool CheckBreakTooShort(const CDataObj& obj, const CSchedCell& a, const CSchedCell& b,
                            CSchedObjectListConflicts* list, CTravelRoomLists& rooms) const;
    // The cell conflicts with a skipped cell, or the filter leaves its activity out: no pairs for it.
    bool HasSkippedPartner(const CDataObj& obj, const CSchedCell& cell, const CSchedConflictCheck& check,
                           CTravelRoomLists& rooms) const;
    // The marker bits of a pair's comparison code, by its first cell and the pass.
    static int PairMarker(const CSchedCell& first, bool mainPass);
    bool CheckRoomSlice(const CDataObj& obj, const CObjRoom& room, const CSchedTime& slice, const CSchedCellPtr& covering,
                        const CSchedConflictCheck& check);
    bool CheckEquipmentSlice(const CDataObj& obj, const CObjEquipment& equipment, const CSchedTime& slice,
                             const CSchedCellPtr& covering, const CSchedConflictCheck& check);
    // Double Booked with the pass's and the fixated cells' markers.
    static int DoubleBookedField(const CSchedCellPtr& cells, const CSchedConflictCheck& check);
    // Into the table, and into the list as a record of the cells; null without a list.
    static CSchedConflict* AddSliceConflict(const CDataObj& obj, const CSchedTime& time, const CSchedCellPtr& cells,
                                            int code, const CSchedConflictCheck& check);
    // The conflicts that the moved cell would have with every candidate of each kind it is still to
    // choose, into the check's table.
    void AddChoiceConflicts(const CSchedCell& moved, const CSchedConflictCheck& check, const CSchedCellPtr* kept,
                            const std::atomic<bool>* cancel);
    // Copies of the cells of the chain that involve the object.
    static CSchedCellPtr InvolvingCells(const CSchedCell* first, const CDataObj& obj);
    // The lesson times of the cell's activity and the holidays, as the table's options ask.
    void AddLessonLimits(CSchedComparisonTable& table, const CDataObj& candidate, const CSchedCell& cell,
                         const CSchedTime& time, CObjInstitution* school);
    // A record for each index whose limit counts and the count passes.
    static bool CheckLimits(const CDataObj& obj, const CSchedCell* cell, int code, const CParticipantLimits& limits,
                            const std::function<int(int)>& count, CSchedObjectListConflicts* list);
    // Limits in total and by gender, of the teachers and of the groups: of the chosen students in the
    // cell, or of all of them without one.
    static bool CheckActivityLimits(CObjActivity& activity, const CSchedCell* cell, const CDataObjs* students,
                                    bool byGender, bool byTeachers, CSchedObjectListConflicts* list);

public:
    // END per-kind checks

    // BEGIN new-conflicts message
    // What a list row shows of the record beside its texts: a colour mark per cell, the earlier first,
    // with the cells' blocked and fixated marks; without cells, the colour of the object (of both
    // objects that may not overlap).
    void FillConflictListData(const CSchedConflict& record, CListConflictsData& data) const;
    // Shows the open recalculation's new conflicts and the further records near the anchor, those of
    // the kinds in sections, and lets the user go on, go on with the checked cells' conflicting parts
    // removed, or cancel: 1, 2 or 0. Without a section to show, 1.
    int ShowNewConflicts(const RECT& anchor, int kinds, CSchedObjectListConflicts* further);
    // END new-conflicts message

private:
    // The objects of the institution's collection of the kind, in the collection's order.
    static std::vector<CObj*> CollectionItems(int kind);
    // Opens a recalculation titled by the phrase and the parts when none is open; true when it did.
    bool BeginRecalcIfIdle(const CString& parts);
    // Over the pending objects, when runPending opened the recalculation.
    void FinishRecalc(bool runPending, bool showMessage);
    // One pass of CheckObject over the cells.
    bool CheckPass(const CDataObj& obj, const CDataObj& day, const CSchedCellPtr& cells, const CSchedConflictCheck& check);
    // Merges what a recheck found into the entry's list of the time object, made when something was.
    void StoreFresh(CSchedObjectConflicts& entry, const CDataObj& timeObject, CSchedObjectListConflicts& fresh);

    // What the rechecks of every day and of every period read, the same for each object: the schedule
    // days that were read and lie in a term, and the institution's terms and weeks. Each is made when
    // first asked; a pass over the pending objects keeps one for all of them.
    class CRecheckScope {
    public:
        const std::vector<CDataObj>& Days(CSchedDocument& document);
        const CDataObjs& Periods();

    private:
        std::optional<std::vector<CDataObj>> m_days;
        std::optional<CDataObjs> m_periods;
    };
    // One pending object as its request asks, within the pass's scope.
    void RecheckObject(CSchedObjectConflicts& entry, const CSchedConflictsRecalcData::CObjectEntry& request,
                       bool removeOnly, CRecheckScope& scope);

    CSchedDocument& m_document;
    CSchedSchedules& m_schedules;
    CSchedConflictsRecalcData* m_current = nullptr;  // the open recalculation, holding one reference
    bool m_checkStudents = true;
    int m_generation = 0;
    CDataObjsMap<CDataObjs> m_deferredDays;  // per object the days whose check was put off
    std::array<CDataObjsMap<CTermStamps>, 2> m_termStamps;  // per term: planned, daily changes
    // Per object; the objects outlive the store's use of them, and Clear lets go of everything.
    std::map<CObj*, std::unique_ptr<CSchedObjectConflicts>> m_objects;
    // The display data of the new-conflicts message's sections, by section counter, while it shows.
    CListConflictsDataMap m_listData{10};
};
