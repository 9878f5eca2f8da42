// The main frame's toolbar buttons as the view sets them by page, mode, journal and clipboard, and the
// document's refusals over every rule.
#include "tests/views/TestStandInSidePane.h"
#include "tests/views/TestWeekGrid.h"

#include "app/VantorMainFrame.h"
#include "controls/CtrlToolBar.h"
#include "document/SchedUndo.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjPropertyInfos.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "views/VantorViewCreators.h"

#include <array>
#include <memory>
#include <span>
#include <utility>
#include <string>

namespace test {
namespace {

constexpr UINT kBarsUndo = 3922;
constexpr UINT kBarsRedo = 3923;
constexpr UINT kBarsRestore = 3974;
constexpr UINT kBarsPaste = 3927;
constexpr std::array<UINT, 9> kBarsEditing{3924, 3925, 3926, 3928, 3929, 5382, 5383, 3932, 5431};

class VantorViewToolBarsTest : public TimetableWindowTest {
protected:
    void Open(bool readOnly = false)
    {
        const CString path = m_folder.Path(L"Bars.plorx8").c_str();
        ASSERT_TRUE(WriteTimetableParts(path, L"", {{L"T", kThreeTeachers}, {L"D", kOneWeek}, {L"L", kHourPeriods},
                                                    {L"A", kThreeActivities}}));
        ASSERT_NO_FATAL_FAILURE(OpenFile(path, readOnly));
        Switch(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeInteractive);
    }
    void TearDown() override
    {
        // The next window of the thread opens on the page and in the mode its last view showed.
        if (m_view != nullptr)
            Switch(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeInteractive);
    }
    void Switch(int page, int mode)
    {
        m_view->SetPageAndMode(page, mode);
        DrainMessages();
    }
    // "-" for a command the bar does not hold.
    static char State(CCtrlToolBar& bar, UINT command)
    {
        const int index = bar.CommandToIndex(command);
        return index < 0 ? '-' : bar.GetButton(index).m_enabled ? '1' : '0';
    }
    static std::string States(CCtrlToolBar& bar, std::span<const UINT> commands)
    {
        std::string states;
        for (const UINT command : commands)
            states += State(bar, command);
        return states;
    }
    std::string EditingStates() const { return States(m_frame->GetEditToolBar(), kBarsEditing); }
};

TEST_F(VantorViewToolBarsTest, TheEditingButtonsFollowTheModeAndRestoreOnlyTheDailyChanges)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    CCtrlToolBar& edit = m_frame->GetEditToolBar();
    const struct {
        int mode;
        const char* editing;
        char restore;
    } cases[] = {{CVantorThreadView::kModeInteractive, "111111111", '0'},
                 {CVantorThreadView::kModeAutomatic, "000000000", '0'},
                 {CVantorThreadView::kModeDailyChanges, "111111111", '1'}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.mode);
        Switch(CVantorThreadView::kPageTimetable, each.mode);
        // The frame's bar may not hold every command; those it holds follow the rules.
        std::string expected = each.editing;
        for (std::size_t index = 0; index < kBarsEditing.size(); ++index) {
            if (edit.CommandToIndex(kBarsEditing[index]) < 0)
                expected[index] = '-';
        }
        EXPECT_EQ(EditingStates(), expected);
        if (edit.CommandToIndex(kBarsRestore) >= 0) {
            EXPECT_EQ(State(edit, kBarsRestore), each.restore);
        }
        EXPECT_EQ(State(edit, kBarsPaste), '0') << "nothing copied";
    }
}

TEST_F(VantorViewToolBarsTest, UndoAndRedoFollowTheJournalAndPasteTheClipboard)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    CCtrlToolBar& edit = m_frame->GetEditToolBar();
    CCtrlToolBar& constraints = m_frame->GetConstraintsToolBar();
    EXPECT_EQ((std::string{State(edit, kBarsUndo), State(edit, kBarsRedo), State(constraints, kBarsUndo)}), "000");

    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    ASSERT_TRUE(journal.BeginStep(nullptr, L"Rename", 0xFABFFF, RECT{}));
    Obj(L"T1").m_pObj->SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(CString(L"Tim"))));
    journal.EndStep();
    DrainMessages();
    EXPECT_EQ((std::string{State(edit, kBarsUndo), State(edit, kBarsRedo), State(constraints, kBarsUndo)}), "101");
    journal.UndoLastStep();
    DrainMessages();
    EXPECT_EQ((std::string{State(edit, kBarsUndo), State(edit, kBarsRedo), State(constraints, kBarsRedo)}), "011");

    m_view->m_nClipKind = 1;
    m_view->UpdateToolBars();
    EXPECT_EQ(State(edit, kBarsPaste), '1');
    Switch(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeAutomatic);
    EXPECT_EQ(State(edit, kBarsPaste), '0') << "nothing is pasted in the automatic mode";
    m_view->m_nClipKind = 0;
}

