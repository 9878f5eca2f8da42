/*
 * Drives the report columns page through its own handlers, mostly inside a running settings dialog
 * and twice as a bare window for print and export. The tests then look at three places that must
 * agree: the tree's rows, the option block that the page edits, and the document's options. The
 * checks run as a callback within the dialog's modal loop, so a page reference or row handle is of
 * use only inside that callback. Most tests show the teachers' report, search for a column with
 * enough property rows and work on that one, so no column id is fixed here.
 */
#include "options/dialog/OptPageReportColumns.h"

#include "app/AppSampleReport.h"
#include "controls/BaseDialog.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "options/Opts.h"
#include "options/export/OptExports.h"
#include "options/dialog/OptDlg.h"
#include "platform/ui/painting/WindowRendering.h"
#include "tests/options/OptionsTestSupport.h"
#include "tests/options/PrintSetsTestSupport.h"
#include "tests/support/TestData.h"
#include "tests/support/gdi/PixelMaps.h"
#include "tests/options/dialog/ScriptedOptDlg.h"
#include "tests/views/TestTimetableWindow.h"
#include "views/VantorView.h"
#include "views/VantorViewCreators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Columns = COptPageReportColumns;
// Serves both as the report type given to the page and as the index into a block's m_reports, so
// one number has to fit both uses.
constexpr int kActivitiesReport = 3;

class OptPageReportColumnsTest : public test::TimetableWindowTest {
protected:
    // The window class, the sample report maker and the creators are in place before
    // OpenTimetable, so that the view can use them from the start. The cast leaves options null if
    // the document holds options of another type.
    OptPageReportColumnsTest()
    {
        RegisterBaseDialogClass();
        SetOptSampleReportMaker(&CAppSampleReport::Make);
        // The view's reports page with the program's report grid, for the page to follow.
        m_creators.reportView = &CVantorView::MakeReportView;
        // The address of a member is handed over, which is why the destructor withdraws it before
        // m_creators goes away.
        SetVantorViewCreators(&m_creators);
        OpenTimetable();
        options = dynamic_cast<COpts*>(m_view->GetDoc()->GetOptions());
    }
    // Undoes the set-up with the window first: it closes while the creators and the report maker
    // are still installed, and only then are both withdrawn.
    ~OptPageReportColumnsTest() override
    {
        m_frame->CloseDocumentWindow();
        SetVantorViewCreators(nullptr);
        SetOptSampleReportMaker(nullptr);
    }
    // The view's reports page shows the teachers' report of the type.
    void ShowTeachersReport(int reportType)
    {
        m_view->SetPageAndMode(CVantorView::kPageReports, CVantorView::kModeInteractive);
        // A failed ASSERT returns from this helper alone, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(m_view->SelectReportKind(reportType));
        // Sent and not posted, so the command has been handled by the time HasReport is asked.
        m_view->SendMessage(WM_COMMAND, kTeachersButton);
        ASSERT_TRUE(m_view->HasReport());
    }

