// A grid's selection in the terms of the schedule: its ranges, their filters, objects and browses, the
// lessons at a position, and back from lessons and objects to the ranges that show them.
#include "views/VantorView.h"

#include "document/VantorDoc.h"
#include "foundation/data/DataObjChoices.h"
#include "foundation/data/ObjKinds.h"
#include "grid/cell/GridInnerTextCell.h"
#include "grid/cell/GridTextCell.h"
#include "grid/cells/GridCells.h"
#include "model/ObjActivity.h"
#include "model/SchedFilter.h"
#include "model/SchedTime.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "views/VantorBrowseFields.h"
#include "views/VantorBrowseLayout.h"

namespace {

// The filters of the ranges merged; with times, each range's time ranges listed too.
CSchedFilter MergedFilter(const CSchedFilter& into, const CSchedFilter& part, bool withTimes)
{
    CSchedFilter merged = into;
    merged.Merge(part);
    // Times are appended without a check for duplicates, so two ranges over the same span list it
    // twice.
    if (withTimes) {
        for (POSITION at = part.m_times.GetHeadPosition(); at != nullptr;)
            merged.m_times.AddTail(part.m_times.GetNext(at));
    }
    return merged;
}

// The same lesson whatever marks the passes put on either copy.
bool IsSameLesson(const CSchedCell& a, const CSchedCell& b)
{
    // Flags outside this mask do not count: two cells that differ only in kGridMark are the same
    // lesson, while a fixated and an unfixated one are not.
    constexpr BYTE kOwnFlags = CSchedCell::kBlocked | CSchedCell::kFixated | CSchedCell::kDisplayCopy;
    return a.m_activity == b.m_activity && a.m_time == b.m_time && (a.m_flags & kOwnFlags) == (b.m_flags & kOwnFlags);
}

}  // namespace

// Starts the walk that GetNextSelectedRange continues. Null means no grid or an empty selection,
// so loops on the position end without a separate test.
POSITION CVantorView::GetSelectionStart(const CSchedBrowse& browse) const
{
    const CGridCells* const grid = GetBrowseGrid(browse);
    return grid != nullptr ? grid->GetSelection().GetHeadPosition() : nullptr;
}

// Moves the position on to the following range, and to null after the last. Without a grid or
// position it gives a default range, which is why callers check IsValid.
CGridCellRange CVantorView::GetNextSelectedRange(const CSchedBrowse& browse, POSITION& position) const
{
    const CGridCells* const grid = GetBrowseGrid(browse);
    if (grid == nullptr || position == nullptr)
        return CGridCellRange();
    return grid->GetSelection().GetNext(position);
}

CGridCellRange CVantorView::GetCurrentRange(const CSchedBrowse& browse) const
{
    const CGridCells* const grid = GetBrowseGrid(browse);
    return grid != nullptr ? grid->GetSelection().GetFirst() : CGridCellRange();
}

// Hands out a copy of the ranges, so the caller can go on using them while the grid's selection
// changes. With widen, each range first grows to the merged blocks it touches.
CGridCellRanges CVantorView::GetGridSelection(const CSchedBrowse& browse, bool widen) const
{
    CGridCells* const grid = GetBrowseGrid(browse);
    CGridCellRanges ranges;
    if (grid == nullptr)
        return ranges;
    for (POSITION at = grid->GetSelection().GetHeadPosition(); at != nullptr;) {
        const CGridCellRange& range = grid->GetSelection().GetNext(at);
        ranges.AddTail(widen ? grid->ExpandToMergedBlocks(range) : range);
    }
    return ranges;
}

CRect CVantorView::GetRangeTimeRect(const CSchedBrowse& browse, const CGridCellRange& range) const
{
    const CGridCells* const grid = GetBrowseGrid(browse);
    return grid != nullptr ? grid->GetRangeUnits(range) : CRect(-1, -1, -1, -1);
}

// Turns a range into days, periods and times by way of its rectangle in grid units. A range that
// can be split contributes one time rectangle per part, so its separate times stay separate in the
// filter.
CSchedFilter CVantorView::GetRangeFilter(const CSchedBrowse& browse, const CGridCellRange& range) const
{
    CGridCells* const grid = GetBrowseGrid(browse);
    if (grid == nullptr)
        return CSchedFilter();
    CGridCellRanges parts(range);
    CSchedFilter filter;
    // The second test runs only if the first passes. If either fails, the whole range is taken as
    // one rectangle.
    if (!grid->CanSplitRange(range) || !grid->SplitRanges(parts))
        return MergedFilter(filter, GetTimeRectFilter(grid, grid->GetRangeUnits(range)), true);
    for (POSITION at = parts.GetHeadPosition(); at != nullptr;)
        filter = MergedFilter(filter, GetTimeRectFilter(grid, grid->GetRangeUnits(parts.GetNext(at))), true);
    return filter;
}

