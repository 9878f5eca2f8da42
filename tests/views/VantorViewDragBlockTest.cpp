// The grid's own block drag on the sample's week: a lesson's block carried with Shift on a range
// handle, previewed snapped to the periods and moved in one "Drag and Drop" step.

#include "tests/views/TestSampleDrag.h"

#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedLessonArray.h"
#include "schedule/conflicts/SchedConflictMessage.h"
#include "tests/document/TestAnsweringMessageWindow.h"

#include <optional>
#include <vector>

namespace test {
namespace {

class VantorViewDragBlockTest : public SampleDragTest {
protected:
    // A move that makes conflicts keeps them.
    AnsweringMessageWindow m_messages{CSchedConflictMessage::kContinueAnswer};

    // The position alone selected, and its block carried as the grid carries it.
    void CarryBlock(const CGridRowCol& cell, CList<CGridInnerTextCell>& carried)
    {
        // Dropping the old selection first makes the clicked position the only one, so the first
        // selected range is the lesson's block. The selection is kept for comparison after an
        // undo.
        m_grid->ClearSelection(false);
        Click(ScreenPoint(CellPoint(cell, CPoint(6, 6))));
        PumpUntilIdle();
        m_grid->CollectInnerCells(m_grid->GetFirstSelectedRange(), carried, false, true);
        m_carriedSelection = m_grid->GetSelection();
    }
    CGridCellRanges m_carriedSelection;
    // The range of the minutes on the day, on the line of the lesson's object.
    CGridCellRange TargetRange(const CDataObj& day, int start, int end) const
    {
        // Uses the first object of the browse. The minutes become a rectangle inside that object's
        // day, then a range in grid units, so a target may begin or end within a period.
        const CDataObj object = m_browse->m_objects.GetAt(0);
        return CGridCellRange::Units(m_view->MakeTimeRect(m_grid, m_view->GetObjectDayRect(m_grid, object, day), start, end));
    }
    // The block carried from the lesson to the range and let go there, as the grid's loop tells it;
    // the preview of the last move into result.
    void MoveBlock(const CGridRowCol& from, const CGridCellRange& to, CList<CGridInnerTextCell>& result)
    {
        // Calls the view's begin, move and end handlers directly, without mouse input. What the
        // move writes into result is what the end is given to place, so a caller can check the
        // preview and the schedule against each other.
        CList<CGridInnerTextCell> carried;
        CarryBlock(from, carried);
        EXPECT_FALSE(carried.IsEmpty());
        m_view->OnDragBegin(m_grid, carried);
        m_view->OnDragMove(m_grid, carried, result, to, m_grid->GetFirstSelectedRange());
        m_view->OnDragEnd(m_grid, result);
        DrainMessages();
    }
    CSchedCellPtr LessonsOf(const CDataObj& activity, const CSchedTime& time) const
    {
        // Looks the lessons up by time among the browse's objects and keeps those of the activity,
        // so a count is not disturbed by other lessons at that time.
        return m_view->GetCellsOfTime(*m_browse, time, m_browse->m_objects).SelectByObject(activity);
    }
    CSchedUndo& Journal() const { return m_view->GetDoc()->GetUndo(); }
};

TEST_F(VantorViewDragBlockTest, ABlockMovedToAFreePeriodTakesOneStepThatUndoTakesBackWithTheSelection)
{
    const std::optional<LessonCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value());
    const CSchedTime before = drag->cell.m_time;
    const CSchedTime after = TimeOf(drag->free);
    CList<CGridInnerTextCell> preview;
    MoveBlock(drag->lesson, TargetRange(after.m_obj, after.m_start, after.m_end), preview);
    ASSERT_EQ(preview.GetCount(), 1);
    // The previewed time must equal the free period exactly, which shows the snapping before
    // anything is checked in the schedule.
    EXPECT_EQ(preview.GetHead().m_cells.GetFirst()->m_time, after);
    ASSERT_EQ(Journal().GetUndoCount(), 1);
    EXPECT_EQ(Journal().GetUndoTitle(), CString(L"Drag and Drop"));
    EXPECT_TRUE(HasLessonAt(drag->cell, after));
    EXPECT_FALSE(HasLessonAt(drag->cell, before));
    EXPECT_TRUE(GridShowsActivity(drag->free, drag->cell.m_activity));

