// Refresh jobs: a request for a grid turned into a job that runs at once or on a working thread, and
// the job's steps on the view's thread.
#include "views/VantorView.h"

#include "app/VantorMainFrame.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/threads/UtilLockedWindows.h"
#include "foundation/threads/UtilWorkingThread.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "grid/cell/GridInnerTextCell.h"
#include "grid/cell/GridTextCell.h"
#include "grid/cells/GridCells.h"
#include "model/Obj.h"
#include "model/ObjDay.h"
#include "model/institution/ObjSchool.h"
#include "model/seams/ViewOperationCodes.h"
#include "options/OptCellSettings.h"
#include "options/OptFormatTextCell.h"
#include "platform/ui/windows/WindowState.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellEx.h"
#include "views/VantorBrowseFields.h"
#include "views/VantorGridJob.h"
#include "views/VantorThreadCallSlots.h"
#include "vocabulary/PhraseLookup.h"

#include <memory>

namespace {

constexpr int kWarningTimeout = 5000;
// The bound is exclusive: 99 refreshed cells are still selected, 100 are not.
constexpr int kMostCellsSelected = 100;
// How a changes day shows what was planned and is no longer held: a "Canceled" placeholder, or the
// planned lesson beside the day's own.
constexpr int kCanceledPlaceholders = 1;
constexpr int kPlannedCounterparts = 2;
constexpr UINT kCanceledPhrase = 2509;
// A print browse's grid lies three windows below the one its warning points at.
constexpr int kPrintAnchorDepth = 3;

bool IsInside(const CGridCells& grid, const CGridRowCol& position)
{
    return position.m_nRow >= 0 && position.m_nCol >= 0 && position.m_nRow < grid.GetRowCount() &&
           position.m_nCol < grid.GetColCount();
}

bool IsBody(const CGridCells& grid, const CGridRowCol& position)
{
    return IsInside(grid, position) && position.m_nRow >= grid.GetFixedRowCount() &&
           position.m_nCol >= grid.GetFixedColCount();
}

}  // namespace

void CVantorView::UpdateGrid(CSchedBrowse& browse, int steps)
{
    UpdateGrid(browse, steps, false, nullptr, nullptr);
}

// Deleted objects are dropped from the browse first, then a job is made and either handed to a
// thread or run here. The return value is that of RunGridJob when it ran at once, and 0 when there
// is no grid or the job was queued.
int CVantorView::UpdateGrid(CSchedBrowse& browse, int steps, bool threaded, const CSchedCellPtr* cells,
                            CGridCellRanges* ranges)
{
    CSchedFilter& filter = browse.m_filter;
    const bool withoutDays = filter.m_days.IsEmpty() && BrowseHost(browse) == kBrowseHostTab &&
                             filter.m_days.GetFlags() != kOnlyScheduledDays;
    // The four results are taken one by one so that all four lists are purged; joined directly
    // with ||, the first loss found would keep the later calls from running.
    const bool objectsLost = browse.m_objects.RemoveDeleted();
    const bool termsLost = filter.m_terms.RemoveDeleted();
    const bool periodsLost = filter.m_periods.RemoveDeleted();
    const bool daysLost = filter.m_days.RemoveDeleted();
    if (objectsLost || termsLost || periodsLost || daysLost || withoutDays) {
        // Days derived from terms that went are derived again.
        if (termsLost) {
            // The mode is read before the list is emptied and set again afterwards, so the days
            // are derived again under the same mode.
            const WORD dayMode = filter.m_days.GetFlags();
            filter.m_days.RemoveAll(true);
            filter.m_days.SetFlags(dayMode);
        }
        RefreshBrowse(false, false, &browse, false);
        steps = CGridJob::kAllSteps;
    }
    CGridCells* const grid = GetBrowseGrid(browse);
    if (grid == nullptr)
        return 0;

    auto job = std::make_unique<CGridJob>();
    job->view = this;
    job->jobList = &GetThreadList(kGridJobList);
    // A pending job on the grid sends this one to a thread as well, even if the caller asked for
    // an immediate run; cells and ranges then stay out of the job.
    job->threaded = threaded || grid->GetPendingJobCount() >= 1;
    // A grid out of sight has nothing to hide behind the overlay.
    job->lockGrid = grid->m_hWnd != nullptr && grid->IsWindowVisible();
    job->viewWindow = m_hWnd;
    job->steps = steps;
    job->browse = &browse;
    job->grid = grid;
    job->gridWindow = grid->m_hWnd;
    job->answerWindow = m_hWnd;
    // A job on a working thread would outlive the caller's cells.
    if (!job->threaded) {
        job->cells = cells;
        job->ranges = ranges;
    }
    if (job->lockGrid)
        CUtilLockedWindows::Instance().LockWindowWhileBusy(grid->m_hWnd);
    // The job holds a reference to the browse and the grid from before the thread starts, so
    // neither can go while it works. kOpReleaseGridJob gives both back.
    browse.AddRef();
    grid->AddRef(true);
    PrepareBrowseTimes(browse, job->steps);
    if (job->threaded) {
        CListThreads& list = *job->jobList;
        // The lock is held from creating the thread to queueing it, and the thread is created
        // suspended, so it does not run its job before the list knows of it.
        CUtilThreadSafeLock guard(list);
        if (CUtilWorkingThread* const thread =
                StartWorkingThread(&RunGridJob, "UpdateGridThread", job.get(), THREAD_PRIORITY_NORMAL, CREATE_SUSPENDED)) {
            // The thread owns the job from here. When no thread came about, job still holds it and
            // the last line hands it to RunGridJob.
            job.release();
            list.QueueThread(thread);
            return 0;
        }
        // Without a thread the job still runs, at once.
        job->threaded = false;
    }
    return RunGridJob(job.release());
}

