/*
 * Checks how a single schedule stores, reads and counts its cells. A day has 16 places of 90
 * minutes; a cell is split into pieces at the slot boundaries and joined again when read, and
 * slots 16 and above, which lie past midnight, share the places of slots 0 and up. Stores also
 * keep the minute counts, record slots for undo and may mark slots as the day's own. What is not
 * marked can be shown from a source day or a base schedule. Days of a teacher are filled from the
 * activities' schedules when first read, and much of what follows checks that this neither loses
 * lessons nor counts them twice.
 */
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/SchedSlot.h"
#include "model/SchedTime.h"
#include "model/seams/ObjUndoJournal.h"
#include "schedule/Schedule.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/cells/SchedDocument.h"
#include "schedule/cells/SchedRegion.h"
#include "tests/schedule/TestCells.h"
#include "tests/schedule/TestScheduleSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using test::ChainText;

// Adds to the shared cells a third day, a set that hands out one schedule per object, a document
// and a journal of recorded slots. Some tests make a CSchedule directly; those about teachers and
// their activities get them from the set, where the schedules can find each other.
class Schedules : public testing::Test, protected test::TestCells {
protected:
    // Every piece held at each place of the day, "place: pieces", places without pieces left out.
    static std::string Places(CSchedule& schedule, const CDataObj& day)
    {
        std::string text;
        for (int place = 0; place < CSchedSlot::SLOTS_PER_DAY; ++place) {
            // Asking for slots 0 to 15 is enough to see the pieces past midnight too, since the
            // chain of a place holds those of both its windows. A piece at 1440-1500 belongs to
            // slot 16 and is listed under place 0.
            const CSchedCell* cells = schedule.GetSlotCells(CSchedSlot(day, place), false);
            if (cells != nullptr)
                text += (text.empty() ? "" : " | ") + std::to_string(place) + ": " + ChainText(cells);
        }
        return text;
    }
    std::string Read(CSchedule& schedule, int start, int end, const CDataObj& day)
    {
        // The three flags stand for slots marked their own only, blocked cells included, and
        // blocked cells only. This is the plain read: whatever the day shows, with its blocks.
        return ChainText(schedule.GetCells(CSchedTime(day, start, end), false, true, false));
    }
    // Only the slots recorded for this schedule are picked, by its address, as the journal holds
    // those of every schedule. Being a set, the result ignores order and repeats.
    std::set<int> RecordedSlots(const CSchedule& schedule) const
    {
        std::set<int> slots;
        for (const auto& [recorded, slot] : journal.m_slots) {
            if (recorded == &schedule)
                slots.insert(slot.m_slot);
        }
        return slots;
    }

    CObjPlannedDay& third = calendar.AddDay(week, L"D3", L"Wednesday");
    // Taken from the day declared just above, so the two must stay in this order.
    CDataObj d3 = third.m_selfRef;
    test::TestScheduleSet schedules;
    test::TestSchedDocument document{&schedules};
    test::TestSlotJournal journal;
};

