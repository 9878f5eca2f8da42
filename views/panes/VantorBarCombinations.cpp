/*
 * Docks a bar in the main frame that stacks the combinations window over a strip with a single
 * tab. CreateCombinationsBar docks and hides the bar before SetUp gives it its children, so the
 * methods that pass on a selection or a document change test m_wnd first. Show switches the bar,
 * keeps the bottom schedule's tab as its opposite and then hands the window the current selection.
 */
#include "views/panes/VantorBarCombinations.h"

#include "app/VantorMainFrame.h"
#include "controls/ControlMessages.h"
#include "document/VantorAppThread.h"
#include "graphics/GrfxSetRedraw.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/mfc/DockBar.h"
#include "platform/ui/windows/WindowState.h"
#include "views/VantorView.h"
#include "views/panes/VantorBarBottomSchedule.h"
#include "views/panes/VantorBarCombinationsWnd.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

IMPLEMENT_DYNAMIC(CVantorBarCombinations, CCtrlBar)

BEGIN_MESSAGE_MAP(CVantorBarCombinations, CCtrlBar)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_APP_TAB_SELECTED, &CVantorBarCombinations::OnTabSelected)
END_MESSAGE_MAP()

namespace {

constexpr UINT kCombinationsPhrase = 5419;
constexpr UINT kCombinationsTipPhrase = 5611;
constexpr CSize kCombinationsDefaultSize{210, 100};
constexpr int kCombinationsDockedWidth = 210;

// FromHandle gives a temporary CWnd for a handle that this thread's map doesn't hold; the cast
// turns that into null, so callers test the result.
CVantorMainFrame* ThreadMainFrame()
{
    return dynamic_cast<CVantorMainFrame*>(CWnd::FromHandle(GetThreadMainWnd()));
}

}  // namespace

CVantorBarCombinations::CVantorBarCombinations(CVantorView& view) : m_view(view) {}

CVantorBarCombinations::~CVantorBarCombinations()
{
    // The window refers to this bar and ends its search as it goes, so it is destroyed while the
    // bar still exists.
    m_wnd.reset();
    m_tabs.DestroyWindow();
    DestroyWindow();
}

void CVantorBarCombinations::SetUp()
{
    m_tabs.m_bRightToLeft = g_bRightToLeft;
    if (m_tabs.Create(WS_CHILD | WS_VISIBLE, CRect(), this, kTabsId)) {
        m_tabs.AddTab(CDataStringID(static_cast<int>(kCombinationsPhrase)), GetPhraseImage(kCombinationsPhrase, 2), nullptr,
                      nullptr, nullptr, CDataStringID(GetPhrase(kCombinationsPhrase) + L"\r" + GetPhrase(kCombinationsTipPhrase)));
        m_tabs.SetTabSelected(0, true, false);
    }
    m_stripHeight = UiTextHeightPlus10;
    m_wnd = std::make_unique<CVantorBarCombinationsWnd>(*this, m_view);
    m_wnd->Create(*this);
    CRect client;
    GetClientRect(&client);
    // Sizes that arrived before both children existed were dropped by OnSize, so the first layout
    // is done by hand, once m_stripHeight has its real value.
    OnSize(SIZE_RESTORED, client.Width(), client.Height());
}

void CVantorBarCombinations::OnSize(UINT type, int cx, int cy)
{
    CCtrlBar::OnSize(type, cx, cy);
    if (m_tabs.m_hWnd == nullptr || m_wnd == nullptr || m_wnd->m_hWnd == nullptr)
        return;
    const bool fullScreen = m_view.IsFullScreen();
    const int strip = fullScreen ? 0 : m_stripHeight;
    // The client's top one pixel higher, under the bar's border.
    const int bottom = cy + 1;
    // With cx 210, cy 600 and a strip of 30, bottom is 601: the window gets 208 by 566 from the
    // top, the strip 201 by 30 at 567. Full screen makes the strip 0 and leaves its height to the
    // window.
    m_wnd->MoveWindow(1, 0, std::max(0, cx - 2), std::max(0, bottom - strip - 5));
    m_tabs.MoveWindow(4, bottom - strip - 4, std::max(0, cx - 9), strip);
    m_tabs.ShowWindow(fullScreen ? SW_HIDE : SW_SHOW);
    m_wnd->Invalidate();
    m_tabs.Invalidate();
}