void CVantorView::RunGridJobOperation(int code, const CUtilWorkingThreadMessageData& data)
{
    CSchedBrowse* const browse = SlotPointer<CSchedBrowse>(data, 0);
    // For kOpReleaseGridJob slot 0 holds a grid, not a browse. This first switch therefore returns
    // before the pointer read above is used.
    switch (code) {
    case kOpReleaseGridJob:
        if (CGridCells* const grid = SlotPointer<CGridCells>(data, 0)) {
            const BYTE* const use = SlotValue<BYTE>(data, 1);
            // The refresh state is keyed by the grid's address. Once the grid is off the live list
            // its entry goes too, or a later grid at the same address would inherit it.
            if (!IsLiveGrid(grid))
                m_gridRefresh.erase(grid);
            grid->Release(use != nullptr && *use != 0);
        }
        if (CSchedBrowse* const kept = SlotPointer<CSchedBrowse>(data, 2))
            kept->Release();
        return;
    default:
        break;
    }
    if (browse == nullptr)
        return;
    switch (code) {
    case kOpFinishGridJob:
        FinishGridJob(*browse, SlotInt(data, 1));
        break;
    case kOpBuildGrid:
        // The selection outlives the rebuild as the objects and times it covered.
        if (CGridCells* const grid = GetBrowseGrid(*browse);
            grid != nullptr && grid->m_pOwnBrowse != nullptr && BrowseHost(*browse) == kBrowseHostTab)
            m_gridRefresh[grid].selection = SetBrowseToSelection(*browse);
        // The selection has to be recorded before the rebuild, while the old cells and times still
        // stand; FinishGridJob selects it again after the layout.
        BuildGrid(*browse);
        break;
    case kOpRedrawAllCells:
        RedrawAllCells(*browse);
        break;
    case kOpSetGridBrowse:
        SetGridBrowse(*browse);
        break;
    case kOpTakePendingCells:
        if (auto* const positions = SlotValue<CGridMapRowCol<int>>(data, 1))
            TakePendingCells(*browse, *positions);
        break;
    case kOpCollectChangedCells: {
        auto* const positions = SlotValue<CGridMapRowCol<int>>(data, 1);
        const auto* const pending = SlotValue<const CGridMapRowCol<int>>(data, 2);
        if (positions != nullptr && pending != nullptr)
            CollectChangedCells(*browse, *positions, *pending);
        break;
    }
    case kOpUpdateChangeMarks:
        UpdateChangeMarks(*browse);
        break;
    default:
        break;
    }
}

