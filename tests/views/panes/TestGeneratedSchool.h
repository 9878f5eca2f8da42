#pragma once
// The medium generated school opened in the shell's window with the bars and panes of the test, half
// of its planted timetable placed, its first teacher's week shown and the automatic mode entered.

#include "controls/message/IntelliHelpSection.h"
#include "tests/support/ui/UiTestSupport.h"
#include "tests/views/TestTimetableWindow.h"
#include "tools/engine/BenchSchool.h"
#include "tools/engine/BenchSchoolFile.h"
#include "views/VantorViewCreators.h"
#include "views/panes/VantorBarMiniEngine.h"
#include "views/panes/VantorPaneCreators.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

namespace test {

class GeneratedSchoolTest : public TimetableWindowTest {
protected:
    ~GeneratedSchoolTest() override
    {
        if (m_view != nullptr) {
            m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeInteractive);
            m_frame->CloseDocumentWindow();
        }
        SetVantorViewCreators(nullptr);
        SetVantorPaneCreators(nullptr);
    }

    // The makers stay the caller's until the test ends.
    void OpenGeneratedSchool(const CVantorViewCreators& bars, const CVantorPaneCreators& panes)
    {
        SetVantorViewCreators(&bars);
        SetVantorPaneCreators(&panes);
        const auto& size = *std::ranges::find_if(bench::kBenchSchoolSizes,
                                                 [](const bench::BenchSchoolSize& s) { return std::strcmp(s.name, "M") == 0; });
        const bench::BenchSchool school(size, 1);
        const CString path = m_folder.Path(L"Generated.plorx8").c_str();
        ASSERT_TRUE(bench::BenchSchoolFile(school, bench::BenchSchoolFile::kHalf).Write(path));
        ASSERT_NO_FATAL_FAILURE(OpenFile(path));
        CSchedBrowse week(kKindTeacher, Objs({L"T1"}), CDataObjs());
        for (int day = 0; day < bench::BenchSchool::kDays; ++day)
            week.m_filter.m_days.Add(Obj(bench::BenchSchoolFile::Id(L"D", day).c_str()));
        week.m_filter.m_terms.Add(Obj(L"Y1"));
        week.m_viewKind = kKindTeacher;
        week.m_filter.m_days.SetFlags(CVantorView::kSelectedDays);
        m_view->GoToBrowse(week, nullptr);
        DrainMessages();
        m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeAutomatic);
        m_solver = FindSolverPane(*m_view);
        ASSERT_NE(m_solver, nullptr);
        ASSERT_TRUE(m_solver->IsEngineReady());
    }

    // The solver pane's message area: its sections, titles and bodies, as one text.
    std::wstring MessageText() const
    {
        std::wstring text;
        const CList<CIntelliHelpView::CSection*>& sections = m_solver->m_help->GetSections();
        for (POSITION at = sections.GetHeadPosition(); at != nullptr;) {
            const CIntelliHelpView::CSection* const section = sections.GetNext(at);
            text += static_cast<LPCTSTR>(section->GetTitle());
            if (const auto* const body = dynamic_cast<const CIntelliHelpView::CTextSection*>(section))
                text += static_cast<LPCTSTR>(body->GetBody());
            text += L"|";
        }
        return text;
    }

    // The solver pane's command, with the sampler called on a timer of the window's thread while the
    // run serves it.
    void RunSampled(UINT command, const std::function<void()>& sample)
    {
        constexpr UINT_PTR kSampleTimer = 1;
        constexpr UINT kSamplePeriod = 50;
        ScriptedWindow ticks([&sample](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_TIMER)
                return std::nullopt;
            sample();
            return 0;
        });
        const HWND timer = ticks.Create();
        ::SetTimer(timer, kSampleTimer, kSamplePeriod, nullptr);
        m_solver->SendMessage(WM_COMMAND, command, 0);
        ::KillTimer(timer, kSampleTimer);
        ::DestroyWindow(timer);
    }

    CVantorBarMiniEngine* m_solver = nullptr;
};

}  // namespace test
