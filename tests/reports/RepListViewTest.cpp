/*
 * Drives the report grid as a user would: choosing a report, adding and deleting rows, moving and
 * sorting columns, editing cells and printing. A test page stands in for the surrounding window
 * and tells the grid which report and object kind to show. The grid only borrows a report, so
 * whoever owns it detaches it with SetReport(nullptr) before it goes. Grid row 0 has the title,
 * row 1 the captions, and the report's rows start at 2, an offset most row numbers here depend on.
 */
#include "grid/reports/RepListView.h"

#include "tests/app/TestShownTip.h"
#include "controls/TipBalloons.h"
#include "platform/grid/controls/GridControl.h"
#include "controls/drop/CtrlDropCtrl.h"
#include "controls/tree/CtrlTree.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/ObjPropertyIds.h"
#include "grid/list/ListControlIds.h"
#include "grid/list/ListCtrlTree.h"
#include "model/Objs.h"
#include "options/export/OptExport.h"
#include "options/export/OptExports.h"
#include "options/reports/OptFormatReportProperty.h"
#include "reports/RepUserData.h"
#include "reports/RepUserRow.h"
#include "reports/kinds/RepReportChanges.h"
#include "reports/kinds/RepReportFactory.h"
#include "reports/kinds/RepReportObjects.h"
#include "tests/reports/RepListViewTestPage.h"
#include "tests/options/PrintSetsTestSupport.h"
#include "tests/reports/TestReportSchool.h"
#include "tests/support/ui/UiTestSupport.h"
#include "graphics/theme/ThemeColors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace test {
namespace {

// The print sets come first among the bases, so they are installed before the school is built and
// removed after it is gone.
class RepListViewTest : private InstalledPrintSets, public ReportSchoolTest {
protected:
    void SetUp() override
    {
        m_host = m_window.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 600, 300});
        // The view deletes itself as its window goes.
        m_grid = new CRepListView(&m_page);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use m_grid
        // without checking it.
        ASSERT_TRUE(m_grid->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 600, 300}, CWnd::FromHandle(m_host), 1));
        m_grid->OnInitialUpdate();
    }
    // Destroying the host takes the child grid with it, and the grid then deletes itself; deleting
    // m_grid here as well would free it twice.
    void TearDown() override { DestroyWindow(m_host); }

    CObj& ann = AddObject(kKindTeacher, L"Ann");
    CObj& bob = AddObject(kKindTeacher, L"Bob");
    RepListViewTestPage m_page{m_document};
    ScriptedWindow m_window;
    HWND m_host = nullptr;
    CRepListView* m_grid = nullptr;
};

TEST_F(RepListViewTest, TheChosenReportShowsItsTitleCaptionsAndRowsOrTheReasonWhyNot)
{
    EXPECT_TRUE(m_grid->HasEmptyText()) << "before any choice, what to choose";
    struct Case {
        const char* name;
        int reportKind;
        int objectKind;
        bool changesMode;
        UINT emptyPhrase;  // 0: the report shows
    };
    // The cases run on one grid in this order, so the teachers' report also has to replace the
    // empty text the two earlier cases left.
    const Case cases[] = {
        {"no report chosen", -1, kKindTeacher, false, CRepListView::kNoReportPhrase},
        {"the changes outside the changes mode", CRepReportChanges::kReportType, kKindTeacher, false,
         CRepListView::kChangesModePhrase},
        {"the teachers", CRepReportObjects::kReportType, kKindTeacher, false, 0},
    };
    for (const Case& c : cases) {
        m_page.reportKind = c.reportKind;
        m_page.objectKind = c.objectKind;
        m_page.changesMode = c.changesMode;
        m_grid->ShowReport();
        if (c.emptyPhrase != 0) {
            EXPECT_EQ(m_grid->GetReport(), nullptr) << c.name;
            EXPECT_TRUE(m_grid->HasEmptyText()) << c.name;
            EXPECT_EQ(m_grid->GetRowCount(), 0) << c.name;
            continue;
        }
        // The test takes over ownership while the grid goes on showing the same report, as the
        // next check on the raw pointer confirms.
        std::unique_ptr<CRepReport> report = m_grid->TakeShownReport();
        ASSERT_NE(report, nullptr) << c.name;
        EXPECT_EQ(m_grid->GetReport(), report.get());
        EXPECT_FALSE(m_grid->HasEmptyText());
        EXPECT_EQ(m_grid->GetCellValue(0, 1), report->GetFullTitle());
        EXPECT_TRUE(m_page.enabled.contains(kKindTeacher));
        // Rows 2 and 3 are Ann's and Bob's, the first report column their names.
        const int nameColumn = report->GetColumns().front()->gridColumn;
        // The report's columns count from 0, and the column of marks answers -2, so it can't be
        // mistaken for a report column.
        EXPECT_EQ(m_grid->GetReportColumnIndex(nameColumn), 0);
        EXPECT_EQ(m_grid->GetReportColumnIndex(CRepReport::kMarkGridColumn), -2);
        // The index is the grid row less the title and caption rows: 2 gives 0, and the captions'
        // row 1 gives -1.
        EXPECT_EQ(CRepListView::GetReportRowIndex(2), 0);
        EXPECT_EQ(CRepListView::GetReportRowIndex(1), -1);
        EXPECT_EQ(m_grid->GetCellValue(2, nameColumn), CString(L"Ann"));
        EXPECT_EQ(m_grid->GetCellValue(3, nameColumn), CString(L"Bob"));
        EXPECT_GT(m_grid->GetRowHeight(0), 0) << "the title shows";
        EXPECT_EQ(m_grid->LookupStyleRowCol(2, nameColumn).m_interior.value_or(CGXInterior{}).m_colour,
                  GetThemeColor(THEME_REPORT_BACK)) << "the report's ground, under the theme's text";
        CRect client;
        m_grid->GetClientRect(&client);
        EXPECT_LE(m_grid->GetTotalColumnWidth(), client.Width()) << "the columns fit the window";
        // The report is destroyed at the end of this round, so the grid has to let go of it first.
        // Doing so also empties the grid of rows.
        m_grid->SetReport(nullptr);
        EXPECT_EQ(m_grid->GetRowCount(), 0);
    }
}

