/*
 * Shows the constraint instances of the solver pane's engine, narrowed by a tab and by checked
 * categories. FollowEngine attaches the list to the current engine when the pane is shown or the
 * browse changes, then fills and filters it. Document and constraint changes pass through this
 * class because list rows point into the engine: the rows are dealt with first, then the engine is
 * rebuilt, then the rows are written again. These paths leave the engine alone while a run is in
 * progress. The filter and tab handlers meet in OnFilterChanged.
 */
#include "views/panes/VantorBarViolations.h"

#include "controls/ControlMessages.h"
#include "controls/tree/CtrlTree.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoEngine.h"
#include "engine/AutoGroup.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/gdi/DrawText.h"
#include "views/VantorView.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/VantorBarMiniEngine.h"
#include "views/panes/VantorBarViolationsList.h"
#include "views/panes/VantorConstraintsScope.h"
#include "views/panes/VantorPaneStrips.h"
#include "views/panes/lists/VantorViolationRow.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CVantorBarViolations, CBaseFormView)
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
    ON_MESSAGE(WM_APP_TAB_SELECTED, &CVantorBarViolations::OnTabSelected)
END_MESSAGE_MAP()

namespace {

constexpr UINT kViolationsTitlePhrase = 3609;
constexpr UINT kAllTabPhrase = 5221;
constexpr UINT kTypeFilterPhrase = 5485;
constexpr UINT kTypeHeaderPhrase = 3617;
constexpr int kTypeHeaderWidth = 100;
constexpr CSize kTypeDropSize(1000, 300);
constexpr int kTypeCaptionHeight = 30;
constexpr DWORD kCategoryCheckStyle = 2;
// The bar's two commands that it answers by doing nothing.
constexpr UINT kInertCommands[] = {20457, 20514};
constexpr int kAutomaticScheduleMode = 1;

void* ViolationsTabData(int tab)
{
    return reinterpret_cast<void*>(static_cast<INT_PTR>(tab));
}

// A parent item of the filter tree and its children. The labels are phrase ids, and checked is the
// state an item starts with. The array has exactly three places, so a shorter group would leave
// zeroed entries that still become tree items.
struct CViolationFilterGroup {
    UINT label;
    struct Item {
        UINT label;
        int category;
        bool checked;
    } items[3];
};

// The table's order is the tree's order. The three categories of the first group start checked and
// those of the second unchecked, so the pane opens with the OR of the first three. A category must
// be a bit of its own for GetFilterMask to keep it apart.
constexpr CViolationFilterGroup kViolationFilterGroups[] = {
    {6333,
     {{6454, CVantorViolationRow::kCritical, true},
      {5290, CVantorViolationRow::kNotFullyScheduled, true},
      {5400, CVantorViolationRow::kViolated, true}}},
    {5399,
     {{5289, CVantorViolationRow::kFullyScheduled, false},
      {5401, CVantorViolationRow::kFulfilled, false},
      {5402, CVantorViolationRow::kIgnored, false}}},
};

}  // namespace

CVantorBarViolations::CVantorBarViolations(CVantorView& view)
    : CBaseFormView(kTemplateId)
    , m_view(view)
{
}

bool CVantorBarViolations::Create(CWnd& parent, DWORD style)
{
    if (!CBaseFormView::Create(nullptr, nullptr, style, CRect(), &parent, 0, nullptr))
        return false;
    OnInitialUpdate();
    return true;
}

void CVantorBarViolations::OnInitialUpdate()
{
    CBaseFormView::OnInitialUpdate();
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    SetWindowText(GetPhrase(kViolationsTitlePhrase));
    m_tabs.m_bRightToLeft = g_bRightToLeft;
    if (m_tabs.Create(WS_CHILD | WS_VISIBLE, CRect(), this, kTabsId)) {
        m_tabs.AddTab(CDataStringID(static_cast<int>(kAllTabPhrase)), CGrfxImage(), this, nullptr, ViolationsTabData(kTabAll),
                      CDataStringID());
        m_tabs.AddTab(CDataStringID(), CGrfxImage(), this, nullptr, ViolationsTabData(kTabSelection), CDataStringID());
        // There is no browse yet, so the selection tab is hidden; OnBrowseChanged shows it once a
        // browse holds objects.
        m_tabs.HideTab(TabPosition(kTabSelection), true);
        m_tabs.SetActiveTab(TabPosition(kTabAll));
    }
    // A list window deletes itself as it goes, but a list whose window was not made is still ours.
    m_list = new CVantorBarViolationsList(*this);
    if (m_list->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(), this, kListId, nullptr)) {
        m_list->OnInitialUpdate();
    } else {
        delete m_list;
        m_list = nullptr;
    }
    CRect client;
    GetClientRect(&client);
    // The caption is made last, and OnSize relies on that: once its window exists, the tabs and
    // the list have had their turn. A child created after this point would break that test.
    if (m_caption.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, client.Width(), kTypeCaptionHeight), this, kCaptionId)) {
        m_caption.InitTip();
        AddFilterDrop();
    }
    LayoutChildren();
}

