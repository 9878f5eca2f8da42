#pragma once
// The schedules of one timetable: per object its schedule data, which owns the object's schedule, and
// the cell query that the views, reports, checks and the engine ask. The document's own set holds a
// lock for each whole operation and caches each object's data in the object; its loaders of planned
// days hold it shared, each filing its own day. An overlay of the engine's trials has no lock and
// builds each schedule over its base's schedule of the same object.

#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "model/SchedTime.h"
#include "platform/mfc/values/String.h"
#include "schedule/SchedObject.h"
#include "schedule/SchedScheduleSet.h"
#include "schedule/cells/SchedCellPtr.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

class CObj;
class CSchedBrowse;
class CSchedCell;
class CSchedDocument;
class CScheduleDay;
class CUtilThreadSafeCriticalSection;
class CUtilThreadSafeLock;
class CUtilThreadSafeSharedSection;

// What GetCells reads besides the object and the range.
struct CSchedCellQuery {
    bool withDescendants = false;
    const CSchedBrowse* browse = nullptr;  // only its object kind is read
    bool withBlocked = false;
    // Instead of reading schedules, the objects whose schedules would be read are added here.
    CDataObjs* collect = nullptr;
    bool withAncestorBlocks = true;
    bool withLinkedPerson = true;
    bool blockedOnly = false;
};

class CSchedSchedules final : public CSchedScheduleSet, public CSchedStatsSource {
public:
    CSchedSchedules(CSchedDocument& document, bool withLock, CSchedSchedules* base);
    CSchedSchedules(const CSchedSchedules&) = delete;
    CSchedSchedules& operator=(const CSchedSchedules&) = delete;
    virtual ~CSchedSchedules();

    CSchedSchedules* GetBase() const { return m_base; }
    // Deletes every object's data with its schedule.
    void ClearAll();
    // Deletes the schedules and keeps the statistics.
    void DeleteSchedules();
    // The schedules, which the objects hold no longer, for the caller to delete; the statistics stay.
    std::vector<std::unique_ptr<CSchedule>> TakeSchedules();
    // Throws every object's statistics away.
    void InvalidateAll();
    // How many days the schedules are expected to come to hold: each schedule made from now on makes
    // room for that many at its first day. 0 for none.
    void ExpectDays(int days);

    // Null for the empty reference, and when missing unless create.
    CSchedObject* GetSchedObject(const CDataObj& obj, bool create);
    // The object's data dropped before the object goes: a temporary activity's, which the checks of
    // candidates make and destroy.
    void ForgetObject(CObj* obj);
    CSchedule* GetSchedule(const CDataObj& obj, bool create) override;
    // An object's schedule with the lock held for as long as the lock lives.
    struct CLockedSchedule {
        CSchedule* schedule = nullptr;
        std::unique_ptr<CUtilThreadSafeLock> lock;
    };
    CLockedSchedule LockSchedule(const CDataObj& obj, bool create);
    // The lock that every operation holds; null for an overlay, which has none. Whoever holds it and
    // the change tracking's takes this one first.
    CUtilThreadSafeCriticalSection* GetLock() const;
    bool HasSchedule(const CDataObj& obj);
    int GetObjectCount() const { return static_cast<int>(m_objects.size()); }

    // A walk over the objects in the order of their addresses, under the lock while it lives.
    class CWalk {
    public:
        explicit CWalk(CSchedSchedules& schedules);
        CWalk(const CWalk&) = delete;
        CWalk& operator=(const CWalk&) = delete;
        ~CWalk();
        // False past the last.
        bool Next(CObj*& obj, CSchedObject*& data);

    private:
        CSchedSchedules& m_schedules;
        std::unique_ptr<CUtilThreadSafeLock> m_lock;
        std::map<CObj*, std::unique_ptr<CSchedObject>>::iterator m_at;
    };

    // Edits. A lesson is filed in the schedule of every teacher, group, room, equipment, student,
    // subject and activity it involves, on the source day of a day built from others, cut to 0-2880;
    // a blocked cell only in its object's. Filing again leaves one copy. The main schedules note the
    // day in the activity and tell the document.
    void AddCell(const CSchedCell& cell);
    void AddCells(const CSchedCell* first);
    // Which lesson (counted among those that file) files under which object, object by object and each
    // object's lessons in their order. Read from the lessons (none blocked) and their activities alone,
    // so that loaders gather theirs side by side, outside the lock.
    struct CLessonFiling {
        CObj* obj;
        size_t lesson;
    };
    static std::vector<CLessonFiling> GatherFilings(std::span<const CSchedCell> lessons);
    // Object by object in the order of their addresses, each object's filings in the order given.
    static void SortByObject(std::vector<CLessonFiling>& filings);
    // Each lesson's pieces (counted as above) in the slots of its own time, made outside the lock too,
    // as CSchedule::MakePieces: side by side in one list, a lesson's from its start on.
    struct CLessonPieces {
        std::vector<std::unique_ptr<CSchedCell>> pieces;
        std::vector<size_t> starts;  // one more than the lessons, the last the end of the list