TEST_F(RepListViewTest, AKindTheInstitutionDoesNotUseFallsBackToOneItDoesOrShowsWhyNot)
{
    m_page.reportKind = CRepReportObjects::kReportType;
    m_page.objectKind = kKindEquipment;
    m_grid->ShowReport();
    const std::unique_ptr<CRepReport> report = m_grid->TakeShownReport();
    ASSERT_NE(report, nullptr);
    // ShowReport writes the kind it fell back to into the page, so the page and the report agree
    // afterwards.
    EXPECT_EQ(m_page.objectKind, report->GetObjKind());
    EXPECT_FALSE(m_page.enabled.contains(kKindEquipment)) << "the institution has no equipment";
    EXPECT_TRUE(m_page.enabled.contains(m_page.objectKind));
}

// The print and export dialog's grid, without a page.
class RepListViewTestPrintGrid final : public CRepListView {
public:
    // Print mode is switched on at construction, before the window is created and any report is
    // set.
    RepListViewTestPrintGrid() { m_printMode = true; }
};

// The teachers' report built for printing, and the print grid to show it in.
class RepListViewPrintTest : public RepListViewTest {
protected:
    void SetUp() override
    {
        // The base makes the host window the print grid is created in, so it has to run first. The
        // print grid has control id 2, as id 1 is taken by the screen grid in the same host.
        RepListViewTest::SetUp();
        ASSERT_TRUE(grid->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 600, 300}, CWnd::FromHandle(m_host), 2));
        grid->OnInitialUpdate();
        // Set ahead of BuildFor, so the report is already in print colours while it is built.
        report->printFlag = true;
        ASSERT_TRUE(report->BuildFor(false, kKindTeacher, CDataObjs(), CSchedFilter(), nullptr));
    }

    // The grid deletes itself as its window goes.
    RepListViewTestPrintGrid* const grid = new RepListViewTestPrintGrid;
    // The test owns this report and the print grid merely shows it, which is why the tests below
    // end by setting a null report.
    std::unique_ptr<CRepReport> report = CreateReport(*m_document, CRepReportObjects::kReportType);
};