// GetRangeFilter lists the times within each range in any case; withTimes decides whether those
// lists are also appended to the joint filter.
CSchedFilter CVantorView::CollectSelectionFilter(const CSchedBrowse& browse, bool withTimes) const
{
    CSchedFilter filter;
    for (POSITION at = GetSelectionStart(browse); at != nullptr;) {
        const CGridCellRange range = GetNextSelectedRange(browse, at);
        if (range.IsValid())
            filter = MergedFilter(filter, GetRangeFilter(browse, range), withTimes);
    }
    return filter;
}

CSchedFilter CVantorView::GetSelectionFilter(const CSchedBrowse& browse) const
{
    return CollectSelectionFilter(browse, true);
}

CSchedFilter CVantorView::GetSelectionFilterPlain(const CSchedBrowse& browse) const
{
    return CollectSelectionFilter(browse, false);
}

// Adds to the collector without emptying it, which lets GetSelectionObjectCount gather several
// ranges into one set. A caller that wants this range alone has to pass an empty collector.
void CVantorView::GetRangeObjects(const CSchedBrowse& browse, const CGridCellRange& range, CDataObjs& collector) const
{
    CGridCells* const grid = GetBrowseGrid(browse);
    if (grid == nullptr || !range.IsValid())
        return;
    const CGridCellRange cells = grid->ResolveRange(range);
    for (int col = cells.GetFirstCol(); col <= cells.GetLastCol(); ++col) {
        for (int row = cells.GetFirstRow(); row <= cells.GetLastRow(); ++row)
            collector.AddArray(GetCellObjects(grid, row, col));
    }
}

// Returns no number: the result is the filled collector, which is not emptied first.
void CVantorView::GetSelectionObjectCount(const CSchedBrowse& browse, CDataObjs& collector) const
{
    for (POSITION at = GetSelectionStart(browse); at != nullptr;) {
        const CGridCellRange range = GetNextSelectedRange(browse, at);
        if (range.IsValid())
            GetRangeObjects(browse, range, collector);
    }
}

// Keeps the kind of the given browse but narrows its objects and filter to what the range covers.
CSchedBrowse CVantorView::GetRangeBrowse(const CSchedBrowse& browse, const CGridCellRange& range) const
{
    CDataObjs objects;
    GetRangeObjects(browse, range, objects);
    return CSchedBrowse(BrowseKind(browse), objects, GetRangeFilter(browse, range));
}

void CVantorView::SetBrowseToRanges(const CSchedBrowse& browse, const CGridCellRange& range,
                                    std::vector<CSchedBrowse>& browses) const
{
    CGridCells* const grid = GetBrowseGrid(browse);
    // The layout is judged by the browse the grid was filled with, which need not be the one
    // passed in. A grid that has not been filled adds nothing.
    const CSchedBrowse* const filled = GetFilledBrowse(grid);
    if (!range.IsValid() || filled == nullptr)
        return;
    const int code = GetBrowseViewType(*filled);
    const bool several = filled->m_objects.GetCount() > 1 && filled->m_filter.m_days.GetCount() > 1;
    const CGridCellRange cells = grid->ResolveRange(range);
    // Across several objects and days a range stands for one browse per line of the object-day axis.
    if (several && (code == 0 || code == 1) && !range.HasCellIndices() && !cells.IsSingleCell()) {
        // With code 0 the object-day lines are columns, with code 1 rows. For code 0, rows 2 to 5
        // and columns 3 to 4 give two browses: rows 2 to 5 of column 3, then the same rows of
        // column 4.
        const int first = code == 0 ? cells.GetFirstCol() : cells.GetFirstRow();
        const int last = code == 0 ? cells.GetLastCol() : cells.GetLastRow();
        for (int line = first; line <= last; ++line) {
            const CGridCellRange part = code == 0 ? CGridCellRange(cells.GetFirstRow(), line, cells.GetLastRow(), line)
                                                  : CGridCellRange(line, cells.GetFirstCol(), line, cells.GetLastCol());
            browses.push_back(GetRangeBrowse(browse, part));
        }
        return;
    }
    // Single cells, ranges that point at blocks within a cell, other layouts, and browses with
    // just one object or one day yield one browse for the whole range.
    browses.push_back(GetRangeBrowse(browse, range));
}

