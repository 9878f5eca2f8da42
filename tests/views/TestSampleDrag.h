#pragma once
// For the view's tests that drag lessons of the sample's week with the pointer, as the user does.

#include "app/VantorTutorialCheckPoint.h"
#include "grid/cell/GridInnerTextCell.h"
#include "grid/cell/GridTextCell.h"
#include "grid/cells/GridCells.h"
#include "schedule/cells/SchedCell.h"
#include "tests/support/mfc/ThreadPump.h"
#include "tests/support/ui/InputScript.h"
#include "tests/views/TestSampleWeek.h"

#include <vector>

namespace test {

// The tutorial's checkpoints while a test listens.
inline std::vector<CTutorialCheckPoint> g_tutorialCheckPoints;
struct ListeningTutorial {
    ListeningTutorial()
    {
        g_tutorialCheckPoints.clear();
        SetTutorialCheckPointReporter([](const CTutorialCheckPoint& point) { g_tutorialCheckPoints.push_back(point); });
    }
    ~ListeningTutorial() { SetTutorialCheckPointReporter(nullptr); }
    ListeningTutorial(const ListeningTutorial&) = delete;
    ListeningTutorial& operator=(const ListeningTutorial&) = delete;
};

class SampleDragTest : public SampleWeekTest {
protected:
    // The pointer leaves where the next test's windows come.
    void TearDown() override
    {
        MoveTo(CPoint(0, 0));
        PumpUntilIdle();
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

    // Clicked to select it, then pressed on its handle: the screen point of the press. The click
    // comes on a grid without a selection, whose handle no press could start a drag from.
    CPoint PressOnHandle(const LessonCase& drag)
    {
        m_grid->ClearSelection(false);
        Click(ScreenPoint(CellPoint(drag.lesson, CPoint(6, 6))));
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
    CPoint AtTarget(const LessonCase& drag, CPoint press) const
    {
        const CPoint to = CellPoint(drag.free, CPoint());
        const CPoint from = CellPoint(drag.lesson, CPoint());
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
    void DragLesson(const LessonCase& drag)
    {
        const CPoint press = PressOnHandle(drag);
        const CPoint target = AtTarget(drag, press);
        MoveTo(CPoint((press.x + target.x) / 2, (press.y + target.y) / 2));
        ReleaseAt(target);
    }

};

}  // namespace test
