/*
 * Opens a timetable in a bench window and compares the automatic mode with an engine run by
 * itself. The lone engine is built and run first, then released before the view switches modes and
 * Solve All is sent to the pane. Both runs go through ProbeRun, whose timer callback measures the
 * gaps and asks the engine to stop, sharing its state through g_probe, so runs must not overlap.
 * The view and pane creators have to be set before the window opens.
 */
#include "tools/view/ViewAutomaticBench.h"

#include "engine/AutoConstraints.h"
#include "engine/AutoEngine.h"
#include "platform/ui/messages/Timers.h"
#include "platform/ui/painting/WindowRendering.h"
#include "tests/document/TestAnsweringMessageWindow.h"
#include "tests/engine/TestEngineView.h"
#include "tools/BenchSeconds.h"
#include "tools/BenchViewWindow.h"
#include "views/VantorViewCreators.h"
#include "views/bars/VantorBarTab.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/VantorBarMiniEngine.h"
#include "views/panes/VantorPaneCreators.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

constexpr double kRunSeconds = 5;
// Milliseconds between probe calls. The wait for the timer is part of each measured gap, so even
// an idle thread reads about this much, not zero.
constexpr UINT kProbePeriod = 5;

// The probe's timer, served by whatever loop the run keeps on the window's thread: the longest time
// between two of its calls, and the stop once the run has lasted long enough.
struct ServingProbe {
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point last;
    double longest = 0;
    CAutoEngine* engine = nullptr;
};
ServingProbe g_probe;

// A timer callback gets no pointer of the caller's, hence the state in g_probe.
void OnProbe(HWND, UINT, UINT_PTR, DWORD)
{
    const auto now = std::chrono::steady_clock::now();
    g_probe.longest = std::max(g_probe.longest, std::chrono::duration<double>(now - g_probe.last).count());
    g_probe.last = now;
    // The stop is only requested, and again on each later call until the run returns.
    if (g_probe.engine != nullptr && std::chrono::duration<double>(now - g_probe.start).count() > kRunSeconds)
        g_probe.engine->RequestRunStop();
}

// The run's longest stretch without a message served, in seconds.
double ProbeRun(CAutoEngine& engine, const std::function<void()>& run)
{
    // Both times start at now, so the first gap counts from the start of the run. A run that ends
    // before any call gives 0.
    g_probe = {std::chrono::steady_clock::now(), std::chrono::steady_clock::now(), 0, &engine};
    const UINT_PTR timer = SetTimer(nullptr, 0, kProbePeriod, &OnProbe);
    run();
    KillTimer(nullptr, timer);
    // KillTimer leaves timer messages already queued, so a late call may still come; the null
    // pointer keeps it off an engine that may be gone.
    g_probe.engine = nullptr;
    return g_probe.longest;
}

}  // namespace

int BenchAutomaticMode(const CString& path, int lessons)
{
    // The program's strip, mini bar and solver pane around the view.
    const CVantorViewCreators views{.modeStrip = &CreateModeStrip, .miniBar = &CreateMiniBar};
    const CVantorPaneCreators panes{.solverNotice = &ShowSolverNotice, .solver = &CreateSolverPane};
    SetVantorViewCreators(&views);
    SetVantorPaneCreators(&panes);
    // Stays 1 on every path but the one that prints the figures.
    int result = 1;
    {
        bench::ViewWindow window("vantor-view-bench");
        // The model's contradictions, if it finds any, are gone on with as a user would.
        const test::AnsweringMessageWindow answers(CAutoEngine::kContinueAnswer);
        CVantorView* const view = window.IsMade() ? window.Open(path) : nullptr;
        CVantorBarMiniEngine* const pane = view != nullptr ? FindSolverPane(*view) : nullptr;
        if (pane != nullptr) {
            // The engine alone, for the browse the pane builds it for, by a view that draws nothing.
            test::TestEngineView quiet(view->GetDoc());
            quiet.m_browse = *view->m_pActiveBrowse;
            CAutoEngine* alone = nullptr;
            const double built = SecondsOf([&] { alone = new CAutoEngine(&quiet); });
            // An engine that is not ready skips its own run here and the pane's run below.
            const bool usable = alone->m_bReady != 0;
            const double quietLongest = usable ? ProbeRun(*alone, [alone] {
                alone->m_constraints.SelectByFilter(0, nullptr);
                alone->Run(0);
            }) : 0;
            // The engine holds work for the quiet view, so it is let go while that view still
            // exists.
            alone->Release(false, CUtilThreadSafeBase::kWaitInfinite);

            // Draining and rendering count too. If entering takes 130 ms and the lone build 100
            // ms, the strip and pane are charged 30 ms.
            const double entered = SecondsOf([&] {
                view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeAutomatic);
                bench::DrainMessages();
                RenderWindow(pane->m_hWnd);
            });
            if (usable && pane->IsEngineReady()) {
                const double longest = ProbeRun(*pane->GetEngine(), [pane] {
                    pane->SendMessage(WM_COMMAND, CVantorBarMiniEngine::kSolveAllCommand, 0);
                });
                std::printf("%d lessons, the automatic mode:\n", lessons);
                std::printf("  entered from the strip, solver shown   %7.1f ms\n", entered * 1e3);
                std::printf("  the engine built alone (peer)          %7.1f ms   the strip and pane %.1f ms (goal under 50 ms)\n",
                            built * 1e3, (entered - built) * 1e3);
                std::printf("  Solve All for %.0f s, longest unserved  %7.1f ms   (goal at most 100 ms)\n", kRunSeconds,
                            longest * 1e3);
                std::printf("  the same run drawing nothing (peer)    %7.1f ms\n", quietLongest * 1e3);
                result = 0;
            } else {
                std::fprintf(stderr, "the engine could not be built for the timetable\n");
            }
            // Also reached when the engine was not usable, so the view leaves the automatic mode
            // before the window closes.
            view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeInteractive);
        } else {
            std::fprintf(stderr, "the timetable did not open into the view with its solver pane\n");
        }
        window.Close();
        bench::DrainMessages();
    }
    // Cleared only after the block above has destroyed the window, as the creators are locals
    // registered by address.
    SetVantorPaneCreators(nullptr);
    SetVantorViewCreators(nullptr);
    return result;
}
