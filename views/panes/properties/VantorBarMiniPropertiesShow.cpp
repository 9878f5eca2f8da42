// Showing a selection in the properties pane: the skips, the deferral while an undo step is open, the
// history behind Back and Forward, the resync on refresh, the rows of the current tab, the row memory.
#include "views/panes/properties/VantorBarMiniProperties.h"

#include "controls/TipBalloons.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/text/UtilString.h"
#include "platform/mfc/Menu.h"
#include "platform/ui/menus/PopupMenu.h"
#include "platform/ui/messages/MessagePump.h"
#include "views/VantorView.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/VantorBarMini.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

constexpr int kSelectionLists = 4;  // the objects of a row of the changes or conflicts list
constexpr int kSelectionCells = 7;

// Kinds 3 to 6 need at least one entry in m_objects. A cell selection without cells is dropped
// when its browse has no objects either, or when its filter has no time restriction and the pane
// is not already on cells.
bool HoldsNothingToShow(const CSchedPropBrowse& selection, const CSchedPropBrowse& current)
{
    if (selection.m_kind == kSelectionCells && selection.m_cells.IsEmpty())
        return selection.m_browse.m_objects.IsEmpty()
            || (!selection.m_filter.HasTimeRestriction() && current.m_kind != kSelectionCells);
    return selection.m_kind >= 3 && selection.m_kind <= 6 && selection.m_objects.IsEmpty();
}

}  // namespace

// After the store below, everything reads the selection kept in m_browses and no longer the
// argument. Only a call that reaches the end clears m_showPending; one that returns early for an
// empty selection leaves a deferred show waiting.
void CVantorBarMiniProperties::ShowProperties(const CSchedPropBrowse& selection, bool updateTabs, bool addToHistory,
                                              bool force)
{
    // Compared by address, not by value: a refresh passes the stored selection itself, while an
    // equal copy counts as a new one.
    const bool isCurrent = &selection == &m_browses.GetCurrentSelection();
    const bool noHistory = !addToHistory;
    const bool canForward = m_history.CanGoForward();
    // Locked tabs hold off new selections, but a step through the history comes with addToHistory
    // false and so gets past the lock.
    const bool held = m_tabs.m_bLocked && addToHistory;
    if (HoldsNothingToShow(selection, m_browses.GetCurrentSelection()))
        return;
    // Must come before the undo test, since the deferred show takes its selection from here.
    if (!isCurrent && !held)
        m_browses.SetSelection(selection, false);

    CVantorDoc* const document = Doc();
    // While a step is open only the flag is set; OnDocumentUpdated finds it and runs the show.
    // With force there is no wait.
    if (document != nullptr && document->GetUndo().GetOpenStep(nullptr) && !force) {
        m_showPending = true;
        return;
    }
    // Objects are renewed only on an unlocked refresh with nothing to go forward to, so an entry
    // reached by Back keeps its own objects.
    const bool changed = (isCurrent || noHistory) && ResyncSelection(held || noHistory || canForward);
    m_tree.m_bEditable = IsEditAllowed();

    const CSchedPropBrowse& current = m_browses.GetCurrentSelection();
    if (updateTabs && !held) {
        // A step through the history also brings back the tab stored with the entry.
        if (noHistory)
            m_browses.SetKindTab(current.m_kind, current.m_index);
        m_browses.Refresh(true);
    }
    // Keeps the stored index equal to the tab really shown, so that the history records that tab.
    if (current.m_index != m_browses.GetCurrentType()) {
        CSchedPropBrowse tabbed(current);
        tabbed.m_index = m_browses.GetCurrentType();
        m_browses.SetSelection(tabbed, false);
    }

    const int tabKind = m_browses.GetCurrentType();
    if (IsSchoolTab(tabKind)) {
        ShowSchoolRows(tabKind, current.m_ownerItem);
    } else if (tabKind == kKindCell) {
        ShowCellProperties(current);
    } else {
        ShowObjects(m_browses.GetSelection());
    }

    // A plain refresh tells the other panes nothing new, so they hear only of a new selection or
    // of renewed objects.
    if (!isCurrent || changed)
        PropagateSelection(current);

    const CSchedPropBrowse* const atPosition = m_history.GetCurrent();
    // After a Back, a refresh finds canForward and isCurrent both true and records nothing. The
    // comparison with the entry at the current position keeps one selection from being recorded
    // twice in a row.
    if ((!isCurrent || m_showPending || changed) && addToHistory && !held && current.m_index != -1
        && !(canForward && isCurrent) && !(current.m_kind == kSelectionCells && current.m_cells.IsEmpty())
        && (atPosition == nullptr || !(*atPosition == current)))
        m_history.Record(current);
    UpdateHistoryButtons();
    m_showPending = false;
}

