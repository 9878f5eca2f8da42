// The properties pane of the sample's timetable on the virtual X server, driven by xdotool as a user
// drives it: a lesson clicked in the grid shows its cell in the mini bar's Properties page, the kind
// buttons down the caption strip switch between its resources' rows and the cell's, and a name typed
// into the name row is the resource's in one undo step; a teacher's scheduled quantity explained in a
// balloon that closes by itself on the test's clock, and an activity unticked under the teacher's
// subjects leaving the teacher in one step that Ctrl+Z takes back.

#include "controls/CtrlButton.h"
#include "controls/CtrlTip.h"
#include "controls/caption/CtrlCaption.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/tree/CtrlTree.h"
#include "controls/tree/CtrlTreeEdit.h"
#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "grid/cells/GridCells.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjPropertyInfos.h"
#include "model/ObjTeacher.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "schedule/browse/SchedPropBrowses.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/conflicts/SchedConflictMessage.h"
#include "tests/document/TestAnsweringMessageWindow.h"
#include "tests/platform/x11/PaneDocumentTest.h"
#include "tests/platform/x11/ShownWindows.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/support/ui/UiTestSupport.h"
#include "views/bars/VantorBarObjects.h"
#include "views/bars/VantorBarObjectsTree.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/properties/VantorBarMiniProperties.h"
#include "views/panes/properties/VantorRowExplanations.h"
#include "vocabulary/KindNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>

using namespace x11::test;

namespace {

constexpr UINT kTeachersButton = 2577;

CVantorBarObjects* g_objectsBar = nullptr;

std::unique_ptr<CVantorObjectsPane> MakeNotedObjectsBar(CVantorView& view)
{
    std::unique_ptr<CVantorObjectsPane> pane = MakeVantorBarObjects(view);
    g_objectsBar = dynamic_cast<CVantorBarObjects*>(pane.get());
    return pane;
}

class X11PropertiesPaneTest : public PaneDocumentTest {
protected:
    X11PropertiesPaneTest() { m_paneCreators.properties = &MakeVantorBarMiniProperties; }
    ~X11PropertiesPaneTest() override
    {
        CloseDocument();
        g_objectsBar = nullptr;
    }

    // The mini bar's Properties page of the view.
    static CVantorBarMiniProperties* PaneOf(CVantorView& view)
    {
        auto* const mini = dynamic_cast<CVantorBarMini*>(view.m_pMiniBar.get());
        return mini != nullptr ? dynamic_cast<CVantorBarMiniProperties*>(mini->GetPage(CVantorBarMini::kTabProperties))
                               : nullptr;
    }
    // The sample week opened, its Properties page; null without one.
    CVantorBarMiniProperties* OpenSamplePane()
    {
        m_view = OpenSampleWeek();
        return m_view != nullptr ? PaneOf(*m_view) : nullptr;
    }
    // A lesson alone in its grid position whose activity passes the test, clicked a little inside its
    // top left corner until the Properties page shows its cell: its activity, null for none.
    CObjActivity* ShowLoneLesson(const std::function<bool(const CObjActivity&)>& fits) const
    {
        CGridCells* const grid = m_view->m_gridView.GetGrid();
        const CSchedBrowse& shown = *m_view->GetTabBrowse(0);
        CGridRowCol position(-1, -1);
        CObjActivity* activity = nullptr;
        for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount() && activity == nullptr; ++row)
            for (int col = grid->GetFixedColCount(); col < grid->GetColCount() && activity == nullptr; ++col) {
                const CGridBase::CMergedCells block = grid->GetMergedRange(CGridRowCol(row, col));
                const CSchedCellPtr lessons = m_view->GetGridPositionCells(shown, row, col);
                CObjActivity* const single = lessons.IsSingle() ? lessons.GetFirst()->GetActivity() : nullptr;
                if (block.m_first == block.m_last && single != nullptr && !lessons.GetFirst()->IsBlocked() && fits(*single)) {
                    position = CGridRowCol(row, col);
                    activity = single;
                }
            }
        if (activity == nullptr)
            return nullptr;
        CPoint cell(grid->GetColLeft(position.m_nCol) + 6, grid->GetRowTop(position.m_nRow) + 6);
        grid->ClientToScreen(&cell);
        ClickAtPoint(cell);
        auto* const mini = dynamic_cast<CVantorBarMini*>(m_view->m_pMiniBar.get());
        CVantorBarMiniProperties* const pane = PaneOf(*m_view);
        const bool shownCell = mini != nullptr && pane != nullptr && PumpUntil([&] {
            if (!IsWindowVisible(pane->m_tree.m_hWnd))
                ClickAtPoint(mini->m_tabs.GetTabScreenRect(CVantorBarMini::kTabProperties).CenterPoint());
            return pane->IsSelectionKind(CVantorBarMiniProperties::kCellSelectionKind)
                && pane->GetBrowses().GetCurrentType() == kKindCell && IsWindowVisible(pane->m_tree.m_hWnd);
        }, kPanePatience);
        return shownCell ? activity : nullptr;
    }
    static CCtrlButton* KindButton(CVantorBarMiniProperties& pane, int kind)
    {
        return pane.m_caption.GetButton(static_cast<UINT>(GetKindNamePhrase(kind).GetPhraseId()));
    }
    static POINT ScreenCentre(const CWnd& window)
    {
        CRect rect;
        window.GetWindowRect(&rect);
        return rect.CenterPoint();
    }
    // The row scrolled by the mouse wheel until it lies inside the tree's window.
    static bool ScrollIntoView(CCtrlTree& tree, HTREEITEM row)
    {
        return PumpUntil([&] {
            CRect window;
            tree.GetWindowRect(&window);
            const CRect rect = tree.GetItemScreenRect(row, false, 0, false);
            if (rect.top >= window.top && rect.bottom <= window.bottom)
                return true;
            RunCommand("xdotool mousemove " + PointText(window.CenterPoint()) + " click " + (rect.top < window.top ? "4" : "5"));
            return false;
        }, kPanePatience);
    }

