// Applying a step: the values, moves and cells it recorded are put back, and the step that applying
// records holds what was overwritten.

#include "document/SchedUndo.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjDay.h"
#include "model/SchedDay.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tests/document/TestUndoDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class UndoApplyTest : public testing::Test, public test::TestUndoDocument {
protected:
    // The flag marks the step as received from the server, which decides the order in which it is
    // applied.
    bool BeginApplyStep(bool fromServer = false)
    {
        return journal.BeginStep(nullptr, L"Step", 0xFABFFF, RECT{}, fromServer);
    }
    // A planned day with its record.
    CObjDay& AddRecordedDay(const wchar_t* id)
    {
        CObjDay& day = AddDay(id);
        m_records.push_back(std::make_unique<CSchedDay>(day.m_selfRef));
        // The day gets a plain pointer, while m_records owns the record. Each record is allocated
        // separately, so the pointer stays good when the vector grows.
        day.m_pLinkedRef = m_records.back().get();
        return day;
    }
    // The starts of the cells the schedule shows in the slot.
    static std::vector<int> SlotStarts(CSchedule& schedule, const CSchedSlot& slot)
    {
        // Gives the starts in chain order, and an empty list when the slot shows no cell.
        std::vector<int> starts;
        const CSchedCellPtr chain = schedule.GetSlotChain(slot, false, false);
        for (const CSchedCell* cell = chain.GetFirst(); cell != nullptr; cell = cell->m_next)
            starts.push_back(cell->m_time.m_start);
        return starts;
    }

    std::vector<std::unique_ptr<CSchedDay>> m_records;
};

TEST_F(UndoApplyTest, AStepIsAppliedFromItsLastObjectBackUnlessReceived)
{
    CObj& first = Add(kKindTeacher, L"T1");
    CObj& second = Add(kKindTeacher, L"T2");
    // Both passes start from the names T1 and T2, because the undo in the first puts them back.
    // One redo step in the second pass also shows that the first pass's redo step did not stay
    // once a new step was recorded.
    for (const bool received : {false, true}) {
        ASSERT_TRUE(BeginApplyStep(received));
        first.SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"One")));
        second.SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"Two")));
        ASSERT_TRUE(journal.EndStep());
        journal.UndoLastStep();
        ASSERT_EQ(journal.GetRedoCount(), 1);
        // The inverse step records the objects in the order the apply set them.
        const std::vector<CObj*>& order = journal.GetRedoSteps().back().GetData()->m_objectOrder;
        // T1 is changed before T2, so a local step is undone T2 first, and a received one in the
        // recorded order, T1 first.
        EXPECT_EQ(order, (received ? std::vector<CObj*>{&first, &second} : std::vector<CObj*>{&second, &first}))
            << "received " << received;
        EXPECT_EQ(first.m_strName, CString(L"T1"));
        EXPECT_EQ(second.m_strName, CString(L"T2"));
    }
    EXPECT_EQ(m_progressShown, 0);  // a short apply shows no progress
}

TEST_F(UndoApplyTest, AnObjectMovedUpTwiceIsMovedDownTwiceAndRecordedSo)
{
    // Added to the trees as well, since the test moves the teachers there and compares their
    // m_order.
    CObj& first = Add(kKindTeacher, L"T1", true);
    CObj& second = Add(kKindTeacher, L"T2", true);
    CObj& third = Add(kKindTeacher, L"T3", true);
    ASSERT_LT(second.m_order, third.m_order);
    const int bottom = third.m_order;
    ASSERT_TRUE(BeginApplyStep());
    for (int i = 0; i < 2; ++i) {
        // Each move is recorded just before it is made. Two rounds take T3 from third place past
        // T2 and then past T1.
        journal.RecordObjectMove(third, CSchedUndoObjectData::kMovedUp);
        third.UpdateTreeNodes(true, nullptr);
    }
    ASSERT_TRUE(journal.EndStep());
    ASSERT_LT(third.m_order, first.m_order);

    journal.UndoLastStep();
    EXPECT_EQ(third.m_order, bottom);
    EXPECT_LT(first.m_order, second.m_order);
    ASSERT_EQ(journal.GetRedoCount(), 1);
    const CSchedUndoDepth& inverse = journal.GetRedoSteps().back();
    const CSchedUndoObjectData& record = inverse.GetData()->m_objects.at(&third);
    EXPECT_EQ(record.m_action, CSchedUndoObjectData::kMovedDown);
    // The record has a single action, so the counter is what shows that both moves were recorded.
    // With one move lost, the redo below would leave T3 short of the top.
    EXPECT_EQ(inverse.m_actionCounter, 2);  // two moves recorded

    journal.RedoLastStep();
    EXPECT_LT(third.m_order, first.m_order);
}

