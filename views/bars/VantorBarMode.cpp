/*
 * Switches a document window between pages and modes and ties the solver engine to the automatic
 * mode. A switch into that mode starts the engine first and is dropped if that fails, before any
 * state has changed. On the way out the engine is stopped last.
 */
#include "views/bars/VantorBarMode.h"

#include "controls/TipBalloons.h"
#include "document/VantorDoc.h"
#include "views/VantorView.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/VantorBarMiniEngine.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr UINT kUnavailablePhrase = 3784;
constexpr UINT kAutomaticModePhrase = 3438;
constexpr UINT kAutomaticPhrase = 3433;
constexpr UINT kAutomaticNoticePhrase = 5403;
constexpr UINT kHerePhrase = 5732;
constexpr int kTipMilliseconds = 5000;

}  // namespace

CVantorBarMode::CVantorBarMode(CVantorView& view, int page, int mode) : m_view(view), m_page(page), m_mode(mode) {}

bool CVantorBarMode::EnterAutomaticMode()
{
    CVantorBarMiniEngine* const pane = FindSolverPane(m_view);
    // Without the pane no engine could be built, and every run command would act on none.
    if (pane == nullptr || m_view.GetDoc() == nullptr || !m_view.GetDoc()->IsCommandEnabled(kAutomaticModePhrase)) {
        ShowTipAtWindow(GetPhrase(kUnavailablePhrase), m_view.m_hWnd, kTipMilliseconds, 0, kHerePhrase);
        return false;
    }
    if (pane->StartEngine(m_view.m_hWnd))
        return true;
    // A failed start is followed by a stop, so the refused switch keeps no engine.
    pane->StopEngine();
    return false;
}

void CVantorBarMode::SwitchPageAndMode(int page, int mode)
{
    if (m_switching > 0)
        return;
    // Every way out from here has to lower the counter again, or all later switches would be
    // refused.
    ++m_switching;
    const int oldMode = m_mode;
    // Changing just the page within the automatic mode is no entry, so the running engine is kept.
    const bool entering = mode == CVantorThreadView::kModeAutomatic && oldMode != mode;
    if (entering && !EnterAutomaticMode()) {
        --m_switching;
        return;
    }
    // The new values are stored before the bar and the view are told, so GetMode already answers
    // with the new mode during those calls.
    m_page = page;
    m_mode = mode;
    if (auto* const bar = dynamic_cast<CVantorBarMini*>(m_view.m_pMiniBar.get()))
        bar->OnModeChanged(oldMode, mode);
    // The view leaves the automatic mode before the engine it was using is stopped.
    m_view.ApplyPageAndMode(oldMode, mode);
    if (entering)
        ShowSolverNotice(m_view, kAutomaticNoticePhrase, kAutomaticModePhrase, kAutomaticPhrase);
    else if (oldMode == CVantorThreadView::kModeAutomatic && mode != oldMode)
        if (CVantorBarMiniEngine* const pane = FindSolverPane(m_view))
            pane->StopEngine();
    --m_switching;
}

std::unique_ptr<CVantorModeStrip> CreateModeStrip(CVantorView& view)
{
    // The automatic mode is entered through a switch, which builds its engine.
    const int mode = view.GetScheduleMode();
    return std::make_unique<CVantorBarMode>(view, view.GetViewPage(),
        mode == CVantorThreadView::kModeAutomatic ? CVantorThreadView::kModeInteractive : mode);
}
