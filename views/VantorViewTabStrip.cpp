/*
 * Carries out what the user does on the view's tab strip: choosing, adding, closing and splitting
 * tabs, stepping through a browse's history, zooming and full screen. Both strips, m_browseTabs
 * and m_reportTabs, end in an extra tab without content, so the real tabs run from 0 to
 * GetTabCount() - 2. A browse tab leads to a CSchedBrowse whose m_owner ties it to a grid, and
 * several tabs can share one grid. Where a split pane goes away, a remaining tab is selected
 * first, then the browse's m_owner is cleared, then the pane is unsplit, and last the browse and
 * its tab are removed.
 */
#include "views/VantorView.h"

#include "app/VantorMainFrame.h"
#include "controls/TipBalloons.h"
#include "controls/views/CtrlSplit.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "graphics/GrfxSetRedraw.h"
#include "grid/cells/GridCells.h"
#include "options/OptMiscOptions.h"
#include "options/Opts.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DockBar.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/windows/WindowTree.h"
#include "reports/RepReport.h"
#include "views/VantorBrowseFields.h"
#include "views/VantorViewCommandIds.h"
#include "vocabulary/GrfxImage.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

namespace {

constexpr UINT kFullScreenPhrase = 5738;
constexpr UINT kFullScreenTip = 6468;
constexpr int kFullScreenTipTime = 3000;
// Added to or taken from each cell format's zoom, depending on the direction.
constexpr int kZoomStep = 10;
// Every object kind's cell formats, and the default one.
constexpr int kFirstZoomedType = -1;
// Both ends are included, so a zoom visits eight cell formats, -1 to 6.
constexpr int kLastZoomedType = 6;
constexpr UINT kRotateAxesCommand = 3944;
constexpr UINT kMergeResourcesCommand = 5941;
constexpr UINT kSplitCellsCommand = 6521;

// The grid view that holds the pane's splitter, when the pane is one half of a split.
CGridView* FindSplitHost(const CWnd* pane)
{
    // The parent chain must be pane, CCtrlSplit, CGridView. A pane that is not split fails the
    // first test and gives null, which callers take as "nothing to unsplit". The second IsKindOf
    // is what justifies the static_cast.
    CWnd* const splitter = pane != nullptr ? pane->GetParent() : nullptr;
    if (splitter == nullptr || !splitter->IsKindOf(RUNTIME_CLASS(CCtrlSplit)))
        return nullptr;
    CWnd* const host = splitter->GetParent();
    return host != nullptr && host->IsKindOf(RUNTIME_CLASS(CGridView)) ? static_cast<CGridView*>(host) : nullptr;
}

bool IsAncestor(HWND ancestor, HWND window)
{
    // A window counts as its own ancestor, because the walk starts at the window itself. For a
    // popup, ::GetParent gives the owner, so the walk can also pass through owner windows.
    for (HWND parent = window; parent != nullptr; parent = ::GetParent(parent)) {
        if (parent == ancestor)
            return true;
    }
    return false;
}

}  // namespace

LRESULT CVantorView::OnTabSelected(WPARAM tab, LPARAM)
{
    int index = static_cast<int>(tab);
    if (GetViewPage() == kPageReports) {
        // Choosing the trailing tab inserts an empty one at that index and pushes the trailing one
        // right. With two reports the count is 3: choosing index 2 makes a new tab 2, and the
        // trailing tab becomes 3.
        if (index == m_reportTabs.GetTabCount() - 1)
            m_reportTabs.InsertTab(index, L"", -1, nullptr, nullptr, nullptr);
        RebuildReport(false);
        return 1;
    }
    // A new browse tab starts from the browse of the current tab, and index then follows the place
    // AddBrowseTab gave it.
    if (index == m_browseTabs.GetTabCount() - 1 && m_pTabBrowse != nullptr)
        index = AddBrowseTab(*m_pTabBrowse);
    SelectTab(index);
    return 1;
}

LRESULT CVantorView::OnTabsClose(WPARAM, LPARAM)
{
    OnCloseTab();
    return 1;
}