TEST_F(RepListViewPrintTest, PrintedInBlackAndWhiteThePrintGridTakesTheGreys)
{
    // This refers to the active export set inside the document's options, so changing m_color here
    // is what the grid sees next time it takes a report.
    COptExport& set = COptExports::Of(dynamic_cast<COpts&>(*m_document->GetOptions()))->GetActive();
    set.m_exportTo = COptExport::kExportPrinter;
    set.m_color = false;
    grid->SetReport(report.get());
    const auto interior = [&](int row, int column) {
        return grid->LookupStyleRowCol(row, column).m_interior.value_or(CGXInterior{}).m_colour;
    };
    EXPECT_EQ(interior(1, 2), RGB(223, 223, 223)) << "the captions";
    EXPECT_EQ(interior(2, 2), RGB(255, 255, 255)) << "the first band";
    // A missing text colour turns into 1, which is not black, so the check fails instead of
    // passing by default.
    EXPECT_EQ(grid->LookupStyleRowCol(2, 2).m_textColour.value_or(1), RGB(0, 0, 0));
    // A report need not have a grand total. Its position is a grid row, and -1 skips the check
    // when there is none.
    const int totalRow = report->GetGrandTotal() != nullptr ? report->GetGrandTotal()->position : -1;
    if (totalRow > 0) {
        EXPECT_EQ(interior(totalRow, 2), RGB(223, 223, 223)) << "the grand total";
    }

    // With colours, the captions take the theme's list ground.
    set.m_color = true;
    // The colour setting takes effect when a report is set, so the same report is set once more.
    grid->SetReport(report.get());
    EXPECT_EQ(interior(1, 2), GetThemeColor(THEME_LIST_BACK));
    grid->SetReport(nullptr);
}

TEST_F(RepListViewPrintTest, AWideTitleSpreadsItsMissingWidthOverTheColumnsTheRemainderFromTheFirst)
{
    // A wrapped title grows in height instead.
    report->GetTitleColumn().wordWrap = false;
    grid->SetReport(report.get());
    // Collects the widths of the visible columns from left to right. Columns of width 0 are hidden
    // and take no share of a wide title.
    const auto widths = [&] {
        std::vector<int> shown;
        for (int column = 1; column <= grid->GetColCount(); ++column)
            if (grid->GetColWidth(column) > 0)
                shown.push_back(grid->GetColWidth(column));
        return shown;
    };
    // The title sits in row 0 in the column of marks. Each call refits the whole grid, so the
    // widths returned belong to this title alone.
    const auto fitWithTitle = [&](const CString& title) {
        grid->GetCells().SetValue(0, CRepReport::kMarkGridColumn, title);
        grid->FitRowsAndColumns(true);
        return widths();
    };
    // An empty title asks for no width, which gives the widths the contents need by themselves,
    // the base for all later comparisons.
    const std::vector<int> natural = fitWithTitle(CString());
    ASSERT_GE(natural.size(), 2U) << "the marks and the names";
    const int naturalTotal = grid->GetTotalColumnWidth();
    const int visible = static_cast<int>(natural.size());

    // The title's own width, as its cell measures it; kept short of the measuring limit.
    CClientDC dc(grid);
    // Measures with the control and style of the title's own cell, so the result is the width the
    // grid has to provide. Wrapping is off, because a wrapped text would report a narrower box.
    const auto titleWidth = [&] {
        CGXStyle style = grid->LookupStyleRowCol(0, CRepReport::kMarkGridColumn);
        style.m_wrapText = false;
        return grid->GetControl(0, CRepReport::kMarkGridColumn).CalcSize(&dc, 0, CRepReport::kMarkGridColumn, style, false).cx;
    };

    struct Case {
        const char* name;
        bool wantRemainder;
    };
    const Case cases[] = {{"a width that divides evenly", false}, {"a width with a remainder", true}};
    for (const Case& c : cases) {
        // Without this flag a case for which no title fits would check nothing and still pass.
        bool found = false;
        // Wide letters and one narrower letter reach both odd and even widths.
        for (int length = 1; length <= 24 * 8 && !found; ++length) {
            // Every title is a run of W with one letter from the list of eight at its end. Length
            // 1 gives "l", length 9 gives "Wl", and the last length, 192, gives 24 times W and an
            // "i".
            const CString title = CString(L'W', length / 8) + CString(L"ilrxt.,1"[length % 8]);
            grid->GetCells().SetValue(0, CRepReport::kMarkGridColumn, title);
            const int missing = titleWidth() - naturalTotal;
            // Skips titles that already fit and those whose missing width divides the wrong way
            // for this case.
            if (missing <= 0 || (missing % visible != 0) != c.wantRemainder)
                continue;
            found = true;
            const std::vector<int> fitted = fitWithTitle(title);
            ASSERT_EQ(fitted.size(), natural.size()) << c.name;
            EXPECT_EQ(grid->GetTotalColumnWidth(), naturalTotal + missing) << c.name << ": no pixel is lost";
            for (int i = 0; i < visible; ++i) {
                // Each column gets the whole quotient, and the first ones get one pixel more until
                // the remainder is used up. With 7 pixels missing over two columns, 7 / 2 is 3 and
                // 7 % 2 is 1, so they grow by 4 and 3.
                const int share = missing / visible + (i < missing % visible ? 1 : 0);
                EXPECT_EQ(fitted[static_cast<std::size_t>(i)], natural[static_cast<std::size_t>(i)] + share)
                    << c.name << ", column " << i;
            }
        }
        EXPECT_TRUE(found) << c.name << ": no title length gave it";
    }

    // A title narrower than the columns leaves them as their contents set them.
    EXPECT_EQ(fitWithTitle(L"W"), natural);
    EXPECT_EQ(grid->GetTotalColumnWidth(), naturalTotal);
    grid->SetReport(nullptr);
}