TEST_F(Schedules, CellsAreStoredAsSlotPiecesAndReadWhole)
{
    // A boundary belongs to the earlier slot as an end and to the later one as a start. So 480-600
    // starts in slot 5 (450-540) and ends in slot 6 (540-630), while 480-540 stays in slot 5 and
    // 540-600 in slot 6. In the last case 1380-1500 is cut at 1440, and its second piece goes to
    // slot 16, at place 0.
    const struct {
        const char* name;
        int start;
        int end;
        const char* places;
        int readStart;
        int readEnd;
    } cases[] = {
        {"two slots", 480, 600, "5: A1 D1 480-540 | 6: A1 D1 540-600", 400, 700},
        {"ends on a boundary", 480, 540, "5: A1 D1 480-540", 400, 700},
        {"starts on a boundary", 540, 600, "6: A1 D1 540-600", 400, 700},
        {"past midnight", 1380, 1500, "0: A1 D1 1440-1500 | 15: A1 D1 1380-1440", 1300, 1600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal.m_slots.clear();
        CSchedule schedule(&schedules, a1.m_selfRef);
        schedule.AddCell(Cell(&a1, d1, c.start, c.end), false);
        EXPECT_EQ(Places(schedule, d1), c.places);
        EXPECT_EQ(Read(schedule, c.readStart, c.readEnd, d1),
                  "A1 D1 " + std::to_string(c.start) + "-" + std::to_string(c.end));
        // A null day asks for the minutes of every day together.
        EXPECT_EQ(schedule.GetTotalMinutes(CDataObj()), c.end - c.start);
        // The first and the last slot make up the whole expected set only because no case reaches
        // over more than two slots. A longer one would need those between as well.
        EXPECT_EQ(RecordedSlots(schedule),
                  (std::set<int>{CSchedSlot::SlotOfStart(c.start), CSchedSlot::SlotOfEnd(c.end)}));
    }
}

// A schedule made while a day's part is read comes from the reading thread's region, one made outside a
// reading from the heap: either stores and reads its cells, and goes, as the other does.
TEST_F(Schedules, ASchedulesMemoryComesFromTheReadingThatMadeItOrElseTheHeap)
{
    auto outside = std::make_unique<CSchedule>(&schedules, a1.m_selfRef);
    std::unique_ptr<CSchedule> inside;
    {
        // The reading lasts only for this scope, while the schedule made in it is used after it.
        // Memory from the region therefore has to stay usable once the reading is over.
        const CSchedRegion::CReading reading;
        inside = std::make_unique<CSchedule>(&schedules, a1.m_selfRef);
    }
    EXPECT_FALSE(CSchedRegion::Holds(outside.get()));
    EXPECT_TRUE(CSchedRegion::Holds(inside.get()));
    for (CSchedule* schedule : {outside.get(), inside.get()}) {
        schedule->AddCell(Cell(&a1, d1, 480, 600), false);
        EXPECT_EQ(Read(*schedule, 400, 700, d1), "A1 D1 480-600");
        EXPECT_EQ(schedule->GetTotalMinutes(CDataObj()), 120);
    }
}

// However few or many of a day's places hold pieces, in either window of a place, a read finds every
// cell its range meets and counts a read of each slot of the range; a read of own pieces only finds
// those of the slots marked their own.
TEST_F(Schedules, AReadFindsPiecesAtAnyPlaceAndCountsEachSlotOfItsRange)
{
    // These land in slots 1, 3, 7 and 8, and 14: the cell at 700-800 is cut at 720, and the one
    // ending at 1350 does not touch slot 15.
    const std::vector<std::pair<int, int>> spread{{100, 150}, {300, 330}, {700, 800}, {1300, 1350}};
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> cells;
        int start;
        int end;
        const char* read;
    } cases[] = {
        {"no pieces", {}, 0, 2880, ""},
        {"one place", {{480, 540}}, 0, 2880, "A1 D1 480-540"},
        {"two places", {{0, 60}, {1000, 1080}}, 0, 1440, "A1 D1 0-60; A1 D1 1000-1080"},
        {"the night in a place the day uses", {{0, 60}, {1500, 1560}}, 0, 2880, "A1 D1 0-60; A1 D1 1500-1560"},
        {"the night alone", {{0, 60}, {1500, 1560}}, 1440, 2880, "A1 D1 1500-1560"},
        {"every place", spread, 0, 2880, "A1 D1 100-150; A1 D1 300-330; A1 D1 700-800; A1 D1 1300-1350"},
        {"every place, a range between", spread, 250, 900, "A1 D1 300-330; A1 D1 700-800"},
        {"cut to the range", {{480, 600}}, 500, 560, "A1 D1 500-560"},
    };
    // Declares D3 a changed day, so that storing there marks the slots written as their own. D1
    // gets the same cells without marks and serves as the counterpart.
    document.m_changedDays.insert(&third);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSchedule schedule(&schedules, a1.m_selfRef);
        for (const auto& [start, end] : c.cells) {
            schedule.AddCell(Cell(&a1, d1, start, end), false);
            schedule.AddCell(Cell(&a1, d3, start, end), false);
        }
        // Taken after the cells are stored and compared right after a single read, so that neither
        // storing nor the reads further down enter the difference.
        const long before = schedule.GetSlotReads();
        EXPECT_EQ(Read(schedule, c.start, c.end, d1), c.read);
        // Slots without pieces count as well. For 250-900 that is slot 2 to slot 9, so 8 reads;
        // for 0-2880 it is 32, although the day has only 16 places.
        const int slots = CSchedSlot::SlotOfEnd(c.end) - CSchedSlot::SlotOfStart(c.start) + 1;
        EXPECT_EQ(schedule.GetSlotReads() - before, slots);
        // Only the slots written on a changed day are marked their own.
        const auto ownOnly = [&schedule, &c](const CDataObj& day) {
            return ChainText(schedule.GetCells(CSchedTime(day, c.start, c.end), true, true, false));
        };
        EXPECT_EQ(ownOnly(d1), "");
        std::string onChangedDay = c.read;
        // Both names have two characters, so positions do not shift, and a replaced spot no longer
        // matches when the search goes on from it.
        for (std::size_t at = onChangedDay.find("D1"); at != std::string::npos; at = onChangedDay.find("D1", at))
            onChangedDay.replace(at, 2, "D3");
        EXPECT_EQ(ownOnly(d3), onChangedDay);
    }
}

