#include "tests/views/TestSampleWeek.h"

#include "controls/CtrlTip.h"
#include "controls/CtrlToolBar.h"
#include "controls/TipBalloons.h"
#include "document/SchedUndo.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/UtilMessageDlg.h"
#include "grid/cells/GridCells.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjDay.h"
#include "model/Objs.h"
#include "model/ObjSet.h"
#include "platform/ui/input/KeyState.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedLessonArray.h"
#include "schedule/conflicts/SchedConflictMessage.h"
#include "tests/document/TestAnsweringMessageWindow.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/mfc/ThreadPump.h"
#include "tests/support/ui/ClipboardText.h"
#include "tests/support/ui/InputScript.h"
#include "views/VantorLaterDialogs.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace test {
namespace {

// These numbers are sent to the view as WM_COMMAND, so each must equal the id that the view
// handles for that command.
constexpr UINT kCopy = 3925;
constexpr UINT kCut = 3926;
constexpr UINT kPaste = 3927;
constexpr UINT kDuplicateCell = 6548;
constexpr UINT kBlock = 3928;
constexpr UINT kInvertBlocks = 5336;
constexpr UINT kUnblock = 3929;
constexpr UINT kDelete = 3924;
constexpr UINT kFixate = 5382;
constexpr UINT kUnfixate = 5383;
constexpr UINT kBackspaceKey = 28040;
constexpr UINT kRestore = 3974;
constexpr UINT kRedo = 3923;

class VantorViewCellCommandsTest : public SampleWeekTest {
protected:
    void SetUp() override
    {
        SampleWeekTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so the failure has to be
        // asked for before the view is used here.
        if (HasFatalFailure())
            return;
        const std::optional<LessonCase> found = FindCase();
        ASSERT_TRUE(found.has_value());
        m_case.emplace(*found);
    }
    // The next window of the thread opens in the mode its last view showed, even after a failed test.
    void TearDown() override
    {
        // The view can be missing when SetUp failed early. The mode is switched before the base
        // class tears down, while there is still a view to switch.
        if (m_view != nullptr && m_view->GetScheduleMode() == CVantorThreadView::kModeDailyChanges) {
            m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeInteractive);
            DrainMessages();
        }
        SampleWeekTest::TearDown();
    }

    // The tab carried into the daily changes shows dated days of their own: the case's lesson is copied
    // onto the same position of those days, in a step of its own, and the case looked for again there.
    void EnterDailyChanges()
    {
        // The lesson is copied before the mode changes; the clipboard keeps it across the switch,
        // and the paste below uses it.
        Select(m_case->lesson);
        Run(kCopy);
        m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeDailyChanges);
        DrainMessages();
        // The switch can put another grid and browse behind the view, so both are fetched again
        // before any helper reads through them.
        m_grid = m_view->m_gridView.GetGrid();
        m_browse = m_view->GetActiveBrowse();
        m_grid->UpdateWindow();
        // The filter must hold a day before its first one is read; that day's kind then shows that
        // the tab really displays changes days.
        ASSERT_FALSE(m_browse->m_filter.m_days.IsEmpty());
        ASSERT_EQ(m_browse->m_filter.m_days.GetAt(0).GetKind(), kKindChangesDay);
        // The paste has to add exactly one step, which stays in the journal. Tests that enter the
        // daily changes therefore count their own steps from the number they find afterwards.
        const int steps = Journal().GetUndoCount();
        Select(m_case->lesson);
        Run(kPaste);
        m_grid->UpdateWindow();
        ASSERT_EQ(Journal().GetUndoCount(), steps + 1);
        const std::optional<LessonCase> found = FindCase();
        ASSERT_TRUE(found.has_value()) << "the lesson pasted onto a changes day";
        m_case.emplace(*found);
    }

    void Select(const CGridRowCol& cell)
    {
        // The range starts and ends at the same position, so exactly one cell is selected. The
        // queue is pumped until idle so that the view has taken in the selection before a command
        // follows.
        m_grid->SetSelection(CGridCellRanges(CGridCellRange(cell.m_nRow, cell.m_nCol, cell.m_nRow, cell.m_nCol)), true, 0,
                             nullptr);
        PumpUntilIdle();
    }
    void Run(UINT command)
    {
        // SendMessage returns once the command is handled; draining the queue then deals with
        // messages that were only posted meanwhile.
        m_view->SendMessage(WM_COMMAND, command, 0);
        DrainMessages();
    }
    CSchedTime TimeOf(const CGridRowCol& cell) const
    {
        CSchedTime time;
        // ASSERT cannot be used in a function that returns a value, so a position without a time
        // is reported here and the default time is returned.
        EXPECT_TRUE(m_view->GetCellTime(m_grid, cell.m_nRow, cell.m_nCol, time));
        return time;
    }
    CSchedCellPtr LessonsAt(const CSchedTime& time) const
    {
        // Takes what the browse shows at that time and keeps only lessons of the case's activity.
        // Another activity's lesson there does not count, so a copy pasted under a new activity is
        // not found.
        return m_view->GetCellsOfTime(*m_browse, time, m_browse->m_objects).SelectByObject(m_case->cell.m_activity);
    }
    bool HasLessonAt(const CSchedTime& time) const { return !LessonsAt(time).IsEmpty(); }
    bool IsBlockedAt(const CSchedTime& time) const
    {
        // Asks the document's schedules for the first object of the browse, not the grid, so the
        // answer does not depend on what is drawn.
        return m_view->GetDoc()->GetSchedules().HasBlockedCell(m_browse->m_objects.GetAt(0), time);
    }

    CSchedUndo& Journal() const { return m_view->GetDoc()->GetUndo(); }

    // The free positions next to the free case along its day, the case's first: the periods of one day.
    std::vector<CGridRowCol> FreeRun() const
    {
        // If the free position is in another column than the lesson, the days lie across and the
        // periods run down. With the lesson at row 2, column 1 and the free position at row 2,
        // column 3, the run goes on to rows 3 and 4 of column 3.
        const bool daysAcross = m_case->free.m_nCol != m_case->lesson.m_nCol;
        // The run starts with the case's own free position, so it is never empty.
        std::vector<CGridRowCol> run{m_case->free};
        for (CGridRowCol next = m_case->free;;) {
            next = daysAcross ? CGridRowCol(next.m_nRow + 1, next.m_nCol) : CGridRowCol(next.m_nRow, next.m_nCol + 1);
            // The run ends at the first position that is outside the body, merged, taken or on
            // another day. The body check comes first, so the later calls are not made for a
            // position beyond the grid.
            if (!IsBody(next) || !IsSinglePosition(next)
                || !m_view->GetGridPositionCells(*m_browse, next.m_nRow, next.m_nCol).IsEmpty()
                || !m_view->GetCellDay(m_grid, next.m_nRow, next.m_nCol).IsSame(m_view->GetCellDay(m_grid, m_case->free.m_nRow, m_case->free.m_nCol)))
                break;
            run.push_back(next);
        }
        return run;
    }
    void SelectRun(const std::vector<CGridRowCol>& run)
    {
        // Selects the rectangle from the first to the last position. The run must not be empty,
        // and its positions must lie side by side, or cells between them would be selected too.
        m_grid->SetSelection(CGridCellRanges(CGridCellRange(run.front().m_nRow, run.front().m_nCol, run.back().m_nRow,
                                                            run.back().m_nCol)),
                             true, 0, nullptr);
        PumpUntilIdle();
    }
    // The balloon that the last command showed, once its short delay has passed; empty without one.
    static CString TipText()
    {
        // Looks up to 20 times with 10 ms between, so a command without a balloon costs about 200
        // ms. A balloon still open from an earlier command would be read at once, so tests hide it
        // first where that matters.
        for (int wait = 0; wait < 20 && CCtrlTip::CurrentTipWindow() == nullptr; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            PumpUntilIdle();
        }
        // No window, or one that is not a CCtrlTip, gives a null pointer here and so an empty
        // text.
        const auto* const tip = dynamic_cast<CCtrlTip*>(CWnd::FromHandlePermanent(CCtrlTip::CurrentTipWindow()));
        return tip != nullptr ? tip->Text() : CString();
    }
    // The case's lesson and its free neighbour in one range.
    void SelectLessonAndFree()
    {
        const CGridRowCol& a = m_case->lesson;
        const CGridRowCol& b = m_case->free;
        // The free position can lie on either side of the lesson, so the smaller row and column
        // open the range and the larger ones close it.
        m_grid->SetSelection(CGridCellRanges(CGridCellRange(std::min(a.m_nRow, b.m_nRow), std::min(a.m_nCol, b.m_nCol),
                                                            std::max(a.m_nRow, b.m_nRow), std::max(a.m_nCol, b.m_nCol))),
                             true, 0, nullptr);
        PumpUntilIdle();
    }

    std::optional<LessonCase> m_case;
    // A paste that makes conflicts keeps them.
    AnsweringMessageWindow m_messages{CSchedConflictMessage::kContinueAnswer};
    // Tooltips are switched on because TipText can only read a balloon that is really shown.
    ScopedValue<bool> m_tips{TooltipsEnabled, true};
};

