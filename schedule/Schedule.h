#pragma once
// The placed lessons of one object (an activity, a set, a teacher, a room ...) in one set of schedules,
// filed by day in 90-minute slots: a cell is stored as its pieces in the slots it touches, and a read
// of a range visits only the slots of the range and joins the pieces back into whole cells. A slot
// that holds no cells of its own shows those of its day's source days, or of the base schedule. The
// schedule keeps running totals of its minutes.
//
// The days of an object other than an activity are filled from its activities' schedules on first
// use; a schedule set other than the document's main one holds every day whole from the start.
//
// Used under the lock of its schedule set.

#include "foundation/data/DataObj.h"
#include "model/SchedSlot.h"
#include "model/SchedTime.h"
#include "schedule/ScheduleDay.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/cells/SchedRegion.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

class CDataObjs;
class CSchedCell;
class CSchedScheduleSet;
class CSchedule;

// The days of a schedule, by day object.
class CScheduleDays {
public:
    explicit CScheduleDays(CSchedule& owner) : m_owner(owner) {}
    CScheduleDays(const CScheduleDays&) = delete;
    CScheduleDays& operator=(const CScheduleDays&) = delete;
    virtual ~CScheduleDays() = default;

    // The days' minutes leave the schedule's totals with them.
    void RemoveAll();
    void RemoveDay(const CDataObj& day);
    // The day needs no filling for the schedule's object, or is filled.
    bool IsDayReady(const CDataObj& day);
    // Made when missing and asked; with load, filled first when it needs it, and null for a missing day
    // that needs no filling.
    CScheduleDay* GetDay(const CDataObj& day, bool create, bool load);
    // Fills the day from the object's activities unless it is filled; recording in the undo journal
    // stops meanwhile on the calling thread.
    void LoadDay(const CDataObj& day);
    // Room for that many days is made at the first day: growing the map one day at a time walks its
    // records again and again. 0 for none.
    void ExpectDays(int days) { m_expectedDays = days; }
    // Each day once, in no order.
    template <class Visit>
    void ForEachDay(Visit visit) const
    {
        for (const auto& [dayObj, day] : m_days)
            visit(dayObj, day);
    }

private:
    // Takes the day's minutes out of the schedule's totals.
    void Uncount(const CDataObj& day, CScheduleDay& record);
    CScheduleDay* Find(const CDataObj& day);
    bool IsPreloaded(const CDataObj& day) const;

    CSchedule& m_owner;
    // Node-based: a record stays where it is while others come and go. A record made while a day's
    // part is read lies beside the pieces made with it.
    std::unordered_map<CObj*, CScheduleDay, std::hash<CObj*>, std::equal_to<CObj*>,
                       CSchedRegionAllocator<std::pair<CObj* const, CScheduleDay>>>
        m_days;
    int m_expectedDays = 0;
};

class CSchedule {
public:
    CSchedule(CSchedScheduleSet* schedules, const CDataObj& obj, CSchedule* base = nullptr);
    CSchedule(const CSchedule&) = delete;
    CSchedule& operator=(const CSchedule&) = delete;
    virtual ~CSchedule() = default;
    // A schedule made while a day's part is read lies beside the records of the day filed with it, so
    // that the objects' schedules lie in the order they are first filed in.
    static void* operator new(std::size_t bytes) { return CSchedRegion::Allocate(bytes); }
    static void operator delete(void* schedule, std::size_t bytes) noexcept { CSchedRegion::Free(schedule, bytes); }

    CSchedScheduleSet* GetSchedules() const { return m_schedules; }
    const CDataObj& GetObject() const { return m_obj; }
    CSchedule* GetBaseSchedule() const { return m_base; }
    CScheduleDays& GetDays() { return m_days; }

    // Slots. A key whose day is not set or whose place is negative names no slot: reads give nothing
    // and writes store nothing.
    // The slot of the key's day at its place, the day made (and filled when asked); day receives it.
    CSchedSlotCell* GetSlotCell(const CSchedSlot& slot, bool load, CScheduleDay** day = nullptr);
    // The slot's first piece, the day not made; null when missing.
    CSchedCell* GetSlotCells(const CSchedSlot& slot, bool load);
    bool IsSlotMarked(const CSchedSlot& slot);
    bool HasMarkedSlot(const CDataObj& day);
    // A sorted handle that does not merge, over copies of the slot's pieces or, for a slot without cells
    // of its own unless ownOnly, of those it shows in their place.
    CSchedCellPtr GetSlotChain(const CSchedSlot& slot, bool ownOnly, bool load);
    // Adopts the chain (null: none) as the slot's pieces, each blocked for this schedule's object, the
    // totals kept.
    void SetSlotCells(const CSchedSlot& slot, CSchedCell* first);
    // Copies of the cells join the slot's pieces: while loading the unblocked ones, else those this
    // schedule accepts.
    void AddSlotCells(const CSchedSlot& slot, const CSchedCell* first, bool loading);
    void ClearSlot(const CSchedSlot& slot);
    void RemoveBlockedFromSlot(const CSchedSlot& slot);
    // Puts back a slot that an undo step kept.
    void RestoreSlot(const CSchedSlot& slot, const CSchedSlotCell& saved);

