// The feasible cells: the order of the walk, the band colours, the queue that computes only the
// newest of a burst, and the bands over the sample's week from a hold to its end.

#include "tests/views/TestSampleDrag.h"

#include "controls/ControlMessages.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/text/DataPhraseServices.h"
#include "foundation/threads/UtilWaitable.h"
#include "model/Objs.h"
#include "model/ObjSemester.h"
#include "model/SchedDay.h"
#include "platform/mfc/values/OleDateTime.h"
#include "model/institution/ObjSchool.h"
#include "schedule/comparison/SchedComparisonTable.h"
#include "tests/views/panes/lists/TestPaneListWindow.h"
#include "views/FeasibleCellsJob.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {
namespace {

// OutwardOrder alternates above and below the start while both sides have entries, then runs on
// along the side that is left. Six entries from 1 give 1, 2, 0 and then 3, 4, 5, because nothing
// lies below 0.
TEST(FeasibleCellsOrderTest, TheWalkGoesFromItsStartOutwardUpwardFirst)
{
    const struct {
        int count;
        int start;
        std::vector<int> order;
    } cases[] = {
        {5, 2, {2, 3, 1, 4, 0}},
        {3, 0, {0, 1, 2}},
        {4, 3, {3, 2, 1, 0}},
        {6, 1, {1, 2, 0, 3, 4, 5}},
        {1, 0, {0}},
        {0, 0, {}},
        // A start that the list lacks is its first entry.
        {3, 7, {0, 1, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OutwardOrder(c.count, c.start), c.order) << c.count << " from " << c.start;
}

// Each row fixes one answer of ChooseFeasibleBand. The rows with several flags matter most, since
// they pin the precedence: 0x100000 alone is yellow and skipped, but together with 0x2 it is light
// red and kept.
TEST(FeasibleCellsBandTest, TheConditionFlagsChooseTheColoursAndTheSkips)
{
    // A COLORREF holds its bytes as 0x00BBGGRR, so the table reads backwards from web colours:
    // 0x6060FF is a light red, 0x00FFFF yellow, 0x00C0FF orange and 0xFFC000 a light blue.
    constexpr COLORREF green = 0x00FF00;
    const struct {
        int flags;
        // This decides skips for flags that are otherwise equal: 0x2, 0x10 and 0x8 | 0x80 are each
        // skipped with it and kept without it. 0x100000 is skipped even without it.
        bool lessonTimes;
        COLORREF frame;
        COLORREF fill;
        bool skipped;
    } cases[] = {
        {0, true, green, green, false},
        {0x2, false, 0x6060FF, 0x6060FF, false},
        {0x2, true, 0x6060FF, 0x6060FF, true},
        {0x2 | 0x4, true, 0x6060FF, 0x6060FF, false},
        {0x4000, true, 0xFFC000, 0xFFC000, false},
        // Double booked alone: the frame warns, the place stays green.
        {0x8, true, 0x00FFFF, green, false},
        {0x8 | 0x80, true, 0x00FFFF, 0x00FFFF, true},
        {0x8 | 0x80, false, 0x00FFFF, 0x00FFFF, false},
        {0x10, true, 0x00C0FF, green, true},
        {0x10, false, 0x00C0FF, green, false},
        {0x10 | 0x1, true, 0x00C0FF, 0x00C0FF, false},
        {0x1, true, 0x00FFFF, 0x00FFFF, false},
        {0x1 | 0x100, true, 0xFFC0FF, 0xFFC0FF, false},
        {0x1 | 0x100 | 0x80, false, 0x00FFFF, 0x00FFFF, false},
        {0x80000, true, green, green, false},
        {0x80000 | 0x8 | 0x80, true, 0x00FFFF, green, false},
        {0x100000, false, 0x00FFFF, 0x00FFFF, true},
        {0x100000 | 0x2, false, 0x6060FF, 0x6060FF, false},
    };
    for (const auto& c : cases) {
        const CFeasibleBand band = ChooseFeasibleBand(c.flags, c.lessonTimes);
        // std::hex makes a failing row print its flags as the table writes them.
        EXPECT_EQ(band.frame, c.frame) << std::hex << c.flags << " " << c.lessonTimes;
        EXPECT_EQ(band.fill, c.fill) << std::hex << c.flags << " " << c.lessonTimes;
        EXPECT_EQ(band.skipped, c.skipped) << std::hex << c.flags << " " << c.lessonTimes;
    }
}

// Notes the busy waits asked for, and waits as the program's would, serving what the jobs send.
class FeasibleCellsRecordingWait final : public CWaitable::CBusyWait {
public:
    // The registration is one static slot, and the destructor empties it instead of restoring an
    // earlier wait. So one recorder lives at a time, and it must be in scope before the call whose
    // wait it is to see.
    FeasibleCellsRecordingWait() { CWaitable::SetBusyWait(this); }
    ~FeasibleCellsRecordingWait() { CWaitable::SetBusyWait(nullptr); }
    // A copy's destructor would clear the slot while the first object is still registered, hence
    // no copies.
    FeasibleCellsRecordingWait(const FeasibleCellsRecordingWait&) = delete;
    FeasibleCellsRecordingWait& operator=(const FeasibleCellsRecordingWait&) = delete;

    int Wait(CWaitable& waitable, const CWaitable::BusyWaitRequest& request) override
    {
        // Everything is noted before the loop below, which changes the pending state. The
        // rectangle is copied by value so that a test can read it after the caller's request is
        // gone; no placement is noted as an empty rectangle.
        messages.push_back(request.message);
        placements.push_back(request.placement != nullptr ? CRect(*request.placement) : CRect());
        pendingAtStart.push_back(waitable.IsPending());
        // Waiting without serving sent messages would deadlock: a job's thread that sends to the
        // view stands still until this thread answers.
        while (waitable.IsValid() && waitable.IsPending())
            waitable.MsgWait(5, QS_SENDMESSAGE);
        return CWaitable::kDone;
    }

    std::vector<CString> messages;
    std::vector<CRect> placements;
    std::vector<bool> pendingAtStart;
};

class VantorViewFeasibleCellsTest : public SampleDragTest {
protected:
    // Looks through m_grid at each call, so it follows a refill or a change of m_grid. The grid
    // must have been filled, as the pointer is not checked.
    CSchedBrowse& Filled() const { return *m_grid->m_pOwnBrowse; }
    CListThreads& Queue() const { return m_view->GetThreadList(CVantorView::kFeasibleCellsList); }

    // The feasible bands in the grid.
    int CountBands() const
    {
        // Bands are kept per row or per column, so both are walked and summed. The count is of
        // list entries: one band over three day columns held as three entries counts 3.
        int count = 0;
        const auto add = [&count](const CGridBase::CUnitsStates* states) {
            // A missing list and an empty one both start at a null position and add nothing.
            for (POSITION at = states != nullptr ? states->GetHeadPosition() : nullptr; at != nullptr;)
                count += states->GetNext(at).m_nKind == 1 ? 1 : 0;
        };
        for (int row = 0; row < m_grid->GetRowCount(); ++row)
            add(m_grid->GetRowUnitsStates(row));
        for (int col = 0; col < m_grid->GetColCount(); ++col)
            add(m_grid->GetColUnitsStates(col));
        return count;
    }
    bool QueueIsEmpty() const
    {
        // The jobs' threads change the list while this thread looks at it, so even the emptiness
        // test takes the lock.
        const CUtilThreadSafeLock guard(Queue());
        return Queue().IsEmpty();
    }
    // Until the jobs have ended, what they send served.
    void ServeQueue()
    {
        // The event is never signalled, so no turn ends because of it, and each turn serves sent
        // messages for its timeout of 5. The bound of 2000 turns makes a stuck job a failed test
        // instead of a hang.
        for (int i = 0; i < 2000 && !QueueIsEmpty(); ++i)
            WaitServingSentMessages(m_never, 5);
        // A fatal failure leaves this helper alone, and the calling test goes on. The drain after
        // it handles messages that were still waiting when the last job ended.
        ASSERT_TRUE(QueueIsEmpty());
        DrainMessages();
    }
    // A free position of the week alone selected: its objects and filter.
    bool SelectFree(CDataObjs& objects, CSchedFilter& filter)
    {
        for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(); ++row) {
            for (int col = m_grid->GetFixedColCount(); col < m_grid->GetColCount(); ++col) {
                // A position qualifies when no lesson lies on it and it stands for a single place.
                if (!m_view->GetGridPositionCells(*m_browse, row, col).IsEmpty() || !IsSinglePosition(CGridRowCol(row, col)))
                    continue;
                // The old selection goes first, so that the contents read below belong to the
                // clicked position alone.
                m_grid->ClearSelection(false);
                Click(ScreenPoint(CellPoint(CGridRowCol(row, col), CPoint(6, 6))));
                PumpUntilIdle();
                CSchedCellPtr lessons;
                m_view->GetSelectionContents(Filled(), objects, filter, lessons);
                // The first qualifying position decides the result; a later one is not tried if
                // its contents turn out unsuitable. The caller's objects and filter are filled in
                // either case.
                return lessons.IsEmpty() && !objects.IsEmpty();
            }
        }
        return false;
    }
    // A job of the sample's week for the window, as the view makes them.
    std::unique_ptr<CFeasibleCellsJob> MakeJob(CListThreads& queue, HWND window) const
    {
        // Each job gets its own copy of the browse, so a test may alter one job's days or objects
        // without touching the grid. The queue is held as a plain pointer and must outlive the
        // job, which is why tests serve a local queue until it is done.
        auto job = std::make_unique<CFeasibleCellsJob>();
        job->threads = &queue;
        job->viewWindow = window;
        job->document = m_view->GetDoc();
        job->browse = Filled();
        job->browse.ResetBrowseDays();
        job->rightHold = true;
        job->candidates = Filled().m_objects;
        return job;
    }

    void SetUp() override
    {
        SampleDragTest::SetUp();
        // Manual reset and not signalled at first; no test sets it, which makes it a handle to
        // wait on for the timeout alone.
        m_never = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    }
    void TearDown() override
    {
        CloseHandle(m_never);
        SampleDragTest::TearDown();
    }

    HANDLE m_never = nullptr;
};

TEST_F(VantorViewFeasibleCellsTest, AHoldOnAFreePlacePaintsBandsOverTheWeekAndItsEndTakesThemAway)
{
    CDataObjs objects;
    CSchedFilter filter;
    ASSERT_TRUE(SelectFree(objects, filter));
    m_view->StartFeasibleCellsRightHold(Filled(), objects, filter);
    ServeQueue();
    const int bands = CountBands();
    EXPECT_GT(bands, 0);
    EXPECT_TRUE(m_grid->IsUnitsStateKindEnabled(1));

    // Installed after the queue has run empty, yet one request is still expected: ending asks for
    // the busy wait even with no job left to stop.
    FeasibleCellsRecordingWait wait;
    m_view->EndFeasibleCells(Filled());
    EXPECT_EQ(CountBands(), 0);
    ASSERT_EQ(wait.messages.size(), 1U);
    EXPECT_EQ(wait.messages[0], GetDataPhrase(6128));
    // GetWindowRect yields screen coordinates, so the busy window is expected to be placed over
    // exactly this grid.
    CRect gridRect;
    m_grid->GetWindowRect(&gridRect);
    EXPECT_EQ(wait.placements[0], gridRect);
}

TEST_F(VantorViewFeasibleCellsTest, ThePressAndHoldShowsBandsWhileTheButtonIsDownAndTheReleaseClearsThem)
{
    CDataObjs objects;
    CSchedFilter filter;
    ASSERT_TRUE(SelectFree(objects, filter));
    // Paints at once, so that the handle's rectangle is taken from a grid that has been drawn with
    // the new selection.
    m_grid->UpdateWindow();
    const CRect handle = m_grid->GetHandleRect();
    ASSERT_FALSE(handle.IsRectEmpty());
    const CPoint press = ScreenPoint(handle.CenterPoint());
    MoveTo(press);
    PumpUntilIdle();
    Press(press);
    PumpUntilIdle();
    ASSERT_TRUE(m_view->m_bHolding);
    ServeQueue();
    EXPECT_GT(CountBands(), 0);
    // Released at the point of the press, so the gesture stays a hold and does not become a drag.
    Release(press);
    PumpUntilIdle();
    EXPECT_FALSE(m_view->m_bHolding);
    EXPECT_EQ(CountBands(), 0);
}

TEST_F(VantorViewFeasibleCellsTest, EndingWhileTheJobRunsWaitsWithTheBusyWindowUntilItStopsAndLeavesNoBand)
{
    CDataObjs objects;
    CSchedFilter filter;
    ASSERT_TRUE(SelectFree(objects, filter));
    FeasibleCellsRecordingWait wait;
    // Nothing is served before the end: the job is queued or waits for the view's answer.
    m_view->StartFeasibleCellsRightHold(Filled(), objects, filter);
    m_view->EndFeasibleCells(Filled());
    ASSERT_EQ(wait.pendingAtStart.size(), 1U);
    EXPECT_TRUE(wait.pendingAtStart[0]);
    // Checked without serving anything further: when the end returns, the job must already have
    // left the queue. The drain that follows gives a late result its chance to paint a band.
    EXPECT_TRUE(QueueIsEmpty());
    DrainMessages();
    EXPECT_EQ(CountBands(), 0);
}

TEST_F(VantorViewFeasibleCellsTest, AJobWhoseTabWasLeftOrClosedPaintsNothing)
{
    CDataObjs objects;
    CSchedFilter filter;
    ASSERT_TRUE(SelectFree(objects, filter));
    // Another tab of the same pane takes the grid before the results come: the same class on two of
    // the days.
    m_view->StartFeasibleCellsRightHold(Filled(), objects, filter);
    CSchedBrowse fewerDays(*m_browse);
    // The days are emptied and refilled with the first two, so the tab differs from the running
    // job's browse in its days alone.
    fewerDays.m_filter.m_days = CDataObjs();
    fewerDays.m_filter.m_days.Add(Filled().m_filter.m_days.GetAt(0));
    fewerDays.m_filter.m_days.Add(Filled().m_filter.m_days.GetAt(1));
    m_view->SelectTab(m_view->AddBrowseTab(fewerDays));
    DrainMessages();
    // Proves that the grid already shows the other tab before the remaining results are served;
    // otherwise a count of zero would say nothing about them.
    ASSERT_EQ(m_grid->m_pOwnBrowse->m_filter.m_days.GetCount(), 2);
    ServeQueue();
    EXPECT_EQ(CountBands(), 0);

    // A copy of that tab alone in a pane of its own, closed while its job waits.
    m_view->SendMessage(WM_APP_TABS_SPLIT, CVantorView::kSplitColumns);
    DrainMessages();
    int split = -1;
    ASSERT_TRUE(m_view->m_browseTabs.GetActiveTab(split));
    CGridCells* const alone = m_view->GetTabGrid(split);
    ASSERT_NE(alone, nullptr);
    m_view->RefreshBrowse(true, true, m_view->GetTabBrowse(split), false);
    DrainMessages();
    ASSERT_NE(alone, m_grid);
    ASSERT_NE(alone->m_pOwnBrowse, nullptr);
    // Copied because the tab's own browse goes with the tab, while the end of the job below still
    // needs it.
    const CSchedBrowse closed(*alone->m_pOwnBrowse);
    m_view->StartFeasibleCellsRightHold(closed, closed.m_objects, CSchedFilter());
    m_view->SelectTab(split);
    m_view->OnCloseTab();
    DrainMessages();
    // From here on the pointer is a value to look up and must not be followed.
    EXPECT_FALSE(m_view->IsLiveGrid(alone));
    ServeQueue();
    m_view->EndFeasibleCells(closed);
    // Splitting and closing changed the panes, so the grid is fetched again before its bands are
    // counted.
    m_grid = m_view->m_gridView.GetGrid();
    EXPECT_EQ(CountBands(), 0);
}

TEST_F(VantorViewFeasibleCellsTest, ADraggedLessonShowsBandsWhileItMovesAndNoneAfterTheDrop)
{
    const std::optional<LessonCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value());
    const CPoint press = PressOnHandle(*drag);
    const CPoint target = AtTarget(*drag, press);
    // Halfway to the target the drag is under way but not dropped, which is when the bands must
    // show.
    MoveTo(CPoint((press.x + target.x) / 2, (press.y + target.y) / 2));
    PumpUntilIdle();
    ServeQueue();
    EXPECT_GT(CountBands(), 0);
    ReleaseAt(target);
    EXPECT_FALSE(m_view->m_bDragging);
    EXPECT_EQ(CountBands(), 0);
    EXPECT_TRUE(HasLessonAt(drag->cell, TimeOf(drag->free)));
}

TEST_F(VantorViewFeasibleCellsTest, ABlockedLessonShowsNone)
{
    const std::optional<LessonCase> lesson = FindCase();
    ASSERT_TRUE(lesson.has_value());
    // The flag is set on a copy, so the sample's lesson stays as it was for the second half, which
    // shows that the flag alone kept the queue empty.
    CSchedCell blocked(lesson->cell);
    blocked.m_flags |= CSchedCell::kBlocked;
    m_view->StartFeasibleCellsForCell(Filled(), &blocked, nullptr, nullptr);
    EXPECT_TRUE(QueueIsEmpty());
    // The same lesson unblocked does show some.
    m_view->StartFeasibleCellsForCell(Filled(), &lesson->cell, nullptr, nullptr);
    ServeQueue();
    EXPECT_GT(CountBands(), 0);
}

TEST_F(VantorViewFeasibleCellsTest, OfABurstOnlyTheNewestIsComputedUnlessOneHadBegunBeforeTheOthersCame)
{
    CListThreads queue;
    // These addresses serve as identities and are compared, not followed, since a job may be gone
    // by then.
    std::vector<const CSchedBrowse*> begun;
    std::function<void()> onFirstBegin;
    TestPaneListWindow window([&](int code, CUtilWorkingThreadMessageData& data) {
        // Code 38 reports that a job begins to compute and carries its browse in slot 0; skipped
        // jobs send none.
        if (code != 38)
            return;
        begun.push_back(static_cast<const CSchedBrowse*>(data.m_slots[0]));
        if (onFirstBegin) {
            // The callback is taken out and cleared before it runs, so further begin messages
            // cannot queue another pair.
            const std::function<void()> queueMore = std::move(onFirstBegin);
            onFirstBegin = nullptr;
            queueMore();
        }
    });
    const auto browseOf = [](const std::unique_ptr<CFeasibleCellsJob>& job) { return &job->browse; };

    // All three queued before any looked: the last alone computes.
    {
        std::vector<const CSchedBrowse*> jobs;
        {
            // Holding the queue's lock keeps a job's thread from looking at the list until all
            // three are in it. The serving comes after the block, once the lock is free.
            const CUtilThreadSafeLock guard(queue);
            for (int i = 0; i < 3; ++i) {
                std::unique_ptr<CFeasibleCellsJob> job = MakeJob(queue, window.Handle());
                // Taken before the move: the job stays at its address when the unique_ptr changes
                // hands, but the local pointer is null afterwards.
                jobs.push_back(browseOf(job));
                ASSERT_TRUE(QueueFeasibleCellsJob(std::move(job)));
            }
        }
        ASSERT_TRUE(window.ServeUntilDone(queue));
        EXPECT_EQ(begun, std::vector<const CSchedBrowse*>{jobs[2]});
    }
    // The first has begun when the others come: it goes on to its end, the second is skipped.
    begun.clear();
    window.codes.clear();
    std::vector<const CSchedBrowse*> jobs;
    std::unique_ptr<CFeasibleCellsJob> first = MakeJob(queue, window.Handle());
    jobs.push_back(browseOf(first));
    // Runs on this thread, inside the first job's begin message, so the first has certainly begun
    // when the other two arrive.
    onFirstBegin = [&] {
        for (int i = 0; i < 2; ++i) {
            std::unique_ptr<CFeasibleCellsJob> job = MakeJob(queue, window.Handle());
            jobs.push_back(browseOf(job));
            ASSERT_TRUE(QueueFeasibleCellsJob(std::move(job)));
        }
    };
    ASSERT_TRUE(QueueFeasibleCellsJob(std::move(first)));
    ASSERT_TRUE(window.ServeUntilDone(queue));
    ASSERT_EQ(jobs.size(), 3U);
    EXPECT_EQ(begun, (std::vector<const CSchedBrowse*>{jobs[0], jobs[2]}));
    // Each computed job gave one result per day of the week.
    EXPECT_EQ(window.Count(39), 2 * Filled().m_filter.m_days.GetCount());
}

TEST_F(VantorViewFeasibleCellsTest, ResultsComeNearestDayFirstOneADayForMergedObjectsAndOnlyForTheDaysAsked)
{
    CDataObjs objects;
    CSchedFilter filter;
    ASSERT_TRUE(SelectFree(objects, filter));
    CListThreads queue;
    std::vector<CDataObj> resultDays;
    std::vector<int> resultObjects;
    TestPaneListWindow window([&](int code, CUtilWorkingThreadMessageData& data) {
        if (code != 39)
            return;
        // Code 39 carries one day's table in slot 1 and its objects in slot 2, so the first day of
        // the table's filter names the day.
        auto& table = *static_cast<CSchedComparisonTable*>(data.m_slots[1]);
        resultDays.push_back(table.GetFilter().m_days.GetAt(0));
        resultObjects.push_back(static_cast<const CDataObjs*>(data.m_slots[2])->GetCount());
    });
    const CDataObjs& days = Filled().m_filter.m_days;
    ASSERT_GE(days.GetCount(), 3);

    // One object: its days from the day of the start outward.
    std::unique_ptr<CFeasibleCellsJob> job = MakeJob(queue, window.Handle());
    // With five days the results must come as 2, 3, 1, 4, 0.
    job->startDay = 2;
    ASSERT_TRUE(QueueFeasibleCellsJob(std::move(job)));
    ASSERT_TRUE(window.ServeUntilDone(queue));
    std::vector<CDataObj> expected;
    for (const int d : OutwardOrder(days.GetCount(), 2))
        expected.push_back(days.GetAt(d));
    EXPECT_EQ(resultDays, expected);

    // Two teachers merged into one line: one result a day over both.
    resultDays.clear();
    resultObjects.clear();
    CObjs& teachers = *m_view->GetDoc()->GetSchool()->GetObjs(kKindTeacher);
    ASSERT_GE(teachers.m_list.GetCount(), 2);
    CDataObjs two;
    two.Add(CDataObj(teachers.m_list.GetHead()));
    two.Add(CDataObj(teachers.m_list.GetTail()));
    job = MakeJob(queue, window.Handle());
    job->browse.m_objects = two;
    job->browse.m_oneObjectLayout = 1;
    job->candidates = two;
    ASSERT_TRUE(QueueFeasibleCellsJob(std::move(job)));
    ASSERT_TRUE(window.ServeUntilDone(queue));
    // Unmerged, two teachers over five days could give ten results; merged they give five, each
    // naming both teachers.
    EXPECT_EQ(static_cast<int>(resultDays.size()), days.GetCount());
    EXPECT_EQ(resultObjects, std::vector<int>(resultDays.size(), 2));

    // A dated day outside the browse's terms is never evaluated.
    const CDataObj term = m_view->GetDefaultTerm();
    auto* const semester = dynamic_cast<CObjSemester*>(term.m_pObj);
    ASSERT_NE(semester, nullptr);
    ASSERT_TRUE(semester->ContainsDate(semester->m_startDate, false, false));
    CSchedDay* const inside = m_view->GetDoc()->GetDateSchedule(semester->m_startDate, false, true);
    CSchedDay* const outside = m_view->GetDoc()->GetDateSchedule(COleDateTime(1990, 1, 1, 0, 0, 0), false, true);
    ASSERT_NE(inside, nullptr);
    ASSERT_NE(outside, nullptr);
    ASSERT_TRUE(inside->m_day.IsDatedDay());
    resultDays.clear();
    job = MakeJob(queue, window.Handle());
    job->browse.m_filter.m_terms = CDataObjs(term);
    // The outside day stands first in the list, yet the one result expected is the inside day's.
    job->browse.m_filter.m_days = CDataObjs(outside->m_day);
    job->browse.m_filter.m_days.Add(inside->m_day);
    ASSERT_TRUE(QueueFeasibleCellsJob(std::move(job)));
    ASSERT_TRUE(window.ServeUntilDone(queue));
    EXPECT_EQ(resultDays, std::vector<CDataObj>{inside->m_day});

    // A day restriction leaves the other days out.
    resultDays.clear();
    job = MakeJob(queue, window.Handle());
    job->days = CDataObjs(days.GetAt(1));
    ASSERT_TRUE(QueueFeasibleCellsJob(std::move(job)));
    ASSERT_TRUE(window.ServeUntilDone(queue));
    EXPECT_EQ(resultDays, std::vector<CDataObj>{days.GetAt(1)});
}

}  // namespace
}  // namespace test