TEST_F(Schedules, SlotsSharingAPlaceKeepEachOthersCells)
{
    // The second cell lies in the windows of slots 16 and above, whose places the first one's use.
    const struct {
        const char* name;
        int start1, end1;
        int start2, end2;
    } cases[] = {
        {"after midnight beside the night before", 0, 60, 1380, 1500},
        {"the next afternoon beside early cells", 90, 180, 1500, 1700},
        {"the next night beside an early cell", 120, 180, 1600, 1700},
    };
    for (const auto& c : cases) {
        const CSchedCell early = Cell(&a1, d1, c.start1, c.end1);
        const CSchedCell late = Cell(&a2, d1, c.start2, c.end2);
        const std::string earlyText = "A1 D1 " + std::to_string(c.start1) + "-" + std::to_string(c.end1);
        const std::string lateText = "A2 D1 " + std::to_string(c.start2) + "-" + std::to_string(c.end2);
        // Both orders are needed, as the cell stored second is the one that could push out the
        // pieces already at the shared place.
        for (const bool lateFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (lateFirst ? ", late cell first" : ", early cell first"));
            CSchedule schedule(&schedules, a1.m_selfRef);
            schedule.AddCell(lateFirst ? late : early, true);
            schedule.AddCell(lateFirst ? early : late, true);
            EXPECT_EQ(Read(schedule, c.start1, c.end1, d1), earlyText);
            EXPECT_EQ(Read(schedule, c.start2, c.end2, d1), lateText);
            EXPECT_EQ(Read(schedule, 0, 2880, d1), earlyText + "; " + lateText);
            EXPECT_EQ(schedule.GetTotalMinutes(d1), c.end1 - c.start1 + c.end2 - c.start2);

            // Removes the cell that was stored first. The shared place must then still hold the
            // other's pieces, and the day's minutes must drop by the removed cell alone.
            schedule.RemoveCell(lateFirst ? late : early);
            EXPECT_EQ(Read(schedule, 0, 2880, d1), lateFirst ? earlyText : lateText);
            EXPECT_EQ(schedule.GetTotalMinutes(d1), lateFirst ? c.end1 - c.start1 : c.end2 - c.start2);
        }
    }
}

TEST_F(Schedules, CountersFollowStoresAndClearedSlots)
{
    CSchedule schedule(&schedules, a1.m_selfRef);
    schedule.AddCell(Cell(&a1, d1, 480, 600), false);
    schedule.AddCell(Blocked(t1, d1, 450, 480), false);
    schedule.AddCell(Cell(&a1, d2, 600, 660), false);
    // 120 and 30 minutes on D1 and 60 on D2. The block counts in the total but not in the
    // unblocked minutes, hence 180.
    EXPECT_EQ(schedule.GetTotalMinutes(CDataObj()), 210);
    EXPECT_EQ(schedule.GetUnblockedMinutes(CDataObj()), 180);
    EXPECT_EQ(schedule.GetOwnUnblockedMinutes(), 180);
    EXPECT_EQ(schedule.GetTotalMinutes(d1), 150);
    EXPECT_EQ(schedule.GetUnblockedMinutes(d1), 120);

    // Slot 5 covers 450-540, so the block's 30 minutes and the first 60 of the lesson go: 210
    // falls to 120, and the unblocked 180 to 120 as well. The rest of the lesson in slot 6 stays
    // and now reads as a cell of its own.
    schedule.ClearSlot(CSchedSlot(d1, 5));
    EXPECT_EQ(Read(schedule, 0, 1440, d1), "A1 D1 540-600");
    EXPECT_EQ(schedule.GetTotalMinutes(CDataObj()), 120);
    EXPECT_EQ(schedule.GetUnblockedMinutes(CDataObj()), 120);
    EXPECT_EQ(schedule.GetTotalMinutes(d1), 60);
    EXPECT_EQ(schedule.GetUnblockedMinutes(d2), 60);

    // Slot 6 holds no block, so this must leave the counts alone. The removal after it names just
    // the remaining half, 540-600, which empties D1 and leaves the 60 minutes of D2.
    schedule.RemoveBlockedFromSlot(CSchedSlot(d1, 6));
    schedule.RemoveCell(Cell(&a1, d1, 540, 600));
    EXPECT_EQ(schedule.GetTotalMinutes(d1), 0);
    EXPECT_EQ(schedule.GetOwnUnblockedMinutes(), 60);
}