TEST_F(VantorViewCellCommandsTest, DeleteOfASelectedLessonRemovesItInOneStepThatCtrlZTakesBack)
{
    // The time is noted first: once the lesson is gone, it is the only way to ask whether it is
    // still there.
    const CSchedTime time = m_case->cell.m_time;
    Select(m_case->lesson);
    Run(kDelete);
    ASSERT_EQ(Journal().GetUndoCount(), 1);
    EXPECT_EQ(Journal().GetUndoTitle(), CString(L"Delete"));
    EXPECT_FALSE(HasLessonAt(time));

    TypeUndo();
    EXPECT_EQ(Journal().GetUndoCount(), 0);
    EXPECT_TRUE(HasLessonAt(time));
}

TEST_F(VantorViewCellCommandsTest, CopyAndPasteToAFreePeriodPlacesACopyInOneStepThatCtrlZTakesBack)
{
    const CSchedTime target = TimeOf(m_case->free);
    Select(m_case->lesson);
    Run(kCopy);
    // 1 is the value after copying a lesson; copying an empty position gives 0, as the toolbar
    // test shows.
    EXPECT_EQ(m_view->m_nClipKind, 1);
    EXPECT_EQ(Journal().GetUndoCount(), 0) << "Copy is no step";
    Select(m_case->free);
    Run(kPaste);
    ASSERT_EQ(Journal().GetUndoCount(), 1);
    EXPECT_EQ(Journal().GetUndoTitle(), CString(L"Paste"));
    EXPECT_TRUE(HasLessonAt(target));
    EXPECT_TRUE(HasLessonAt(m_case->cell.m_time)) << "the copied lesson stays";

    TypeUndo();
    EXPECT_EQ(Journal().GetUndoCount(), 0);
    EXPECT_FALSE(HasLessonAt(target));
    EXPECT_TRUE(HasLessonAt(m_case->cell.m_time));
}

TEST_F(VantorViewCellCommandsTest, FixateAndUnfixateMarkTheLessonEachInOneStepThatCtrlZTakesBack)
{
    const CSchedTime time = m_case->cell.m_time;
    // The lesson must start out unfixated, or Fixate would have nothing to change and the first
    // step would prove nothing.
    ASSERT_FALSE(LessonsAt(time).IsFixated());
    Select(m_case->lesson);
    Run(kFixate);
    ASSERT_EQ(Journal().GetUndoCount(), 1);
    EXPECT_EQ(Journal().GetUndoTitle(), CString(L"Fixate"));
    EXPECT_TRUE(LessonsAt(time).IsFixated());

    // The lesson is still selected from before, so Unfixate acts on the same one.
    Run(kUnfixate);
    ASSERT_EQ(Journal().GetUndoCount(), 2);
    EXPECT_EQ(Journal().GetUndoTitle(), CString(L"Unfixate"));
    EXPECT_FALSE(LessonsAt(time).HasFixated());

    TypeUndo();
    EXPECT_TRUE(LessonsAt(time).IsFixated());
    TypeUndo();
    EXPECT_EQ(Journal().GetUndoCount(), 0);
    EXPECT_FALSE(LessonsAt(time).HasFixated());
    EXPECT_TRUE(HasLessonAt(time));
}

TEST_F(VantorViewCellCommandsTest, BlockOfAFreePeriodBlocksItInOneStepThatCtrlZTakesBack)
{
    const CSchedTime time = TimeOf(m_case->free);
    ASSERT_FALSE(IsBlockedAt(time));
    Select(m_case->free);
    Run(kBlock);
    ASSERT_EQ(Journal().GetUndoCount(), 1);
    EXPECT_EQ(Journal().GetUndoTitle(), CString(L"Block"));
    EXPECT_TRUE(IsBlockedAt(time));

    TypeUndo();
    EXPECT_EQ(Journal().GetUndoCount(), 0);
    EXPECT_FALSE(IsBlockedAt(time));
}


// A one-period lesson pasted onto a run of free periods of another day: one copy per period.
TEST_F(VantorViewCellCommandsTest, PasteRepeatsTheCopiedPeriodOverEverySelectedPeriodInOneStep)
{
    // The run is worked out before the paste, since FreeRun stops at the first position that holds
    // a lesson.
    const std::vector<CGridRowCol> run = FreeRun();
    Select(m_case->lesson);
    Run(kCopy);
    SelectRun(run);
    Run(kPaste);
    ASSERT_EQ(Journal().GetUndoCount(), 1);
    for (const CGridRowCol& cell : run)
        EXPECT_TRUE(HasLessonAt(TimeOf(cell))) << cell.m_nRow << "," << cell.m_nCol;
    // One undo has to clear the whole run, which shows that the copies were made as a single step.
    TypeUndo();
    for (const CGridRowCol& cell : run)
        EXPECT_FALSE(HasLessonAt(TimeOf(cell))) << cell.m_nRow << "," << cell.m_nCol;
}

TEST_F(VantorViewCellCommandsTest, CutRemovesTheLessonAndKeepsItOnTheClipboardForAPasteElsewhere)
{
    const CSchedTime from = m_case->cell.m_time;
    const CSchedTime to = TimeOf(m_case->free);
    Select(m_case->lesson);
    Run(kCut);
    ASSERT_EQ(Journal().GetUndoCount(), 1);
    EXPECT_EQ(Journal().GetUndoTitle(), CString(L"Cut"));
    EXPECT_FALSE(HasLessonAt(from));
    // Cut leaves the same kind of clipboard as Copy, so the paste that follows needs no other
    // handling.
    EXPECT_EQ(m_view->m_nClipKind, 1);
    Select(m_case->free);
    Run(kPaste);
    EXPECT_EQ(Journal().GetUndoCount(), 2);
    EXPECT_TRUE(HasLessonAt(to));
    // The journal goes back from the newest step: the first undo removes the pasted copy, the
    // second brings the cut lesson back.
    TypeUndo();
    TypeUndo();
    EXPECT_TRUE(HasLessonAt(from));
    EXPECT_FALSE(HasLessonAt(to));
}