    // Undo has to restore three things: the lesson's time, the text on the grid and the selection
    // as it was when the block was picked up.
    TypeUndo();
    EXPECT_EQ(Journal().GetUndoCount(), 0);
    EXPECT_TRUE(HasLessonAt(drag->cell, before));
    EXPECT_FALSE(HasLessonAt(drag->cell, after));
    EXPECT_TRUE(GridShowsActivity(drag->lesson, drag->cell.m_activity));
    EXPECT_TRUE(m_grid->GetSelection() == m_carriedSelection);
}

TEST_F(VantorViewDragBlockTest, ShiftOnTheEndHandleStretchesTheLessonOverTheNextPeriodInOneStep)
{
    // A lesson alone at its position whose next period the same day is free.
    std::optional<CGridRowCol> lesson;
    std::optional<CGridRowCol> next;
    // Both results are set together, and the loops stop as soon as a lesson is found.
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount() && !lesson; ++row) {
        for (int col = m_grid->GetFixedColCount(); col < m_grid->GetColCount() && !lesson; ++col) {
            const CSchedCellPtr cells = m_view->GetGridPositionCells(*m_browse, row, col);
            if (!cells.IsSingle() || cells.GetFirst()->IsBlocked() || !IsSinglePosition(CGridRowCol(row, col)))
                continue;
            // Periods may run down the rows or across the columns, so the position below is tried
            // first, then the one to the right. The day must match, because a neighbour on another
            // day is not the next period. Once next is set the second candidate is skipped.
            for (const CGridRowCol after : {CGridRowCol(row + 1, col), CGridRowCol(row, col + 1)}) {
                if (!next && IsBody(after) && IsSinglePosition(after)
                    && m_view->GetGridPositionCells(*m_browse, after.m_nRow, after.m_nCol).IsEmpty()
                    && m_view->GetCellDay(m_grid, after.m_nRow, after.m_nCol).IsSame(m_view->GetCellDay(m_grid, row, col))) {
                    lesson = CGridRowCol(row, col);
                    next = after;
                }
            }
        }
    }
    ASSERT_TRUE(lesson.has_value());
    // Copied by value, as the pointer comes from a temporary list and the drag is about to change
    // the schedule.
    const CSchedCell held = *m_view->GetGridPositionCells(*m_browse, lesson->m_nRow, lesson->m_nCol).GetFirst();
    CList<CGridInnerTextCell> carried;
    CarryBlock(*lesson, carried);
    m_grid->UpdateWindow();
    // The handle wanted is on the side facing the next period: edge 3 when that lies in a lower
    // row, edge 2 when it lies to the right.
    const int wanted = next->m_nRow > lesson->m_nRow ? 3 : 2;
    const CRect block = m_grid->GetRangeRect(m_grid->GetFirstSelectedRange(), false);
    std::optional<CPoint> handle;
    // Tries each pixel of the block and 8 around it, and takes the first that hits the wanted edge
    // and no arrow.
    for (int y = block.top - 8; y <= block.bottom + 8 && !handle; ++y) {
        for (int x = block.left - 8; x <= block.right + 8 && !handle; ++x) {
            int arrow = -1;
            int edge = -1;
            if (m_grid->HitTestHandles(x, y, &arrow, &edge) && arrow == -1 && edge == wanted)
                handle = CPoint(x, y);
        }
    }
    ASSERT_TRUE(handle.has_value());
    // Away from the tab, whose hover would arm the lesson drag instead.
    m_grid->SetOwnerClicks(false, false);
    const CPoint press = ScreenPoint(*handle);
    // The distance between the same point of both cells. The target goes a quarter further: with a
    // step of 40 pixels down the pointer ends 50 below the press, so the edge is carried past the
    // next period's end.
    const CSize step = CellPoint(*next, CPoint()) - CellPoint(*lesson, CPoint());
    const CPoint target = press + step + CSize(step.cx / 4, step.cy / 4);
    const HWND top = m_frame->GetSafeHwnd();
    // Shift goes down before the button and comes up after its release, so it is held for the
    // whole drag.
    Key(top, {VK_SHIFT, true});
    Press(press);
    MoveTo(press + CSize(step.cx / 2, step.cy / 2));
    MoveTo(target);
    Release(target);
    PumpUntilIdle();
    Key(top, {VK_SHIFT, false});
    DrainMessages();

    EXPECT_EQ(Journal().GetUndoCount(), 1);
    EXPECT_EQ(Journal().GetUndoTitle(), CString(L"Drag and Drop"));
    // Stretching keeps the lesson at its old period and adds the next one, whereas a move would
    // leave the old period empty.
    EXPECT_TRUE(HasLessonAt(held, held.m_time));
    EXPECT_TRUE(HasLessonAt(held, TimeOf(*next)));
    TypeUndo();
    EXPECT_TRUE(HasLessonAt(held, held.m_time));
    EXPECT_FALSE(HasLessonAt(held, TimeOf(*next)));
}