TEST_F(Schedules, ARemovedDaysMinutesLeaveEveryCount)
{
    CSchedule activity(&schedules, a1.m_selfRef);
    activity.AddCell(Cell(&a1, d1, 480, 600), false);
    activity.AddCell(Blocked(a1, d1, 450, 480), false);
    activity.AddCell(Cell(&a1, d2, 600, 660), false);
    // Takes 150 minutes away, 120 of the lesson and 30 of the block. The day's share has to leave
    // the counts kept for the whole schedule too, or filing the lesson again would count it twice.
    activity.RemoveDay(d1);
    EXPECT_EQ(activity.GetTotalMinutes(CDataObj()), 60);
    EXPECT_EQ(activity.GetUnblockedMinutes(CDataObj()), 60);
    EXPECT_EQ(activity.GetOwnUnblockedMinutes(), 60);
    EXPECT_EQ(activity.GetTotalMinutes(d1), 0);
    // Filed again, as a day read back is, its lesson counts once.
    activity.AddCell(Cell(&a1, d1, 480, 600), false);
    EXPECT_EQ(activity.GetUnblockedMinutes(CDataObj()), 180);

    // A resource's own blocks and the lessons it is only chosen in go with the day too.
    a2.AddRefs(kKindTeacher, CDataObjs(t1.m_selfRef));
    t1.m_activities.Add(a2.m_selfRef);
    schedules.Of(a2).AddCell(Cell(&a2, d2, 600, 660), false);
    CSchedCell chosen = Cell(&a1, d1, 480, 570);
    chosen.SetChoices(kKindTeacher, CDataObjs(t1.m_selfRef));
    CSchedule& teacher = schedules.Of(t1);
    teacher.AddCell(Blocked(t1, d1, 420, 450), false);
    // The teacher takes no part in the first activity and is only named among the cell's choices.
    // That is why the cell is filed in the teacher's own schedule: it could not be reached through
    // the teacher's activities.
    teacher.AddCell(chosen, false);
    EXPECT_EQ(teacher.GetTotalMinutes(CDataObj()), 30 + 90 + 60);
    teacher.RemoveDay(d1);
    // What is left is the second activity's lesson on D2, which is counted from that activity's
    // schedule and is untouched by removing a day here.
    EXPECT_EQ(teacher.GetTotalMinutes(CDataObj()), 60);
    EXPECT_EQ(teacher.GetUnblockedMinutes(CDataObj()), 60);
    EXPECT_EQ(teacher.GetTotalMinutes(d1), 0);
}

TEST_F(Schedules, KeysOutsideTheDayStoreAndGiveNothing)
{
    CSchedule schedule(&schedules, a1.m_selfRef);
    // One slot has a place before the day begins, the other has no day at all. Storing under
    // either must be ignored without harm, and reading it back must give nothing.
    for (const CSchedSlot& slot : {CSchedSlot(d1, -1), CSchedSlot(CDataObj(), 3)}) {
        CSchedCellPtr chain(Cell(&a1, d1, 300, 330), false);
        schedule.SetSlotCells(slot, chain.CopyCells());
        EXPECT_EQ(schedule.GetSlotCell(slot, false), nullptr);
        EXPECT_TRUE(schedule.GetSlotChain(slot, false, true).IsEmpty());
    }
    schedule.AddCell(Cell(&a1, CDataObj(), 300, 330), true);
    EXPECT_EQ(schedule.GetTotalMinutes(CDataObj()), 0);
    // A range without valid times meets no block.
    EXPECT_FALSE(schedule.IsBlockedInRange(CSchedTime(d1, -1, -1)));
}