// Paste As New Activity, and Paste with Ctrl and Shift held, give the copy an activity of its own.
TEST_F(VantorViewCellCommandsTest, PasteAsNewActivityPlacesTheCopyUnderANewActivity)
{
    CObjs* const activities = m_view->GetDoc()->GetSchool()->GetObjs(kKindActivity);
    // An undone activity stays in its collection, marked deleted.
    const auto live = [activities] {
        int count = 0;
        // GetNext returns the entry at the position and moves the position on, so the loop header
        // has no step of its own.
        for (POSITION at = activities->m_list.GetHeadPosition(); at != nullptr;)
            count += activities->m_list.GetNext(at)->IsDeleted() ? 0 : 1;
        return count;
    };
    // The collection already holds the sample's activities, so the counts below are compared with
    // this start value.
    const int before = live();
    const CSchedTime target = TimeOf(m_case->free);
    const HWND top = m_frame->GetSafeHwnd();
    for (const bool keys : {false, true}) {
        SCOPED_TRACE(keys ? "Paste with Ctrl and Shift" : "Paste As New Activity");
        Select(m_case->lesson);
        Run(kCopy);
        Select(m_case->free);
        if (keys) {
            // Both keys are held while the command runs and the queue is pumped, so that Paste
            // finds them down. They are released again before the undo is typed.
            Key(top, {VK_CONTROL, true});
            Key(top, {VK_SHIFT, true});
            PumpUntilIdle();
            Run(kPaste);
            EXPECT_EQ(TipText(), CString(L"Added 1 activity."));
            Key(top, {VK_SHIFT, false});
            Key(top, {VK_CONTROL, false});
            PumpUntilIdle();
        } else {
            // Without this, a balloon left from before could be read in place of none.
            HideTip();
            Run(6547);
            EXPECT_TRUE(TipText().IsEmpty());
        }
        ASSERT_EQ(Journal().GetUndoCount(), 1);
        EXPECT_EQ(Journal().GetUndoTitle(), CString(L"Paste"));
        // The two checks belong together: the copied activity has no lesson at the target, yet
        // something is there, so the copy must belong to another activity.
        EXPECT_FALSE(HasLessonAt(target)) << "not a lesson of the copied activity";
        EXPECT_FALSE(m_view->GetCellsOfTime(*m_browse, target, m_browse->m_objects).IsEmpty());
        EXPECT_EQ(live(), before + 1);
        TypeUndo();
        EXPECT_TRUE(m_view->GetCellsOfTime(*m_browse, target, m_browse->m_objects).IsEmpty());
        // Undo has to take back the new activity along with its lesson, so the number of live
        // activities returns to the start value.
        EXPECT_EQ(live(), before);
    }
}

// The sample's week: days across the columns, periods down the rows, the last period free every day.
class VantorViewPasteDaysTest : public VantorViewCellCommandsTest {
protected:
    void SetUp() override
    {
        VantorViewCellCommandsTest::SetUp();
        // A failed SetUp of the base only returns, and m_grid may then not be usable.
        if (HasFatalFailure())
            return;
        m_lastRow = m_grid->GetRowCount() - 1;
        // The fixed columns hold the headers, so the first column after them is the first day.
        m_firstCol = m_grid->GetFixedColCount();
        for (int col = m_firstCol; col < m_grid->GetColCount(); ++col)
            ASSERT_TRUE(Lessons(m_lastRow, col).IsEmpty()) << "the last period is free";
        // The block test pastes three days from the second one on and so reaches m_firstCol + 3;
        // fewer than four days would run out of the grid.
        ASSERT_GE(m_grid->GetColCount() - m_firstCol, 4);
    }
    CSchedCellPtr Lessons(int row, int col) const { return m_view->GetGridPositionCells(*m_browse, row, col); }
    // The activities of the position's lessons, each once.
    CDataObjs ActivitiesAt(int row, int col) const
    {
        CDataObjs activities;
        const CSchedCellPtr lessons = Lessons(row, col);
        for (const CSchedCell* lesson = lessons.GetFirst(); lesson != nullptr; lesson = lesson->m_next) {
            // Blocked cells are left out, since they stand for no lesson to look for. Entries are
            // kept once because CountShown counts each entry of the list.
            if (!lesson->IsBlocked() && activities.Find(lesson->m_activity) < 0)
                activities.Add(lesson->m_activity);
        }
        return activities;
    }
    // How many of the activities have a lesson at the position.
    int CountShown(int row, int col, const CDataObjs& activities) const
    {
        // Counts entries of the list, not lessons: an activity with two lessons at the position
        // still adds one.
        int shown = 0;
        for (int index = 0; index < activities.GetCount(); ++index)
            shown += Lessons(row, col).SelectByObject(activities.GetAt(index)).IsEmpty() ? 0 : 1;
        return shown;
    }
    bool ShowsAll(int row, int col, const CDataObjs& activities) const
    {
        // An empty list would count as fully shown. FindDistinctDays therefore accepts only days
        // that have lessons.
        return CountShown(row, col, activities) == activities.GetCount();
    }
    // A row and a first day with lessons on it and the next two days, none of the first day's
    // activities on the second.
    std::optional<CGridRowCol> FindDistinctDays() const
    {
        // The last row is left out because it is the target of the pastes. Columns stop two short
        // of the end so that three days fit: with 6 columns and the first day in column 1, the
        // search covers columns 1 to 3.
        for (int row = m_grid->GetFixedRowCount(); row < m_lastRow; ++row) {
            for (int col = m_firstCol; col + 2 < m_grid->GetColCount(); ++col) {
                const CDataObjs first = ActivitiesAt(row, col);
                const CDataObjs second = ActivitiesAt(row, col + 1);
                // The first two days must share no activity, or a target day could not show which
                // of the two it came from.
                if (!first.IsEmpty() && !second.IsEmpty() && !ActivitiesAt(row, col + 2).IsEmpty()
                    && CountShown(row, col + 1, first) == 0)
                    return CGridRowCol(row, col);
            }
        }
        return std::nullopt;
    }
    void SelectRange(int firstRow, int firstCol, int lastRow, int lastCol)
    {
        m_grid->SetSelection(CGridCellRanges(CGridCellRange(firstRow, firstCol, lastRow, lastCol)), true, 0, nullptr);
        PumpUntilIdle();
    }

    int m_lastRow = 0;
    int m_firstCol = 0;
};

// Source day i goes to target days i, i + n, i + 2n ...
TEST_F(VantorViewPasteDaysTest, TwoDaysPastedOntoThreeGiveTheFirstDayToTheFirstAndThirdTargets)
{
    const std::optional<CGridRowCol> days = FindDistinctDays();
    ASSERT_TRUE(days.has_value());
    const int row = days->m_nRow;
    // The activities of both days are noted before the paste and later compared with what the last
    // row shows.
    const CDataObjs first = ActivitiesAt(row, days->m_nCol);
    const CDataObjs second = ActivitiesAt(row, days->m_nCol + 1);
    SelectRange(row, days->m_nCol, row, days->m_nCol + 1);
    Run(kCopy);
    // Two days meet three targets: target 0 takes day 0, target 1 takes day 1, and target 2 takes
    // day 2 - 2 = 0 again. The third target must therefore show the first day's activities and
    // none of the second's.
    SelectRange(m_lastRow, m_firstCol, m_lastRow, m_firstCol + 2);
    Run(kPaste);
    ASSERT_EQ(Journal().GetUndoCount(), 1);
    EXPECT_TRUE(ShowsAll(m_lastRow, m_firstCol, first));
    EXPECT_TRUE(ShowsAll(m_lastRow, m_firstCol + 1, second));
    EXPECT_TRUE(ShowsAll(m_lastRow, m_firstCol + 2, first));
    EXPECT_EQ(CountShown(m_lastRow, m_firstCol + 2, second), 0);
    TypeUndo();
    for (int col = m_firstCol; col <= m_firstCol + 2; ++col)
        EXPECT_TRUE(Lessons(m_lastRow, col).IsEmpty()) << col;
}