std::vector<CSchedBrowse> CVantorView::SetBrowseToSelection(const CSchedBrowse& browse) const
{
    std::vector<CSchedBrowse> browses;
    for (POSITION at = GetSelectionStart(browse); at != nullptr;)
        SetBrowseToRanges(browse, GetNextSelectedRange(browse, at), browses);
    return browses;
}

// Finds the lessons of a cell from its time and objects, asking the schedules and not the blocks
// drawn in the cell.
CSchedCellPtr CVantorView::GetGridPositionCells(const CSchedBrowse& browse, int row, int col, CDataObjs* objects) const
{
    CGridCells* const grid = GetBrowseGrid(browse);
    const CSchedBrowse* const filled = GetFilledBrowse(grid);
    CSchedTime time;
    if (filled == nullptr || !GetCellTime(grid, row, col, time))
        return CSchedCellPtr();
    // A dated day that none of the filter's live terms covers shows nothing.
    if (time.m_obj.IsDatedDay() && !CSchedFilter::MatchesTerms(filled->m_filter.m_terms, time.m_obj))
        return CSchedCellPtr();
    const CDataObjs shown = GetCellObjects(grid, row, col);
    // Written only once the cell is known to have a time that may be shown; on the earlier returns
    // the caller's set is left as it was.
    if (objects != nullptr)
        *objects = shown;
    return GetCellsOfTime(*filled, time, shown);
}

CSchedCellPtr CVantorView::GetCellsOfTime(const CSchedBrowse& browse, const CSchedTime& time,
                                          const CDataObjs& objects) const
{
    auto* const own = dynamic_cast<CSchedSchedules*>(browse.m_schedules);
    // The schedules the browse carries itself go before those of the document. With neither there
    // is nothing to ask, and the result is empty.
    CSchedSchedules* const schedules = own != nullptr ? own : m_pDoc != nullptr ? &m_pDoc->GetSchedules() : nullptr;
    if (schedules == nullptr)
        return CSchedCellPtr();
    return schedules->GetCellsOfObjects(objects, time, false, &browse, true);
}

CSchedCellPtr CVantorView::GetCellsOfTimes(const CSchedBrowse& browse, const CSchedFilter& filter,
                                           const CDataObjs& objects) const
{
    CSchedCellPtr cells;
    for (POSITION at = filter.m_times.GetHeadPosition(); at != nullptr;)
        cells.AddCells(GetCellsOfTime(browse, filter.m_times.GetNext(at), objects).GetFirst());
    return cells;
}

// Selects the span of one object's day and reports whether the grid shows that object and day.
// SelectObjectTimes relies on the false result to try something else.
bool CVantorView::SelectObjectTime(const CSchedBrowse& browse, const CDataObj& object, const CSchedTime& time, bool add,
                                   bool notify)
{
    CGridCells* const grid = GetBrowseGrid(browse);
    if (grid == nullptr)
        return false;
    const CRect day = GetObjectDayRect(grid, object, time.m_obj);
    if (day.left < 0 || day.IsRectNull())
        return false;
    const CGridCellRange range = CGridCellRange::Units(MakeTimeRect(grid, day, time.m_start, time.m_end));
    const int told = notify ? 1 : 0;
    // Adding leaves the view where it is, so that a series of calls does not scroll back and
    // forth; SelectObjectTimes scrolls once at its end. A replacing selection is scrolled into
    // view here.
    if (add) {
        grid->AddToSelection(range, true, told, nullptr);
    } else {
        grid->SelectRange(range, true, told, nullptr);
        grid->EnsureRangeVisible(range);
    }
    return true;
}

