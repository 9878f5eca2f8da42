// The caption strip of the sample's timetable on the virtual X server, driven by xdotool as a user
// drives it: the Teachers button shows the teachers' drop-down, a teacher clicked in its tree shows
// that teacher's week, Alt+Down and Alt+Up step to the next and the previous teacher, the grid on the
// server each time as the layer composes it, and a lesson of the teacher shown moves by a drag in one
// step that Ctrl+Z takes back.

#include "controls/CtrlButton.h"
#include "controls/caption/CtrlCaption.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/tree/CtrlTree.h"
#include "controls/tree/CtrlTreeControls.h"
#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "schedule/cells/SchedCell.h"
#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/PaneDocumentTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace x11::test;

namespace {

constexpr UINT kTeachersButtonId = 20404;
constexpr UINT kTeachersDropId = 20414;

// The sample opened in the program's document window, on the test's display.
class X11CaptionChoiceTest : public PaneDocumentTest {
protected:
    ~X11CaptionChoiceTest() override { CloseDocument(); }

    CVantorView* OpenSample()
    {
        const std::filesystem::path sample =
            std::filesystem::path(VANTOR_PROGRAM).parent_path() / "Sample" / "High School" / "High School Week.plorx8";
        std::filesystem::copy_file(sample, m_folder.Native("Sample.plorx8"));
        return Open(m_folder.Path(L"Sample.plorx8").c_str());
    }

    // The tab shows the teacher alone, each lesson of its grid one of the teacher's, and the server
    // shows the grid as composed.
    static bool ShowsTeacher(CVantorView& view, const CDataObj& teacher)
    {
        const CSchedBrowse* const browse = view.GetTabBrowse(0);
        CGridCells* const grid = view.m_gridView.GetGrid();
        if (browse == nullptr || grid == nullptr || !(browse->m_objects == teacher) || grid->IsBodyEmpty())
            return false;
        for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row)
            for (int col = grid->GetFixedColCount(); col < grid->GetColCount(); ++col) {
                const CSchedCellPtr lessons = view.GetGridPositionCells(*browse, row, col);
                for (const CSchedCell* lesson = lessons.GetFirst(); lesson != nullptr; lesson = lesson->m_next)
                    if (!lesson->IsBlocked() && lesson->GetObjects(kKindTeacher).Find(teacher) < 0)
                        return false;
            }
        RECT placed{};
        GetWindowRect(grid->m_hWnd, &placed);
        return ShowsAsComposed(placed);
    }

    const CCtrlTreeControls m_treeControls;
};