TEST_F(RepListViewTest, ALayoutWaitsForTheReportsPageAndAnEmptyListFillsTheWindow)
{
    // While the page says the report is not shown, a change of size must not touch the columns.
    m_page.shown = false;
    m_grid->SetEmptyText(L"none");
    m_grid->SetColCount(1);
    m_grid->SetRowCount(1);
    const int before = m_grid->GetColWidth(1);
    m_grid->MoveWindow(0, 0, 500, 250);
    EXPECT_EQ(m_grid->GetColWidth(1), before) << "the timetable page shows";
    m_page.shown = true;
    // The size differs from the one before, because Windows sends no size message for an unchanged
    // size and the grid would have no reason to lay out.
    m_grid->MoveWindow(0, 0, 480, 240);
    CRect client;
    m_grid->GetClientRect(&client);
    EXPECT_EQ(m_grid->GetColWidth(1), client.Width());
}

TEST_F(RepListViewTest, AHiddenTitleColumnShowsNoTitleRow)
{
    m_page.reportKind = CRepReportObjects::kReportType;
    std::unique_ptr<CRepReport> report = CreateReport(*m_document, CRepReportObjects::kReportType);
    ASSERT_TRUE(report->BuildFor(false, kKindTeacher, CDataObjs(), CSchedFilter(), nullptr));
    // Changed after the build and before SetReport, so the grid finds the column hidden when it
    // sets its row heights.
    report->GetTitleColumn().hidden = true;
    m_grid->SetReport(report.get());
    EXPECT_EQ(m_grid->GetRowHeight(0), 0);
    m_grid->SetReport(nullptr);
}

// The teachers' report shown in the grid, as the page chose it.
class RepListViewCommandsTest : public RepListViewTest {
protected:
    void SetUp() override
    {
        RepListViewTest::SetUp();
        // A second property makes a second column of the teachers' report.
        School().GetObjs(kKindTeacher)->m_infos.Find(kPropEmail)->m_bEnabled = true;
        // The e-mail property had to be enabled first, since ShowReport builds the report from the
        // schema as it is then.
        m_page.reportKind = CRepReportObjects::kReportType;
        m_grid->ShowReport();
        m_report = m_grid->TakeShownReport();
        ASSERT_NE(m_report, nullptr);
    }
    // The grid drops the report before its window is destroyed, and m_report itself goes only with
    // the fixture.
    void TearDown() override
    {
        m_grid->SetReport(nullptr);
        RepListViewTest::TearDown();
    }
    // Each report row's type and key: "u" for a user row.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (const auto& row : m_report->GetRows())
            rows.push_back(row->rowType == CRepRow::kUserRow ? "u" : WideToUtf8(static_cast<LPCTSTR>(row->GetKey())));
        return rows;
    }
    // Looked up anew on each call, since moving columns can change which one comes first.
    int NameColumn() const { return m_report->GetColumns().front()->gridColumn; }

    std::unique_ptr<CRepReport> m_report;
};