// Puts saved selections back on a grid that may have been refilled since, by object and time and
// not by cell position.
void CVantorView::SelectObjectTimes(const CSchedBrowse& browse, const std::vector<CSchedBrowse>& saved, bool scroll)
{
    CGridCells* const grid = GetBrowseGrid(browse);
    if (grid == nullptr)
        return;
    // The calls below add to the selection, so what was selected before has to go first.
    grid->ClearSelection(true);
    bool placed = false;
    auto selectAll = [&](const CDataObjs& objects, const CSchedBrowse& from) {
        const CDataObjs& days = from.m_filter.m_days;
        for (int d = 0; d < days.GetCount(); ++d) {
            const CSchedTimes& times = from.m_filter.m_times;
            for (int i = 0; i < objects.GetCount(); ++i) {
                bool any = false;
                for (POSITION at = times.GetHeadPosition(); at != nullptr;) {
                    const CSchedTime& time = times.GetNext(at);
                    // The call stands on the left of the operator so that it runs for each
                    // matching time. The other way round, the first success would keep the later
                    // times from being selected.
                    if (time.m_obj.IsSame(*days.GetPtrAt(d)))
                        any = SelectObjectTime(browse, *objects.GetPtrAt(i), time, true) || any;
                }
                // If none of the listed times of this day could be selected, the filter's overall
                // start and end are tried on the day instead.
                if (!any)
                    any = SelectObjectTime(browse, *objects.GetPtrAt(i),
                                           CSchedTime(*days.GetPtrAt(d), from.m_filter.m_start, from.m_filter.m_end),
                                           true);
                placed = placed || any;
            }
        }
    };
    for (const CSchedBrowse& entry : saved)
        selectAll(entry.m_objects, entry);
    // Objects that left the browse give way to its first.
    if (!placed && !browse.m_objects.IsEmpty()) {
        for (const CSchedBrowse& entry : saved)
            selectAll(CDataObjs(*browse.m_objects.GetPtrAt(0)), entry);
    }
    if (scroll && !grid->GetSelection().IsEmpty())
        grid->EnsureRangeVisible(grid->GetSelection().GetFirst());
}

CGridCellRanges CVantorView::GetRangesOfCells(const CSchedBrowse& browse, const CDataObjs& objects,
                                              const CSchedFilter& filter) const
{
    CGridCells* const grid = GetBrowseGrid(browse);
    CGridCellRanges ranges;
    if (grid == nullptr) {
        // Without a grid the list holds one default range and is not empty, so an emptiness test
        // does not detect this case.
        ranges.AddTail(CGridCellRange());
        return ranges;
    }
    // Yields a range for each time, object and position: two times for three objects shown once
    // each give six. The same place may come up more than once; GetRangesOfCellChain sorts that
    // out.
    for (POSITION at = filter.m_times.GetHeadPosition(); at != nullptr;) {
        const CSchedTime& time = filter.m_times.GetNext(at);
        for (int i = 0; i < objects.GetCount(); ++i) {
            std::vector<CGridRowCol> positions;
            AddTimePositions(grid, time.m_obj, time.m_start, time.m_end, *objects.GetPtrAt(i), 0, positions);
            for (const CGridRowCol& position : positions)
                ranges.AddTail(CGridCellRange::Units(
                    GetTimeRect(grid, position.m_nRow, position.m_nCol, time.m_start, time.m_end)));
        }
    }
    return ranges;
}

// Narrows the time ranges of the lesson down to the blocks within the cells that really hold it,
// since several blocks can share one cell and time.
CGridCellRanges CVantorView::GetRangesOfCellChain(const CSchedBrowse& browse, const CDataObjs& objects,
                                                  const CSchedFilter& filter, const CSchedCell& lesson,
                                                  const CGridCellRange* limit) const
{
    CGridCells* const grid = GetBrowseGrid(browse);
    CGridCellRanges found;
    if (grid == nullptr)
        return found;
    const CGridCellRanges ranges = GetRangesOfCells(browse, objects, filter);
    for (POSITION at = ranges.GetHeadPosition(); at != nullptr;) {
        CGridCellIndicesList blocks;
        grid->CollectInnerCellIndices(ranges.GetNext(at), blocks, false, true);
        for (POSITION b = blocks.GetHeadPosition(); b != nullptr;) {
            const CGridCellIndices& indices = blocks.GetNext(b);
            const CGridInnerTextCell* const block = grid->GetInnerCell(indices);
            if (block == nullptr || block->m_cells.IsEmpty())
                continue;
            bool holds = false;
            // The block may hold a copy of the lesson, so equal content counts as well as the same
            // address.
            for (const CSchedCell* cell = block->m_cells.GetFirst(); cell != nullptr && !holds; cell = cell->m_next)
                holds = cell == &lesson || IsSameLesson(*cell, lesson);
            if (!holds)
                continue;
            const CGridCellRange range(indices, (lesson.m_flags & CSchedCell::kGridMark) != 0);
            // The limit works as an exclusion: blocks inside it are left out of the result. Null
            // or an invalid range excludes nothing.
            if (limit != nullptr && limit->IsValid() && limit->Contains(indices, false))
                continue;
            // A block can be reached through several objects or times of the lesson and must be
            // listed once.
            if (found.Find(range) == nullptr)
                found.AddTail(range);
        }
    }
    return found;
}