void CVantorView::OnCloseTab()
{
    const bool reports = GetViewPage() == kPageReports;
    CCtrlTabs& tabs = reports ? m_reportTabs : m_browseTabs;
    // Two tabs mean one real tab and the trailing one, and the last real tab is never deleted. On
    // the browse page, closing it in full screen just leaves full screen; otherwise it closes the
    // file.
    if (tabs.GetTabCount() <= 2) {
        if (!reports && m_bFullScreen) {
            OnFullScreen();
            return;
        }
        // The thread lists are waited on before the frame is asked to close.
        for (CListThreads& list : m_threads)
            list.WaitUntilEmpty(false, nullptr);
        // Posted rather than sent, so the closing starts after this handler has returned.
        if (CWnd* const frame = CWnd::FromHandlePermanent(GetThreadMainWnd()))
            frame->PostMessage(WM_COMMAND, ID_FILE_CLOSE_COMMAND, 0);
        return;
    }
    int current = -1;
    // The trailing tab has nothing to close.
    if (!tabs.GetActiveTab(current) || current >= tabs.GetTabCount() - 1)
        return;
    if (reports) {
        // The right neighbour is preferred. With three reports the count is 4: closing 1 activates
        // 2, while closing 2, the last real one, activates 1. Activation comes before the erase,
        // while tab and report indexes still agree.
        const int next = current < tabs.GetTabCount() - 2 ? current + 1 : current - 1;
        CGrfxSetRedraw redraw(tabs.m_hWnd);
        tabs.ActivateTab(next);
        // The next tab's report shows; the closed tab's goes with it.
        if (current < static_cast<int>(m_reports.size()))
            m_reports.erase(m_reports.begin() + current);
        tabs.DeleteTab(current);
        return;
    }
    CSchedBrowse* const browse = GetTabBrowse(current);
    auto* const pane = dynamic_cast<CGridView*>(GetTabPane(current));
    if (browse == nullptr)
        return;
    CGrfxSetRedraw redraw(tabs.m_hWnd);
    // Here the left neighbour is preferred, unlike for reports; closing tab 0 moves to tab 1.
    int next = current == 0 ? 1 : current - 1;
    CGridView* const host = FindSplitHost(pane);
    bool removePane = false;
    if (host != nullptr) {
        removePane = true;
        // A split pane stays as long as another tab uses it, and that tab becomes the next one. If
        // tabs 0 and 2 share a pane, closing 2 selects 0 and keeps the pane; with no such tab the
        // pane goes too.
        for (int other = 0; other < tabs.GetTabCount() - 1; ++other) {
            if (other != current && GetTabPane(other) == pane) {
                next = other;
                removePane = false;
                break;
            }
        }
    }
    SelectTab(next);
    if (removePane) {
        // The grid is looked up through the browse, so this step stands before the one that clears
        // m_owner.
        if (CGridCells* const grid = GetBrowseGrid(*browse))
            grid->SetGridOwner(nullptr);
        // The browse must not reach back into the grid that goes with the pane.
        browse->m_owner = nullptr;
        host->Unsplit(pane);
    }
    RemoveBrowse(browse);
    tabs.DeleteTab(current);
}

