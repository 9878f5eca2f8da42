/*
 * Holds up to six panes stacked in one rectangle above a strip of tabs, and shows the pane of the
 * active tab while the others are hidden. The constructor makes the pane objects from the
 * program's table of creators, CreateSidePaneBar docks the bar, and InitPanes then creates the
 * windows and the tabs and picks the first tab. Tabs are switched through the strip: SelectTab
 * activates one, and OnTabSelected handles the strip's message by swapping the panes and refilling
 * a stale list. A creator may be absent, so a pane pointer can be null for the bar's whole life
 * and is tested before use. Calls from the view are mostly passed on to the panes they concern.
 */
#include "views/panes/VantorBarActivitiesObjects.h"

#include "app/VantorTutorialCheckPoint.h"
#include "controls/ControlMessages.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "graphics/GrfxUiMetrics.h"
#include "model/Obj.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "platform/ui/windows/DeferredPlacement.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowTree.h"
#include "views/VantorView.h"
#include "views/panes/VantorColumnDocking.h"
#include "views/panes/VantorPaneCreators.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"
#include "vocabulary/WindowTranslation.h"

IMPLEMENT_DYNAMIC(CVantorBarActivitiesObjects, CCtrlBar)

BEGIN_MESSAGE_MAP(CVantorBarActivitiesObjects, CCtrlBar)
    ON_WM_SIZE()
    ON_MESSAGE(WM_APP_TAB_SELECTED, &CVantorBarActivitiesObjects::OnTabSelected)
    ON_MESSAGE(WM_APP_LANGUAGE_CHANGED, &CVantorBarActivitiesObjects::OnLanguageChanged)
END_MESSAGE_MAP()

namespace {

constexpr UINT kActivitiesPhrase = 2507;
// Pixels left free under the strip, at the bottom edge of the bar; the panes and the strip
// themselves touch.
constexpr int kTabsGap = 3;
// Pixels left free at each end of the strip, so it is 14 narrower than the bar.
constexpr int kTabsInset = 7;
// The list header row is this much taller than the text, and the fitted height's fixed part this much
// more than the strips and the header.
constexpr int kHeaderRowExtra = 6;
constexpr int kFittedExtra = 11;

// The pane's list is the focus window or holds it.
bool ListHoldsFocus(CVantorSidePanePane* pane, HWND focus)
{
    // A missing pane, a pane without a focus control and a control without a window all count as
    // not holding the focus.
    const CWnd* const list = pane != nullptr ? pane->GetFocusControl() : nullptr;
    return list != nullptr && list->m_hWnd != nullptr && (list->m_hWnd == focus || ::IsChild(list->m_hWnd, focus));
}

// The numbers are phrase numbers; the icon is the image that belongs to its phrase.
struct TabInfo {
    UINT label;  // 0: icon only
    UINT tipTitle;
    UINT tipText;
    UINT icon;
};

// AddTabs indexes this table by tab number, so the rows must stay in the order of the kTab
// constants.
constexpr std::array<TabInfo, CVantorBarActivitiesObjects::kTabCount> kTabs{{
    {0, 5295, 5603, 5295},
    {3606, 3606, 5604, 3900},
    {kActivitiesPhrase, kActivitiesPhrase, 5605, 3842},
    {2487, 2487, 5606, 2699},
    {3863, 3863, 5607, 2197},
    {3609, 3609, 5867, 3609},
    {3423, 3423, 5613, 3423},
}};

// The tab's identity as the strip's data word of the tab.
void* TabData(int tab)
{
    // Stored one higher than the tab number, so tab 0 becomes 1 and differs from a null data word.
    // GetActiveTab takes the 1 off again, which turns a null word into -1, no tab.
    return reinterpret_cast<void*>(static_cast<INT_PTR>(tab + 1));
}

// Whether the collection of the kind holds a live object of that kind; collections also list
// objects of other kinds (an activity's sets and types) and deleted ones.
bool HoldsObjects(CObjSchool& school, int kind)
{
    // A school without a collection of the kind gives null; the loop then does not start and the
    // answer is false.
    CObjs* const objs = school.GetObjs(kind);
    for (POSITION pos = objs != nullptr ? objs->m_list.GetHeadPosition() : nullptr; pos != nullptr;)
        if (CObj* obj = objs->m_list.GetNext(pos); KindOf(CDataObj(obj)) == kind && !obj->IsDeleted())
            return true;
    return false;
}

bool HasNoResources(CObjSchool& school)
{
    // Both ends of the range count, so the order of the kind constants matters here: a resource
    // kind numbered outside it would be missed.
    for (int kind = kKindTeacher; kind <= kKindLastResource; ++kind)
        if (HoldsObjects(school, kind))
            return false;
    return true;
}

}  // namespace

