#include "tests/views/TestSampleWeek.h"
#include "tests/views/TestStandInSidePane.h"

#include "platform/mfc/controls/Edit.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "views/VantorViewBars.h"

#include <string>
#include <vector>

namespace test {
namespace {

// Records the commands and characters that reach it.
template <class Base>
class KeysRecordingWindow : public Base {
public:
    std::vector<WPARAM> commands;
    std::vector<WPARAM> characters;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            commands.push_back(wParam);
        if (message == WM_CHAR)
            characters.push_back(wParam);
        return Base::WindowProc(message, wParam, lParam);
    }
};

// A side pane whose constraints and activities lists are two plain windows, recording what it is asked.
class KeysSidePane final : public StandInSidePane {
public:
    void DeleteConstraintValues() override { calls += L"delete "; }
    void CopyConstraintValues() override { calls += L"copy "; }
    void CutConstraintValues() override { calls += L"cut "; }
    void PasteConstraintValues() override { calls += L"paste "; }
    void DuplicateActivities() override { calls += L"duplicate "; }
    FocusList FindFocusList(HWND focus) const override
    {
        if (focus == constraints)
            return FocusList::kConstraints;
        return focus == activities ? FocusList::kActivities : FocusList::kNone;
    }

    HWND constraints = nullptr;
    HWND activities = nullptr;
    std::wstring calls;
};

class VantorViewKeysTest : public SampleWeekTest {
protected:
    void TearDown() override
    {
        m_view->m_pObjectsBar.reset();
        m_view->m_pReportView = nullptr;
        m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeInteractive);
        DrainMessages();
        SampleWeekTest::TearDown();
    }
    void Key(UINT command)
    {
        m_view->SendMessage(WM_COMMAND, command, 0);
        DrainMessages();
    }
};

// Ctrl+C copies the grid's lessons into the cell clipboard, and on the reports page reaches the report view.
TEST_F(VantorViewKeysTest, CtrlCInAGridCopiesCellsAndOnTheReportsPageReachesTheReportView)
{
    const std::optional<LessonCase> found = FindCase();
    ASSERT_TRUE(found);
    m_grid->SetSelection(CGridCellRanges(CGridCellRange(found->lesson.m_nRow, found->lesson.m_nCol, found->lesson.m_nRow,
                                                        found->lesson.m_nCol)),
                         true, 0, nullptr);
    ASSERT_FALSE(IsEnabled(3927));
    m_grid->SetFocus();
    Key(28225);
    EXPECT_TRUE(IsEnabled(3927));

    KeysRecordingWindow<CWnd> report;
    report.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 10, 10, m_view->m_hWnd, nullptr);
    m_view->m_pReportView = &report;
    m_view->SetPageAndMode(CVantorThreadView::kPageReports, CVantorThreadView::kModeInteractive);
    DrainMessages();
    for (const UINT key : {28225U, 29517U, 28226U, 33775U, 27849U})
        Key(key);
    EXPECT_EQ(report.commands, (std::vector<WPARAM>{28225, 29517, 28226, 28226}));
    m_view->m_pReportView = nullptr;
    report.DestroyWindow();
}

// Esc cancels an edit without leaving the full screen; with the focus elsewhere it leaves the full screen.
TEST_F(VantorViewKeysTest, EscGoesToAnEditAndElseLeavesTheFullScreen)
{
    KeysRecordingWindow<CEdit> edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), m_view, 4711));
    Key(5738);
    ASSERT_TRUE(m_view->IsFullScreen());
    edit.SetFocus();
    Key(28041);
    EXPECT_EQ(edit.characters, std::vector<WPARAM>{VK_ESCAPE});
    EXPECT_TRUE(m_view->IsFullScreen());
    m_grid->SetFocus();
    Key(28041);
    EXPECT_FALSE(m_view->IsFullScreen());
    edit.DestroyWindow();
}

// The keys act on the side pane's list that holds the focus: the constraints list takes Delete,
// Backspace, Copy, Cut and both Pastes, the activities list only Ctrl+2; outside them nothing reaches the pane.
TEST_F(VantorViewKeysTest, TheKeysActOnTheSidePanesListThatHoldsTheFocus)
{
    auto owned = std::make_unique<KeysSidePane>();
    KeysSidePane& pane = *owned;
    m_view->m_pObjectsBar = std::move(owned);
    CWnd constraints;
    CWnd activities;
    constraints.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, m_view->m_hWnd, nullptr);
    activities.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, m_view->m_hWnd, nullptr);
    pane.constraints = constraints.m_hWnd;
    pane.activities = activities.m_hWnd;
    const std::vector<UINT> keys{27849, 28040, 28225, 29517, 28226, 33775, 33617, 33757};

    constraints.SetFocus();
    for (const UINT key : keys)
        Key(key);
    EXPECT_EQ(pane.calls, L"delete delete copy cut paste paste ");
    pane.calls.clear();
    activities.SetFocus();
    for (const UINT key : keys)
        Key(key);
    EXPECT_EQ(pane.calls, L"duplicate ");
    pane.calls.clear();
    m_grid->SetFocus();
    for (const UINT key : keys)
        Key(key);
    EXPECT_EQ(pane.calls, L"");

    m_view->m_pObjectsBar.reset();
    constraints.DestroyWindow();
    activities.DestroyWindow();
}

}  // namespace
}  // namespace test