TEST_F(RepListViewCommandsTest, AddRowGoesToTheEndToTheTopOrBelowTheCurrentRow)
{
    ASSERT_EQ(Rows(), (std::vector<std::string>{"Ann", "Bob"}));
    // The fixture leaves no current cell, so the row goes to the end. The later calls each set one
    // first to choose another place.
    m_grid->OnAddRow();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Ann", "Bob", "u"})) << "no current cell: at the end";
    m_grid->SetCurrentCell(1, NameColumn());
    m_grid->OnAddTextRow();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"u", "Ann", "Bob", "u"})) << "on the captions: at the top";
    // The user row added at the top has moved Ann from grid row 2 to 3.
    m_grid->SetCurrentCell(3, NameColumn());
    m_grid->OnAddRow();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"u", "Ann", "u", "Bob", "u"})) << "below Ann's row";
    int row = 0;
    int column = 0;
    ASSERT_TRUE(m_grid->GetCurrentCell(row, column));
    // The new row lies right below Ann's row 3 and becomes current, in the first column after the
    // marks.
    EXPECT_EQ(row, 4);
    EXPECT_EQ(column, CRepReport::kMarkGridColumn + 1);
    // Bob has index 3 among the report's rows, and the title and the captions put him at grid row
    // 3 + 2 = 5.
    EXPECT_EQ(m_report->GetRows()[3]->position, 5) << "the rows below moved down a grid row";
    EXPECT_EQ(m_grid->GetCellValue(5, NameColumn()), CString(L"Bob"));
    // This is a reference to the stored rows, so the text typed below can be looked up in it
    // without fetching them again.
    const auto& stored = m_report->GetUserData()->GetUserRows(m_report->GetCategory());
    EXPECT_EQ(stored.size(), 3u);

    // What the user types into the new row reaches its stored twin; the report's own rows take nothing.
    const int columnId = m_report->GetColumns().front()->columnId;
    ASSERT_TRUE(m_grid->StoreCellText(4, NameColumn(), L"Sports day"));
    EXPECT_EQ(m_report->GetRows()[2]->GetCellText(columnId), CString(L"Sports day"));
    EXPECT_EQ(m_grid->GetCellValue(4, NameColumn()), CString(L"Sports day"));
    // Three user rows are stored, and exactly one may have the text, which shows that it went to
    // the twin of the edited row and not to the others.
    const auto typed = std::count_if(stored.begin(), stored.end(),
                                     [&](const auto& row) { return row->GetCellText(columnId) == L"Sports day"; });
    EXPECT_EQ(typed, 1);
    // Row 5 is Bob's, a row the report made itself, so the typed text must not change it.
    m_grid->StoreCellText(5, NameColumn(), L"Bobby");
    EXPECT_EQ(m_report->GetRows()[3]->GetCellText(columnId), CString(L"Bob"));
}

TEST_F(RepListViewCommandsTest, DeleteRemovesTheUsersRowsAndSetsTheReportRowsOppositeToTheFirst)
{
    m_grid->OnAddRow();
    ASSERT_EQ(Rows(), (std::vector<std::string>{"Ann", "Bob", "u"}));
    // Ann is included and Bob is not, so the selection starts out mixed.
    m_report->GetRows()[1]->SetIncluded(false);
    // Grid rows 2 to 4 are Ann, Bob and the user's row, which Delete treats differently.
    m_grid->SelectRange(CGXRange::Rows(2, 4), TRUE);
    m_grid->OnDelete();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_TRUE(m_report->GetUserData()->GetUserRows(m_report->GetCategory()).empty());
    // The first selected report row decides for all: Ann was included, so every one becomes
    // excluded. Switching each row by itself would have brought Bob back.
    EXPECT_FALSE(m_report->GetRows()[0]->IsIncluded()) << "Ann was printed: both are not now";
    EXPECT_FALSE(m_report->GetRows()[1]->IsIncluded());

    // A click on a row's mark prints it again.
    const CRect mark = m_grid->GetCellRect(2, CRepReport::kMarkGridColumn);
    // The click is sent as both button messages, at the middle of the mark's cell in the grid's
    // client coordinates. It changes Ann's row alone, with no effect on Bob's although he was
    // selected with her.
    m_grid->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(mark.CenterPoint().x, mark.CenterPoint().y));
    m_grid->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(mark.CenterPoint().x, mark.CenterPoint().y));
    EXPECT_TRUE(m_report->GetRows()[0]->IsIncluded());
    EXPECT_FALSE(m_report->GetRows()[1]->IsIncluded());
}

// A report of two text columns, a row per key.
class RepListViewTwoColumnsReport final : public CRepReport {
public:
    static constexpr int kFirstColumn = 10;
    static constexpr int kSecondColumn = 14;

    using CRepReport::CRepReport;
    // The second column on a continuation row of its own under each row.
    bool secondOnItsOwnLine = false;

