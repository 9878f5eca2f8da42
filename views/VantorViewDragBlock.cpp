// The grid's own block drag: a press with Shift or the right button on a range handle carries the
// selected block with the pointer; the view shows its lessons where they would be placed and moves
// them there in one undoable step.

#include "views/VantorView.h"

#include "document/VantorDoc.h"
#include "grid/cells/GridCells.h"
#include "model/ObjSet.h"
#include "schedule/cells/SchedLessonArray.h"
#include "views/VantorGridJob.h"

#include <algorithm>

namespace {

// The Simultaneously set of the lesson's activity; null for none.
const CObjSet* SimultaneousSet(const CSchedCell& lesson)
{
    const auto* const set = dynamic_cast<const CObjSet*>(lesson.GetActivitySet());
    return set != nullptr && set->m_setType == CObjSet::SET_SIMULTANEOUS ? set : nullptr;
}

}  // namespace

CSchedCellPtr CVantorView::GetInnerCellsLessons(const CList<CGridInnerTextCell>& blocks)
{
    CSchedCellPtr lessons(nullptr, true);
    for (POSITION at = blocks.GetHeadPosition(); at != nullptr;)
        lessons.AddCells(blocks.GetNext(at).m_cells.GetFirst());
    return lessons;
}

void CVantorView::OnDragBegin(CGridBase* grid, const CList<CGridInnerTextCell>& carried)
{
    m_blockCells = CSchedCellPtr();
    const CSchedBrowse* const browse = GetFilledBrowse(grid);
    if (browse == nullptr)
        return;
    m_blockCells = GetInnerCellsLessons(carried);
    if (GetCopyWidening())
        AddSimultaneousPartners(m_blockCells);
    m_blockStartRanges = std::make_shared<const CGridCellRanges>(grid->GetSelection());
    const CDataObjs days = m_blockCells.GetFilter().m_days;
    StartFeasibleCellsForCell(*browse, m_blockCells.GetFirst(), &days, nullptr);
}

void CVantorView::OnDragMove(CGridBase* grid, const CList<CGridInnerTextCell>& carried,
                             CList<CGridInnerTextCell>& result, CGridCellRange range, CGridCellRange /*previous*/)
{
    const CSchedBrowse* const browse = GetFilledBrowse(grid);
    if (browse == nullptr || m_pDoc == nullptr)
        return;
    const CRect units = grid->GetRangeUnits(range);
    const CSchedFilter to = GetTimeRectFilter(grid, units);
    if (to.m_times.IsEmpty())
        return;
    const CSchedTime target = to.m_times.GetHead();
    for (POSITION at = carried.GetHeadPosition(); at != nullptr;) {
        const CGridInnerTextCell& block = carried.GetNext(at);
        for (const CSchedCell* lesson = block.m_cells.GetFirst(); lesson != nullptr; lesson = lesson->m_next)
            AddBlockPreview(grid, *browse, block, *lesson, target, units, result);
    }
}

void CVantorView::AddBlockPreview(CGridBase* grid, const CSchedBrowse& browse, const CGridInnerTextCell& block,
                                  const CSchedCell& lesson, const CSchedTime& target, const CRect& range,
                                  CList<CGridInnerTextCell>& result)
{
    // On the line of the block's object, at the target's day: the range alone would keep the source's
    // day where the layout packs the day into the time axis.
    const CDataObjs objects = GetMergedCellObjects(grid, block.m_span.left, block.m_span.top);
    const CRect line = objects.IsEmpty() ? range : GetObjectDayRect(grid, objects.GetAt(0), target.m_obj);
    const auto add = [&](const CSchedTime& time) {
        CGridInnerTextCell piece(block);
        CSchedCell moved(lesson);
        moved.m_time = time;
        moved.m_next = nullptr;
        piece.m_cells = CSchedCellPtr(moved, false);
        piece.m_span = MakeTimeRect(grid, line, time.m_start, time.m_end);
        RefreshDraggedCellTimes(browse, piece);
        result.AddTail(piece);
    };
    const CSchedLessonArray* const periods = m_pDoc->GetCellLessonArray(lesson, target.m_obj, nullptr);
    int first = 0;
    int last = -1;
    if (periods == nullptr || !periods->FindLessons(target, first, last)) {
        add(target);
        return;
    }
    // One piece per period that the target overlaps, each cut to the target.
    for (int index = first; index <= last; ++index) {
        const CSchedTime piece(target.m_obj, std::max(periods->GetStart(index), static_cast<int>(target.m_start)),
                               std::min(periods->GetEnd(index), static_cast<int>(target.m_end)));
        if (piece.IsValid())
            add(piece);
    }
}

void CVantorView::OnDragEnd(CGridBase* grid, const CList<CGridInnerTextCell>& result)
{
    CSchedCellPtr moved = m_blockCells;
    m_blockCells = CSchedCellPtr();
    CSchedBrowse* const browse = GetFilledBrowse(grid);
    CGridCells* const cells = FindLiveGrid(grid->GetSafeHwnd());
    if (browse == nullptr || cells == nullptr || m_pDoc == nullptr)
        return;
    EndFeasibleDisplay();
    // A Simultaneously set moves as a whole: each member's lessons take the new time.
    const CSchedCellPtr dropped = GetInnerCellsLessons(result);
    CSchedCellPtr placed(nullptr, true);
    for (const CSchedCell* lesson = dropped.GetFirst(); lesson != nullptr; lesson = lesson->m_next) {
        const CObjSet* const set = SimultaneousSet(*lesson);
        if (set == nullptr) {
            placed.AddCell(*lesson);
            continue;
        }
        for (const CSchedCell* member = moved.GetFirst(); member != nullptr; member = member->m_next) {
            if (SimultaneousSet(*member) != set)
                continue;
            CSchedCell partner(*member);
            partner.m_time = lesson->m_time;
            placed.AddCell(partner);
        }
    }
    // The grid left the block where the pointer let go: a drop that changed nothing shows it again.
    if (!PlaceMovedLessons(*cells, *browse, moved, placed, m_blockStartRanges, false) && cells->m_pCurrentBrowse != nullptr)
        UpdateGrid(*cells->m_pCurrentBrowse, CGridJob::kRedrawAll);
}
