/*
 * Shows a compact timetable of the current selection under a tab strip and a kind caption. A
 * selection goes into m_browses, Refresh builds the tabs, and ShowCurrentKind turns the current
 * tab into a browse, which ShowInGrid copies into m_browse before the view fills the grid.
 * m_browse is thus both what the grid shows and what the next browse is compared with. The merge
 * choice is stored per mode and read back whenever the tabs are built.
 */
#include "views/bars/VantorBarMiniSchedule.h"

#include "controls/ControlMessages.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "graphics/GrfxUiMetrics.h"
#include "grid/cells/GridCells.h"
#include "views/VantorBrowseFields.h"
#include "views/VantorGridJob.h"
#include "views/VantorView.h"
#include "views/panes/VantorBarCombinations.h"
#include "views/panes/VantorBarCombinationsWnd.h"
#include "views/panes/VantorBarMini.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

BEGIN_MESSAGE_MAP(CVantorBarMiniSchedule, CBaseFormView)
    ON_WM_SIZE()
    ON_MESSAGE(WM_APP_TAB_SELECTED, &CVantorBarMiniSchedule::OnTabSelected)
    ON_MESSAGE(WM_APP_TABS_CLOSE, &CVantorBarMiniSchedule::OnTabsClose)
    ON_MESSAGE(WM_APP_TABS_ROTATE, &CVantorBarMiniSchedule::OnTabsRotate)
    ON_MESSAGE(WM_APP_TABS_MERGE, &CVantorBarMiniSchedule::OnTabsMerge)
    ON_MESSAGE(WM_APP_TABS_FULL_SCREEN, &CVantorBarMiniSchedule::OnTabsFullScreen)
END_MESSAGE_MAP()

namespace {

constexpr UINT kCombinationPhrase = 6174;
// The low 16 bits stay zero for the object kind, so adding a kind gives one word that carries both
// the host and the kind.
constexpr int kMiniScheduleKind = kBrowseHostMiniSchedule << 16;
// The empty timetable's kind word.
constexpr int kEmptyKind = kMiniScheduleKind + 1;

// The kinds the view lays a timetable out for: the resources and activities, and a week of changes
// days.
bool IsShownKind(int kind)
{
    // The first test is a range, so it depends on the numeric order of the kind constants: a kind
    // numbered between teacher and activity is accepted too.
    return (kind >= kKindTeacher && kind <= kKindActivity) || kind == kKindChangesDay;
}

}  // namespace

CVantorBarMiniSchedule::CVantorBarMiniSchedule(CVantorView& view)
    : CBaseFormView(kTemplateId), m_view(view), m_browse(new CSchedBrowse(kEmptyKind))
{
    // This reference is given back in the destructor. In between the browse is overwritten in
    // place and never replaced, so the pointer handed to the view stays the same for the page's
    // whole life.
    m_browse->AddRef();
    m_browse->m_owner = m_gridView.GetGrid();
    m_browses.m_perKindTabs = 1;
    m_browses.m_onePerObject = 0;
    m_browses.m_cellObjectsFirst = 1;
    m_browses.m_linkedKinds = 0;
}

CVantorBarMiniSchedule::~CVantorBarMiniSchedule()
{
    m_browse->Release();
    m_tabs.DestroyWindow();
    m_caption.DestroyWindow();
    m_gridView.DestroyWindow();
    // The children's windows are gone by now. The empty PostNcDestroy override still applies
    // inside this destructor, so destroying the window does not delete the page a second time.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

bool CVantorBarMiniSchedule::Create(CWnd& parent)
{
    // The window starts hidden and without a size; Refresh does nothing until it is visible.
    if (!CBaseFormView::Create(nullptr, nullptr, WS_CHILD, CRect(), &parent, 0, nullptr))
        return false;
    // In MFC a frame triggers the initial update of the views it creates. This page is created as
    // a plain child, so the call that makes its controls is made by hand.
    OnInitialUpdate();
    return true;
}

void CVantorBarMiniSchedule::OnInitialUpdate()
{
    CBaseFormView::OnInitialUpdate();
    // The caption window comes before the kind buttons because m_browses reaches it through
    // m_paneCaption.
    m_caption.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kCaptionId);
    m_browses.CreateKindButtons();

    m_tabs.m_bScrollButtons = TRUE;
    m_tabs.m_bCloseButton = TRUE;
    m_tabs.m_bFullScreenButton = TRUE;
    m_tabs.m_bSplitButtons = FALSE;
    m_tabs.m_bRotateButton = TRUE;
    m_tabs.m_bMergeButton = TRUE;
    m_tabs.m_bFlatLook = true;
    m_tabs.m_bRightToLeft = g_bRightToLeft;
    m_tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kTabsId);

    m_gridView.Create(this);
}

