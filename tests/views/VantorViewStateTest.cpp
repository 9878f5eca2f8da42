/*
 * Checks how the view's layout is stored in the document's container and restored from it. A test
 * opens a timetable with a given layout part and looks at the tabs, panes and reports that result,
 * or has the view save its state and reads the XML back. Layouts can hold splits, grids, report
 * tabs, a mode and a selection lock, and a logged-in user has a layout of their own in the users
 * part. The parameterised test at the end feeds in damaged layouts and requires a usable window
 * each time.
 */
#include "tests/views/TestTimetableWindow.h"

#include "app/VantorThreadClient.h"
#include "controls/views/CtrlSplit.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/ObjKinds.h"
#include "grid/cells/GridCells.h"
#include "options/xml/OptXml.h"
#include "reports/RepReport.h"

#include <string>
#include <vector>

namespace test {
namespace {

// T1, T2 and T3 are the teachers these tests can show. T9 is left out on purpose of this list and
// serves below as an object that no longer exists.
constexpr const wchar_t* kViewStateTeachers =
    L"<T><t i=\"T1\" N=\"Tom\"/><t i=\"T2\" N=\"Ann\"/><t i=\"T3\" N=\"Eve\"/></T>";

// Tests open the window themselves, because the layout has to be in the container before the
// timetable is opened.
class VantorViewStateTest : public TimetableWindowTest {
protected:
    // The next window of the thread opens on the page and in the mode its last view showed.
    void TearDown() override
    {
        // A test whose window failed to open has no view to put back.
        if (m_view != nullptr)
            m_view->SetPageAndMode(CVantorView::kPageTimetable, CVantorView::kModeInteractive);
    }
    // The timetable opened with the layout part as given.
    void OpenWithLayout(const wchar_t* layout)
    {
        ASSERT_NO_FATAL_FAILURE(OpenTimetable({{L"T", kViewStateTeachers}, {L"layout", layout}}));
    }
    CCtrlTabs& Tabs() const { return m_view->m_browseTabs; }
    // The last tab is the placeholder for opening a new one, so it is not counted.
    int RealTabs() const { return Tabs().GetTabCount() - 1; }
    CString TabObjects(int tab) const { return m_view->GetTabBrowse(tab)->m_objects.GetText(); }
    // The layout part the view writes into its document's container.
    CDataMemoryXml Saved()
    {
        // Goes through the container and reads the part back, so a test sees what was really
        // stored and not what the view holds in memory.
        CDataContainerFile& container = *m_view->GetDoc()->GetContainer();
        m_view->SaveViewState(container);
        return container.ReadXml(L"layout");
    }
    // Gives an empty text where there is nothing to read, which the tests use to check that a mark
    // is absent.
    static CString Attribute(CDataXml::xml_node element, LPCTSTR name) { return OptXml::AttributeText(element, name); }
    static std::vector<CString> ChildNames(CDataXml::xml_node element)
    {
        std::vector<CString> names;
        // Keeps the document order and repeated names, so a comparison covers the number and the
        // sequence of the children as well.
        for (unsigned index = 0; index < element.child_count(); ++index)
            names.emplace_back(element.child_at(index).name_or_empty());
        return names;
    }
};

TEST_F(VantorViewStateTest, RowsSplitSeventyThirtyWriteTheirSharesAndReadBackWithTheirWeights)
{
    ASSERT_NO_FATAL_FAILURE(OpenTimetable({{L"T", kViewStateTeachers}}));
    // The split is asked for by message, and the answer 1 means that it was made.
    ASSERT_EQ(m_view->SendMessage(WM_APP_TABS_SPLIT, CVantorView::kSplitRows), 1);
    CCtrlSplit* const splitter = m_view->m_gridView.GetSplitter();
    ASSERT_NE(splitter, nullptr);
    splitter->SetPaneWeight(0, 70);
    splitter->SetPaneWeight(1, 30);
    // The saved shares are taken from the heights of the panes, so the new weights have to be laid
    // out before saving.
    splitter->RecalcPaneSizes();
    const CDataMemoryXml xml = Saved();
    const CDataXml::xml_node layout = xml.GetRootElement();
    EXPECT_EQ(ChildNames(layout), (std::vector<CString>{L"grids", L"reports"}));
    EXPECT_EQ(Attribute(layout, L"mode"), L"interactive");
    EXPECT_EQ(Attribute(layout, L"view"), L"timetable");
    const CDataXml::xml_node grids = OptXml::FindChild(layout, L"grids");
    EXPECT_EQ(Attribute(grids, L"lock"), L"0");
    const CDataXml::xml_node split = OptXml::FindChild(grids, L"split");
    EXPECT_EQ(Attribute(split, L"rows"), L"2");
    ASSERT_EQ(ChildNames(split), (std::vector<CString>{L"row", L"row"}));
    // Whole percent of the panes' heights, rounded down.
    for (const auto& [row, percent] : {std::pair{0u, 70}, std::pair{1u, 30}}) {
        const CString size = Attribute(split.child_at(row), L"size");
        EXPECT_EQ(size.Right(1), L"%");
        // Heights are whole pixels and the percentage is rounded down, so 69% is as good as 70%
        // here.
        EXPECT_NEAR(OptXml::ToInt(size), percent, 1);
    }
    // The second pane shows the copy, active.
    const CDataXml::xml_node second = OptXml::FindChild(split.child_at(1), L"grid");
    EXPECT_EQ(Attribute(second, L"selected"), L"true");
    EXPECT_EQ(Attribute(second, L"active"), L"true");
    // The first pane's grid must not carry the mark, since there is only one active grid for the
    // whole window.
    EXPECT_EQ(Attribute(OptXml::FindChild(split.child_at(0), L"grid"), L"active"), L"");
}

TEST_F(VantorViewStateTest, AStoredRowsSplitRestoresBothPanesWithTheirWeightsAndTheActiveTab)
{
    OpenWithLayout(L"<layout mode=\"interactive\" view=\"timetable\"><grids lock=\"1\"><split rows=\"2\">"
                   L"<row size=\"70%\"><grid obj-type=\"0\" O=\"T1\" selected=\"true\"/><grid obj-type=\"0\" O=\"T2\"/></row>"
                   L"<row size=\"30%\"><grid obj-type=\"0\" O=\"T3\" selected=\"true\" active=\"true\"/></row>"
                   L"</split></grids></layout>");
    CCtrlSplit* const splitter = m_view->m_gridView.GetSplitter();
    ASSERT_NE(splitter, nullptr);
    EXPECT_NEAR(splitter->GetRowPercent(0), 70, 1);
    // Tabs are numbered across the panes: T1 and T2 from the first pane are 0 and 1, and T3 from
    // the second is 2.
    ASSERT_EQ(RealTabs(), 3);
    EXPECT_EQ(TabObjects(0), Obj(L"T1").GetText());
    EXPECT_EQ(TabObjects(2), Obj(L"T3").GetText());
    EXPECT_EQ(m_view->GetTabGrid(0), m_view->m_gridView.GetFirstPane()->GetGrid());
    // Tabs of one pane share its grid, which shows one of them at a time. The third tab has the
    // grid of the other pane.
    EXPECT_EQ(m_view->GetTabGrid(1), m_view->GetTabGrid(0));
    EXPECT_EQ(m_view->GetTabGrid(2), m_view->m_gridView.GetLastPane()->GetGrid());
    EXPECT_EQ(m_view->m_pActiveBrowse, m_view->GetTabBrowse(2));
    // Pane one shows T1 because it was stored as selected, although the active browse is in pane
    // two.
    EXPECT_EQ(m_view->GetTabGrid(0)->m_pCurrentBrowse, m_view->GetTabBrowse(0));
    EXPECT_TRUE(m_view->m_bSelectionLock);
}

TEST_F(VantorViewStateTest, HalvesRestoringGridsOnlyInTheFirstEndUnsplit)
{
    OpenWithLayout(L"<layout><grids><split columns=\"2\">"
                   L"<column size=\"50%\"><grid obj-type=\"0\" O=\"T2\"/></column>"
                   L"<column size=\"50%\"/></split></grids></layout>");
    // The second half has no grid to show, so the split is given up and the one tab uses the grid
    // view's single grid.
    EXPECT_EQ(m_view->m_gridView.GetSplitter(), nullptr);
    ASSERT_EQ(RealTabs(), 1);
    EXPECT_EQ(TabObjects(0), Obj(L"T2").GetText());
    EXPECT_EQ(m_view->GetTabGrid(0), m_view->m_gridView.GetGrid());
}

TEST_F(VantorViewStateTest, AGridOfDeletedObjectsIsSkippedBesideOthersAndKeptAlone)
{
    OpenWithLayout(L"<layout><grids><grid obj-type=\"0\" O=\"T1\"/><grid obj-type=\"0\" O=\"T9\"/>"
                   L"<grid obj-type=\"0\" O=\"T2\" selected=\"true\"/></grids></layout>");
    // Three grids are stored, but T9 is not among the teachers. T2, stored third, therefore moves
    // up to tab 1, and it is still the one selected.
    ASSERT_EQ(RealTabs(), 2);
    EXPECT_EQ(TabObjects(0), Obj(L"T1").GetText());
    EXPECT_EQ(TabObjects(1), Obj(L"T2").GetText());
    EXPECT_EQ(m_view->m_pTabBrowse, m_view->GetTabBrowse(1));
}

TEST_F(VantorViewStateTest, AGridAloneIsShownWithoutSelectedAndWithDeletedObjectsTakesTheFirstOfItsKind)
{
    OpenWithLayout(L"<layout><grids><grid obj-type=\"0\" O=\"T9\"/></grids></layout>");
    // Skipping the only grid would leave no tab at all. It is kept, and in place of the missing T9
    // it takes T1, the first teacher.
    ASSERT_EQ(RealTabs(), 1);
    // The object kind is in the low 16 bits of m_viewKind. The mask leaves out whatever the upper
    // bits hold.
    EXPECT_EQ(m_view->GetTabBrowse(0)->m_viewKind & 0xFFFF, kKindTeacher);
    EXPECT_EQ(TabObjects(0), Obj(L"T1").GetText());
    EXPECT_EQ(m_view->m_gridView.GetGrid()->m_pCurrentBrowse, m_view->GetTabBrowse(0));
}

TEST_F(VantorViewStateTest, SavingKeepsTheStoredModeInTheAutomaticModeAndWritesTheReportTabsBack)
{
    constexpr const wchar_t* kReports = L"<reports><report report-type=\"conflicts2\" obj-type=\"t\" O=\"T1\"/></reports>";
    OpenWithLayout((std::wstring(L"<layout mode=\"changes\" extra=\"kept\"><note/><grids/>") + kReports +
                    L"</layout>").c_str());
    // The automatic mode is not written out. The stored mode, here "changes", must survive the
    // save.
    m_view->SetPageAndMode(CVantorView::kPageTimetable, CVantorView::kModeAutomatic);
    CDataMemoryXml xml = Saved();
    const CDataXml::xml_node layout = xml.GetRootElement();
    EXPECT_EQ(Attribute(layout, L"mode"), L"changes");
    // An attribute and an element that the view does not know are carried over, and the note keeps
    // its place before the grids.
    EXPECT_EQ(Attribute(layout, L"extra"), L"kept");
    EXPECT_EQ(Attribute(layout, L"view"), L"timetable");
    EXPECT_EQ(ChildNames(layout), (std::vector<CString>{L"note", L"grids", L"reports"}));
    CDataMemoryXml stored;
    ASSERT_TRUE(stored.CreateEmpty().parse_string(kReports));
    // Copies the reports element into a document of its own, so that it becomes the root to check.
    CDataMemoryXml saved(xml, OptXml::FindChild(layout, L"reports"));
    EXPECT_EQ(saved.GetRootElement().child_count(), 1u);
    EXPECT_EQ(Attribute(saved.GetRootElement().child_at(0), L"report-type"), L"conflicts2");
    EXPECT_EQ(Attribute(saved.GetRootElement().child_at(0), L"O"), L"T1");
    EXPECT_EQ(Attribute(saved.GetRootElement().child_at(0), L"obj-type"), L"t");
    // The tab was stored with three attributes and is written with eight, so a save fills in the
    // fields that were left out.
    EXPECT_EQ(saved.GetRootElement().child_at(0).attribute_count(), 8u) << "every field of the tab's report";
}

TEST_F(VantorViewStateTest, StoredReportTabsComeBackByTheirKeywordsAndUnknownOnesAreSkipped)
{
    OpenWithLayout(L"<layout><grids/><reports>"
                   L"<report report-type=\"conflicts2\" obj-type=\"t\" O=\"T1\" start-time=\"8:00\" end-time=\"\"/>"
                   L"<report report-type=\"supplemental\" obj-type=\"t\"/>"
                   L"<report report-type=\"O\" obj-type=\"nothing\"/>"
                   L"<report report-type=\"O\" obj-type=\"r\"/>"
                   L"</reports></layout>");
    // Four reports are stored. The second has an unknown type and the third an unknown object
    // kind, so the first and the fourth remain and become entries 0 and 1.
    ASSERT_EQ(m_view->m_reports.size(), 2u);
    EXPECT_EQ(m_view->m_reports[0]->GetReportType(), 1) << "the first type of the keyword";
    EXPECT_EQ(m_view->m_reports[0]->GetObjKind(), kKindTeacher);
    EXPECT_EQ(m_view->m_reports[0]->GetSelection().GetText(), L"T1");
    // The text 8:00 becomes 8 * 60 = 480 minutes, and the empty end time becomes -1 for no limit.
    EXPECT_EQ(m_view->m_reports[0]->GetFilter().m_start, 480);
    EXPECT_EQ(m_view->m_reports[0]->GetFilter().m_end, -1);
    EXPECT_EQ(m_view->m_reports[1]->GetObjKind(), kKindRoom);
    EXPECT_EQ(m_view->m_reportTabs.GetTabCount(), 3) << "a tab each and the placeholder";

    // Without reports, one "Report" tab and no report.
    m_view->ReadReportTabs(CDataXml::xml_node());
    // The tab without a report still has an entry, a null one, so the list keeps one entry per
    // real tab. Code walking through it has to expect null.
    ASSERT_EQ(m_view->m_reports.size(), 1u);
    EXPECT_EQ(m_view->m_reports[0], nullptr);
    EXPECT_EQ(m_view->m_reportTabs.GetTabCount(), 2);
    EXPECT_EQ(m_view->m_reportTabs.GetTabLabel(0), L"Report");
}

TEST_F(VantorViewStateTest, TheDaysPerTermAndTheLockSurviveARoundTrip)
{
    ASSERT_NO_FATAL_FAILURE(OpenTimetable({{L"T", kViewStateTeachers}}));
    // Set on the view directly, so that the saved lock differs from the 0 written in the test of
    // the split rows.
    m_view->m_bSelectionLock = true;
    const CDataMemoryXml xml = Saved();
    EXPECT_EQ(Attribute(OptXml::FindChild(xml.GetRootElement(), L"grids"), L"lock"), L"1");
    // Only the presence of the attribute is checked here, not its value.
    EXPECT_TRUE(xml.GetRootElement().find_attribute_record(L"dayspersem") != nullptr);
}

// The sharing user the window's thread logged in as.
class CViewStateClient final : public CVantorThreadClient {
public:
    // The name that picks the user element with N="Ann" in the users part.
    CString GetLoginName() const override { return L"Ann"; }
    // Does nothing, because the client is a local variable of the test and must not be deleted
    // through this call.
    void Release() override {}
    int GetUserPermission() const override { return 0; }
    CString GetDepartments() const override { return CString(); }
    CVantorRemoteConnection* GetSharingClient() override { return nullptr; }
};

TEST_F(VantorViewStateTest, AConnectedUserReadsAndWritesOnlyTheOwnElementOfTheUsersPart)
{
    // Three places with three different teachers: T1 in the shared part, T2 for Bob and T3 for
    // Ann. The teacher on the tab therefore tells which one was read.
    ASSERT_NO_FATAL_FAILURE(OpenTimetable(
        {{L"T", kViewStateTeachers},
         {L"layout", L"<layout><grids><grid obj-type=\"0\" O=\"T1\"/></grids></layout>"},
         {L"users", L"<users><user N=\"Bob\"><layout><grids><grid obj-type=\"0\" O=\"T2\"/></grids></layout></user>"
                    L"<user N=\"Ann\"><layout view=\"timetable\"><grids><grid obj-type=\"0\" O=\"T3\"/></grids></layout></user>"
                    L"</users>"}}));
    // Without a sharing user the shared part was read.
    ASSERT_EQ(RealTabs(), 1);
    EXPECT_EQ(TabObjects(0), Obj(L"T1").GetText());

    CViewStateClient client;
    // The client is set after the window has opened, so the first reading could not know the user.
    // LoadViewState then reads again and replaces the tab.
    m_owner.m_thread.SetClient(&client);
    EXPECT_TRUE(m_view->LoadViewState());
    ASSERT_EQ(RealTabs(), 1);
    EXPECT_EQ(TabObjects(0), Obj(L"T3").GetText());
    // Changes what the tab shows, so that the save has to write T2 over Ann's stored T3. A save
    // that did nothing would be noticed.
    m_view->m_pTabBrowse->m_objects = Objs({L"T2"});
    CDataContainerFile& container = *m_view->GetDoc()->GetContainer();
    m_view->SaveViewState(container);
    // The thread must let go of the client before the local variable ends.
    m_owner.m_thread.SetClient(nullptr);

    const CDataMemoryXml users = container.ReadXml(L"users");
    const CDataXml::xml_node root = users.GetRootElement();
    ASSERT_EQ(ChildNames(root), (std::vector<CString>{L"user", L"user"}));
    // Follows layout, grids and grid inside one user element and returns the objects of the first
    // grid.
    const auto shownIn = [](CDataXml::xml_node user) {
        return Attribute(OptXml::FindChild(OptXml::FindChild(OptXml::FindChild(user, L"layout"), L"grids"), L"grid"),
                         L"O");
    };
    EXPECT_EQ(Attribute(root.child_at(0), L"N"), L"Bob");
    // Bob's element keeps its place and its content, although Ann's was rewritten by the same
    // save.
    EXPECT_EQ(shownIn(root.child_at(0)), L"T2");
    EXPECT_EQ(Attribute(root.child_at(1), L"N"), L"Ann");
    EXPECT_EQ(shownIn(root.child_at(1)), Obj(L"T2").GetText());
    // The shared part stays as it was.
    const CDataMemoryXml shared = container.ReadXml(L"layout");
    EXPECT_EQ(Attribute(OptXml::FindChild(OptXml::FindChild(shared.GetRootElement(), L"grids"), L"grid"), L"O"), L"T1");
}

// Adds a layout text as the parameter and takes the opening and saving helpers from the fixture
// above.
class VantorViewDamagedStateTest : public VantorViewStateTest, public testing::WithParamInterface<const wchar_t*> {};

TEST_P(VantorViewDamagedStateTest, OpensWithWhatCouldBeRestoredAndAtLeastOneTab)
{
    // A fatal failure inside OpenWithLayout only leaves that helper. The macro passes it on and
    // ends the test, so the view is not used after a failed opening.
    ASSERT_NO_FATAL_FAILURE(OpenWithLayout(GetParam()));
    EXPECT_GE(RealTabs(), 1);
    // Whatever the layout was, the view must end up with a current tab whose browse has a grid and
    // is also the active one.
    ASSERT_NE(m_view->m_pTabBrowse, nullptr);
    EXPECT_NE(m_view->GetBrowseGrid(*m_view->m_pTabBrowse), nullptr);
    EXPECT_EQ(m_view->m_pActiveBrowse, m_view->m_pTabBrowse);
    // What was restored saves again.
    EXPECT_FALSE(Saved().GetRootElement().empty());
}

// Each text is a run of its own with a new window, so one damaged layout cannot affect the next.
// The parameters are pointers to string literals, which last as long as the program.
INSTANTIATE_TEST_SUITE_P(
    Layouts, VantorViewDamagedStateTest,
    testing::Values(
        // Five nested splits and one more, which the grid view refuses: its pane keeps its own grid.
        L"<layout><grids><split rows=\"2\"><row size=\"50%\"><split columns=\"2\"><column size=\"50%\">"
        L"<split rows=\"2\"><row size=\"50%\"><split columns=\"2\"><column size=\"50%\"><split rows=\"2\">"
        L"<row size=\"50%\"><split columns=\"2\"><column/></split><grid obj-type=\"0\" O=\"T1\"/></row>"
        L"</split></column></split></row></split></column></split></row></split></grids></layout>",
        // Four children of one split, a size that is no number and sizes that sum to 0.
        L"<layout><grids><split rows=\"2\"><row size=\"abc%\"><grid obj-type=\"0\" O=\"T1\"/></row>"
        L"<row size=\"0%\"><grid obj-type=\"0\" O=\"T2\"/></row><row size=\"20%\"><grid obj-type=\"0\" O=\"T3\"/></row>"
        L"<row/></split></grids></layout>",
        // A kind that does not exist, and a day list of garbage.
        L"<layout><grids><grid obj-type=\"9999\" O=\"T1\" D=\"}}{[garbage,,]\" Y=\"!!\"/></grids></layout>",
        // A split of neither kind.
        L"<layout dayspersem=\"[x],,y[\"><grids><split><row/></split></grids></layout>",
        // Nothing restorable at all.
        L"<layout><grids><split columns=\"2\"><column size=\"-40%\"/><column size=\"x\"/></split></grids></layout>"));

}  // namespace
}  // namespace test
