#pragma once
// One recalculation of conflicts: what is still to be checked (per object the days, weeks and terms,
// with the check flags of each), and what the checks found, which goes to the views when the pass is
// over. Shared by the store while it is open and by the views it is posted to; the last reference
// deletes it.

#include "foundation/data/DataMap.h"
#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "platform/mfc/values/String.h"
#include "schedule/conflicts/SchedConflict.h"
#include "schedule/seams/SchedRecalcRecord.h"

#include <map>
#include <memory>

class CObj;

class CSchedConflictsRecalcData : public CSchedRecalcRecord {
public:
    // What is pending for one object.
    struct CObjectEntry {
        explicit CObjectEntry(const CDataObj& obj) : m_obj(obj) {}

        CDataObj m_obj;
        int m_allDaysFlags = 0;  // the check flags for every day
        int m_dayFlags = 0;      // those for the listed days, weeks and terms
        CDataObjs m_days;
        CDataObjs m_weeks;
        CDataObjs m_terms;
    };
    using CPendingMap = std::map<CObj*, std::unique_ptr<CObjectEntry>>;

    // No reference yet: the first holder takes one.
    CSchedConflictsRecalcData() = default;
    // The other's pending work, not its results.
    CSchedConflictsRecalcData(const CSchedConflictsRecalcData& other);
    CSchedConflictsRecalcData& operator=(const CSchedConflictsRecalcData&) = delete;
    virtual ~CSchedConflictsRecalcData();

    // Forgets the pending work and the results, releasing the transient records.
    void Clear();
    // The object's entry; a new empty one when missing and asked to, else null.
    CObjectEntry* GetEntry(const CDataObj& obj, bool create);
    // Whether the object is pending on the day, or for the week, changes week or term, or on every day.
    bool IsMarked(const CDataObj& obj, const CDataObj& day, const CDataObj& period);
    // Takes in the other's check flags and pending entries.
    void Merge(const CSchedConflictsRecalcData& other);

    // Something for the views: new or transient records, or stored ones that went.
    bool HasChanges() const;

    int m_checkFlags = 0;
    CPendingMap m_pending;
    bool m_mainPass = false;
    int m_removedCount = 0;
    CSchedConflictMarks m_newConflicts;  // 1 wholly new, 0 covered by a stored record
    CSchedConflictMarks m_transient;     // found but not stored; holds their references
    bool m_reset = false;
    bool m_deferred = false;  // a recheck put days off
    bool m_dropped = false;   // a recheck dropped the stored conflicts of days it put off
    CString m_title;
};