void CVantorBarViolations::AddFilterDrop()
{
    const BOOL mirror = g_bRightToLeft ? TRUE : FALSE;
    const RECT rect{2, 1, 2 + UiBarButtonSize.cx, 1 + UiBarButtonSize.cy};
    m_caption.AddTreeDrop(rect, mirror, kFilterId, kTypeDropSize.cx, GetPhraseImage(kTypeFilterPhrase, UiIconSizeClass),
                          kTypeDropSize, false);
    m_caption.SetElementText(kFilterId, kTypeFilterPhrase, CDataStringID());
    // The separator's place is taken from the drop button's right edge, so the button must have
    // been added before.
    m_caption.AddSeparator(m_caption.GetElementRect(kFilterId).right + UiBarGap, mirror, g_bRightToLeft ? 2 : 0, 0);
    CCtrlTree* const tree = GetFilterTree();
    if (tree == nullptr)
        return;
    tree->InsertColumn(0, GetPhrase(kTypeHeaderPhrase), DT_LEFT, kTypeHeaderWidth, -1, static_cast<COLORREF>(-1));
    for (const CViolationFilterGroup& group : kViolationFilterGroups) {
        const HTREEITEM parent = tree->InsertItem(CDataStringID(static_cast<int>(group.label)), TVI_ROOT, TVI_LAST);
        tree->SetItemBold(parent, 0, true);
        tree->SetItemStyle(parent, CCtrlTree::kParentCheck | kCategoryCheckStyle);
        for (const CViolationFilterGroup::Item& entry : group.items) {
            const HTREEITEM item = tree->InsertItem(CDataStringID(static_cast<int>(entry.label)), parent, TVI_LAST);
            tree->SetItemStyle(item, kCategoryCheckStyle);
            tree->SetItemData(item, static_cast<DWORD>(entry.category));
            // The check is set explicitly for unchecked items too, so the start state comes wholly
            // from the table.
            tree->SetCheck(item, entry.checked, entry.checked ? 1 : 0, false);
        }
        tree->Expand(parent, CCtrlTree::kExpand, true, false, false);
    }
    // The parents' checks are derived from their children, so this waits until both groups are
    // complete.
    tree->UpdateParentChecks();
}

CCtrlTree* CVantorBarViolations::GetFilterTree() const
{
    auto& caption = const_cast<CCtrlCaption&>(m_caption);
    return caption.m_hWnd != nullptr ? dynamic_cast<CCtrlTree*>(caption.GetDropPageWnd(kFilterId)) : nullptr;
}

// The labels of the checked items are appended to the text, which is not cleared first, so the
// caller passes an empty string. Without a tree the default mask is returned and the text stays
// untouched, whereas a tree with nothing checked gives 0. The groups themselves add nothing to the
// mask, only their children do.
int CVantorBarViolations::GetFilterMask(CString& texts) const
{
    CCtrlTree* const tree = GetFilterTree();
    if (tree == nullptr)
        return CVantorViolationRow::kDefaultMask;
    int mask = 0;
    for (HTREEITEM parent = tree->GetRootItem(); parent != nullptr; parent = CCtrlTree::GetNextSiblingItem(parent, false)) {
        for (HTREEITEM item = CCtrlTree::GetChildItem(parent); item != nullptr;
             item = CCtrlTree::GetNextSiblingItem(item, false)) {
            if (!tree->IsItemChecked(item))
                continue;
            mask |= static_cast<int>(tree->GetItemData(item));
            const CString text = tree->GetItemText(item, 0);
            texts += texts.IsEmpty() ? text : L", " + text;
        }
    }
    return mask;
}

int CVantorBarViolations::GetFilterMask() const
{
    CString texts;
    return GetFilterMask(texts);
}

int CVantorBarViolations::TabPosition(int tab) const
{
    return m_tabs.m_hWnd != nullptr ? m_tabs.FindTabByData(ViolationsTabData(tab)) : -1;
}

bool CVantorBarViolations::IsSelectionTabActive() const
{
    const int position = TabPosition(kTabSelection);
    int active = -1;
    // A hidden selection tab does not count as active, and a tab control that reports no active
    // tab gives false.
    return position != -1 && m_tabs.IsTabVisible(position) && m_tabs.GetActiveTab(active) && active == position;
}

