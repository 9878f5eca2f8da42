/*
 * Drives a timetable view on a sample week and checks what its grid holds after refreshes, edits,
 * tab changes and the closing of the view. The expected lessons come from the view's own position
 * lookup and are compared with the blocks found in the grid's cells. The fixtures build on one
 * another: one compares contents, the next counts queued grid jobs and pumps messages by hand, and
 * others add journal steps and selections. Threaded jobs advance while the test's thread serves
 * messages, so tests queue their requests, look at the waiting state and then serve the queue. The
 * fixture's grid and browse pointers are shared state, which several tests fetch again after
 * switching the tab.
 */
#include "tests/views/TestSampleWeek.h"
#include "tests/views/TestWeekGrid.h"

#include "controls/ControlMessages.h"
#include "document/SchedUndo.h"
#include "document/SchedUndoDepth.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/threads/UtilLockedWindows.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "grid/cell/GridInnerTextCell.h"
#include "grid/cell/GridTextCell.h"
#include "grid/cells/GridCells.h"
#include "model/Obj.h"
#include "model/ObjGroup.h"
#include "model/ObjStudent.h"
#include "model/SchedDay.h"
#include "model/SchedSlot.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "model/seams/ViewOperationCodes.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/win/TickCount.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellEx.h"
#include "schedule/conflicts/SchedConflictMessage.h"
#include "tests/document/TestAnsweringMessageWindow.h"
#include "views/VantorBrowseFields.h"
#include "views/VantorGridJob.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace test {
namespace {

// Joins the sections in order with a bar after each one, so that a name cannot be matched across
// the border of two sections. Sections "A" and "B" give "A|B|", and a block without sections gives
// an empty text.
CString BlockText(const CGridInnerTextCell& block)
{
    CString text;
    for (const CGrfxFormattedText& part : block.m_blocks)
        for (const CGrfxFormattedTextSection& section : part.sections)
            text += section.text + L"|";
    return text;
}

// Holds the comparison that the job tests inherit. It reads m_grid and m_browse, so a test that
// switches the tab has to make sure both are the current ones before it calls the comparison.
class VantorViewSampleTest : public SampleWeekTest {
protected:
    // Every lesson of every body position shown in the position's own cell, one block each with its
    // lesson's colours and its groups named; the number of positions with lessons.
    int ExpectEveryLessonShown()
    {
        int shown = 0;
        for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(); ++row) {
            for (int col = m_grid->GetFixedColCount(); col < m_grid->GetColCount(); ++col) {
                SCOPED_TRACE(testing::Message() << "at " << row << ", " << col);
                // Both sides are sets of activity objects, so an activity met twice at a position
                // counts once: the comparison is about which activities show, not about how many
                // blocks they take.
                std::set<const CObj*> expected;
                const CSchedCellPtr lessons = m_view->GetGridPositionCells(*m_browse, row, col);
                for (const CSchedCell* lesson = lessons.GetFirst(); lesson != nullptr; lesson = lesson->m_next)
                    if (!lesson->m_activity.IsNull())
                        expected.insert(lesson->m_activity.m_pObj);
                std::set<const CObj*> found;
                // A position without a cell leaves the found set empty, which agrees with the
                // expectation just where no lesson belongs.
                if (const CGridTextCell* const cell = m_grid->GetCell(row, col, false)) {
                    for (POSITION at = cell->m_innerCells.GetHeadPosition(); at != nullptr;) {
                        const CGridInnerTextCell& block = cell->m_innerCells.GetNext(at);
                        const CSchedCell* const lesson = block.m_cells.GetFirst();
                        if (lesson == nullptr) {
                            // Fatal gtest assertions need a function returning void, and this one
                            // returns a count. The failure is recorded instead, and the loop moves
                            // on before the null lesson is dereferenced.
                            ADD_FAILURE() << "a block without its lesson";
                            continue;
                        }
                        found.insert(lesson->m_activity.m_pObj);
                        CDataColor text;
                        CDataColors colors;
                        m_view->GetCellColors(m_browse, *lesson, text, colors);
                        EXPECT_EQ(block.m_bkColors.GetCount(), colors.GetCount());
                        EXPECT_TRUE(!colors.IsEmpty() && block.m_bkColors.GetAt(0) == colors.GetAt(0));
                        const CDataObjs groups = lesson->GetObjects(kKindGroup);
                        const CString shownText = BlockText(block);
                        if (!groups.IsEmpty()) {
                            EXPECT_NE(shownText.Find(groups.GetAt(0).m_pObj->GetName()), -1)
                                << static_cast<const wchar_t*>(shownText);
                        }
                    }
                }
                EXPECT_EQ(found, expected);
                // Counts the positions that should hold lessons, whatever was found there. Callers
                // check the total to be above zero, because in a week without lessons all
                // comparisons would agree on empty sets.
                shown += expected.empty() ? 0 : 1;
            }
        }
        return shown;
    }

};

TEST_F(VantorViewSampleTest, TheFirstTabShowsEveryLessonOfItsObjectComposedColouredAndMerged)
{
    EXPECT_FALSE(m_grid->IsEmptyMode());
    EXPECT_GT(ExpectEveryLessonShown(), 0);
    // A lesson over two periods is one block over both positions.
    int merged = 0;
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(); ++row)
        for (int col = m_grid->GetFixedColCount(); col < m_grid->GetColCount(); ++col) {
            const CGridBase::CMergedCells block = m_grid->GetMergedRange(CGridRowCol(row, col));
            // Counts a merged block once, at its first position: the range has to begin here and
            // end elsewhere. With a block over rows 3 and 4 of a column, row 3 counts; at row 4
            // the range begins at row 3, so it does not.
            if (block.m_first == CGridRowCol(row, col) && block.m_last != block.m_first)
                ++merged;
        }
    EXPECT_GT(merged, 0);
}

// The combinations bar, noting the grids it was told were refreshed.
class CRefreshedCombinationsBar final : public CVantorCombinationsBar {
public:
    explicit CRefreshedCombinationsBar(std::vector<CGridCells*>& grids) : m_grids(grids) {}
    void ShowCurrentCombination(CGridCells& grid) override { m_grids.push_back(&grid); }

private:
    std::vector<CGridCells*>& m_grids;
};