    bool Build() override
    {
        // The base build comes first, and its failure is passed on before any row is added.
        if (!CRepReport::Build())
            return false;
        for (const wchar_t* key : {L"r1", L"r2"}) {
            CRepRow* const row = AddRow(key);
            row->SetCellText(kFirstColumn, L"one", false);
            row->SetCellText(kSecondColumn, L"two", false);
        }
        return true;
    }
    void DefineColumns() override
    {
        // The two columns differ only in the last argument, which puts the second on a line of its
        // own. The flag is read while columns are defined, so a test has to set it before
        // BuildFor.
        AddColumn(kFirstColumn, 0, 0, 0, -1, 10, false, false);
        AddColumn(kSecondColumn, 0, 0, 0, -1, 10, false, secondOnItsOwnLine);
    }
};

TEST_F(RepListViewCommandsTest, ATreeCellOffersItsColumnsKindWithTheCellsObjectsTicked)
{
    // A new user row at the top, its cell's tree opened the way its drop button does.
    constexpr int kUserGridRow = 2;
    // Opens the tree in a new user row of the shown report and returns it after the drop-down is
    // hidden again. It gives null if the cell's control isn't a list tree or its page isn't a
    // tree.
    const auto openTree = [&](int column, const CDataObjs& objects) -> CCtrlTree* {
        // Row 1 is the captions' row, which sends the new row to the top, to grid row 2 and to the
        // front of the report's rows.
        m_grid->SetCurrentCell(1, column);
        m_grid->OnAddRow();
        // Asked from the grid and not taken from m_report, because the second call runs on another
        // report.
        CRepReport* const shown = m_grid->GetReport();
        shown->GetRows().front()->SetCellObjects(shown->GetColumns().front()->columnId, objects, false);
        // The tree control is assigned before the cell becomes current, so the current cell
        // already works with it.
        m_grid->SetCellControl(kUserGridRow, column, kListTreeControl, false);
        m_grid->SetCurrentCell(kUserGridRow, column);
        auto* const control = dynamic_cast<CListCtrlTree*>(&m_grid->GetControl(kUserGridRow, column));
        if (control == nullptr)
            return nullptr;
        control->OnClickedButton(kUserGridRow, column);
        auto* const tree = dynamic_cast<CCtrlTree*>(control->GetPage());
        // The current cell is closed before the control hides, so no half-open edit remains for
        // the next SetCurrentCell.
        m_grid->TransferCurrentCell(false);
        control->Hide();
        return tree;
    };
    // The expected tree depends on this column being the teachers'.
    ASSERT_EQ(m_report->GetColumns().front()->columnId, CRepColumn::kColumnTeacher);
    CCtrlTree* const tree = openTree(NameColumn(), CDataObjs(bob.m_selfRef));
    ASSERT_NE(tree, nullptr);
    // Comparing addresses shows that the tree displays the school's own teacher tree and no copy
    // of it.
    EXPECT_EQ(tree->GetDataTree(), &School().GetObjs(kKindTeacher)->m_tree);
    const CCtrlTreeChoices& ticked = tree->GetChoices();
    // Bob is the only object put into the cell, so he is the only one ticked, although the tree
    // also offers Ann.
    ASSERT_EQ(ticked.GetCount(), 1);
    EXPECT_EQ(ticked.GetAt(0).object, bob.m_selfRef.m_pObj);

    // A column of no kind's objects gives the tree nothing to show.
    CRepUserData userData(m_document);
    RepListViewTwoColumnsReport report(1, 3, &userData);
    ASSERT_TRUE(report.BuildFor(false, kKindTeacher, CDataObjs(), CSchedFilter(), nullptr));
    m_grid->SetReport(&report);
    CCtrlTree* const other = openTree(report.GetColumns().front()->gridColumn, CDataObjs(ann.m_selfRef));
    ASSERT_NE(other, nullptr);
    // The report's column ids belong to no object kind here, so the tree falls back to the data
    // tree it owns.
    EXPECT_EQ(other->GetDataTree(), other->GetOwnDataTree());
    // The report is local and ends with this test, before TearDown would detach it.
    m_grid->SetReport(nullptr);
}

