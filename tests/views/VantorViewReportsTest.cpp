/*
 * Drives the report side of the timetable view through a real window: a test picks a report type,
 * sends the WM_COMMAND of an object button, and reads the result from the view, its report tabs
 * and its grid. Both fixtures register a creators table that makes the program's own report grid,
 * and both put the page back, close the window and unregister the table afterwards. Menus and tips
 * are observed as they open. The sample week's tests compare the grid with a report built
 * separately, and check how conflicts and sorted captions are drawn.
 */
#include "tests/app/TestShownTip.h"
#include "tests/views/TestSampleWeek.h"
#include "tests/views/TestTimetableWindow.h"

#include "app/VantorIconStrips.h"
#include "controls/CtrlButton.h"
#include "controls/TipBalloons.h"
#include "controls/caption/CtrlCaption.h"
#include "controls/drop/CtrlDrop.h"
#include "foundation/data/ObjKinds.h"
#include "grid/list/ListControlIds.h"
#include "grid/reports/RepListView.h"
#include "model/institution/ObjSchool.h"
#include "platform/ui/menus/Menu.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/win/NativeText.h"
#include "reports/RepColumn.h"
#include "reports/kinds/RepReportFactory.h"
#include "reports/kinds/RepReportObjects.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "schedule/conflicts/SchedObjectConflicts.h"
#include "tests/reports/TestReportTable.h"
#include "tests/support/ui/InputScript.h"
#include "views/VantorViewCreators.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace test {
namespace {

// The two button ids are sent to the view as WM_COMMAND. The two drop ids are looked up in the
// report caption by DropShown.
constexpr UINT kReportsTeachersButton = 20424;
constexpr UINT kReportsActivitiesButton = 21856;
constexpr UINT kReportsTeachersDrop = 20430;
constexpr UINT kReportsRoomsDrop = 20433;
// Passed to SelectReportKind and CreateReport, and expected back from GetReportType.
constexpr int kConflictsReport = 1;

// The timetable window with the program's report grid on its reports page.
class VantorViewReportsTest : public TimetableWindowTest {
protected:
    // The creators are registered before the timetable opens, so that they are in place by the
    // time the view makes its grid. If opening fails, the macro returns before m_view is used.
    void SetUp() override
    {
        m_creators.reportView = &CVantorView::MakeReportView;
        SetVantorViewCreators(&m_creators);
        ASSERT_NO_FATAL_FAILURE(OpenTimetable());
        m_view->SetPageAndMode(CVantorView::kPageReports, CVantorView::kModeInteractive);
        DrainMessages();
    }
    // The page goes back first, because the thread's next window opens on the page its last view
    // showed. The creators pointer is cleared last: it points at a member of this fixture, which
    // is destroyed right after, and the window should be closed by then.
    void TearDown() override
    {
        m_view->SetPageAndMode(CVantorView::kPageTimetable, CVantorView::kModeInteractive);
        m_frame->CloseDocumentWindow();
        SetVantorViewCreators(nullptr);
    }
    // False both when the caption has no such drop and when its field is hidden. IsWindowVisible
    // also reports false when a parent window is hidden.
    bool DropShown(UINT drop) const
    {
        CCtrlDrop* const element = m_view->m_reportCaption.GetDrop(drop);
        return element != nullptr && element->GetField().IsWindowVisible();
    }