// The window is looked up among the live grids and the position checked against the present size,
// so a message that arrives after the grid went or shrank does nothing. Body cells get lessons,
// fixed ones scheduled counts.
LRESULT CVantorView::OnGridFillCell(WPARAM gridWindow, LPARAM position)
{
    CGridCells* const grid = FindLiveGrid(reinterpret_cast<HWND>(gridWindow));
    const CGridRowCol cell = CGridJob::PositionOf(position);
    if (grid == nullptr || grid->m_pCurrentBrowse == nullptr || grid->m_pOwnBrowse == nullptr || !IsInside(*grid, cell))
        return 0;
    if (IsBody(*grid, cell))
        FillBodyCell(*grid->m_pCurrentBrowse, cell.m_nRow, cell.m_nCol);
    else
        FillScheduledCounts(*grid->m_pCurrentBrowse, cell.m_nRow, cell.m_nCol);
    return 0;
}

LRESULT CVantorView::OnGridUpdateCell(WPARAM gridWindow, LPARAM position)
{
    CGridCells* const grid = FindLiveGrid(reinterpret_cast<HWND>(gridWindow));
    const CGridRowCol cell = CGridJob::PositionOf(position);
    if (grid != nullptr && grid->m_pCurrentBrowse != nullptr && IsInside(*grid, cell))
        UpdateGridCell(*grid, cell.m_nRow, cell.m_nCol);
    return 0;
}

CGridCells* CVantorView::FindLiveGrid(HWND window) const
{
    // A grid without a window has a null m_hWnd, so a null argument would match it; it is turned
    // away first.
    if (window == nullptr)
        return nullptr;
    for (CGridCells* const grid : m_grids) {
        if (grid->m_hWnd == window)
            return grid;
    }
    return nullptr;
}

// Cells of a changes day can also take planned lessons; they are added before the content is set,
// since SetGridCellContent replaces the cell as a whole.
void CVantorView::FillBodyCell(const CSchedBrowse& browse, int row, int col)
{
    CSchedCellPtr cells = GetGridPositionCells(browse, row, col);
    CSchedTime time;
    if (GetCellTime(GetBrowseGrid(browse), row, col, time) && time.m_obj.GetKind() == kKindChangesDay)
        AddPlannedCells(browse, row, col, cells);
    SetGridCellContent(browse, row, col, cells.GetFirst());
}

bool CVantorView::ShowsSequenceNumbers(const CSchedBrowse& browse) const
{
    const COptCellSettings* const options = GetCellOptions(browse);
    const COptFormatTextCellProperty* const entry =
        options != nullptr
            ? options->GetFormat(COptCellSettings::kKeyCell).GetTextCellFormat(kKindCell).FindPropertyFormat(kPropCellSeqNum)
            : nullptr;
    return entry != nullptr && entry->m_visible;
}

// Adds the activities shown in a cell to the grid's refresh state, from which CollectChangedCells
// finds other cells to draw again. The pointers serve as identities and are not followed there;
// FinishGridJob empties the set.
void CVantorView::RecordCellActivities(CGridCells& grid, const CGridTextCell* cell)
{
    if (cell == nullptr)
        return;
    std::set<const CObj*>& activities = m_gridRefresh[&grid].activities;
    for (POSITION at = cell->m_innerCells.GetHeadPosition(); at != nullptr;) {
        for (const CSchedCell* lesson = cell->m_innerCells.GetNext(at).m_cells.GetFirst(); lesson != nullptr;
             lesson = lesson->m_next) {
            if (lesson->m_activity.IsNull())
                continue;
            activities.insert(lesson->m_activity.m_pObj);
            // A set's lessons number its members' lessons too.
            if (lesson->m_activity.GetKind() == kKindSet) {
                const CDataObjs members = lesson->GetObjects(kKindActivity);
                for (int i = 0; i < members.GetCount(); ++i)
                    activities.insert(members.GetPtrAt(i)->m_pObj);
            }
        }
    }
}

