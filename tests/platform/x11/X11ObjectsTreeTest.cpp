// The side pane's Resources tab on the program's sample, on the virtual X server and driven by xdotool
// as a user drives it: the tab shows the objects tree and the Teacher kind button lists the teachers.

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

#include <gtest/gtest.h>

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
    X11ObjectsTreeTest() { m_paneCreators.objects = &MakeNotedObjectsPane; }
    ~X11ObjectsTreeTest() override
    {
        CloseDocument();
        g_objectsPane = nullptr;
    }
};

TEST_F(X11ObjectsTreeTest, TheResourcesTabsTeacherButtonListsTheTeachers)
{
    if (!Needed("xdotool"))
        GTEST_SKIP() << "xdotool drives the panes (tools/apt-packages.txt)";
    CVantorView* const view = OpenSampleWeek();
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
    EXPECT_TRUE(PumpUntil([&] {
        for (HTREEITEM item = tree.GetFirstDisplayedItem(); item != nullptr; item = CCtrlTree::GetNextDisplayedItem(item, true))
            if (CObj* const obj = tree.GetItemObject(item); obj != nullptr && obj->m_kind == kKindTeacher)
                return true;
        return false;
    }, kPanePatience)) << "the teachers' rows are in view";
}

}  // namespace
