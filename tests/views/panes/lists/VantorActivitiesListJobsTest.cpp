/*
 * Runs the activities list's filter and state jobs on real queues, with a fixture that plays both
 * the list and its pane. The jobs read their input through the source overrides (filter word,
 * scope, rows, selection) and send results as operation codes to a headless window, whose handler
 * Answer notes what was hidden or painted. A test fills the rows and input fields, starts a job,
 * serves the window until the queue is empty and then compares the notes. The serving is needed
 * because a job's call waits for the test's thread to answer. The state colors are checked without
 * the fixture.
 */
#include "views/panes/lists/VantorActivitiesListJobs.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/threads/ListThreads.h"
#include "model/ObjActivity.h"
#include "model/ObjSet.h"
#include "tests/document/TestDocTimetable.h"
#include "tests/model/TestTypeLists.h"
#include "tests/views/panes/lists/TestPaneListWindow.h"
#include "views/panes/lists/PaneListOperations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace test {
namespace {

namespace ActivitiesOp = ActivitiesListOperation;

// The activities list as its jobs see it: rows in memory, the pane's filter word, scope and selection.
class ActivitiesListJobs : public DocTimetableTest, public CVantorActivitiesListSource {
protected:
    int ReadFilterWord() override { return filterWord; }
    void GetScope(CSchedBrowse& browse, bool& byObjects) override
    {
        browse = scope;
        byObjects = scopeByObjects;
    }
    // Rows count from 1, and a lastRow of 0 means up to the end. For 3 and 6 the iterators are
    // begin() + 2 and begin() + 6, which gives rows 3, 4, 5 and 6. The result is a copy, so later
    // changes to rows don't reach it.
    std::vector<CRow> CopyRows(int firstRow, int lastRow) override
    {
        const int last = lastRow == 0 ? static_cast<int>(rows.size()) : lastRow;
        return {rows.begin() + firstRow - 1, rows.begin() + last};
    }
    CSchedFilter GetSelectionFilter() override { return selection; }

    // A row of the object, in the block of rows first to last when given.
    void AddRow(CObj& obj, int blockFirst = 0, int blockLast = 0)
    {
        rows.push_back(CRow{static_cast<int>(rows.size()) + 1, obj.m_selfRef, blockFirst, blockLast});
    }
    // The rows that operation 0 hid, as a text of 0 and 1 per row.
    CString Hidden() const { return HiddenText(hidden, static_cast<int>(rows.size())); }

    // Called from the window procedure, so it runs on the thread that created the window. That is
    // the test's own thread, which lets the tests read the notes without a lock.
    void Answer(int code, CUtilWorkingThreadMessageData& data)
    {
        switch (code) {
        case ActivitiesOp::kShowRows:
            RecordRowVisibility(data, hidden);
            break;
        case ActivitiesOp::kScheduledQuantity: {
            // A slot holds the address of its argument, so an argument that is itself a pointer is
            // read as CObjActivity* or int*, one step deeper than a plain value.
            CObjActivity& activity = *Argument<CObjActivity*>(data, 0);
            activity.GetScheduledQuantity(*static_cast<CObjQuantity*>(data.m_result), Argument<CDataObjs>(data, 1),
                                          Argument<CDataObjs>(data, 2), nullptr, nullptr, Argument<int*>(data, 3), nullptr, -1);
            break;
        }
        case ActivitiesOp::kRowCount:
            *static_cast<int*>(data.m_result) = static_cast<int>(rows.size());
            break;
        case ActivitiesOp::kPaintState: {
            const int row = Argument<int>(data, 0);
            // The filter's start is kept with the row so that PaintedAt can tell which selection a
            // paint came from.
            painted.emplace_back(row, Argument<CSchedFilter>(data, 1).m_start);
            skippedHidden = Argument<bool>(data, 2);
            break;
        }
        default:
            break;
        }
    }
    // Counts paints, not distinct rows: a row painted twice counts twice.
    int PaintedAt(int start) const
    {
        return static_cast<int>(std::count_if(painted.begin(), painted.end(),
                                              [start](const auto& paint) { return paint.second == start; }));
    }

    int filterWord = CVantorActivitiesListJobs::kNoFilter;
    CSchedBrowse scope;
    bool scopeByObjects = false;
    CSchedFilter selection;
    std::vector<CRow> rows;

    std::map<int, bool> hidden;
    std::vector<std::pair<int, int>> painted;  // row, the filter's start
    bool skippedHidden = false;