        std::span<std::unique_ptr<CSchedCell>> Of(size_t lesson);
    };
    static CLessonPieces MakeLessonPieces(std::span<const CSchedCell> lessons);
    // AddCell of each lesson, with the same result, filed object by object as gathered from them; a
    // lesson filed at its own time hands its schedules the pieces made for it.
    void FileLessons(std::span<const CSchedCell> lessons, const std::vector<CLessonFiling>& filings,
                     CLessonPieces& pieces);
    // A blocked cell takes only the blocked cells of the same text and colour with it.
    void RemoveCell(const CSchedCell& cell);
    // RemoveCell for each cell of the chain. A removal still running after 500 ms shows the rest of it
    // as 0 to 100 percent in the progress of the thread's main window, under the text (empty: the
    // default one).
    void RemoveCells(const CSchedCell* first, const CString& text);
    // The filed copies of each cell of the chain take its current data, as CSchedule::UpdateCell.
    void UpdateCells(bool force, const CSchedCell* first);
    // Adds a blocked cell (colour -1: none) for an object of a kind below 7, or removes its blocked
    // cells in the range: all of them, or those of the text and colour.
    void SetBlocked(bool add, const CDataObj& obj, const CSchedTime& time, const CString& text, int color, bool all);
    void RemoveBlocked(const CDataObj& obj, const CSchedTime& time);
    bool HasBlockedCell(const CDataObj& obj, const CSchedTime& time);
    // On each listed day (null: every one) of every schedule, as CSchedule::ClearDays; clearing cells
    // with the fixated ones throws the objects' statistics away too.
    void ClearDays(bool withCells, bool withFixated, bool withBlocked, const CDataObjs* days);

    bool IsDayPreloaded(const CDataObj& obj, const CDataObj& day) override;
    // Makes sure the document keeps the day's record, and reads the day's part when it is left unread.
    void AddDay(const CDataObj& day) override;

    // The days' parts in the document's file. A planned day's part holds its cells; each read marks
    // the day read. A changes day's part holds, per object, the spans where the day differs from the
    // days it follows, with the cells it has there: it is read once, on first demand, and written
    // when the day was modified, or deleted when nothing differs. Reading marks nothing modified and
    // records nothing for undo.
    void LoadPlannedDay(const CDataObj& day);
    void LoadChangesDay(const CDataObj& day);
    void SaveChangesDay(const CDataObj& day);
    // A read changes day, written first when modified, leaves memory; the next demand reads it again.
    void UnloadDay(const CDataObj& day);
    // Every schedule drops the day's cells and every object its statistics of the day.
    void DropDay(const CDataObj& day);

    // The conflict checks' stamps of an object's day records: a day is unchecked on the document's
    // current schedules when its record's stamp is not the conflict store's generation.
    bool IsDayUnchecked(const CDataObj& obj, const CDataObj& day);
    void MarkDayChecked(const CDataObj& obj, const CDataObj& day);
    // A stamp of 0, and the object's statistics of the day to be counted again.
    void ResetDayCheck(const CDataObj& obj, const CDataObj& day);
    // Has the object's record of the day built and filled, unless the record needs no filling (an
    // activity's, a changes day's, an overlay's).
    void PrepareDay(const CDataObj& obj, const CDataObj& day);
    // The object's statistics (all of them, or the day's), and those of its ancestors for a group,
    // subject, room or activity.
    void InvalidateObject(const CDataObj& obj, const CDataObj& day, bool all);

    // The cells that occupy the object in the range: an activity's or set's own; a group's or subject's
    // members' under a browse of students (of teachers for a group); else the object's own with those of
    // the groups that count it whole, of the rooms that hold the equipment, of the descendants and the
    // ancestors' blocks, and of the linked person. Sorted and not merged: a cell reached twice is there
    // twice. Holidays of a dated day are cut out.
    CSchedCellPtr GetCells(const CDataObj& obj, const CSchedTime& time, const CSchedCellQuery& query);
    // The whole cells of the object's schedule on the day, blocked ones too, and their sum over objects.
    int GetDayCellCount(const CDataObj& obj, const CDataObj& day);
    int SumDayCellCount(const CDataObjs& objects, const CDataObj& day);
    bool HasCellsOnDay(const CDataObjs& objects, const CDataObj& day);
    // GetCells of each object in turn (no collect, ancestor blocks and linked persons), one after another.
    CSchedCellPtr GetCellsOfObjects(const CDataObjs& objects, const CSchedTime& time, bool withDescendants,
                                    const CSchedBrowse* browse, bool withBlocked);
    // Adds to the list the objects whose schedules the object's cells are read from: an activity itself,
    // a set's activities, else what GetCells would read.
    void CollectRelatedObjects(CDataObjs& list, const CDataObj& obj, bool withDescendants, const CSchedBrowse* browse);
    // The activity's cells as its schedule gives them; empty for none.
    CSchedCellPtr GetActivityCells(CObj* activity, const CSchedTime& time, bool ownOnly, bool widenFirst,
                                   bool includeBlocked, bool follow, bool includeFixated);
    // Cuts the blocking holidays of the day's date out of the cells.
    static void CutHolidays(const CDataObj& day, CSchedCellPtr& cells);