LRESULT CVantorView::OnGridPanesChanged(WPARAM removedPane, LPARAM survivor)
{
    // The message carries the removed pane as an object pointer but the survivor as a window
    // handle.
    auto* const removed = reinterpret_cast<CGridView*>(removedPane);
    const HWND kept = reinterpret_cast<HWND>(survivor);
    if (removed == nullptr || removed->m_hWnd == nullptr)
        return 0;
    std::vector<CSchedBrowse*> dropped;
    std::vector<CGridCells*> detached;
    CGridCells* survivingGrid = nullptr;
    for (CGridCells* const grid : m_grids) {
        if (grid->m_hWnd == nullptr)
            continue;
        // Grids below the removed pane are detached; the first other grid below the surviving
        // window is the one to carry on with.
        if (IsAncestor(removed->m_hWnd, grid->m_hWnd))
            detached.push_back(grid);
        else if (survivingGrid == nullptr && kept != nullptr && IsAncestor(kept, grid->m_hWnd))
            survivingGrid = grid;
    }
    // Without a grid on both sides there is nothing to hand over, and no tab is touched.
    if (survivingGrid == nullptr || detached.empty())
        return 0;
    // The browses to drop are gathered before any owner is cleared, since GetBrowseGrid has to
    // match them to the detached grids.
    for (int tab = 0; tab < m_browseTabs.GetTabCount() - 1; ++tab) {
        CSchedBrowse* const browse = GetTabBrowse(tab);
        if (browse != nullptr && std::ranges::find(detached, GetBrowseGrid(*browse)) != detached.end())
            dropped.push_back(browse);
    }
    for (CGridCells* const grid : detached)
        grid->SetGridOwner(nullptr);
    // The surviving grid's tab is selected before the deletions below, so the active tab is not
    // one of those about to go.
    if (survivingGrid->m_pCurrentBrowse != nullptr) {
        if (const int tab = FindBrowseTab(survivingGrid->m_pCurrentBrowse); tab != -1)
            SelectTab(tab);
    }
    CGrfxSetRedraw redraw(m_browseTabs.m_hWnd);
    for (CSchedBrowse* const browse : dropped)
        browse->m_owner = nullptr;
    if (CGridView* const host = FindSplitHost(removed))
        host->Unsplit(removed);
    for (CSchedBrowse* const browse : dropped) {
        // Looked up afresh for each browse, because every DeleteTab shifts the tabs to its right.
        const int tab = FindBrowseTab(browse);
        RemoveBrowse(browse);
        if (tab != -1)
            m_browseTabs.DeleteTab(tab);
    }
    return 0;
}

LRESULT CVantorView::OnTabsSplit(WPARAM direction, LPARAM)
{
    if (GetViewPage() == kPageReports)
        return 1;
    int current = -1;
    CSchedBrowse* const browse = m_browseTabs.GetActiveTab(current) ? GetTabBrowse(current) : nullptr;
    auto* const pane = dynamic_cast<CGridView*>(GetTabPane(current));
    CGridCells* const grid = browse != nullptr ? GetBrowseGrid(*browse) : nullptr;
    if (pane == nullptr || grid == nullptr || (direction != kSplitRows && direction != kSplitColumns))
        return 0;
    CWnd* const frame = CWnd::FromHandlePermanent(GetThreadMainWnd());
    CGrfxSetRedraw lock(frame != nullptr ? frame->m_hWnd : nullptr, true, true);
    // The active grid is forgotten during the split if it is the one being divided, and put back
    // if the split fails.
    CGridCells* const activeGrid = m_pActiveGrid;
    if (activeGrid == grid)
        m_pActiveGrid = nullptr;
    // The tabs showing this grid are noted before the split, while they can still be matched to
    // it.
    std::vector<CSchedBrowse*> moved;
    for (int tab = 0; tab < m_browseTabs.GetTabCount() - 1; ++tab) {
        if (CSchedBrowse* const each = GetTabBrowse(tab); each != nullptr && GetBrowseGrid(*each) == grid)
            moved.push_back(each);
    }
    if (pane->Split(direction == kSplitRows) == 0) {
        m_pActiveGrid = activeGrid;
        return 0;
    }
    CGridView* first = pane->GetFirstPane();
    CGridView* second = pane->GetLastPane();
    // Under right-to-left layout the panes swap roles for a column split: the existing tabs go to
    // the last pane and the copy to the first.
    if (direction == kSplitColumns && g_bRightToLeft)
        std::swap(first, second);
    // All tabs of the old grid move to the first pane. With tabs A and B there and A active, both
    // move, and the second pane gets a copy of A in a new, selected tab.
    for (CSchedBrowse* const each : moved) {
        each->m_owner = first->GetGrid();
        if (each->m_owner != nullptr && each->m_owner->m_pCurrentBrowse == nullptr)
            each->m_owner->m_pCurrentBrowse = each;
    }
    // The new first pane shows the tab's browse from scratch.
    SetActiveBrowse(browse, false, true, false);
    CSchedBrowse copy(*browse);
    copy.m_owner = second->GetGrid();
    SelectTab(AddBrowseTab(copy));
    return 1;
}

LRESULT CVantorView::OnTabsBack(WPARAM, LPARAM)
{
    OnBack();
    return 1;
}

LRESULT CVantorView::OnTabsForward(WPARAM, LPARAM)
{
    OnForward();
    return 1;
}

