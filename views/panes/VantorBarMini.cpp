/*
 * Keeps up to four pages stacked in one area above a tab strip and brings the active tab's page to
 * the front. The page objects are made with the bar, but their windows only in SetUp, which needs
 * the bar docked first, so CreateMiniBar keeps that order. Collapsing and full screen set a docked
 * height through LayOut, and the frame's new layout comes back as OnSize; dragging reaches OnSize
 * directly, and m_collapsed tells it whether the state still has to change. The view's other calls
 * are handed to the page concerned, and a page that was not made is skipped.
 */
#include "views/panes/VantorBarMini.h"

#include "controls/ControlMessages.h"
#include "document/VantorAppThread.h"
#include "graphics/GrfxSetRedraw.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/ui/windows/DeferredPlacement.h"
#include "platform/ui/windows/WindowState.h"
#include "schedule/cells/SchedCellPtr.h"
#include "views/VantorView.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/VantorColumnDocking.h"
#include "views/panes/VantorPaneCreators.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"
#include "vocabulary/WindowTranslation.h"

#include <atomic>

IMPLEMENT_DYNAMIC(CVantorBarMini, CCtrlBar)

BEGIN_MESSAGE_MAP(CVantorBarMini, CCtrlBar)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_APP_TAB_SELECTED, &CVantorBarMini::OnTabSelected)
    ON_MESSAGE(WM_APP_LANGUAGE_CHANGED, &CVantorBarMini::OnLanguageChanged)
END_MESSAGE_MAP()

namespace {

// Added to the strip's height for the collapsed height, so a bar dragged to within 8 pixels of the
// strip alone counts as collapsed.
constexpr int kCollapsedExtra = 8;
// Taken off the pages' height together with the strip; as the strip starts right where the pages
// end, these 4 pixels stay free below it.
constexpr int kPagesGap = 4;
constexpr int kTabsLeft = 3;
constexpr int kTabsRightInMirror = 10;

struct MiniTabInfo {
    UINT label;
    UINT tip;
};

// Indexed by the Tab enum, so the order must match it. The label number also picks the tab's
// image.
constexpr std::array<MiniTabInfo, CVantorBarMini::kTabCount> kMiniTabs{{{5233, 5608}, {3436, 5609}, {5513, 5610}, {5865, 5866}}};

// The bars' control ids, one program-wide count.
std::atomic<UINT> g_nextBarId{20768};

}  // namespace

// A missing maker leaves its page null for the bar's whole life, which is why callers of GetPage
// test the result.
CVantorBarMini::CVantorBarMini(CVantorView& view) : m_view(view), m_collapsedHeight(UiTextHeightPlus10 + kCollapsedExtra)
{
    const CVantorPaneCreators& creators = GetVantorPaneCreators();
    // Must stand in Tab order, because the index here becomes the page's tab number.
    const decltype(creators.properties) makers[] = {creators.properties, creators.miniSchedule, creators.calendar,
                                                    creators.solver};
    for (size_t tab = 0; tab < m_pages.size(); ++tab)
        if (makers[tab] != nullptr)
            m_pages[tab] = makers[tab](view);
}

// The pages go first, since their windows are children of the bar's window; then the strip, then
// the bar itself.
CVantorBarMini::~CVantorBarMini()
{
    for (auto& page : m_pages)
        page.reset();
    m_tabs.DestroyWindow();
    DestroyWindow();
}

CVantorMiniBarPage* CVantorBarMini::GetPage(int tab) const
{
    return tab >= 0 && tab < kTabCount ? m_pages[static_cast<size_t>(tab)].get() : nullptr;
}

void CVantorBarMini::SetUp()
{
    m_tabs.m_bRightToLeft = g_bRightToLeft;
    CRect client;
    GetClientRect(&client);
    if (!m_tabs.Create(WS_CHILD | WS_VISIBLE, client, this, kTabsId))
        return;
    for (int tab = 0; tab < kTabCount; ++tab) {
        // Only the last tab can be left out without shifting the strip's indexes away from the Tab
        // numbers. Another missing page keeps its tab here, and OnModeChanged hides it.
        if (tab == kTabSolver && GetPage(kTabSolver) == nullptr)
            continue;
        const MiniTabInfo& info = kMiniTabs[static_cast<size_t>(tab)];
        const auto label = static_cast<int>(info.label);
        m_tabs.AddTab(CDataStringID(label), GetPhraseImage(info.label, 2), nullptr, nullptr, nullptr,
            CDataStringID(label, L"\r", static_cast<int>(info.tip)));
    }
    for (auto& page : m_pages)
        if (page != nullptr && page->Create(*this))
            page->GetWindow().MoveWindow(client);
    LayOutPages();
    m_tabs.ActivateTab(kTabProperties);
}