TEST_F(RepListViewCommandsTest, MoveLeftSwapsAColumnWithItsNeighbourButNotWithTheMarks)
{
    constexpr int kConflictsType = 1;
    constexpr int kConflictsCategory = 3;
    CRepUserData userData(m_document);
    RepListViewTwoColumnsReport report(kConflictsType, kConflictsCategory, &userData);
    ASSERT_TRUE(report.BuildFor(false, kKindTeacher, CDataObjs(), CSchedFilter(), nullptr));
    m_grid->SetReport(&report);
    const int first = report.GetColumns()[0]->gridColumn;
    ASSERT_EQ(m_grid->GetCellValue(2, first), CString(L"one"));

    // The second argument asks for a move to the left. The first column has just the marks on that
    // side, so nothing may change.
    m_grid->MoveColumn(first, true);
    EXPECT_EQ(report.GetColumns()[0]->columnId, RepListViewTwoColumnsReport::kFirstColumn) << "beside the marks";
    m_grid->MoveColumn(first + 1, true);
    EXPECT_EQ(report.GetColumns()[0]->columnId, RepListViewTwoColumnsReport::kSecondColumn);
    // The columns trade places but the grid positions stay: whichever column comes first has the
    // grid column the former first one had.
    EXPECT_EQ(report.GetColumns()[0]->gridColumn, first);
    EXPECT_EQ(report.GetColumns()[1]->gridColumn, first + 1);
    EXPECT_EQ(m_grid->GetCellValue(2, first), CString(L"two"));
    EXPECT_EQ(m_grid->GetCellValue(2, first + 1), CString(L"one"));
    // The formats are looked up by grid column after the move, so the first one belongs to the
    // column that moved left.
    const COptFormatReportProperty* const moved = m_grid->GetColumnFormat(first);
    const COptFormatReportProperty* const neighbour = m_grid->GetColumnFormat(first + 1);
    ASSERT_NE(moved, nullptr);
    ASSERT_NE(neighbour, nullptr);
    // Positions are stored per object kind. The order is what matters, so they are compared with
    // each other and not with fixed numbers.
    EXPECT_LT(moved->m_position[kKindTeacher], neighbour->m_position[kKindTeacher]) << "the stored order follows";

    // Without a current cell the commands only say to make a selection.
    m_grid->OnMoveRight();
    // The second column is still first, as the move to the right had no cell to act on.
    EXPECT_EQ(report.GetColumns()[0]->columnId, RepListViewTwoColumnsReport::kSecondColumn);
    m_grid->SetReport(nullptr);
}

TEST_F(RepListViewCommandsTest, DeleteOnAContinuationOrAClickOnTheMarkSetsTheRowAndTheContinuationFollows)
{
    CRepUserData userData(m_document);
    RepListViewTwoColumnsReport report(1, 3, &userData);
    // Has to precede BuildFor, which defines the columns and makes the continuation rows.
    report.secondOnItsOwnLine = true;
    ASSERT_TRUE(report.BuildFor(false, kKindTeacher, CDataObjs(), CSchedFilter(), nullptr));
    m_grid->SetReport(&report);
    const auto& rows = report.GetRows();
    // Two keys with a continuation each make at least four rows: 0 and 2 are the rows proper, 1
    // and 3 their continuations.
    ASSERT_GE(rows.size(), 4u);
    ASSERT_EQ(rows[1]->rowType, CRepRow::kDetailRow) << "the first row's continuation";
    // The current cell stands on the continuation, yet Delete has to reach the row above it, and
    // the continuation takes that row's state.
    m_grid->SetCurrentCell(rows[1]->position, report.GetColumns()[0]->gridColumn);
    m_grid->OnDelete();
    EXPECT_FALSE(rows[0]->IsIncluded());
    EXPECT_FALSE(rows[1]->IsIncluded());
    EXPECT_TRUE(rows[2]->IsIncluded()) << "the second row is another's";

    // A click on the row's mark prints it again, and its continuation with it.
    m_grid->ToggleRowPrinted(rows[0]->position);
    EXPECT_TRUE(rows[0]->IsIncluded());
    EXPECT_TRUE(rows[1]->IsIncluded());
    EXPECT_TRUE(rows[2]->IsIncluded());
    m_grid->SetReport(nullptr);
}

TEST_F(RepListViewCommandsTest, ASortLevelFromTheColumnMenuGoesIntoTheScreensReportOptions)
{
    // Casting to a reference throws if the options are of another type, so a wrong setup can't go
    // on unnoticed.
    auto& options = dynamic_cast<COpts&>(*m_document->GetOptions());
    // Clears the modified mark left by the setup, so finding it set below can only come from the
    // column command.
    options.SetModified(false, false);
    const int column = NameColumn();
    // The sort commands are numbered upwards from kNotSortedCommand, so adding 2 chooses level 2
    // and adding nothing removes the sorting.
    m_grid->OnColumnCommand(column, CRepListView::kNotSortedCommand + 2);
    const COptFormatReportProperty* const format = m_grid->GetColumnFormat(column);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->m_sortLevel[kKindTeacher], 2);
    EXPECT_TRUE(options.IsModified());
    // The format pointer from before is read again below, so the command has to change that same
    // entry and not replace it.
    m_grid->OnColumnCommand(column, CRepListView::kNotSortedCommand);
    EXPECT_EQ(format->m_sortLevel[kKindTeacher], 0);
}