TEST_F(VantorViewSampleTest, TheCombinationsBarShowsItsCombinationAgainInTheRefreshedGrid)
{
    std::vector<CGridCells*> told;
    m_view->m_pCombinationsBar = std::make_unique<CRefreshedCombinationsBar>(told);
    // The bar has to be told exactly once per refresh, whether the job runs all steps or just
    // composes. Clearing the list in each round keeps one round's entry from standing in for the
    // other's.
    for (const int steps : {CGridJob::kAllSteps, CGridJob::kCompose}) {
        SCOPED_TRACE(steps);
        told.clear();
        m_view->UpdateGrid(*m_browse, steps, false, nullptr, nullptr);
        EXPECT_EQ(told, std::vector<CGridCells*>{m_grid});
    }
    // The view lives on after this test body, so the bar goes before the vector it refers to
    // leaves scope.
    m_view->m_pCombinationsBar.reset();
}

TEST_F(VantorViewSampleTest, TheFirstDataCellIsSelectedAfterTheFirstLayoutAndOnlyThen)
{
    const CGridCellRanges& selection = m_grid->GetSelection();
    ASSERT_EQ(selection.GetCount(), 1);
    const CGridCellRange first = selection.GetHead();
    // The expected range is hit tested two units past the fixed columns and rows, which puts the
    // point inside the first body cell instead of on its edge.
    EXPECT_EQ(first, m_grid->HitTestRange(m_grid->GetFixedColsWidth() + 2, m_grid->GetFixedRowsHeight() + 2, false,
                                          nullptr, false));
    const CGridCellRange other(m_grid->GetFixedRowCount() + 1, m_grid->GetFixedColCount() + 1,
                               m_grid->GetFixedRowCount() + 1, m_grid->GetFixedColCount() + 1);
    m_grid->SelectRange(other, false, 0, nullptr);
    // The size message makes the view lay itself out again, 700 wide and 500 high. If the first
    // cell were selected on each layout, the range chosen by hand would be lost here. The message
    // is sent, not posted, so the selection can be checked at once.
    m_view->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(700, 500));
    EXPECT_EQ(m_grid->GetSelection().GetHead(), other);
}

TEST_F(VantorViewSampleTest, ATabSwitchedToAnotherObjectShowsThatObjectsWeek)
{
    const CDataObjs before = m_browse->m_objects;
    CObjs* const teachers = m_view->GetDoc()->GetSchool()->GetObjs(kKindTeacher);
    ASSERT_NE(teachers, nullptr);
    // Starting from a copy keeps the filter of the current browse, so the same days and terms stay
    // in force while the kinds and the objects are replaced.
    CSchedBrowse teacher = *m_browse;
    teacher.m_viewKind = kKindTeacher;
    teacher.m_objectKind = kKindTeacher;
    teacher.m_objects.RemoveAll(true);
    teacher.m_objects.Add(CDataObj(teachers->FindFirstObj(true, nullptr, true)));
    m_view->GoToBrowse(teacher, false, nullptr, false);
    DrainMessages();
    // ExpectEveryLessonShown takes its expectation from m_browse, so this has to be the browse the
    // tab holds after the switch. The grid has its own copy of the browse, which must have
    // followed too.
    m_browse = m_view->GetTabBrowse(0);
    ASSERT_TRUE(m_browse->m_objects == teacher.m_objects);
    ASSERT_TRUE(m_grid->m_pOwnBrowse->m_objects == teacher.m_objects);
    EXPECT_GT(ExpectEveryLessonShown(), 0);
}

// A lesson taken off a changes day stays planned on its weekly day: the position shows nothing of it, a
// "Canceled" placeholder or the planned lesson left out of the counts, as the option says.
TEST_F(VantorViewSampleTest, AChangesDayShowsALessonNoLongerHeldAsTheCanceledCellsOptionSays)
{
    const std::optional<LessonCase> planned = FindCase();
    ASSERT_TRUE(planned.has_value());
    CSchedTime weekly;
    ASSERT_TRUE(m_view->GetCellTime(m_grid, planned->lesson.m_nRow, planned->lesson.m_nCol, weekly));
    CObjSchool& school = *m_view->GetDoc()->GetSchool();
    // A date of that weekly day, and its changes day.
    CSchedDay* changes = nullptr;
    COleDateTime date(2020, 1, 1, 0, 0, 0);
    // Goes day by day from the start of 2020 and stops at the first date that falls on the weekly
    // day and yields a schedule. The limit of 3000 days, a little over eight years, ends the
    // search when no date fits, and the assertion after the loop reports it.
    for (int day = 0; day < 3000 && changes == nullptr; ++day, date += COleDateTimeSpan(1, 0, 0, 0)) {
        if (school.GetDayForDate(date, true).IsSame(weekly.m_obj))
            changes = m_view->GetDoc()->GetDateSchedule(date, true, true);
    }
    ASSERT_NE(changes, nullptr);
    const CDataObj changesDay = changes->m_day;
    ASSERT_EQ(changesDay.GetKind(), kKindChangesDay);
    CSchedBrowse day = *m_browse;
    day.m_filter.m_days = CDataObjs(changesDay);
    day.m_filter.m_days.SetFlags(CVantorView::kSelectedDays);
    m_view->GoToBrowse(day, false, nullptr, false);
    DrainMessages();
    // Both pointers are fetched anew, as the tab now shows one changes day and its grid may be
    // another one.
    m_grid = m_view->m_gridView.GetGrid();
    m_browse = m_view->GetTabBrowse(0);
    std::vector<CGridRowCol> positions;
    // Rows and columns of the weekly grid do not carry over to this one, so the position is found
    // again from the lesson's start and end on the changes day.
    m_view->AddTimePositions(m_grid, changesDay, weekly.m_start, weekly.m_end, m_browse->m_objects.GetAt(0),
                             CVantorView::kEqualDays, positions);
    ASSERT_FALSE(positions.empty());
    const int row = positions.front().m_nRow;
    const int col = positions.front().m_nCol;
    // The day holds nothing of the planned lesson.
    const CSchedCellPtr held = m_view->GetGridPositionCells(*m_browse, row, col);
    for (const CSchedCell* lesson = held.GetFirst(); lesson != nullptr; lesson = lesson->m_next)
        m_view->GetDoc()->GetSchedules().RemoveCell(*lesson);
    ASSERT_TRUE(m_view->GetGridPositionCells(*m_browse, row, col).IsEmpty());
    // Gives the first lesson of each block; a missing cell gives an empty list, just as a cell
    // without blocks does. The pointers lead into the grid's cell, so the lambda is called again
    // after each fill and an earlier result is not used further.
    auto shownLessons = [&] {
        std::vector<const CSchedCell*> lessons;
        const CGridTextCell* const cell = m_grid->GetCell(row, col, false);
        for (POSITION at = cell != nullptr ? cell->m_innerCells.GetHeadPosition() : nullptr; at != nullptr;)
            lessons.push_back(cell->m_innerCells.GetNext(at).m_cells.GetFirst());
        return lessons;
    };
    for (const int option : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "canceled-cells " << option);
        // The option is written through the returned reference into the tab's browse, so it has to
        // be set before the position is filled.
        BrowseCanceledCells(*m_browse) = option;
        m_view->FillBodyCell(*m_browse, row, col);
        const std::vector<const CSchedCell*> lessons = shownLessons();
        if (option == 0) {
            EXPECT_TRUE(lessons.empty());
            continue;
        }
        ASSERT_EQ(lessons.size(), 1u);
        ASSERT_NE(lessons[0], nullptr);
        EXPECT_TRUE(lessons[0]->IsDisplayCopy());
        EXPECT_TRUE(lessons[0]->m_activity.IsSame(planned->cell.m_activity));
        EXPECT_TRUE(lessons[0]->m_time.m_obj.IsSame(changesDay));
        // Comparing with option == 1 lets one line serve both remaining options: text and change
        // mark are expected with 1 and must both be absent with 2, where the planned lesson itself
        // is shown. Either way the block holds a display copy with the changes day as its time.
        EXPECT_EQ(lessons[0]->GetText() == CString(L"Canceled"), option == 1);
        EXPECT_EQ(lessons[0]->HasChangeMark(CSchedCellEx::kChangedNote), option == 1);
    }
    // Held on the day again, the lesson shows alone as the day's own.
    CSchedCell again = planned->cell;
    // Changing just the day of the planned cell makes it a real lesson of the changes day. The
    // option is still 2 from the last round, so the display copy has to give way because the
    // lesson is held, not because the option hides it.
    again.m_time.m_obj = changesDay;
    m_view->GetDoc()->GetSchedules().AddCell(again);
    m_view->FillBodyCell(*m_browse, row, col);
    ASSERT_EQ(shownLessons().size(), 1u);
    EXPECT_FALSE(shownLessons()[0]->IsDisplayCopy());
}