void CVantorView::SetGridCellContent(const CSchedBrowse& browse, int row, int col, const CSchedCell* first)
{
    CGridCells* const grid = GetBrowseGrid(browse);
    if (grid == nullptr)
        return;
    const bool numbered = ShowsSequenceNumbers(browse);
    // The old content is recorded before SetCell replaces it: a lesson that leaves this cell can
    // change the numbers of its activity's lessons elsewhere, just as one that arrives can.
    if (numbered)
        RecordCellActivities(*grid, grid->GetCell(row, col, false));
    grid->SetCell(row, col, nullptr);
    if (first == nullptr)
        return;
    auto cell = std::make_unique<CGridTextCell>();
    FillInnerCells(browse, *cell, first, GetCellObjects(grid, row, col), nullptr);
    for (POSITION at = cell->m_innerCells.GetHeadPosition(); at != nullptr;) {
        CGridInnerTextCell& block = cell->m_innerCells.GetNext(at);
        if (const CSchedCell* const lesson = block.m_cells.GetFirst())
            block.m_span = GetTimeRect(grid, row, col, lesson->m_time.m_start, lesson->m_time.m_end);
    }
    CGridTextCell* const placed = cell.release();
    grid->SetCell(row, col, placed);
    if (numbered)
        RecordCellActivities(*grid, placed);
}

// cells comes in with the changes day's own lessons and is extended in place. For each object in
// the cell the plan is read from the weekly day that belongs to the date, at the same start and
// end.
void CVantorView::AddPlannedCells(const CSchedBrowse& browse, int row, int col, CSchedCellPtr& cells)
{
    const int shown = BrowseCanceledCells(browse);
    CObjSchool* const school = m_pDoc != nullptr ? m_pDoc->GetSchool() : nullptr;
    CGridCells* const grid = GetBrowseGrid(browse);
    CSchedTime time;
    if ((shown != kCanceledPlaceholders && shown != kPlannedCounterparts) || school == nullptr ||
        !GetCellTime(grid, row, col, time))
        return;
    const auto* const day = dynamic_cast<const CObjDay*>(time.m_obj.m_pObj);
    const CDataObj weekly = day != nullptr ? school->GetDayForDate(day->m_date, true) : CDataObj();
    if (!weekly.IsSet())
        return;
    const CDataObjs objects = GetCellObjects(grid, row, col);
    for (int i = 0; i < objects.GetCount(); ++i) {
        const CDataObj& object = *objects.GetPtrAt(i);
        const CSchedCellPtr planned =
            m_pDoc->GetSchedules().GetCells(object, CSchedTime(weekly, time.m_start, time.m_end), CSchedCellQuery());
        if (shown == kPlannedCounterparts) {
            // The planned lessons beside the day's own, shown but left out of the counts.
            for (const CSchedCell* lesson = planned.GetFirst(); lesson != nullptr; lesson = lesson->m_next) {
                if (lesson->IsBlocked())
                    continue;
                CSchedCell counterpart(*lesson);
                // The counterpart takes the changes day before the overlap test; left on the
                // weekly day, it would be compared with lessons of another day.
                counterpart.m_time.m_obj = time.m_obj;
                if (cells.HasOverlappingMatch(counterpart, 0))
                    continue;
                counterpart.m_flags |= CSchedCell::kDisplayCopy;
                cells.AddCell(counterpart);
            }
            continue;
        }
        // Only where something was planned and the day holds nothing of the object: the planned lesson
        // stands in for the object, its note "Canceled".
        bool held = false;
        // Placeholders added for earlier objects are searched as well, so when one planned lesson
        // involves two objects of the cell, the second gets no placeholder of its own.
        for (const CSchedCell* lesson = cells.GetFirst(); lesson != nullptr && !held; lesson = lesson->m_next)
            held = lesson->Involves(object);
        const CSchedCell* wasPlanned = planned.GetFirst();
        while (wasPlanned != nullptr && wasPlanned->IsBlocked())
            wasPlanned = wasPlanned->m_next;
        if (held || wasPlanned == nullptr)
            continue;
        CSchedCell placeholder(*wasPlanned);
        // The placeholder takes the time of the cell, not of the lesson: a plan of 480 to 570 in a
        // cell of 480 to 525 shows as 480 to 525.
        placeholder.m_time = time;
        placeholder.m_flags |= CSchedCell::kDisplayCopy;
        placeholder.SetText(GetPhrase(kCanceledPhrase));
        placeholder.SetChangeMark(CSchedCellEx::kChangedNote);
        cells.AddCell(placeholder);
    }
}