TEST_F(Schedules, ADayOfAnotherObjectIsFilledFromItsActivitiesUnrecorded)
{
    a1.AddRefs(kKindTeacher, CDataObjs(t1.m_selfRef));
    t1.m_activities.Add(a1.m_selfRef);
    CSchedule& activity = schedules.Of(a1);
    activity.AddCell(Cell(&a1, d1, 480, 600), false);
    activity.AddCell(Blocked(a1, d1, 300, 330), false);
    CSchedule& teacher = schedules.Of(t1);
    teacher.AddCell(Blocked(t1, d1, 420, 450), false);
    // The stores above were recorded; clearing them leaves the journal to show only what the read
    // below does.
    journal.m_slots.clear();

    // The teacher's own block is joined by the activity's lesson, but not by the activity's block
    // at 300-330, which concerns the activity alone.
    EXPECT_EQ(Read(teacher, 0, 1440, d1), "T1 D1 420-450; A1 D1 480-600");
    EXPECT_TRUE(RecordedSlots(teacher).empty());
    EXPECT_EQ(document.m_loadedDays, (std::vector<const CObj*>{&first}));
    EXPECT_TRUE(schedules.m_days.Find(d1) >= 0);
    EXPECT_TRUE(teacher.GetDays().IsDayReady(d1));
    EXPECT_FALSE(teacher.GetDays().IsDayReady(d2));
    // Filling the day pauses recording for the thread, and the pauses have to be balanced: one
    // left open would silence the undo records of later edits.
    EXPECT_EQ(journal.m_suspended[std::this_thread::get_id()], 0);

    EXPECT_EQ(teacher.GetTotalMinutes(d1), 150);
    EXPECT_EQ(teacher.GetUnblockedMinutes(d1), 120);
    // Everywhere: its own blocked minutes, then its activities'.
    EXPECT_EQ(teacher.GetTotalMinutes(CDataObj()), 30 + 150);
    EXPECT_EQ(teacher.GetUnblockedMinutes(CDataObj()), 120);
}

TEST_F(Schedules, TheWholeCountHoldsTheLessonsAResourceIsOnlyChosenIn)
{
    a2.AddRefs(kKindTeacher, CDataObjs(t1.m_selfRef));
    t1.m_activities.Add(a2.m_selfRef);
    schedules.Of(a2).AddCell(Cell(&a2, d2, 600, 660), false);
    CSchedCell chosen = Cell(&a1, d1, 480, 570);
    chosen.SetChoices(kKindTeacher, CDataObjs(t1.m_selfRef));
    CSchedCell other = Cell(&a1, d1, 720, 780);
    other.SetChoices(kKindTeacher, CDataObjs(t2.m_selfRef));
    CSchedule& teacher = schedules.Of(t1);
    teacher.AddCell(Blocked(t1, d1, 420, 450), false);
    // Both lessons are filed with the teacher, though only the first names this teacher among its
    // choices. The second must be left out of the teacher's counts and of the day read.
    for (const CSchedCell* cell : {&chosen, &other}) {
        schedules.Of(a1).AddCell(*cell, false);
        teacher.AddCell(*cell, false);
    }

    const auto expectWhole = [&teacher](int total, int unblocked) {
        EXPECT_EQ(teacher.GetTotalMinutes(CDataObj()), total);
        EXPECT_EQ(teacher.GetUnblockedMinutes(CDataObj()), unblocked);
    };
    // Its block, the lesson it is chosen in and its activity's lesson; not the lesson of another teacher.
    expectWhole(30 + 90 + 60, 90 + 60);
    // Reading the day fills it from its activities, which do not hold the chosen lesson twice.
    EXPECT_EQ(Read(teacher, 0, 1440, d1), "T1 D1 420-450; A1 D1 480-570");
    expectWhole(30 + 90 + 60, 90 + 60);
    // The day has been filled by now, so removing the lesson must lower the whole count by its 90
    // minutes in that state as well.
    EXPECT_TRUE(teacher.RemoveCell(chosen));
    expectWhole(30 + 60, 60);
    teacher.AddCell(chosen, false);
    // With every switch on, the block's 30 minutes and the chosen lesson's 90 go together, and
    // only the activity's lesson on D2 remains.
    teacher.ClearDay(d1, true, true, true);
    expectWhole(60, 60);
}