// Makes the pane objects but no windows; those need the bar's own window as parent and wait for
// InitPanes.
CVantorBarActivitiesObjects::CVantorBarActivitiesObjects(CVantorView& view) : CCtrlBar(kBarId), m_view(view)
{
    const CVantorPaneCreators& creators = GetVantorPaneCreators();
    // Generic because the creators return different pane types. A null creator gives an empty
    // pointer of the type it would have returned.
    const auto make = [&view](auto creator) { return creator != nullptr ? creator(view) : nullptr; };
    m_objects = make(creators.objects);
    m_activities = make(creators.activities);
    m_conflicts = make(creators.conflicts);
    m_changes = make(creators.changes);
    m_constraints = make(creators.constraints);
    m_violations = make(creators.violations);
}

CVantorBarActivitiesObjects::~CVantorBarActivitiesObjects()
{
    // The panes' windows go before the bar's.
    m_violations.reset();
    m_constraints.reset();
    m_changes.reset();
    m_conflicts.reset();
    m_activities.reset();
    m_objects.reset();
    // The strip and the bar are destroyed here, while the object is still of this class, so that
    // messages sent by the destruction find its handlers. A size arriving after the strip has gone
    // ends early in RecalcLayout.
    m_tabs.DestroyWindow();
    DestroyWindow();
}

// Two tabs share the objects pane, so a pane does not identify its tab. Null comes back for a
// number that is no tab, such as the -1 of GetActiveTab, and for a tab whose pane was not made.
CVantorSidePanePane* CVantorBarActivitiesObjects::PaneOfTab(int tab) const
{
    switch (tab) {
    case kTabInstitution:
    case kTabResources:
        return m_objects.get();
    case kTabActivities:
        return m_activities.get();
    case kTabConflicts:
        return m_conflicts.get();
    case kTabChanges:
        return m_changes.get();
    case kTabViolations:
        return m_violations.get();
    case kTabConstraints:
        return m_constraints.get();
    default:
        return nullptr;
    }
}

// Tab numbers and strip positions are not the same: AddTabs may leave a tab out, and those after
// it then sit one position earlier. Strip calls need the position, and -1 means the tab is not
// there.
int CVantorBarActivitiesObjects::TabPosition(int tab) const
{
    return m_tabs.m_hWnd != nullptr ? m_tabs.FindTabByData(TabData(tab)) : -1;
}