// Several days onto one: the block moves whole, each lesson as many days on as it was.
TEST_F(VantorViewPasteDaysTest, ThreeDaysPastedOntoOneMoveAsABlock)
{
    const std::optional<CGridRowCol> days = FindDistinctDays();
    ASSERT_TRUE(days.has_value());
    const int row = days->m_nRow;
    const CDataObjs activities[] = {ActivitiesAt(row, days->m_nCol), ActivitiesAt(row, days->m_nCol + 1),
                                    ActivitiesAt(row, days->m_nCol + 2)};
    SelectRange(row, days->m_nCol, row, days->m_nCol + 2);
    Run(kCopy);
    // Only the second day is selected, so the three copied days land on the second, third and
    // fourth. The first day must stay empty.
    Select(CGridRowCol(m_lastRow, m_firstCol + 1));
    Run(kPaste);
    ASSERT_EQ(Journal().GetUndoCount(), 1);
    EXPECT_TRUE(Lessons(m_lastRow, m_firstCol).IsEmpty());
    for (int day = 0; day < 3; ++day)
        EXPECT_TRUE(ShowsAll(m_lastRow, m_firstCol + 1 + day, activities[day])) << day;
    TypeUndo();
    for (int day = 0; day < 3; ++day)
        EXPECT_TRUE(Lessons(m_lastRow, m_firstCol + 1 + day).IsEmpty()) << day;
}

TEST_F(VantorViewCellCommandsTest, TheDaysLimitTipTellsOf31DaysPerTerm)
{
    // The tip is called for directly, so the test needs no term that reaches the limit.
    m_view->ShowDaysLimitTip(m_grid->m_hWnd);
    EXPECT_EQ(TipText(), CString(L"The program supports only up to 31 days per term."));
}

TEST_F(VantorViewCellCommandsTest, TheAddedActivitiesTipCountsTheActivitiesAndTellsOfTheDepartment)
{
    const CString department = L"Some cells were not scheduled because they do not belong to this department.";
    // Covers the singular, the plural, each part alone, both joined by a line break, and nothing
    // to tell.
    const struct {
        int added;
        int skipped;
        CString text;
    } cases[] = {
        {1, 0, L"Added 1 activity."},
        {2, 0, L"Added 2 activities."},
        {0, 1, department},
        {3, 2, L"Added 3 activities.\n" + department},
        {0, 0, CString()},
    };
    const RECT rect = m_view->GetSelectionRect();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.added << " added, " << c.skipped << " skipped");
        // The last case expects no balloon at all, so the one from the case before must be gone
        // first.
        HideTip();
        PumpUntilIdle();
        m_view->ShowAddedActivitiesTip(c.added, c.skipped, rect);
        EXPECT_EQ(TipText(), c.text);
    }
}

bool IsPasteButtonEnabled(CVantorMainFrame& frame)
{
    CCtrlToolBar& bar = frame.GetEditToolBar();
    const int index = bar.CommandToIndex(kPaste);
    // A command without a button has a negative index and counts as disabled. The first check of
    // the test below expects true and so also shows that the button exists.
    return index >= 0 && bar.GetButton(index).m_enabled;
}

// Only a cell clipboard with lessons in a mode that pastes enables the toolbar's Paste; text of another
// program on the system clipboard is no lesson.
TEST_F(VantorViewCellCommandsTest, TheToolbarsPasteFollowsTheCellClipboardAndTheMode)
{
    Select(m_case->lesson);
    Run(kCopy);
    EXPECT_TRUE(IsPasteButtonEnabled(*m_frame));

    Select(m_case->free);
    // Copying an empty position does not keep the earlier lesson: the kind falls from 1 to 0 and
    // the button is disabled.
    Run(kCopy);
    EXPECT_EQ(m_view->m_nClipKind, 0) << "an empty selection";
    EXPECT_FALSE(IsPasteButtonEnabled(*m_frame));
    // Puts foreign text on the system clipboard while the cell clipboard is empty; Paste must not
    // read it as a lesson.
    PutClipboardText(L"Lesson\tRoom 12");
    Run(kPaste);
    EXPECT_EQ(Journal().GetUndoCount(), 0);
    EXPECT_FALSE(HasLessonAt(TimeOf(m_case->free)));
    EXPECT_FALSE(IsPasteButtonEnabled(*m_frame));

    m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeAutomatic);
    DrainMessages();
    // Without the side pane's constraints tab the document keeps the clipboard out of the automatic mode.
    Select(m_case->lesson);
    Run(kCopy);
    EXPECT_EQ(m_view->m_nClipKind, 0);
    EXPECT_FALSE(IsPasteButtonEnabled(*m_frame));
    // TearDown switches back only from the daily changes, so this test has to leave the automatic
    // mode itself, or the next window would open in it.
    m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeInteractive);
    DrainMessages();
}

// Paste refuses a second equal lesson of the activity at the same time; Duplicate Cell places one,
// its free text followed by a space.
TEST_F(VantorViewCellCommandsTest, DuplicateCellTakesTheEqualLessonThatPasteRefuses)
{
    const CSchedTime time = m_case->cell.m_time;
    // The text is noted before duplicating, while the activity has just the one lesson at this
    // time.
    const CString text = LessonsAt(time).GetFirst()->GetText();
    Select(m_case->lesson);
    Run(kCopy);
    // The lesson is still selected, so this pastes it onto its own position.
    Run(kPaste);
    EXPECT_EQ(Journal().GetUndoCount(), 0) << "an empty step is not kept";
    EXPECT_EQ(LessonsAt(time).GetCount(false), 1);

    Run(kDuplicateCell);
    ASSERT_EQ(Journal().GetUndoCount(), 1);
    EXPECT_EQ(Journal().GetUndoTitle(), CString(L"Paste"));
    const CSchedCellPtr after = LessonsAt(time);
    bool duplicated = false;
    // The copy is recognised by the original's text plus one space; if the original has no text,
    // the copy's is a single space.
    for (const CSchedCell* lesson = after.GetFirst(); lesson != nullptr; lesson = lesson->m_next)
        duplicated = duplicated || lesson->GetText() == text + L" ";
    EXPECT_TRUE(duplicated);
    TypeUndo();
    EXPECT_EQ(LessonsAt(time).GetCount(false), 1);
}

// Paste finds nothing to lay down: no step is kept, and nothing changes.
TEST_F(VantorViewCellCommandsTest, APasteWithoutValidLessonsKeepsNoStep)
{
    const CSchedTime target = TimeOf(m_case->free);
    Select(m_case->free);
    // The case where nothing has been copied yet; the second half below covers a clipboard whose
    // lessons have become invalid.
    Run(kPaste);
    EXPECT_EQ(Journal().GetUndoCount(), 0) << "empty clipboard";
    EXPECT_FALSE(HasLessonAt(target));

    Select(m_case->lesson);
    Run(kCopy);
    ASSERT_EQ(m_view->m_nClipKind, 1);
    CObj* const activity = m_case->cell.m_activity.m_pObj;
    // The flag is set directly instead of through a command, so the journal stays empty and any
    // step found later must come from Paste. It is cleared right after the paste, before the
    // lookups that go by this activity.
    activity->m_deleted = true;
    Select(m_case->free);
    Run(kPaste);
    activity->m_deleted = false;
    EXPECT_EQ(Journal().GetUndoCount(), 0) << "the copied lessons' activity deleted";
    // Paste also drops the clipboard it could not use: the kind returns to 0 and the copied cells
    // are gone.
    EXPECT_EQ(m_view->m_nClipKind, 0);
    EXPECT_TRUE(m_view->m_clipCells.IsEmpty());
    EXPECT_FALSE(HasLessonAt(target));
}

