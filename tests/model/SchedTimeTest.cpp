/*
 * Checks a time range: an object reference with a start and an end in minutes from midnight, where
 * values past 1440 reach into the next day. Most tests run a table of cases through one operation,
 * from slot numbers and arithmetic to cutting, splitting and texts. Two rules return throughout:
 * -1 marks an unset bound, and an operation may hand back a reversed or unset range instead of
 * failing, so its result needs a validity check before use. The clock setting is shared by the
 * whole process and is reset after each test.
 */
#include "model/SchedSlot.h"
#include "model/SchedTime.h"
#include "model/SchedTimes.h"
#include "model/dates/TimeOfDayText.h"
#include "tests/model/TestSchedDays.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CSchedTime United(CSchedTime time, const CSchedTime& other)
{
    // Union changes the range it is called on; working on the by-value parameter lets a table row
    // hold the result and leaves the fixture's constants alone.
    time.Union(other);
    return time;
}

CSchedTime Clamped(const CSchedTime& time)
{
    CSchedTimes list;
    time.AddClampedTo(list);
    return list.GetTail();
}

class SchedRanges : public testing::Test, protected test::TestSchedDays {
protected:
    // Puts the setting back even after a failed check, so that no later test formats its times
    // with AM and PM.
    ~SchedRanges() override { SetClockSetting(0); }

    CSchedTime On1(int start, int end) const { return CSchedTime(d1, start, end); }
    CSchedTime On2(int start, int end) const { return CSchedTime(d2, start, end); }
    // The first day's reference with a role flag: the same object, not the same reference.
    CSchedTime OnFlagged1(int start, int end) const { return CSchedTime(CDataObj(&first, 0, 4), start, end); }

    // No object and -1 for both bounds; shifting it by 60 therefore gives 59 and 59 in the
    // arithmetic cases.
    const CSchedTime unset{};
};