    // Returns the dialog's result. Checks that leave the dialog open get IDCANCEL, because no
    // other answer is passed on here; a test that wants its edits kept has to send IDOK itself.
    INT_PTR Run(std::function<void(Columns&)> checks)
    {
        test::ScriptedOptPageDlg<Columns> dialog(COptView::kTypeReports, m_frame, &COptDlg::GetColumnsPage);
        return dialog.Run(std::move(checks));
    }
    // Gathers the rows of one role under a parent, with null for the top level. It starts from the
    // row that FindRow gives and walks on over the siblings, testing the role each time because
    // rows of other roles can share the parent.
    static std::vector<HTREEITEM> Children(Columns& page, DWORD role, HTREEITEM parent)
    {
        std::vector<HTREEITEM> rows;
        for (HTREEITEM row = page.FindRow(role, parent); row != nullptr; row = CCtrlTree::GetNextSiblingItem(row, false))
            if (CCtrlTree::GetNode(row)->GetItem().GetData() == role)
                rows.push_back(row);
        return rows;
    }
    // Gives a reference into the page's block, so tests can set a value behind the tree's back as
    // well as read it. Column and property must both have a format already, since the two pointers
    // are dereferenced at once. The title column keeps its format under property 0.
    static COptFormatReportProperty& FormatOf(Columns& page, int columnId, int propId)
    {
        return *page.GetBlock().m_reports[kActivitiesReport].GetColumnFormat(columnId, false)->GetPropertyFormat(propId,
            false);
    }
    // Stands in for a user's click: first the box changes, then the page's handler is called with
    // the new state. A null item ends only this helper and not the calling test.
    static void Tick(Columns& page, HTREEITEM item, bool checked)
    {
        ASSERT_NE(item, nullptr);
        page.GetTree().SetCheck(item, checked, 1, false);
        page.OnCheckChanged(item, checked);
    }
    // The first column of objects, with its property rows.
    static int ObjectColumn(Columns& page)
    {
        // Three property rows are asked for because the position test ticks three values of one
        // column. The result is -1 when no column has that many, hence the ASSERT_GE after the
        // calls.
        for (const HTREEITEM row : Children(page, Columns::kRoleColumn, nullptr))
            if (Children(page, Columns::kRoleProperty, row).size() >= 3)
                return ColumnIdOf(page, row);
        return -1;
    }
    // Turns a row back into its property id by asking the page for the row of each property format
    // in the column until one matches. A row of another column matches none and gives -1.
    static int PropIdOf(Columns& page, int columnId, HTREEITEM row)
    {
        const COptFormatReportColumn* const column =
            page.GetBlock().m_reports[kActivitiesReport].GetColumnFormat(columnId, false);
        for (const auto& [propId, format] : column->m_propertyFormats)
            if (page.FindPropertyRow(columnId, propId) == row)
                return propId;
        return -1;
    }
    // Reverses FindColumnRow by trying the ids 0 to 199. A column with an id of 200 or more would
    // give -1 and look to ObjectColumn's callers like no column at all.
    static int ColumnIdOf(Columns& page, HTREEITEM columnRow)
    {
        for (int id = 0; id < 200; ++id)
            if (page.FindColumnRow(id) == columnRow)
                return id;
        return -1;
    }
    // Joins the report options of each view, in order, into one text, so that comparing two
    // results covers all the sets at once. A further view adds to the text, so the first result
    // has to be taken after AddView.
    std::wstring WrittenReports() const
    {
        std::wstring text;
        for (int index = 0; index < options->GetViewCount(); ++index) {
            CDataMemoryXml written;
            const CDataXml::xml_node root = written.CreateRoot(L"set");
            options->GetView(index).m_reportsOptions.WriteXml(root);
            text += test::XmlText(root);
        }
        return text;
    }

    static constexpr UINT kTeachersButton = 20424;
    CVantorViewCreators m_creators;
    // Borrowed from the open document, so it is of use only until the destructor closes the
    // document's window.
    COpts* options = nullptr;
};

TEST_F(OptPageReportColumnsTest, TheTitleColumnShowsOnlyItsOwnRowsAndAReportlessTypeLeavesTheTree)
{
    Run([&](Columns& page) {
        page.ShowReport(kActivitiesReport, kKindTeacher);
        const HTREEITEM title = page.FindColumnRow(Columns::kTitleColumnId);
        ASSERT_NE(title, nullptr);
        EXPECT_NE(page.FindRow(Columns::kRoleTitle, title), nullptr);
        EXPECT_NE(page.FindRow(Columns::kRoleAlignment, title), nullptr);
        for (const DWORD role : {Columns::kRolePosition, Columns::kRoleWidth, Columns::kRoleSorting, Columns::kRoleSpan,
                 Columns::kRoleSplitRows, Columns::kRoleSplitColumns, Columns::kRoleNewLine})
            EXPECT_EQ(page.FindRow(role, title), nullptr) << role;
        // The first set has no name row; a further set gets one, as the renaming test shows.
        EXPECT_EQ(page.FindRow(Columns::kRoleName, nullptr), nullptr);
        ASSERT_GE(ObjectColumn(page), 0);

        // Type 0 has no report to show, so the page keeps the type it had. The title row's old
        // handle still being found shows that the tree was not rebuilt either.
        page.ShowReport(0, kKindTeacher);
        EXPECT_EQ(page.GetShownType(), kActivitiesReport);
        EXPECT_EQ(page.FindColumnRow(Columns::kTitleColumnId), title);
    });
}