TEST_F(VantorViewCellCommandsTest, DeleteOfOnlyBlockedOrOnlyFixatedLessonsDeletesNothing)
{
    const CSchedTime time = m_case->cell.m_time;
    Select(m_case->lesson);
    Run(kFixate);
    ASSERT_EQ(Journal().GetUndoCount(), 1);
    // The journal stays at the one step made by Fixate, so the refused Delete leaves no empty step
    // behind.
    Run(kDelete);
    EXPECT_EQ(Journal().GetUndoCount(), 1) << "fixated";
    EXPECT_TRUE(HasLessonAt(time));
    EXPECT_EQ(TipText(), CString(L"The cells cannot be moved or deleted because they are fixated."));

    const CSchedTime free = TimeOf(m_case->free);
    Select(m_case->free);
    Run(kBlock);
    ASSERT_EQ(Journal().GetUndoCount(), 2);
    // The balloon about fixated cells may still be open and would be read as the answer to the
    // next Delete.
    HideTip();
    Run(kDelete);
    EXPECT_EQ(Journal().GetUndoCount(), 2) << "blocked";
    EXPECT_TRUE(IsBlockedAt(free));
    EXPECT_EQ(TipText(), CString(L"Please use the \"Unblock\" function to remove the blocked cells."));
}

// The case's activity belongs to another department than the one the user works in.
TEST_F(VantorViewCellCommandsTest, LessonsOfAnotherDepartmentAreNeitherCutDeletedNorFixated)
{
    CObjActivity* const activity = m_case->cell.GetActivity();
    ASSERT_NE(activity, nullptr);
    // The department is added on the object itself and makes no journal step, so the count can be
    // expected to stay at 0 for each command.
    activity->m_departments.Add(CDataObjStr(L"Science"));
    m_view->GetDoc()->GetSchool()->SetCurrentDepartment(L"Humanities");
    const CSchedTime time = m_case->cell.m_time;
    const struct {
        UINT command;
        const wchar_t* tip;
    } cases[] = {
        {kDelete, L"The cells cannot be moved or deleted because they do not belong to this department."},
        {kCut, L"The cells cannot be moved or deleted because they do not belong to this department."},
        {kFixate, L"The resource cannot be edited or deleted because it does not belong to this department."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Delete and Cut show the same text, so a balloon left over from one could pass for the
        // other's.
        HideTip();
        Select(m_case->lesson);
        Run(c.command);
        EXPECT_EQ(TipText(), CString(c.tip));
        EXPECT_EQ(Journal().GetUndoCount(), 0);
        EXPECT_TRUE(HasLessonAt(time));
        // The loop goes on with the same lesson, so each round must leave it in place and
        // unfixated for the next.
        EXPECT_FALSE(LessonsAt(time).GetFirst()->IsFixated());
    }
    m_view->GetDoc()->GetSchool()->SetCurrentDepartment(CString());
}

TEST_F(VantorViewCellCommandsTest, AnObjectOfAnotherDepartmentIsNotBlocked)
{
    // Block acts on the object whose timetable is shown, not on an activity, so this object is the
    // one that gets the other department.
    CObj* const shown = m_browse->m_objects.GetAt(0).m_pObj;
    ASSERT_NE(shown, nullptr);
    shown->m_departments.Add(CDataObjStr(L"Science"));
    m_view->GetDoc()->GetSchool()->SetCurrentDepartment(L"Humanities");
    const CSchedTime free = TimeOf(m_case->free);
    Select(m_case->free);
    Run(kBlock);
    EXPECT_EQ(TipText(), CString(L"The resource cannot be edited or deleted because it does not belong to this department."));
    EXPECT_EQ(Journal().GetUndoCount(), 0);
    EXPECT_FALSE(IsBlockedAt(free));
    m_view->GetDoc()->GetSchool()->SetCurrentDepartment(CString());
}

// The daily changes edit the day as it happens: a fixated lesson of another department goes too.
TEST_F(VantorViewCellCommandsTest, InTheDailyChangesDeleteRemovesAFixatedLessonOfAnotherDepartment)
{
    // An ASSERT inside the helper ends only the helper; this wrapper ends the test too, before it
    // works with a half-made switch.
    ASSERT_NO_FATAL_FAILURE(EnterDailyChanges());
    const int steps = Journal().GetUndoCount();
    Select(m_case->lesson);
    // The lesson is fixated while it has no foreign department yet. In the interactive mode Fixate
    // is refused for such a lesson, and here it must certainly be fixated before it is deleted.
    Run(kFixate);
    ASSERT_EQ(Journal().GetUndoCount(), steps + 1);
    m_case->cell.GetActivity()->m_departments.Add(CDataObjStr(L"Science"));
    m_view->GetDoc()->GetSchool()->SetCurrentDepartment(L"Humanities");
    m_grid->UpdateWindow();
    const CSchedCellPtr shown = m_view->GetGridPositionCells(*m_browse, m_case->lesson.m_nRow, m_case->lesson.m_nCol);
    ASSERT_TRUE(shown.IsSingle());
    ASSERT_TRUE(shown.GetFirst()->IsFixated());

    Select(m_case->lesson);
    // Neither the fixation nor the department stops Delete here, though each does in the
    // interactive mode. The empty balloon text shows that nothing is reported either.
    Run(kDelete);
    m_grid->UpdateWindow();
    EXPECT_EQ(Journal().GetUndoCount(), steps + 2);
    EXPECT_TRUE(m_view->GetGridPositionCells(*m_browse, m_case->lesson.m_nRow, m_case->lesson.m_nCol).IsEmpty());
    EXPECT_TRUE(TipText().IsEmpty());
    m_view->GetDoc()->GetSchool()->SetCurrentDepartment(CString());
}

// Leaving the daily changes tells every view; unloading the changes days writes them back and reads them
// again on demand. Either way the journal's step of a changes day still takes its edit back and redoes it.
TEST_F(VantorViewCellCommandsTest, UndoOfAChangesDayEditWorksAfterLeavingAndReenteringTheDailyChanges)
{
    // Both ways out of the mode run through the same steps; they differ only in whether the
    // schedules of the changes days are unloaded.
    const struct {
        const char* name;
        bool unload;
    } cases[] = {{"the mode left", false}, {"the changes days unloaded", true}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        ASSERT_NO_FATAL_FAILURE(EnterDailyChanges());
        const CSchedTime time = m_case->cell.m_time;
        Select(m_case->lesson);
        Run(kDelete);
        ASSERT_FALSE(HasLessonAt(time));
        const int steps = Journal().GetUndoCount();
        // The day is looked up while its browse is open. Unloading drops its schedule but not the
        // day itself, so the pointer still serves for the check of m_schedLoaded.
        const CObjDay* const day = CObjDay::FromRef(m_browse->m_filter.m_days.GetAt(0));
        ASSERT_NE(day, nullptr);

        m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeInteractive);
        DrainMessages();
        CVantorDoc* const document = m_view->GetDoc();
        if (each.unload)
            document->RefreshDaySchedules();
        else
            document->NotifyChangesModeEnded();
        EXPECT_EQ(day->m_schedLoaded, !each.unload);
        m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeDailyChanges);
        DrainMessages();
        m_browse = m_view->GetActiveBrowse();
        m_grid->UpdateWindow();
        // Leaving and re-entering must neither add nor drop steps, and the lesson must still be
        // deleted before the undo is tried.
        ASSERT_EQ(Journal().GetUndoCount(), steps);
        EXPECT_FALSE(HasLessonAt(time));

        TypeUndo();
        m_grid->UpdateWindow();
        EXPECT_TRUE(HasLessonAt(time));
        // An unloaded day is read again, so an undo that merely added its saved lesson could end
        // with two.
        EXPECT_EQ(LessonsAt(time).GetCount(false), 1) << "put back once, not beside a copy read again";
        Run(kRedo);
        DrainMessages();
        EXPECT_FALSE(HasLessonAt(time));

        m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeInteractive);
        DrainMessages();
        m_browse = m_view->GetActiveBrowse();
        // The case now refers to a lesson of a changes day. The next round starts from the
        // interactive mode, so it is looked for again there.
        const std::optional<LessonCase> found = FindCase();
        ASSERT_TRUE(found.has_value());
        m_case.emplace(*found);
    }
}

