#pragma once
// The document's change tracking: for every object, where its timetable on each changes day differs
// from the planned days the changes day follows, kept as sections of the day's time with their kinds
// (CSchedObjectChanges). Objects and days are marked within a recalculation, which the outermost
// Recalc runs; every view of the document is then told by a posted message that carries the run.
//
// Every operation that reads or writes stored changes holds the tracker's lock, taken after the
// schedules' lock: a cell query reads a changes day on first demand and examines it under the
// schedules' lock, so whatever holds both takes the schedules' first. Readers on other threads hold
// both through the handle of GetObjectChanges while they read an object's sections.

#include "foundation/data/DataObj.h"
#include "foundation/threads/UtilThreadSafe.h"
#include "model/SchedTime.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"
#include "schedule/SchedChangesRecalcData.h"

#include <array>
#include <memory>

class CSchedCellPtr;
class CSchedComparisonTable;
class CSchedDocument;
class CSchedObjectChanges;
class CSchedSchedules;

class CSchedChanges : public CUtilThreadSafeCriticalSection {
public:
    // An object's changes with the schedules' and the tracker's locks, held until the handle goes; an
    // empty handle holds nothing.
    class CLocked {
    public:
        CLocked() = default;
        CLocked(CLocked&& other) noexcept;
        CLocked& operator=(CLocked&&) = delete;
        CLocked(const CLocked&) = delete;
        CLocked& operator=(const CLocked&) = delete;
        ~CLocked();

        CSchedObjectChanges* Get() const { return m_changes; }
        CSchedObjectChanges* operator->() const { return m_changes; }
        explicit operator bool() const { return m_changes != nullptr; }

    private:
        friend class CSchedChanges;
        CLocked(CSchedChanges& owner, CSchedObjectChanges* changes);

        std::unique_ptr<CUtilThreadSafeLock> m_schedulesLock;  // let go of after the tracker's
        CSchedChanges* m_owner = nullptr;
        CSchedObjectChanges* m_changes = nullptr;
    };

    // The document's own schedules, which outlive the tracker, hold each object's changes.
    CSchedChanges(CSchedDocument& document, CSchedSchedules& schedules);
    CSchedChanges(const CSchedChanges&) = delete;
    CSchedChanges& operator=(const CSchedChanges&) = delete;
    ~CSchedChanges() override;

    // Deletes every object's stored changes.
    void ClearAll();
    // Empty for the empty reference, and when the object has none unless create.
    CLocked GetObjectChanges(const CDataObj& obj, bool create);

    // Opens a recalculation, or nests in the open one.
    void BeginRecalc(const CString& title);
    // Within an open recalculation: the object is worked out again on the changes day, on every one
    // with allDays, or for a planned day on the read changes days that follow it. A group's members
    // follow it on the day when asked, and the ancestors of a group, subject or room follow it too.
    void MarkChanged(const CDataObj& obj, const CDataObj& day, bool allDays, bool withMembers);
    void MarkGroupMembers(const CDataObj& group, const CDataObj& day, bool allDays);
    // Works out each marked object once, tells the views and closes the level that the matching
    // BeginRecalc opened.
    void Recalc();
    // Every object with a schedule, on the changes day or (for the empty reference) on every one,
    // after dropping all stored changes.
    void Examine(const CDataObj& day);
    // The sections of the object on the changes day where its cells differ from those of the planned
    // days it follows, put into the table in place of what it held for the day. It touches nothing of
    // the tracker and takes only the schedules' lock, so the schedules' writer calls it under theirs.
    void CompareDay(const CDataObj& obj, const CDataObj& day, CSchedComparisonTable& table);
    // The RGB values that the calling thread's view paints the first planned and the first actual cell
    // of the handle's object in the time with; each stays as it is without such a cell or view.
    void GetChangeColors(const CLocked& handle, const CSchedTime& time, std::array<COLORREF, 2>& out);

    // Null while no recalculation is open.
    CSchedChangesRecalcData* GetCurrentRecalc() const { return m_current; }
    int GetRunCount() const { return m_runCount; }

private:
    // The object's changes, stored in its schedule data when missing and asked.
    CSchedObjectChanges* FindChanges(const CDataObj& obj, bool create);
    void RecalcObject(CSchedObjectChanges& changes, CSchedChangesRecalcData::CObjectEntry& entry);
    void RecalcObjectDay(CSchedObjectChanges& changes, const CDataObj& day);
    // The day's bounds in the document's lesson times; false for a day that is no changes day.
    bool GetChangesDaySpan(const CDataObj& day, CSchedTime& span);
    // The cells of the object on the changes day, and those of the days it follows moved onto it.
    void GetActualAndPlanned(const CDataObj& obj, const CSchedTime& span, CSchedCellPtr& actual,
                             CSchedCellPtr& planned);
    // Some schedule that the object's cells come from holds cells on the day, or a slot of its own that
    // may be empty: a day whose only change is a cancelled lesson counts.
    bool ReadsCellsOn(const CDataObj& obj, const CDataObj& day);

    CSchedDocument& m_document;
    CSchedSchedules& m_schedules;
    int m_runCount = 0;
    CSchedChangesRecalcData* m_current = nullptr;
};
