// The feasible cells on the view's side: the requests made into jobs for the working thread, and the
// bands of each result painted over the grid as it arrives.

#include "views/VantorView.h"

#include "document/VantorDoc.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "grid/cells/GridCells.h"
#include "model/seams/ViewOperationCodes.h"
#include "schedule/comparison/SchedComparisonTable.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "views/FeasibleCellsJob.h"
#include "views/VantorBrowseFields.h"
#include "views/VantorThreadCallSlots.h"

namespace {

// The feasible cells' bands among the grid's unit states.
constexpr int kFeasibleMarks = 1;

// The first entry of the list that the other list holds, 0 for none.
int FindFirstShared(const CDataObjs& list, const CDataObjs& other)
{
    // The order of the first list decides: for A, B, C against C, B the result is 1, the place of
    // B. A result of 0 can also mean that nothing is shared, which suits the callers, as they only
    // need a place to start.
    for (int i = 0; i < list.GetCount(); ++i) {
        if (other.Find(list.GetAt(i)) >= 0)
            return i;
    }
    return 0;
}

}  // namespace

// Gives the grid only while its own or its current browse is still the one asked for, otherwise
// null. The begin and result handlers go through here, so late messages paint nothing on a grid
// that has moved on.
CGridCells* CVantorView::GetFeasibleCellsGrid(const CSchedBrowse& browse) const
{
    // A job outlives a closed tab, and a pane's grid goes on to show another tab's browse.
    CGridCells* const grid = GetBrowseGrid(browse);
    const auto shows = [&browse](const CSchedBrowse* shown) { return shown != nullptr && shown->IsSame(browse, false); };
    return grid != nullptr && (shows(grid->m_pOwnBrowse) || shows(grid->m_pCurrentBrowse)) ? grid : nullptr;
}

// Fills in what every request shares. The callers add the lessons or the selection and the
// candidates, then hand the job to QueueFeasibleCells.
std::unique_ptr<CFeasibleCellsJob> CVantorView::MakeFeasibleCellsJob(const CSchedBrowse& browse)
{
    auto job = std::make_unique<CFeasibleCellsJob>();
    job->threads = &GetThreadList(kFeasibleCellsList);
    job->viewWindow = m_hWnd;
    job->document = m_pDoc;
    // The job works on its own copy, so the reset below leaves the view's browse untouched.
    job->browse = browse;
    // The lesson arrays are held for the view's thread alone.
    job->browse.ResetBrowseDays();
    return job;
}

void CVantorView::QueueFeasibleCells(std::unique_ptr<CFeasibleCellsJob> job, const CSchedBrowse& range)
{
    // Both starts are indexes into the job's own lists, pointing at the first object and day that
    // the range also holds.
    job->startObject = FindFirstShared(job->browse.m_objects, range.m_objects);
    job->startDay = FindFirstShared(job->browse.m_filter.m_days, range.m_filter.m_days);
    // Must be copied before the job is moved away in the next line. A non-null m_pFeasibleBrowse
    // is what tells EndFeasibleDisplay that there is something to end.
    m_pFeasibleBrowse = std::make_unique<CSchedBrowse>(job->browse);
    QueueFeasibleCellsJob(std::move(job));
}

void CVantorView::StartFeasibleCellsForCell(const CSchedBrowse& browse, const CSchedCell* first, const CDataObjs* days,
                                            const CSchedBrowse* rangeBrowse)
{
    // Returning here queues nothing and leaves m_pFeasibleBrowse alone, so a display already
    // started can still be ended.
    if (first == nullptr || first->IsBlocked(true) || m_pDoc == nullptr)
        return;
    std::unique_ptr<CFeasibleCellsJob> job = MakeFeasibleCellsJob(browse);
    job->candidates = m_pDoc->GetChainBrowseObjects(*first, browse, true);
    if (days != nullptr)
        job->days = *days;
    job->cells = CSchedCellPtr(first, false);
    // A merged browse doesn't count as several objects, however many it holds.
    job->severalObjects = browse.m_objects.GetCount() >= 2 && !IsMergedBrowse(browse);
    // A range browse from the caller is taken as it is, days included. Without one the grid's
    // current range is used, and the given days replace its own. If the browse shows Monday to
    // Friday and the days hold only Tuesday, startDay becomes 1.
    CSchedBrowse range = rangeBrowse != nullptr ? *rangeBrowse : GetRangeBrowse(browse, GetCurrentRange(browse));
    if (rangeBrowse == nullptr && days != nullptr)
        range.m_filter.m_days = *days;
    QueueFeasibleCells(std::move(job), range);
}

void CVantorView::StartFeasibleCellsLeftHold(const CSchedBrowse& browse, const CDataObjs& objects,
                                             const CSchedFilter& filter)
{
    StartFeasibleCellsHold(browse, objects, filter, false);
}

void CVantorView::StartFeasibleCellsRightHold(const CSchedBrowse& browse, const CDataObjs& objects,
                                              const CSchedFilter& filter)
{
    StartFeasibleCellsHold(browse, objects, filter, true);
}

// Left and right holds differ only in the flag set on the job. Unlike the request for a cell, a
// hold carries a selection and no lessons.
void CVantorView::StartFeasibleCellsHold(const CSchedBrowse& browse, const CDataObjs& objects,
                                         const CSchedFilter& filter, bool rightButton)
{
    if (m_pDoc == nullptr)
        return;
    std::unique_ptr<CFeasibleCellsJob> job = MakeFeasibleCellsJob(browse);
    (rightButton ? job->rightHold : job->leftHold) = true;
    job->selectionFilter = filter;
    job->selectionObjects = objects;
    const CGridCells* const grid = GetBrowseGrid(browse);
    // In the bottom schedule all objects of the browse are candidates, elsewhere only the selected
    // ones. A browse without a grid is treated as elsewhere.
    job->severalObjects = grid != nullptr && IsInBottomSchedule(grid->m_hWnd);
    job->candidates = job->severalObjects ? browse.m_objects : objects;
    QueueFeasibleCells(std::move(job), GetRangeBrowse(browse, GetCurrentRange(browse)));
}