void CVantorBarCombinations::Show(bool show)
{
    m_shown = show;
    CVantorMainFrame* const frame = ThreadMainFrame();
    {
        // The inner scope ends the redraw lock before the RedrawWindow below, which would
        // otherwise be held back.
        const CGrfxSetRedraw quiet(frame != nullptr ? frame->m_hWnd : nullptr);
        if (frame != nullptr)
            frame->ShowControlBar(this, show ? TRUE : FALSE, FALSE);
        if (show && m_tabs.m_hWnd != nullptr)
            m_tabs.SetTabSelected(0, true, false);
    }
    if (frame != nullptr)
        frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The bottom bar's tab stands for the bar while it is hidden.
    if (auto* const bottom = dynamic_cast<CVantorBarBottomSchedule*>(m_view.m_pBottomSchedule.get()))
        bottom->ShowCombinationsTab(!show);
    // Comes after ShowControlBar because Refresh tests real visibility: shown, it queues a search;
    // hidden, it releases the one there is.
    if (m_wnd != nullptr) {
        if (show)
            m_wnd->SetSelection(m_view.GetMiniBar() != nullptr ? m_view.GetMiniBar()->GetPropertiesSelection()
                                                                 : CSchedPropBrowse(-1));
        m_wnd->Refresh();
    }
}

void CVantorBarCombinations::SetSelection(const CSchedPropBrowse& selection)
{
    if (m_wnd != nullptr)
        m_wnd->SetSelection(selection);
}

bool CVantorBarCombinations::OnViewSelectionChanged(const CSchedFilter& filter)
{
    return m_wnd != nullptr && m_wnd->OnViewSelectionChanged(filter);
}

void CVantorBarCombinations::StopAndDeselect()
{
    if (m_wnd != nullptr)
        m_wnd->StopAndDeselect();
}

void CVantorBarCombinations::OnDocumentChanged()
{
    if (m_wnd != nullptr)
        m_wnd->OnDocumentChanged();
}

bool CVantorBarCombinations::IsSearchingFor(int kinds) const
{
    // The kinds must match exactly: a search for moves and swaps together is not one for moves.
    // They stay set after a search has run out, until a reset.
    return m_shown && m_wnd != nullptr && m_wnd->GetSearchKinds() == kinds;
}

LRESULT CVantorBarCombinations::OnTabSelected(WPARAM, LPARAM)
{
    // The user released the only tab.
    Show(false);
    return 0;
}

std::unique_ptr<CVantorCombinationsBar> CreateCombinationsBar(CVantorView& view)
{
    CVantorMainFrame* const frame = ThreadMainFrame();
    auto bar = std::make_unique<CVantorBarCombinations>(view);
    if (frame == nullptr ||
        !bar->Create(GetPhrase(kCombinationsPhrase), frame, kCombinationsDefaultSize, CVantorBarCombinations::kBarId,
                     WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM))
        return nullptr;
    const DWORD side = g_bRightToLeft ? CBRS_ALIGN_RIGHT : CBRS_ALIGN_LEFT;
    bar->SetBarStyle((bar->GetBarStyle() & ~CBRS_ALIGN_ANY) | side | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    CRect frameRect;
    frame->GetWindowRect(&frameRect);
    // The size has to be in place before the bar is docked, and EnableDocking creates the MFC dock
    // context that docking works through.
    bar->m_sizeVert = CSize(kCombinationsDockedWidth, frameRect.Height());
    bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockBar(bar.get(), g_bRightToLeft ? AFX_IDW_DOCKBAR_LEFT : AFX_IDW_DOCKBAR_RIGHT, FALSE);
    frame->ShowControlBar(bar.get(), FALSE, FALSE);
    bar->SetUp();
    return bar;
}