// Restore on a range of a changes day puts back what the planned day holds there, in one step titled
// "Restore"; outside the daily changes, Backspace on a grid restores nothing.
TEST_F(VantorViewCellCommandsTest, RestoreBringsBackThePlannedLessonOfAChangesDayRangeInOneStep)
{
    Select(m_case->lesson);
    m_view->SendMessage(WM_COMMAND, kBackspaceKey, 0);
    DrainMessages();
    EXPECT_EQ(Journal().GetUndoCount(), 0);
    EXPECT_TRUE(HasLessonAt(m_case->cell.m_time));
    // Entering the daily changes looks for a new case, so the planned activity is kept apart to be
    // counted later.
    const CDataObj planned = m_case->cell.m_activity;

    ASSERT_NO_FATAL_FAILURE(EnterDailyChanges());
    const CSchedTime time = m_case->cell.m_time;
    // Counts the lessons of the planned activity instead of asking HasLessonAt, since a count can
    // tell one restored lesson from a doubled one.
    const auto plannedAt = [&] {
        return m_view->GetCellsOfTime(*m_browse, time, m_browse->m_objects).SelectByObject(planned).GetCount(false);
    };
    Select(m_case->lesson);
    Run(kDelete);
    ASSERT_FALSE(HasLessonAt(time));
    ASSERT_EQ(plannedAt(), 0);
    const int steps = Journal().GetUndoCount();

    Select(m_case->lesson);
    // The key's command is sent with the focus in the grid, as when Backspace is pressed there.
    m_grid->SetFocus();
    m_view->SendMessage(WM_COMMAND, kBackspaceKey, 0);
    DrainMessages();
    m_grid->UpdateWindow();
    EXPECT_EQ(Journal().GetUndoCount(), steps + 1);
    EXPECT_EQ(Journal().GetUndoTitle(), CString(L"Restore"));
    EXPECT_EQ(plannedAt(), 1);

    // Again over the restored lesson: it is replaced, not doubled.
    Select(m_case->lesson);
    // The second time the command Restore is sent instead of the key's; it makes a step of its own
    // while the count stays at 1.
    Run(kRestore);
    EXPECT_EQ(Journal().GetUndoCount(), steps + 2);
    EXPECT_EQ(plannedAt(), 1);

    // Two undos take back both restores but not the delete before them, so the lesson is missing
    // again.
    TypeUndo();
    TypeUndo();
    EXPECT_EQ(plannedAt(), 0);
}

// In the daily changes Block over a lesson takes the tab's object out of it and blocks that time too, in
// one step titled "Block" that Undo takes back.
TEST_F(VantorViewCellCommandsTest, InTheDailyChangesBlockOverALessonTakesTheObjectOutAndBlocksItsTime)
{
    ASSERT_NO_FATAL_FAILURE(EnterDailyChanges());
    const int steps = Journal().GetUndoCount();
    // Takes the time of the grid position, which is what the block has to cover, and reads it
    // before the lesson is changed.
    const CSchedTime time = TimeOf(m_case->lesson);
    ASSERT_TRUE(HasLessonAt(time));
    ASSERT_FALSE(IsBlockedAt(time));

    Select(m_case->lesson);
    Run(kBlock);
    m_grid->UpdateWindow();
    EXPECT_EQ(Journal().GetUndoCount(), steps + 1);
    EXPECT_EQ(Journal().GetUndoTitle(), CString(L"Block"));
    EXPECT_FALSE(HasLessonAt(time)) << "the object is taken out of the lesson";
    EXPECT_TRUE(IsBlockedAt(time));

    // The single undo has to reverse both halves, putting the object back into the lesson and
    // removing the block.
    TypeUndo();
    m_grid->UpdateWindow();
    EXPECT_TRUE(HasLessonAt(time));
    EXPECT_FALSE(IsBlockedAt(time));
}

TEST_F(VantorViewCellCommandsTest, DeleteOfALessonWithABlockDeletesTheLessonAndKeepsTheBlock)
{
    const CSchedTime free = TimeOf(m_case->free);
    Select(m_case->free);
    Run(kBlock);
    ASSERT_TRUE(IsBlockedAt(free));
    // The selection mixes the lesson with the block. Delete then takes the lesson and passes over
    // the block, while a selection of blocks alone is refused with a tip.
    SelectLessonAndFree();
    Run(kDelete);
    ASSERT_EQ(Journal().GetUndoCount(), 2);
    EXPECT_EQ(Journal().GetUndoTitle(), CString(L"Delete"));
    EXPECT_FALSE(HasLessonAt(m_case->cell.m_time));
    EXPECT_TRUE(IsBlockedAt(free));
}

// Over several periods a block is made per period, cut to it: the breaks between stay free.
TEST_F(VantorViewCellCommandsTest, BlockOverFreePeriodsBlocksEachPeriodAndNotTheBreaksBetween)
{
    const std::vector<CGridRowCol> run = FreeRun();
    // A break needs a period on each side, so a run of one position could not show it.
    ASSERT_GE(run.size(), 2u);
    SelectRun(run);
    Run(kBlock);
    ASSERT_EQ(Journal().GetUndoCount(), 1);
    for (const CGridRowCol& cell : run)
        EXPECT_TRUE(IsBlockedAt(TimeOf(cell))) << cell.m_nRow;
    const CSchedTime first = TimeOf(run[0]);
    const CSchedTime second = TimeOf(run[1]);
    // Without a gap the interval checked next would be empty. With periods 480 to 525 and 535 to
    // 580, for instance, it runs from 525 to 535.
    ASSERT_LT(first.m_end, second.m_start) << "a break between the periods";
    EXPECT_FALSE(IsBlockedAt(CSchedTime(first.m_obj, first.m_end, second.m_start)));
}

