#pragma once
// For the tests of the days' records and their links: the days of TestSchedDays and a third planned
// day, each with the record that the calendar gives it, and a changes day of 4 March 2024 with its
// record, under schedules that answer every day's record; no day is linked yet.

#include "foundation/data/DataArrMap.h"
#include "foundation/data/DataObj.h"
#include "model/ObjDay.h"
#include "model/SchedDay.h"
#include "tests/model/TestDates.h"
#include "tests/model/TestSchedDays.h"
#include "tests/model/TestSchedules.h"

#include <initializer_list>
#include <memory>

namespace test {

class TestDayRecords : public TestSchedDays {
public:
    // Links made through the records' own SetLinkedDays.
    static CDataArrMap<CSchedDay*> Days(std::initializer_list<CSchedDay*> days)
    {
        CDataArrMap<CSchedDay*> array;
        for (CSchedDay* day : days)
            array.Add(day);
        return array;
    }

    TestSchedules schedules;
    CObjPlannedDay& third = calendar.AddDay(week, L"D3", L"Wednesday");
    CDataObj d3 = third.m_selfRef;
    CObjChangesDay changes{CDataObj()};
    std::unique_ptr<CSchedDay> a = RecordOf(first);
    std::unique_ptr<CSchedDay> b = RecordOf(second);
    std::unique_ptr<CSchedDay> d = RecordOf(third);
    std::unique_ptr<CSchedDay> c = ChangesRecord();

protected:
    // The record that the calendar gives the day.
    static std::unique_ptr<CSchedDay> RecordOf(CObjDay& day)
    {
        auto record = std::make_unique<CSchedDay>(day.m_selfRef);
        day.m_pLinkedRef = record.get();
        return record;
    }

private:
    std::unique_ptr<CSchedDay> ChangesRecord()
    {
        changes.m_date = Day(2024, 3, 4);
        std::unique_ptr<CSchedDay> record = RecordOf(changes);
        record->m_isChangesDay = true;
        record->m_date = changes.m_date;
        return record;
    }
};

}  // namespace test