void CVantorBarActivitiesObjects::InitPanes()
{
    SetWindowText(CString(L"|") + GetPhrase(kActivitiesPhrase));
    const DWORD bordered = WS_CHILD | WS_BORDER;
    const std::pair<CVantorSidePanePane*, DWORD> panes[] = {
        {m_objects.get(), bordered},
        {m_activities.get(), bordered | WS_VISIBLE | WS_CLIPCHILDREN},
        {m_conflicts.get(), bordered | WS_VISIBLE},
        {m_changes.get(), bordered | WS_VISIBLE},
        {m_constraints.get(), bordered | WS_VISIBLE},
        {m_violations.get(), bordered | WS_VISIBLE | WS_CLIPCHILDREN},
    };
    // Windows that exist already are kept, so a second call creates just what is still lacking.
    for (const auto& [pane, style] : panes)
        if (pane != nullptr && pane->GetWindow().m_hWnd == nullptr)
            pane->Create(*this, style);
    if (m_tabs.m_hWnd == nullptr)
        AddTabs();
    // Some panes are created visible. All are hidden before the first tab is selected, so that one
    // pane at most shows afterwards.
    for (const auto& [pane, style] : panes)
        if (pane != nullptr && pane->GetWindow().m_hWnd != nullptr)
            pane->GetWindow().ShowWindow(SW_HIDE);
    CObjSchool* const school = m_view.GetDoc() != nullptr ? m_view.GetDoc()->GetSchool() : nullptr;
    // Without a school, without resources or without activities the activities list would have
    // nothing to work on, so the resources tab opens first. One live teacher and one live activity
    // are enough for the activities tab.
    const bool empty = school == nullptr || HasNoResources(*school) || !HoldsObjects(*school, kKindActivity);
    SelectTab(empty ? kTabResources : kTabActivities);
    // Sizes that came while windows were still being made were ignored by RecalcLayout, so the
    // layout is done once here.
    RecalcLayout();
    if (m_objects != nullptr)
        m_objects->AnnounceSelection();
}

void CVantorBarActivitiesObjects::AddTabs()
{
    m_tabs.m_bRightToLeft = g_bRightToLeft;
    // When the strip cannot be created its handle stays null, which TabPosition and GetActiveTab
    // report as -1.
    if (!m_tabs.Create(WS_CHILD | WS_VISIBLE, CRect(), this, kTabsId))
        return;
    for (int tab = 0; tab < kTabCount; ++tab) {
        // Tabs from kTabViolations on appear just when the program has their pane. The earlier
        // ones are added regardless, and without a pane they show nothing.
        if (tab >= kTabViolations && PaneOfTab(tab) == nullptr)
            continue;
        const TabInfo& info = kTabs[static_cast<size_t>(tab)];
        const CDataStringID label = info.label != 0 ? CDataStringID(static_cast<int>(info.label)) : CDataStringID();
        // The tip is the title and the text as one string, parted by a carriage return.
        m_tabs.AddTab(label, GetPhraseImage(info.icon, 2), nullptr, nullptr, TabData(tab),
            CDataStringID(static_cast<int>(info.tipTitle), L"\r", static_cast<int>(info.tipText)));
    }
}

// Gives the tab number, not the position on the strip; -1 when there is no strip or no active tab.
int CVantorBarActivitiesObjects::GetActiveTab() const
{
    int position = -1;
    if (m_tabs.m_hWnd == nullptr || !m_tabs.GetActiveTab(position) || position < 0)
        return -1;
    return static_cast<int>(reinterpret_cast<INT_PTR>(m_tabs.GetTabData(position))) - 1;
}

bool CVantorBarActivitiesObjects::IsTabVisible(int tab) const
{
    const int position = TabPosition(tab);
    return position != -1 && m_tabs.IsTabVisible(position);
}

// A tab that is not on the strip is passed over and the active tab stays.
void CVantorBarActivitiesObjects::SelectTab(int tab)
{
    if (const int position = TabPosition(tab); position != -1)
        m_tabs.ActivateTab(position);
}

