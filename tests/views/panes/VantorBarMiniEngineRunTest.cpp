// Solve All on the medium generated school, in the document window's thread as the user runs it: the
// run's status texts follow one another in the pane's message area, whose pixels change with them, a
// release inside Stop ends the run at its next check, the timetable written back is one "Solve All"
// step that Undo takes back cell for cell, and a close during the run ends it before the window goes.
#include "document/SchedUndo.h"
#include "engine/AutoEngine.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "platform/ui/painting/WindowRendering.h"
#include "schedule/SchedSchedules.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"
#include "tests/views/panes/TestGeneratedSchool.h"
#include "views/VantorViewCreators.h"
#include "views/bars/VantorBarTab.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/VantorBarMiniEngine.h"
#include "views/panes/VantorPaneCreators.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace test {
namespace {

inline const CVantorViewCreators kSolverRunBars{.modeStrip = &CreateModeStrip, .miniBar = &CreateMiniBar};
inline const CVantorPaneCreators kSolverRunPanes{.solverNotice = &ShowSolverNotice, .solver = &CreateSolverPane};

class SolverRunTest : public GeneratedSchoolTest {
protected:
    void OpenGeneratedSchool()
    {
        ASSERT_NO_FATAL_FAILURE(GeneratedSchoolTest::OpenGeneratedSchool(kSolverRunBars, kSolverRunPanes));
        m_pane = m_solver;
    }

    // Every cell of the shown days, by activity, day and start.
    std::multiset<std::wstring> Cells() const
    {
        std::multiset<std::wstring> cells;
        CArray<CObj*> activities;
        m_view->GetDoc()->GetSchool()->GetObjs(kKindActivity)->GetObjArray(activities);
        const CDataObjs& days = m_view->m_pActiveBrowse->m_filter.m_days;
        for (INT_PTR a = 0; a < activities.GetSize(); ++a)
            for (int d = 0; d < days.GetCount(); ++d) {
                const CSchedCellPtr found = m_view->GetDoc()->GetSchedules().GetCells(
                    activities[a]->m_selfRef, CSchedTime(days.GetAt(d), 0, 1440), CSchedCellQuery{});
                for (const CSchedCell* cell = found.GetFirst(); cell != nullptr; cell = cell->m_next)
                    cells.insert(std::wstring(static_cast<LPCTSTR>(activities[a]->m_strId)) + L"@" + std::to_wstring(d) +
                                 L":" + std::to_wstring(cell->m_time.m_start) + L"+" + std::to_wstring(cell->m_time.GetLength()));
            }
        return cells;
    }

    CVantorBarMiniEngine* m_pane = nullptr;
};

TEST_F(SolverRunTest, SolveAllShowsItsTextsWhileItRunsAndAReleaseInsideStopEndsItInOneStepThatUndoTakesBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenGeneratedSchool());
    const std::multiset<std::wstring> before = Cells();
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    const int steps = journal.GetUndoCount();
    std::vector<std::wstring> texts;
    std::vector<PixelImage> looks;
    bool released = false;
    int ticks = 0;
    RunSampled(CVantorBarMiniEngine::kSolveAllCommand, [&] {
        ++ticks;
        if (!m_pane->IsRunning() || released)
            return;
        if (const std::wstring text = MessageText(); texts.empty() || texts.back() != text) {
            texts.push_back(text);
            if (std::optional<PixelImage> look = RenderWindow(m_pane->m_help->m_hWnd))
                looks.push_back(std::move(*look));
        }
        // A few texts seen, or a few seconds gone: the user's click on Stop.
        if (texts.size() >= 3 || ticks > 100) {
            CRect stop;
            m_pane->m_stop.GetWindowRect(&stop);
            Press(stop.CenterPoint());
            Release(stop.CenterPoint());
            released = true;
        }
    });

    EXPECT_TRUE(released) << "the run lasted until Stop";
    EXPECT_TRUE(m_pane->GetEngine()->IsRunStopRequested()) << "the release inside Stop";
    EXPECT_FALSE(m_pane->IsRunning());
    EXPECT_FALSE(m_pane->m_stop.IsWindowVisible());
    ASSERT_GE(texts.size(), 2U) << "the run's texts follow one another";
    const auto differing = std::ranges::count_if(looks, [&looks](const PixelImage& look) {
        const PixelImage& first = looks.front();
        return look.Width() != first.Width() || look.Height() != first.Height() ||
               !std::equal(look.Data(), look.Data() + look.Width() * look.Height(), first.Data());
    });
    EXPECT_GT(differing, 0) << "the message area's pixels change with its texts";
    EXPECT_EQ(journal.GetUndoCount(), steps + 1);
    EXPECT_EQ(journal.GetUndoTitle(), GetPhrase(3610));
    EXPECT_NE(Cells(), before) << "the run placed lessons";

    m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeInteractive);
    journal.Undo(false);
    EXPECT_EQ(Cells(), before) << "every cell of the engine's days as before the run";
}

TEST_F(SolverRunTest, ClosingTheWindowDuringTheRunEndsItAndThenTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(OpenGeneratedSchool());
    CFrameWnd* const window = m_view->GetParentFrame();
    ASSERT_NE(window, nullptr);
    const HWND handle = window->GetSafeHwnd();
    bool closed = false;
    RunSampled(CVantorBarMiniEngine::kSolveAllCommand, [&] {
        if (!closed && m_pane->IsRunning()) {
            window->PostMessage(WM_CLOSE);
            closed = true;
        }
    });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(::IsWindow(handle)) << "still open as the run returns";
    DrainMessages();
    EXPECT_FALSE(::IsWindow(handle)) << "closed once the run has ended";
    m_view = nullptr;
}

}  // namespace
}  // namespace test