// With all set, positions is ignored and the body is redrawn without the fixed rows and columns.
// Otherwise positions that are unset or no longer inside the grid are passed over.
void CVantorView::RedrawGridCells(const CSchedBrowse& browse, const std::vector<CGridRowCol>& positions, bool all)
{
    CGridCells* const grid = GetBrowseGrid(browse);
    if (grid == nullptr)
        return;
    if (all) {
        for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row)
            for (int col = grid->GetFixedColCount(); col < grid->GetColCount(); ++col)
                RedrawGridCell(*grid, row, col);
        return;
    }
    for (const CGridRowCol& position : positions) {
        if (position.m_nRow != -1 && position.m_nCol != -1 && IsInside(*grid, position))
            RedrawGridCell(*grid, position.m_nRow, position.m_nCol);
    }
}

void CVantorView::UpdateGridCell(CGridCells& grid, int row, int col)
{
    grid.MarkCellDirty(row, col);
    grid.Invalidate(FALSE);
}

void CVantorView::SetGridBrowse(CSchedBrowse& browse)
{
    if (CGridCells* const grid = GetBrowseGrid(browse))
        grid->m_pCurrentBrowse = &browse;
}

// Copies the pending marks into positions, where a key already present takes the newer value, and
// then clears them on the grid. Doing it the other way round would lose them, as pending refers to
// the grid's own map.
void CVantorView::TakePendingCells(const CSchedBrowse& browse, CGridMapRowCol<int>& positions)
{
    CGridCells* const grid = GetBrowseGrid(browse);
    if (grid == nullptr)
        return;
    const CGridMapRowCol<int>& pending = grid->GetPendingCells();
    for (POSITION at = pending.GetStartPosition(); at != nullptr;) {
        DWORD key = 0;
        int value = 0;
        pending.GetNextAssoc(at, key, value);
        positions.SetAt(key, value);
    }
    // What is marked from here on belongs to the next job.
    grid->ClearPendingCells();
}

// Finds body cells outside the pending ones that show an activity recorded during this refresh. If
// a lesson of an activity moves from (2, 3) to (2, 4), both already pending, another lesson of it
// at (4, 5) is added because its sequence number may have changed.
void CVantorView::CollectChangedCells(const CSchedBrowse& browse, CGridMapRowCol<int>& positions,
                                      const CGridMapRowCol<int>& pending)
{
    CGridCells* const grid = GetBrowseGrid(browse);
    const auto state = grid != nullptr ? m_gridRefresh.find(grid) : m_gridRefresh.end();
    if (state == m_gridRefresh.end() || state->second.activities.empty())
        return;
    const std::set<const CObj*>& activities = state->second.activities;
    for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row) {
        for (int col = grid->GetFixedColCount(); col < grid->GetColCount(); ++col) {
            const CGridRowCol position(row, col);
            int value = 0;
            const CGridTextCell* const cell = grid->GetCell(row, col, false);
            if (cell == nullptr || pending.Lookup(position, value))
                continue;
            bool shows = false;
            for (POSITION at = cell->m_innerCells.GetHeadPosition(); at != nullptr && !shows;) {
                for (const CSchedCell* lesson = cell->m_innerCells.GetNext(at).m_cells.GetFirst();
                     lesson != nullptr && !shows; lesson = lesson->m_next)
                    shows = !lesson->m_activity.IsNull() && activities.contains(lesson->m_activity.m_pObj);
            }
            if (shows)
                positions.SetAt(position, 1);
        }
    }
}