TEST_F(VantorViewToolBarsTest, TheAutomaticModePutsDeleteWhereRemoveWasOnTheSidePanesBarAndTakesItBackAfter)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    CCtrlToolBar& side = m_frame->GetDatabaseToolBar();
    const int place = side.CommandToIndex(3674);
    ASSERT_GE(place, 0);
    EXPECT_EQ(m_view->UpdateToolBars(), 5);
    Switch(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeAutomatic);
    EXPECT_EQ(side.CommandToIndex(3919), place);
    EXPECT_LT(side.CommandToIndex(3674), 0);
    Switch(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeInteractive);
    EXPECT_EQ(side.CommandToIndex(3674), place);
    EXPECT_LT(side.CommandToIndex(3919), 0);
}

// The side pane as the side-pane toolbar reads it.
class CToolBarsSidePane final : public StandInSidePane {
public:
    int GetActiveTab() const override { return tab; }
    int GetShownKind() const override { return kind; }
    bool IsEditingMode() const override { return editing; }

    int tab = 0;
    int kind = -1;
    bool editing = false;
};
CToolBarsSidePane* g_sidePane = nullptr;
const CVantorViewCreators kToolBarsSidePane{.sidePane = [](CVantorView&) -> std::unique_ptr<CVantorSidePaneBar> {
    auto pane = std::make_unique<CToolBarsSidePane>();
    g_sidePane = pane.get();
    return pane;
}};

class SidePaneToolBarTest : public VantorViewToolBarsTest {
protected:
    void SetUp() override
    {
        SetVantorViewCreators(&kToolBarsSidePane);
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_NE(g_sidePane, nullptr);
    }
    void TearDown() override
    {
        VantorViewToolBarsTest::TearDown();
        m_frame->CloseDocumentWindow();
        m_view = nullptr;
        g_sidePane = nullptr;
        SetVantorViewCreators(nullptr);
    }
    CCtrlToolBar& Bar() const { return m_frame->GetDatabaseToolBar(); }
};

constexpr UINT kMoveCells = 6230;
constexpr UINT kDeleteCells = 5589;
constexpr UINT kEnrollTo = 6305;
constexpr UINT kRemoveFrom = 6311;
constexpr int kTabResources = 1;

// The students of the Resources tab enrol and remove where the cells' buttons stand for other kinds.
TEST_F(SidePaneToolBarTest, TheStudentsOfTheResourcesTabTurnTheCellsButtonsIntoEnrolAndRemoveAndBackAfter)
{
    const int moveCells = Bar().CommandToIndex(kMoveCells);
    const int deleteCells = Bar().CommandToIndex(kDeleteCells);
    ASSERT_GE(moveCells, 0);
    ASSERT_GE(deleteCells, 0);
    const struct {
        int tab;
        int kind;
        bool students;
    } cases[] = {{kTabResources, kKindStudent, true}, {kTabResources, kKindTeacher, false},
                 {kTabResources, kKindStudent, true}, {2, kKindStudent, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tab) + " " + std::to_string(c.kind));
        g_sidePane->tab = c.tab;
        g_sidePane->kind = c.kind;
        m_view->UpdateToolBars();
        EXPECT_EQ(Bar().CommandToIndex(c.students ? kEnrollTo : kMoveCells), moveCells);
        EXPECT_EQ(Bar().CommandToIndex(c.students ? kRemoveFrom : kDeleteCells), deleteCells);
        EXPECT_LT(Bar().CommandToIndex(c.students ? kMoveCells : kEnrollTo), 0);
        EXPECT_LT(Bar().CommandToIndex(c.students ? kDeleteCells : kRemoveFrom), 0);
        EXPECT_EQ(States(Bar(), std::array{kEnrollTo, kRemoveFrom}), c.students ? "11" : "--");
    }
}

// Schedule By Pattern stands before Move Cells exactly while the activities' schema has both a time
// and a date row of a pattern.
TEST_F(SidePaneToolBarTest, ScheduleByPatternComesAndGoesWithTheActivitiesSchema)
{
    constexpr UINT kScheduleByPattern = 5339;
    CObjPropertyInfos& infos = m_view->GetDoc()->GetSchool()->GetObjs(kKindActivity)->m_infos;
    CObjPropertyInfo* const lessons = infos.Find(86);
    CObjPropertyInfo* const days = infos.Find(85);
    ASSERT_NE(lessons, nullptr);
    ASSERT_NE(days, nullptr);
    for (const int propId : {86, 196, 204, 290, 85, 187, 226, 227})
        if (CObjPropertyInfo* const row = infos.Find(propId))
            row->m_bEnabled = false;
    m_view->UpdateToolBars();
    const int moveCells = Bar().CommandToIndex(kMoveCells);
    ASSERT_GE(moveCells, 0);
    const struct {
        bool lessons;
        bool days;
        bool offered;
    } cases[] = {
        {true, false, false}, {true, true, true}, {true, true, true}, {false, true, false}, {true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lessons) + " " + std::to_string(c.days));
        lessons->m_bEnabled = c.lessons;
        days->m_bEnabled = c.days;
        m_view->UpdateToolBars();
        EXPECT_EQ(Bar().CommandToIndex(kScheduleByPattern), c.offered ? moveCells : -1);
        EXPECT_EQ(Bar().CommandToIndex(kMoveCells), c.offered ? moveCells + 1 : moveCells);
    }
}

