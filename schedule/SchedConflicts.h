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
#include "platform/mfc/String.h"
#include "platform/win/BaseTypes.h"
#include "schedule/ListConflictsData.h"
#include "schedule/SchedCellPtr.h"
#include "schedule/SchedConflictKinds.h"
#include "schedule/SchedConflictsRecalcData.h"
#include "schedule/SchedObjectConflicts.h"

#include <array>
#include <map>
#include <memory>

class CObj;
class CSchedCell;
class CSchedComparisonSectionList;
class CSchedDocument;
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

    // BEGIN per-kind checks (declared by the checks of overlaps, resources, quantities and enrolment)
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
