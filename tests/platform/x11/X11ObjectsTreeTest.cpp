// The side pane's Resources tab on the program's sample, on the virtual X server and driven by xdotool
// as a user drives it: the tab shows the objects tree, the Teacher kind button lists the teachers, and a
// click on a teacher shows it in the properties pane, a double click in the timetable view.

#include "controls/CtrlButton.h"
#include "controls/tree/CtrlTree.h"
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "tests/platform/x11/PaneDocumentTest.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "views/VantorView.h"
#include "views/bars/VantorBarObjects.h"
#include "views/bars/VantorBarObjectsTree.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/properties/VantorBarMiniProperties.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace x11::test;

namespace {

constexpr UINT kTeacherButton = 2577;

CVantorBarObjects* g_objectsPane = nullptr;

std::unique_ptr<CVantorObjectsPane> MakeNotedObjectsPane(CVantorView& view)
{
    std::unique_ptr<CVantorObjectsPane> pane = MakeVantorBarObjects(view);
    g_objectsPane = dynamic_cast<CVantorBarObjects*>(pane.get());
    return pane;
}

class X11ObjectsTreeTest : public PaneDocumentTest {
protected:
    X11ObjectsTreeTest()
    {
        m_paneCreators.objects = &MakeNotedObjectsPane;
        m_paneCreators.properties = &MakeVantorBarMiniProperties;
    }
    ~X11ObjectsTreeTest() override
    {
        CloseDocument();
        g_objectsPane = nullptr;
    }
};

TEST_F(X11ObjectsTreeTest, ATeachersRowClickedShowsItInThePropertiesPaneAndDoubleClickedInTheView)
{
    if (!Needed("xdotool"))
        GTEST_SKIP() << "xdotool drives the panes (tools/apt-packages.txt)";
    const std::filesystem::path sample =
        std::filesystem::path(VANTOR_PROGRAM).parent_path() / "Sample" / "High School" / "High School Week.plorx8";
    std::filesystem::copy_file(sample, m_folder.Native("Week.plorx8"));
    CVantorView* const view = Open(m_folder.Path(L"Week.plorx8").c_str());
    ASSERT_NE(view, nullptr);
    auto* const sidePane = dynamic_cast<CVantorBarActivitiesObjects*>(view->m_pObjectsBar.get());
    ASSERT_NE(sidePane, nullptr);
    ASSERT_NE(g_objectsPane, nullptr);
    CVantorBarObjectsTree& bar = g_objectsPane->GetTreeBar();

    // The side pane's tabs carry their identity plus one.
    const int resources = sidePane->m_tabs.FindTabByData(
        reinterpret_cast<void*>(static_cast<INT_PTR>(CVantorBarActivitiesObjects::kTabResources + 1)));
    ASSERT_GE(resources, 0);
    // The strip takes clicks once the window has settled on the display.
    ASSERT_TRUE(PumpUntil([&] {
        ClickAtPoint(sidePane->m_tabs.GetTabScreenRect(resources).CenterPoint());
        return PumpUntil([&] { return IsWindowVisible(bar.m_hWnd) != FALSE; }, 1000);
    }, kPanePatience)) << "the Resources tab shows the objects tree";
    CCtrlButton* const teachers = bar.GetCaption().GetButton(kTeacherButton);
    ASSERT_NE(teachers, nullptr);
    CRect button;
    teachers->GetWindowRect(&button);
    ClickAtPoint(button.CenterPoint());
    ASSERT_TRUE(PumpUntil([&] { return bar.IsKindMode() && bar.GetShownKind() == kKindTeacher; }, kPanePatience))
        << "the Teacher button lists the teachers";

    // A teacher's row is in view.
    const CCtrlTree& tree = bar.GetTree();
    HTREEITEM row = nullptr;
    CObj* teacher = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        for (HTREEITEM item = tree.GetFirstDisplayedItem(); item != nullptr; item = CCtrlTree::GetNextDisplayedItem(item, true))
            if (CObj* const obj = tree.GetItemObject(item); obj != nullptr && obj->m_kind == kKindTeacher) {
                row = item;
                teacher = obj;
                return true;
            }
        return false;
    }, kPanePatience)) << "the teachers' rows are in view";

    const auto rowPoint = [&] {
        CRect cell = tree.GetCellRect(row, 0, 0, 0);
        tree.ClientToScreen(&cell);
        return cell.CenterPoint();
    };
    auto* const miniBar = dynamic_cast<CVantorBarMini*>(view->m_pMiniBar.get());
    ASSERT_NE(miniBar, nullptr);
    CVantorMiniBarPage* const properties = miniBar->GetPage(CVantorBarMini::kTabProperties);
    ASSERT_NE(properties, nullptr);
    ClickAtPoint(rowPoint());
    EXPECT_TRUE(PumpUntil([&] {
        const CSchedPropBrowse shown = properties->GetPropBrowse();
        return shown.m_objects.GetCount() == 1 && shown.m_objects.GetAt(0).m_pObj == teacher;
    }, kPanePatience)) << "the properties pane lists the clicked teacher";

    DoubleClickAtPoint(rowPoint());
    EXPECT_TRUE(PumpUntil([&] {
        const CSchedBrowse* const browse = view->GetActiveBrowse();
        return browse != nullptr && (browse->m_viewKind & 0xFFFF) == kKindTeacher && browse->m_objects.GetCount() == 1
            && browse->m_objects.GetAt(0).m_pObj == teacher;
    }, kPanePatience)) << "the view shows the double-clicked teacher's timetable";
}

}  // namespace
