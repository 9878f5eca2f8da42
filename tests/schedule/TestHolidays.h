#pragma once
// For the schedule tests: the holidays of their institution, each on one date, of the whole day or of
// minutes of it.

#include "foundation/data/ObjKinds.h"
#include "model/ObjHoliday.h"
#include "model/collections/ObjsHolidays.h"
#include "platform/mfc/values/OleDateTime.h"
#include "tests/model/TestInstitution.h"

#include <memory>

namespace test {

class TestHolidays {
public:
    explicit TestHolidays(TestInstitution& school)
        : m_holidays(school.AddCollection(std::make_unique<CObjsHolidays>(&school, school.Collection(kKindDay))))
    {
    }

    // Blocking; -1 for a time that is the day's edge.
    CObjHoliday& Add(const wchar_t* id, const COleDateTime& date, int startTime = -1, int endTime = -1)
    {
        auto* holiday = new CObjHoliday();
        holiday->m_strId = id;
        holiday->m_startDate = date;
        holiday->m_startTime = startTime;
        holiday->m_endTime = endTime;
        m_holidays.Add(holiday, false, nullptr, false);
        return *holiday;
    }

private:
    CObjsHolidays& m_holidays;
};

}  // namespace test
