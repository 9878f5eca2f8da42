#pragma once
// For the tests of conflict texts and messages: records made on demand and released with the holder,
// and the order in which the Conflicts pane lists them (kind, then object, then time), installed while
// the holder lives.

#include "foundation/data/DataObj.h"
#include "model/SchedTime.h"
#include "schedule/conflicts/SchedConflict.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedConflictsOrder.h"

#include <vector>

namespace test {

class TestConflictRecords {
public:
    TestConflictRecords() { SetConflictsComparator(&Compare); }
    ~TestConflictRecords()
    {
        SetConflictsComparator(nullptr);
        for (CSchedConflict* record : m_records)
            record->Release();
    }
    TestConflictRecords(const TestConflictRecords&) = delete;
    TestConflictRecords& operator=(const TestConflictRecords&) = delete;

    // Of the kind field, found for the object.
    CSchedConflict& Record(int kind, const CDataObj& obj, const CSchedTime& time = CSchedTime())
    {
        auto* record = new CSchedConflict();
        record->m_obj = obj;
        record->m_time = time;
        record->m_nCode = MakeConflictCode(kind, obj.GetKind());
        m_records.push_back(record);
        return *record;
    }

    static int Compare(const CSchedConflict& first, const CSchedConflict& second)
    {
        if (first.GetKind() != second.GetKind())
            return first.GetKind() < second.GetKind() ? -1 : 1;
        if (const int byObject = first.m_obj.ThreeWayCompare(second.m_obj); byObject != 0)
            return byObject;
        return first.m_time.m_start - second.m_time.m_start;
    }

private:
    std::vector<CSchedConflict*> m_records;
};

}  // namespace test