void CVantorBarMiniProperties::RefreshProperties()
{
    ShowProperties(m_browses.GetCurrentSelection(), true, true, false);
}

void CVantorBarMiniProperties::RefreshProperties(bool now)
{
    if (now)
        RefreshProperties();
    else
        MarkShowPending();
}

void CVantorBarMiniProperties::OnDocumentUpdated()
{
    if (m_showPending) {
        RefreshProperties();
    } else if (m_tree.m_hWnd != nullptr) {
        // Without a deferred show the rows stay and are only repainted; the null row below
        // restarts the states of the filled subject lists.
        m_tree.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        StartSubjectStatesUpdate(nullptr);
    }
}

void CVantorBarMiniProperties::ShowBrowse(const CSchedBrowse& browse)
{
    // Shows nothing yet: ResyncSelection takes the objects from this copy at a later refresh.
    m_viewBrowse = std::make_unique<CSchedBrowse>(browse);
}

bool CVantorBarMiniProperties::ResyncSelection(bool keep)
{
    const CSchedPropBrowse& current = m_browses.GetCurrentSelection();
    if (keep || current.m_kind != kSelectionLists || m_viewBrowse == nullptr)
        return false;
    CSchedPropBrowse resynced(current);
    resynced.m_objects = m_viewBrowse->m_objects;
    m_browses.SetSelection(resynced, false);
    return true;
}

LRESULT CVantorBarMiniProperties::OnTabsBack(WPARAM, LPARAM)
{
    ShowHistoryEntry(m_history.GoBack());
    return 0;
}

LRESULT CVantorBarMiniProperties::OnTabsForward(WPARAM, LPARAM)
{
    ShowHistoryEntry(m_history.GoForward());
    return 0;
}

void CVantorBarMiniProperties::ShowHistoryEntry(const CSchedPropBrowse* entry)
{
    if (entry == nullptr)
        return;
    // A copy: the show replaces the current selection, and the history must not change under it.
    const CSchedPropBrowse shown(*entry);
    ShowProperties(shown, true, false, false);
}

void CVantorBarMiniProperties::UpdateHistoryButtons()
{
    if (m_tabs.m_hWnd == nullptr)
        return;
    m_tabs.ModifyTabStyle(CCtrlTabs::kBack, m_history.CanGoBack());
    m_tabs.ModifyTabStyle(CCtrlTabs::kForward, m_history.CanGoForward());
    m_tabs.Invalidate(TRUE);
}

void CVantorBarMiniProperties::ShowObjects(CDataObjs objects)
{
    // The objects come by value, so dropping some leaves the stored selection whole. With 2 of 5
    // outside, the other 3 go on and editing stays as it was; with all 5 outside, all go on but
    // cannot be edited.
    bool editable = m_tree.m_bEditable;
    if (objects.AnyOutsideDepartment(CString())) {
        if (objects.AllOutsideDepartment(CString()))
            editable = false;
        else
            objects.RemoveOutsideDepartment(CString());
    }
    // ShowProperties sets this flag afresh from IsEditAllowed, so a false here lasts only until
    // the next show.
    m_tree.m_bEditable = editable;
    if (m_tree.m_hWnd == nullptr)
        return;
    const CDataObjs shown = objects.SelectKind(m_browses.GetCurrentType(), true);
    if (shown.IsEmpty()) {
        ClearRows();
        return;
    }
    RefillObjectRows(shown.GetPtrAt(0)->m_pObj);
    if (!IsTipDismissed(static_cast<int>(kMorePropertiesTip))) {
        AddMorePropertiesRow();
        m_tree.RefreshLayout();
    }
}

void CVantorBarMiniProperties::ClearRows()
{
    if (m_tree.m_hWnd != nullptr) {
        m_tree.DeleteAllItems();
        m_tree.SetImageSize(0);
    }
    // m_rowRelated is keyed by item handle, so an entry left behind could be taken for that of a
    // new row with the same handle. m_rowCache is left alone, which lets open rows be known again
    // after a refill.
    m_values.RemoveAll(true);
    m_rowProperty.clear();
    m_rowRelated.clear();
}