// Editing Mode is pressed with the side pane's editing mode and open on the tabs of objects only; Sort
// By on the Resources tab of a kind without its own order; Delete on the Constraints tab.
TEST_F(SidePaneToolBarTest, EditingModeSortByAndDeleteFollowTheTabTheKindAndTheEditingMode)
{
    constexpr UINT kEditingMode = 5316;
    constexpr UINT kSortBy = 6339;
    for (const bool editing : {true, false}) {
        g_sidePane->editing = editing;
        m_view->UpdateToolBars();
        EXPECT_EQ(Bar().GetButton(Bar().CommandToIndex(kEditingMode)).m_selected, editing);
    }
    g_sidePane->kind = kKindTeacher;
    std::string modes;
    std::string sorts;
    for (int tab = 0; tab <= 6; ++tab) {
        g_sidePane->tab = tab;
        m_view->UpdateToolBars();
        modes += State(Bar(), kEditingMode);
        sorts += State(Bar(), kSortBy);
    }
    EXPECT_EQ(modes, "1110000");
    EXPECT_EQ(sorts, "0100000");
    g_sidePane->kind = -1;
    g_sidePane->tab = kTabResources;
    m_view->UpdateToolBars();
    EXPECT_EQ(State(Bar(), kSortBy), '0') << "no kind shown";

    Switch(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeAutomatic);
    for (const auto& [tab, state] : {std::pair(6, '1'), std::pair(2, '0')}) {
        g_sidePane->tab = tab;
        m_view->UpdateToolBars();
        EXPECT_EQ(State(Bar(), 3919), state) << tab;
    }
}

// The page toolbar of a document shows the preset buttons and Notifications, never the version.
TEST_F(VantorViewToolBarsTest, ThePageToolBarShowsThePresetAndNotificationsButtonsAndHidesTheVersion)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const std::array documentButtons{ID_TELEGRAM, ID_EMAIL, ID_WEBSITE, ID_PRINT_EXPORT, ID_NOTIFICATIONS};
    for (const UINT command : documentButtons)
        m_frame->GetCaptionButton(command)->ShowWindow(SW_HIDE);
    m_frame->GetCaptionButton(ID_VERSION)->ShowWindow(SW_SHOW);
    m_view->UpdateToolBars();
    for (const UINT command : documentButtons)
        EXPECT_TRUE(m_frame->GetCaptionButton(command)->IsWindowVisible()) << command;
    EXPECT_FALSE(m_frame->GetCaptionButton(ID_VERSION)->IsWindowVisible());
}

// The user's guide has neither Edit nor View; the reports have both.
TEST_F(VantorViewToolBarsTest, EditAndViewAreOffOnTheGuidesPageOnly)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    CCtrlToolBar& page = m_frame->GetCaptionStrip();
    for (const int shown : {CVantorThreadView::kPageTimetable, CVantorThreadView::kPageReports, 3}) {
        SCOPED_TRACE(shown);
        Switch(shown, CVantorThreadView::kModeInteractive);
        ASSERT_EQ(m_view->GetViewPage(), shown);
        const char expected = shown == 3 ? '0' : '1';
        EXPECT_EQ((std::string{State(page, ID_MENU_EDIT), State(page, ID_MENU_VIEW)}), std::string(2, expected));
    }
}

TEST_F(VantorViewToolBarsTest, OnAReadOnlyFileEveryButtonTheDocumentRefusesIsOff)
{
    ASSERT_NO_FATAL_FAILURE(Open(true));
    for (CCtrlToolBar* const bar : {&m_frame->GetEditToolBar(), &m_frame->GetDatabaseToolBar(),
                                    &m_frame->GetConstraintsToolBar(), &m_frame->GetReportsToolBar()}) {
        for (int index = 0; index < bar->GetButtonCount(); ++index) {
            const UINT command = bar->GetButtonCommand(index);
            if (!bar->GetButton(index).m_separator && !m_view->GetDoc()->IsCommandEnabled(command)) {
                EXPECT_FALSE(bar->GetButton(index).m_enabled) << command;
            }
        }
    }
    EXPECT_EQ(State(m_frame->GetEditToolBar(), 3924), '0') << "Delete edits the timetable";
}

}  // namespace
}  // namespace test