// Threaded jobs wait at their first step until the test's thread serves the view's messages.
class VantorViewJobsTest : public VantorViewSampleTest {
protected:
    // A flag bit the tests set on existing cells. A cell that is replaced comes back without it,
    // which is how a rebuilt cell is told from one left in place.
    static constexpr DWORD kMarker = 0x40000000;

    // Counts under the list's lock, because working threads share the list with the view. The lock
    // ends with the return, so the number is a snapshot that may be out of date when it is used.
    int QueuedJobs()
    {
        CListThreads& list = m_view->GetThreadList(CVantorView::kGridJobList);
        CUtilThreadSafeLock guard(list);
        return static_cast<int>(list.GetCount());
    }
    // Serves the view's messages until the jobs left are as many; false after ten seconds. One message
    // at a time, so that two jobs ending close together are seen one after the other.
    bool ServeUntilQueued(int jobs)
    {
        const DWORD start = ::GetTickCount();
        // The tick difference is unsigned, so the limit holds even when the counter wraps around:
        // from 0xFFFFFFF0 to 0x10 it gives 32 milliseconds.
        while (QueuedJobs() > jobs && ::GetTickCount() - start < 10000) {
            MSG message;
            // PeekMessage also delivers messages sent from other threads before it looks at the
            // queue, so a call that returns nothing can still have moved a job on.
            if (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&message);
                ::DispatchMessage(&message);
            } else {
                ::Sleep(1);
            }
        }
        // Asks for the exact number: if the count went from 3 to 1 while 2 was wanted, the state
        // between was missed and the result is false, as it is after a timeout.
        return QueuedJobs() == jobs;
    }
    // A header cell that only a rebuild replaces.
    void MarkCorner() { m_grid->GetCell(0, 0, false)->m_nFlags |= kMarker; }
    bool IsCornerMarked() { return (m_grid->GetCell(0, 0, false)->m_nFlags & kMarker) != 0; }
};

TEST_F(VantorViewJobsTest, TwoRefreshesAskedWhileAThreadedJobRunsEndInOneRebuildByTheLaterJob)
{
    // The later job, resumed as the earlier one lets go, can rebuild within the same pump of sent
    // messages on a loaded machine, so only a mark that survived proves the earlier job handed over:
    // a few rounds tell that race from an earlier job that always rebuilds.
    bool handedOver = false;
    for (int round = 0; round < 3 && !handedOver; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        m_view->UpdateGrid(*m_browse, CGridJob::kCompose, true, nullptr, nullptr);
        // The grid has a job in use: requests for at once run threaded, behind it.
        m_view->UpdateGrid(*m_browse, CGridJob::kAllSteps, false, nullptr, nullptr);
        m_view->UpdateGrid(*m_browse, CGridJob::kCompose, false, nullptr, nullptr);
        // No message has been served since the requests, so all three jobs still wait, and the
        // grid's own count must agree with the list.
        EXPECT_EQ(QueuedJobs(), 3);
        EXPECT_EQ(m_grid->GetPendingJobCount(), 3);
        ASSERT_TRUE(ServeUntilQueued(2));
        // Going from three to two means that the first job has ended. From here the second should
        // leave the corner alone, and the last should replace it, so the mark is read between
        // their two endings.
        MarkCorner();
        ASSERT_TRUE(ServeUntilQueued(1));
        handedOver = IsCornerMarked();
        ASSERT_TRUE(ServeUntilQueued(0));
        EXPECT_FALSE(IsCornerMarked()) << "the later job did not take the rebuild";
        EXPECT_EQ(m_grid->GetPendingJobCount(), 0);
        EXPECT_GT(ExpectEveryLessonShown(), 0);
    }
    EXPECT_TRUE(handedOver) << "the earlier waiting job rebuilt the grid";
}

TEST_F(VantorViewJobsTest, ATabClosedWhileItsThreadedJobRunsGetsNothingMoreAndTheJobStillLetsGo)
{
    // The test's own reference keeps the grid to look at after the job.
    CGridCells* const grid = m_grid;
    grid->AddRef(false);
    // The empty body and the marked corner are the two traces to watch: composing would fill the
    // one, and a rebuild would remove the other.
    grid->ClearBodyCells();
    m_view->UpdateGrid(*m_browse, CGridJob::kAllSteps, true, nullptr, nullptr);
    MarkCorner();
    // The job is still waiting here, as nothing has been pumped since it was started, so the tab
    // loses its grid in the middle of the job.
    m_view->m_gridView.ReleaseGrid();
    EXPECT_FALSE(m_view->IsLiveGrid(grid));
    ASSERT_TRUE(ServeUntilQueued(0));
    EXPECT_TRUE(IsCornerMarked());
    EXPECT_TRUE(grid->IsBodyEmpty());
    EXPECT_EQ(grid->GetPendingJobCount(), 0);
    // Gives back the reference taken at the start. It may be the last one, so the grid must not be
    // used after this.
    grid->Release(false);
}

