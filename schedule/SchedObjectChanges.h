#pragma once
// Where one object's timetable on each changes day differs from the planned days that the changes
// day follows: per changes day, sections of the day's time, each with its kind of change.

#include "foundation/data/DataObj.h"
#include "model/SchedFilter.h"
#include "schedule/comparison/SchedComparisonTable.h"

class CSchedObjectChanges {
public:
    // The kinds, joined where sections meet.
    enum : int { kCanceled = 1, kAdded = 2, kChanged = 4 };

    explicit CSchedObjectChanges(const CDataObj& object)
        : m_object(object), m_table(CSchedFilter(), CSchedComparisonSectionList::kCombineOr)
    {
    }
    CSchedObjectChanges(const CSchedObjectChanges&) = delete;
    CSchedObjectChanges& operator=(const CSchedObjectChanges&) = delete;
    virtual ~CSchedObjectChanges() = default;

    CDataObj m_object;
    CSchedComparisonTable m_table;  // a section list per changes day
};
