// The main frame's toolbar buttons as the view sets them by page, mode, journal and clipboard, and the
// document's refusals over every rule.
#include "tests/views/TestWeekGrid.h"

#include "app/VantorMainFrame.h"
#include "controls/CtrlToolBar.h"
#include "document/SchedUndo.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"

#include <array>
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
    std::string EditingStates() const
    {
        std::string states;
        for (const UINT command : kBarsEditing)
            states += State(m_frame->GetEditToolBar(), command);
        return states;
    }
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