TEST_F(VantorViewJobsTest, DestroyingTheViewWhileThreadedJobsWaitEndsEveryJobWithItsReleases)
{
    // The extra reference keeps the grid readable after its view is gone; a pending count of zero
    // then shows that each of the three jobs gave back what it had taken.
    CGridCells* const grid = m_grid;
    grid->AddRef(false);
    for (const int steps : {CGridJob::kAllSteps, CGridJob::kAllSteps, CGridJob::kCompose})
        m_view->UpdateGrid(*m_browse, steps, true, nullptr, nullptr);
    // Closed without serving messages first, so the jobs are still waiting when the view is
    // destroyed and the closing itself has to bring them to their end.
    EXPECT_TRUE(m_frame->CloseDocumentWindow());
    EXPECT_EQ(m_frame->GetView(), nullptr);
    EXPECT_EQ(grid->GetPendingJobCount(), 0);
    grid->Release(false);
}

TEST_F(VantorViewJobsTest, AJobLocksTheGridWhileItIsVisibleOnly)
{
    // The recorder is a lambda without captures and reaches the list because it has static
    // storage. Static contents would survive a repeated run of the test, hence the clear.
    static std::vector<std::pair<HWND, bool>> redraws;
    redraws.clear();
    // The services are set for more than this test, so the kept copy is put back at the end. The
    // recording set differs from it in the redraw call alone.
    const CUtilLockedWindowServices kept = GetUtilLockedWindowServices();
    CUtilLockedWindowServices recording = kept;
    recording.setRedraw = [](HWND window, bool on, bool) { redraws.emplace_back(window, on); };
    SetUtilLockedWindowServices(recording);
    const HWND window = m_grid->m_hWnd;
    m_grid->ShowWindow(SW_HIDE);
    m_view->UpdateGrid(*m_browse, CGridJob::kAllSteps, false, nullptr, nullptr);
    EXPECT_TRUE(redraws.empty());
    m_grid->ShowWindow(SW_SHOW);
    m_view->UpdateGrid(*m_browse, CGridJob::kAllSteps, false, nullptr, nullptr);
    // One lock and one unlock of this window, in that order, are all the visible run may record.
    // The hidden run before it must have recorded nothing, or its entries would come first.
    const std::vector<std::pair<HWND, bool>> expected{{window, false}, {window, true}};
    EXPECT_EQ(redraws, expected);
    SetUtilLockedWindowServices(kept);
}

TEST_F(VantorViewJobsTest, ARebuildAtOnceServesTheQueueBeforeLiftingItsOverlay)
{
    // Whether a message posted before the job was still waiting as the overlay lifted.
    static std::vector<bool> waiting;
    waiting.clear();
    const CUtilLockedWindowServices kept = GetUtilLockedWindowServices();
    CUtilLockedWindowServices recording = kept;
    recording.setRedraw = [](HWND window, bool on, bool) {
        MSG message;
        // Looks at the moment redraw is turned on again. A message filter from zero to zero lets
        // all messages for the window through, and PM_NOREMOVE leaves what it finds in the queue,
        // so looking does not change the outcome.
        if (on)
            waiting.push_back(::PeekMessage(&message, window, WM_NULL, WM_NULL, PM_NOREMOVE) != FALSE);
    };
    SetUtilLockedWindowServices(recording);
    // Each round posts one message before its job. The rebuild serves it before redraw returns,
    // which records false; the composition leaves it waiting, which records true. Draining
    // afterwards keeps a leftover message from being counted in the next round.
    for (const int steps : {CGridJob::kRebuild, CGridJob::kCompose}) {
        ::PostMessage(m_grid->m_hWnd, WM_NULL, 0, 0);
        m_view->UpdateGrid(*m_browse, steps, false, nullptr, nullptr);
        DrainMessages();
    }
    SetUtilLockedWindowServices(kept);
    // An edit's few positions go on to the end without it.
    EXPECT_EQ(waiting, (std::vector<bool>{false, true}));
}

TEST_F(VantorViewJobsTest, APositionBeyondTheGridOrAWindowThatIsNoGridIsIgnored)
{
    const int rows = m_grid->GetRowCount();
    const int cols = m_grid->GetColCount();
    const CGridTextCell* const last = m_grid->GetCell(rows - 1, cols - 1, false);
    // Rows and columns count from zero, so rows and cols are themselves the first values past the
    // end. The first two positions are wrong in one direction each, the third in both.
    for (const CGridRowCol& position : {CGridRowCol(rows, 1), CGridRowCol(1, cols), CGridRowCol(0xFFFF, 0xFFFF)})
        m_view->SendMessage(WM_APP_GRID_FILL_CELL, reinterpret_cast<WPARAM>(m_grid->m_hWnd), CGridJob::PositionParam(position));
    // Here the position is valid and the window is not: first the view's own handle, then a null
    // one. The window alone must make the view ignore the message.
    m_view->SendMessage(WM_APP_GRID_FILL_CELL, reinterpret_cast<WPARAM>(m_view->m_hWnd),
                        CGridJob::PositionParam(CGridRowCol(rows - 1, cols - 1)));
    m_view->SendMessage(WM_APP_GRID_UPDATE_CELL, 0, CGridJob::PositionParam(CGridRowCol(1, 1)));
    EXPECT_EQ(m_grid->GetRowCount(), rows);
    EXPECT_EQ(m_grid->GetCell(rows - 1, cols - 1, false), last);
}

TEST_F(VantorViewJobsTest, WaitingForThePendingJobsEndsARunningThreadedJobAndAgreesOutsideTheChangesMode)
{
    m_view->UpdateGrid(*m_browse, CGridJob::kAllSteps, true, nullptr, nullptr);
    bool agreed = false;
    CUtilWorkingThreadMessageData data(false, 0);
    // The answer comes back through slot 0, which holds the address of the local variable.
    // SendMessage returns after the handler has finished, so the variable and the data can live on
    // the stack.
    data.m_slots[0] = &agreed;
    m_view->SendMessage(WM_APP_THREAD_CALL, kOpRefreshDaySchedules, reinterpret_cast<LPARAM>(&data));
    EXPECT_TRUE(agreed);
    // The test has served no messages itself, so the handler must have let the threaded job finish
    // before it returned.
    EXPECT_EQ(QueuedJobs(), 0);
    EXPECT_EQ(m_grid->GetPendingJobCount(), 0);

    m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorView::kModeChanges);
    ASSERT_EQ(m_view->GetScheduleMode(), CVantorView::kModeChanges);
    // Set to the opposite of the expected answer, so that a handler that writes nothing fails the
    // check, as with the false it started from above.
    agreed = true;
    m_view->SendMessage(WM_APP_THREAD_CALL, kOpRefreshDaySchedules, reinterpret_cast<LPARAM>(&data));
    EXPECT_FALSE(agreed);
    // The thread's next view opens in the last mode: the tests after this one start where the others do.
    m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorView::kModeInteractive);
}