// On a time scale the periods do not cut the block: the whole free part is one block, the break too.
TEST_F(VantorViewCellCommandsTest, BlockOnATimeScaleBlocksTheWholeFreePartAsOneBlock)
{
    const std::vector<CGridRowCol> run = FreeRun();
    ASSERT_GE(run.size(), 2u);
    const CSchedTime first = TimeOf(run[0]);
    const CSchedTime last = TimeOf(run.back());
    const CSchedLessonArray* const periods = m_view->GetDoc()->GetBrowseLessonArray(*m_browse, first.m_obj, false);
    ASSERT_NE(periods, nullptr);
    // The periods are copied into a new array, and only the copy's kind is changed, so the
    // document's own array keeps its kind. The browse then uses the copy in place of its periods.
    auto scale = std::make_shared<CSchedLessonArray>();
    *scale = *periods;
    scale->m_kind = CSchedLessonArray::kTimeGrid;
    m_browse->m_lessonArrays[2] = scale;
    SelectRun(run);
    Run(kBlock);
    ASSERT_EQ(Journal().GetUndoCount(), 1);
    // Reaches from the start of the first period to the end of the last, breaks included.
    const CSchedTime whole(first.m_obj, first.m_start, last.m_end);
    EXPECT_TRUE(IsBlockedAt(whole));
    CSchedCellQuery query;
    // The query has to ask for blocks, which are what is counted here.
    query.withBlocked = true;
    const CSchedCellPtr blocks = m_view->GetDoc()->GetSchedules().GetCells(m_browse->m_objects.GetAt(0), whole, query);
    // A block for each period would also make the whole time count as blocked, so the number of
    // blocks and the exact ends are checked as well.
    ASSERT_TRUE(blocks.IsSingle()) << "one block, not one per period";
    EXPECT_EQ(blocks.GetFirst()->m_time.m_start, first.m_start);
    EXPECT_EQ(blocks.GetFirst()->m_time.m_end, last.m_end);
}

// Invert Blocks over a half-blocked range swaps the halves in one step.
TEST_F(VantorViewCellCommandsTest, InvertBlocksOverAHalfBlockedRangeSwapsTheHalves)
{
    const std::vector<CGridRowCol> run = FreeRun();
    ASSERT_GE(run.size(), 2u);
    // Blocks only the first of the two positions, so the range starts half blocked. This is the
    // first step, and the inversion is the second.
    Select(run[0]);
    Run(kBlock);
    SelectRun({run[0], run[1]});
    Run(kInvertBlocks);
    ASSERT_EQ(Journal().GetUndoCount(), 2);
    EXPECT_FALSE(IsBlockedAt(TimeOf(run[0])));
    EXPECT_TRUE(IsBlockedAt(TimeOf(run[1])));
    // One undo must return both halves, since they were swapped in one step.
    TypeUndo();
    EXPECT_TRUE(IsBlockedAt(TimeOf(run[0])));
    EXPECT_FALSE(IsBlockedAt(TimeOf(run[1])));
}

// With a lesson in the selection Unblock frees the whole selected time and leaves the lesson.
TEST_F(VantorViewCellCommandsTest, UnblockOfASelectionWithALessonUnblocksItsWholeTime)
{
    const CSchedTime free = TimeOf(m_case->free);
    Select(m_case->free);
    Run(kBlock);
    ASSERT_TRUE(IsBlockedAt(free));
    // The range holds the lesson next to the block. Unblock must not be put off by the lesson, nor
    // change it.
    SelectLessonAndFree();
    Run(kUnblock);
    ASSERT_EQ(Journal().GetUndoCount(), 2);
    EXPECT_FALSE(IsBlockedAt(free));
    EXPECT_TRUE(HasLessonAt(m_case->cell.m_time));
}

TEST_F(VantorViewCellCommandsTest, BlockOverOnlyALessonBlocksNothing)
{
    Select(m_case->lesson);
    Run(kBlock);
    EXPECT_EQ(TipText(), CString(L"Please select an empty range of cells or delete the scheduled cells first."));
    // Block has just shown a balloon; it must be gone before the silence of Invert Blocks can be
    // checked.
    HideTip();
    Run(kInvertBlocks);
    EXPECT_TRUE(TipText().IsEmpty()) << "Invert Blocks tells nothing";
    EXPECT_EQ(Journal().GetUndoCount(), 0);
    EXPECT_FALSE(IsBlockedAt(m_case->cell.m_time));
}

// Unblock of blocked cells and Invert Blocks over them both take the block away, titled "Block".
TEST_F(VantorViewCellCommandsTest, UnblockAndInvertBlocksTakeASelectedBlockAwayInAStepTitledBlock)
{
    const CSchedTime time = TimeOf(m_case->free);
    for (const UINT command : {kUnblock, kInvertBlocks}) {
        SCOPED_TRACE(command);
        Select(m_case->free);
        Run(kBlock);
        ASSERT_TRUE(IsBlockedAt(time));
        // Each round undoes its two steps, so both commands start from the same free period; the
        // count is still taken relative to what the journal holds.
        const int steps = Journal().GetUndoCount();
        Run(command);
        ASSERT_EQ(Journal().GetUndoCount(), steps + 1);
        EXPECT_EQ(Journal().GetUndoTitle(), CString(L"Block"));
        EXPECT_FALSE(IsBlockedAt(time));
        // The first undo brings the block back, the second takes back the blocking itself.
        TypeUndo();
        EXPECT_TRUE(IsBlockedAt(time));
        TypeUndo();
        EXPECT_FALSE(IsBlockedAt(time));
    }
}

// The whole-timetable commands with stand-in dialogs and answers.
std::vector<int> g_answers;
// The hook is a plain function without access to the fixture, so the answers and the count are
// kept in globals.
int g_questions = 0;
int AnswerInTurn(const CString&, const CDataStringID&, UINT)
{
    // The n-th question gets the n-th answer, and 0 once the list is used up. The count grows in
    // either case, so with {kNo} a second question would return 0 and leave the count at 2.
    const int answer = g_questions < static_cast<int>(g_answers.size()) ? g_answers[static_cast<std::size_t>(g_questions)] : 0;
    ++g_questions;
    return answer;
}
std::optional<CVantorDeleteAllChoice> ChooseWholeTimetable(const COleDateTime*, int)
{
    // The default choice stands for the whole timetable; ChooseDays below has to switch that off.
    return CVantorDeleteAllChoice{};
}

class VantorViewWholeTimetableTest : public VantorViewCellCommandsTest {
protected:
    VantorViewWholeTimetableTest()
    {
        SetDataMessageBox(&AnswerInTurn);
        g_questions = 0;
    }
    ~VantorViewWholeTimetableTest() override
    {
        SetDataMessageBox(nullptr);
        SetVantorLaterDialogs(nullptr);
    }
    // The document reads its timetable again after the command, into a new window: the lessons
    // (blocks too) at the position of its first tab.
    CSchedCellPtr ReopenedLessonsAt(const CGridRowCol& cell)
    {
        // The command can leave a new view in the frame, so view, grid and browse are taken again
        // from the frame and not from the members. Without a view or a first tab the result is an
        // empty list.
        m_view = dynamic_cast<CVantorView*>(m_frame->GetView());
        if (m_view == nullptr || m_view->GetTabBrowse(0) == nullptr)
            return CSchedCellPtr();
        m_grid = m_view->m_gridView.GetGrid();
        m_browse = m_view->GetTabBrowse(0);
        m_grid->UpdateWindow();
        return m_view->GetGridPositionCells(*m_browse, cell.m_nRow, cell.m_nCol);
    }
};

// These are the values of IDYES and IDNO, which a Windows message box returns.
constexpr int kYes = 6;
constexpr int kNo = 7;

TEST_F(VantorViewWholeTimetableTest, DeleteAllDoesNothingWithoutItsDialogNorWithoutAYes)
{
    Run(3932);
    EXPECT_EQ(g_questions, 0) << "no dialog";
    const CVantorLaterDialogs dialogs{&ChooseWholeTimetable, nullptr};
    SetVantorLaterDialogs(&dialogs);
    g_answers = {kNo};
    Run(3932);
    EXPECT_EQ(g_questions, 1);
    EXPECT_TRUE(HasLessonAt(m_case->cell.m_time));
}

