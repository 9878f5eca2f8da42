// The properties pane of the sample's timetable on the virtual X server, driven by xdotool as a user
// drives it: a lesson clicked in the grid shows its cell in the mini bar's Properties page, the kind
// buttons down the caption strip switch between its resources' rows and the cell's, and a name typed
// into the name row is the resource's in one undo step.

#include "controls/CtrlButton.h"
#include "controls/caption/CtrlCaption.h"
#include "controls/tree/CtrlTree.h"
#include "controls/tree/CtrlTreeEdit.h"
#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "schedule/browse/SchedPropBrowses.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tests/platform/x11/PaneDocumentTest.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/properties/VantorBarMiniProperties.h"
#include "vocabulary/KindNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace x11::test;

namespace {

class X11PropertiesPaneTest : public PaneDocumentTest {
protected:
    X11PropertiesPaneTest() { m_paneCreators.properties = &MakeVantorBarMiniProperties; }
    ~X11PropertiesPaneTest() override { CloseDocument(); }
};

TEST_F(X11PropertiesPaneTest, ALessonClickedShowsItsCellItsKindButtonsSwitchRowsAndATypedNameIsStoredInOneStep)
{
    if (!Needed("xdotool"))
        GTEST_SKIP() << "xdotool drives the panes (tools/apt-packages.txt)";
    CVantorView* const view = OpenSampleWeek();
    ASSERT_NE(view, nullptr);
    auto* const mini = dynamic_cast<CVantorBarMini*>(view->m_pMiniBar.get());
    ASSERT_NE(mini, nullptr);
    auto* const pane = dynamic_cast<CVantorBarMiniProperties*>(mini->GetPage(CVantorBarMini::kTabProperties));
    ASSERT_NE(pane, nullptr);

    // A lesson alone in its position, clicked a little inside its top left corner.
    CGridCells* const grid = view->m_gridView.GetGrid();
    const CSchedBrowse& shown = *view->GetTabBrowse(0);
    CGridRowCol position(-1, -1);
    for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount() && position.m_nRow < 0; ++row)
        for (int col = grid->GetFixedColCount(); col < grid->GetColCount() && position.m_nRow < 0; ++col) {
            const CGridBase::CMergedCells block = grid->GetMergedRange(CGridRowCol(row, col));
            const CSchedCellPtr lessons = view->GetGridPositionCells(shown, row, col);
            if (block.m_first == block.m_last && lessons.IsSingle() && !lessons.GetFirst()->IsBlocked())
                position = CGridRowCol(row, col);
        }
    ASSERT_GE(position.m_nRow, 0) << "a lesson alone in its position";
    CPoint cell(grid->GetColLeft(position.m_nCol) + 6, grid->GetRowTop(position.m_nRow) + 6);
    grid->ClientToScreen(&cell);
    ClickAtPoint(cell);

    // The page shows the lesson's cell first, its kind's button on top of the caption strip.
    CCtrlTree& tree = pane->m_tree;
    const CSchedPropBrowses& browses = pane->GetBrowses();
    ASSERT_TRUE(PumpUntil([&] {
        if (!IsWindowVisible(tree.m_hWnd))
            ClickAtPoint(mini->m_tabs.GetTabScreenRect(CVantorBarMini::kTabProperties).CenterPoint());
        return pane->IsSelectionKind(CVantorBarMiniProperties::kCellSelectionKind)
            && browses.GetCurrentType() == kKindCell && IsWindowVisible(tree.m_hWnd);
    }, kPanePatience)) << "the Properties page shows the lesson";

    // The lowest button, the first kind of the order shown, is clicked for the resources of the page.
    const auto kindButton = [&](int kind) {
        return pane->m_caption.GetButton(static_cast<UINT>(GetKindNamePhrase(kind).GetPhraseId()));
    };
    const auto screenCentre = [](const CWnd& window) {
        CRect rect;
        window.GetWindowRect(&rect);
        return rect.CenterPoint();
    };
    const auto firstShown = std::ranges::find_if(CSchedPropBrowses::kKindOrder, [&](int kind) {
        return kindButton(kind) != nullptr && kindButton(kind)->IsWindowVisible();
    });
    ASSERT_NE(firstShown, CSchedPropBrowses::kKindOrder.end());
    const int resourceKind = *firstShown;
    ASSERT_NE(resourceKind, kKindCell) << "the page's own objects have a button";
    ClickAtPoint(screenCentre(*kindButton(resourceKind)));
    HTREEITEM nameRow = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        nameRow = tree.FindItemByData(static_cast<DWORD>(kPropName), TVI_ROOT, true);
        return browses.GetCurrentType() == resourceKind && nameRow != nullptr;
    }, kPanePatience)) << "the button of kind " << resourceKind << " shows its name row";
    CObj* const object = tree.GetItemObject(nameRow);
    ASSERT_NE(object, nullptr);
    const CString shownName = tree.GetItemText(nameRow, 2);
    EXPECT_EQ(shownName, object->m_strName);

    // The value cell clicked at its right end, where the caret goes after the text.
    const CRect value = tree.GetItemScreenRect(nameRow, true, 2, false);
    ASSERT_FALSE(value.IsRectEmpty());
    ClickAtPoint(CPoint(value.right - 4, value.CenterPoint().y));
    ASSERT_TRUE(PumpUntil([&] { return tree.GetVisibleEdit().IsWindowVisible() != FALSE; }, kPanePatience))
        << "the click opens the row's editor";
    RunCommand("xdotool key End key --delay 10 --repeat " + std::to_string(shownName.GetLength() + 2) + " BackSpace");
    RunCommand("xdotool type --delay 10 'Renamed in place'");
    PumpUntil([&] {
        CString text;
        tree.GetVisibleEdit().GetWindowText(text);
        return text == L"Renamed in place";
    }, kPanePatience);
    const CSchedUndo& journal = view->GetDoc()->GetUndo();
    const int undos = journal.GetUndoCount();
    RunCommand("xdotool key Return");
    EXPECT_TRUE(PumpUntil([&] { return journal.GetUndoCount() == undos + 1 && object->m_strName == L"Renamed in place"; },
                          kPanePatience))
        << "the typed name is the resource's, in one step";
    EXPECT_TRUE(PumpUntil([&] {
        const HTREEITEM row = tree.FindItemByData(static_cast<DWORD>(kPropName), TVI_ROOT, true);
        return row != nullptr && tree.GetItemText(row, 2) == L"Renamed in place";
    }, kPanePatience)) << "the row shows the new name";

    // The cell button, at the top of the strip, brings the lesson's cell rows back.
    ClickAtPoint(screenCentre(*kindButton(kKindCell)));
    EXPECT_TRUE(PumpUntil([&] {
        return browses.GetCurrentType() == kKindCell
            && tree.FindItemByData(static_cast<DWORD>(kPropName), TVI_ROOT, true) == nullptr;
    }, kPanePatience)) << "the cell button shows the cell's rows";
}

}  // namespace