TEST_F(OptPageReportColumnsTest, TheTeachersActivitiesReportTreeLooksAsItsGolden)
{
    Run([&](Columns& page) {
        page.ShowReport(kActivitiesReport, kKindTeacher);
        // The size is fixed before rendering, so that the picture does not depend on how the
        // dialog lays out its page.
        page.GetTree().MoveWindow(0, 0, 480, 360);
        const HTREEITEM title = page.FindColumnRow(Columns::kTitleColumnId);
        // Checked apart from the picture, so that a lost bold font is reported as such and not
        // just as differing pixels.
        EXPECT_TRUE(page.GetTree().GetItemFontHandle(title, 0)->desc.bold) << "column rows are drawn in bold";
        const std::optional<PixelImage> image = RenderWindow(page.GetTree().GetSafeHwnd());
        ASSERT_TRUE(image.has_value());
        EXPECT_TRUE(MatchesGolden(*image, TestDataPath("goldens/options-report-columns.png"), 0, 0));
    });
}

TEST_F(OptPageReportColumnsTest, ColumnAndPropertyTicksFollowEachOther)
{
    Run([&](Columns& page) {
        page.ShowReport(kActivitiesReport, kKindTeacher);
        const int id = ObjectColumn(page);
        ASSERT_GE(id, 0);
        const HTREEITEM column = page.FindColumnRow(id);
        CCtrlTree& tree = page.GetTree();
        COptFormatReportColumn& format = *page.GetBlock().m_reports[kActivitiesReport].GetColumnFormat(id, false);

        // Unticked and ticked again: the name alone, last.
        Tick(page, column, false);
        // Unticking the column hides all its properties. Ticking it again does not bring back
        // those shown before: the name returns alone, so the count goes to 0 and then to 1.
        EXPECT_EQ(format.CountGridColumns(kKindTeacher), 0);
        Tick(page, column, true);
        EXPECT_EQ(format.CountGridColumns(kKindTeacher), 1);
        const COptFormatReportProperty& name = *format.GetPropertyFormat(kPropName, false);
        EXPECT_TRUE(name.m_visible[kKindTeacher]);
        EXPECT_TRUE(tree.IsItemChecked(page.FindPropertyRow(id, kPropName)));
        // Finds the highest position over the whole report and not just this column, so equality
        // with it means that no other listed value stands after the name.
        int last = 0;
        for (const COptFormatReportProperty* shown :
            page.GetBlock().m_reports[kActivitiesReport].GetSortedPropertyFormats(kKindTeacher))
            last = std::max(last, shown->m_position[kKindTeacher]);
        EXPECT_EQ(name.m_position[kKindTeacher], last);

        // The last shown property unticked unticks the column; a property ticked ticks it.
        Tick(page, page.FindPropertyRow(id, kPropName), false);
        EXPECT_FALSE(tree.IsItemChecked(column));
        const std::vector<HTREEITEM> properties = Children(page, Columns::kRoleProperty, column);
        // The vector cannot be empty here, as ObjectColumn picked a column with at least three
        // property rows.
        Tick(page, properties.back(), true);
        EXPECT_TRUE(tree.IsItemChecked(column));
    });
}