TEST_F(VantorViewJobsTest, NewLessonTimesLeaveNoBrowseWithTheOldLessonArrays)
{
    // Both browses need days to begin with, or the loops over them below would pass without
    // checking anything.
    ASSERT_FALSE(m_browse->m_browseDays.empty());
    CUtilWorkingThreadMessageData data(false, 0);
    ASSERT_NE(m_grid->m_pOwnBrowse, nullptr);
    ASSERT_FALSE(m_grid->m_pOwnBrowse->m_browseDays.empty());
    m_view->SendMessage(WM_APP_THREAD_CALL, kOpReloadLessonTimes, reinterpret_cast<LPARAM>(&data));
    // The tab's browse and the copy its grid was filled from.
    for (const CSchedBrowse* const browse : {m_browse, m_grid->m_pOwnBrowse}) {
        for (const CSchedLessonArrayHold& lessons : browse->m_lessonArrays)
            EXPECT_EQ(lessons, nullptr);
        for (const CSchedBrowseDay& day : browse->m_browseDays)
            EXPECT_EQ(day.m_lessons, nullptr);
    }
    // The next refresh takes the document's.
    m_view->UpdateGrid(*m_browse, CGridJob::kAllSteps, false, nullptr, nullptr);
    EXPECT_GT(ExpectEveryLessonShown(), 0);
}

TEST_F(VantorViewJobsTest, AChangedObjectMarksItsPositionsAtItsTimeOrItsGridsForARebuild)
{
    // Marks left over from earlier work would satisfy the lookups below, so the grid has to start
    // without pending cells.
    ASSERT_FALSE(m_grid->GetPendingCells().GetCount() != 0);
    const CDataObj shown = m_browse->m_objects.GetAt(0);
    const CDataObj day = m_grid->m_pOwnBrowse->m_filter.m_days.GetAt(0);
    CSchedTime time;
    time.m_obj = day;
    time.m_start = 0;
    // From minute 0 to 1440, so the change covers the whole day and should mark each position that
    // shows the object on it.
    time.m_end = 24 * 60;
    m_view->RefreshChangedObject(shown, &time);
    std::vector<CGridRowCol> positions;
    m_view->AddTimePositions(m_grid, day, 0, 24 * 60, shown, CVantorView::kEqualDays, positions);
    ASSERT_FALSE(positions.empty());
    for (const CGridRowCol& position : positions) {
        // Lookup needs somewhere to put the stored value; the test cares just whether the position
        // is there.
        int value = 0;
        EXPECT_TRUE(m_grid->GetPendingCells().Lookup(position, value)) << position.m_nRow << ", " << position.m_nCol;
    }
    EXPECT_FALSE(m_view->IsGridMarkedForRebuild(*m_grid));
    // An object the grid does not show changes nothing there.
    CObjs* const rooms = m_view->GetDoc()->GetSchool()->GetObjs(kKindRoom);
    m_view->RefreshChangedObject(CDataObj(rooms->FindFirstObj(true, nullptr, true)), nullptr);
    EXPECT_FALSE(m_view->IsGridMarkedForRebuild(*m_grid));
    // Without a time there is nothing to narrow the change down to, so the whole grid is marked.
    // The refresh after it has to take the mark away again.
    m_view->RefreshChangedObject(shown, nullptr);
    EXPECT_TRUE(m_view->IsGridMarkedForRebuild(*m_grid));
    m_view->UpdateGrid(*m_browse, CGridJob::kAllSteps, false, nullptr, nullptr);
    EXPECT_FALSE(m_view->IsGridMarkedForRebuild(*m_grid));
}

// A step through the journal that moves one lesson of the class's week, with the week of the lesson's
// teacher in a second pane.
class VantorViewLessonStepTest : public VantorViewJobsTest {
protected:
    // The positions of the grid's object at the time.
    std::set<DWORD> PositionsAt(CGridCells& grid, const CSchedTime& time)
    {
        std::vector<CGridRowCol> positions;
        m_view->AddTimePositions(&grid, time.m_obj, time.m_start, time.m_end, grid.m_pOwnBrowse->m_objects.GetAt(0),
                                 CVantorView::kEqualDays, positions);
        // Keys are plain numbers that can be ordered in a set, and the grid's pending map hands
        // out the same ones, so the sets can be compared directly.
        std::set<DWORD> keys;
        for (const CGridRowCol& position : positions)
            keys.insert(CGridMapRowCol<int>::Key(position));
        return keys;
    }
    // Widens a time to whole slots, rounding the start down and the end up by integer division.
    // With a slot of 5 minutes, 487 to 533 would become 485 to 535, while times already on a slot
    // border stay as they are.
    static CSchedTime SlotsOf(const CSchedTime& time)
    {
        constexpr int slot = CSchedSlot::SLOT_MINUTES;
        return CSchedTime(time.m_obj, time.m_start / slot * slot, (time.m_end + slot - 1) / slot * slot);
    }
    // Follows the whole chain of lessons in each block, since a block can hold more than its first
    // one. A position without a cell gives a null start, skips the loop and answers false.
    static bool ShowsActivity(CGridCells& grid, DWORD key, const CDataObj& activity)
    {
        const CGridRowCol position = CGridMapRowCol<int>::CellOf(key);
        const CGridTextCell* const cell = grid.GetCell(position.m_nRow, position.m_nCol, false);
        for (POSITION at = cell != nullptr ? cell->m_innerCells.GetHeadPosition() : nullptr; at != nullptr;)
            for (const CSchedCell* lesson = cell->m_innerCells.GetNext(at).m_cells.GetFirst(); lesson != nullptr;
                 lesson = lesson->m_next)
                if (lesson->m_activity.IsSame(activity))
                    return true;
        return false;
    }
    // Marks the cells that exist; a position without a cell stays without a mark, which matters
    // when the composed ones are collected.
    static void MarkBody(CGridCells& grid)
    {
        for (int row = grid.GetFixedRowCount(); row < grid.GetRowCount(); ++row)
            for (int col = grid.GetFixedColCount(); col < grid.GetColCount(); ++col)
                if (CGridTextCell* const cell = grid.GetCell(row, col, false))
                    cell->m_nFlags |= kMarker;
    }
    // The body positions whose cell is no longer the marked one.
    static std::set<DWORD> Composed(CGridCells& grid)
    {
        std::set<DWORD> composed;
        for (int row = grid.GetFixedRowCount(); row < grid.GetRowCount(); ++row)
            for (int col = grid.GetFixedColCount(); col < grid.GetColCount(); ++col) {
                const CGridTextCell* const cell = grid.GetCell(row, col, false);
                // A position that had no cell before and has one now counts as composed, since the
                // new cell comes without the mark. A position whose cell has gone is not reported.
                if (cell != nullptr && (cell->m_nFlags & kMarker) == 0)
                    composed.insert(CGridMapRowCol<int>::Key(CGridRowCol(row, col)));
            }
        return composed;
    }
    // Copies the keys out, so the result stays as it was while served messages empty the map. The
    // stored values are not used.
    static std::set<DWORD> Pending(CGridCells& grid)
    {
        std::set<DWORD> keys;
        const CGridMapRowCol<int>& pending = grid.GetPendingCells();
        for (POSITION at = pending.GetStartPosition(); at != nullptr;) {
            DWORD key = 0;
            int value = 0;
            pending.GetNextAssoc(at, key, value);
            keys.insert(key);
        }
        return keys;
    }