TEST_F(RepListViewCommandsTest, SettingsFromTheColumnMenuOpensOnThatColumnsValueAndTheCommandOnNone)
{
    const int column = NameColumn();
    // The same command number arrives in two ways. The column menu supplies the column, whose id
    // and property are passed on; the plain command message names no column, and the page receives
    // zeros.
    m_grid->OnColumnCommand(column, CRepListView::kSettingsCommand);
    m_grid->SendMessage(WM_COMMAND, CRepListView::kSettingsCommand, 0);
    const CRepColumn* const shown = m_report->GetColumns().front().get();
    ASSERT_EQ(m_page.optionsOpened.size(), 2u);
    EXPECT_EQ(m_page.optionsOpened[0], std::make_pair(shown->columnId, shown->propertyId));
    // A column id of 0 would make the two requests look alike and the comparison worthless.
    EXPECT_NE(m_page.optionsOpened[0].first, 0);
    EXPECT_EQ(m_page.optionsOpened[1], std::make_pair(0, 0));
}

// Takes any character as an edit, and refuses every edit with a warning.
class RepListViewRefusingControl final : public CGXControl {
public:
    using CGXControl::CGXControl;

    // Marking the control active and modified makes the grid treat the cell as edited; without
    // this, leaving it would raise no question of validity.
    BOOL OnChar(int, int, UINT) override
    {
        SetActive(true);
        SetModified(true);
        return TRUE;
    }
    // The warning is left with the grid, which shows it later, and FALSE refuses the edit.
    BOOL ValidateControl(int, int) override
    {
        Grid()->SetWarningText(L"Too long");
        return FALSE;
    }
    // Counts the calls only, so the test can see that a refused edit never got as far as being
    // stored.
    BOOL Store(int, int) override
    {
        ++stores;
        return TRUE;
    }

    int stores = 0;
};

TEST_F(RepListViewCommandsTest, ARefusedEditStoresNothingAndShowsItsWarningUnderTheCellOnce)
{
    constexpr UINT kRefusingControl = 29999;
    auto owned = std::make_unique<RepListViewRefusingControl>(m_grid);
    // The raw pointer is taken before the grid receives ownership, and stays usable for as long as
    // the grid keeps the control.
    RepListViewRefusingControl* const control = owned.get();
    m_grid->RegisterControl(kRefusingControl, std::move(owned), 0);
    m_grid->OnAddRow();
    // With no current cell the new row goes to the end, after Ann in row 2 and Bob in row 3.
    constexpr int kUserGridRow = 4;
    m_grid->SetCellControl(kUserGridRow, NameColumn(), kRefusingControl, false);
    // Removes a tip an earlier test may have left, so the one found below has to come from this
    // edit.
    HideTip();
    ManualClock clock;
    m_grid->SetCurrentCell(kUserGridRow, NameColumn());
    ASSERT_TRUE(m_grid->ProcessChar('x'));

    // Leaving the edited cell starts the validation. The edit is refused, and the warning is to
    // appear at the cell moved to, Ann's.
    m_grid->SetCurrentCell(2, NameColumn());
    WaitOnClock(clock, 100);
    EXPECT_EQ(control->stores, 0);
    // The grid gives its warning up when it shows it, so one refusal can't produce two balloons.
    EXPECT_TRUE(m_grid->GetWarningText().IsEmpty());
    const CCtrlTip* const tip = ShownTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Text(), CString(L"Too long"));
    // The cell's rectangle is in client coordinates and the balloon's in screen coordinates, so
    // the cell is converted before the two are compared.
    CRect cell = m_grid->CalcRectFromRowCol(2, NameColumn());
    m_grid->ClientToScreen(&cell);
    CRect balloon;
    tip->GetWindowRect(&balloon);
    EXPECT_TRUE(balloon.PtInRect(CPoint(cell.CenterPoint().x, cell.bottom + 1))) << "at the middle of the lower edge";
    HideTip();
    // Lets messages still waiting from the hidden tip go through, so they can't disturb the last
    // check.
    PumpThroughThread();

    // Without a warning left nothing shows.
    m_grid->DisplayWarningText();
    WaitOnClock(clock, 100);
    EXPECT_EQ(ShownTip(), nullptr);
}

}  // namespace
}  // namespace test