int CVantorBarMini::ClientHeight() const
{
    CRect client;
    GetClientRect(&client);
    return client.Height();
}

// An active tab that is hidden counts as none, as does a strip without a window.
int CVantorBarMini::GetActiveTab() const
{
    int tab = -1;
    if (m_tabs.m_hWnd == nullptr || !m_tabs.GetActiveTab(tab) || tab < 0 || !m_tabs.IsTabShown(tab))
        return -1;
    return tab;
}

void CVantorBarMini::OnSize(UINT type, int cx, int cy)
{
    CCtrlBar::OnSize(type, cx, cy);
    // Sizes can arrive as soon as the bar has its window, before SetUp has made the strip.
    if (m_tabs.m_hWnd == nullptr)
        return;
    LayOutPages();
    // Reached by dragging, because SetCollapsed sets m_collapsed before it lays out and so finds
    // no change left to make here. The tab is remembered before it is deselected, and the next
    // drag above the collapsed height activates it again.
    if (!m_collapsed && cy <= m_collapsedHeight) {
        m_collapsed = true;
        int active = -1;
        if (m_tabs.GetActiveTab(active) && active >= 0) {
            m_tabBeforeCollapse = active;
            m_tabs.SetTabSelected(active, false, false);
        }
    } else if (m_collapsed && cy > m_collapsedHeight) {
        m_collapsed = false;
        m_tabs.SetActiveTab(m_tabBeforeCollapse);
    } else {
        return;
    }
    ShowActivePage();
}

void CVantorBarMini::LayOutPages()
{
    CRect pages;
    GetClientRect(&pages);
    // With a client height of 300 and a strip of 25, the pages take 0 to 271 and the strip 271 to
    // 296. In a lower bar the pages shrink to nothing instead of getting a negative height.
    pages.bottom = std::max(pages.top, pages.bottom - UiTextHeightPlus10 - kPagesGap);
    for (auto& page : m_pages)
        if (page != nullptr && page->GetWindow().m_hWnd != nullptr)
            page->GetWindow().MoveWindow(pages);
    const int left = g_bRightToLeft ? pages.left : pages.left + kTabsLeft;
    const int right = g_bRightToLeft ? pages.right - kTabsRightInMirror : pages.right;
    m_tabs.MoveWindow(left, pages.bottom, std::max(0, right - left), UiTextHeightPlus10);
}