// Choices pick among candidates, but a participant can be listed among them too: its lesson is
// counted through its activity, once.
TEST_F(Schedules, TheWholeCountHoldsAParticipantsChosenLessonOnce)
{
    a2.AddRefs(kKindTeacher, CDataObjs(t1.m_selfRef));
    t1.m_activities.Add(a2.m_selfRef);
    CSchedCell chosen = Cell(&a2, d1, 480, 570);
    chosen.SetChoices(kKindTeacher, CDataObjs(t1.m_selfRef));
    schedules.Of(a2).AddCell(chosen, false);
    CSchedule& teacher = schedules.Of(t1);
    // The same lesson is now in the activity's schedule and in the teacher's. Adding both up would
    // give 180 instead of 90, before the day is read as well as after.
    teacher.AddCell(chosen, false);
    EXPECT_EQ(teacher.GetTotalMinutes(CDataObj()), 90);
    EXPECT_EQ(teacher.GetUnblockedMinutes(CDataObj()), 90);
    EXPECT_EQ(teacher.GetTotalMinutes(d1), 90) << "the day not read yet";
    EXPECT_EQ(Read(teacher, 0, 1440, d1), "A2 D1 480-570");
    EXPECT_EQ(teacher.GetTotalMinutes(d1), 90) << "the day read";
    EXPECT_EQ(teacher.GetTotalMinutes(CDataObj()), 90);

    // Once it no longer takes part, the lesson it is chosen in still counts.
    t1.m_activities.RemoveAll(true);
    EXPECT_EQ(teacher.GetTotalMinutes(CDataObj()), 90);
    EXPECT_TRUE(teacher.RemoveCell(chosen));
    EXPECT_EQ(teacher.GetTotalMinutes(CDataObj()), 0);
}

// Cells replaced in a row take each day's readiness as it is: a day filled from the activities takes
// every lesson, another only those the object is chosen in.
TEST_F(Schedules, ReplacingInARowAsksEachDayOfItsCellsWhetherItIsReady)
{
    CSchedule& teacher = schedules.Of(t1);
    // Reading makes D1 ready even though there is nothing to fill it with; D2 is left unread on
    // purpose.
    ASSERT_EQ(Read(teacher, 0, 1440, d1), "");
    ASSERT_TRUE(teacher.GetDays().IsDayReady(d1));
    ASSERT_FALSE(teacher.GetDays().IsDayReady(d2));
    CSchedCell chosen = Cell(&a2, d2, 600, 660);
    chosen.SetChoices(kKindTeacher, CDataObjs(t1.m_selfRef));
    // The days alternate, so an answer kept from the cell before would be wrong for the next. D1
    // takes both its lessons although the teacher is chosen in neither. D2 takes only the chosen
    // one, cut at 630 into places 6 and 7.
    const CSchedCell cells[] = {Cell(&a1, d2, 480, 540), Cell(&a1, d1, 480, 540), chosen, Cell(&a2, d2, 720, 780),
                                Cell(&a2, d1, 720, 780)};
    CSchedule::CReplacing replacing(teacher);
    for (const CSchedCell& cell : cells)
        replacing.Replace(cell, {});
    EXPECT_EQ(Places(teacher, d1), "5: A1 D1 480-540 | 8: A2 D1 720-780");
    EXPECT_EQ(Places(teacher, d2), "6: A2 D2 600-630 | 7: A2 D2 630-660");
}

// Replacing records every cell's slots for undo, stored or not, unless the thread's recording is paused.
TEST_F(Schedules, ReplacingInARowRecordsTheSlotsOfEachCellUnlessRecordingIsPaused)
{
    CSchedule& teacher = schedules.Of(t1);
    ASSERT_FALSE(teacher.GetDays().IsDayReady(d2));
    const CSchedCell cells[] = {Cell(&a1, d2, 480, 540), Cell(&a1, d2, 600, 700)};
    // Worked out from the cells' times and not from what is stored: 480-540 gives slot 5 and
    // 600-700 gives slots 6 and 7.
    std::set<int> offered;
    for (const CSchedCell& cell : cells) {
        for (CSchedSlot slot = cell.m_time.GetFirstSlot(); slot <= cell.m_time.GetLastSlot(); ++slot)
            offered.insert(slot.m_slot);
    }
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "recorded");
        journal.m_slots.clear();
        // Made before the replacing and so destroyed after it, which keeps the pause in force
        // until the replacing is completely over.
        std::optional<CObjUndoRecordingPause> pause;
        if (paused)
            pause.emplace();
        CSchedule::CReplacing replacing(teacher);
        for (const CSchedCell& cell : cells)
            replacing.Replace(cell, {});
        EXPECT_EQ(RecordedSlots(teacher), paused ? std::set<int>() : offered);
        // Nothing is stored in either round, because the day is not ready and the teacher is
        // chosen in neither lesson. The slots recorded above are thus recorded for cells that were
        // turned away.
        EXPECT_EQ(Places(teacher, d2), "");
    }
}