// Clears the bands of an earlier request and hides the change marks, which EndFeasibleCells brings
// back. The grid is only invalidated here; the painting comes later.
void CVantorView::OnFeasibleCellsBegin(const CSchedBrowse& browse)
{
    CGridCells* const grid = GetFeasibleCellsGrid(browse);
    if (grid == nullptr)
        return;
    grid->RemoveUnitsStates(kFeasibleMarks);
    ShowChangeMarks(browse, false);
    grid->Invalidate();
}

// Adds bands without removing any, so the results of one job build up on the grid until the next
// begin or end clears them.
void CVantorView::OnFeasibleCellsResult(const CSchedBrowse& browse, CSchedComparisonTable& table,
                                        const CDataObjs& objects)
{
    CGridCells* const grid = GetFeasibleCellsGrid(browse);
    if (grid == nullptr || m_pDoc == nullptr)
        return;
    grid->EnableUnitsStateKind(kFeasibleMarks, true, false);
    const bool changes = GetScheduleMode() == kModeChanges;
    const CDataObjs& days = browse.m_filter.m_days;
    for (int o = 0; o < objects.GetCount(); ++o) {
        const CDataObj& object = objects.GetAt(o);
        for (int d = 0; d < days.GetCount(); ++d) {
            const CDataObj& day = days.GetAt(d);
            // The table is looked up by day alone, so all objects of one result share the same
            // sections. Two objects over three days draw on at most three lists, placed in up to
            // six rectangles.
            const CSchedComparisonSectionList* const list = table.GetSectionList(day, false);
            // A day without sections and an object or day without room in the layout both end as
            // an empty rectangle and are skipped.
            const CRect whole = list != nullptr ? GetObjectDayRect(grid, object, day) : CRect();
            if (whole.IsRectEmpty())
                continue;
            const bool lessonTimes = m_pDoc->GetLessonArray(object, day, false, changes, false) != nullptr;
            for (const CSchedComparisonSection& section : list->GetSections()) {
                const CFeasibleBand band = ChooseFeasibleBand(ConflictKindOf(section.m_value), lessonTimes);
                if (band.skipped)
                    continue;
                // The section's times are turned into units inside this object's and day's
                // rectangle, so the same section lands in a different place for each pair.
                const CRect units = MakeTimeRect(grid, whole, section.m_time.m_start, section.m_time.m_end);
                grid->AddUnitsState(kFeasibleMarks, units.left, units.top, units.right, units.bottom, band.frame, band.fill);
            }
        }
    }
    // Each result shows while the thread goes on.
    grid->UpdateWindow();
}

// Waits for the thread list to empty before removing the bands, since a result handled after the
// removal would put them back.
void CVantorView::EndFeasibleCells(const CSchedBrowse& browse)
{
    CGridCells* const grid = GetBrowseGrid(browse);
    // Takes the grid's rectangle, or the view's if there is no grid; with neither window it stays
    // empty.
    CRect placement;
    if (grid != nullptr)
        grid->GetWindowRect(&placement);
    else if (m_hWnd != nullptr)
        GetWindowRect(&placement);
    GetThreadList(kFeasibleCellsList).WaitUntilEmpty(true, &placement);
    // The wait served messages: the grid may have gone meanwhile. One that shows another browse now
    // may still hold bands of this one.
    CGridCells* const shown = GetBrowseGrid(browse);
    // Looked up anew because the pointer from before the wait may be stale.
    if (shown == nullptr)
        return;
    shown->RemoveUnitsStates(kFeasibleMarks);
    ShowChangeMarks(browse, StartsOnChangesDay(browse));
    shown->RecalcLayout(CGridCellRange(), CRect(), nullptr, true, false, false);
    shown->Invalidate();
}

void CVantorView::EndFeasibleDisplay()
{
    if (m_pFeasibleBrowse == nullptr)
        return;
    // Taken out of the member before the wait: a call that arrives while messages are served finds
    // null and returns, and the local keeps the browse alive until the clean-up is done.
    const std::unique_ptr<CSchedBrowse> shown = std::move(m_pFeasibleBrowse);
    EndFeasibleCells(*shown);
}

// Slot 0 holds the browse for every code, slots 1 and 2 the table and the objects of a result. Any
// code other than begin and end is handled as a result, and a message lacking a slot it needs is
// dropped.
void CVantorView::RunFeasibleCellsOperation(int code, const CUtilWorkingThreadMessageData& data)
{
    const CSchedBrowse* const browse = SlotValue<const CSchedBrowse>(data, 0);
    if (browse == nullptr)
        return;
    if (code == kOpFeasibleCellsBegin) {
        OnFeasibleCellsBegin(*browse);
    } else if (code == kOpFeasibleCellsEnd) {
        // Leaves m_pFeasibleBrowse set, so a later EndFeasibleDisplay still runs the clean-up once
        // more.
        EndFeasibleCells(*browse);
    } else if (auto* const table = SlotValue<CSchedComparisonTable>(data, 1)) {
        if (const auto* const objects = SlotValue<const CDataObjs>(data, 2))
            OnFeasibleCellsResult(*browse, *table, *objects);
    }
}