void CVantorBarMiniSchedule::OnSize(UINT type, int cx, int cy)
{
    CBaseFormView::OnSize(type, cx, cy);
    // The first size message can arrive while the form is being created, before OnInitialUpdate
    // has made the three children.
    if (m_tabs.m_hWnd == nullptr || m_caption.m_hWnd == nullptr || m_gridView.m_hWnd == nullptr)
        return;
    const int tabs = UiTextHeightPlus1;
    const int caption = UiBarHeight;
    const int width = std::max(0, cx - 4);
    m_tabs.MoveWindow(2, 0, width, tabs);
    m_caption.MoveWindow(2, tabs, width, caption - 1);
    // With tabs 20 and caption 24 high, the caption covers 20 to 43 and the grid starts at 45,
    // which leaves a gap of two pixels. The grid's height is held at zero when the page is too
    // short for it.
    const int top = tabs + caption + 1;
    m_gridView.MoveWindow(2, top, width, std::max(0, cy - top));
    CRect view;
    m_view.GetClientRect(&view);
    // The state is derived from the height, so it follows any resizing and not just the button. In
    // a view 800 high, a page of 750 or more counts as full screen.
    const bool fullScreen = cy >= view.Height() - kFullScreenMargin;
    if (fullScreen != m_fullScreen) {
        m_fullScreen = fullScreen;
        m_tabs.m_bFullScreen = fullScreen;
        m_tabs.Invalidate();
    }
}

void CVantorBarMiniSchedule::ShowPropBrowse(const CSchedPropBrowse& selection)
{
    if (m_frozen)
        return;
    // An equal selection is not set again, but the refresh still runs, because the combinations
    // result or the view's filter may have changed meanwhile.
    if (!(selection == m_browses.GetCurrentSelection()))
        m_browses.SetSelection(selection, false);
    Refresh();
}

void CVantorBarMiniSchedule::ShowSelection(CVantorView*, CSchedBrowse* browse, CSchedFilter*, CSchedCellPtr*)
{
    if (browse == nullptr)
        return;
    CollectSelectionRanges(*browse);
    MarkSelectionInGrid();
}

// While frozen the tabs stay as they are, yet the current kind is still shown, so the grid keeps
// following the view's filter and rebuild marks.
void CVantorBarMiniSchedule::Refresh()
{
    if (m_hWnd == nullptr || !IsWindowVisible())
        return;
    if (!m_frozen) {
        const bool result = BuildTabs();
        m_browses.Refresh(!result);
    }
    ShowCurrentKind();
}

void CVantorBarMiniSchedule::ShowBrowse(const CSchedBrowse& browse)
{
    const int kind = BrowseKind(browse);
    // Returning for the current kind avoids setting the same tab again.
    if (kind == m_browses.GetCurrentType())
        return;
    m_browses.SetCurrentKind(kind);
    SetKindTab(kind);
}

void CVantorBarMiniSchedule::SetKindTab(int kind)
{
    m_browses.SetKindTab(m_browses.GetCurrentSelection().m_kind, kind);
}

bool CVantorBarMiniSchedule::IsMerged() const
{
    // A single object never counts as merged, whatever m_merge says.
    return m_merge && m_browse->m_objects.GetCount() >= 2;
}

bool CVantorBarMiniSchedule::HoldsGrid(HWND window) const
{
    const CGridCells* const grid = m_gridView.GetGrid();
    return window != nullptr && grid != nullptr && grid->m_hWnd == window;
}

