/*
 * Checks a slot: a day reference with the number of a 90-minute stretch counted from that day's
 * midnight, 16 to a day. One fixture treats slots as values, with equality, order, stepping, time
 * and date, and use as keys. A second one links day records and sends both day queries through one
 * helper that collects what they add to a list. Numbers may be negative or pass 15; the slot still
 * belongs to its own day.
 */
#include "foundation/data/DataObjs.h"
#include "model/SchedSlot.h"
#include "model/SchedTime.h"
#include "platform/mfc/values/Map.h"
#include "tests/model/TestDates.h"
#include "tests/model/TestDayRecords.h"
#include "tests/model/TestSchedDays.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

class SchedSlots : public testing::Test, protected test::TestSchedDays {};

TEST_F(SchedSlots, EqualOnTheSameReferenceAndNumber)
{
    // Equality takes in the whole reference, role flag included, and does not fold the number into
    // the next day: 22 is 6 + 16, yet the two slots differ.
    EXPECT_EQ(CSchedSlot(d1, 6), CSchedSlot(CDataObj(&first, 1), 6)) << "a quantity of 0 counts as 1";
    EXPECT_NE(CSchedSlot(d1, 6), CSchedSlot(CDataObj(&first, 0, 4), 6));
    EXPECT_NE(CSchedSlot(d1, 6), CSchedSlot(d1, 22)) << "the same place on the next day";
    EXPECT_NE(CSchedSlot(d1, 6), CSchedSlot(d2, 6));
    EXPECT_EQ(CSchedSlot(), CSchedSlot(CDataObj(), 0));
}