void CVantorBarMiniProperties::AddMorePropertiesRow()
{
    if (m_tree.GetRootItem() == nullptr)
        return;
    const HTREEITEM row =
        m_tree.InsertItem(LowerCaseAfterFirst(GetPhrase(kMorePropertiesPhrase)), TVI_ROOT, m_tree.GetLastRootItem());
    m_tree.SetItemSpan(row, 0, m_tree.GetColumnCount());
    m_tree.SetItemData(row, kMorePropertiesPhrase);
    m_tree.SetItemLinkButton(row, 0, true);
}

void CVantorBarMiniProperties::PropagateSelection(const CSchedPropBrowse& selection)
{
    // The combinations pane follows only once the bottom bar, whose tab opens it, is made.
    if (m_view.m_pBottomSchedule != nullptr && m_view.m_pCombinationsBar != nullptr)
        m_view.m_pCombinationsBar->SetSelection(selection);
    auto* const bar = dynamic_cast<CVantorBarMini*>(GetParent());
    if (bar == nullptr)
        return;
    for (const int tab : {CVantorBarMini::kTabSchedule, CVantorBarMini::kTabCalendar})
        if (CVantorMiniBarPage* const page = bar->GetPage(tab))
            page->ShowPropBrowse(selection);
}

const CDataObjs* CVantorBarMiniProperties::GetItemRelated(HTREEITEM item) const
{
    // The result points into the map itself and must not be kept past ClearRows. Null means that
    // nothing is stored for the row.
    const auto found = m_rowRelated.find(item);
    return found != m_rowRelated.end() ? &found->second : nullptr;
}

bool CVantorBarMiniProperties::IsItemExpanded(HTREEITEM item) const
{
    // Looked up by property number and related objects, not by handle, so the answer outlives the
    // row.
    return item != nullptr && m_rowCache.IsRowExpanded(static_cast<int>(m_tree.GetItemData(item)), GetItemRelated(item));
}

void CVantorBarMiniProperties::SetRowExpanded(int propId, const CDataObjs* related, bool expanded)
{
    m_rowCache.SetRowExpanded(propId, related, expanded);
}

void CVantorBarMiniProperties::OpenRowWhenShown(int propId, const CDataObjs& related)
{
    ForgetRowsOfProperty(propId);
    SetRowExpanded(propId, &related, true);
}

void CVantorBarMiniProperties::SetItemExpanded(HTREEITEM item, bool expanded)
{
    if (item != nullptr)
        m_rowCache.SetRowExpanded(static_cast<int>(m_tree.GetItemData(item)), GetItemRelated(item), expanded);
}

void CVantorBarMiniProperties::OnRButtonDown(UINT, CPoint point)
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    menu.AppendMenu(MF_STRING, kMorePropertiesPhrase, GetPhrase(kMorePropertiesPhrase) + L"...");
    CVantorDoc* const document = Doc();
    const int tabKind = m_browses.GetCurrentType();
    // Only the activity and student tabs have an extra command; 0 stands for none.
    const UINT extra = tabKind == kKindActivity ? kDeleteCellsCommand
        : tabKind == kKindStudent              ? kRemoveFromActivitiesCommand
                                               : 0;
    if (extra != 0 && document != nullptr && document->IsCommandEnabled(extra)) {
        menu.InsertMenu(0, MF_BYPOSITION | MF_STRING, extra, GetPhrase(extra) + L"~");
        menu.InsertMenu(1, MF_BYPOSITION | MF_SEPARATOR);
    }
    ClientToScreen(&point);
    // With TPM_RETURNCMD the choice comes back as the result, or 0 when the menu closes without
    // one, and no command message is sent. The branches below therefore have to carry it out.
    const UINT chosen = static_cast<UINT>(menu.TrackPopupMenu(
        TPM_RETURNCMD | TPM_RIGHTBUTTON | (g_bRightToLeft ? TPM_RIGHTALIGN : 0), point.x, point.y, this));
    if (chosen == 0) {
        // The click that closed the menu does nothing else.
        MSG message;
        ::PeekMessage(&message, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE);
        ::PeekMessage(&message, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE);
    } else if (chosen == kMorePropertiesPhrase) {
        if (auto* const sidePane = dynamic_cast<CVantorBarActivitiesObjects*>(m_view.m_pObjectsBar.get()))
            sidePane->ShowPropertyDefinitions(tabKind);
    } else if (chosen == kDeleteCellsCommand || chosen == kRemoveFromActivitiesCommand) {
        // The view's commands act on the selection of the current tab.
        m_view.SendMessage(WM_COMMAND, chosen, 0);
    }
}