    // Built with the continue answer for conflict messages, and a member so that it is in place
    // for the whole test body.
    AnsweringMessageWindow m_messages{CSchedConflictMessage::kContinueAnswer};
};

TEST_F(VantorViewLessonStepTest, AMovedLessonRecomposesOnlyItsPositionsInEveryGridShowingItsObjects)
{
    const std::optional<LessonCase> move = FindCase();
    ASSERT_TRUE(move.has_value());
    const CDataObjs teachers = move->cell.GetObjects(kKindTeacher);
    ASSERT_FALSE(teachers.IsEmpty());
    const CSchedTime before = move->cell.m_time;
    CSchedTime free;
    ASSERT_TRUE(m_view->GetCellTime(m_grid, move->free.m_nRow, move->free.m_nCol, free));
    // Keeps the lesson's length and takes the start of the free cell: a lesson from 480 to 570
    // moved to 600 ends at 690.
    const CSchedTime after(free.m_obj, free.m_start, free.m_start + (before.m_end - before.m_start));
    // The split comes before the change of browse, so that the teacher's week opens in the active
    // pane and the class's week stays in the other.
    ASSERT_EQ(m_view->SendMessage(WM_APP_TABS_SPLIT, CVantorView::kSplitRows), 1);
    CSchedBrowse week = *m_view->GetActiveBrowse();
    week.m_viewKind = kKindTeacher;
    week.m_objectKind = kKindTeacher;
    week.m_objects = CDataObjs(teachers.GetAt(0));
    m_view->GoToBrowse(week, false, nullptr, false);
    DrainMessages();
    CGridCells* const classGrid = m_view->m_gridView.GetFirstPane()->GetGrid();
    CGridCells* const teacherGrid = m_view->m_gridView.GetLastPane()->GetGrid();
    ASSERT_NE(teacherGrid, classGrid);
    ASSERT_TRUE(classGrid->m_pOwnBrowse->m_objects == m_browse->m_objects);
    ASSERT_EQ(m_view->m_pActiveGrid, teacherGrid);
    ASSERT_TRUE(teacherGrid->m_pOwnBrowse->m_objects == week.m_objects);

    struct Shown {
        CGridCells* grid;
        std::set<DWORD> from;
        std::set<DWORD> to;
        // The step records the lesson by the slots it covers, and the positions of those slots refresh.
        std::set<DWORD> slots;
    };
    std::vector<Shown> shown;
    for (CGridCells* const grid : {classGrid, teacherGrid}) {
        shown.push_back({grid, PositionsAt(*grid, before), PositionsAt(*grid, after), {}});
        // The checks after the step read just the first key of each set, so both times must map to
        // exactly one position in each grid.
        ASSERT_EQ(shown.back().from.size(), 1u);
        ASSERT_EQ(shown.back().to.size(), 1u);
        for (const CSchedTime& time : {before, after})
            shown.back().slots.merge(PositionsAt(*grid, SlotsOf(time)));
        // Marked after the tab changes have been drained and before the step begins, so a cell
        // found without the mark later was composed because of the step.
        MarkBody(*grid);
    }

    CVantorDoc& document = *m_view->GetDoc();
    CSchedUndo& journal = document.GetUndo();
    // Removal and addition lie inside one step, so that the journal has them as a single move and
    // the grids are looked at after the step has ended.
    ASSERT_TRUE(journal.BeginStep(classGrid->m_pCurrentBrowse, L"Move", CSchedUndoDepth().m_updateMask, RECT{}));
    CSchedCell moved = move->cell;
    moved.m_time = after;
    // The old cell is taken out before the moved one goes in, so the schedules do not hold the
    // lesson at both times at once.
    document.GetSchedules().RemoveCell(move->cell);
    document.GetSchedules().AddCell(moved);
    journal.EndStep();
    // The other grid's job waits for the view's thread, its positions still pending.
    EXPECT_EQ(Pending(*classGrid), shown[0].slots);
    ASSERT_TRUE(ServeUntilQueued(0));

    for (const Shown& grid : shown) {
        SCOPED_TRACE(grid.grid == classGrid ? "the class" : "the teacher");
        EXPECT_TRUE(Pending(*grid.grid).empty());
        EXPECT_TRUE(ShowsActivity(*grid.grid, *grid.to.begin(), move->cell.m_activity));
        EXPECT_FALSE(ShowsActivity(*grid.grid, *grid.from.begin(), move->cell.m_activity));
        // Where the lessons are numbered, the other lessons of the activity are composed again too.
        std::set<DWORD> allowed = grid.slots;
        for (int row = grid.grid->GetFixedRowCount(); row < grid.grid->GetRowCount(); ++row)
            for (int col = grid.grid->GetFixedColCount(); col < grid.grid->GetColCount(); ++col)
                if (const DWORD key = CGridMapRowCol<int>::Key(CGridRowCol(row, col));
                    ShowsActivity(*grid.grid, key, move->cell.m_activity))
                    allowed.insert(key);
        // The new position must have been composed, and nothing outside the allowed set may have
        // been; an allowed position that was left alone is no failure. Both sets are ordered by
        // key, which std::ranges::includes relies on.
        const std::set<DWORD> composed = Composed(*grid.grid);
        EXPECT_TRUE(composed.contains(*grid.to.begin()));
        EXPECT_TRUE(std::ranges::includes(allowed, composed)) << composed.size() << " positions composed";
    }
    journal.ClearAll();
}