void CVantorView::OnBackKey()
{
    // The key's meaning is mirrored: under right-to-left layout the back key steps forward, and
    // the forward key steps back.
    StepHistory(g_bRightToLeft);
}

void CVantorView::OnForwardKey()
{
    StepHistory(!g_bRightToLeft);
}

void CVantorView::StepHistory(bool forward)
{
    int current = -1;
    CSchedBrowse* const browse = m_browseTabs.GetActiveTab(current) ? GetTabBrowse(current) : nullptr;
    if (browse == nullptr)
        return;
    const int count = browse->GetHistoryCount();
    const int position = browse->GetHistoryPosition();
    // A position below 0 means no current entry, so stepping forward is refused but stepping back
    // is not. With three entries and position -1, from becomes 2 and the step lands on entry 1.
    if (count <= 1 || (forward ? position < 0 || position >= count - 1 : position == 0))
        return;
    // Without a current entry the last one is.
    const int from = position < 0 ? count - 1 : position;
    // The position is set to the entry being left before its selection is saved; the step itself
    // follows after that.
    browse->SetHistoryPosition(from);
    if (const CGridCells* const grid = GetBrowseGrid(*browse); grid != nullptr && !grid->GetSelection().IsEmpty())
        browse->SaveSelection(std::make_shared<const CGridCellRanges>(grid->GetSelection()));
    browse->SetHistoryPosition(forward ? from + 1 : from - 1);
    const CSchedBrowse& entry = *browse->GetHistoryEntry(browse->GetHistoryPosition());

    const CDataObjs& days = entry.m_filter.m_days;
    // The entry's first day decides the mode. A changes day calls for daily changes; other entries
    // leave that mode for interactive, while any different mode stays as it is.
    int mode = GetScheduleMode();
    if (!days.IsEmpty() && days.GetAt(0).GetKind() == kKindChangesDay)
        mode = kModeDailyChanges;
    else if (mode == kModeDailyChanges)
        mode = kModeInteractive;
    if (mode != GetScheduleMode())
        SetPageAndMode(GetViewPage(), mode);

    SetMergedBrowse(*browse, IsMergedBrowse(entry));
    browse->m_viewKind = entry.m_viewKind;
    browse->m_filter = entry.m_filter;
    browse->m_objects = entry.m_objects;
    // Held by its own shared pointer across the refresh, and applied afterwards, when the grid
    // shows the entry's contents.
    const std::shared_ptr<const CGridCellRanges> selection = entry.GetSavedSelection();
    RefreshBrowse(true, true, browse, false);
    if (CGridCells* const grid = GetBrowseGrid(*browse); grid != nullptr && selection != nullptr)
        grid->SetSelection(*selection, true, 0, nullptr);
}

void CVantorView::OnUpdateBack(CCmdUI* item)
{
    // The strip must both have the button and have it enabled.
    item->Enable((m_browseTabs.Buttons() & CCtrlTabs::kBack) != 0 && m_browseTabs.IsButtonEnabled(CCtrlTabs::kBack));
}

void CVantorView::OnUpdateForward(CCmdUI* item)
{
    item->Enable((m_browseTabs.Buttons() & CCtrlTabs::kForward) != 0 &&
                 m_browseTabs.IsButtonEnabled(CCtrlTabs::kForward));
}

LRESULT CVantorView::OnTabsZoom(WPARAM direction, LPARAM)
{
    COpts* const options = GetOpts();
    if (options == nullptr || (direction != kZoomIn && direction != kZoomOut))
        return 0;
    for (int type = kFirstZoomedType; type <= kLastZoomedType; ++type) {
        if (COptCellSettings* const cells = options->GetCellOptions(type, false, true))
            cells->Zoom(direction == kZoomIn ? kZoomStep : -kZoomStep);
    }
    // Marked and announced once, after the whole loop, not per cell format.
    options->SetModified(true, true);
    options->UpdateViews();
    return 0;
}

LRESULT CVantorView::OnTabsFullScreen(WPARAM, LPARAM)
{
    OnFullScreen();
    return 1;
}