TEST_F(OptPageReportColumnsTest, PositionsRenumberAndASortLevelMovesToItsNewValue)
{
    Run([&](Columns& page) {
        page.ShowReport(kActivitiesReport, kKindTeacher);
        const int id = ObjectColumn(page);
        ASSERT_GE(id, 0);
        const HTREEITEM column = page.FindColumnRow(id);
        // Clears the column first, so that the three ticks below leave exactly three of its values
        // shown.
        Tick(page, column, false);
        const std::vector<HTREEITEM> properties = Children(page, Columns::kRoleProperty, column);
        ASSERT_GE(properties.size(), 3u);
        for (std::size_t index = 0; index < 3; ++index)
            Tick(page, properties[index], true);
        // The other columns hidden, the three values hold the places 1 to 3.
        for (const HTREEITEM other : Children(page, Columns::kRoleColumn, nullptr))
            if (other != column && other != page.FindColumnRow(Columns::kTitleColumnId))
                Tick(page, other, false);
        // Goes from the row to its property id and on to the stored position. It returns a
        // reference, so the same helper sets the start values and reads the results.
        const auto position = [&](std::size_t index) -> int& {
            return FormatOf(page, id, PropIdOf(page, id, properties[index])).m_position[kKindTeacher];
        };
        // Written straight into the block, without telling the tree. The edit below therefore also
        // has to bring the rows' texts into line, which the check of the text "2" covers.
        for (std::size_t index = 0; index < 3; ++index)
            position(index) = static_cast<int>(index) + 1;
        // The third value moves to place 1 and pushes the others down: the places 1, 2, 3 become
        // 2, 3, 1.
        page.OnValueEdited(page.FindRow(Columns::kRolePosition, properties[2]), L"1", {});
        EXPECT_EQ(position(2), 1);
        EXPECT_EQ(position(0), 2);
        EXPECT_EQ(position(1), 3);
        EXPECT_EQ(page.GetTree().GetItemText(page.FindRow(Columns::kRolePosition, properties[0]), Columns::kValueColumn),
            L"2");

        const HTREEITEM firstSorting = page.FindRow(Columns::kRoleSorting, properties[0]);
        const HTREEITEM secondSorting = page.FindRow(Columns::kRoleSorting, properties[1]);
        // A typed value arrives as the text, as with the position above; a choice from a list
        // arrives as the entries in the last argument.
        page.OnValueEdited(firstSorting, L"", {1});
        EXPECT_FALSE(page.GetTree().GetItemText(firstSorting, Columns::kValueColumn).IsEmpty());
        // Only one value can hold a sort level, so giving level 1 to the second takes it from the
        // first, whose text becomes empty.
        page.OnValueEdited(secondSorting, L"", {1});
        EXPECT_TRUE(page.GetTree().GetItemText(firstSorting, Columns::kValueColumn).IsEmpty());
        EXPECT_EQ(page.GetTree().GetItemText(secondSorting, Columns::kValueColumn), GetPhrase(3700));
    });
}

TEST_F(OptPageReportColumnsTest, CopyToAllGivesFontsToEveryValueAndAlignmentsToAllButTheTitle)
{
    Run([&](Columns& page) {
        page.ShowReport(kActivitiesReport, kKindTeacher);
        const int id = ObjectColumn(page);
        ASSERT_GE(id, 0);
        const HTREEITEM name = page.FindPropertyRow(id, kPropName);
        ASSERT_NE(name, nullptr);
        COptFormatReportProperty& source = FormatOf(page, id, kPropName);
        // Changed in the block itself, so the copying below starts from values that were not
        // entered through the rows.
        source.m_fontName = L"Serif";
        source.m_fontSize = 140;
        source.m_alignment = COptFormatReportProperty::kAlignTrailing;
        const int titleAlignment = FormatOf(page, Columns::kTitleColumnId, 0).m_alignment;
        // If the title already had this alignment, the later check that it kept its own would
        // prove nothing.
        ASSERT_NE(titleAlignment, COptFormatReportProperty::kAlignTrailing);
        // The role of the row decides what is copied: the font row gives name and size to the
        // title as well, the alignment row passes the title over.
        page.CopyToAll(page.FindRow(Columns::kRoleFont, name));
        page.CopyToAll(page.FindRow(Columns::kRoleAlignment, name));
        const COptFormatReportProperty& title = FormatOf(page, Columns::kTitleColumnId, 0);
        EXPECT_EQ(title.m_fontName, L"Serif");
        EXPECT_EQ(title.m_fontSize, 140);
        EXPECT_EQ(title.m_alignment, titleAlignment);
        for (const HTREEITEM property : Children(page, Columns::kRoleProperty, page.FindColumnRow(id))) {
            const COptFormatReportProperty& other = FormatOf(page, id, PropIdOf(page, id, property));
            EXPECT_EQ(other.m_fontSize, 140);
            EXPECT_EQ(other.m_alignment, COptFormatReportProperty::kAlignTrailing);
        }
    });
}