TEST_F(VantorViewDragBlockTest, ALessonStartingInTheMiddleOfAPeriodIsPlacedOnePiecePerPeriodCutToTheRange)
{
    const std::optional<LessonCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value());
    const CSchedTime free = TimeOf(drag->free);
    const CSchedLessonArray* const periods = m_view->GetDoc()->GetCellLessonArray(drag->cell, free.m_obj, nullptr);
    ASSERT_NE(periods, nullptr);
    // Starts as an empty range, last before first, which FindLessons fills with the indexes of the
    // periods covered. The period after the first must exist, since the target reaches into it.
    int first = 0;
    int last = -1;
    ASSERT_TRUE(periods->FindLessons(free, first, last));
    ASSERT_LT(first + 1, periods->GetSize());
    // From the middle of the free period to the middle of the next one.
    const int start = (periods->GetStart(first) + periods->GetEnd(first)) / 2;
    // With periods of 8:00 to 9:00 and 9:00 to 10:00 the range is 510 to 570 minutes. It is cut
    // where the periods meet, giving 510 to 540 and 540 to 570; a break between the periods would
    // belong to neither piece.
    const int end = (periods->GetStart(first + 1) + periods->GetEnd(first + 1)) / 2;
    CList<CGridInnerTextCell> preview;
    MoveBlock(drag->lesson, TargetRange(free.m_obj, start, end), preview);

    const std::vector<CSchedTime> pieces{CSchedTime(free.m_obj, start, periods->GetEnd(first)),
                                         CSchedTime(free.m_obj, periods->GetStart(first + 1), end)};
    ASSERT_EQ(preview.GetCount(), 2);
    EXPECT_EQ(preview.GetHead().m_cells.GetFirst()->m_time, pieces[0]);
    EXPECT_EQ(preview.GetTail().m_cells.GetFirst()->m_time, pieces[1]);
    // Each piece must hold exactly one lesson of the activity, and the old time none, all within
    // one undo step.
    for (const CSchedTime& piece : pieces)
        EXPECT_EQ(LessonsOf(drag->cell.m_activity, piece).GetCount(false), 1);
    EXPECT_FALSE(HasLessonAt(drag->cell, drag->cell.m_time));
    EXPECT_EQ(Journal().GetUndoCount(), 1);
}

TEST_F(VantorViewDragBlockTest, MovingOneLessonOfASimultaneouslySetMovesItsPartnersLessonToo)
{
    const std::optional<Pair> pair = ShowPairMember();
    ASSERT_TRUE(pair.has_value());
    const CSchedCellPtr own = m_view->GetGridPositionCells(*m_browse, pair->at.m_nRow, pair->at.m_nCol);
    // Read before the move, because both lessons are later checked to have left this time.
    const CSchedTime before = own.SelectByObject(pair->own->m_selfRef).GetFirst()->m_time;
    // The same period on another day where the teachers are free.
    std::optional<CSchedTime> target;
    // Looks along the row first, for a grid with its days side by side.
    for (int col = m_grid->GetFixedColCount(); col < m_grid->GetColCount() && !target; ++col) {
        const CGridRowCol cell(pair->at.m_nRow, col);
        if (col != pair->at.m_nCol && IsSinglePosition(cell) && m_view->GetGridPositionCells(*m_browse, cell.m_nRow, col).IsEmpty())
            target = TimeOf(cell);
    }
    // Runs only if the row gave nothing, and covers a grid whose days lie below one another.
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount() && !target; ++row) {
        const CGridRowCol cell(row, pair->at.m_nCol);
        if (row != pair->at.m_nRow && IsSinglePosition(cell) && m_view->GetGridPositionCells(*m_browse, row, cell.m_nCol).IsEmpty())
            target = TimeOf(cell);
    }
    ASSERT_TRUE(target.has_value());
    CSchedTime moved = *target;
    // The lesson keeps its length whatever the target period's is: 8:00 to 9:30 moved to a start
    // of 10:00 ends at 11:30.
    moved.m_end = moved.m_start + (before.m_end - before.m_start);
    CList<CGridInnerTextCell> preview;
    MoveBlock(pair->at, TargetRange(moved.m_obj, moved.m_start, moved.m_end), preview);

    EXPECT_EQ(Journal().GetUndoCount(), 1);
    CSchedSchedules& schedules = m_view->GetDoc()->GetSchedules();
    // Asks the document's schedules instead of the grid, so the partner's lesson is found even if
    // the browse does not show it.
    const auto placedAt = [&schedules](const CObj& activity, const CSchedTime& time) {
        return !schedules.GetCells(activity.m_selfRef, time, CSchedCellQuery()).IsEmpty();
    };
    EXPECT_TRUE(placedAt(*pair->own, moved));
    EXPECT_TRUE(placedAt(*pair->partner, moved));
    EXPECT_FALSE(placedAt(*pair->own, before));
    EXPECT_FALSE(placedAt(*pair->partner, before));
}

