#include "tests/views/TestTimetableWindow.h"

#include "document/SchedUndo.h"
#include "grid/cell/GridInnerTextCell.h"
#include "grid/cell/GridTextCell.h"
#include "grid/cells/GridCells.h"
#include "model/Obj.h"
#include "schedule/cells/SchedCell.h"
#include "platform/ui/input/KeyState.h"
#include "schedule/conflicts/SchedConflictMessage.h"
#include "tests/document/TestAnsweringMessageWindow.h"
#include "tests/support/mfc/ThreadPump.h"
#include "tests/support/ui/InputScript.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace test {
namespace {

// A lesson of one period in the sample's first tab, and a free position of the same object on
// another day.
struct DragCase {
    CGridRowCol from;
    CGridRowCol to;
    CSchedCell lesson;
};

class VantorViewDragTest : public TimetableWindowTest {
protected:
    void SetUp() override
    {
        const std::filesystem::path copy = m_folder.Native("Sample.plorx8");
        std::filesystem::copy_file(VANTOR_SAMPLE, copy);
        CVantorFileDesc desc(m_folder.Path(L"Sample.plorx8").c_str(), CString(), -1);
        desc.SetPassword(CString());
        m_frame->OpenFile(desc, nullptr);
        DrainMessages();
        m_view = dynamic_cast<CVantorView*>(m_frame->GetView());
        ASSERT_NE(m_view, nullptr);
        m_grid = m_view->m_gridView.GetGrid();
        m_browse = m_view->GetTabBrowse(0);
        ASSERT_NE(m_grid, nullptr);
        ASSERT_NE(m_browse, nullptr);
        m_grid->UpdateWindow();
    }
    // The pointer leaves where the next test's windows come.
    void TearDown() override
    {
        MoveTo(CPoint(0, 0));
        PumpUntilIdle();
    }

    bool IsBody(const CGridRowCol& cell) const
    {
        return cell.m_nRow >= m_grid->GetFixedRowCount() && cell.m_nCol >= m_grid->GetFixedColCount();
    }
    bool IsSinglePosition(const CGridRowCol& cell) const
    {
        const CGridBase::CMergedCells block = m_grid->GetMergedRange(cell);
        return block.m_first == cell && block.m_last == cell;
    }

    std::optional<DragCase> FindCase() const
    {
        for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(); ++row) {
            for (int col = m_grid->GetFixedColCount(); col < m_grid->GetColCount(); ++col) {
                const CSchedCellPtr lessons = m_view->GetGridPositionCells(*m_browse, row, col);
                if (!lessons.IsSingle() || !IsSinglePosition(CGridRowCol(row, col)))
                    continue;
                // The same period of another day: the next line across the days.
                for (const CGridRowCol to : {CGridRowCol(row, col + 1), CGridRowCol(row + 1, col)}) {
                    if (to.m_nRow >= m_grid->GetRowCount() || to.m_nCol >= m_grid->GetColCount() || !IsBody(to)
                        || !m_view->GetGridPositionCells(*m_browse, to.m_nRow, to.m_nCol).IsEmpty()
                        || m_view->GetCellDay(m_grid, to.m_nRow, to.m_nCol).IsSame(m_view->GetCellDay(m_grid, row, col)))
                        continue;
                    return DragCase{CGridRowCol(row, col), to, *lessons.GetFirst()};
                }
            }
        }
        return std::nullopt;
    }
    CPoint ScreenPoint(CPoint client) const
    {
        m_grid->ClientToScreen(&client);
        return client;
    }
    CPoint CellPoint(const CGridRowCol& cell, CPoint offset) const
    {
        return CPoint(m_grid->GetColLeft(cell.m_nCol) + offset.x, m_grid->GetRowTop(cell.m_nRow) + offset.y);
    }
    // The lesson's activity at the time, as the document has it.
    bool HasLessonAt(const CSchedCell& lesson, const CSchedTime& time) const
    {
        const CSchedCellPtr cells =
            m_view->GetCellsOfTime(*m_browse, time, m_browse->m_objects).SelectByObject(lesson.m_activity);
        return !cells.IsEmpty();
    }
    bool GridShowsActivity(const CGridRowCol& cell, const CDataObj& activity) const
    {
        const CGridTextCell* const text = m_grid->GetCell(cell.m_nRow, cell.m_nCol, false);
        for (POSITION at = text != nullptr ? text->m_innerCells.GetHeadPosition() : nullptr; at != nullptr;) {
            const CGridInnerTextCell& block = text->m_innerCells.GetNext(at);
            if (block.m_cells.GetFirst() != nullptr && block.m_cells.GetFirst()->m_activity.IsSame(activity))
                return true;
        }
        return false;
    }
    CSchedTime TimeOf(const CGridRowCol& cell) const
    {
        CSchedTime time;
        EXPECT_TRUE(m_view->GetCellTime(m_grid, cell.m_nRow, cell.m_nCol, time));
        return time;
    }