TEST_F(Schedules, RemovingEveryDayTakesItsMinutesOut)
{
    CSchedCell chosen = Cell(&a1, d1, 480, 570);
    chosen.SetChoices(kKindTeacher, CDataObjs(t1.m_selfRef));
    CSchedule& teacher = schedules.Of(t1);
    teacher.AddCell(Blocked(t1, d1, 420, 450), false);
    teacher.AddCell(Blocked(t1, d2, 420, 480), false);
    teacher.AddCell(chosen, false);
    ASSERT_EQ(teacher.GetTotalMinutes(CDataObj()), 30 + 60 + 90);
    // Goes through the days directly and not through the schedule's own methods, and the counts
    // must follow even so. If the chosen lesson's 90 minutes were left behind, filing it again
    // would show 180.
    teacher.GetDays().RemoveAll();
    EXPECT_EQ(teacher.GetTotalMinutes(CDataObj()), 0);
    EXPECT_EQ(teacher.GetUnblockedMinutes(CDataObj()), 0);
    teacher.AddCell(chosen, false);
    EXPECT_EQ(teacher.GetTotalMinutes(CDataObj()), 90) << "filed again, it counts once";
}

TEST_F(Schedules, UnmarkedSlotsShowSourceDaysOrTheBaseSchedule)
{
    document.m_sourceDays[&third] = CDataObjs(d1);
    CSchedule& activity = schedules.Of(a1);
    activity.AddCell(Cell(&a1, d1, 480, 540), false);

    // D3 holds nothing itself and shows the lesson of its source day D1, moved to D3 but keeping
    // D1 as its source. A read of own slots only, as below, finds nothing.
    const CSchedCellPtr shown = activity.GetCells(CSchedTime(d3, 400, 700), false, false, false);
    EXPECT_EQ(ChainText(shown), "A1 D3 480-540");
    EXPECT_TRUE(shown.GetFirst()->GetSource().IsSame(d1));
    EXPECT_TRUE(activity.GetCells(CSchedTime(d3, 400, 700), true, false, false).IsEmpty());

    // From here on a store on D3 marks the slots it writes. Slot 6 then shows its own cell, while
    // slot 5 stays unmarked and goes on showing the source day's lesson.
    document.m_changedDays.insert(&third);
    activity.AddCell(Cell(&a2, d3, 600, 660), true);
    EXPECT_TRUE(activity.IsSlotMarked(CSchedSlot(d3, 6)));
    EXPECT_FALSE(activity.IsSlotMarked(CSchedSlot(d3, 5)));
    EXPECT_TRUE(activity.HasMarkedSlot(d3));
    EXPECT_EQ(Read(activity, 400, 700, d3), "A1 D3 480-540; A2 D3 600-660");

    // Over a base, a store marks its slot even on a day that is not declared changed. 700-720 lies
    // in slot 7, so slot 5 still shows the base's lesson. The base itself does not change, and
    // nothing is recorded for undo.
    CSchedule over(&schedules, a1.m_selfRef, &activity);
    journal.m_slots.clear();
    over.AddCell(Cell(&a2, d1, 700, 720), false);
    EXPECT_EQ(Read(over, 400, 800, d1), "A1 D1 480-540; A2 D1 700-720");
    EXPECT_EQ(Read(activity, 400, 800, d1), "A1 D1 480-540");
    EXPECT_TRUE(over.IsSlotMarked(CSchedSlot(d1, 7)));
    EXPECT_TRUE(journal.m_slots.empty());
}

// A read of many slots asks for its day's source days once, and the next read asks again, so that it
// shows a changed calendar.
TEST_F(Schedules, AReadAsksForItsDaysSourceDaysOnceAndTheNextAsksAgain)
{
    document.m_sourceDays[&third] = CDataObjs(d1);
    CSchedule& activity = schedules.Of(a1);
    activity.AddCell(Cell(&a1, d1, 480, 540), false);
    activity.AddCell(Cell(&a2, d2, 600, 660), false);
    const int before = document.m_sourceDayQuestions;
    EXPECT_EQ(Read(activity, 0, 1440, d3), "A1 D3 480-540");
    // The read covers 16 slots, none of them marked, yet asks for the source days a single time.
    EXPECT_EQ(document.m_sourceDayQuestions - before, 1);

    document.m_sourceDays[&third] = CDataObjs(d2);
    EXPECT_EQ(Read(activity, 0, 1440, d3), "A2 D3 600-660");
    EXPECT_EQ(document.m_sourceDayQuestions - before, 2);
    {
        // While this lives, reads share its answer, so two of them add one question to the two
        // already asked. It must not be kept across a change of the calendar, or reads would go on
        // showing the old source days.
        const CSchedSourceDaysMemo memo;
        Read(activity, 0, 1440, d3);
        Read(activity, 0, 1440, d3);
        EXPECT_EQ(document.m_sourceDayQuestions - before, 3) << "an outer memo answers both reads";
    }
}