// Ends a job on the view's thread. The recorded activities are dropped whatever the steps were,
// while layout, selection and scroll position are restored only after a rebuild.
void CVantorView::FinishGridJob(CSchedBrowse& browse, int steps)
{
    CGridCells* const grid = GetBrowseGrid(browse);
    if (grid == nullptr)
        return;
    CGridRefresh& state = m_gridRefresh[grid];
    state.activities.clear();
    const bool rebuilt = (steps & CGridJob::kRebuild) != 0;
    if (rebuilt) {
        state.rebuild = false;
        grid->RecalcLayout(CGridCellRange(), CRect(), nullptr, true, false, false);
        // Layout comes first, as selecting needs the new cells in place. std::exchange empties the
        // stored selection, so it is applied once.
        if (!state.selection.empty())
            SelectObjectTimes(browse, std::exchange(state.selection, {}), false);
        // A value of -1 in both means no stored position. Scrolling follows the selecting, so the
        // stored position has the last word.
        if (browse.m_scrollX != -1 || browse.m_scrollY != -1)
            grid->SetScrollPositions(browse.m_scrollY, browse.m_scrollX);
    }
    grid->Invalidate(FALSE);
    if (m_pCombinationsBar != nullptr)
        m_pCombinationsBar->ShowCurrentCombination(*grid);
    const CString warning = TakeGridWarning(*grid);
    // FromHandlePermanent finds a window object that exists already and makes no temporary one, so
    // another kind of main window, or none, leaves frame null and the warning unshown.
    auto* const frame = dynamic_cast<CVantorMainFrame*>(CWnd::FromHandlePermanent(GetThreadMainWnd()));
    if (warning.IsEmpty() || frame == nullptr || grid->m_hWnd == nullptr)
        return;
    CWnd* anchor = grid;
    // A browse that is not printed keeps its grid as the anchor; for a printed one the climb stops
    // early where a window has no parent.
    for (int depth = 0; browse.m_printed != 0 && depth < kPrintAnchorDepth && anchor->GetParent() != nullptr; ++depth)
        anchor = anchor->GetParent();
    frame->ShowWindowNotice(*anchor, warning, false, kWarningTimeout, 0);
}

// ranges grows by the grid's whole selection, and just when the lessons could be selected. The
// mini bar, if there is one, is told of the cells in either case.
void CVantorView::SelectRefreshedCells(CSchedBrowse& browse, const CSchedCellPtr& cells, CGridCellRanges* ranges)
{
    // A large edit is not worth selecting.
    if (cells.GetCount(true) < kMostCellsSelected && SelectLessons(browse, cells, nullptr) && ranges != nullptr) {
        if (const CGridCells* const grid = GetBrowseGrid(browse))
            ranges->AppendRanges(grid->GetSelection());
    }
    if (m_pMiniBar == nullptr)
        return;
    CSchedFilter filter = cells.GetFilter();
    CSchedCellPtr lessons = cells;
    m_pMiniBar->ShowSelection(this, &browse, browse.m_objects, &filter, &lessons, false);
}

void CVantorView::RefreshAllGrids()
{
    // A refresh may add or drop grids: the list is taken first.
    const std::vector<CGridCells*> grids = m_grids;
    for (CGridCells* const grid : grids) {
        // The live check comes first, because a grid dropped by an earlier refresh may be gone and
        // must not be read through its saved pointer.
        if (IsLiveGrid(grid) && grid->m_pCurrentBrowse != nullptr)
            UpdateGrid(*grid->m_pCurrentBrowse, CGridJob::kAllSteps);
    }
}

bool CVantorView::IsGridMarkedForRebuild(const CGridCells& grid) const
{
    const auto state = m_gridRefresh.find(&grid);
    return state != m_gridRefresh.end() && state->second.rebuild;
}

// A browse can be reached by several of these paths; clearing it twice does no harm, since an
// empty hold is just reset again. The browses and their days stay.
void CVantorView::ClearBrowseCaches()
{
    auto clear = [](CSchedBrowse* browse) {
        if (browse == nullptr)
            return;
        for (CSchedLessonArrayHold& lessons : browse->m_lessonArrays)
            lessons.reset();
        for (CSchedBrowseDay& day : browse->m_browseDays)
            day.m_lessons.reset();
    };
    clear(m_pActiveBrowse);
    clear(m_pTabBrowse);
    for (CSchedBrowse* const browse : m_browses)
        clear(browse);
    // The panes' browses, the mini schedule's among them, and the copies the grids were filled from.
    for (CGridCells* const grid : m_grids) {
        clear(grid->m_pCurrentBrowse);
        clear(grid->m_pOwnBrowse);
    }
}

// In changes mode nothing is waited for and the answer is false; otherwise the call waits for the
// job list to empty and answers true.
bool CVantorView::WaitForPendingJobs()
{
    if (GetScheduleMode() == kModeChanges)
        return false;
    // Without the strip's control the busy window stands over the view.
    CRect placement = m_pModeBar != nullptr ? CRect(m_pModeBar->GetBusyRect()) : CRect();
    if (placement.IsRectEmpty() && m_hWnd != nullptr)
        GetWindowRect(&placement);
    GetThreadList(kGridJobList).WaitUntilEmpty(true, &placement);
    return true;
}