    // Clicked to select it, then pressed on its handle: the screen point of the press.
    CPoint PressOnHandle(const DragCase& drag)
    {
        Click(ScreenPoint(CellPoint(drag.from, CPoint(6, 6))));
        PumpUntilIdle();
        m_grid->UpdateWindow();
        const CRect handle = m_grid->GetHandleRect();
        EXPECT_FALSE(handle.IsRectEmpty());
        const CPoint press = ScreenPoint(handle.CenterPoint());
        MoveTo(press);
        PumpUntilIdle();
        Press(press);
        PumpUntilIdle();
        EXPECT_TRUE(m_view->m_bDragging);
        return press;
    }
    // Where the pointer puts the lesson at the target position.
    CPoint AtTarget(const DragCase& drag, CPoint press) const
    {
        const CPoint to = CellPoint(drag.to, CPoint());
        const CPoint from = CellPoint(drag.from, CPoint());
        return CPoint(press.x + to.x - from.x, press.y + to.y - from.y);
    }
    void ReleaseAt(CPoint screen)
    {
        MoveTo(screen);
        PumpUntilIdle();
        Release(screen);
        PumpUntilIdle();
        DrainMessages();
    }
    void DragLesson(const DragCase& drag)
    {
        const CPoint press = PressOnHandle(drag);
        const CPoint target = AtTarget(drag, press);
        MoveTo(CPoint((press.x + target.x) / 2, (press.y + target.y) / 2));
        ReleaseAt(target);
    }

    void TypeUndo()
    {
        const HWND top = m_frame->GetSafeHwnd();
        Key(top, {VK_CONTROL, true});
        Tap(top, 'Z');
        Key(top, {VK_CONTROL, false});
        // The accelerators are the frame's pre-translation.
        PumpThroughThread();
        DrainMessages();
    }

    CGridCells* m_grid = nullptr;
    CSchedBrowse* m_browse = nullptr;
    // A move that makes conflicts keeps them.
    AnsweringMessageWindow m_messages{CSchedConflictMessage::kContinueAnswer};
};

TEST_F(VantorViewDragTest, ALessonDraggedToAFreePeriodMovesThereInOneStepThatUndoTakesBack)
{
    const std::optional<DragCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value());
    const CSchedTime before = drag->lesson.m_time;
    const CSchedTime after = TimeOf(drag->to);
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    const int steps = journal.GetUndoCount();

    DragLesson(*drag);
    EXPECT_FALSE(m_view->m_bDragging);
    ASSERT_EQ(journal.GetUndoCount(), steps + 1);
    EXPECT_EQ(journal.GetUndoTitle(), CString(L"Drag and Drop"));
    EXPECT_TRUE(HasLessonAt(drag->lesson, after));
    EXPECT_FALSE(HasLessonAt(drag->lesson, before));
    EXPECT_TRUE(GridShowsActivity(drag->to, drag->lesson.m_activity));
    EXPECT_FALSE(GridShowsActivity(drag->from, drag->lesson.m_activity));

    TypeUndo();
    EXPECT_EQ(journal.GetUndoCount(), steps);
    EXPECT_TRUE(HasLessonAt(drag->lesson, before));
    EXPECT_FALSE(HasLessonAt(drag->lesson, after));
    EXPECT_TRUE(GridShowsActivity(drag->from, drag->lesson.m_activity));
    EXPECT_FALSE(GridShowsActivity(drag->to, drag->lesson.m_activity));
}

// The copy gives its activity a lesson too many: the new-conflicts message asks, and the answer
// decides whether the copy stays.
TEST_F(VantorViewDragTest, ACtrlDragLeavesTheLessonAndPlacesACopyThatTheConflictsAnswerKeepsOrTakesBack)
{
    const std::optional<DragCase> drag = FindCase();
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
        EXPECT_TRUE(HasLessonAt(drag->lesson, drag->lesson.m_time));
        EXPECT_EQ(HasLessonAt(drag->lesson, TimeOf(drag->to)), keep);
        EXPECT_TRUE(GridShowsActivity(drag->from, drag->lesson.m_activity));
        EXPECT_EQ(GridShowsActivity(drag->to, drag->lesson.m_activity), keep);
    }
    EXPECT_EQ(journal.GetUndoTitle(), CString(L"Drag and Drop"));
}

// Each ends the drag without a step: the lesson stays where it was, in the document and the grid.
TEST_F(VantorViewDragTest, ADropThatPlacesNothingChangesNothing)
{
    const std::optional<DragCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value());
    CObj* const activity = drag->lesson.m_activity.m_pObj;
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
        EXPECT_TRUE(HasLessonAt(drag->lesson, drag->lesson.m_time));
        EXPECT_FALSE(HasLessonAt(drag->lesson, TimeOf(drag->to)));
        EXPECT_TRUE(GridShowsActivity(drag->from, drag->lesson.m_activity));
        EXPECT_FALSE(GridShowsActivity(drag->to, drag->lesson.m_activity));
    }
}

TEST_F(VantorViewDragTest, APressOnTheHandleOfOnlyFixatedLessonsStartsNoMovingDrag)
{
    const std::optional<DragCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value());
    CGridTextCell* const cell = m_grid->GetCell(drag->from.m_nRow, drag->from.m_nCol, false);
    ASSERT_TRUE(cell != nullptr && !cell->m_innerCells.IsEmpty());
    CSchedCell* const shown = cell->m_innerCells.GetHead().m_cells.GetFirst();
    ASSERT_NE(shown, nullptr);
    shown->m_flags |= CSchedCell::kFixated;
    Click(ScreenPoint(CellPoint(drag->from, CPoint(6, 6))));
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
    EXPECT_TRUE(HasLessonAt(drag->lesson, drag->lesson.m_time));
    EXPECT_TRUE(GridShowsActivity(drag->from, drag->lesson.m_activity));
}

}  // namespace
}  // namespace test