    // Must stand before jobs, whose constructor takes the window's handle, since members are built
    // in the order of their declaration.
    TestPaneListWindow window{[this](int code, CUtilWorkingThreadMessageData& data) { Answer(code, data); }};
    // Drained before the window goes, as the view drains its queues.
    CListThreads filterQueue;
    CListThreads stateQueue;
    CVantorActivitiesListJobs jobs{*this, *m_document, window.Handle(), filterQueue, stateQueue};
};

TEST_F(ActivitiesListJobs, ABurstOfFilterThreadsCostsAtMostTwoEvaluations)
{
    AddRow(AddLesson(L"A1", false, 0));
    AddRow(AddLesson(L"A2", false, 0));
    for (int i = 0; i < 3; ++i)
        jobs.StartFilterJob(1, 0);
    ASSERT_TRUE(window.ServeUntilDone(filterQueue));
    // How many of the three starts fold together depends on timing, so a range is checked instead
    // of one number.
    EXPECT_GE(window.Count(ActivitiesOp::kShowRows), 1);
    EXPECT_LE(window.Count(ActivitiesOp::kShowRows), 2);
    EXPECT_EQ(window.Count(ActivitiesOp::kShowRows), window.Count(ActivitiesOp::kRedraw));
    EXPECT_STREQ(Hidden(), L"00");
}

TEST_F(ActivitiesListJobs, ThreadShowsASetBlockWhenOneMemberPasses)
{
    CObjSet& set = AddSet(L"S");
    CObjSet& failing = AddSet(L"F");
    AddRow(set, 1, 3);
    AddRow(AddActivity(L"S1", {teacher}, &set), 1, 3);
    AddRow(AddActivity(L"S2", {}, &set), 1, 3);
    AddRow(failing, 4, 5);
    AddRow(AddActivity(L"F1", {}, &failing), 4, 5);
    AddRow(AddActivity(L"Alone", {}));
    CObjActivity& deleted = AddActivity(L"Deleted", {teacher});
    deleted.m_deleted = true;
    AddRow(deleted);
    AddRow(*teacher);  // no activity's row: hidden
    AddRow(AddActivity(L"Taught", {teacher}));
    scope.m_objects.Add(teacher->m_selfRef);
    scopeByObjects = true;

    jobs.StartFilterJob(1, 0);
    ASSERT_TRUE(window.ServeUntilDone(filterQueue));
    // S1 in row 2 has the teacher, so its whole block, rows 1 to 3, is shown. F1 fails, so rows 4
    // and 5 hide together. Row 7 has the teacher too but is deleted, which outweighs the match.
    EXPECT_STREQ(Hidden(), L"000111110");

    // A part of the list: the block's rows outside the range are left alone.
    hidden.clear();
    jobs.StartFilterJob(3, 6);
    ASSERT_TRUE(window.ServeUntilDone(filterQueue));
    // Row 3 is S2, which lacks the teacher, yet it is shown: S1 in row 2 lies outside the range
    // but still counts for the block.
    EXPECT_STREQ(Hidden(), L"??0111???");
}

TEST_F(ActivitiesListJobs, ThreadPassesEveryLiveActivityWithEveryEntryAndAllScope)
{
    const TestTypeLists types(L"Club", L"Break");
    AddRow(AddLesson(L"Plain", false, 0));
    CObjActivity& club = AddLesson(L"Club", false, 0);
    club.SetTypesText(L"Club");
    AddRow(club);
    CObjActivity& pause = AddLesson(L"Pause", false, 0);
    pause.SetTypesText(L"Break");
    AddRow(pause);
    CObjActivity& deleted = AddLesson(L"Gone", false, 0);
    deleted.m_deleted = true;
    AddRow(deleted);
    for (const int word : {0xFF, 0x7F}) {
        SCOPED_TRACE(word);
        filterWord = word;
        jobs.StartFilterJob(1, 0);
        ASSERT_TRUE(window.ServeUntilDone(filterQueue));
        EXPECT_STREQ(Hidden(), L"0001");
    }
}

TEST_F(ActivitiesListJobs, AWindowClosedMidThreadGetsNoResult)
{
    for (const wchar_t* id : {L"A1", L"A2", L"A3", L"A4"}) {
        CObjActivity& activity = AddLesson(id, false, 0);
        activity.m_quantity = 1;
        AddRow(activity);
    }
    // Fully scheduled only: every row asks the window for its quantities.
    filterWord = 0xF9;
    jobs.StartFilterJob(1, 0);
    // As the view closes: the waiting flag ends the job before its next row.
    filterQueue.WaitUntilEmpty(false, nullptr);
    window.Close();
    // The job may already be waiting in its first quantity call when the flag is set, so one call
    // is allowed; a second would mean that it went on to another row. The codes belong to the test
    // object, not the window, and can still be counted after the close.
    EXPECT_LE(window.Count(ActivitiesOp::kScheduledQuantity), 1);
    EXPECT_EQ(window.Count(ActivitiesOp::kShowRows), 0);
    EXPECT_EQ(window.Count(ActivitiesOp::kRedraw), 0);
}

TEST_F(ActivitiesListJobs, ANewSelectionStopsTheRunningStateThreadAtItsNextRow)
{
    constexpr int kRows = 20;
    for (int i = 0; i < kRows; ++i)
        AddRow(*teacher);
    selection.m_start = 480;
    jobs.StartStateJob(false, false);
    // The running job waits for its row count, which the next start serves while it waits for the job.
    selection.m_start = 530;
    jobs.StartStateJob(false, false);
    ASSERT_TRUE(window.ServeUntilDone(stateQueue));
    // Both jobs ask for the row count, but the first gets no further. The 20 resets below
    // therefore match a single pass over the 20 rows.
    EXPECT_EQ(window.Count(ActivitiesOp::kRowCount), 2);
    EXPECT_EQ(PaintedAt(480), 0);
    EXPECT_EQ(PaintedAt(530), kRows);
    EXPECT_EQ(window.Count(ActivitiesOp::kResetState), kRows);
    EXPECT_TRUE(skippedHidden);

    // The same time ranges again start nothing unless forced; the All scope paints hidden rows too.
    const int counted = window.Count(ActivitiesOp::kRowCount);
    jobs.StartStateJob(false, false);
    ASSERT_TRUE(window.ServeUntilDone(stateQueue));
    EXPECT_EQ(window.Count(ActivitiesOp::kRowCount), counted);
    jobs.StartStateJob(true, true);
    ASSERT_TRUE(window.ServeUntilDone(stateQueue));
    EXPECT_EQ(window.Count(ActivitiesOp::kRowCount), counted + 1);
    EXPECT_EQ(PaintedAt(530), 2 * kRows);
    EXPECT_FALSE(skippedHidden);
}

TEST_F(ActivitiesListJobs, AStepRefreshesThroughAThreadOnlyWhenTheFilterAsksForOneState)
{
    AddRow(AddLesson(L"A", false, 0));
    // The low three bits decide. They are all set in 0xFF and 0x7F, which asks for no particular
    // state, while 0xF9, 0xFA and 0xFC keep just one of them (1, 2 and 4) and need a run.
    for (const auto& [word, runs] : {std::pair{0xFF, false}, std::pair{0x7F, false}, std::pair{0xF9, true},
                                     std::pair{0xFA, true}, std::pair{0xFC, true}}) {
        SCOPED_TRACE(word);
        filterWord = word;
        window.codes.clear();
        jobs.RefreshIfStateFiltered();
        ASSERT_TRUE(window.ServeUntilDone(filterQueue));
        EXPECT_EQ(window.Count(ActivitiesOp::kShowRows), runs ? 1 : 0);
        EXPECT_EQ(jobs.GetFilterWord(), word);
    }
}

TEST(ActivityStateColors, TheSixLowByteValuesAndNoOther)
{
    struct Case {
        int flags;
        std::optional<COLORREF> color;
    };
    // The low byte is matched as a whole, not bit by bit: 3 combines two known values and has no
    // color. Higher bits are ignored, so 0x101 gives the color of 1 and 0x100 gives none. A
    // COLORREF holds blue, green and red from the high byte down, so 0xFFC000 is blue 255, green
    // 192, red 0.
    for (const Case& c : {Case{1, 0x00FF00}, Case{2, 0xFFC000}, Case{4, 0x6060FF}, Case{8, 0x00FFFF},
                          Case{16, 0xFFC0FF}, Case{32, 0x00C0FF}, Case{0x101, 0x00FF00}, Case{0, std::nullopt},
                          Case{3, std::nullopt}, Case{64, std::nullopt}, Case{0x100, std::nullopt}}) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(CVantorActivitiesListJobs::GetStateColor(c.flags), c.color);
    }
}

}  // namespace
}  // namespace test