TEST_F(OptPageReportColumnsTest, TitlesKeepTheirLevelsWhileUnticked)
{
    // Set in the document before the dialog opens, because the page takes its block from there.
    options->GetView(0).m_reportsOptions.m_subtitles = true;
    options->GetView(0).m_reportsOptions.m_subtitlesFor = CDataEnums{2, 1};
    Run([&](Columns& page) {
        page.ShowReport(kActivitiesReport, kKindTeacher);
        const HTREEITEM titles = page.FindRow(Columns::kRoleTitles, nullptr);
        ASSERT_NE(titles, nullptr);
        const CString shown = page.GetTree().GetItemText(titles, Columns::kValueColumn);
        EXPECT_FALSE(shown.IsEmpty());
        Tick(page, titles, false);
        EXPECT_TRUE(page.GetTree().GetItemText(titles, Columns::kValueColumn).IsEmpty());
        // Unticking only switches the titles off and empties the text. Both levels stay in the
        // block, which is how ticking again can show the same text.
        EXPECT_EQ(page.GetBlock().m_subtitlesFor.GetCount(), 2);
        Tick(page, titles, true);
        EXPECT_EQ(page.GetTree().GetItemText(titles, Columns::kValueColumn), shown);
        // Choosing no level at all is the other way to switch the titles off: the flag and the box
        // both follow.
        page.OnValueEdited(titles, L"", {});
        EXPECT_FALSE(page.GetBlock().m_subtitles);
        EXPECT_FALSE(page.GetTree().IsItemChecked(titles));
    });
}

TEST_F(OptPageReportColumnsTest, AFurtherSetShowsItsNameAndRenamingItRenamesTheTab)
{
    COptView& set = options->AddView(options->GetView(0));
    set.m_name = L"Term";
    set.m_optionsType = COptView::kTypeReports;
    // Built here and not through the fixture's Run, because the checks need the dialog itself for
    // its tabs.
    test::ScriptedOptPageDlg<Columns> dialog(COptView::kTypeReports, m_frame, &COptDlg::GetColumnsPage);
    dialog.Run([&](Columns& page) {
        page.ShowReport(kActivitiesReport, kKindTeacher);
        EXPECT_EQ(page.FindRow(Columns::kRoleName, nullptr), nullptr);
        // Tab 1 belongs to the set added above, since the tabs follow the order of the views.
        dialog.GetTabs().ActivateTabByUser(1);
        const HTREEITEM name = page.FindRow(Columns::kRoleName, nullptr);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(page.GetTree().GetItemText(name, Columns::kValueColumn), L"Term");
        // The tab takes the new name at once, while the dialog is still open and before any OK.
        page.OnValueEdited(name, L"Year", {});
        EXPECT_EQ(dialog.GetTabs().GetTabLabel(1), L"Year");
    });
}

TEST_F(OptPageReportColumnsTest, ThePrintAndExportPageSplitsToColumnsAndKeepsTheDocumentsOptions)
{
    const std::wstring before = WrittenReports();
    // Created directly on the frame without a dialog, so no modal loop runs and the checks can
    // follow in line.
    const auto page = std::make_unique<Columns>(Columns::kPrintExport, options);
    ASSERT_TRUE(page->CreatePage(m_frame, CRect(0, 0, 480, 360)));
    page->ShowReport(kActivitiesReport, kKindTeacher);
    const int id = ObjectColumn(*page);
    ASSERT_GE(id, 0);
    const HTREEITEM name = page->FindPropertyRow(id, kPropName);
    ASSERT_NE(name, nullptr);
    EXPECT_NE(page->FindRow(Columns::kRoleSplitColumns, name), nullptr);
    EXPECT_NE(page->GetBlock().m_reports[kActivitiesReport].GetColumnFormat(Columns::kTitleColumnId, false), nullptr);
    // Changes the page's block; the last comparison shows that this does not reach the reports
    // options of the document's views.
    Tick(*page, page->FindColumnRow(id), false);
    EXPECT_EQ(page->GetBlock().m_reports[kActivitiesReport].GetColumnFormat(id, false)->CountGridColumns(kKindTeacher),
        0);
    // The window goes while the page object still exists, and before the fixture closes the frame
    // that is its parent.
    page->DestroyWindow();
    EXPECT_EQ(WrittenReports(), before);
}