CGridCellRanges CVantorView::GetCellRanges(const CSchedBrowse& browse, const CSchedCell& lesson,
                                           const CGridCellRange* limit) const
{
    const CSchedBrowse* const filled = GetFilledBrowse(GetBrowseGrid(browse));
    if (filled == nullptr)
        return {};
    CDataObjs objects;
    // Collects the objects of the filled browse that the lesson touches. If there are none, the
    // lesson has no place in this grid and the result is empty.
    GetTouchedObjects(*filled, lesson, objects);
    if (objects.IsEmpty())
        return {};
    return GetRangesOfCellChain(browse, objects, CSchedCellPtr(lesson, false).GetFilter(), lesson, limit);
}

// Changes no selection itself; it gathers the ranges that SelectLessons then sets. Two lessons in
// the same block give one range.
CGridCellRanges CVantorView::SelectCells(const CSchedBrowse& browse, const CSchedCellPtr& lessons) const
{
    CGridCellRanges ranges;
    for (const CSchedCell* lesson = lessons.GetFirst(); lesson != nullptr; lesson = lesson->m_next) {
        const CGridCellRanges found = GetCellRanges(browse, *lesson, nullptr);
        for (POSITION at = found.GetHeadPosition(); at != nullptr;) {
            const CGridCellRange& range = found.GetNext(at);
            if (ranges.Find(range) == nullptr)
                ranges.AddTail(range);
        }
    }
    return ranges;
}

// Overwrites the three output arguments. The return value does not report success but whether the
// grid lies in the bottom schedule, and it is false without a grid.
bool CVantorView::GetSelectionContents(const CSchedBrowse& browse, CDataObjs& objects, CSchedFilter& filter,
                                       CSchedCellPtr& lessons) const
{
    filter = GetSelectionFilter(browse);
    // Needed because the collecting call that follows appends to the set.
    objects.RemoveAll(true);
    GetSelectionObjectCount(browse, objects);
    lessons = GetSelectionLessons(browse);
    const CGridCells* const grid = GetBrowseGrid(browse);
    return grid != nullptr && IsInBottomSchedule(grid->GetSafeHwnd());
}

// The grid's rectangle is in client coordinates and is converted for the screen. A missing window
// or an invalid range gives an empty rectangle at the origin.
CRect CVantorView::GetRangeScreenRect(const CSchedBrowse& browse, const CGridCellRange& range) const
{
    CGridCells* const grid = GetBrowseGrid(browse);
    if (grid == nullptr || grid->m_hWnd == nullptr || !range.IsValid())
        return CRect(0, 0, 0, 0);
    CRect rect = grid->GetRangeRect(range, false);
    grid->ClientToScreen(&rect);
    return rect;
}

bool CVantorView::SelectLessons(const CSchedBrowse& browse, const CSchedCellPtr& lessons, const CRect* rect)
{
    CGridCells* const grid = GetBrowseGrid(browse);
    if (grid == nullptr)
        return false;
    CGridCellRanges ranges = SelectCells(browse, lessons);
    // Leaves before the grid is touched, so its selection survives when none of the lessons is
    // shown.
    if (ranges.IsEmpty())
        return false;
    // Marks the first range that overlaps the rectangle as the primary one. Sharing an edge is not
    // enough: spans from 0 to 50 and from 50 to 100 have an empty intersection. The rectangle must
    // be in the grid's client coordinates, as GetRangeRect's result is.
    for (POSITION at = ranges.GetHeadPosition(); rect != nullptr && at != nullptr;) {
        CGridCellRange& range = ranges.GetNext(at);
        CRect common;
        if (common.IntersectRect(grid->GetRangeRect(range, false), rect)) {
            range.SetPrimary(true);
            break;
        }
    }
    grid->SetSelection(ranges, true, 0, nullptr);
    return true;
}