    void FillDayStats(const CDataObj& object, const CDataObj& day, CSchedObjectStats& stats) override;
    CDataObjs GetLinkedDays(const CDataObj& day) override;

private:
    // The document's main set alone fills the objects' cached pointers, loads days and tells of changes.
    bool IsMain() const;
    // GetSchedObject and GetSchedule under the lock, whole or shared, that the caller holds.
    CSchedObject* FindSchedObject(const CDataObj& obj, bool create);
    CSchedule* FindSchedule(const CDataObj& obj, bool create);
    // A loader of a planned day may hold the lock shared: not a thread that holds it whole already, which
    // reads the day on first demand, and not a set without one.
    bool CanLoadBeside() const;
    // A run of a planned day's part: lessons with their filings gathered and their pieces made before
    // the lock, or one blocked cell.
    struct CDayRun {
        std::span<const CSchedCell> cells;
        std::vector<CLessonFiling> filings;
        CLessonPieces pieces;
    };
    // The runs filed, as FileLessons and SetBlocked, by a loader that holds the lock shared, beside the
    // others: what they share is reached in turn, each object's schedule is made and filed under the
    // object's stripe. False, with nothing filed, for a day that a filing on its own records alone would
    // not leave as it is: cells filed on another day, on a day built from others, or on a day left
    // unread.
    bool FileDayBeside(std::span<CDayRun> runs);
    // The lessons that file, found to file on their own day; and the block's range, none for a block
    // that files nowhere.
    bool GatherLessonsBeside(std::span<const CSchedCell> lessons, std::vector<const CSchedCell*>& filed);
    bool GatherBlockBeside(const CSchedCell& cell, std::optional<CSchedTime>& time);
    void FileLessonsBeside(CDayRun& run, const std::vector<const CSchedCell*>& filed);
    // The day may be filed beside other loaders; the document keeps its record.
    bool IsOwnDayBeside(const CDataObj& day);
    // GetSchedule, made when missing, by a loader holding the lock shared and the object's stripe.
    CSchedule* FindScheduleBeside(CObj& obj);
    std::mutex& StripeOf(const CObj* obj);
    // An address's bits, or some of them, spread over the whole word.
    static std::uint64_t Scatter(std::uintptr_t bits);
    // The object's direct cells in the range, appended.
    void AppendOwnCells(CSchedCellPtr& result, const CDataObj& obj, const CSchedTime& time, bool includeBlocked,
                        bool blockedOnly);
    // The members' cells, for a browse that expands the object; false when it does not.
    bool AppendBrowseMembers(CSchedCellPtr& result, CObj& obj, const CSchedTime& time, const CSchedCellQuery& query);
    void AppendOccupyingCells(CSchedCellPtr& result, CObj& obj, const CSchedTime& time, const CSchedCellQuery& query);
    CScheduleDay* FindDayRecord(const CDataObj& obj, const CDataObj& day);
    // Files or unfiles a lesson in its objects' schedules.
    void FileLesson(const CSchedCell& cell, bool add);
    // The filing time of a cell with a valid time: on the source day of a day built from others, cut to
    // 0-2880; and a copy of the cell at it.
    CSchedTime FilingTime(const CSchedCell& cell);
    CSchedCell FilingCopy(const CSchedCell& cell);

    CSchedDocument& m_document;
    CSchedSchedules* m_base;
    std::unique_ptr<CUtilThreadSafeSharedSection> m_lock;
    // What loaders holding the lock shared take in turn: the objects' data and schedules made, the days'
    // read marks, the document's records of days and its notices. Taken last: within a stripe at most.
    std::mutex m_loadersTurn;
    // Each object's schedule data and schedule, by the object's address, for loaders holding the lock
    // shared.
    static constexpr int kStripeBits = 6;
    // Objects within a span of 64 KB share their stripe.
    static constexpr int kStripeSpanBits = 16;
    std::array<std::mutex, 1 << kStripeBits> m_stripes;
    std::map<CObj*, std::unique_ptr<CSchedObject>> m_objects;
    int m_expectedDays = 0;
};
