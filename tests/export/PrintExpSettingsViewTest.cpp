/*
 * Checks how opening the settings page fits the first export set to the view it is opened from. A
 * fake view service supplies the page, tab, report and mode; a test fills it and the set, calls
 * Open, and reads the set after the page is gone. The stored values are chosen so that a kept one
 * and a replaced one can be told apart. Two further tests run a whole export without windows and
 * check the pixels of the decoration samples.
 */
#include "export/PrintExpSettingsView.h"

#include "export/PrintExpDlg.h"

#include "export/run/ExportTargetPhrase.h"
#include "graphics/GrfxImageList.h"
#include "graphics/theme/ThemeColors.h"
#include "export/run/PrintExpRunHost.h"
#include "model/ObjSemester.h"
#include "model/ObjTeacher.h"
#include "options/Opts.h"
#include "options/export/OptExports.h"
#include "schedule/browse/SchedBrowse.h"
#include "tests/document/TestDocSchool.h"
#include "tests/options/PrintSetsTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The view the page is opened from, as the test sets it.
class FakeView final : public CPrintExpViewServices {
public:
    // The view registers itself for as long as it lives, so a page opened by the fixture finds it;
    // the destructor takes the registration back.
    FakeView() { Install(this); }
    ~FakeView() override { Install(nullptr); }
    // Copying is barred because a copy's destructor would withdraw the registration while the
    // first object is still in use.
    FakeView(const FakeView&) = delete;
    FakeView& operator=(const FakeView&) = delete;

    // Hands out a copy of the state as it is at the call, so a test can change the state between
    // two openings.
    CPrintExpViewState GetViewState() const override { return state; }

    CPrintExpViewState state;
};

class PrintExpSettingsViewTest : public test::DocSchoolTest {
protected:
    PrintExpSettingsViewTest()
    {
        anna = &AddObject<CObjTeacher>(kKindTeacher, L"Anna");
        bob = &AddObject<CObjTeacher>(kKindTeacher, L"Bob");
        cy = &AddObject<CObjTeacher>(kKindTeacher, L"Cy");
        // The number serves as a marker: the set's own value turns to 7 when an opening takes over
        // the timetable's layout, and otherwise stays as it was.
        options.GetActiveView(COptView::kTypeTimetable)->m_miscOptions.m_changeXY = 7;
    }

    COptExport& First() { return sets.GetAt(0); }
    static CDataObjs Refs(std::initializer_list<CObj*> objects)
    {
        CDataObjs refs;
        for (CObj* object : objects)
            refs.Add(object->m_selfRef);
        return refs;
    }
    void Choose(std::initializer_list<CObj*> objects, WORD flags = 0)
    {
        First().m_objTypes.RemoveAll(true);
        First().m_objTypes.Add(kKindTeacher);
        // A reference to the set's own list, so the copy and the flags below change the set
        // itself.
        CDataObjs& chosen = *First().m_choices.Lookup(kKindTeacher);
        chosen.Copy(Refs(objects));
        chosen.SetFlags(flags);
    }
    // The view's timetable tab of the teachers, one table per object unless told.
    void ShowTab(std::initializer_list<CObj*> objects, int tableMode = 1)
    {
        table.m_viewKind = kKindTeacher;
        table.m_objects = Refs(objects);
        table.m_value = tableMode;
        // The state keeps only the address. The table is a member of the fixture, so it outlives
        // each opening, and a test can still fill its filter after this call.
        view.state.activeTable = &table;
    }
    CDataObjs Chosen() { return *First().m_choices.Lookup(kKindTeacher); }
    // A page of a fresh opening, which fits the first set.
    void Open()
    {
        // The page lives for this call alone. What it changed stays in the sets, and the saved
        // content type is copied out before the page goes.
        CPrintExpSettingsView page(options, sets, host);
        page.InitializeSettings();
        savedContentType = page.GetSavedContentType();
    }

    const test::InstalledPrintSets m_installed;
    COpts options;
    COptExports& sets = *COptExports::Of(options);
    CPrintExpHeadlessHost host;
    FakeView view;
    CSchedBrowse table;
    CObjTeacher* anna = nullptr;
    CObjTeacher* bob = nullptr;
    CObjTeacher* cy = nullptr;
    int savedContentType = 0;
};