    CVantorViewCreators m_creators;
};

TEST_F(VantorViewReportsTest, AKindButtonShowsOnlyItsKindsObjectsAndTheActivitiesNone)
{
    ASSERT_NE(m_view->GetReportView(), nullptr);
    // SendMessage returns after the view has handled the command, so its state can be checked at
    // once.
    m_view->SendMessage(WM_COMMAND, kReportsTeachersButton);
    EXPECT_EQ(m_view->GetReportObjectKind(), kKindTeacher);
    EXPECT_NE(m_view->GetReportObjectTree(), nullptr);
    EXPECT_TRUE(DropShown(kReportsTeachersDrop));
    EXPECT_FALSE(DropShown(kReportsRoomsDrop));

    // Pressed while the teachers' drop is still showing, so the check below proves that the drop
    // is taken away again and not merely that it never appeared.
    m_view->SendMessage(WM_COMMAND, kReportsActivitiesButton);
    EXPECT_EQ(m_view->GetReportObjectKind(), kKindActivity);
    EXPECT_EQ(m_view->GetReportObjectTree(), nullptr);
    EXPECT_FALSE(DropShown(kReportsTeachersDrop));

    // A kind of -1 stands for no kind at all, and like the activities it leaves the view without
    // an object tree.
    m_view->SetReportObjectKind(-1);
    EXPECT_EQ(m_view->GetReportObjectKind(), -1) << "no button pressed";
    EXPECT_EQ(m_view->GetReportObjectTree(), nullptr);
}

TEST_F(VantorViewReportsTest, WithoutAReportKindTheGridSaysWhatToChooseAndTheTabIsReport)
{
    // No report type has been selected in this test, so rebuilding yields no report. The grid
    // still exists and shows its hint text instead of rows.
    m_view->RebuildReport(true);
    CRepListView* const grid = m_view->GetReportView();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->HasEmptyText());
    EXPECT_EQ(m_view->GetCurrentReport(), nullptr);
    EXPECT_FALSE(m_view->HasReport());
    EXPECT_EQ(m_view->m_reportTabs.GetTabLabel(0), L"Report");
    EXPECT_TRUE(grid->IsWindowVisible()) << "the reports page shows the grid";
}

TEST_F(VantorViewReportsTest, TheChosenKindShowsItsReportAndEachTabGetsItsOwnBackAsTheTabsSwitch)
{
    // A report needs two choices: its type, made here, and the object kind, made by the button
    // command below.
    ASSERT_TRUE(m_view->SelectReportKind(CRepReportObjects::kReportType));
    EXPECT_EQ(m_view->GetSelectedReportKind(), CRepReportObjects::kReportType);
    m_view->SendMessage(WM_COMMAND, kReportsTeachersButton);
    // Kept as a plain pointer to compare by address later, which tells the same report given back
    // from an equal one built anew.
    CRepReport* const first = m_view->GetCurrentReport();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(m_view->HasReport());
    EXPECT_EQ(first->GetReportType(), CRepReportObjects::kReportType);
    EXPECT_EQ(first->GetObjKind(), kKindTeacher);
    CRepListView* const grid = m_view->GetReportView();
    ASSERT_EQ(grid->GetReport(), first);
    // Row 0 holds the report's title and row 1 the captions, so row 2 is the first teacher. The
    // column comes from the report, since a column's place in the grid is its gridColumn.
    EXPECT_EQ(grid->GetCellValue(2, first->GetColumns().front()->gridColumn), L"Tom");
    EXPECT_EQ(m_view->m_reportTabs.GetTabLabel(0), first->GetTitle());

    // The placeholder opens a tab with a report of its own.
    m_view->m_reportTabs.ActivateTabByUser(m_view->m_reportTabs.GetTabCount() - 1);
    CRepReport* const second = m_view->GetCurrentReport();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(grid->GetReport(), second);

    // Going back to the first tab must hand the grid the report stored with that tab, so both the
    // view and the grid are checked against the first pointer.
    m_view->m_reportTabs.ActivateTab(0);
    EXPECT_EQ(m_view->GetCurrentReport(), first);
    EXPECT_EQ(grid->GetReport(), first) << "the first tab's report, given back";
}