TEST_F(SchedSlots, OrderByDayThenNumber)
{
    // Numbers decide only between equal references; otherwise the left slot has to be on an
    // earlier day. In the last case both references name one day but differ in the role flag, so
    // the answer is false although 4 is below 5.
    const struct {
        const char* what;
        CSchedSlot slot;
        CSchedSlot other;
        bool atOrBefore;
    } cases[] = {
        {"the same slot", CSchedSlot(d1, 5), CSchedSlot(d1, 5), true},
        {"an earlier number", CSchedSlot(d1, 4), CSchedSlot(d1, 5), true},
        {"a later number", CSchedSlot(d1, 5), CSchedSlot(d1, 4), false},
        {"an earlier day, whatever the number", CSchedSlot(d1, 99), CSchedSlot(d2, 0), true},
        {"a later day, whatever the number", CSchedSlot(d2, 0), CSchedSlot(d1, 99), false},
        {"no day before a day", CSchedSlot(CDataObj(), 5), CSchedSlot(d1, 0), true},
        {"another reference of the same day", CSchedSlot(CDataObj(&first, 0, 4), 4), CSchedSlot(d1, 5), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.slot <= c.other, c.atOrBefore) << c.what;
}

TEST_F(SchedSlots, LoopOverARangeOfOneDay)
{
    const CSchedTime range(d1, 1300, 1600);
    std::vector<int> visited;
    // 1300 / 90 gives 14 and 1600 / 90 gives 17, so the loop passes midnight, where slot 16
    // starts, without changing its day. Both ends share one reference, which lets <= stop it by
    // number.
    for (CSchedSlot slot = range.GetFirstSlot(); slot <= range.GetLastSlot(); ++slot)
        visited.push_back(slot.m_slot);
    EXPECT_EQ(visited, (std::vector<int>{14, 15, 16, 17}));

    CSchedSlot slot(d1, 0);
    EXPECT_EQ(--slot, CSchedSlot(d1, -1));
    EXPECT_EQ(++slot, CSchedSlot(d1, 0));
}

TEST_F(SchedSlots, TimeAndDate)
{
    EXPECT_EQ(CSchedSlot(d1, 6).GetTime(), CSchedTime(d1, 540, 630));
    EXPECT_EQ(CSchedSlot(d1, 16).GetTime(), CSchedTime(d1, 1440, 1530));
    EXPECT_EQ(CSchedSlot(d1, -1).GetTime(), CSchedTime(d1, -90, 0));

    // The date is set only now and only on the first day, which leaves the second day as the one
    // without a date.
    first.m_date = test::Day(2024, 1, 8);
    EXPECT_EQ(CSchedSlot(d1, 20).GetDate(), test::Day(2024, 1, 8)) << "the day's date, whatever the number";
    EXPECT_EQ(CSchedSlot(d2, 0).GetDate().GetStatus(), COleDateTime::invalid) << "a generic day";
    EXPECT_EQ(CSchedSlot(week.m_selfRef, 0).GetDate().GetStatus(), COleDateTime::invalid) << "no day";
}

TEST_F(SchedSlots, KeyAMapOfSlots)
{
    // Near misses on purpose: three numbers at place 0 of a day, the same number on another day,
    // and the same day under a flagged reference. Slots 0 and 16 even share a hash, so equality
    // has to keep them apart.
    const CSchedSlot keys[] = {CSchedSlot(d1, 0), CSchedSlot(d1, 16), CSchedSlot(d1, -16), CSchedSlot(d2, 0),
                               CSchedSlot(CDataObj(&first, 0, 4), 0)};
    CMap<CSchedSlot, const CSchedSlot&, int, int> map;
    for (int i = 0; i < std::ssize(keys); ++i)
        map.SetAt(keys[i], i);
    EXPECT_EQ(map.GetCount(), std::ssize(keys));
    for (int i = 0; i < std::ssize(keys); ++i) {
        int value = -1;
        EXPECT_TRUE(map.Lookup(keys[i], value)) << i;
        EXPECT_EQ(value, i);
    }
    EXPECT_EQ(HashKey<const CSchedSlot&>(keys[0]), HashKey<const CSchedSlot&>(keys[1])) << "the same place in the day";
    EXPECT_NE(HashKey<const CSchedSlot&>(keys[0]), HashKey<const CSchedSlot&>(CSchedSlot(d1, 1)));
}

TEST_F(SchedSlots, ASetOfSlotsNeverHoldsTheDefaultSlot)
{
    CDataArrMap<CSchedSlot> slots;
    // One of the four stays: the first and third equal the default slot, which the set does not
    // take, and the last equals the second.
    slots.AddValues(CSchedSlot(), CSchedSlot(d1, 0), CSchedSlot(CDataObj(), 0), CSchedSlot(CDataObj(&first, 1), 0));
    EXPECT_EQ(slots.GetCount(), 1);
    slots.Add(CSchedSlot(CDataObj(), 1));
    EXPECT_EQ(slots.GetCount(), 2) << "no day, but another number";
    EXPECT_EQ(slots.GetAt(-1), CSchedSlot());
    EXPECT_EQ(slots.GetAt(2), CSchedSlot());
}

TEST(SchedSlotNumbers, NormalizeEndsAfterTheirStarts)
{
    // An end of 0 first becomes 1440, even when it is already after the start, as with -1. An end
    // that is still not after the start moves on by 720: 120 with start 480 gives 840, and 0 with
    // start 1500 goes through 1440 to 2160.
    const struct {
        int start;
        int end;
        int normalized;
    } cases[] = {
        {540, 600, 600},
        {540, 0, 1440},
        {480, 120, 840},   // 2:00 on a 12-hour clock
        {600, 600, 1320},
        {1500, 0, 2160},
        {-1, 0, 1440},
    };
    for (const auto& c : cases) {
        int end = c.end;
        CSchedSlot::NormalizeEndTime(c.start, end);
        EXPECT_EQ(end, c.normalized) << c.start << ".." << c.end;
    }
}

class SchedSlotLinks : public testing::Test, protected test::TestDayRecords {
protected:
    // The days that the slot's query adds to a list that holds the second day already.
    std::vector<CObj*> Linked(const CSchedSlot& slot, bool (CSchedSlot::*query)(CDataObjs*) const, bool& found)
    {
        // Starting with the second day shows two things at once: a query appends to the list
        // instead of replacing it, and it does not add a day that is already there.
        CDataObjs out;
        out.Add(d2);
        found = (slot.*query)(&out);
        std::vector<CObj*> days;
        for (int i = 0; i < out.GetCount(); ++i)
            days.push_back(out.GetPtrAt(i)->m_pObj);
        return days;
    }
};

TEST_F(SchedSlotLinks, APlannedDaysSlotGivesItsLinkedDays)
{
    a->SetLinkedDays(Days({b.get(), d.get()}));
    bool found = false;
    EXPECT_EQ(Linked(CSchedSlot(d1, 6), &CSchedSlot::GetLinkedDays, found), (std::vector<CObj*>{&second, &third}));
    EXPECT_TRUE(found);
    EXPECT_TRUE(CSchedSlot(d1, 6).GetLinkedDays(nullptr));

    EXPECT_EQ(Linked(CSchedSlot(d1, 6), &CSchedSlot::IsOnChangesDay, found), (std::vector<CObj*>{&second}));
    EXPECT_FALSE(found) << "a planned day";
}

TEST_F(SchedSlotLinks, NoLinksWithoutARecordOrLinks)
{
    const struct {
        const char* what;
        CSchedSlot slot;
    } cases[] = {
        {"a day without links", CSchedSlot(d3, 6)},
        {"a day without a record", CSchedSlot(calendar.AddDay(week, L"D4").m_selfRef, 6)},
        {"no day", CSchedSlot(term.m_selfRef, 6)},
        {"the empty slot", CSchedSlot()},
    };
    for (const auto& c : cases) {
        bool found = true;
        EXPECT_EQ(Linked(c.slot, &CSchedSlot::GetLinkedDays, found), (std::vector<CObj*>{&second})) << c.what;
        EXPECT_FALSE(found) << c.what;
    }
}

TEST_F(SchedSlotLinks, AChangesDaysSlotGivesThePlannedDaysLinksWhereItHasAny)
{
    // The lookup gives the first day for any date, which makes it the planned day of the changes
    // day. Each swap of the lookup is followed by a raised change count; keep the two together.
    school.m_dayForDate = [this](const COleDateTime&, bool) { return d1; };
    ++school.m_changeCount;
    bool found = false;
    EXPECT_EQ(Linked(CSchedSlot(changes.m_selfRef, 6), &CSchedSlot::IsOnChangesDay, found),
              (std::vector<CObj*>{&second, &first}));
    EXPECT_TRUE(found) << "the planned day itself while it has no links";

    // Once the planned day has links, they take its place in the answer: the third day is added
    // and the first is not.
    a->SetLinkedDays(Days({d.get()}));
    EXPECT_EQ(Linked(CSchedSlot(changes.m_selfRef, 6), &CSchedSlot::GetLinkedDays, found),
              (std::vector<CObj*>{&second, &third}));
    EXPECT_TRUE(found);

    school.m_dayForDate = nullptr;
    ++school.m_changeCount;
    // With no planned day to be found nothing is added, so the result tells the kind of day, not
    // whether the list grew.
    EXPECT_EQ(Linked(CSchedSlot(changes.m_selfRef, 6), &CSchedSlot::IsOnChangesDay, found), (std::vector<CObj*>{&second}));
    EXPECT_TRUE(found) << "on a changes day, links or none";
}

}  // namespace