TEST_F(PrintExpSettingsViewTest, OpenedOnTheReportsPageTheSetPrintsTheShownReportWithoutSplits)
{
    // The set starts with all its splits on and with Anna chosen, so each value checked below can
    // only come from the opening.
    First().m_objectPerPage = 1;
    First().m_objectPerFile = 1;
    First().m_timePerPage = 2;
    Choose({anna});
    view.state.page = CPrintExpViewState::kReportsPage;
    view.state.reportsKind = kKindTeacher;
    view.state.reportType = 4;
    view.state.reportOptions = 0x5;
    view.state.hasReport = true;
    view.state.reportObjects = Refs({bob, cy});
    view.state.reportFilter.m_strText2 = L"the report's period";
    Open();

    const COptExport& set = First();
    EXPECT_EQ(set.m_contentType, 2);
    EXPECT_EQ(set.m_objectPerPage, 0);
    EXPECT_EQ(set.m_objectPerFile, 0);
    EXPECT_EQ(set.m_timePerPage, 0);
    EXPECT_EQ(set.m_reportType, 4);
    EXPECT_EQ(set.m_reportOptions, 0x5);
    // The objects of the shown report take the place of the set's own choice, with no regard to
    // whether Anna was in it.
    EXPECT_EQ(Chosen(), Refs({bob, cy}));
    EXPECT_EQ(set.m_filter.m_strText2, L"the report's period");
}