// Scans the blocks of the whole grid for the requested object, narrows the hits by activity type
// and by the reference block's time or day, and sets the result as one selection.
void CVantorView::SelectObjectCells(const CVantorObjectCellsRequest& request)
{
    CGridCells* const grid = request.browse != nullptr ? GetBrowseGrid(*request.browse) : nullptr;
    if (grid == nullptr)
        return;
    CGridCellRanges ranges;
    // Seeding the list with the present ranges is what keeps them, since the final SetSelection
    // hands over the complete list.
    if (request.keep)
        ranges = grid->GetSelection();
    CDataObjs objects(request.object);
    if (request.parent && request.object.GetKind() == kKindActivity && !request.object.GetParent().IsNull())
        objects.Add(request.object.GetParent());
    const CGridInnerTextCell* const reference = request.reference;
    // Without a reference block, or with one that has no lessons, this is null and the sameTime
    // and sameDay conditions have no effect.
    const CSchedCell* const referenceCell = reference != nullptr ? reference->m_cells.GetFirst() : nullptr;
    constexpr int kEveryType = 127;
    // The type filter of the objects bar applies only to an activity, and only on request. In
    // other cases the value with all seven bits set stands for no filtering.
    const int typeFilter = request.filter && request.object.GetKind() == kKindActivity && m_pObjectsBar != nullptr
                               ? m_pObjectsBar->GetActivitiesTypeFilter()
                               : kEveryType;
    const CSchedFilter& shown = request.browse->m_filter;
    auto passes = [&](const CSchedCell& cell, CObjActivity& activity) {
        // A lesson without a choices record is tested with an empty set of choices.
        CDataObjChoices chosen;
        if (const CDataObjChoices* const record = cell.GetChoicesRecord())
            chosen = *record;
        return activity.PassesFilter(typeFilter, &chosen, shown.m_terms, shown.m_days, false, nullptr, 0);
    };
    auto involves = [&](const CSchedCell& cell) {
        for (int i = 0; i < objects.GetCount(); ++i) {
            const CDataObj& object = *objects.GetPtrAt(i);
            if (!cell.m_activity.IsSame(object) && !cell.Involves(object))
                continue;
            auto* const activity = dynamic_cast<CObjActivity*>(cell.m_activity.m_pObj);
            // The first object that matches decides. With a type filter of 5, 5 & 127 is not 127,
            // so a lesson of the requested activity itself must pass the filter, while a lesson
            // that merely involves the object counts without it.
            return (typeFilter & kEveryType) == kEveryType || !cell.m_activity.IsSame(object) || activity == nullptr ||
                   passes(cell, *activity);
        }
        return false;
    };
    // Starts behind the fixed rows and columns: with 2 fixed rows out of 10, rows 2 to 9 are
    // searched.
    for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row) {
        for (int col = grid->GetFixedColCount(); col < grid->GetColCount(); ++col) {
            CGridTextCell* const cell = grid->GetCell(row, col, false);
            if (cell == nullptr)
                continue;
            int index = 0;
            // The index is raised in the loop header so that skipped blocks count too; it has to
            // match the block's place in the cell.
            for (POSITION at = cell->m_innerCells.GetHeadPosition(); at != nullptr; ++index) {
                const CGridInnerTextCell& block = cell->m_innerCells.GetNext(at);
                const CSchedCell* const first = block.m_cells.GetFirst();
                bool counts = false;
                // One matching lesson is enough for the block. The time and day tests below then
                // look at the block's first lesson, which exists because an empty block cannot
                // match.
                for (const CSchedCell* lesson = first; lesson != nullptr && !counts; lesson = lesson->m_next)
                    counts = involves(*lesson);
                if (!counts)
                    continue;
                if (request.sameTime && referenceCell != nullptr &&
                    (first->m_time.m_start != referenceCell->m_time.m_start ||
                     first->m_time.m_end != referenceCell->m_time.m_end))
                    continue;
                if (request.sameDay && referenceCell != nullptr && !first->m_time.m_obj.IsSame(referenceCell->m_time.m_obj))
                    continue;
                const CGridCellIndices indices(row, col, index, false, block.m_span.left, block.m_span.top,
                                               block.m_span.right, block.m_span.bottom);
                // The flag is true for the reference block alone, recognised by its address, so it
                // stands out among the ranges found.
                ranges.AddTail(CGridCellRange(indices, &block == reference));
            }
        }
    }
    // Set in one call even if nothing was found; without keep, the grid then receives an empty
    // selection.
    grid->SetSelection(ranges, true, 0, nullptr);
}
