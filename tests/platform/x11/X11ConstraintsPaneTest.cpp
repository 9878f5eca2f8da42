// The side pane's Constraints tab on the program's sample, on the virtual X server and driven by
// xdotool as a user drives it: in the automatic mode the teachers' constraint values are listed, a
// typed maximum reaches the document's instance as one step that Ctrl+Z takes back, and a value the
// check refuses shows its balloon on the display and changes nothing.

#include "controls/CtrlTip.h"
#include "controls/CtrlButton.h"
#include "controls/caption/CtrlCaption.h"
#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "engine/constraints/ConstInstance.h"
#include "engine/constraints/Instances.h"
#include "foundation/data/ObjKinds.h"
#include "grid/cells/GridCells.h"
#include "platform/ui/windows/WindowState.h"
#include "tests/platform/x11/PaneDocumentTest.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "views/VantorView.h"
#include "views/bars/VantorBarTab.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/VantorBarConstraints.h"
#include "views/panes/VantorBarConstraintsList.h"
#include "views/panes/VantorBarMiniEngine.h"
#include "views/panes/VantorPaneCreators.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace x11::test;

namespace {

constexpr UINT kConstraintsTeacherButton = 2577;

CVantorBarConstraints* g_constraintsPane = nullptr;

std::unique_ptr<CVantorSidePanePane> MakeNotedConstraintsPane(CVantorView& view)
{
    std::unique_ptr<CVantorSidePanePane> pane = MakeVantorBarConstraints(view);
    g_constraintsPane = dynamic_cast<CVantorBarConstraints*>(pane.get());
    return pane;
}

// The document window of the program's thread, with the side pane, the mode strip and the solver pane
// the program gives it.
class X11ConstraintsPaneTest : public PaneDocumentTest {
protected:
    X11ConstraintsPaneTest()
    {
        m_viewCreators.modeStrip = &CreateModeStrip;
        m_paneCreators.constraints = &MakeNotedConstraintsPane;
        // The automatic mode needs the solver pane's engine; its notice, a balloon of its own, stays away.
        m_paneCreators.solver = &CreateSolverPane;
    }
    ~X11ConstraintsPaneTest() override
    {
        CloseDocument();
        g_constraintsPane = nullptr;
    }