CString CVantorBarViolations::GetSelectionLabel() const
{
    const int position = TabPosition(kTabSelection);
    return position != -1 ? m_tabs.GetTabRecord(position).m_label.GetText() : CString();
}

// The reference is either to the stored browse's own objects or to a shared empty collection. The
// next browse overwrites the former in place, so a caller that needs the objects longer must copy
// them.
const CDataObjs& CVantorBarViolations::GetFilterObjects() const
{
    static const CDataObjs kNone;
    return IsSelectionTabActive() ? m_browse.m_objects : kNone;
}

void CVantorBarViolations::FollowEngine()
{
    if (m_list == nullptr || m_list->m_hWnd == nullptr)
        return;
    const CVantorBarMiniEngine* const solver = FindSolverPane(m_view);
    // An engine that is not ready is treated like none at all, which detaches the list from
    // whatever it showed before.
    CAutoEngine* const engine = solver != nullptr && solver->IsEngineReady() ? solver->GetEngine() : nullptr;
    const unsigned serial = solver != nullptr ? solver->GetEngineSerial() : 0;
    // The address alone can't tell engines apart, since a new one may be allocated where the old
    // one was; the serial settles it. During a run nothing is recorded, so a later call still sees
    // the difference and catches up.
    if ((engine == m_list->GetEngine() && serial == m_engineSerial) || (solver != nullptr && solver->IsRunning()))
        return;
    m_engineSerial = serial;
    m_list->SetEngine(engine);
    if (engine != nullptr) {
        m_list->FillFromEngine();
        m_list->StartFilter(false);
    }
}

void CVantorBarViolations::OnShowWindow(BOOL show, UINT status)
{
    CBaseFormView::OnShowWindow(show, status);
    // An engine may have been replaced while the pane was hidden, so the list is brought up to
    // date as it appears.
    if (show)
        FollowEngine();
}

void CVantorBarViolations::OnBrowseChanged(const CSchedBrowse& browse)
{
    FollowEngine();
    // The browse is assigned in place because the tab's label is given the address of this member
    // below; that address must stay valid as long as the label does.
    m_browse = browse;
    const int position = TabPosition(kTabSelection);
    if (position == -1)
        return;
    if (m_browse.m_objects.GetCount() > 0) {
        m_tabs.HideTab(position, false);
        // Bound to the browse itself, the label follows its text as objects are renamed.
        m_tabs.SetTabLabel(position, CDataStringID(&m_browse), CDataStringID());
    } else {
        m_tabs.HideTab(position, true);
    }
    m_tabs.RecalcLayout();
    m_tabs.Invalidate();
    if (m_list != nullptr && m_list->m_hWnd != nullptr) {
        m_list->Invalidate();
        m_list->UpdateWindow();
    }
    // With the other tab active GetFilterObjects is empty whatever the browse holds, so a new
    // browse gives no reason to filter again.
    if (IsSelectionTabActive() && m_view.GetScheduleMode() == kAutomaticScheduleMode)
        OnFilterChanged();
}

void CVantorBarViolations::OnFilterChanged()
{
    if (m_list != nullptr && m_list->m_hWnd != nullptr)
        m_list->StartFilter(true);
    // The solver pane's caption is refreshed even when the list has no window.
    if (CVantorBarMiniEngine* const solver = FindSolverPane(m_view))
        solver->UpdateSolveAllCaption();
}

void CVantorBarViolations::OnDocumentChanged(const CSchedUndoDepth& change)
{
    const CVantorBarMiniEngine* const solver = FindSolverPane(m_view);
    // A missing solver pane also gives a null engine, and the test below asks for the engine
    // first, so the solver is not followed when it is null.
    CAutoEngine* const engine = solver != nullptr && solver->IsEngineReady() ? solver->GetEngine() : nullptr;
    // A run's workers read the model without a lock, and its write-back is the run's own change.
    if (engine == nullptr || solver->IsRunning() || m_view.GetScheduleMode() != kAutomaticScheduleMode ||
        !CAutoEngine::IsAffectedBy(change))
        return;
    // A list attached to another engine is left out: its rows don't belong to this one, and
    // FollowEngine attaches it later. The engine is still updated without it.
    CVantorBarViolationsList* const list = m_list != nullptr && m_list->GetEngine() == engine ? m_list : nullptr;
    // Its rows point at instances that the update replaces.
    if (list != nullptr)
        list->RemoveAllRows();
    // The engine takes in the document before its instances are rebuilt, and only then is the list
    // filled. Filling it any earlier would give rows pointing at instances about to be replaced.
    engine->UpdateFromDocument(false);
    engine->RebuildInstances(false);
    if (list != nullptr && list->m_hWnd != nullptr) {
        list->FillFromEngine();
        list->StartFilter(true);
    }
    // This runs even when no list took part, because the engine has changed either way.
    m_view.RefreshConstraintsPane(false);
}

