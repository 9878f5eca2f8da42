#include "model/ObjDay.h"
#include "model/ObjWeek.h"
#include "model/SchedDay.h"
#include "model/SchedTime.h"
#include "model/SchedWeek.h"
#include "tests/model/TestSchedDays.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace {

// A record of the day, as the calendar makes and files it.
CSchedDay* NewRecordOfDay(CObjDay& day)
{
    auto* record = new CSchedDay(day.m_selfRef);
    day.m_pLinkedRef = record;
    return record;
}

class SchedRecords : public testing::Test, protected test::TestSchedDays {};

TEST_F(SchedRecords, ARangeReachesTheRecordOfItsDay)
{
    const std::unique_ptr<CSchedDay> record(NewRecordOfDay(first));
    record->m_strName = L"Monday";
    record->m_strShortName = L"Mo";
    const CSchedTime time(d1, 540, 630);
    EXPECT_EQ(time.GetScheduleDay(), record.get());
    EXPECT_EQ(time.GetDayName(false), L"Monday");
    EXPECT_EQ(time.FormatWithDay(true), L"Mo, 9:00-10:30");
    EXPECT_EQ(CSchedTime(d1, 540, -1).FormatWithDay(false), L"Monday");

    EXPECT_EQ(CSchedTime(d2, 540, 630).GetScheduleDay(), nullptr) << "not built yet";
    EXPECT_EQ(CSchedTime(d2, 540, 630).GetDayName(true), L"");
    EXPECT_EQ(CSchedTime(term.m_selfRef, 540, 630).GetScheduleDay(), nullptr) << "no day";
    EXPECT_EQ(CSchedTime().GetScheduleDay(), nullptr);
}

template <class Day>
void ExpectDayRecordReleasesItsDay()
{
    Day day{CDataObj()};
    delete NewRecordOfDay(day);
    EXPECT_EQ(day.m_pLinkedRef, nullptr) << typeid(Day).name();
}

TEST_F(SchedRecords, ADeletedRecordClearsItsDaysPointer)
{
    ExpectDayRecordReleasesItsDay<CObjPlannedDay>();
    ExpectDayRecordReleasesItsDay<CObjChangesDay>();

    const std::unique_ptr<CSchedDay> current(NewRecordOfDay(first));
    delete new CSchedDay(d1);
    EXPECT_EQ(first.m_pLinkedRef, current.get()) << "a record that the day has left behind";
}

template <class Week, class... Args>
void ExpectWeekRecordDeletesItsDays(const Args&... args)
{
    Week week(args...);
    CObjChangesDay day{CDataObj()};
    auto* record = new CSchedWeek(nullptr);
    record->m_week = week.m_selfRef;
    week.m_pLinkedRef = record;
    record->m_days.AddTail(NewRecordOfDay(day));
    delete record;
    EXPECT_EQ(day.m_pLinkedRef, nullptr) << typeid(Week).name();
    EXPECT_EQ(week.m_pLinkedRef, nullptr) << typeid(Week).name();
}

TEST_F(SchedRecords, AWeekRecordDeletesItsDaysAndClearsItsWeeksPointer)
{
    ExpectWeekRecordDeletesItsDays<CObjPlannedWeek>(CDataObj());
    ExpectWeekRecordDeletesItsDays<CObjChangesWeek>();

    // The record outlives the week, whose end clears the record's week.
    CSchedWeek current(nullptr);
    CObjChangesWeek week;
    week.m_pLinkedRef = &current;
    {
        CSchedWeek old(nullptr);
        old.m_week = week.m_selfRef;
    }
    EXPECT_EQ(week.m_pLinkedRef, &current) << "a record that the week has left behind";
}

}  // namespace