TEST_F(VantorViewReportsTest, MovingOrSortingWithoutACurrentCellAsksForASelectionForFourSeconds)
{
    // The waits below are made on this clock: the tip is looked for at 100 ms, at 3900 ms, where
    // it must still show, and at 7900 ms, where it must be gone.
    ManualClock clock;
    ASSERT_TRUE(m_view->SelectReportKind(CRepReportObjects::kReportType));
    m_view->SendMessage(WM_COMMAND, kReportsTeachersButton);
    CRepListView* const grid = m_view->GetReportView();
    ASSERT_NE(grid->GetReport(), nullptr);
    // Without a current cell neither command knows which column it is meant for, which is the
    // state that brings up the tip.
    grid->ResetCurrentCell();
    for (const UINT command : {CRepListView::kMoveLeftCommand, CRepListView::kSortCommand}) {
        // Clears what the previous round or an earlier test left, so that the tip found below
        // belongs to this command.
        HideTip();
        PumpThroughThread();
        grid->SendMessage(WM_COMMAND, command);
        WaitOnClock(clock, 100);
        const CCtrlTip* const tip = ShownTip();
        ASSERT_NE(tip, nullptr) << command;
        EXPECT_EQ(tip->Text(), GetPhrase(CRepListView::kMakeSelectionPhrase));
        // 100 + 3800 makes 3900 ms since the command, just short of the four seconds.
        WaitOnClock(clock, 3800);
        EXPECT_NE(ShownTip(), nullptr) << command;
        // Then it fades out.
        WaitOnClock(clock, 4000);
        EXPECT_EQ(ShownTip(), nullptr) << command;
    }
    HideTip();
}

// The items of the menus that open over the grid, a separator as 0, as the grid's own procedure
// hears them open.
std::vector<UINT> g_openedMenu;
// The procedure that WatchMenus replaced. It has to be set while WatchMenus is installed, because
// every message is passed on to it.
WNDPROC g_gridProcedure = nullptr;

// Stands in for the grid's window procedure during one test, notes the items of an opening menu
// and then lets the grid handle the message as usual.
LRESULT WatchMenus(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITMENUPOPUP) {
        // WM_INITMENUPOPUP carries the menu's handle in wParam and arrives before the menu is
        // displayed, with its items already in place.
        const auto menu = reinterpret_cast<HMENU>(wParam);
        // A menu that opens later replaces the list, so it holds the last menu opened.
        // GetMenuItemID answers -1 for an item that opens a submenu, which is recorded as 0 too
        // and so looks like a separator here.
        g_openedMenu.clear();
        for (int position = 0; position < GetMenuItemCount(menu); ++position)
            g_openedMenu.push_back(GetMenuItemID(menu, position) == static_cast<UINT>(-1) ? 0 : GetMenuItemID(menu, position));
    }
    return CallWindowProc(g_gridProcedure, window, message, wParam, lParam);
}

TEST_F(VantorViewReportsTest, TheSortButtonsMenuOffersTheSortLevelsAloneAndTheColumnMenuTheMovesAndSettings)
{
    ASSERT_TRUE(m_view->SelectReportKind(CRepReportObjects::kReportType));
    m_view->SendMessage(WM_COMMAND, kReportsTeachersButton);
    CRepListView* const grid = m_view->GetReportView();
    ASSERT_NE(grid->GetReport(), nullptr);
    const int column = grid->GetReport()->GetColumns().front()->gridColumn;
    // With a current cell the sort command opens its menu. Without one it would only show the tip
    // asking for a selection.
    grid->SetCurrentCell(2, column);
    g_gridProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(grid->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchMenus)));
    // The sort menu in its order, with no separator. The column menu must begin with the same four
    // entries.
    const std::vector<UINT> levels{3700, 3701, 3702, CRepListView::kNotSortedCommand};
    // Emptied first, so that a menu that fails to open leaves an empty list and not an older one
    // that happens to match.
    g_openedMenu.clear();
    // A popup menu runs its own message loop, and the call that opens it returns only once the
    // menu closes. The Escape therefore has to be given before the command.
    Tap(m_frame->m_hWnd, VK_ESCAPE);
    grid->SendMessage(WM_COMMAND, CRepListView::kSortCommand);
    EXPECT_EQ(g_openedMenu, levels);

    g_openedMenu.clear();
    Tap(m_frame->m_hWnd, VK_ESCAPE);
    grid->ShowColumnMenu(column, 100, 100);
    std::vector<UINT> whole = levels;
    // Four sort entries, a separator, the two moves, a separator and the settings make nine
    // entries in all.
    whole.insert(whole.end(), {0, CRepListView::kMoveLeftCommand, CRepListView::kMoveRightCommand, 0,
                               CRepListView::kSettingsCommand});
    EXPECT_EQ(g_openedMenu, whole);
    // Gives the grid its own procedure back before the window is closed. The comparisons since the
    // replacement are EXPECTs, so a mismatch still reaches this line.
    SetWindowLongPtr(grid->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_gridProcedure));
}