TEST_F(X11CaptionChoiceTest, ATeacherClickedInTheTeachersDropDownShowsItsWeekAltDownAndUpStepThroughTheTeachersAndALessonMovesByADrag)
{
    if (!Needed("xdotool"))
        GTEST_SKIP() << "xdotool drives the caption strip (tools/apt-packages.txt)";
    CVantorView* const view = OpenSample();
    ASSERT_NE(view, nullptr);
    CDataObjs teachers;
    view->GetDoc()->GetSchool()->GetObjs(kKindTeacher)->CollectRefs(teachers, false, true, false, false, true, false);
    ASSERT_GE(teachers.GetCount(), 3);
    CCtrlCaption& caption = view->m_caption;

    CRect button;
    caption.GetButton(kTeachersButtonId)->GetWindowRect(&button);
    ClickAtPoint(button.CenterPoint());
    CCtrlDrop* const drop = caption.GetDrop(kTeachersDropId);
    ASSERT_NE(drop, nullptr);
    ASSERT_TRUE(PumpUntil([&] {
        return (view->GetTabBrowse(0)->m_viewKind & 0xFFFF) == kKindTeacher && IsWindowVisible(drop->GetField().m_hWnd);
    }, kPanePatience)) << "the Teachers button shows the teachers' drop-down";

    CRect field;
    drop->GetField().GetWindowRect(&field);
    ClickAtPoint(field.CenterPoint());
    auto* const tree = dynamic_cast<CCtrlTree*>(caption.GetDropPageWnd(kTeachersDropId));
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return drop->IsDropped() && IsWindowVisible(tree->m_hWnd); }, kPanePatience))
        << "the field drops its tree";
    const auto item = reinterpret_cast<HTREEITEM>(tree->GetDataTree()->GetObjectItem(teachers.GetAt(1).m_pObj));
    ASSERT_NE(item, nullptr);
    const CRect row = tree->GetItemScreenRect(item, true, 0, true);
    ASSERT_FALSE(row.IsRectEmpty()) << "the teacher's row shows";
    // A click on the name chooses the teacher alone.
    const CPoint box(row.left + row.Height() * 3, row.CenterPoint().y);
    ClickAtPoint(box);
    EXPECT_TRUE(PumpUntil([&] { return !drop->IsDropped() && ShowsTeacher(*view, teachers.GetAt(1)); }, kPanePatience))
        << "the chosen teacher's week";
    EXPECT_NE(view->m_browseTabs.GetTabLabel(0).Find(teachers.GetAt(1).GetTextFor(kPropName)), -1);

    RunCommand("xdotool key alt+Down");
    EXPECT_TRUE(PumpUntil([&] { return ShowsTeacher(*view, teachers.GetAt(2)); }, kPanePatience)) << "Alt+Down";
    RunCommand("xdotool key alt+Up alt+Up");
    ASSERT_TRUE(PumpUntil([&] { return ShowsTeacher(*view, teachers.GetAt(0)); }, kPanePatience)) << "Alt+Up twice";

    // One of the teacher's lessons dragged by its handle to the free position of the next day.
    CGridCells* const grid = view->m_gridView.GetGrid();
    const CSchedBrowse& shown = *view->GetTabBrowse(0);
    CGridRowCol lesson(-1, -1);
    for (int rowIndex = grid->GetFixedRowCount(); rowIndex < grid->GetRowCount() && lesson.m_nRow < 0; ++rowIndex)
        for (int col = grid->GetFixedColCount(); col + 1 < grid->GetColCount() && lesson.m_nRow < 0; ++col) {
            const CGridBase::CMergedCells block = grid->GetMergedRange(CGridRowCol(rowIndex, col));
            if (block.m_first == block.m_last && view->GetGridPositionCells(shown, rowIndex, col).IsSingle()
                && view->GetGridPositionCells(shown, rowIndex, col + 1).IsEmpty())
                lesson = CGridRowCol(rowIndex, col);
        }
    ASSERT_GE(lesson.m_nRow, 0) << "a lesson with a free position beside it";
    CPoint cell(grid->GetColLeft(lesson.m_nCol) + 6, grid->GetRowTop(lesson.m_nRow) + 6);
    grid->ClientToScreen(&cell);
    ClickAtPoint(cell);
    ASSERT_TRUE(PumpUntil([&] { return !grid->GetHandleRect().IsRectEmpty(); }, kPanePatience)) << "the handle shows";
    CPoint from = grid->GetHandleRect().CenterPoint();
    grid->ClientToScreen(&from);
    const CPoint to = from + CPoint(grid->GetColLeft(lesson.m_nCol + 1) - grid->GetColLeft(lesson.m_nCol), 0);
    RunCommand("xdotool mousemove " + std::to_string(from.x) + " " + std::to_string(from.y) + " sleep 0.2 mousedown 1"
               + " sleep 0.2 mousemove " + std::to_string((from.x + to.x) / 2) + " " + std::to_string(to.y)
               + " sleep 0.2 mousemove " + std::to_string(to.x) + " " + std::to_string(to.y) + " sleep 0.2 mouseup 1");
    const CSchedUndo& journal = view->GetDoc()->GetUndo();
    ASSERT_TRUE(PumpUntil([&] { return journal.GetUndoCount() == 1; }, kPanePatience)) << "the drop is one step";
    EXPECT_TRUE(PumpUntil([&] { return view->GetGridPositionCells(shown, lesson.m_nRow, lesson.m_nCol + 1).IsSingle(); },
                          kPanePatience));
    RunCommand("xdotool key ctrl+z");
    EXPECT_TRUE(PumpUntil([&] {
        return journal.GetUndoCount() == 0 && view->GetGridPositionCells(shown, lesson.m_nRow, lesson.m_nCol).IsSingle();
    }, kPanePatience)) << "Ctrl+Z puts the lesson back";
    EXPECT_TRUE(ShowsTeacher(*view, teachers.GetAt(0)));
}

}  // namespace