TEST_F(VantorViewWholeTimetableTest, DeleteAllOfTheWholeTimetableAnsweredYesDeletesTheLessonsWithoutAStep)
{
    const CVantorLaterDialogs dialogs{&ChooseWholeTimetable, nullptr};
    SetVantorLaterDialogs(&dialogs);
    g_answers = {kYes};
    Run(3932);
    EXPECT_EQ(g_questions, 1);
    EXPECT_TRUE(ReopenedLessonsAt(m_case->lesson).IsEmpty());
    // The journal is empty afterwards, so undo cannot bring these lessons back.
    EXPECT_EQ(Journal().GetUndoCount(), 0);
}

// The stand-in Move All dialog: what it was asked, and whether it answers OK.
CString g_moveTitle;
// Keeps the object the dialog was offered, so that the test can compare it with the one shown in
// the tab.
CDataObj g_movePreset;
bool g_moveAnswer = false;
// Records what it is given and leaves the settings untouched, so an OK stands for the dialog's
// preset values.
bool AnswerMoveAll(const CString& title, CVantorDoc&, const CDataObj& preset, CMoveAllSettings&)
{
    g_moveTitle = title;
    g_movePreset = preset;
    return g_moveAnswer;
}

TEST_F(VantorViewWholeTimetableTest, MoveAllAsksItsDialogWithTheTabsObjectAndThenTheWarning)
{
    const CVantorLaterDialogs dialogs{nullptr, &AnswerMoveAll};
    SetVantorLaterDialogs(&dialogs);
    // A cancelled dialog must end the command before the warning, giving 0 questions. After OK the
    // warning is asked once and answered with No, so the lesson stays and no step is made in both
    // rounds.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "cancelled");
        g_moveAnswer = ok;
        g_questions = 0;
        g_answers = {kNo};
        Run(5431);
        EXPECT_EQ(g_moveTitle, CString(L"Move All"));
        EXPECT_TRUE(g_movePreset.IsSame(m_browse->m_objects.GetAt(0)));
        EXPECT_EQ(g_questions, ok ? 1 : 0);
        EXPECT_TRUE(HasLessonAt(m_case->cell.m_time));
        EXPECT_EQ(Journal().GetUndoCount(), 0);
    }
}

// The dialog's range becomes the document's filter: only the chosen day loses its lessons.
CDataObjs g_chosenDays;
std::optional<CVantorDeleteAllChoice> ChooseDays(const COleDateTime*, int)
{
    CVantorDeleteAllChoice choice;
    // Limits the command to the listed days. The test sets them beforehand in a global, since this
    // function has no other way to get them.
    choice.wholeTimetable = false;
    choice.days = g_chosenDays;
    return choice;
}

TEST_F(VantorViewWholeTimetableTest, DeleteAllOfAChosenDayDeletesOnlyThatDaysLessons)
{
    const CGridRowCol lesson = m_case->lesson;
    // A lesson of another day at the same period.
    std::optional<CGridRowCol> other;
    // Looks through the same row for another day with a lesson, as the sample's days lie across
    // the columns. It is the control that shows the other days are left alone.
    for (int col = m_grid->GetFixedColCount(); col < m_grid->GetColCount() && !other; ++col) {
        if (col != lesson.m_nCol && !m_view->GetGridPositionCells(*m_browse, lesson.m_nRow, col).IsEmpty())
            other = CGridRowCol(lesson.m_nRow, col);
    }
    ASSERT_TRUE(other.has_value());
    // Only the day of the case's lesson is chosen, so the lesson found above must survive.
    g_chosenDays = CDataObjs(m_view->GetCellDay(m_grid, lesson.m_nRow, lesson.m_nCol));
    const CVantorLaterDialogs dialogs{&ChooseDays, nullptr};
    SetVantorLaterDialogs(&dialogs);
    g_answers = {kYes};
    Run(3932);
    EXPECT_TRUE(ReopenedLessonsAt(lesson).IsEmpty());
    EXPECT_FALSE(ReopenedLessonsAt(*other).IsEmpty());
}

TEST_F(VantorViewWholeTimetableTest, UnblockAllAnsweredNoAtTheSecondQuestionKeepsTheBlocks)
{
    const CSchedTime time = TimeOf(m_case->free);
    Select(m_case->free);
    Run(kBlock);
    ASSERT_TRUE(IsBlockedAt(time));
    // The command asks twice, and the No to the second question must be enough to keep the blocks.
    g_answers = {kYes, kNo};
    Run(3933);
    EXPECT_EQ(g_questions, 2);
    EXPECT_TRUE(IsBlockedAt(time));

    // The counter also picks the next answer, so it is set back along with the new list.
    g_questions = 0;
    g_answers = {kYes, kYes};
    Run(3933);
    EXPECT_EQ(g_questions, 2);
    EXPECT_FALSE(ReopenedLessonsAt(m_case->lesson).IsEmpty()) << "only the blocks go";
    // The lookup returns blocks too, so an empty position means that the block is really gone.
    EXPECT_TRUE(ReopenedLessonsAt(m_case->free).IsEmpty());
}

class VantorViewSetPartnersTest : public VantorViewCellCommandsTest {
protected:
    bool ClipHolds(const CObj* activity) const
    {
        // Walks the chain of copied cells and compares the activity objects themselves; an empty
        // clipboard gives false.
        for (const CSchedCell* lesson = m_view->m_clipCells.GetFirst(); lesson != nullptr; lesson = lesson->m_next) {
            if (lesson->m_activity.m_pObj == activity)
                return true;
        }
        return false;
    }
};

TEST_F(VantorViewSetPartnersTest, CopyTakesTheSetPartnersLessonAtTheSameTimeOutsideTheTimetableShown)
{
    // Shows a timetable that has the one lesson of the pair but not its partner's, so a partner
    // found on the clipboard cannot have come from the selection itself.
    const std::optional<Pair> pair = ShowPairMember();
    ASSERT_TRUE(pair.has_value()) << "a language lesson in its teacher's timetable without its partner";
    EXPECT_TRUE(m_view->GetCopyWidening());
    Select(pair->at);
    Run(kCopy);
    EXPECT_TRUE(ClipHolds(pair->own));
    EXPECT_TRUE(ClipHolds(pair->partner)) << "the partner's lesson at that time";
    // Widening may add lessons of other timetables, but only those that overlap the selected time;
    // each copied lesson is checked for that.
    const CSchedTime time = TimeOf(pair->at);
    for (const CSchedCell* lesson = m_view->m_clipCells.GetFirst(); lesson != nullptr; lesson = lesson->m_next)
        EXPECT_TRUE(lesson->m_time.Intersect(time).IsValid()) << "only the lessons at the selected time";

    m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeDailyChanges);
    DrainMessages();
    EXPECT_FALSE(m_view->GetCopyWidening()) << "the daily changes take the lessons alone";
    m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeInteractive);
    DrainMessages();
}

// A browse of variant 1 shows its lessons without their sets: its copies take no partners.
TEST_F(VantorViewSetPartnersTest, ABrowseOfVariantOneCopiesTheLessonAlone)
{
    const std::optional<Pair> pair = ShowPairMember();
    ASSERT_TRUE(pair.has_value());
    const int shownKind = m_browse->m_viewKind;
    // The variant sits above the low 16 bits and the kind within them: kind 3 in variant 1 gives
    // 65536 + 3 = 65539. Masking the old value keeps the kind as it was.
    m_browse->m_viewKind = (1 << 16) | (shownKind & 0xFFFF);
    EXPECT_FALSE(m_view->GetCopyWidening());
    Select(pair->at);
    Run(kCopy);
    EXPECT_TRUE(ClipHolds(pair->own));
    EXPECT_FALSE(ClipHolds(pair->partner));
    // The browse belongs to the view, not to the test, so its old value is put back before the
    // fixture tears down.
    m_browse->m_viewKind = shownKind;
}

}  // namespace
}  // namespace test