TEST_F(OptPageReportColumnsTest, TheFirstBuildsDefaultsReachOnlyTheEditedSetAndOnlyOnOk)
{
    COptView& other = options->AddView(options->GetView(0));
    other.m_name = L"Other";
    other.m_optionsType = COptView::kTypeReports;
    const std::wstring before = WrittenReports();
    // Merely showing the report gives the page's block default formats. Leaving with IDCANCEL has
    // to drop them, so the written text stays the same.
    EXPECT_EQ(Run([&](Columns& page) { page.ShowReport(kActivitiesReport, kKindTeacher); }), IDCANCEL);
    EXPECT_EQ(WrittenReports(), before);

    const INT_PTR result = Run([&](Columns& page) {
        page.ShowReport(kActivitiesReport, kKindTeacher);
        // The dialog is the page's grandparent. Its IDOK ends the modal loop, so the scripted
        // dialog no longer puts IDCANCEL in its place.
        page.GetParent()->GetParent()->SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, IDOK);
    // A format for the title column is the sign that the defaults were stored: the edited set 0
    // has one after OK, while set 1 still has none.
    EXPECT_NE(options->GetView(0).m_reportsOptions.m_reports[kActivitiesReport].GetColumnFormat(
                  Columns::kTitleColumnId, false),
        nullptr);
    EXPECT_EQ(options->GetView(1).m_reportsOptions.m_reports[kActivitiesReport].GetColumnFormat(
                  Columns::kTitleColumnId, false),
        nullptr);
}

TEST_F(OptPageReportColumnsTest, ActivationShowsTheReportThatTheReportsPageShows)
{
    // The view shows no report yet, so the page has nothing to follow and its type stays at -1.
    EXPECT_EQ(Run([&](Columns& page) { EXPECT_EQ(page.GetShownType(), -1); }), IDCANCEL);
    ASSERT_NO_FATAL_FAILURE(ShowTeachersReport(kActivitiesReport));
    Run([&](Columns& page) {
        EXPECT_EQ(page.GetShownType(), kActivitiesReport);
        EXPECT_EQ(page.GetShownKind(), kKindTeacher);
        EXPECT_GE(ObjectColumn(page), 0);
    });
}

// The document's options with the program's print and export sets.
class OptPageReportColumnsExportTest : private test::InstalledPrintSets, public OptPageReportColumnsTest {};

// InstalledPrintSets is the first base, so its constructor runs before the fixture opens the
// timetable and its destructor after the fixture's own.
TEST_F(OptPageReportColumnsExportTest, ActivationShowsTheExportSetsReportTypeForTheFirstKindItIsChosenFor)
{
    auto* const sets = dynamic_cast<COptExports*>(options->GetPrintSets());
    ASSERT_NE(sets, nullptr);
    sets->GetActive().m_reportType = kActivitiesReport;
    sets->GetActive().m_objTypes.Set(kKindRoom);
    const auto page = std::make_unique<Columns>(Columns::kPrintExport, options);
    ASSERT_TRUE(page->CreatePage(m_frame, CRect(0, 0, 480, 360)));
    // No dialog activates the page here, so the call is made by hand, after the active set has its
    // report type and kind.
    page->OnSetActive();
    EXPECT_EQ(page->GetShownType(), kActivitiesReport);
    EXPECT_EQ(page->GetShownKind(), kKindRoom);
    page->DestroyWindow();
}

TEST_F(OptPageReportColumnsTest, AValueChosenFromTheReportGridOpensDownToItsTitleRow)
{
    ASSERT_NO_FATAL_FAILURE(ShowTeachersReport(kActivitiesReport));
    int columnId = -1;
    // This first dialog only supplies the id. Row handles end with its tree, so the second dialog
    // has to look up its rows again.
    Run([&](Columns& page) { columnId = ObjectColumn(page); });
    ASSERT_GE(columnId, 0);
    test::ScriptedOptPageDlg<Columns> dialog(COptView::kTypeReports, m_frame, &COptDlg::GetColumnsPage);
    // Given before Run, as the rows must already be open when the checks look at them.
    dialog.SetPreselection(columnId, kPropName);
    dialog.Run([&](Columns& page) {
        const HTREEITEM name = page.FindPropertyRow(columnId, kPropName);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(page.GetPreselectedRow(), name);
        EXPECT_TRUE(CCtrlTree::IsItemExpanded(name));
        EXPECT_TRUE(CCtrlTree::IsItemExpanded(page.FindColumnRow(columnId)));
        EXPECT_EQ(CCtrlTree::GetNode(CCtrlTree::GetChildItem(name))->GetItem().GetData(), DWORD{Columns::kRoleTitle});
        // Another value of the column stays folded.
        for (const HTREEITEM row : Children(page, Columns::kRoleProperty, page.FindColumnRow(columnId))) {
            if (row != name) {
                EXPECT_FALSE(CCtrlTree::IsItemExpanded(row));
            }
        }
    });
}

}  // namespace
