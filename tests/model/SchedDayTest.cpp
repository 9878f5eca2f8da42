/*
 * Checks how day and week records attach to the calendar objects they stand for, and how day
 * records link to each other. An object points to its record through m_pLinkedRef while the record
 * names its object, so the tests end one side and look at what the other still holds. Links
 * between planned days are kept on both sides. A changes day instead looks its planned day up by
 * date and keeps the answer until the institution's change count moves or the planned record goes.
 */
#include "model/ObjDay.h"
#include "model/ObjWeek.h"
#include "model/SchedDay.h"
#include "model/SchedFilter.h"
#include "model/SchedTime.h"
#include "model/SchedWeek.h"
#include "tests/model/TestDayRecords.h"
#include "tests/model/TestRooms.h"
#include "tests/model/TestSchedDays.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

namespace {

// A record of the day, as the calendar makes and files it.
CSchedDay* NewRecordOfDay(CObjDay& day)
{
    // The constructor only tells the record its day; the way back is set by hand on the next line.
    // The caller owns the record and has to delete it or hand it to a week record.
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
    // Times are minutes from midnight: 540 is 9:00 and 630 is 10:30.
    const CSchedTime time(d1, 540, 630);
    EXPECT_EQ(time.GetScheduleDay(), record.get());
    EXPECT_EQ(time.GetDayName(false), L"Monday");
    EXPECT_EQ(time.FormatWithDay(true), L"Mo, 9:00-10:30");
    // An end of -1 means the time has no end. The text is then the day's name alone, although a
    // start is set.
    EXPECT_EQ(CSchedTime(d1, 540, -1).FormatWithDay(false), L"Monday");

    EXPECT_EQ(CSchedTime(d2, 540, 630).GetScheduleDay(), nullptr) << "not built yet";
    EXPECT_EQ(CSchedTime(d2, 540, 630).GetDayName(true), L"");
    EXPECT_EQ(CSchedTime(term.m_selfRef, 540, 630).GetScheduleDay(), nullptr) << "no day";
    EXPECT_EQ(CSchedTime().GetScheduleDay(), nullptr);
}

template <class Day>
void ExpectDayRecordReleasesItsDay()
{
    // The day lives on the stack and outlasts its record, so its pointer can still be read after
    // the delete.
    Day day{CDataObj()};
    delete NewRecordOfDay(day);
    EXPECT_EQ(day.m_pLinkedRef, nullptr) << typeid(Day).name();
}

TEST_F(SchedRecords, ADeletedRecordClearsItsDaysPointer)
{
    ExpectDayRecordReleasesItsDay<CObjPlannedDay>();
    ExpectDayRecordReleasesItsDay<CObjChangesDay>();

    const std::unique_ptr<CSchedDay> current(NewRecordOfDay(first));
    // This record names the same day, but the day points to the other one. A destructor that
    // cleared the pointer without comparing it first would cut the day off from its current
    // record.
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
    // The week record owns the day records in its list. Nothing here deletes this one, so a
    // cleared pointer in the day shows that the week record did.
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

class SchedDayLinks : public testing::Test, protected test::TestDayRecords {
protected:
    // The changes day's lookups find the first planned day for its date, the generic one first.
    void PlanOnFirstDay()
    {
        // Reads the date of the changes day at the time of the call and ignores the flag. For
        // another date it returns an empty object, which means no planned day.
        school.m_dayForDate = [this](const COleDateTime& date, bool) { return date == changes.m_date ? d1 : CDataObj(); };
    }
};

TEST_F(SchedDayLinks, AFilterListsItsDaysThatAreLinkedToADay)
{
    a->SetLinkedDays(Days({d.get()}));
    CSchedFilter filter;
    // Only the first of these is linked to d3. The week is no day at all and has to be passed
    // over.
    filter.m_days = test::Refs({d1, d2, d3, week.m_selfRef});
    EXPECT_EQ(filter.GetDaysLinkedTo(d3), test::Refs({d1}));
    EXPECT_EQ(filter.GetDaysLinkedTo(d1), test::Refs({d3})) << "planned days link both ways";
    EXPECT_TRUE(filter.GetDaysLinkedTo(d2).IsEmpty());
}

TEST_F(SchedDayLinks, PlannedDaysLinkBothWaysAndLetGoWhenRelinked)
{
    a->SetLinkedDays(Days({b.get()}));
    EXPECT_TRUE(b->IsLinkedTo(a.get()));

    a->SetLinkedDays(Days({d.get()}));
    EXPECT_FALSE(b->IsLinkedTo(a.get())) << "the day that was left";
    EXPECT_EQ(b->GetLinkedDayCount(), 0);
    EXPECT_TRUE(d->IsLinkedTo(a.get()));
    EXPECT_TRUE(a->IsLinkedTo(d.get()));
    EXPECT_EQ(a->GetLinkedDayCount(), 1);

    // The links of a day that this one leaves on the way, taken as its own.
    b->SetLinkedDays(Days({a.get()}));
    // Here the list passed in belongs to a day that is being left, and leaving it removes the
    // entry from that same list. Were the list read only afterwards, it would be empty and no link
    // would remain; the expected result is a day linked to itself.
    a->SetLinkedDays(b->m_linkedDays);
    EXPECT_EQ(a->GetLinkedDays(), Days({a.get()}));
    EXPECT_FALSE(b->IsLinkedTo(a.get()));
    EXPECT_FALSE(d->IsLinkedTo(a.get()));

    a->SetLinkedDays(Days({}));
    EXPECT_EQ(a->GetLinkedDayCount(), 0);
}

TEST_F(SchedDayLinks, ARecordThatGoesLeavesTheLinksOfItsDays)
{
    a->SetLinkedDays(Days({b.get(), d.get()}));
    // Both partners have to drop their entry now, or they would keep pointers to a deleted record.
    a.reset();
    EXPECT_EQ(b->GetLinkedDayCount(), 0);
    EXPECT_EQ(d->GetLinkedDayCount(), 0);
}

TEST_F(SchedDayLinks, LinkQueries)
{
    a->SetLinkedDays(Days({b.get(), d.get()}));
    EXPECT_EQ(a->GetLinkedDay(1), d.get());
    // An index past the end or below 0 gives null, so callers can probe without checking the count
    // first.
    EXPECT_EQ(a->GetLinkedDay(2), nullptr);
    EXPECT_EQ(a->GetLinkedDay(-1), nullptr);
    EXPECT_FALSE(a->IsLinkedTo(nullptr));

    EXPECT_TRUE(a->IsLinkedToObject(d3));
    EXPECT_TRUE(a->IsLinkedToObject(CDataObj(&third, 1))) << "a quantity of 0 counts as 1";
    EXPECT_FALSE(a->IsLinkedToObject(CDataObj(&third, 0, 4))) << "other flags";
    EXPECT_FALSE(a->IsLinkedToObject(d1));
    EXPECT_FALSE(a->IsLinkedToObject(CDataObj()));

    EXPECT_TRUE(a->IsLinkedToAny(Days({c.get(), d.get()})));
    EXPECT_FALSE(a->IsLinkedToAny(Days({c.get()})));
    EXPECT_FALSE(a->IsLinkedToAny(Days({})));
}

TEST_F(SchedDayLinks, AChangesDayLinksToThePlannedDayOfItsDateOnceTheInstitutionChanged)
{
    EXPECT_EQ(c->GetLinkedDayCount(), 0) << "no planned day for the date";

    // The lookup would succeed from here on, but the query above has already stored "no link" for
    // the present change count.
    PlanOnFirstDay();
    EXPECT_EQ(c->GetLinkedDayCount(), 0) << "not looked up again while nothing changed";
    EXPECT_FALSE(c->IsLinkedTo(a.get()));

    ++school.m_changeCount;
    EXPECT_TRUE(c->IsLinkedTo(a.get()));
    EXPECT_EQ(c->GetLinkedDay(0), a.get());
    EXPECT_EQ(a->GetLinkedDayCount(), 0) << "a changes day's link is not mirrored";
    EXPECT_EQ(c->m_linkStamp, school.m_changeCount);

    // The planned day of the date changes, and so do its links with the next change.
    school.m_dayForDate = [this](const COleDateTime&, bool) { return d2; };
    // The stamp still equals the change count, so the old answer stands and the new lookup takes
    // effect only after the next increment.
    EXPECT_TRUE(c->IsLinkedToObject(d1));
    ++school.m_changeCount;
    EXPECT_TRUE(c->IsLinkedToObject(d2));
    EXPECT_FALSE(c->IsLinkedToObject(d1));
}

// The calendar can drop a planned day's record without a change of the institution.
TEST_F(SchedDayLinks, AChangesDayLetsGoOfAPlannedRecordThatGoes)
{
    PlanOnFirstDay();
    ++school.m_changeCount;
    ASSERT_TRUE(c->IsLinkedTo(a.get()));
    a.reset();
    // The planned record doesn't count this link among its own, yet its end must reach the changes
    // day: the change count hasn't moved, so no new lookup would replace the stale pointer.
    EXPECT_TRUE(c->m_linkedDays.IsEmpty());
    a = RecordOf(first);
    EXPECT_TRUE(c->IsLinkedTo(a.get())) << "the day's new record is looked up at once";
    c.reset();
    a.reset();  // nothing left to tell the changes day that went first
}

TEST_F(SchedDayLinks, AChangesDayWithoutAPlannedRecordHasNoLinks)
{
    PlanOnFirstDay();
    first.m_pLinkedRef = nullptr;
    ++school.m_changeCount;
    EXPECT_EQ(c->GetLinkedDayCount(), 0);

    first.m_pLinkedRef = a.get();
    schedules.m_hasDocument = false;
    // Without this step the empty answer from the first half could simply be repeated, and the
    // missing document would prove nothing.
    ++school.m_changeCount;
    EXPECT_EQ(c->GetLinkedDayCount(), 0) << "no document to give the record";
}

TEST_F(SchedDayLinks, LoadedFollowsTheDaysFlag)
{
    first.m_schedLoaded = false;
    EXPECT_FALSE(a->IsLoaded());
    first.m_schedLoaded = true;
    EXPECT_TRUE(a->IsLoaded());
    EXPECT_FALSE(CSchedDay(term.m_selfRef).IsLoaded()) << "not a day";
    EXPECT_FALSE(CSchedDay(CDataObj()).IsLoaded());

    EXPECT_TRUE(c->IsDated());
    EXPECT_FALSE(a->IsDated());
}

TEST_F(SchedDayLinks, ReadingCellsReadsAChangesDayOnce)
{
    changes.m_schedLoaded = false;
    c->LoadCells();
    EXPECT_TRUE(changes.m_schedLoaded);
    c->LoadCells();
    a->LoadCells();
    a->LoadCells();
    // Reads are noted in order. Two calls on the changes day leave one entry, because the first
    // one set its loaded flag; two calls on the planned day leave two.
    EXPECT_EQ(schedules.m_readDays, (std::vector<const CSchedDay*>{c.get(), a.get(), a.get()}))
        << "a planned day is read whenever asked";
}

}  // namespace