TEST_F(UndoApplyTest, ASlotComesBackButNotThroughADayThatSharesItsTimetable)
{
    CObjActivity& activity = AddActivity(L"A1");
    CObjDay& day = AddRecordedDay(L"D1");
    CObjDay& shared = AddRecordedDay(L"D2");
    CObjDay& other = AddRecordedDay(L"D3");
    // Links D2's record to D3's, so D2 shares its timetable; D1 stays unlinked and serves as the
    // comparison.
    shared.m_pLinkedRef->SetLinkedDays(CDataArrMap<CSchedDay*>(1, nullptr, &other.m_pLinkedRef));
    CObj& teacher = Add(kKindTeacher, L"T1");
    CSchedule& schedule = ScheduleOf(teacher);
    for (CObjDay* planned : {&day, &shared}) {
        const CSchedSlot slot(planned->m_selfRef, 4);
        ASSERT_TRUE(BeginApplyStep());
        schedule.SetSlotCells(slot, NewCell(&activity, planned->m_selfRef, 380, 420, true));
        ASSERT_TRUE(journal.EndStep());
        ASSERT_EQ(SlotStarts(schedule, slot), std::vector<int>{380});
        journal.UndoLastStep();
        // Both slots were empty before the step. Undo empties D1's again, so the comparison is
        // true on both sides; D2's keeps the cell starting at 380, so it is false on both.
        EXPECT_EQ(SlotStarts(schedule, slot).empty(), planned == &day) << static_cast<LPCTSTR>(planned->m_strId);
    }
}

TEST_F(UndoApplyTest, UndoingAStepOfAllActivityCellsPutsBackExactlyTheRecordedOnes)
{
    CObjActivity& kept = AddActivity(L"A1");
    CObjActivity& later = AddActivity(L"A2");
    CObjDay& day = AddRecordedDay(L"D1");
    std::unique_ptr<CSchedCell> cell(NewCell(&kept, day.m_selfRef, 480, 525));
    schedules.AddCell(*cell);
    ASSERT_TRUE(BeginApplyStep());
    // Must come before ClearDays, while A1's cell at 480 is still there to be recorded.
    journal.RecordAllActivityCells(nullptr);
    schedules.ClearDays(true, true, false, nullptr);
    ASSERT_TRUE(journal.EndStep());
    ASSERT_TRUE(SlotStarts(ScheduleOf(kept), CSchedSlot(day.m_selfRef, 5)).empty());
    std::unique_ptr<CSchedCell> added(NewCell(&later, day.m_selfRef, 600, 645));
    // The step knows nothing of this cell, so its removal shows that undo replaces the cells of
    // all activities, not just those it recorded.
    schedules.AddCell(*added);  // outside any step
    ASSERT_EQ(SlotStarts(ScheduleOf(later), CSchedSlot(day.m_selfRef, 6)), std::vector<int>{600});

    journal.UndoLastStep();
    // Slot 5 has A1's recorded 480 again, while slot 6 loses A2's 600, which was not there when
    // the step was recorded.
    EXPECT_EQ(SlotStarts(ScheduleOf(kept), CSchedSlot(day.m_selfRef, 5)), std::vector<int>{480});
    EXPECT_TRUE(SlotStarts(ScheduleOf(later), CSchedSlot(day.m_selfRef, 6)).empty());
    ASSERT_EQ(journal.GetRedoCount(), 1);
    // The inverse step covers all activities too, not only the two whose cells changed here.
    EXPECT_TRUE(journal.GetRedoSteps().back().m_allActivities);
}

}  // namespace