void CVantorBarViolations::OnConstraintInstanceChanged(CConstInstance& instance, int index)
{
    const CVantorBarMiniEngine* const solver = FindSolverPane(m_view);
    CAutoEngine* const engine = solver != nullptr && solver->IsEngineReady() ? solver->GetEngine() : nullptr;
    // A run's workers read the instances without a lock.
    if (engine == nullptr || solver->IsRunning())
        return;
    CVantorBarViolationsList* const list = m_list != nullptr && m_list->GetEngine() == engine ? m_list : nullptr;
    // The two calls enclose the rebuild: the one with true comes while the old instances still
    // exist, the one with false after the new ones are in place. Neither may move across
    // RebuildInstancesOf.
    if (list != nullptr)
        list->UpdateInstanceRows(instance, index, true);
    engine->RebuildInstancesOf(&instance, index);
    if (list == nullptr)
        return;
    list->UpdateInstanceRows(instance, index, false);
    // The rewritten rows may change whether anything is visible, so the empty text is checked once
    // they are in place.
    list->UpdateEmptyText();
    list->Invalidate();
}

void CVantorBarViolations::ShowConstraint(const CAutoConstraintInstance& instance)
{
    auto* const sidePane = dynamic_cast<CVantorBarActivitiesObjects*>(m_view.m_pObjectsBar.get());
    auto* const scope = sidePane != nullptr ? dynamic_cast<CVantorConstraintsScope*>(
                                                  sidePane->GetTabPane(CVantorBarActivitiesObjects::kTabConstraints))
                                            : nullptr;
    if (scope == nullptr || instance.m_pConstraint == nullptr || instance.m_pGroup == nullptr
        || instance.m_pGroup->m_objects.GetCount() == 0)
        return;
    // Only the group's first object is shown, and the test above guarantees that there is one.
    const CDataObj& first = instance.m_pGroup->m_objects.GetAt(0);
    // The constraint's type goes into the high 16 bits and the object's kind into the low ones:
    // type 3 and kind 5 give 0x30005. The mask keeps a negative kind from overwriting the type.
    const int word = instance.m_pConstraint->m_typeCode << 16 | (first.GetKind() & 0xFFFF);
    const CDataObjs objects(first);
    // The pointer refers to a local collection and is valid only during this call.
    scope->ShowObjects(word, 0, &objects, true);
}

BOOL CVantorBarViolations::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT command = LOWORD(wParam);
    if (command == kFilterId) {
        OnFilterChanged();
        return TRUE;
    }
    // Returning TRUE marks these commands as handled, so the base class does not get them.
    if (std::ranges::find(kInertCommands, command) != std::end(kInertCommands))
        return TRUE;
    return CBaseFormView::OnCommand(wParam, lParam);
}

LRESULT CVantorBarViolations::OnTabSelected(WPARAM, LPARAM)
{
    OnFilterChanged();
    return 0;
}

void CVantorBarViolations::OnSize(UINT type, int cx, int cy)
{
    CBaseFormView::OnSize(type, cx, cy);
    // Size messages can arrive while the form is still being made. The caption's window shows that
    // the other children have already had their turn, though the list may still be null if its
    // window failed.
    if (m_caption.m_hWnd != nullptr)
        LayoutChildren();
}

void CVantorBarViolations::LayoutChildren()
{
    LayOutPaneForm(*this, m_tabs, m_caption, m_list);
}

std::unique_ptr<CVantorSidePanePane> MakeVantorBarViolations(CVantorView& view)
{
    // Only the object is made here; it has no window until its Create is called, and until then
    // m_list is of no use.
    return std::make_unique<CVantorBarViolations>(view);
}

CVantorBarViolations* FindViolationsPane(CVantorView& view)
{
    // A missing bar, a bar of another type, a missing pane and a pane of another type each end in
    // null, so callers need just one test.
    auto* const sidePane = dynamic_cast<CVantorBarActivitiesObjects*>(view.m_pObjectsBar.get());
    CVantorSidePanePane* const pane =
        sidePane != nullptr ? sidePane->GetTabPane(CVantorBarActivitiesObjects::kTabViolations) : nullptr;
    return dynamic_cast<CVantorBarViolations*>(pane);
}