    // Cells. Accepts: the cell's day is ready, the cell is blocked, or this object is among the cell's
    // choices of its kind.
    bool Accepts(const CSchedCell& cell);
    // Stores each cell as its pieces in the slots its range touches. Unrecorded: no undo record, and
    // blocked cells are skipped; otherwise cells this schedule does not accept are.
    void AddCell(const CSchedCell& cell, bool unrecorded);
    void AddCells(const CSchedCell* first, bool unrecorded);
    // Cut out of every slot its range touches; Accepts of the cell.
    bool RemoveCell(const CSchedCell& cell);
    // RemoveCell, then AddCell recorded, reading each slot once. A slot that the piece alone comes to
    // fill adopts the piece made for it, when one was (pieces[i] for the cell's first slot + i), and
    // leaves it null; the others make their own.
    void ReplaceCell(const CSchedCell& cell, std::span<std::unique_ptr<CSchedCell>> pieces = {});
    // ReplaceCell of cells one after another into a schedule without a base, each on a planned day
    // without source days. Storing one leaves its day as ready, or not, as it was (storing fills a day
    // only where the day is held whole from the start), so that is asked once for the cells in a row on
    // a day: most of a large day's lessons are offered to objects whose day is not ready, and which
    // take none of them.
    class CReplacing {
    public:
        explicit CReplacing(CSchedule& schedule);
        void Replace(const CSchedCell& cell, std::span<std::unique_ptr<CSchedCell>> pieces);

    private:
        CSchedule& m_schedule;
        // Whether the ranges replaced are recorded for undo, which storing cells leaves as it is.
        bool m_recorded;
        const CObj* m_day = nullptr;
        std::optional<bool> m_ready;
    };
    // Appends the cell's piece in each slot its range touches, from the first: what storing the cell
    // makes.
    static void MakePieces(const CSchedCell& cell, std::vector<std::unique_ptr<CSchedCell>>& pieces);
    // Fixes or frees the cell's pieces; Accepts of the cell.
    bool SetFixated(const CSchedCell& cell, bool fixate);
    // The filed pieces of the lesson (of the activity, or blocked for the same object) that overlap the
    // cell take its text, colour, choices and extension, and with force its marks too (fixation);
    // Accepts of the cell.
    bool UpdateCell(const CSchedCell& cell, bool force);
    // The cells overlapping the range, whole again and cut to it; blocked ones with includeBlocked,
    // only those with onlyBlocked.
    CSchedCellPtr GetCells(const CSchedTime& time, bool ownOnly, bool includeBlocked, bool onlyBlocked);
    // The activity's cells (or the cells blocked for it) overlapping the range, cut to it; with follow
    // also those that touch them, one after another.
    // With widenFirst, those of the block around the range, none without a block.
    CSchedCellPtr GetActivityCells(const CDataObj& activity, const CSchedTime& time, bool ownOnly, bool widenFirst,
                                   bool includeBlocked, bool follow, bool includeFixated);
    // The range widened to the run of the activity's touching cells (blocked and fixated ones too) that
    // overlaps it; unset when none does.
    CSchedTime GetActivityBlock(const CDataObj& activity, const CSchedTime& time);

    // Days. Clearing keeps the blocked and the fixated cells unless they are to go too; without clear
    // only the blocked cells go, when asked.
    void ClearDay(const CDataObj& day, bool clear, bool clearFixated, bool clearBlocked);
    // Every day held, or those of the list.
    void ClearDays(bool clear, bool clearFixated, bool clearBlocked, const CDataObjs* days);
    void RemoveDay(const CDataObj& day) { m_days.RemoveDay(day); }
    // The day's record holds cells, or a slot of its own, which may be empty where a lesson was taken
    // out of a changed day.
    bool HoldsCellsOn(const CDataObj& day);
    // A blocked piece of the slot overlaps the range; for an unset range, the slot has one.
    bool HasBlockedInSlot(const CSchedSlot& slot, const CSchedTime& time);
    bool IsBlockedInRange(const CSchedTime& time);
    // The whole cells on the day, blocked ones too; the day is filled first when it needs it.
    int GetCellCount(const CDataObj& day);
    bool HasCellsOn(const CDataObj& day) { return GetCellCount(day) > 0; }

