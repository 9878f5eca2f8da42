/*
 * Checks what the schedule model answers about a school object's cells and minutes, with a
 * document and without one. The fixture files three cells through the schedules, and the tests
 * then ask the model, or the objects themselves, for counts and sums. The model is installed
 * globally, so each test's fixture sets it and clears it again.
 */
#include "foundation/data/ObjKinds.h"
#include "model/seams/ObjScheduleModel.h"
#include "model/seams/SchedObjectStats.h"
#include "schedule/cells/SchedLessonArray.h"
#include "schedule/SchedSchedules.h"
#include "schedule/SchedScheduleModel.h"
#include "tests/schedule/TestCells.h"
#include "tests/schedule/TestPeriodFiller.h"
#include "tests/schedule/TestScheduleSet.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using test::List;

// A1 of T1 in R1 with an hour on D1 and one on D2 and a blocked hour of T1 on D1, filed in the
// document's main schedules; the model installed while the test runs.
class SchedScheduleModelAnswers : public testing::Test, protected test::TestCells {
protected:
    SchedScheduleModelAnswers()
    {
        SetScheduleModel(&model);
        document->m_main = &schedules;
        document->m_filler = &filler;
        a1.ApplyRefs(kKindTeacher, List({&t1}));
        a1.ApplyRefs(kKindRoom, List({&r1}));
        schedules.AddCell(Cell(&a1, d1, 480, 540));
        schedules.AddCell(Cell(&a1, d2, 600, 660));
        schedules.AddCell(Blocked(t1, d1, 700, 760));
    }
    // Runs before the members are destroyed, so the global pointer is cleared while the model
    // still exists.
    ~SchedScheduleModelAnswers() override { SetScheduleModel(nullptr); }

    test::TestSlotJournal journal;
    test::TestPeriodFiller filler{period};
    // Declared before the schedules, which take a reference to it in their constructor; held by
    // pointer so that a test can destroy it early.
    std::unique_ptr<test::TestSchedDocument> document = std::make_unique<test::TestSchedDocument>();
    CSchedSchedules schedules{*document, true, nullptr};
    CSchedScheduleModel model;
};

TEST_F(SchedScheduleModelAnswers, StatisticsAndCellCountsOfRealSchedules)
{
    // D1 gives 540 - 480 = 60 minutes and D2 adds 660 - 600 = 60, hence 120 for week and term. The
    // blocked hour, 700 to 760, is not in these minutes.
    const struct {
        const char* what;
        CDataObj item;
        int minutes;
    } stats[] = {
        {"a day", d1, 60},
        {"the week", week.m_selfRef, 120},
        {"the term", term.m_selfRef, 120},
    };
    for (const auto& c : stats) {
        // A new sum for each item keeps one case's minutes out of the next.
        CSchedObjectStats sum;
        model.AddStats(t1, c.item, false, sum);
        EXPECT_EQ(sum.m_minutes[0], c.minutes) << c.what;
    }
    EXPECT_EQ(a1.CountCells(), 2);
    EXPECT_EQ(t1.CountCells(), 0) << "only activities and sets count their own";
    EXPECT_EQ(model.CountScheduleCells(t1), 3) << "every cell the teacher's schedule holds";
    EXPECT_EQ(model.CountScheduleCells(t2), 0);
    // Only the two lessons have R1; the blocked cell names the teacher alone.
    EXPECT_EQ(t1.CountCellsWith(r1.m_selfRef), 2);
    EXPECT_EQ(t1.CountCellsWith(t1.m_selfRef), 3) << "the blocked cell too";
    EXPECT_EQ(t1.CountCellsIn(d2), 1);
    EXPECT_EQ(t2.CountCellsWith(r1.m_selfRef), 0) << "no data, no cells";
    // Must follow the count above, which expects T2 to have no schedule data yet.
    EXPECT_TRUE(model.MakeSchedObject(t2));
    EXPECT_NE(t2.m_pSchedObject, nullptr);
}

TEST_F(SchedScheduleModelAnswers, NothingWithoutADocument)
{
    document.reset();
    EXPECT_FALSE(model.MakeSchedObject(t2));
    EXPECT_EQ(model.GetDaySchedule(d1), nullptr);
    EXPECT_EQ(model.GetDateSchedule(COleDateTime(), false, true), nullptr);
    EXPECT_FALSE(model.IsHolidayDate(COleDateTime()));
    // The one question here answered with yes when no document exists.
    EXPECT_TRUE(model.IsDayLessonArray(CSchedLessonArray(), d1));
}

}  // namespace