    CVantorView* m_view = nullptr;
};

TEST_F(X11PropertiesPaneTest, ALessonClickedShowsItsCellItsKindButtonsSwitchRowsAndATypedNameIsStoredInOneStep)
{
    if (!Needed("xdotool"))
        GTEST_SKIP() << "xdotool drives the panes (tools/apt-packages.txt)";
    CVantorBarMiniProperties* const pane = OpenSamplePane();
    ASSERT_NE(pane, nullptr);
    CVantorView* const view = m_view;
    // The page shows the lesson's cell first, its kind's button on top of the caption strip.
    ASSERT_NE(ShowLoneLesson([](const CObjActivity&) { return true; }), nullptr)
        << "the Properties page shows a lesson alone in its position";
    CCtrlTree& tree = pane->m_tree;
    const CSchedPropBrowses& browses = pane->GetBrowses();

    // The lowest button, the first kind of the order shown, is clicked for the resources of the page.
    const auto kindButton = [&](int kind) { return KindButton(*pane, kind); };
    const auto firstShown = std::ranges::find_if(CSchedPropBrowses::kKindOrder, [&](int kind) {
        return kindButton(kind) != nullptr && kindButton(kind)->IsWindowVisible();
    });
    ASSERT_NE(firstShown, CSchedPropBrowses::kKindOrder.end());
    const int resourceKind = *firstShown;
    ASSERT_NE(resourceKind, kKindCell) << "the page's own objects have a button";
    ClickAtPoint(ScreenCentre(*kindButton(resourceKind)));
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
    ClickAtPoint(ScreenCentre(*kindButton(kKindCell)));
    EXPECT_TRUE(PumpUntil([&] {
        return browses.GetCurrentType() == kKindCell
            && tree.FindItemByData(static_cast<DWORD>(kPropName), TVI_ROOT, true) == nullptr;
    }, kPanePatience)) << "the cell button shows the cell's rows";
}