    // The first data row whose first tree column names the object; -1 for none.
    static int RowNamed(CVantorBarConstraintsList& list, const CString& name)
    {
        for (int row = CVantorBarConstraintsList::kFirstDataRow; row <= list.GetRowCount(); ++row) {
            CString text = list.GetCells().GetValue(row, list.GetFirstTreeColumn());
            text.Trim();
            if (text == name)
                return row;
        }
        return -1;
    }
    static POINT CellCentre(CVantorBarConstraintsList& list, int row, int col)
    {
        CRect cell = list.CalcRectFromRowCol(row, col);
        list.ClientToScreen(&cell);
        return cell.CenterPoint();
    }
    // A top-level window of the display lies at the rectangle.
    static bool DisplayShowsWindowAt(const CRect& rect)
    {
        const std::string geometry = std::to_string(rect.Width()) + "x" + std::to_string(rect.Height()) + "+"
                                     + std::to_string(rect.left) + "+" + std::to_string(rect.top);
        return RunCommand("xwininfo -root -children").output.find(geometry) != std::string::npos;
    }
};

TEST_F(X11ConstraintsPaneTest, ATypedMaximumIsOneStepThatCtrlZTakesBackAndARefusedValueShowsItsBalloon)
{
    if (!Needed("xdotool") || !Needed("xwininfo"))
        GTEST_SKIP() << "xdotool drives the panes and xwininfo finds the balloon (tools/apt-packages.txt)";
    const std::filesystem::path sample =
        std::filesystem::path(VANTOR_PROGRAM).parent_path() / "Sample" / "High School" / "High School Week.plorx8";
    std::filesystem::copy_file(sample, m_folder.Native("Week.plorx8"));
    CVantorView* const view = Open(m_folder.Path(L"Week.plorx8").c_str());
    ASSERT_NE(view, nullptr);
    auto* const strip = dynamic_cast<CVantorBarTab*>(view->m_pModeBar.get());
    auto* const sidePane = dynamic_cast<CVantorBarActivitiesObjects*>(view->m_pObjectsBar.get());
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(sidePane, nullptr);
    ASSERT_NE(g_constraintsPane, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(strip->m_automatic.m_hWnd) != FALSE; }, kPanePatience));

    ASSERT_TRUE(ClickUntil([&] {
        CRect button;
        strip->m_automatic.GetWindowRect(&button);
        return button.CenterPoint();
    }, [&] { return view->GetScheduleMode() == CVantorThreadView::kModeAutomatic; }))
        << "the Automatic button switches the view's mode";
    // The strip holds the tabs of the panes made, in their order.
    int position = 0;
    for (int tab = 0; tab < CVantorBarActivitiesObjects::kTabConstraints; ++tab)
        position += sidePane->HasTab(tab) ? 1 : 0;
    ASSERT_TRUE(ClickUntil([&] { return sidePane->m_tabs.GetTabScreenRect(position).CenterPoint(); },
        [&] { return IsWindowVisible(g_constraintsPane->m_hWnd) != FALSE; }));

    CCtrlCaption& caption = g_constraintsPane->m_caption;
    CCtrlButton* const teacherButton = caption.GetButton(kConstraintsTeacherButton);
    ASSERT_NE(teacherButton, nullptr);
    ASSERT_TRUE(ClickUntil([&] {
        CRect teachers;
        teacherButton->GetWindowRect(&teachers);
        return teachers.CenterPoint();
    }, [&] { return CInstances::ObjKindOf(g_constraintsPane->GetFilterWord()) == kKindTeacher; }));
    CVantorBarConstraintsList& list = g_constraintsPane->GetList();
    int row = -1;
    ASSERT_TRUE(PumpUntil([&] { return (row = RowNamed(list, L"Music 10")) != -1; }, kPanePatience))
        << "the teacher button lists the teachers";
    const int maximum = list.GetMaxColumn();
    CConstInstance* const instance = list.GetInstanceAt(row, maximum);
    ASSERT_NE(instance, nullptr);
    // The first constraint kind of the pane, whose maximum the sample leaves to be typed.
    const CString stored = instance->GetValues(0, -1).m_strMax;
    ASSERT_NE(stored, L"4");
    CSchedUndo& journal = view->GetDoc()->GetUndo();
    const int steps = journal.GetUndoCount();

    ClickAtPoint(CellCentre(list, row, maximum));
    RunCommand("xdotool sleep 0.2 type 4");
    RunCommand("xdotool sleep 0.2 key Return");
    ASSERT_TRUE(PumpUntil([&] { return instance->GetValues(0, -1).m_strMax == L"4"; }, kPanePatience))
        << "the typed maximum reaches the document's instance";
    EXPECT_EQ(journal.GetUndoCount(), steps + 1) << "as one step";
    EXPECT_TRUE(PumpUntil([&] { return list.GetCells().GetValue(row, maximum) == L"4"; }, kPanePatience));

    RunCommand("xdotool key ctrl+z");
    EXPECT_TRUE(PumpUntil([&] { return instance->GetValues(0, -1).m_strMax == stored; }, kPanePatience))
        << "Ctrl+Z restores the maximum";
    EXPECT_TRUE(PumpUntil([&] {
        const int again = RowNamed(list, L"Music 10");
        return again != -1 && list.GetCells().GetValue(again, maximum) == stored;
    }, kPanePatience)) << "and the list shows it again";

    // A minimum that is no number is refused with its balloon pointing at the cell.
    row = RowNamed(list, L"Music 10");
    ASSERT_NE(row, -1);
    const CString minimum = instance->GetValues(0, -1).m_strMin;
    const POINT at = CellCentre(list, row, list.GetMinColumn());
    ClickAtPoint(at);
    RunCommand("xdotool sleep 0.2 type abc");
    RunCommand("xdotool sleep 0.2 key Return");
    HWND tip = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        tip = CCtrlTip::CurrentTipWindow();
        return tip != nullptr && IsWindowVisible(tip);
    }, kPanePatience)) << "the refused value shows its balloon";
    CRect balloon;
    ::GetWindowRect(tip, &balloon);
    EXPECT_TRUE(PumpUntil([&] { return DisplayShowsWindowAt(balloon); }, kPanePatience))
        << "the balloon's window is on the display";
    EXPECT_TRUE(balloon.left <= at.x && at.x <= balloon.right) << "at the cell";
    EXPECT_EQ(instance->GetValues(0, -1).m_strMin, minimum) << "the refused value is not stored";
    EXPECT_EQ(journal.GetUndoCount(), steps) << "and makes no step";
}

}  // namespace