// The program's sample with the report grid on its reports page.
class VantorViewSampleReportsTest : public SampleWeekTest {
protected:
    // The creators and the icon strips come before the base SetUp, which opens the window that
    // uses them. The page is not switched here: each test does that when its data is ready.
    void SetUp() override
    {
        m_creators.reportView = &CVantorView::MakeReportView;
        SetVantorViewCreators(&m_creators);
        // As start-up loads them, for the grid's images.
        LoadOtherIconStrips();
        SampleWeekTest::SetUp();
    }
    // Here too the creators are unregistered last, since they are a member of the fixture.
    void TearDown() override
    {
        m_view->SetPageAndMode(CVantorView::kPageTimetable, CVantorView::kModeInteractive);
        m_frame->CloseDocumentWindow();
        SetVantorViewCreators(nullptr);
    }

    CVantorViewCreators m_creators;
};

TEST_F(VantorViewSampleReportsTest, TheTeachersReportsShowAsTheReportWritesItsTable)
{
    m_view->SetPageAndMode(CVantorView::kPageReports, CVantorView::kModeInteractive);
    // Both types run against the same window, so the second pass also shows that the grid drops
    // the first report's cells.
    for (const int type : {kConflictsReport, CRepReportObjects::kReportType}) {
        ASSERT_TRUE(m_view->SelectReportKind(type));
        m_view->SendMessage(WM_COMMAND, kReportsTeachersButton);
        CRepListView* const grid = m_view->GetReportView();
        ASSERT_NE(m_view->GetCurrentReport(), nullptr);
        EXPECT_EQ(m_view->GetCurrentReport()->GetReportType(), type);

        // The same report built beside the view, written into a table in memory.
        std::unique_ptr<CRepReport> expected = CreateReport(*m_view->GetDoc(), type);
        // The filter and the objects are read from the grid, so the second report is built from
        // the same input as the one on show.
        CSchedFilter filter;
        grid->GetPageFilter(filter);
        CDataObjs teachers;
        grid->GetTreeObjects(teachers);
        ASSERT_TRUE(expected->BuildFor(false, kKindTeacher, teachers, filter, nullptr));
        // The table takes the grid's own window and screen widths, so that a layout depending on
        // them comes out the same.
        TestReportTable table(false, grid->GetWindowWidth(), grid->GetScreenWidth());
        expected->FillGrid(table);
        // The grid's row count leaves out row 0 while the table's includes it: a grid count of 5
        // means rows 0 to 5, six rows in the table. The column counts compare directly.
        ASSERT_EQ(grid->GetRowCount() + 1, table.GetRowCount()) << type;
        ASSERT_EQ(grid->GetColumnCount(), table.GetColumnCount()) << type;
        for (int row = 0; row < table.GetRowCount(); ++row)
            for (int column = 0; column < table.GetColumnCount(); ++column)
                EXPECT_EQ(grid->GetCellValue(row, column), table.GetCellValue(row, column)) << type << ": " << row << ", " << column;
        EXPECT_EQ(grid->GetCellValue(0, CRepReport::kMarkGridColumn), m_view->GetCurrentReport()->GetFullTitle());
    }
    // Checks the type shown last. A count above 3 means rows 2, 3 and 4 at least, which is three
    // teachers below the title and the captions.
    EXPECT_GT(m_view->GetReportView()->GetRowCount(), 3) << "a row per teacher of the sample";
}