    // Minutes scheduled, on the day or (for the empty reference) everywhere, with those of the object's
    // activities and of the lessons it is chosen in, each lesson once; unblocked or all.
    int GetTotalMinutes(const CDataObj& day) { return GetMinutes(day, false); }
    int GetUnblockedMinutes(const CDataObj& day) { return GetMinutes(day, true); }
    // An activity's or set's unblocked minutes outside changes days; 0 for other objects.
    int GetOwnUnblockedMinutes() const;
    // How many slot lookups the schedule has served, to measure what a read touches.
    long GetSlotReads() const { return m_slotReads; }

private:
    friend class CScheduleDays;

    bool IsMainSet() const;
    // Accepts of a cell on a day that is not ready.
    bool AcceptsUnready(const CSchedCell& cell) const;
    // A slot of the day's record is its own, or holds cells too when asked.
    bool HasSlotOn(const CDataObj& day, bool orCells);
    // The record of the day a walk over one day's slots reads: looked up at its first slot only.
    using DayOfWalk = std::optional<const CScheduleDay*>;
    // The slot without making its day; null when missing. A walk passes its day's record along, and
    // reads a slot that the record keeps none for as null too.
    const CSchedSlotCell* FindSlotCell(const CSchedSlot& slot, bool load);
    const CSchedSlotCell* FindSlotCell(const CSchedSlot& slot, bool load, DayOfWalk& walk);
    // The slot, of this record (null: none), shows the base schedule's pieces or its day's source days'.
    bool ShowsOthers(const CSchedSlot& slot, const CSchedSlotCell* cell, bool ownOnly) const;
    // The slot (of this record) shows pieces of others now: the base schedule's, or those of source days
    // that its day has. Asked under a memo of the source days.
    bool ShowsOthersAt(const CSchedSlot& slot, const CSchedSlotCell* cell) const;
    // GetSlotChain of the slot whose record is given.
    CSchedCellPtr GetShownChain(const CSchedSlot& slot, const CSchedSlotCell* cell, bool ownOnly, bool load);
    // The pieces the slot shows, given its record: its own, or those the base schedule shows there; null
    // when it shows copies of the pieces of the source days given, put into shown, or nothing. A walk
    // passes along the day's records of the schedules below, the base's first, as far as it keeps them.
    const CSchedCell* GetShownPieces(const CSchedSlot& slot, const CSchedSlotCell* cell, bool ownOnly, bool load,
                                     const CDataObjs& sources, CSchedCellPtr& shown, std::span<DayOfWalk> below = {});
    // Copies of the pieces of the slot's place on each source day, on the slot's day.
    void CopySourcePieces(const CSchedSlot& slot, const CDataObjs& sources, CSchedCellPtr& shown);
    // SetSlotCells into the slot's record, found already on the day's record.
    void StoreSlotCells(const CSchedSlot& slot, CScheduleDay& day, CSchedSlotCell& cell, CSchedCell* first);
    // The slot's cells move the totals of the schedule and of the day, down (-1) or up (+1).
    void Count(const CSchedSlot& slot, CScheduleDay& day, const CSchedSlotCell& cell, int sign);
    // Writes are recorded for undo, except over a base schedule or while recording is paused.
    bool RecordsForUndo() const;
    void RecordSlot(const CSchedSlot& slot);
    void RecordRange(const CSchedTime& time);
    // Slots written on a changed day, or over a base schedule, hold cells of their own.
    bool MarksWrites(const CDataObj& day);
    // What storing and removing read of a slot of the cell's day.
    bool LoadsOnStore(const CSchedCell& cell) const;
    // Records the cell's slots and, when this schedule accepts the cell, stores each chain of them that
    // rewrite changed; Accepts of the cell.
    template <class Rewrite>
    bool RewriteCellSlots(const CSchedCell& cell, Rewrite rewrite);
    // The cell's piece joins each slot its range touches, cut out of it first when replacing.
    void StorePieces(const CSchedCell& cell, bool replacing, std::span<std::unique_ptr<CSchedCell>> pieces);
    int GetMinutes(const CDataObj& day, bool unblocked);

    CSchedScheduleSet* m_schedules;
    CDataObj m_obj;
    int m_totalMinutes = 0;
    int m_unblockedMinutes = 0;
    int m_unblockedOutsideChanges = 0;
    // By activity, the unblocked minutes of the pieces the object is chosen in; whether the object
    // takes part in the activity is asked only when counting, as the activity's lists may change.
    std::unordered_map<const CObj*, int> m_chosenMinutes;
    CSchedule* m_base;
    CScheduleDays m_days{*this};
    long m_slotReads = 0;
};
