#pragma once
// For the tests of changes days: the days and objects of TestCells in the document's own schedules
// with their change tracking, and a changes day CD1 that follows D1 (its record linked to D1's, D1
// its source day, its cells its own once written). Activity A1 is taught by T1 to G1, A2 by T2 to S1.

#include "foundation/data/DataObj.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjDay.h"
#include "model/ObjWeek.h"
#include "model/SchedDay.h"
#include "schedule/SchedChanges.h"
#include "schedule/SchedSchedules.h"
#include "schedule/Schedule.h"
#include "tests/model/TestCalendar.h"
#include "tests/model/TestDates.h"
#include "tests/schedule/TestCells.h"
#include "tests/schedule/TestSchedDocument.h"
#include "tests/schedule/TestScheduleSet.h"

#include <memory>
#include <string>

namespace test {

class TestChangesDays : public TestCells {
public:
    TestChangesDays()
    {
        document.m_main = &schedules;
        document.m_changes = &changes;
        changesDay.m_date = Day(2024, 3, 4);
        changesRecord->m_isChangesDay = true;
        changesRecord->m_date = changesDay.m_date;
        changesRecord->SetLinkedDays(CDataArrMap<CSchedDay*>());
        changesRecord->m_linkedDays.Add(plannedRecord.get());
        changesRecord->m_linkStamp = school.GetChangeCount();
        document.m_sourceDays[&changesDay] = CDataObjs(d1);
        document.m_changedDays.insert(&changesDay);
        document.m_days = {plannedRecord.get(), secondRecord.get(), changesRecord.get()};
        a1.ApplyRefs(kKindTeacher, List({&t1}));
        a1.ApplyRefs(kKindGroup, List({&g1}));
        a2.ApplyRefs(kKindTeacher, List({&t2}));
        a2.ApplyRefs(kKindStudent, List({&s1}));
    }
    TestChangesDays(const TestChangesDays&) = delete;
    TestChangesDays& operator=(const TestChangesDays&) = delete;

    // The object's cells on the day from 0 to 1440, blocked ones included.
    std::string CellsOf(CObj& obj, const CDataObj& day)
    {
        CSchedCellQuery query;
        query.withBlocked = true;
        return ChainText(schedules.GetCells(obj.m_selfRef, CSchedTime(day, 0, 1440), query));
    }

    CObjChangesWeek& changesWeek = TestCalendar::Take(school.Collection(kKindChangesWeek), new CObjChangesWeek(), L"CW1");
    CObjChangesDay& changesDay =
        TestCalendar::Take(school.Collection(kKindChangesDay), new CObjChangesDay(changesWeek.m_selfRef), L"CD1");
    CDataObj cd = changesDay.m_selfRef;
    std::unique_ptr<CSchedDay> plannedRecord = RecordOf(first);
    std::unique_ptr<CSchedDay> secondRecord = RecordOf(second);
    std::unique_ptr<CSchedDay> changesRecord = RecordOf(changesDay);
    TestSlotJournal journal;
    TestSchedDocument document;
    CSchedSchedules schedules{document, true, nullptr};
    CSchedChanges changes{document, schedules};

private:
    static std::unique_ptr<CSchedDay> RecordOf(CObjDay& day)
    {
        auto record = std::make_unique<CSchedDay>(day.m_selfRef);
        day.m_pLinkedRef = record.get();
        return record;
    }
};

}  // namespace test
