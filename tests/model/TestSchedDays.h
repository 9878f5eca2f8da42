#pragma once
// For the tests of the schedule model's values: two planned days of one week in a small institution,
// the first ordered before the second; time lists as vectors; and ranges and slots shown as their
// object's identifier and their numbers when a test fails.

#include "foundation/data/DataObj.h"
#include "model/Obj.h"
#include "model/ObjDay.h"
#include "model/ObjSemester.h"
#include "model/ObjWeek.h"
#include "model/SchedSlot.h"
#include "model/SchedTime.h"
#include "model/SchedTimes.h"
#include "platform/win/NativeText.h"
#include "tests/model/TestCalendar.h"
#include "tests/model/TestInstitution.h"

#include <ostream>
#include <string>
#include <vector>

namespace test {

inline std::string ObjectId(const CDataObj& obj)
{
    return obj.IsNull() ? std::string("(none)") : WideToUtf8(static_cast<LPCTSTR>(obj.m_pObj->m_strId));
}

// In list order.
inline std::vector<CSchedTime> Ranges(const CSchedTimes& times)
{
    std::vector<CSchedTime> ranges;
    for (POSITION pos = times.GetHeadPosition(); pos != nullptr;)
        ranges.push_back(times.GetNext(pos));
    return ranges;
}

class TestSchedDays {
public:
    TestInstitution school;
    TestCalendar calendar{school};
    CObjSemester& term = calendar.AddTerm(L"Y1");
    CObjPlannedWeek& week = calendar.AddWeek(term, L"W1");
    CObjPlannedDay& first = calendar.AddDay(week, L"D1", L"Monday");
    CObjPlannedDay& second = calendar.AddDay(week, L"D2", L"Tuesday");
    CDataObj d1 = first.m_selfRef;
    CDataObj d2 = second.m_selfRef;
};

}  // namespace test

inline void PrintTo(const CSchedTime& time, std::ostream* out)
{
    *out << test::ObjectId(time.m_obj) << ' ' << time.m_start << ".." << time.m_end;
}

inline void PrintTo(const CSchedSlot& slot, std::ostream* out)
{
    *out << test::ObjectId(slot.m_day) << " slot " << slot.m_slot;
}