TEST_F(X11PropertiesPaneTest, ATeachersScheduledBalloonClosesByItselfAndAnActivityUntickedUnderSubjectsIsOneStepCtrlZTakesBack)
{
    if (!Needed("xdotool") || !Needed("xwininfo"))
        GTEST_SKIP() << "xdotool drives the panes and xwininfo finds the balloon (tools/apt-packages.txt)";
    m_paneCreators.objects = &MakeNotedObjectsBar;
    CVantorBarMiniProperties* const pane = OpenSamplePane();
    CVantorView* const view = m_view;
    ASSERT_NE(view, nullptr);
    auto* const sidePane = dynamic_cast<CVantorBarActivitiesObjects*>(view->m_pObjectsBar.get());
    CVantorBarObjects* const objects = g_objectsBar;
    ASSERT_TRUE(pane != nullptr && sidePane != nullptr && objects != nullptr);

    // The Resources tab's Teacher button lists the teachers in the objects tree.
    CVantorBarObjectsTree& bar = objects->GetTreeBar();
    const int resources = sidePane->m_tabs.FindTabByData(
        reinterpret_cast<void*>(static_cast<INT_PTR>(CVantorBarActivitiesObjects::kTabResources + 1)));
    ASSERT_GE(resources, 0);
    ASSERT_TRUE(ClickUntil([&] { return sidePane->m_tabs.GetTabScreenRect(resources).CenterPoint(); },
                           [&] { return IsWindowVisible(bar.m_hWnd) != FALSE; }));
    CCtrlButton* const teachersButton = bar.GetCaption().GetButton(kTeachersButton);
    ASSERT_NE(teachersButton, nullptr);
    ASSERT_TRUE(ClickUntil([&] { return ScreenCentre(*teachersButton); },
                           [&] { return bar.IsKindMode() && bar.GetShownKind() == kKindTeacher; }));

    // A teacher in view who teaches an activity of a subject: the teacher takes that subject.
    const CCtrlTree& teachersTree = bar.GetTree();
    HTREEITEM teacherRow = nullptr;
    CObjTeacher* teacher = nullptr;
    CObjActivity* activity = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        for (HTREEITEM item = teachersTree.GetFirstDisplayedItem(); item != nullptr && activity == nullptr;
             item = CCtrlTree::GetNextDisplayedItem(item, true)) {
            teacher = dynamic_cast<CObjTeacher*>(teachersTree.GetItemObject(item));
            for (int index = 0; teacher != nullptr && activity == nullptr && index < teacher->m_activities.GetCount(); ++index)
                if (auto* const taught = dynamic_cast<CObjActivity*>(teacher->m_activities.GetPtrAt(index)->m_pObj);
                    taught != nullptr && !taught->m_subjects.IsEmpty() && !taught->IsDeleted())
                    activity = taught;
            teacherRow = item;
        }
        return activity != nullptr;
    }, kPanePatience)) << "a teacher of an activity of a subject is in view";
    CObjs& teachers = *view->GetDoc()->GetSchool()->GetObjs(kKindTeacher);
    for (const int propId : {kPropScheduled, kPropTeacherSubjects}) {
        CObjPropertyInfo* const row = teachers.m_infos.Find(propId);
        ASSERT_NE(row, nullptr) << propId;
        row->m_bEnabled = true;
    }
    if (teacher->m_subjects.Find(*activity->m_subjects.GetPtrAt(0)) < 0)
        teacher->m_subjects.Add(*activity->m_subjects.GetPtrAt(0));

    // The teacher clicked shows on the Properties page.
    auto* const mini = dynamic_cast<CVantorBarMini*>(view->m_pMiniBar.get());
    ASSERT_NE(mini, nullptr);
    CCtrlTree& tree = pane->m_tree;
    HTREEITEM scheduled = nullptr;
    ASSERT_TRUE(ClickUntil([&] {
        CRect cell = teachersTree.GetCellRect(teacherRow, 0, 0, 0);
        teachersTree.ClientToScreen(&cell);
        return cell.CenterPoint();
    }, [&] {
        if (!IsWindowVisible(tree.m_hWnd))
            ClickAtPoint(mini->m_tabs.GetTabScreenRect(CVantorBarMini::kTabProperties).CenterPoint());
        scheduled = tree.FindItemByData(static_cast<DWORD>(kPropScheduled), TVI_ROOT, true);
        return pane->GetBrowses().GetCurrentType() == kKindTeacher && pane->GetBrowses().GetSelection() == CDataObjs(teacher->m_selfRef)
            && scheduled != nullptr && IsWindowVisible(tree.m_hWnd);
    })) << "the teacher's rows with the scheduled quantity";

    // A click on the quantity's caption: its balloon shows on the display for the description's time.
    const CObjPropertyInfo* const quantity = teachers.m_infos.Find(kPropScheduled);
    ASSERT_NE(quantity, nullptr);
    const int shownFor = row_explanations::DescriptionTime(quantity->m_tip.GetText());
    ASSERT_GT(shownFor, 0);
    ASSERT_TRUE(ScrollIntoView(tree, scheduled));
    const CRect caption = tree.GetItemScreenRect(scheduled, false, 0, false);
    HWND tip = nullptr;
    {
        ManualClock clock;
        // The pane's thread wakes to see that the clock moved on.
        const auto advance = [&](DWORD milliseconds) {
            clock.Advance(milliseconds);
            PostMessage(pane->m_hWnd, WM_NULL, 0, 0);
        };
        // A balloon of an earlier window of the process may still stand.
        const HWND earlier = CCtrlTip::CurrentTipWindow();
        ClickAtPoint(CPoint(caption.left + 10, caption.CenterPoint().y));
        ASSERT_TRUE(PumpUntil([&] {
            advance(10);
            tip = CCtrlTip::CurrentTipWindow();
            return tip != nullptr && tip != earlier && IsWindowVisible(tip);
        }, kPanePatience)) << "the caption's click shows its balloon";
        CRect balloon;
        ::GetWindowRect(tip, &balloon);
        EXPECT_TRUE(PumpUntil([&] { return DisplayShowsWindowAt(balloon); }, kPanePatience))
            << "the balloon's window is on the display";
        // A pointer resting on a balloon keeps it; this one rests on the tree beside it.
        CRect window;
        tree.GetWindowRect(&window);
        window.DeflateRect(3, 3);
        const std::array corners{window.TopLeft(), CPoint(window.right, window.top), CPoint(window.left, window.bottom),
                                 window.BottomRight()};
        const auto beside = std::ranges::find_if(corners, [&](const CPoint& corner) { return !balloon.PtInRect(corner); });
        ASSERT_NE(beside, corners.end());
        RunCommand("xdotool mousemove " + PointText(*beside));
        advance(static_cast<DWORD>(shownFor) - 100);
        PumpUntil([] { return false; }, 200);
        EXPECT_TRUE(::IsWindow(tip) && IsWindowVisible(tip)) << "still shown before its time";
        advance(200);
        EXPECT_TRUE(PumpUntil([&] {
            advance(50);
            return !::IsWindow(tip);
        }, kPanePatience)) << "the balloon closes by itself once its time is up";
    }

    // The subjects row opened by a click on its caption lists the activity, ticked; unticking it is one step.
    HTREEITEM subjects = tree.FindItemByData(static_cast<DWORD>(kPropTeacherSubjects), TVI_ROOT, true);
    ASSERT_NE(subjects, nullptr);
    ASSERT_TRUE(ScrollIntoView(tree, subjects));
    const CRect subjectsCaption = tree.GetItemScreenRect(subjects, false, 0, false);
    HTREEITEM ticked = nullptr;
    ASSERT_TRUE(ClickUntil([&] { return CPoint(subjectsCaption.left + 10, subjectsCaption.CenterPoint().y); }, [&] {
        for (HTREEITEM row = CCtrlTree::GetChildItem(subjects); row != nullptr && ticked == nullptr;
             row = tree.GetNextItem(row, subjects, true, false, false, false))
            if (tree.GetItemObject(row) == activity)
                ticked = row;
        return ticked != nullptr;
    })) << "the subjects row lists the teacher's activity";
    EXPECT_TRUE(tree.GetCheck(ticked));
    ASSERT_TRUE(ScrollIntoView(tree, ticked));
    CRect box = tree.GetCheckBoxRect(ticked);
    ASSERT_FALSE(box.IsRectEmpty());
    tree.ClientToScreen(&box);
    CSchedUndo& journal = view->GetDoc()->GetUndo();
    const int steps = journal.GetUndoCount();
    ClickAtPoint(box.CenterPoint());
    ASSERT_TRUE(PumpUntil([&] { return activity->m_teachers.Find(teacher->m_selfRef) < 0; }, kPanePatience))
        << "the unticked activity leaves the teacher";
    EXPECT_EQ(journal.GetUndoCount(), steps + 1) << "in one step";

    RunCommand("xdotool key ctrl+z");
    EXPECT_TRUE(PumpUntil([&] { return activity->m_teachers.Find(teacher->m_selfRef) >= 0; }, kPanePatience))
        << "Ctrl+Z gives the activity its teacher back";
    EXPECT_EQ(journal.GetUndoCount(), steps);
}

