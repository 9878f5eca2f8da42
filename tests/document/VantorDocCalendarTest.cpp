#include "document/VantorDoc.h"

#include "model/seams/ObjScheduleModel.h"
#include "model/seams/ObjTreeDocument.h"
#include "schedule/cells/SchedDocument.h"
#include "model/SchedDay.h"
#include "model/SchedWeek.h"
#include "tests/document/TestDocSchool.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace test {
namespace {

COleDateTime Date(int year, int month, int day)
{
    return COleDateTime(year, month, day, 0, 0, 0);
}

class DocCalendarTest : public DocSchoolTest {
protected:
    DocCalendarTest()
    {
        weekA = &AddWeek(L"WA");
        weekB = &AddWeek(L"WB");
        CObjPlannedWeek& gone = AddWeek(L"WX");
        monday = &AddDay(*weekA, L"MO");
        monday->m_strShortName = L"Mo";
        tuesday = &AddDay(*weekA, L"TU");
        wednesday = &AddDay(*weekB, L"WE");
        AddDay(gone, L"XX");
        gone.m_deleted = true;
    }

    static std::vector<CString> NamesOf(const std::vector<CSchedDay*>& days)
    {
        std::vector<CString> names;
        for (const CSchedDay* day : days)
            names.push_back(day->m_strName);
        return names;
    }
    static std::vector<CString> NamesOf(const CDataArrMap<CSchedDay*>& days)
    {
        std::vector<CString> names;
        for (int i = 0; i < days.GetCount(); ++i)
            names.push_back(days.GetAt(i)->m_strName);
        return names;
    }

    CObjPlannedWeek* weekA = nullptr;
    CObjPlannedWeek* weekB = nullptr;
    CObjPlannedDay* monday = nullptr;
    CObjPlannedDay* tuesday = nullptr;
    CObjPlannedDay* wednesday = nullptr;
};

TEST_F(DocCalendarTest, TheCalendarHasARecordOfEveryLiveDayInItsWeek)
{
    m_document->BuildCalendar();
    EXPECT_EQ(NamesOf(m_document->GetDays()), (std::vector<CString>{L"MO", L"TU", L"WE"}));
    ASSERT_NE(monday->m_pLinkedRef, nullptr);
    EXPECT_EQ(monday->m_pLinkedRef->m_strShortName, CString(L"Mo"));
    EXPECT_EQ(tuesday->m_pLinkedRef->m_strShortName, CString(L"TU"));
    EXPECT_EQ(monday->m_pLinkedRef->m_pWeek, weekA->m_pLinkedRef);
    EXPECT_EQ(weekA->m_pLinkedRef->m_days.GetCount(), 2);
    EXPECT_EQ(m_document->GetCalendarObjects().GetCount(), 3);
    EXPECT_EQ(m_document->GetDaySchedule(wednesday->m_selfRef), wednesday->m_pLinkedRef);
    EXPECT_EQ(m_document->GetDaySchedule(weekA->m_selfRef), nullptr);

    m_document->RebuildCalendar();
    EXPECT_EQ(m_document->GetDays().size(), 3u);
    m_document->ReleaseWeeksAndDays();
    EXPECT_EQ(monday->m_pLinkedRef, nullptr);
    EXPECT_EQ(weekA->m_pLinkedRef, nullptr);
    // Asked for, a day's record is made with its week's.
    CSchedDay* record = m_document->GetDaySchedule(tuesday->m_selfRef);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_pWeek, weekA->m_pLinkedRef);
}

TEST_F(DocCalendarTest, ComposedDaysResolveToThePlainDaysUnderneathAndALoopEnds)
{
    CObjPlannedDay& thursday = AddDay(*weekB, L"TH", {tuesday, wednesday});
    CObjPlannedDay& friday = AddDay(*weekB, L"FR", {monday, &thursday, tuesday});
    CObjPlannedDay& first = AddDay(*weekB, L"L1");
    CObjPlannedDay& second = AddDay(*weekB, L"L2", {&first});
    first.m_sameDayAs.Add(second.m_selfRef);
    m_document->BuildCalendar();
    EXPECT_EQ(NamesOf(friday.m_pLinkedRef->m_linkedDays), (std::vector<CString>{L"MO", L"TU", L"WE"}));
    EXPECT_EQ(NamesOf(thursday.m_pLinkedRef->m_linkedDays), (std::vector<CString>{L"TU", L"WE"}));
    EXPECT_EQ(NamesOf(first.m_pLinkedRef->m_linkedDays), (std::vector<CString>{L"L2"}));
    // Planned days' links are mutual.
    EXPECT_EQ(NamesOf(monday->m_pLinkedRef->m_linkedDays), (std::vector<CString>{L"FR"}));
}