TEST_F(Schedules, ClearingADayKeepsWhatIsNotToGo)
{
    // The first switch takes ordinary lessons, the second fixated ones as well, and the third
    // blocks. In the last case the first is off, so the ordinary lesson stays while the block
    // goes. An exclamation mark in the text stands for a fixated cell.
    const struct {
        bool clear, clearFixated, clearBlocked;
        const char* left;
    } cases[] = {
        {true, false, false, "A2 D1 600-660!; A1 D1 700-750"},
        {true, true, false, "A1 D1 700-750"},
        {true, false, true, "A2 D1 600-660!"},
        {true, true, true, ""},
        {false, false, true, "A1 D1 480-540; A2 D1 600-660!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        CSchedule schedule(&schedules, a1.m_selfRef);
        schedule.AddCell(Cell(&a1, d1, 480, 540), true);
        schedule.AddCell(Cell(&a2, d1, 600, 660), true);
        schedule.SetFixated(Cell(&a2, d1, 600, 660), true);
        schedule.AddCell(Blocked(t1, d1, 700, 750), false);  // blocked for the schedule's activity from now on
        schedule.AddCell(Cell(&a1, d2, 480, 540), true);
        // Storing and fixating may give notices of their own; with those gone, the check below
        // sees that clearing a day gives exactly one, for that day.
        document.m_changedNotices.clear();

        schedule.ClearDay(d1, c.clear, c.clearFixated, c.clearBlocked);
        EXPECT_EQ(ChainText(schedule.GetCells(CSchedTime(d1, 0, 1440), false, true, false)), c.left);
        EXPECT_EQ(Read(schedule, 0, 1440, d2), "A1 D2 480-540");
        EXPECT_EQ(document.m_changedNotices, (std::vector<const CObj*>{&first}));
    }
}

TEST_F(Schedules, BlockedRangesAndActivityCells)
{
    CSchedule schedule(&schedules, t1.m_selfRef);
    schedule.AddCell(Cell(&a1, d1, 480, 540), true);
    schedule.AddCell(Cell(&a1, d1, 540, 700), true);
    schedule.AddCell(Cell(&a2, d1, 700, 760), true);
    schedule.AddCell(Blocked(t1, d1, 800, 850), false);

    // The ranges overlap at 840-850. The next check starts at 850, just where the block ends, and
    // must not count as blocked, as a cell's end is not part of it.
    EXPECT_TRUE(schedule.IsBlockedInRange(CSchedTime(d1, 840, 900)));
    EXPECT_FALSE(schedule.IsBlockedInRange(CSchedTime(d1, 850, 900)));
    // The block at 800-850 is cut at 810, so its first ten minutes lie in slot 8 (720-810). A
    // default time sets no range within the slot.
    EXPECT_TRUE(schedule.HasBlockedInSlot(CSchedSlot(d1, 8), CSchedTime()));

    const CSchedTime inside(d1, 500, 520);
    EXPECT_EQ(ChainText(schedule.GetActivityCells(a1.m_selfRef, inside, false, false, false, false, true)), "A1 D1 500-520");
    // The sixth flag asks for the activity's whole run instead of the part inside the range. The
    // two cells 480-540 and 540-700 touch and come back as one; the run stops at 700, where
    // another activity begins.
    EXPECT_EQ(ChainText(schedule.GetActivityCells(a1.m_selfRef, inside, false, false, false, true, true)), "A1 D1 480-700");
    EXPECT_EQ(ChainText(schedule.GetCells(CSchedTime(d1, 0, 1440), false, true, true)), "T1 D1 800-850");
    EXPECT_EQ(ChainText(schedule.GetCells(CSchedTime(d1, 0, 1440), false, false, false)),
              "A1 D1 480-700; A2 D1 700-760");
}

}  // namespace