LRESULT CVantorBarActivitiesObjects::OnTabSelected(WPARAM, LPARAM)
{
    const int active = GetActiveTab();
    // Room for the four basic panes and for each of the two optional ones that exist. The moves
    // are batched so that the old pane goes and the new one comes in a single step.
    HDWP batch = BeginDeferWindowPos(4 + (m_constraints != nullptr ? 1 : 0) + (m_violations != nullptr ? 1 : 0));
    const CVantorSidePanePane* const shown = PaneOfTab(active);
    for (CVantorSidePanePane* pane : {static_cast<CVantorSidePanePane*>(m_objects.get()), m_activities.get(),
             m_conflicts.get(), m_changes.get(), m_constraints.get(), m_violations.get()}) {
        // DeferWindowPos returns null when it fails, and the batch is then lost: the remaining
        // panes are skipped and the batch must not be ended below.
        if (pane == nullptr || pane->GetWindow().m_hWnd == nullptr || batch == nullptr)
            continue;
        const UINT show = pane == shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
        // The handle may change with each call, so the returned one is carried on. Position and
        // size are left out because RecalcLayout gives hidden panes their place too.
        batch = DeferWindowPos(batch, pane->GetWindow().m_hWnd, nullptr, 0, 0, 0, 0,
            show | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (m_objects != nullptr) {
        // The institution and resources tabs share this pane. Its content is switched just when it
        // shows the other tab's sort, and the last page or kind shown comes back. This happens
        // before the batch ends, so a pane that was hidden appears with the right content.
        if (active == kTabInstitution && m_objects->ShowsResourceKind())
            m_objects->ShowPage(m_objects->GetRememberedPage());
        else if (active == kTabResources && !m_objects->ShowsResourceKind())
            m_objects->ShowKind(m_objects->GetRememberedKind());
    }
    if (batch != nullptr)
        EndDeferWindowPos(batch);
    // A list gone out of date while hidden is refilled as its tab shows.
    for (CVantorSidePanePane* list : {m_conflicts.get(), m_changes.get(), m_constraints.get()}) {
        // IsWindowVisible has to be asked after the batch has ended. It is also false while the
        // bar itself is hidden, in which case the list stays out of date.
        if (list != nullptr && list->GetWindow().m_hWnd != nullptr && list->GetWindow().IsWindowVisible() &&
            list->IsListOutOfDate()) {
            list->RunFilterJob();
            // At most one pane shows at a time, so no other list can need it.
            break;
        }
    }
    TellSolverPane(active);
    return 1;
}

void CVantorBarActivitiesObjects::TellSolverPane(int tab) const
{
    // The notice is optional, like the creators. The constraints and violations tabs send one; the
    // other tabs, and -1, send nothing.
    const auto notice = GetVantorPaneCreators().solverNotice;
    if (notice == nullptr)
        return;
    if (tab == kTabConstraints)
        notice(m_view, 6146, 3423, 3423);
    else if (tab == kTabViolations)
        notice(m_view, 5403, 3438, 3433);
}

void CVantorBarActivitiesObjects::OnSize(UINT type, int cx, int cy)
{
    CCtrlBar::OnSize(type, cx, cy);
    RecalcLayout();
}

void CVantorBarActivitiesObjects::RecalcLayout()
{
    // Sizes that come while the panes are being made wait for the last of them; a pane the program
    // has no maker for has no window and holds nothing up.
    for (CVantorSidePanePane* pane : {static_cast<CVantorSidePanePane*>(m_objects.get()), m_activities.get(),
             m_conflicts.get(), m_changes.get()})
        if (pane != nullptr && pane->GetWindow().m_hWnd == nullptr)
            return;
    if (m_tabs.m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    CRect panes = client;
    // The strip's height and the gap come off the bottom. With a client height of 100 and a strip
    // of 23, the panes end at 74, the strip runs to 97 and 3 stay free. In a bar too low for that
    // the panes shrink to nothing and the strip starts at the top.
    panes.bottom = std::max(panes.top, panes.bottom - UiTextHeightPlus10 - kTabsGap);
    // Hidden panes are sized as well, since showing one in OnTabSelected does not move it.
    for (CVantorSidePanePane* pane : {static_cast<CVantorSidePanePane*>(m_objects.get()), m_activities.get(),
             m_conflicts.get(), m_changes.get(), m_constraints.get(), m_violations.get()})
        if (pane != nullptr && pane->GetWindow().m_hWnd != nullptr)
            pane->GetWindow().MoveWindow(panes);
    // In a bar narrower than both insets the width is held at 0 instead of turning negative.
    m_tabs.MoveWindow(client.left + kTabsInset, panes.bottom, std::max(0, client.Width() - 2 * kTabsInset),
        UiTextHeightPlus10);
}

void CVantorBarActivitiesObjects::ShowObjectType(int kind)
{
    if (kind == kKindActivity) {
        SelectTab(kTabActivities);
        return;
    }
    if (kind == kKindInstitution || kind == kKindVocabulary || kind == kKindPropertyInfo) {
        // The tab goes first: selecting it may bring back the remembered page in OnTabSelected,
        // which would undo a page set earlier.
        SelectTab(kTabInstitution);
        if (m_objects != nullptr)
            m_objects->ShowPage(kind == kKindInstitution   ? CVantorObjectsPane::kPageInstitution
                                : kind == kKindVocabulary ? CVantorObjectsPane::kPageVocabulary
                                                          : CVantorObjectsPane::kPageProperties);
        return;
    }
    // Every kind not handled above is taken for a resource kind. Here too the tab comes before the
    // kind, for the same reason as with the pages.
    SelectTab(kTabResources);
    if (m_objects != nullptr)
        m_objects->ShowKind(kind);
}

void CVantorBarActivitiesObjects::ShowPropertyDefinitions(int kind)
{
    // The properties page has to be open before the definitions of the kind can be revealed in it.
    ShowObjectType(kKindPropertyInfo);
    if (m_objects != nullptr)
        m_objects->RevealPropertyDefinitions(kind);
}

void CVantorBarActivitiesObjects::SetEditingMode(bool on)
{
    m_editingMode = on;
    if (m_objects != nullptr)
        m_objects->SetEditingMode(on);
    if (m_activities != nullptr)
        m_activities->SetEditingMode(on);
    const int active = GetActiveTab();
    // On the tabs after the activities tab the focus stays where it is. A -1 gets past this test,
    // but PaneOfTab has no pane for it.
    if (active > kTabActivities)
        return;
    if (CVantorSidePanePane* pane = PaneOfTab(active))
        if (CWnd* control = pane->GetFocusControl(); control != nullptr && control->m_hWnd != nullptr)
            control->SetFocus();
}

void CVantorBarActivitiesObjects::SetScheduleMode(int oldMode, int newMode)
{
    // A tab left out of the strip is passed over, so the code below need not ask which tabs exist.
    const auto show = [this](int tab, bool shown) {
        if (const int position = TabPosition(tab); position != -1)
            m_tabs.HideTab(position, !shown);
    };
    // The new tab is shown and selected before the others are hidden further down, so the strip
    // does not lose its active tab. With the mode unchanged the user's tab is kept and just the
    // visibility is set again.
    if (oldMode != newMode) {
        if (newMode == CVantorThreadView::kModeDailyChanges) {
            show(kTabChanges, true);
            SelectTab(kTabChanges);
        } else if (newMode == CVantorThreadView::kModeAutomatic) {
            show(kTabViolations, true);
            SelectTab(kTabViolations);
        } else if (oldMode == CVantorThreadView::kModeDailyChanges) {
            // No need to show the tab first: among the modes, automatic alone hides the activities
            // tab.
            SelectTab(kTabActivities);
        } else if (oldMode == CVantorThreadView::kModeAutomatic) {
            show(kTabActivities, true);
            SelectTab(kTabActivities);
        }
    }
    // From automatic to daily changes, for example, the first four tabs and the changes tab are
    // shown, and constraints and violations are hidden.
    const bool automatic = newMode == CVantorThreadView::kModeAutomatic;
    for (int tab = kTabInstitution; tab <= kTabConflicts; ++tab)
        show(tab, !automatic);
    show(kTabChanges, newMode == CVantorThreadView::kModeDailyChanges);
    show(kTabConstraints, automatic);
    show(kTabViolations, automatic);
    if (m_tabs.m_hWnd != nullptr)
        m_tabs.RecalcLayout();
}

void CVantorBarActivitiesObjects::OnSelectionChanged(CVantorView* view, CSchedBrowse* browse, CSchedFilter* filter,
                                                     CSchedCellPtr* cells)
{
    // The violations list follows the engine, not the grid.
    for (CVantorSidePanePane* pane : {static_cast<CVantorSidePanePane*>(m_objects.get()), m_activities.get(),
             m_conflicts.get(), m_changes.get(), m_constraints.get()})
        if (pane != nullptr)
            pane->OnSelectionChanged(view, browse, filter, cells);
}

void CVantorBarActivitiesObjects::OnBrowseChanged(const CSchedBrowse& browse)
{
    // Unlike a change of selection, a change of browse goes to the violations pane as well.
    for (CVantorSidePanePane* pane : {static_cast<CVantorSidePanePane*>(m_objects.get()), m_activities.get(),
             m_conflicts.get(), m_changes.get(), m_constraints.get(), m_violations.get()})
        if (pane != nullptr)
            pane->OnBrowseChanged(browse);
    // Painted at once, not with the next paint message.
    if (m_tabs.m_hWnd != nullptr)
        m_tabs.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CVantorBarActivitiesObjects::OnChangeApplied()
{
    // The conflicts pane gets the same call from FinishUpdate instead.
    for (CVantorSidePanePane* pane : {static_cast<CVantorSidePanePane*>(m_objects.get()), m_activities.get()})
        if (pane != nullptr)
            pane->OnChangeApplied();
}

void CVantorBarActivitiesObjects::ReloadPanes()
{
    // Remembered so that a bar that was hidden before the reload is not brought up by it.
    const bool visible = m_hWnd != nullptr && IsWindowVisible();
    if (visible)
        ShowWindow(SW_HIDE);
    // The list is emptied before the tree is rebuilt and filled after it, so no rows from before
    // the reload stand beside a half-built tree.
    if (m_activities != nullptr)
        m_activities->EmptyList();
    if (m_objects != nullptr)
        m_objects->RebuildTree();
    if (m_activities != nullptr)
        m_activities->FillList();
    if (m_objects != nullptr) {
        // The first item is selected before the announcement, which then tells of the new tree's
        // selection.
        m_objects->SelectFirstItem();
        m_objects->AnnounceSelection();
    }
    if (visible)
        ShowWindow(SW_SHOW);
}

// Null without an activities pane, so callers must test the result.
CVantorActivitiesList* CVantorBarActivitiesObjects::GetActivitiesList()
{
    return m_activities != nullptr ? m_activities->GetActivitiesList() : nullptr;
}

void CVantorBarActivitiesObjects::FillLists()
{
    // The constraints and violations panes are not filled from here.
    for (CVantorSidePanePane* pane : {static_cast<CVantorSidePanePane*>(m_objects.get()), m_activities.get(),
             m_conflicts.get(), m_changes.get()})
        if (pane != nullptr)
            pane->FillList();
}

void CVantorBarActivitiesObjects::UpdateListCaptions()
{
    for (CVantorSidePanePane* pane : {m_activities.get(), m_changes.get(), m_conflicts.get()})
        if (pane != nullptr)
            pane->UpdateListCaption();
}

void CVantorBarActivitiesObjects::UpdateAllChanges(const CSchedChangesRecalcData& recalculation)
{
    // This and the calls below that serve a single pane do nothing when the program has no such
    // pane.
    if (m_changes != nullptr)
        m_changes->UpdateAllChanges(recalculation);
}

void CVantorBarActivitiesObjects::UpdateAllConflicts(const CSchedConflictsRecalcData& recalculation)
{
    if (m_conflicts != nullptr)
        m_conflicts->UpdateAllConflicts(recalculation);
}

void CVantorBarActivitiesObjects::RefreshConstraints(bool all)
{
    if (m_constraints != nullptr)
        m_constraints->RefreshConstraints(all);
}

void CVantorBarActivitiesObjects::RefreshConstraintRow(CVantorConstInstance& instance, int variant, int key)
{
    if (m_constraints != nullptr)
        m_constraints->RefreshConstraintRow(instance, variant, key);
}

void CVantorBarActivitiesObjects::DeleteConstraintValues()
{
    if (m_constraints != nullptr)
        m_constraints->DeleteConstraintValues();
}

void CVantorBarActivitiesObjects::PasteConstraintValues()
{
    if (m_constraints != nullptr)
        m_constraints->PasteConstraintValues();
}

void CVantorBarActivitiesObjects::CopyConstraintValues()
{
    if (m_constraints != nullptr)
        m_constraints->CopyConstraintValues();
}

void CVantorBarActivitiesObjects::CutConstraintValues()
{
    if (m_constraints != nullptr)
        m_constraints->CutConstraintValues();
}

CVantorSidePaneBar::FocusList CVantorBarActivitiesObjects::FindFocusList(HWND focus) const
{
    // Just these two lists are told apart. Focus in another pane, outside the bar or nowhere gives
    // kNone.
    if (ListHoldsFocus(m_constraints.get(), focus))
        return FocusList::kConstraints;
    if (ListHoldsFocus(m_activities.get(), focus))
        return FocusList::kActivities;
    return FocusList::kNone;
}

// The activities pane has no part in this; it hears of changes through OnChangeApplied.
void CVantorBarActivitiesObjects::FinishUpdate(const CSchedUndoDepth& step)
{
    if (m_objects != nullptr)
        m_objects->OnChangeApplied();
    if (m_constraints != nullptr)
        m_constraints->FinishConstraintUpdate();
    if (m_conflicts != nullptr)
        m_conflicts->OnChangeApplied();
    if (m_violations != nullptr)
        m_violations->OnDocumentChanged(step);
}

void CVantorBarActivitiesObjects::ShowConstraintObjects(const CSchedBrowse& browse)
{
    if (m_constraints != nullptr)
        m_constraints->ShowConstraintObjects(browse);
}

int CVantorBarActivitiesObjects::GetFittedHeight(int available)
{
    // The mini bar's share is 40 percent, held between 30 and 350: of 1000 it gets 350, which
    // leaves 650, and of 100 it gets 40. With 20 available the lower bound makes the rest -10, and
    // the result below is 0.
    const int mini = std::clamp(available * 4 / 10, 30, 350);
    const int rest = available - mini;
    const int fixed = UiBarHeight + UiTextHeightPlus1 + UiTextHeightPlus10 + UiTextHeight + kHeaderRowExtra + kFittedExtra;
    // Kept at 1 or more because it is a divisor below.
    const int row = std::max(1, UiTextHeight);
    // Whole rows of the list below the fixed part, within what the mini bar leaves; too little for
    // one row takes all of it.
    if (rest <= fixed)
        return std::max(0, rest);
    // The division drops the part row. With a rest of 650, a fixed part of 120 and rows of 13, the
    // 529 left hold 40 rows, and the height is 120 + 1 + 520 = 641.
    return fixed + 1 + (rest - fixed - 1) / row * row;
}

void CVantorBarActivitiesObjects::OnMaximizeInRow()
{
    // Null when the activities pane or its window does not exist; both checkpoints are still
    // reported, then without a target window.
    const HWND target = m_activities != nullptr ? m_activities->GetWindow().m_hWnd : nullptr;
    for (const auto& [from, to] : {std::pair<UINT, UINT>{60169, 60173}, {60176, 60180}})
        NotifyTutorialCheckPoint(CTutorialCheckPoint{from, to, &m_view, RECT{}, target});
}

std::unique_ptr<CVantorSidePaneBar> CreateSidePaneBar(CVantorView& view)
{
    // The caller owns the bar. When docking fails the bar is deleted on return and the caller gets
    // null.
    auto bar = std::make_unique<CVantorBarActivitiesObjects>(view);
    if (!DockInColumn(*bar, GetPhrase(kActivitiesPhrase), CVantorBarActivitiesObjects::kBarId))
        return nullptr;
    // Comes after docking because the panes and the strip are created as children of the bar.
    bar->InitPanes();
    return bar;
}