TEST_F(DocCalendarTest, ADateHasOneRecordAndNoneWithoutItsDay)
{
    m_document->BuildCalendar();
    const COleDateTime date = Date(2025, 3, 4);
    EXPECT_EQ(m_document->GetDateSchedule(date, false, false), nullptr);
    CSchedDay* day = m_document->GetDateSchedule(date, false, true);
    ASSERT_NE(day, nullptr);
    EXPECT_TRUE(day->IsDated());
    EXPECT_EQ(m_document->GetDateSchedule(date, false, true), day);
    EXPECT_EQ(m_document->GetDateSchedule(date, false, false), day);
    EXPECT_EQ(m_document->GetDateWeek(date, false, false), day->m_pWeek);
    EXPECT_EQ(m_document->GetNextCalendarDay(day->m_day)->m_date, Date(2025, 3, 5));
}

TEST_F(DocCalendarTest, TheNextDayFollowsTheWeekAndWrapsRoundToTheFirstWeek)
{
    m_document->BuildCalendar();
    EXPECT_EQ(m_document->GetNextCalendarDay(monday->m_selfRef), tuesday->m_pLinkedRef);
    EXPECT_EQ(m_document->GetNextCalendarDay(tuesday->m_selfRef), wednesday->m_pLinkedRef);
    EXPECT_EQ(m_document->GetNextCalendarDay(wednesday->m_selfRef), monday->m_pLinkedRef);
    EXPECT_EQ(m_document->GetNextCalendarDay(weekA->m_selfRef), nullptr);
}

TEST_F(DocCalendarTest, RangesCountDownTheirLimit)
{
    m_document->BuildCalendar();
    const COleDateTime first = Date(2025, 3, 3);
    const COleDateTime last = Date(2025, 3, 7);
    EXPECT_EQ(m_document->GetRangeSchedules(first, last, false, 0).GetCount(), 0);
    EXPECT_EQ(m_document->GetRangeSchedules(first, last, false, 2).GetCount(), 2);
    const CDataObjs all = m_document->GetRangeSchedules(first, last, false, -1);
    ASSERT_EQ(all.GetCount(), 5);
    EXPECT_EQ(all.GetAt(0).GetDayDate(), first);
    EXPECT_EQ(all.GetAt(4).GetDayDate(), last);
    std::vector<COleDateTime> dates;
    CVantorDoc::CollectDayDates(all, dates, 3);
    EXPECT_EQ(dates, (std::vector<COleDateTime>{first, Date(2025, 3, 4), Date(2025, 3, 5)}));
    EXPECT_EQ(m_document->GetWeekSchedules(Date(2025, 3, 5), false).GetCount(), 7);
    EXPECT_EQ(m_document->GetDatesSchedules(0x100, dates, false, -1).GetFlags(), 0x100);
    EXPECT_EQ(m_document->GetDatesWeeks(dates, false, -1).GetCount(), 1);
}