bool CVantorBarMiniSchedule::BuildTabs()
{
    const std::vector<CSchedBrowse>* const result = GetShownResult();
    if (result != nullptr) {
        m_browses.ClearKindTabs();
        const CString title = GetPhrase(kCombinationPhrase);
        for (const CSchedBrowse& browse : *result) {
            // Each browse of the result gives one tab, made from its first object only; a browse
            // without objects gives none.
            if (browse.m_objects.IsEmpty())
                continue;
            CDataObjs first;
            first.Add(browse.m_objects.GetAt(0));
            m_browses.AddObjectsTab(first, false, title);
        }
    }
    const MergeMode mode = result != nullptr ? kCombination : kNormal;
    // Until the user clicks the merge button in a mode, plain selections merge and combination
    // results do not. After a click the stored value wins: splitting a plain selection sets
    // kNormal to chosen and false, and leaves kCombination alone.
    m_merge = m_mergeChosen[mode] ? m_mergeValue[mode] : mode == kNormal;
    RepaintTabs();
    return result != nullptr;
}

// Builds the complete browse first and compares it with the shown one last, so everything that
// affects the picture has to be set before the comparison.
void CVantorBarMiniSchedule::ShowCurrentKind()
{
    // The browse state keeps no tabs of changes days: a single one is taken from the pane's selection.
    const CDataObjs& selected = m_browses.GetCurrentSelection().m_objects;
    const bool changesDay = selected.GetCount() == 1 && selected.GetPtrAt(0)->GetKind() == kKindChangesDay;
    int kind = changesDay ? kKindChangesDay : m_browses.GetCurrentType();
    // Sets show as the timetable of their activities.
    if (kind == kKindSet)
        kind = kKindActivity;
    const CDataObjs& selection = changesDay ? selected : m_browses.GetSelection();
    if (!IsShownKind(kind) || selection.IsEmpty()) {
        ShowEmpty();
        return;
    }
    CSchedBrowse browse(kMiniScheduleKind + kind);
    browse.m_objectKind = kind;
    browse.m_objects = selection;
    SetMergedBrowse(browse, selection.GetCount() >= 2 && m_merge);
    // The layouts for one and for several objects are stored in the browse itself. A newly built
    // browse would lose them, so both are carried over from the shown one.
    for (const bool several : {false, true})
        BrowseOwnLayout(browse, several) = BrowseOwnLayout(*m_browse, several);
    // The active browse's filter is taken over so that both timetables cover the same time;
    // without an active browse the default filter remains.
    if (const CSchedBrowse* const active = m_view.GetActiveBrowse())
        browse.m_filter = active->m_filter;
    browse.m_owner = m_gridView.GetGrid();
    CVantorDoc* const document = m_view.GetDoc();
    if (changesDay && document != nullptr) {
        // A single changes day is widened to the schedules of its week. The filter's days are set
        // to the same list before its objects are resolved from them.
        browse.m_objects = document->GetWeekSchedules(selection.GetPtrAt(0)->GetDayDate(), true);
        browse.m_filter.m_days = browse.m_objects;
        browse.m_filter.ResolveObjects();
    }
    // The count is that of the selection, not of the browse: one changes day offers no merge
    // button although its week may hold several days.
    m_tabs.ModifyTabStyle(CCtrlTabs::kMerge, selection.GetCount() >= 2);
    m_tabs.m_bMergeState = IsMergedBrowse(browse);
    RepaintTabs();
    const CGridCells* const grid = m_gridView.GetGrid();
    // An equal browse is filled again only if the view has marked the grid for a rebuild, for
    // instance when the contents changed under the same browse. Otherwise the refill and the
    // marking are both skipped.
    if (browse == *m_browse && (grid == nullptr || !m_view.IsGridMarkedForRebuild(*grid)))
        return;
    // The view's selection is read before the fill and marked after it, because the marks belong
    // on the new cells and MarkSelectionInGrid works with the new m_browse.
    if (const CSchedBrowse* const active = m_view.GetActiveBrowse())
        CollectSelectionRanges(*active);
    ShowInGrid(browse);
    MarkSelectionInGrid();
}

void CVantorBarMiniSchedule::ShowEmpty()
{
    CSchedBrowse empty(kEmptyKind);
    empty.m_owner = m_gridView.GetGrid();
    ShowInGrid(empty);
    if (CGridCells* const grid = m_gridView.GetGrid(); grid != nullptr && grid->m_hWnd != nullptr)
        grid->UpdateWindow();
}