TEST_F(VantorViewJobsTest, AChangeOnAWeeklyDayReachesTheChangesDaysShownForItsDates)
{
    // The first two days of the filter are used, so the browse has to show at least two. The
    // second one serves as a weekly day that the changes day does not belong to.
    const CDataObj weekly = m_browse->m_filter.m_days.GetAt(0);
    const CDataObj otherWeekly = m_browse->m_filter.m_days.GetAt(1);
    ASSERT_EQ(weekly.GetKind(), kKindDay);
    CObjSchool& school = *m_view->GetDoc()->GetSchool();
    CSchedDay* changes = nullptr;
    COleDateTime date(2020, 1, 1, 0, 0, 0);
    for (int day = 0; day < 3000 && changes == nullptr; ++day, date += COleDateTimeSpan(1, 0, 0, 0)) {
        if (school.GetDayForDate(date, true).IsSame(weekly))
            changes = m_view->GetDoc()->GetDateSchedule(date, true, true);
    }
    ASSERT_NE(changes, nullptr);
    const CDataObj changesDay = changes->m_day;
    CSchedBrowse changesWeek = *m_browse;
    changesWeek.m_filter.m_days = CDataObjs(changesDay);
    changesWeek.m_filter.m_days.SetFlags(CVantorView::kSelectedDays);
    // The cases refer to the two browses instead of copying them, so both have to outlive the
    // loop. The touched days are listed in the order they are expected.
    const struct {
        const char* name;
        const CSchedBrowse& browse;
        CDataObj day;
        std::vector<CDataObj> touched;
    } cases[] = {
        {"the weekly day shown", *m_browse, weekly, {weekly}},
        {"the weekly day of a changes day shown", changesWeek, weekly, {changesDay}},
        {"the changes day itself", changesWeek, changesDay, {changesDay}},
        {"another weekly day", changesWeek, otherWeekly, {}},
        {"no day", changesWeek, CDataObj(), {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The result is in terms of the days the browse shows: with the changes day shown, a
        // change on its weekly day gives the changes day, and one on another weekly day gives
        // nothing. The counts are asserted first, so that the comparison by index stays within
        // both lists.
        const CDataObjs days = m_view->CollectTouchedDays(test.browse, CSchedTime(test.day, 0, 24 * 60));
        ASSERT_EQ(days.GetCount(), static_cast<int>(test.touched.size()));
        for (int i = 0; i < days.GetCount(); ++i)
            EXPECT_TRUE(days.GetAt(i).IsSame(test.touched[static_cast<size_t>(i)]));
    }
}

// What a refresh selects after an edit, and a click that grows to every block of its lesson.
class VantorViewRefreshSelectionTest : public VantorViewJobsTest {
protected:
    // The lesson and count - 1 copies at times before the day begins, which no block shows.
    static CSchedCellPtr EditOf(const CSchedCell& lesson, int count)
    {
        CSchedCellPtr cells(nullptr, false);
        cells.AddCell(lesson);
        // Starts at 1 because the lesson itself is the first cell. A count of 3 adds copies from
        // minute 1 to 2 and from 2 to 3, and a count of 1 adds none.
        for (int minute = 1; minute < count; ++minute) {
            CSchedCell early = lesson;
            early.m_time.m_start = minute;
            early.m_time.m_end = minute + 1;
            cells.AddCell(early);
        }
        return cells;
    }
    // Reduces each selected range to its first row and column. As a set, the result does not
    // depend on the order in which the ranges were selected.
    std::set<std::pair<int, int>> SelectedCells() const
    {
        std::set<std::pair<int, int>> cells;
        for (POSITION at = m_grid->GetSelection().GetHeadPosition(); at != nullptr;) {
            const CGridCellRange& range = m_grid->GetSelection().GetNext(at);
            cells.emplace(range.GetFirstRow(), range.GetFirstCol());
        }
        return cells;
    }
};

TEST_F(VantorViewRefreshSelectionTest, AJobAtOnceSelectsTheCellsOfAnEditOfFewerThanAHundredOnly)
{
    const std::optional<LessonCase> edit = FindCase();
    ASSERT_TRUE(edit.has_value());
    using Cells = std::set<std::pair<int, int>>;
    struct Case {
        int count;
        Cells selected;
    };
    const Cells lesson{{edit->lesson.m_nRow, edit->lesson.m_nCol}};
    // 99 and 100 are the two sides of the limit. Below it the lesson's own position is the one
    // expected, however many copies there are, because their early times have no block to select.
    for (const Case& c : {Case{1, lesson}, Case{99, lesson}, Case{100, {}}, Case{150, {}}}) {
        SCOPED_TRACE(testing::Message() << c.count << " cells");
        // Without this, the selection of one round would still be there in the next and hide a job
        // that selected nothing.
        m_grid->ClearSelection(false);
        const CSchedCellPtr cells = EditOf(edit->cell, c.count);
        ASSERT_EQ(cells.GetCount(true), c.count);
        CGridCellRanges ranges;
        m_view->UpdateGrid(*m_browse, CGridJob::kCompose, false, &cells, &ranges);
        EXPECT_EQ(SelectedCells(), c.selected);
        EXPECT_EQ(ranges.GetCount(), static_cast<INT_PTR>(c.selected.size()));
    }
    // A job on a working thread selects nothing: the caller's cells are gone by its end.
    m_grid->ClearSelection(false);
    {
        // The inner scope ends the life of the cells before the waiting job is served, so the job
        // must manage without them.
        const CSchedCellPtr cells = EditOf(edit->cell, 1);
        m_view->UpdateGrid(*m_browse, CGridJob::kCompose, true, &cells, nullptr);
    }
    ASSERT_TRUE(ServeUntilQueued(0));
    EXPECT_TRUE(SelectedCells().empty());
}

TEST_F(VantorViewRefreshSelectionTest, AClickOnALessonOfTwoGroupsSelectsItsBlockOnBothGroupsLines)
{
    CObjs* const groups = m_view->GetDoc()->GetSchool()->GetObjs(kKindGroup);
    ASSERT_NE(groups, nullptr);
    CSchedBrowse all = *m_browse;
    all.m_viewKind = kKindGroup;
    all.m_objectKind = kKindGroup;
    all.m_objects.RemoveAll(true);
    // The list can still hold deleted groups, which must not become lines of the tab.
    for (POSITION at = groups->m_list.GetHeadPosition(); at != nullptr;) {
        CObj* const group = groups->m_list.GetNext(at);
        if (!group->IsDeleted())
            all.m_objects.Add(CDataObj(group));
    }
    m_view->GoToBrowse(all, false, nullptr, false);
    DrainMessages();
    m_browse = m_view->GetTabBrowse(0);
    m_grid = m_view->m_gridView.GetGrid();
    m_grid->UpdateWindow();
    // A lesson of two groups the tab shows, alone in its block.
    std::optional<CGridRowCol> shared;
    // Both loops also test shared, so the search ends at the first fit. Asking for one lesson and
    // one block leaves no doubt about which lesson the click will hit.
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount() && !shared; ++row) {
        for (int col = m_grid->GetFixedColCount(); col < m_grid->GetColCount() && !shared; ++col) {
            const CSchedCellPtr lessons = m_view->GetGridPositionCells(*m_browse, row, col);
            const CGridTextCell* const cell = m_grid->GetCell(row, col, false);
            if (lessons.IsSingle() && cell != nullptr && cell->m_innerCells.GetCount() == 1 &&
                lessons.GetFirst()->GetObjects(kKindGroup).GetCount() >= 2 && IsSinglePosition(CGridRowCol(row, col)))
                shared = CGridRowCol(row, col);
        }
    }
    if (!shared)
        GTEST_SKIP() << "the sample has no lesson of two groups alone at a position";
    // Copied by value, because the list it is read from is a temporary that ends with this
    // statement.
    const CSchedCell lesson = *m_view->GetGridPositionCells(*m_browse, shared->m_nRow, shared->m_nCol).GetFirst();
    // The lesson may have groups the tab does not show, so only those found among the tab's
    // objects count. Their number is the number of ranges the click has to select.
    int lines = 0;
    const CDataObjs lessonGroups = lesson.GetObjects(kKindGroup);
    for (int i = 0; i < lessonGroups.GetCount(); ++i)
        lines += m_browse->m_objects.Find(lessonGroups.GetAt(i)) >= 0 ? 1 : 0;
    ASSERT_GE(lines, 2);

    // Four units inside the cell's top left corner, to hit the block and not the grid line, and
    // then turned into the screen coordinates that are passed to Click.
    CPoint point(m_grid->GetColLeft(shared->m_nCol) + 4, m_grid->GetRowTop(shared->m_nRow) + 4);
    m_grid->ClientToScreen(&point);
    Click(point);
    PumpUntilIdle();
    const CGridCellRanges& selection = m_grid->GetSelection();
    ASSERT_EQ(selection.GetCount(), lines);
    // The clicked block stays the current one.
    ASSERT_NE(selection.GetPrimary(), nullptr);
    EXPECT_EQ(selection.GetPrimary()->GetFirstRow(), shared->m_nRow);
    EXPECT_EQ(selection.GetPrimary()->GetFirstCol(), shared->m_nCol);
    // Every block shows the clicked lesson, and its lessons are the current range's.
    for (POSITION at = selection.GetHeadPosition(); at != nullptr;) {
        const CGridCellRange& range = selection.GetNext(at);
        const CSchedCellPtr lessons = m_view->GetRangeLessons(*m_browse, range);
        ASSERT_TRUE(lessons.IsSingle());
        EXPECT_TRUE(lessons.GetFirst()->m_activity.IsSame(lesson.m_activity));
        EXPECT_EQ(lessons.GetFirst()->m_flags & CSchedCell::kGridMark, range.IsPrimary() ? CSchedCell::kGridMark : 0);
    }
}

// Which objects of a browse a changed object concerns, for the relations beyond the object itself.
class VantorViewChangedObjectsTest : public WeekGridTest {
protected:
    // The list refers to objects that the tests keep on the stack, so it must not be used after
    // they are gone.
    static CDataObjs All(std::initializer_list<CObj*> objects)
    {
        CDataObjs list;
        for (CObj* const object : objects)
            list.Add(object->m_selfRef);
        return list;
    }
    static void SetStudents(CObjGroup& group, std::initializer_list<CObj*> students)
    {
        CDataObjs list = All(students);
        list.SetFlags(CObjGroup::kModeAll);
        group.SetStudents(list, false);
    }
    // Asks about a browse that shows a single object. The list starts empty, so finding the shown
    // object in it means that the relation put it there; Find gives a negative index when it is
    // missing.
    bool Concerns(int shownKind, CObj& shown, CObj& changed) const
    {
        CSchedBrowse browse(shownKind, All({&shown}), CDataObjs());
        browse.m_viewKind = shownKind;
        CDataObjs found;
        m_view->CollectRelatedObjects(browse, changed.m_selfRef, found);
        return found.Find(shown.m_selfRef) >= 0;
    }
};

TEST_F(VantorViewChangedObjectsTest, AStudentReachesTheSubjectsItTakesAndAGroupTheGroupsThatShareItsMembers)
{
    CObjStudent ann;
    CObjStudent bob;
    CObj maths(kKindSubject);
    CObj art(kKindSubject);
    ann.m_subjects = All({&maths});
    CObjGroup annsGroup;
    CObjGroup bothGroup;
    CObjGroup bobsGroup;
    // Needs a case of its own: a group without students would count as contained in any other
    // group, yet it must not be concerned.
    CObjGroup emptyGroup;
    SetStudents(annsGroup, {&ann});
    SetStudents(bothGroup, {&ann, &bob});
    SetStudents(bobsGroup, {&bob});
    // The shown kind decides along with the relation: the same pair is concerned with students
    // shown and not with teachers or groups shown. Containment works both ways, since the one
    // student of annsGroup is among the two of bothGroup, whichever of them changed, while
    // bobsGroup and annsGroup share nobody.
    const struct {
        const char* name;
        int shownKind;
        CObj& shown;
        CObj& changed;
        bool concerned;
    } cases[] = {
        {"a subject the student takes, students shown", kKindStudent, maths, ann, true},
        {"a subject the student does not take", kKindStudent, art, ann, false},
        {"the student's subject, groups shown", kKindGroup, maths, ann, false},
        {"a group holding all the changed group's students", kKindStudent, bothGroup, annsGroup, true},
        {"a group whose students the changed group holds all", kKindStudent, annsGroup, bothGroup, true},
        {"two groups of other students", kKindStudent, bobsGroup, annsGroup, false},
        {"sharing students, teachers shown", kKindTeacher, bothGroup, annsGroup, false},
        {"sharing students, groups shown", kKindGroup, bothGroup, annsGroup, false},
        {"a group without students", kKindStudent, emptyGroup, annsGroup, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Concerns(c.shownKind, c.shown, c.changed), c.concerned);
    }
}

}  // namespace
}  // namespace test