TEST_F(VantorViewDragBlockTest, ADropThatPlacesNothingLeavesTheLessonsWhereTheyWereWithoutAStep)
{
    const std::optional<LessonCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value());
    const CSchedTime after = TimeOf(drag->free);
    CObj* const activity = drag->cell.m_activity.m_pObj;
    ASSERT_NE(activity, nullptr);

    // Deleted by another window while it was carried.
    CList<CGridInnerTextCell> carried;
    CarryBlock(drag->lesson, carried);
    m_view->OnDragBegin(m_grid, carried);
    CList<CGridInnerTextCell> result;
    m_view->OnDragMove(m_grid, carried, result, TargetRange(after.m_obj, after.m_start, after.m_end),
                       m_grid->GetFirstSelectedRange());
    // Set between the last move and the drop, so the preview is already made and only the end of
    // the drag can notice it. The flag is cleared before the messages are drained, so the refresh
    // finds the activity present again.
    activity->m_deleted = true;
    m_view->OnDragEnd(m_grid, result);
    activity->m_deleted = false;
    DrainMessages();
    EXPECT_EQ(Journal().GetUndoCount(), 0);
    EXPECT_TRUE(HasLessonAt(drag->cell, drag->cell.m_time));
    EXPECT_FALSE(HasLessonAt(drag->cell, after));
    EXPECT_TRUE(GridShowsActivity(drag->lesson, drag->cell.m_activity));
    EXPECT_FALSE(GridShowsActivity(drag->free, drag->cell.m_activity));

    // Refused by the document: the removal is taken back with the step.
    CList<CGridInnerTextCell> again;
    CarryBlock(drag->lesson, again);
    m_view->OnDragBegin(m_grid, again);
    // This list is made by hand and goes straight to the end of the drag, without a move that
    // would fit it to the periods.
    CList<CGridInnerTextCell> nowhere;
    CGridInnerTextCell refused(carried.GetHead());
    CSchedCell outside(drag->cell);
    // The time ends at 500, before its start at 600, so the document has no place for it. The rest
    // of the block is copied from the real lesson, which leaves the time as the reason for the
    // refusal.
    outside.m_time = CSchedTime(drag->cell.m_time.m_obj, 600, 500);
    refused.m_cells = CSchedCellPtr(outside, false);
    nowhere.AddTail(refused);
    m_view->OnDragEnd(m_grid, nowhere);
    DrainMessages();
    // By then the lesson may have been removed from its old place, so finding it there, in the
    // schedule and on the grid, shows that the removal was taken back.
    EXPECT_TRUE(HasLessonAt(drag->cell, drag->cell.m_time));
    EXPECT_TRUE(GridShowsActivity(drag->lesson, drag->cell.m_activity));
}

TEST_F(VantorViewDragBlockTest, AGridWithoutABrowseIsLeftAlone)
{
    const std::optional<LessonCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value());
    CList<CGridInnerTextCell> carried;
    CarryBlock(drag->lesson, carried);
    // This grid was never built by the view, so no browse belongs to it. All three handlers have
    // to cope with that.
    CGridCells bare;
    m_view->OnDragBegin(&bare, carried);
    CList<CGridInnerTextCell> result;
    m_view->OnDragMove(&bare, carried, result, m_grid->GetFirstSelectedRange(), m_grid->GetFirstSelectedRange());
    EXPECT_TRUE(result.IsEmpty());
    // The end is given a list that does hold a lesson, so the unchanged schedule and the empty
    // journal do not merely come from having nothing to place.
    m_view->OnDragEnd(&bare, carried);
    EXPECT_EQ(Journal().GetUndoCount(), 0);
    EXPECT_TRUE(HasLessonAt(drag->cell, drag->cell.m_time));
}

}  // namespace
}  // namespace test