void CVantorView::OnFullScreen()
{
    m_bFullScreen = !m_bFullScreen;
    m_browseTabs.m_bFullScreen = m_bFullScreen;
    auto* const frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(GetThreadMainWnd()));
    {
        // The block ends the redraw lock before the RedrawWindow below, which then paints the
        // finished layout in one go.
        CGrfxSetRedraw redraw(frame != nullptr ? frame->m_hWnd : nullptr);
        if (frame != nullptr) {
            for (const UINT dock : {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                    AFX_IDW_DOCKBAR_RIGHT}) {
                if (CControlBar* const bar = frame->GetControlBar(dock))
                    frame->ShowControlBar(bar, !m_bFullScreen, FALSE);
            }
        }
        if (m_pBottomSchedule != nullptr)
            m_pBottomSchedule->SetFullScreen(m_bFullScreen);
        // Sent by hand to run the view's sizing code for the new state; width and height in the
        // message are 0.
        SendMessage(WM_SIZE, SIZE_RESTORED, 0);
        if (frame != nullptr)
            frame->RecalcLayout();
    }
    if (frame != nullptr)
        frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The tip belongs to entering full screen and needs the strip's window to be placed at its
    // button.
    if (!m_bFullScreen || m_browseTabs.m_hWnd == nullptr)
        return;
    CRect button;
    m_browseTabs.GetButtonRect(CCtrlTabs::kFullScreen, &button);
    m_browseTabs.ClientToScreen(&button);
    ShowTipOnce(GetPhrase(kFullScreenPhrase) + L"\r" + GetPhrase(kFullScreenTip), &button, kFullScreenTipTime,
                g_bRightToLeft ? kTipBelowRightToLeft : kTipBelow, m_hWnd, 0, static_cast<int>(kFullScreenTip),
                CString(), CGrfxImage(), 0);
}

LRESULT CVantorView::OnTabsRotate(WPARAM, LPARAM)
{
    // Goes through the same command route as a menu item would, and returns after the command has
    // been handled.
    SendMessage(WM_COMMAND, kRotateAxesCommand, 0);
    return 0;
}

LRESULT CVantorView::OnTabsMerge(WPARAM, LPARAM)
{
    SendMessage(WM_COMMAND, kMergeResourcesCommand, 0);
    return 0;
}

LRESULT CVantorView::OnTabsSplitCells(WPARAM, LPARAM)
{
    SendMessage(WM_COMMAND, kSplitCellsCommand, 0);
    return 0;
}

void CVantorView::OnSplitCells()
{
    COpts* const options = GetOpts();
    COptMiscOptions* const screen = options != nullptr ? options->GetModeSettings(false) : nullptr;
    if (screen == nullptr)
        return;
    // Changed after the settings check, so the button and the stored option switch together or not
    // at all.
    m_browseTabs.m_bSplitCellsState = !m_browseTabs.m_bSplitCellsState;
    Invalidate();
    screen->m_splitCells = m_browseTabs.m_bSplitCellsState;
    options->SetModified(true, true);
    options->UpdateViews();
    if (CGridCells* const grid = m_pTabBrowse != nullptr ? GetBrowseGrid(*m_pTabBrowse) : nullptr;
        grid != nullptr && grid->m_hWnd != nullptr)
        grid->SetFocus();
}

void CVantorView::RotateOrMergeTab(bool merge)
{
    if (m_pTabBrowse == nullptr)
        return;
    RotateOrMerge(*m_pTabBrowse, merge);
    if (CGridCells* const grid = GetBrowseGrid(*m_pTabBrowse); grid != nullptr && grid->m_hWnd != nullptr)
        grid->SetFocus();
}

void CVantorView::OnGridFocus(CGridBase* grid)
{
    auto* const cells = dynamic_cast<CGridCells*>(grid);
    if (cells == nullptr || cells->m_hWnd == nullptr)
        return;
    // Nothing happens for the grid that is already active, for a focus that has since moved
    // elsewhere, or for a grid without a browse.
    if (cells == m_pActiveGrid || ::GetFocus() != cells->m_hWnd || cells->m_pCurrentBrowse == nullptr)
        return;
    // A browse that has no tab is activated directly.
    if (const int tab = FindBrowseTab(cells->m_pCurrentBrowse); tab != -1)
        SelectTab(tab);
    else
        SetActiveBrowse(cells->m_pCurrentBrowse, true, false, false);
}