void CVantorBarMiniSchedule::ShowInGrid(const CSchedBrowse& browse)
{
    *m_browse = browse;
    if (CGridCells* const grid = m_gridView.GetGrid())
        grid->SetGridOwner(&m_view);
    // The view is given the long-lived m_browse and not the argument, which in both callers is a
    // local that ends with the call.
    m_view.UpdateGrid(*m_browse, CGridJob::kAllSteps, false, nullptr, nullptr);
}

void CVantorBarMiniSchedule::CollectSelectionRanges(const CSchedBrowse& viewBrowse)
{
    m_selectionBrowses = m_view.SetBrowseToSelection(viewBrowse);
}

void CVantorBarMiniSchedule::MarkSelectionInGrid()
{
    m_view.SelectObjectTimes(*m_browse, m_selectionBrowses, false);
    if (CGridCells* const grid = m_gridView.GetGrid(); grid != nullptr && grid->m_hWnd != nullptr)
        grid->UpdateWindow();
}

const std::vector<CSchedBrowse>* CVantorBarMiniSchedule::GetShownResult() const
{
    // The cast also gives null when there is no combinations bar, so a missing pane counts as one
    // without a result. The vector belongs to that pane's window and is fetched anew for each use.
    auto* const combinations = dynamic_cast<CVantorBarCombinations*>(m_view.m_pCombinationsBar.get());
    return combinations != nullptr ? combinations->GetWindow().GetShownResult() : nullptr;
}

void CVantorBarMiniSchedule::RepaintTabs()
{
    if (m_tabs.m_hWnd != nullptr)
        m_tabs.Invalidate();
}

BOOL CVantorBarMiniSchedule::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The kind buttons arrive as commands. m_browses is offered each id first, and one it does not
    // know goes on to the form.
    if (m_browses.SelectTab(LOWORD(wParam))) {
        ShowCurrentKind();
        return TRUE;
    }
    return CBaseFormView::OnCommand(wParam, lParam);
}

LRESULT CVantorBarMiniSchedule::OnTabSelected(WPARAM index, LPARAM)
{
    m_browses.OnTabSelected(static_cast<int>(index));
    ShowCurrentKind();
    return 0;
}

LRESULT CVantorBarMiniSchedule::OnTabsClose(WPARAM, LPARAM)
{
    // The close button collapses the whole mini bar; this page's window is not destroyed.
    if (auto* const mini = dynamic_cast<CVantorBarMini*>(m_view.m_pMiniBar.get()))
        mini->SetCollapsed(true);
    return 0;
}

LRESULT CVantorBarMiniSchedule::OnTabsRotate(WPARAM, LPARAM)
{
    m_view.RotateOrMerge(*m_browse, false);
    return 0;
}

LRESULT CVantorBarMiniSchedule::OnTabsMerge(WPARAM, LPARAM)
{
    if (m_browse->m_objects.GetCount() < 2)
        return 0;
    // The new choice is filed under the mode in force at the click, from where BuildTabs takes it
    // at the next refresh.
    m_merge = !m_merge;
    m_tabs.m_bMergeState = m_merge;
    RepaintTabs();
    const MergeMode mode = GetShownResult() != nullptr ? kCombination : kNormal;
    m_mergeChosen[mode] = true;
    m_mergeValue[mode] = m_merge;
    SetMergedBrowse(*m_browse, m_merge);
    // The view is asked directly because m_browse has already been changed in place:
    // ShowCurrentKind would find its browse equal and skip the refill.
    m_view.UpdateGrid(*m_browse, CGridJob::kAllSteps, false, nullptr, nullptr);
    return 0;
}

LRESULT CVantorBarMiniSchedule::OnTabsFullScreen(WPARAM, LPARAM)
{
    // The flag is flipped ahead of the resizing; the next OnSize derives it again from the real
    // height.
    m_fullScreen = !m_fullScreen;
    m_tabs.m_bFullScreen = m_fullScreen;
    if (auto* const mini = dynamic_cast<CVantorBarMini*>(m_view.m_pMiniBar.get()))
        mini->SetMiniScheduleFullScreen(m_fullScreen);
    return 0;
}

std::unique_ptr<CVantorMiniBarPage> MakeVantorBarMiniSchedule(CVantorView& view)
{
    return std::make_unique<CVantorBarMiniSchedule>(view);
}