TEST_F(VantorViewSampleReportsTest, AConflictShowsRedAndBoldWithItsGlyphAndASortedCaptionItsImage)
{
    const CDataObj teacher = Obj(L"T1");
    const CDataObj day = Obj(L"D1");
    ASSERT_TRUE(teacher.IsSet() && day.IsSet());
    CSchedConflicts& store = m_view->GetDoc()->GetConflicts();
    // Puts a double booking of T1 on D1 from 540 to 600 minutes, 9:00 to 10:00, straight into the
    // document's store. This comes before the page is switched, so the report finds it when it is
    // built.
    CSchedConflicts::AppendConflict(*store.GetObjectConflicts(teacher, true)->GetList(day, true), teacher,
                                    CSchedTime(day, 540, 600), MakeConflictCode(CONFLICT_DOUBLE_BOOKED, kKindTeacher));
    m_view->SetPageAndMode(CVantorView::kPageReports, CVantorView::kModeInteractive);
    ASSERT_TRUE(m_view->SelectReportKind(kConflictsReport));
    m_view->SendMessage(WM_COMMAND, kReportsTeachersButton);
    CRepListView* const grid = m_view->GetReportView();
    CRepReport* const report = m_view->GetCurrentReport();
    ASSERT_NE(report, nullptr);
    const CRepColumn* const conflict = report->FindColumn(CRepColumn::kColumnConflict);
    ASSERT_NE(conflict, nullptr);
    // The column must have a place in the grid before its cells are looked up below.
    ASSERT_GE(conflict->gridColumn, CRepReport::kFirstGridColumn) << "the conflicts' column shows";
    ASSERT_FALSE(report->GetRows().empty());
    // A report row knows its grid row as its position, which saves counting title and caption rows
    // here.
    const int row = report->GetRows().front()->position;
    const CGXStyle shown = grid->LookupStyleRowCol(row, conflict->gridColumn);
    // The style's attributes are optional. An unset one is read as 0, so a missing weight fails
    // the comparison with FW_BOLD and does not throw.
    EXPECT_EQ(shown.m_textColour.value_or(0), report->GetStatusColor(0)) << "red";
    EXPECT_EQ(shown.m_fontWeight.value_or(0), FW_BOLD);
    EXPECT_EQ(shown.m_controlId.value_or(0), kListEmojiControl) << "the conflict's glyph";
    // Find gives -1 when the separator is missing and 0 when nothing stands before it. Both fail,
    // so at least one character must come ahead of it.
    EXPECT_GE(grid->GetCellValue(row, conflict->gridColumn).Find(L'^'), 1);

    // The sorted columns' captions draw their level as an image of the sort strip, not as text.
    int sorted = 0;
    for (const auto& column : report->GetColumns()) {
        if (column->hidden || column->sortLevel < 1)
            continue;
        // Counted because the loop checks nothing if it skips every column. The test then fails on
        // the count instead of passing unnoticed.
        ++sorted;
        const CGXStyle caption = grid->LookupStyleRowCol(1, column->gridColumn);
        EXPECT_EQ(caption.m_controlId.value_or(0), kListImageControl) << WideToUtf8(static_cast<LPCTSTR>(column->caption));
        ASSERT_TRUE(caption.m_itemData.has_value());
        EXPECT_NE(caption.m_itemData->GetImages(), nullptr);
    }
    EXPECT_GT(sorted, 0) << "the report sorts by its teachers";
}

}  // namespace
}  // namespace test