TEST_F(X11PropertiesPaneTest, ATeacherCtrlClickedInALessonsTeacherDropDownJoinsTheActivityBesideItsOthers)
{
    if (!Needed("xdotool"))
        GTEST_SKIP() << "xdotool drives the panes (tools/apt-packages.txt)";
    CVantorBarMiniProperties* const pane = OpenSamplePane();
    ASSERT_NE(pane, nullptr);
    CVantorView* const view = m_view;
    CObjActivity* const activity = ShowLoneLesson([](const CObjActivity& lesson) { return !lesson.m_teachers.IsEmpty(); });
    ASSERT_NE(activity, nullptr) << "the Properties page shows a lesson with a teacher alone in its position";
    CCtrlButton* const activityButton = KindButton(*pane, kKindActivity);
    ASSERT_NE(activityButton, nullptr);
    CCtrlTree& tree = pane->m_tree;
    HTREEITEM teachersRow = nullptr;
    ASSERT_TRUE(ClickUntil([&] { return ScreenCentre(*activityButton); }, [&] {
        teachersRow = tree.FindItemByData(static_cast<DWORD>(kPropActivityTeachers), TVI_ROOT, true);
        return pane->GetBrowses().GetCurrentType() == kKindActivity && teachersRow != nullptr;
    })) << "the activity's rows with its teachers";

    // A click on the value opens the drop-down of the teachers, the activity's own ticked.
    ASSERT_TRUE(ScrollIntoView(tree, teachersRow));
    const CRect value = tree.GetItemScreenRect(teachersRow, true, 2, false);
    CCtrlTree* list = nullptr;
    ASSERT_TRUE(ClickUntil([&] { return CPoint(value.right - 6, value.CenterPoint().y); }, [&] {
        CCtrlDrop* const drop = tree.GetEditDrop();
        list = drop != nullptr && drop->IsDropped() ? drop->GetDropTree() : nullptr;
        return list != nullptr && IsWindowVisible(list->m_hWnd);
    })) << "the teachers' drop-down opens";
    // An unticked teacher whose row shows in the popup.
    HTREEITEM entry = nullptr;
    CObj* added = nullptr;
    CPoint point;
    ASSERT_TRUE(PumpUntil([&] {
        CRect shown;
        list->GetWindowRect(&shown);
        for (HTREEITEM item = list->GetFirstDisplayedItem(); item != nullptr && entry == nullptr;
             item = CCtrlTree::GetNextDisplayedItem(item, true)) {
            CObj* const object = list->GetItemObject(item);
            point = list->GetItemScreenRect(item, true, 0, false).CenterPoint();
            if (object != nullptr && object->m_kind == kKindTeacher && !list->GetCheck(item) && shown.PtInRect(point)
                && activity->m_teachers.Find(object->m_selfRef) < 0) {
                entry = item;
                added = object;
            }
        }
        return entry != nullptr;
    }, kPanePatience)) << "an unticked teacher in the drop-down";
    const CDataObjs before = activity->m_teachers;
    CSchedUndo& journal = view->GetDoc()->GetUndo();
    const int steps = journal.GetUndoCount();
    // The new conflicts the teacher may meet in the lesson's cells are accepted.
    ::test::AnsweringMessageWindow messages(CSchedConflictMessage::kContinueAnswer);
    // Ctrl keeps the teachers ticked before; the tick closes the drop-down, taking the choice.
    RunCommand("xdotool mousemove " + PointText(point) + " keydown ctrl click 1 keyup ctrl");
    EXPECT_TRUE(PumpUntil([&] { return activity->m_teachers.Find(added->m_selfRef) >= 0; }, kPanePatience))
        << "the activity holds the ticked teacher";
    for (int index = 0; index < before.GetCount(); ++index)
        EXPECT_GE(activity->m_teachers.Find(*before.GetPtrAt(index)), 0) << "and its teachers before";
    EXPECT_FALSE(tree.GetEditDrop() != nullptr && tree.GetEditDrop()->IsDropped()) << "the drop-down closed";
    EXPECT_EQ(journal.GetUndoCount(), steps + 1) << "in one step";
}

}  // namespace