TEST_F(PrintExpSettingsViewTest, ATimetableTabFitsKindObjectsTablesAndLayoutUnlessTheChoiceHoldsIt)
{
    // A choice is kept if it holds each object of the tab, or the whole kind by its flag, even
    // when its list is empty. Anna alone does not cover Anna and Bob, so the tab's two are taken,
    // with one per page. A table mode of 0 puts the tab's objects into one table, so the page
    // split becomes 0.
    const struct {
        const char* what;
        std::vector<CObj*> chosen;
        WORD flags;
        std::vector<CObj*> tab;
        int tableMode;
        bool kept;
        int perPage;
    } cases[] = {
        {"a choice of more than the tab stays", {anna, bob, cy}, 0, {anna, bob}, 1, true, 5},
        {"all teachers stay", {}, COptExport::kChoiceAll, {anna, cy}, 1, true, 5},
        {"a choice that misses one of the tab goes", {anna}, 0, {anna, bob}, 1, false, 1},
        {"one table of several objects", {}, 0, {bob, cy}, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        First().m_objTypes.RemoveAll(true);
        First().m_objTypes.Add(kKindTeacher);
        CDataObjs chosen;
        for (CObj* object : c.chosen)
            chosen.Add(object->m_selfRef);
        chosen.SetFlags(c.flags);
        First().m_choices.Lookup(kKindTeacher)->Copy(chosen);
        // An opening would set 0 or 1 here, so a 5 that is still there shows that the split was
        // left alone.
        First().m_objectPerPage = 5;
        First().m_objectPerFile = 1;
        First().m_miscOptions.m_changeXY = 0;
        CDataObjs tab;
        for (CObj* object : c.tab)
            tab.Add(object->m_selfRef);
        table.m_viewKind = kKindTeacher;
        table.m_objects = tab;
        table.m_value = c.tableMode;
        view.state.activeTable = &table;
        Open();

        const COptExport& set = First();
        EXPECT_EQ(set.m_contentType, 1);
        EXPECT_EQ(set.m_objectPerPage, c.perPage);
        EXPECT_EQ(Chosen(), c.kept ? chosen : tab);
        // The file split depends on the page split: it falls to 0 along with it and otherwise
        // stays 1.
        EXPECT_EQ(set.m_objectPerFile, c.perPage == 0 ? 0 : 1);
        EXPECT_EQ(set.m_miscOptions.m_changeXY, c.kept ? 0 : 7);
    }
}

TEST_F(PrintExpSettingsViewTest, TheTabsTermsAndDaysReplaceAPeriodThatDoesNotHoldThem)
{
    CObjSemester& term = AddObject<CObjSemester>(kKindTerm, L"Term");
    CObjPlannedWeek& week = AddWeek(L"W", &term);
    CObjPlannedDay& monday = AddDay(week, L"Mon");
    CObjPlannedDay& tuesday = AddDay(week, L"Tue");
    ShowTab({anna});
    table.m_filter.m_terms = Refs({&term});
    table.m_filter.m_days = Refs({&monday});

    First().m_filter.m_terms = Refs({&term});
    // Monday and Tuesday include the tab's Monday, so the wider period stays. Tuesday alone, tried
    // next, does not include it and gives way to Monday.
    First().m_filter.m_days = Refs({&monday, &tuesday});
    Open();
    EXPECT_EQ(First().m_filter.m_days, Refs({&monday, &tuesday}));

    First().m_filter.m_days = Refs({&tuesday});
    Open();
    EXPECT_EQ(First().m_filter.m_days, Refs({&monday}));
    EXPECT_EQ(First().m_filter.m_terms, Refs({&term}));
}

TEST_F(PrintExpSettingsViewTest, TextAndCalendarTargetsTakeTheirContentAndKeepTheOneTheViewGave)
{
    // In both rows the view gives the opposite of what the target needs: the timetable page gives
    // 1 but text needs 2, and the reports page gives 2 but the calendar needs 1.
    const struct {
        int target;
        int page;
        int content;
        int reportType;
    } cases[] = {
        {COptExport::kExportText, CPrintExpViewState::kTimetablePage, 2, 12},
        {COptExport::kExportCalendar, CPrintExpViewState::kReportsPage, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        First().m_exportTo = c.target;
        First().m_reportType = -1;
        view.state.page = c.page;
        Open();
        EXPECT_EQ(First().m_contentType, c.content);
        EXPECT_EQ(First().m_reportType, c.reportType);
        // The view's own content type is kept apart from the one the target forces, so for the
        // text target this is 1 while the set holds 2.
        EXPECT_EQ(savedContentType, c.page == CPrintExpViewState::kTimetablePage ? 1 : 2);
    }
}

TEST_F(PrintExpSettingsViewTest, OpeningTakesTheChangesModeTheScreensOptionsAndOnePagePerTable)
{
    First().m_pagesHorz = 3;
    First().m_tablesVert = 2;
    // 41 marks the set's cell options and 42 the screen's, so the value after the opening tells
    // which of them won.
    First().m_viewSettings.GetAt(-1).m_switches.mergeSubjectCells = 41;
    options.GetActiveView(COptView::kTypeTimetable)->m_viewSettings.GetAt(-1).m_switches.mergeSubjectCells = 42;
    view.state.scheduleMode = CPrintExpViewState::kChangesMode;
    Open();
    EXPECT_TRUE(First().m_changes);
    EXPECT_EQ(First().m_pagesHorz, 1);
    EXPECT_EQ(First().m_tablesVert, 1);
    EXPECT_EQ(First().m_viewSettings.GetAt(-1).m_switches.mergeSubjectCells, 42);

    First().m_specialCellOptions = true;
    // Stored again because the first opening wrote 42 here. With its own cell options switched on,
    // the set now keeps 41.
    First().m_viewSettings.GetAt(-1).m_switches.mergeSubjectCells = 41;
    view.state.scheduleMode = 0;
    Open();
    EXPECT_FALSE(First().m_changes);
    EXPECT_EQ(First().m_viewSettings.GetAt(-1).m_switches.mergeSubjectCells, 41);
}

TEST_F(PrintExpSettingsViewTest, ADatabaseSetWithoutAVaultPrintsAndTheSlideshowHasNoPhrase)
{
    COptExport named;
    named.m_name = L"Data";
    named.m_exportTo = COptExport::kExportDatabase;
    sets.Add(named);
    Open();
    // The page was opened on the first set, yet the second one is repaired too, so the opening
    // looks beyond the active set.
    EXPECT_EQ(sets.GetAt(1).m_exportTo, COptExport::kExportPrinter);
    EXPECT_EQ(GetExportTargetPhrase(COptExport::kExportSlideshow), 0u);
}

// A page whose text writer keeps the flags it is given.
class TextFlagsPage final : public CPrintExpSettingsView {
public:
    using CPrintExpSettingsView::CPrintExpSettingsView;

    std::vector<bool> flags;

protected:
    bool ExportCsv(bool show) override
    {
        // Records the flag and reports success without writing a file, so the run can be followed
        // up to this point and no further.
        flags.push_back(show);
        return true;
    }
};

TEST_F(PrintExpSettingsViewTest, TheHeadlessRunExportsThroughADialogAndAPageWithoutWindows)
{
    CObj& term = AddObject(kKindTerm, L"T");
    CObjPlannedDay& monday = AddDay(AddWeek(L"W", &term), L"Mon");
    COptExport& set = First();
    set.m_exportTo = COptExport::kExportText;
    set.m_contentType = 2;
    set.m_reportType = 12;
    Choose({anna, bob});
    set.m_filter.m_terms = Refs({&term});
    set.m_filter.m_days = Refs({&monday});

    CPrintExpDlg dialog(options, -1, nullptr);
    TextFlagsPage page(options, sets, host);
    // The dialog works with the test's page, which is how the run reaches the recording writer
    // above.
    dialog.SetSettingsPage(&page);
    EXPECT_TRUE(dialog.DoExport(false));
    // One entry means that the writer ran exactly once, with the false that was given to DoExport.
    EXPECT_EQ(page.flags, std::vector<bool>{false});
    // One table for each of the two chosen teachers.
    EXPECT_EQ(page.GetTables().size(), 2u);
    // Neither the dialog nor the page may have created a window during the run.
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(page.m_hWnd, nullptr);
}

}  // namespace

namespace {

TEST(PrintExpDecorationSamplesTest, SevenFramedSamplesOfWhichTheFiveStylesAreDrawnAndNoneAndImagesEmpty)
{
    CGrfxImageList& samples = CPrintExpSettingsView::GetDecorationSamples();
    // Both calls must return the same object: the samples are shared and not drawn anew for each
    // caller.
    EXPECT_EQ(&samples, &CPrintExpSettingsView::GetDecorationSamples());
    ASSERT_EQ(samples.count, 7);
    const Gdiplus::Bitmap& strip = *samples.GetBitmap(0);
    // The seven samples lie side by side in one bitmap, each 72 pixels wide, which makes 504 in
    // all.
    ASSERT_EQ(strip.GetWidth(), 7u * 72u);
    ASSERT_GE(strip.GetHeight(), 72u);
    const COLORREF frame = GetThemeColor(5);
    // Turns a pixel into the same form as the theme colour, dropping its alpha, so the two can be
    // compared directly.
    const auto pixel = [&strip](int x, int y) {
        Gdiplus::Color color;
        strip.GetPixel(x, y, &color);
        return RGB(color.GetR(), color.GetG(), color.GetB());
    };
    for (int index = 0; index < 7; ++index) {
        SCOPED_TRACE(index);
        // Three points on the border and one in the middle of each sample. For index 2, which
        // starts at x = 144, these are (180, 0), (215, 36), (144, 71) and (180, 36).
        EXPECT_EQ(pixel(72 * index + 36, 0), frame);
        EXPECT_EQ(pixel(72 * index + 71, 36), frame);
        EXPECT_EQ(pixel(72 * index, 71), frame);
        EXPECT_EQ(pixel(72 * index + 36, 36), RGB(249, 249, 249)) << "the body stays the ground";
    }
    // Sample 0, without decoration, is the measure of an empty one. Number 6, for the user's own
    // images, must look the same, while the styles 1 to 5 must differ from it.
    const std::uint64_t empty = samples.GetFingerprint(0, 72);
    EXPECT_EQ(samples.GetFingerprint(6, 72), empty);
    for (int style = 1; style <= 5; ++style)
        EXPECT_NE(samples.GetFingerprint(style, 72), empty) << style;
}

}  // namespace
