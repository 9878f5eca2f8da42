#include "tests/views/TestSampleDrag.h"

#include "document/SchedUndo.h"
#include "grid/cell/GridInnerTextCell.h"
#include "grid/cell/GridTextCell.h"
#include "grid/cells/GridCells.h"
#include "model/Obj.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "platform/ui/input/KeyState.h"
#include "schedule/conflicts/SchedConflictMessage.h"
#include "tests/document/TestAnsweringMessageWindow.h"
#include "tests/support/mfc/ThreadPump.h"
#include "tests/support/ui/InputScript.h"

#include <functional>
#include <optional>

namespace test {
namespace {

class VantorViewDragTest : public SampleDragTest {
protected:
    // A move that makes conflicts keeps them.
    AnsweringMessageWindow m_messages{CSchedConflictMessage::kContinueAnswer};
};

TEST_F(VantorViewDragTest, ALessonDraggedToAFreePeriodMovesThereInOneStepThatUndoTakesBack)
{
    const std::optional<LessonCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value());
    const CSchedTime before = drag->cell.m_time;
    const CSchedTime after = TimeOf(drag->free);
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    const int steps = journal.GetUndoCount();

    DragLesson(*drag);
    EXPECT_FALSE(m_view->m_bDragging);
    ASSERT_EQ(journal.GetUndoCount(), steps + 1);
    EXPECT_EQ(journal.GetUndoTitle(), CString(L"Drag and Drop"));
    EXPECT_TRUE(HasLessonAt(drag->cell, after));
    EXPECT_FALSE(HasLessonAt(drag->cell, before));
    EXPECT_TRUE(GridShowsActivity(drag->free, drag->cell.m_activity));
    EXPECT_FALSE(GridShowsActivity(drag->lesson, drag->cell.m_activity));

    TypeUndo();
    EXPECT_EQ(journal.GetUndoCount(), steps);
    EXPECT_TRUE(HasLessonAt(drag->cell, before));
    EXPECT_FALSE(HasLessonAt(drag->cell, after));
    EXPECT_TRUE(GridShowsActivity(drag->lesson, drag->cell.m_activity));
    EXPECT_FALSE(GridShowsActivity(drag->free, drag->cell.m_activity));
}

TEST_F(VantorViewDragTest, TheDroppedLessonIsSelectedWhereItWentAndAgainWhereUndoPutsIt)
{
    const std::optional<LessonCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value());
    auto selectedAt = [this](const CGridRowCol& cell) {
        const CGridCellRanges& selection = m_grid->GetSelection();
        return selection.GetCount() == 1 && selection.GetHead().GetFirstRow() == cell.m_nRow &&
               selection.GetHead().GetFirstCol() == cell.m_nCol;
    };
    DragLesson(*drag);
    EXPECT_TRUE(selectedAt(drag->free));
    TypeUndo();
    EXPECT_TRUE(selectedAt(drag->lesson));
}

// The partner of a Simultaneously set is not shown in its partner's teacher's timetable, yet moves
// along in the same step.
TEST_F(VantorViewDragTest, ADraggedSetMemberTakesItsPartnersLessonAlongInTheSameStep)
{
    const std::optional<Pair> pair = ShowPairMember();
    ASSERT_TRUE(pair.has_value()) << "a language lesson in its teacher's timetable without its partner";
    const CGridRowCol at = pair->at;
    const CSchedTime before = TimeOf(at);
    // The same period of another day, free for the teacher.
    std::optional<CGridRowCol> free;
    for (int row = m_grid->GetFixedRowCount(); !free && row < m_grid->GetRowCount(); ++row) {
        for (int col = m_grid->GetFixedColCount(); !free && col < m_grid->GetColCount(); ++col) {
            CSchedTime time;
            if (m_view->GetCellTime(m_grid, row, col, time) && !time.m_obj.IsSame(before.m_obj)
                && time.m_start == before.m_start && time.m_end == before.m_end
                && m_view->GetGridPositionCells(*m_browse, row, col).IsEmpty())
                free = CGridRowCol(row, col);
        }
    }
    ASSERT_TRUE(free.has_value()) << "the period free for the teacher on another day";
    const CSchedTime after = TimeOf(*free);
    CSchedSchedules& schedules = m_view->GetDoc()->GetSchedules();
    const auto partnerAt = [&](const CSchedTime& time) {
        return !schedules.GetActivityCells(pair->partner, time, false, false, false, false, true).IsEmpty();
    };
    ASSERT_TRUE(partnerAt(before));
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    const int steps = journal.GetUndoCount();

    DragLesson(LessonCase{at, *free, *m_view->GetGridPositionCells(*m_browse, at.m_nRow, at.m_nCol).GetFirst()});
    ASSERT_EQ(journal.GetUndoCount(), steps + 1);
    EXPECT_TRUE(GridShowsActivity(*free, pair->own->m_selfRef));
    EXPECT_TRUE(partnerAt(after)) << "the partner moved with it";
    EXPECT_FALSE(partnerAt(before));

    TypeUndo();
    EXPECT_EQ(journal.GetUndoCount(), steps);
    EXPECT_TRUE(partnerAt(before));
    EXPECT_FALSE(partnerAt(after));
}