TEST_F(SchedRanges, SlotNumbers)
{
    // A start on a boundary opens the next slot, while an end there still belongs to the slot
    // before: 90 gives 1 as a start and 0 as an end. Unset bounds give -1 and -2, so the last slot
    // lies before the first. The day slot is a remainder that keeps the sign, which is why -17
    // gives -1 and not 15.
    const struct {
        const char* what;
        int got;
        int expected;
    } cases[] = {
        {"start 0", CSchedSlot::SlotOfStart(0), 0},
        {"start 89", CSchedSlot::SlotOfStart(89), 0},
        {"start on a boundary", CSchedSlot::SlotOfStart(90), 1},
        {"start on the next day", CSchedSlot::SlotOfStart(1440), 16},
        {"unset start", CSchedSlot::SlotOfStart(-1), -1},
        {"negative start", CSchedSlot::SlotOfStart(-90), -1},
        {"end on a boundary", CSchedSlot::SlotOfEnd(90), 0},
        {"end past a boundary", CSchedSlot::SlotOfEnd(91), 1},
        {"end before a boundary", CSchedSlot::SlotOfEnd(89), 0},
        {"end 0", CSchedSlot::SlotOfEnd(0), -1},
        {"end at midnight", CSchedSlot::SlotOfEnd(1440), 15},
        {"end of the second day", CSchedSlot::SlotOfEnd(2880), 31},
        {"unset end", CSchedSlot::SlotOfEnd(-1), -2},
        {"first slot of 540-630", On1(540, 630).GetFirstSlot().m_slot, 6},
        {"last slot of 540-630", On1(540, 630).GetLastSlot().m_slot, 6},
        {"day slot of the next day's first", CSchedSlot(d1, 16).GetDaySlot(), 0},
        {"day slot of the next day's last", CSchedSlot(d1, 31).GetDaySlot(), 15},
        {"day slot of slot -1", CSchedSlot(d1, -1).GetDaySlot(), -1},
        {"day slot of slot -16", CSchedSlot(d1, -16).GetDaySlot(), 0},
        {"day slot of slot -17", CSchedSlot(d1, -17).GetDaySlot(), -1},
        {"slots per day", CSchedSlot::GetSlotsPerDay(), 16},
        {"length", On1(540, 645).GetLength(), 105},
        {"length of an unset range", unset.GetLength(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST_F(SchedRanges, Arithmetic)
{
    // Bounds are kept as signed 16-bit values, so 32768 turns into -32768. An intersection takes
    // the later start and the earlier end, which for ranges apart gives 620-600. A union whose end
    // falls before its start moves the end by a day: 60 becomes 1500. The object follows the
    // operation: a union or an overlap keeps its own if it has one, a gap takes the other's, and
    // an intersection of differing references to one object has none.
    const struct {
        const char* what;
        CSchedTime got;
        CSchedTime expected;
    } cases[] = {
        {"minutes keep their low 16 bits", On1(65536 + 540, 65536 + 600), On1(540, 600)},
        {"past the 16-bit limit", On1(32768, 32767), On1(-32768, 32767)},
        {"shifted later", On1(540, 600) + 60, On1(600, 660)},
        {"shifted earlier", On1(540, 600) - 30, On1(510, 570)},
        {"unset bounds shift too", unset + 60, CSchedTime(CDataObj(), 59, 59)},
        {"shifted past the 16-bit limit", On1(32767, 32767) + 1, On1(-32768, -32768)},
        {"touching ranges merge", On1(540, 600).Merge(On1(600, 660)), On1(540, 660)},
        {"overlapping ranges merge", On1(600, 700).Merge(On1(540, 620)), On1(540, 700)},
        {"ranges apart do not merge", On1(540, 600).Merge(On1(610, 660)), unset},
        {"ranges on two days do not merge", On1(540, 600).Merge(On2(540, 600)), unset},
        {"the same object merges under this reference", OnFlagged1(540, 600).Merge(On1(600, 660)),
         OnFlagged1(540, 660)},
        {"an unset range merges into the other", unset.Merge(On2(540, 600)), On2(540, 600)},
        {"the other unset merges into this", On1(540, 600).Merge(unset), On1(540, 600)},
        {"a union runs past midnight", United(On1(1380, -1), On1(-1, 60)), On1(1380, 1500)},
        {"a union takes the other's object", United(unset, On1(540, 600)), On1(540, 600)},
        {"a union keeps its object", United(On1(600, 660), On2(540, 620)), On1(540, 660)},
        {"unset bounds widen nothing", United(On1(600, 660), unset), On1(600, 660)},
        {"ranges apart intersect reversed", On1(540, 600).Intersect(On1(620, 660)), On1(620, 600)},
        {"ranges on two days intersect unset", On1(540, 600).Intersect(On2(540, 600)), unset},
        {"an intersection with no object is on none", On1(540, 660).Intersect(CSchedTime(CDataObj(), 600, 700)),
         CSchedTime(CDataObj(), 600, 660)},
        {"an intersection of two references of one object is on none", OnFlagged1(540, 660).Intersect(On1(600, 700)),
         CSchedTime(CDataObj(), 600, 660)},
        {"an overlap stays on this object", On1(540, 660).Overlap(On2(600, 700)), On1(600, 660)},
        {"the gap between two ranges", On1(540, 600).GapOn(On2(660, 720)), On2(600, 660)},
        {"the gap of overlapping ranges is reversed", On1(540, 660).GapOn(On1(600, 700)), On1(660, 600)},
        {"clamped into a list", Clamped(On1(-30, 3000)), On1(0, 2880)},
        {"within the two days, unclamped", Clamped(On1(1380, 1500)), On1(1380, 1500)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST_F(SchedRanges, Validity)
{
    // A valid range has an object, both bounds set and its start before its end. The flag lets
    // start and end be equal, as in 600-600 where two ranges touch, but still rejects a reversed
    // range.
    const struct {
        const char* what;
        CSchedTime time;
        bool valid;
        bool validWhenEmpty;
    } cases[] = {
        {"a range", On1(540, 600), true, true},
        {"an empty range", On1(600, 600), false, true},
        {"touching ranges intersect empty", On1(540, 600).Intersect(On1(600, 660)), false, true},
        {"ranges apart intersect reversed", On1(540, 600).Intersect(On1(620, 660)), false, false},
        {"on no object", CSchedTime(CDataObj(), 540, 600), false, false},
        {"without a start", On1(-1, 600), false, false},
        {"without an end", On1(540, -1), false, false},
        {"unset", On1(-1, -1), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.time.IsValid(), c.valid) << c.what;
        EXPECT_EQ(c.time.IsValid(true), c.validWhenEmpty) << c.what;
    }
}

TEST_F(SchedRanges, ComparisonsAndOrder)
{
    EXPECT_EQ(On1(540, 600), CSchedTime(CDataObj(&first, 1), 540, 600)) << "a quantity of 0 counts as 1";
    EXPECT_NE(On1(540, 600), OnFlagged1(540, 600));
    EXPECT_NE(On1(540, 600), On1(540, 610));
    EXPECT_TRUE(On1(540, 600).HasSameTimes(On2(540, 600)));
    EXPECT_FALSE(On1(540, 600).HasSameTimes(On1(540, 610)));

    // The day decides first and the start only within one day, so two ranges with the same start
    // are neither one after the other.
    EXPECT_TRUE(On1(600, 610) > On1(540, 900));
    EXPECT_FALSE(On1(540, 900) > On1(540, 600)) << "ends take no part";
    EXPECT_TRUE(On2(0, 10) > On1(900, 1000)) << "a later day";
    EXPECT_FALSE(On1(900, 1000) > On2(0, 10));
}

TEST_F(SchedRanges, SubtractCutsAroundTheOther)
{
    const CSchedTime leftover = On2(1, 2);  // what the parts held before
    const struct {
        const char* what;
        CSchedTime time;
        CSchedTime other;
        bool overlaps;
        CSchedTime before;
        CSchedTime after;
    } cases[] = {
        {"from the middle", On1(540, 660), On1(600, 620), true, On1(540, 600), On1(620, 660)},
        {"from the start", On1(540, 660), On1(500, 600), true, unset, On1(600, 660)},
        {"to the end", On1(540, 660), On1(600, 700), true, On1(540, 600), unset},
        {"all of it", On1(540, 660), On1(500, 700), true, unset, unset},
        {"apart", On1(540, 660), On1(700, 720), false, unset, unset},
        {"on another day", On1(540, 660), On2(600, 620), false, unset, unset},
        {"neither valid", unset, On1(600, 540), true, unset, unset},
    };
    // Both parts start with a foreign range, which proves that each call overwrites them, even
    // when nothing overlaps. The result tells of an overlap, not of a remainder: when all is cut
    // away it is true and both parts are unset.
    for (const auto& c : cases) {
        CSchedTime before = leftover;
        CSchedTime after = leftover;
        EXPECT_EQ(c.time.Subtract(c.other, before, after), c.overlaps) << c.what;
        EXPECT_EQ(before, c.before) << c.what;
        EXPECT_EQ(after, c.after) << c.what;
    }

    CSchedTime time = On1(540, 660);
    CSchedTime before;
    // The range is also the output for the part after, so its old end of 660 has to be read before
    // that part is written.
    EXPECT_TRUE(time.Subtract(On1(600, 620), before, time));
    EXPECT_EQ(before, On1(540, 600)) << "the part after replacing the range itself";
    EXPECT_EQ(time, On1(620, 660));
}

TEST_F(SchedRanges, SplitCutsBothAroundTheirOverlap)
{
    // The parts run in order of time, whichever range starts first. With a common start the first
    // part is empty, 540-540. Ranges apart come back whole as the outer parts, with a reversed
    // 700-600 between them.
    const struct {
        const char* what;
        CSchedTime time;
        CSchedTime other;
        CSchedTime first;
        CSchedTime overlap;
        CSchedTime last;
    } cases[] = {
        {"overlapping", On1(540, 660), On1(600, 720), On1(540, 600), On1(600, 660), On1(660, 720)},
        {"the other inside", On1(540, 720), On1(600, 660), On1(540, 600), On1(600, 660), On1(660, 720)},
        {"the same start", On1(540, 600), On1(540, 660), On1(540, 540), On1(540, 600), On1(600, 660)},
        {"apart", On1(540, 600), On1(700, 760), On1(540, 600), On1(700, 600), On1(700, 760)},
    };
    for (const auto& c : cases) {
        CSchedTime first;
        CSchedTime overlap;
        CSchedTime last;
        c.time.Split(c.other, first, overlap, last);
        EXPECT_EQ(first, c.first) << c.what;
        EXPECT_EQ(overlap, c.overlap) << c.what;
        EXPECT_EQ(last, c.last) << c.what;
    }
}

TEST_F(SchedRanges, SlotsOfARange)
{
    // A neighbour is added only where a bound lies on a slot boundary: 540 and 630 bring in 5 and
    // 7, but 541-600 brings in nothing. Without an object, slot 0 equals the default slot, which
    // the set cannot hold, so 0-180 gives only 1.
    const struct {
        const char* what;
        CSchedTime time;
        bool withNeighbours;
        std::vector<int> slots;
    } cases[] = {
        {"ending on a boundary", On1(540, 630), false, {6}},
        {"with the neighbours of both boundaries", On1(540, 630), true, {5, 6, 7}},
        {"within a slot", On1(541, 600), true, {6}},
        {"from midnight, no slot before it", On1(0, 90), true, {0, 1}},
        {"past midnight", On1(1380, 1500), false, {15, 16}},
        {"unset", unset, true, {}},
        {"on no object, never the empty slot", CSchedTime(CDataObj(), 0, 180), false, {1}},
        {"on no object, with neighbours", CSchedTime(CDataObj(), 0, 180), true, {1, 2}},
    };
    for (const auto& c : cases) {
        const CDataArrMap<CSchedSlot> slots = c.time.GetSlots(c.withNeighbours);
        std::vector<int> numbers;
        for (int i = 0; i < slots.GetCount(); ++i) {
            EXPECT_TRUE(slots.GetPtrAt(i)->m_day.IsSame(c.time.m_obj)) << c.what;
            numbers.push_back(slots.GetPtrAt(i)->m_slot);
        }
        EXPECT_EQ(numbers, c.slots) << c.what;
    }
}

TEST_F(SchedRanges, ClockTexts)
{
    // Midnight as an end reads 24:00, and an apostrophe marks a time on the next day: 1500 is 25
    // hours, shown as '1:00. A range with one bound missing has no text as a whole, but its set
    // bound can still be formatted alone.
    EXPECT_EQ(On1(540, 630).Format(), L"9:00-10:30");
    EXPECT_EQ(On1(1380, 1440).Format(), L"23:00-24:00");
    EXPECT_EQ(On1(1380, 1500).Format(), L"23:00-'1:00");
    EXPECT_EQ(On1(540, -1).Format(), L"") << "half set";
    EXPECT_EQ(On1(540, -1).FormatStart(false, true), L"9:00");
    EXPECT_EQ(On1(540, -1).FormatEnd(false, true), L"");
    EXPECT_EQ(On1(540, 645).FormatLength(false), L"1:45");
    EXPECT_EQ(On1(540, 645).FormatLength(true), L"105");
    EXPECT_EQ(On1(540, 630).FormatWithDay(false), L"9:00-10:30") << "a day without its record";

    // In the 12-hour setting a full range marks the afternoon but leaves 540 as a bare 9:00. The
    // first flag of the single-bound calls asks for the mark, and with both flags false even 840
    // goes without one.
    SetClockSetting(1);
    EXPECT_EQ(On1(780, 840).Format(), L"1:00 PM-2:00 PM");
    EXPECT_EQ(On1(30, 540).Format(), L"12:30 AM-9:00") << "only the hour after midnight marks the morning";
    EXPECT_EQ(On1(540, 600).FormatStart(true, false), L"9:00 AM");
    EXPECT_EQ(On1(780, 840).FormatEnd(false, false), L"2:00");
}

}  // namespace