// With no active tab the pages stay as they are, which covers the collapsed bar. Otherwise the
// pages are shown and hidden in one batch, so two of them are not seen swapping one after the
// other.
void CVantorBarMini::ShowActivePage()
{
    const int active = GetActiveTab();
    if (active == -1)
        return;
    HDWP batch = BeginDeferWindowPos(GetPage(kTabSolver) != nullptr ? 5 : 4);
    for (int tab = 0; tab < kTabCount && batch != nullptr; ++tab) {
        CVantorMiniBarPage* const page = GetPage(tab);
        if (page == nullptr || page->GetWindow().m_hWnd == nullptr)
            continue;
        // The returned handle replaces the old one, as the batch may move in memory; null means it
        // failed, and then the loop ends and nothing is left to commit.
        batch = DeferWindowPos(batch, page->GetWindow().m_hWnd, nullptr, 0, 0, 0, 0,
            (tab == active ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (batch != nullptr)
        EndDeferWindowPos(batch);
}

LRESULT CVantorBarMini::OnTabSelected(WPARAM, LPARAM)
{
    // Deselecting the active tab is how the user collapses the bar.
    if (GetActiveTab() == -1) {
        SetCollapsed(true);
        return 1;
    }
    ShowActivePage();
    CVantorMiniBarPage* const schedule = GetPage(kTabSchedule);
    CVantorMiniBarPage* const calendar = GetPage(kTabCalendar);
    // Visibility is tested after ShowActivePage, so it reflects the tab just chosen. A hidden page
    // may have stored a selection without showing it, as the calendar does, and catches up here;
    // the calendar takes over the mini schedule's selection.
    const auto visible = [](CVantorMiniBarPage* page) {
        return page != nullptr && page->GetWindow().m_hWnd != nullptr && page->GetWindow().IsWindowVisible();
    };
    if (visible(schedule))
        schedule->ShowPropBrowse(schedule->GetPropBrowse());
    else if (visible(calendar))
        calendar->ShowPropBrowse(schedule != nullptr ? schedule->GetPropBrowse() : CSchedPropBrowse());
    if (m_collapsed)
        SetCollapsed(false);
    return 1;
}

// Expanding activates no tab: OnTabSelected calls it when one is already active, and OnSize no
// longer sees a change that would restore the remembered one.
void CVantorBarMini::SetCollapsed(bool collapse)
{
    const CGrfxSetRedraw redraw(GetThreadMainWnd());
    // Only the first collapse stores height and tab; a repeated call would store the collapsed
    // height and no tab. A height of 100 is stored as 0, which LayOut reads as "work it out",
    // while 101 is kept.
    if (collapse && !m_collapsed) {
        const int height = ClientHeight();
        m_heightBeforeCollapse = height < kLeastKeptHeight ? 0 : height;
        const int active = GetActiveTab();
        m_tabBeforeCollapse = active != -1 ? active : 0;
    }
    m_collapsed = collapse;
    if (collapse) {
        int active = -1;
        if (m_tabs.GetActiveTab(active) && active >= 0)
            m_tabs.SetTabSelected(active, false, false);
    }
    LayOut(collapse ? 0 : m_heightBeforeCollapse);
}

// Turning it on twice keeps the first stored height, as the second call would measure the bar
// already enlarged. Turning it off returns to that height, or to the worked out one when it was
// stored as 0.
void CVantorBarMini::SetMiniScheduleFullScreen(bool on)
{
    const CGrfxSetRedraw redraw(GetThreadMainWnd());
    if (on && !m_fullScreen) {
        const int height = ClientHeight();
        m_heightBeforeFullScreen = height < kLeastKeptHeight ? 0 : height;
    }
    m_fullScreen = on;
    CRect view;
    m_view.GetClientRect(&view);
    LayOut(on ? view.Height() : m_heightBeforeFullScreen);
}

void CVantorBarMini::LayOut(int requested)
{
    int height = requested;
    // Zero means no particular height. m_collapsed decides the substitute, so it has to be set
    // before this call.
    if (height == 0) {
        CRect view;
        m_view.GetClientRect(&view);
        height = m_collapsed ? m_collapsedHeight : GetColumnHeight(view.Height());
    }
    // The client height asked for, with the bar's own edges.
    CRect window;
    GetWindowRect(&window);
    // The docked size includes the borders: with a window of 210, a client of 200 and 300 asked
    // for, it becomes 310.
    m_sizeVert.cy = height + window.Height() - ClientHeight();
    // The column's last bar reaches its end whatever it asks: the side pane above gives or takes the
    // difference.
    if (auto* const side = dynamic_cast<CCtrlBarBase*>(m_view.m_pObjectsBar.get()); side != nullptr && side->m_hWnd != nullptr) {
        CRect sideWindow;
        side->GetWindowRect(&sideWindow);
        // Continuing that example, a side pane of 500 becomes 500 + 210 - 310 = 400, so the
        // column's sum stays the same unless the pane's minimum height stops it.
        side->m_sizeVert.cy = std::max(side->m_minVert.cy, sideWindow.Height() + window.Height() - m_sizeVert.cy);
    }
    if (auto* const frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(GetThreadMainWnd())))
        frame->RecalcLayout();
}

// Switches the active tab only when the mode really changes; the hiding of the first three tabs is
// applied on each call.
void CVantorBarMini::OnModeChanged(int oldMode, int newMode)
{
    const bool automatic = newMode == CVantorThreadView::kModeAutomatic;
    const bool hasSolver = GetPage(kTabSolver) != nullptr;
    if (oldMode != newMode && automatic && hasSolver) {
        m_tabs.HideTab(kTabSolver, false);
        // Read before the solver tab is activated, which would otherwise be the tab remembered.
        m_tabBeforeAutomatic = GetActiveTab();
        m_tabs.ActivateTab(kTabSolver);
    }
    if (oldMode != newMode && oldMode == CVantorThreadView::kModeAutomatic) {
        // The remembered tab was hidden by the automatic mode, so it is unhidden before it is
        // activated.
        if (m_tabBeforeAutomatic != -1)
            m_tabs.HideTab(m_tabBeforeAutomatic, false);
        m_tabs.ActivateTab(m_tabBeforeAutomatic);
    }
    // Whether the bar is shown is the view's bar layout's to say.
    for (int tab = kTabProperties; tab <= kTabCalendar; ++tab)
        m_tabs.HideTab(tab, automatic || GetPage(tab) == nullptr);
    if (hasSolver)
        m_tabs.HideTab(kTabSolver, true);
    m_tabs.Invalidate();
}

void CVantorBarMini::ShowSelection(CVantorView* view, CSchedBrowse* browse, const CDataObjs& objects, CSchedFilter* filter,
                                   CSchedCellPtr* cells, bool skipProperties)
{
    if (!skipProperties && browse != nullptr && filter != nullptr)
        if (CVantorMiniBarPage* properties = GetPage(kTabProperties))
            properties->ShowPropBrowse(
                CSchedPropBrowse(7, *browse, objects, *filter, cells != nullptr ? cells->GetFirst() : nullptr));
    // These two pages also get a null browse or filter and must cope with it; the calendar ignores
    // a null filter.
    for (const int tab : {kTabSchedule, kTabCalendar})
        if (CVantorMiniBarPage* page = GetPage(tab))
            page->ShowSelection(view, browse, filter, cells);
}

void CVantorBarMini::ShowMiniScheduleTab(int tab)
{
    if (CVantorMiniBarPage* schedule = GetPage(kTabSchedule)) {
        schedule->SetKindTab(tab);
        schedule->Refresh();
    }
    m_tabs.ActivateTab(kTabSchedule);
}

void CVantorBarMini::ShowProperties(const CSchedBrowse& browse)
{
    if (CVantorMiniBarPage* properties = GetPage(kTabProperties))
        properties->ShowBrowse(browse);
}

void CVantorBarMini::ShowPropBrowse(const CSchedPropBrowse& selection)
{
    if (CVantorMiniBarPage* properties = GetPage(kTabProperties))
        properties->ShowPropBrowse(selection);
}

// The tab is activated first, so the row is pointed at on the page in front. Without a properties
// page the active tab is left alone.
bool CVantorBarMini::PointAtPropertyRow(int propId, const CString& text, int timeout)
{
    CVantorMiniBarPage* const properties = GetPage(kTabProperties);
    if (properties == nullptr)
        return false;
    m_tabs.ActivateTab(kTabProperties);
    return properties->PointAtRow(propId, text, timeout);
}

CSchedPropBrowse CVantorBarMini::GetPropertiesSelection() const
{
    const CVantorMiniBarPage* const properties = GetPage(kTabProperties);
    return properties != nullptr ? properties->GetPropBrowse() : CSchedPropBrowse();
}

void CVantorBarMini::ShowInMiniSchedule(const CSchedBrowse& browse)
{
    if (CVantorMiniBarPage* schedule = GetPage(kTabSchedule))
        schedule->ShowBrowse(browse);
}

bool CVantorBarMini::IsMiniScheduleMerged() const
{
    const CVantorMiniBarPage* const schedule = GetPage(kTabSchedule);
    return schedule != nullptr && schedule->IsMerged();
}

// Negative input counts as 0, and the result is 0 when the side pane's fitted height uses up
// everything.
int CVantorBarMini::GetColumnHeight(int available) const
{
    const int height = std::max(0, available);
    return std::max(0, height - CVantorBarActivitiesObjects::GetFittedHeight(height));
}

bool CVantorBarMini::IsMiniScheduleGrid(HWND window) const
{
    const CVantorMiniBarPage* const schedule = GetPage(kTabSchedule);
    return schedule != nullptr && schedule->HoldsGrid(window);
}

void CVantorBarMini::RefreshProperties(bool now)
{
    if (CVantorMiniBarPage* properties = GetPage(kTabProperties))
        properties->RefreshProperties(now);
}

void CVantorBarMini::EndPropertiesEdit()
{
    if (CVantorMiniBarPage* properties = GetPage(kTabProperties))
        properties->EndEdit();
}

// False without a solver page, so the caller has no run to wait for.
bool CVantorBarMini::DeferCloseUntilRunEnds(HWND window)
{
    CVantorMiniBarPage* const solver = GetPage(kTabSolver);
    return solver != nullptr && solver->DeferCloseUntilRunEnds(window);
}

void CVantorBarMini::ShowSolverMessage(const CString& text, bool fit, bool onlyIfNotFitting)
{
    if (CVantorMiniBarPage* const solver = GetPage(kTabSolver))
        solver->ShowSolverMessage(text, fit, onlyIfNotFitting);
}

void CVantorBarMini::RefreshPanes()
{
    if (CVantorMiniBarPage* properties = GetPage(kTabProperties))
        properties->OnDocumentUpdated();
    for (const int tab : {kTabSchedule, kTabCalendar})
        if (CVantorMiniBarPage* page = GetPage(tab))
            page->Refresh();
}

// The id is used up even when docking fails. The counter is atomic because bars are made on their
// views' threads.
std::unique_ptr<CVantorMiniBar> CreateMiniBar(CVantorView& view)
{
    auto bar = std::make_unique<CVantorBarMini>(view);
    if (!DockInColumn(*bar, L"", g_nextBarId++))
        return nullptr;
    bar->SetUp();
    return bar;
}
