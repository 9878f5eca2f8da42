#pragma once
// One conflict that a check found: the object it is about, the span on a day, week or term, a second
// object and the cells involved, the code and two values of the check. Records are shared by the
// store's lists, a recalculation's maps and the views' rows: each holder keeps one reference, and the
// last to let go deletes the record. The count is atomic, as views release on their own threads.

#include "foundation/data/DataMap.h"
#include "foundation/data/DataObj.h"
#include "model/SchedTime.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"
#include "schedule/cells/SchedCellPtr.h"

#include <atomic>

class CSchedConflict {
public:
    // One reference, held by the caller.
    CSchedConflict() = default;
    CSchedConflict(const CSchedConflict&) = delete;
    CSchedConflict& operator=(const CSchedConflict&) = delete;

    void AddRef() { m_nRef.fetch_add(1, std::memory_order_relaxed); }
    // The last reference deletes the record.
    void Release();

    // The same conflict found again: the same objects, span, code, values and an equal chain of cells.
    bool IsSameConflict(const CSchedConflict& other) const;
    // The other lies within this record's span and is the same but for that, with its cells among
    // this record's.
    bool Covers(const CSchedConflict& other) const;

    // The kind field of the code.
    int GetKind() const;

    CString m_strText;
    CDataObj m_obj;
    CSchedTime m_time;  // on the day, week or term; on none for the day-independent conflicts
    CDataObj m_objOther;
    CSchedCellPtr m_cells;
    int m_nCode = -1;
    int m_nValue = 0;
    INT_PTR m_pValue2 = 0;

private:
    ~CSchedConflict() = default;
    // On a changes day the cells' change marks take part in their comparison.
    int CellOptions() const;

    std::atomic<int> m_nRef = 1;
};

// Marks that a recalculation keeps per record: whether it is new or covered, or held for the views.
using CSchedConflictMarks = CDataMap<CSchedConflict*, CSchedConflict*, int, int>;