// The copy gives its activity a lesson too many: the new-conflicts message asks, and the answer
// decides whether the copy stays.
TEST_F(VantorViewDragTest, ACtrlDragLeavesTheLessonAndPlacesACopyThatTheConflictsAnswerKeepsOrTakesBack)
{
    const std::optional<LessonCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value());
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    const HWND top = m_frame->GetSafeHwnd();
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "continued" : "cancelled");
        AnsweringMessageWindow messages(keep ? CSchedConflictMessage::kContinueAnswer : CSchedConflictMessage::kCancelAnswer);
        Key(top, {VK_CONTROL, true});
        PumpUntilIdle();
        DragLesson(*drag);
        Key(top, {VK_CONTROL, false});
        PumpUntilIdle();
        EXPECT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(journal.GetUndoCount(), keep ? 1 : 0);
        EXPECT_TRUE(HasLessonAt(drag->cell, drag->cell.m_time));
        EXPECT_EQ(HasLessonAt(drag->cell, TimeOf(drag->free)), keep);
        EXPECT_TRUE(GridShowsActivity(drag->lesson, drag->cell.m_activity));
        EXPECT_EQ(GridShowsActivity(drag->free, drag->cell.m_activity), keep);
    }
    EXPECT_EQ(journal.GetUndoTitle(), CString(L"Drag and Drop"));
}

// Each ends the drag without a step: the lesson stays where it was, in the document and the grid.
TEST_F(VantorViewDragTest, ADropThatPlacesNothingChangesNothing)
{
    const std::optional<LessonCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value());
    CObj* const activity = drag->cell.m_activity.m_pObj;
    ASSERT_NE(activity, nullptr);
    const struct {
        const char* name;
        std::function<void(CPoint press)> release;
    } cases[] = {
        {"back where it began",
         [&](CPoint press) {
             MoveTo(AtTarget(*drag, press));
             PumpUntilIdle();
             ReleaseAt(press);
         }},
        {"outside the program's windows", [&](CPoint) { ReleaseAt(CPoint(5000, 5000)); }},
        {"its activity deleted meanwhile by another window",
         [&](CPoint press) {
             activity->m_deleted = true;
             ReleaseAt(AtTarget(*drag, press));
             activity->m_deleted = false;
         }},
    };
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.release(PressOnHandle(*drag));
        EXPECT_FALSE(m_view->m_bDragging);
        EXPECT_EQ(journal.GetUndoCount(), 0);
        EXPECT_TRUE(HasLessonAt(drag->cell, drag->cell.m_time));
        EXPECT_FALSE(HasLessonAt(drag->cell, TimeOf(drag->free)));
        EXPECT_TRUE(GridShowsActivity(drag->lesson, drag->cell.m_activity));
        EXPECT_FALSE(GridShowsActivity(drag->free, drag->cell.m_activity));
    }
}

TEST_F(VantorViewDragTest, APressOnTheHandleOfOnlyFixatedLessonsStartsNoMovingDrag)
{
    const std::optional<LessonCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value());
    CGridTextCell* const cell = m_grid->GetCell(drag->lesson.m_nRow, drag->lesson.m_nCol, false);
    ASSERT_TRUE(cell != nullptr && !cell->m_innerCells.IsEmpty());
    CSchedCell* const shown = cell->m_innerCells.GetHead().m_cells.GetFirst();
    ASSERT_NE(shown, nullptr);
    shown->m_flags |= CSchedCell::kFixated;
    Click(ScreenPoint(CellPoint(drag->lesson, CPoint(6, 6))));
    PumpUntilIdle();
    m_grid->UpdateWindow();
    const CPoint press = ScreenPoint(m_grid->GetHandleRect().CenterPoint());
    MoveTo(press);
    PumpUntilIdle();
    Press(press);
    PumpUntilIdle();
    EXPECT_FALSE(m_view->m_bDragging);
    ReleaseAt(AtTarget(*drag, press));
    EXPECT_EQ(m_view->GetDoc()->GetUndo().GetUndoCount(), 0);
    EXPECT_TRUE(HasLessonAt(drag->cell, drag->cell.m_time));
    EXPECT_TRUE(GridShowsActivity(drag->lesson, drag->cell.m_activity));
}

}  // namespace
}  // namespace test