TEST_F(DocCalendarTest, WorkingDaysAreCountedAndMovedOverTheHolidays)
{
    AddHoliday(Date(2025, 3, 5), Date(2025, 3, 6));
    const COleDateTime tuesdayDate = Date(2025, 3, 4);
    const COleDateTime holiday = Date(2025, 3, 5);
    const COleDateTime friday = Date(2025, 3, 7);
    const CDataEnums weekdays({1, 2, 3, 4, 5});
    EXPECT_EQ(m_document->CountWorkingDays(holiday, holiday, holiday, nullptr), 0);
    EXPECT_EQ(m_document->CountWorkingDays(friday, tuesdayDate, holiday, nullptr), 1);
    EXPECT_EQ(m_document->CountWorkingDays(tuesdayDate, friday, holiday, nullptr), -1);
    EXPECT_EQ(m_document->AddWorkingDays(tuesdayDate, 0, nullptr), tuesdayDate);
    EXPECT_EQ(m_document->AddWorkingDays(holiday, 0, nullptr), friday);
    EXPECT_EQ(m_document->AddWorkingDays(tuesdayDate, 2, &weekdays), Date(2025, 3, 10));
    EXPECT_EQ(m_document->AddWorkingDays(friday, -1, nullptr), tuesdayDate);
    EXPECT_EQ(m_document->ShiftByWorkingDays(tuesdayDate, friday, friday, nullptr, &weekdays), Date(2025, 3, 4));
}

TEST_F(DocCalendarTest, RelativeDatesOfNextMonthInDecemberAreThoseOfJanuary)
{
    CDataObjs list;
    list.SetFlags(0x2000);
    m_document->ResolveRelativeDates(list, COleDateTime(2024, 12, 20, 15, 30, 0));
    ASSERT_EQ(list.GetCount(), 31);
    EXPECT_EQ(list.GetAt(0).GetDayDate(), Date(2025, 1, 1));
    EXPECT_EQ(list.GetAt(30).GetDayDate(), Date(2025, 1, 31));
}

TEST_F(DocCalendarTest, RelativeDatesKeepTheWeekdaysOfTheListsWeekdayDays)
{
    monday->m_weekdays.Add(1);
    CDataObjs list(monday->m_selfRef);
    list.SetFlags(0x400 | 0x800);
    m_document->ResolveRelativeDates(list, COleDateTime(2025, 3, 4, 9, 0, 0));
    // Tomorrow whatever its weekday, and the month's Mondays; the weekday day itself leaves.
    std::vector<COleDateTime> dates;
    CVantorDoc::CollectDayDates(list, dates, -1);
    EXPECT_EQ(dates, (std::vector<COleDateTime>{Date(2025, 3, 5), Date(2025, 3, 3), Date(2025, 3, 10), Date(2025, 3, 17),
                                                Date(2025, 3, 24), Date(2025, 3, 31)}));
    EXPECT_EQ(list.GetCount(), 6);
}

TEST_F(DocCalendarTest, ADayListTextNamesDaysAndDatedDays)
{
    m_document->BuildCalendar();
    const CDataObjs days = m_document->GetObjectsFromText(
        L"MO, " + CObjsPlannedDays::FormatDatedDayId(Date(2025, 3, 4), false) + L", nothing", true, false);
    ASSERT_EQ(days.GetCount(), 2);
    EXPECT_EQ(days.GetAt(0).m_pObj, monday);
    EXPECT_EQ(days.GetAt(1).GetDayDate(), Date(2025, 3, 4));
}

TEST_F(DocCalendarTest, TheModelsCalendarAndTreeLookupsReachTheThreadsDocumentOnly)
{
    m_document->BuildCalendar();
    CObjScheduleModel& model = GetScheduleModel();
    EXPECT_EQ(model.GetDaySchedule(monday->m_selfRef), monday->m_pLinkedRef);
    EXPECT_EQ(model.GetNextScheduleDay(*monday->m_pLinkedRef), tuesday->m_pLinkedRef);
    CSchedDay* dated = model.GetDateSchedule(Date(2025, 3, 4), false, true);
    ASSERT_NE(dated, nullptr);
    EXPECT_EQ(m_document->GetDateSchedule(Date(2025, 3, 4), false, false), dated);
    EXPECT_EQ(GetCurrentTreeDocument(), m_document);
    EXPECT_EQ(GetSchedDocument(), m_document);
    CSchedDay* elsewhere = monday->m_pLinkedRef;
    CObjTreeDocument* trees = m_document;
    std::thread([&] {
        elsewhere = GetScheduleModel().GetDaySchedule(monday->m_selfRef);
        trees = GetCurrentTreeDocument();
    }).join();
    EXPECT_EQ(elsewhere, nullptr);
    EXPECT_EQ(trees, nullptr);
}

}  // namespace
}  // namespace test
