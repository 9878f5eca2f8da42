/*
 * Ties the scope tabs, the kind filter and the list of a side pane together. The controls
 * themselves hold the filter's state: the list's job reads the tabs and the checked tree items
 * back, so no copy of them is kept here. A tab click, a filter command and a relevant new browse
 * each end in FilterRows. Create makes the window and then runs OnInitialUpdate, which makes the
 * children and calls the virtual hooks of the derived class, so those hooks run on a fully
 * constructed object.
 */
#include "views/panes/VantorBarPaneForm.h"

#include "controls/ControlMessages.h"
#include "controls/tree/CtrlTree.h"
#include "model/SchedTime.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"
#include "views/panes/VantorBarPaneList.h"
#include "views/panes/VantorPaneStrips.h"

BEGIN_MESSAGE_MAP(CVantorBarPaneForm, CBaseFormView)
    ON_WM_SIZE()
    ON_MESSAGE(WM_APP_TAB_SELECTED, &CVantorBarPaneForm::OnTabSelected)
END_MESSAGE_MAP()

namespace {

constexpr UINT kAllPhrase = 5221;
constexpr UINT kAllKindsPhrase = 5488;
constexpr DWORD kCheckStyle = 2;

// The number itself is stored in the pointer-sized data slot, so nothing is allocated and the
// result must not be dereferenced. FindTabByData can then find a tab by comparing values.
void* ScopeTabData(int tab)
{
    return reinterpret_cast<void*>(static_cast<INT_PTR>(tab));
}

}  // namespace

// Equal counts make the search in one direction enough, provided that neither collection repeats
// an object: {A, B} and {B, A} match, {A, B} and {A, C} fail at B.
bool HoldSameObjects(const CDataObjs& first, const CDataObjs& second)
{
    if (first.GetCount() != second.GetCount())
        return false;
    for (int i = 0; i < first.GetCount(); ++i)
        if (second.Find(*first.GetPtrAt(i)) < 0)
            return false;
    return true;
}

int CVantorBarPaneForm::KindOfBrowse(const CSchedBrowse& browse)
{
    // The mask applies to the view kind alone, since & binds tighter than the conditional. With an
    // object kind of -1 and a view kind of 0x20005 the result is 5; an object kind other than -1
    // is returned unmasked.
    return browse.m_objectKind != -1 ? browse.m_objectKind : browse.m_viewKind & 0xFFFF;
}

CString DescribePaneTimeRange(const CSchedFilter& filter)
{
    CString days;
    for (int i = 0; i < filter.m_days.GetCount(); ++i) {
        // Each day is paired with the filter's minutes only to build a CSchedTime that can name
        // it. A day without a name is skipped before the separator is added, so no stray comma
        // appears.
        const CString day = CSchedTime(*filter.m_days.GetPtrAt(i), filter.m_start, filter.m_end).GetDayName(true);
        if (day.IsEmpty())
            continue;
        days += days.IsEmpty() ? day : L", " + day;
    }
    // The unset object stands in for the day, so that the minutes are formatted once and not with
    // each day.
    const CString minutes = CSchedTime(CDataObj(), filter.m_start, filter.m_end).Format();
    // Days and minutes are joined by a space only when both exist. With one of them empty the
    // other stands alone, and with both empty the result is an empty string.
    return days.IsEmpty() ? minutes : minutes.IsEmpty() ? days : days + L" " + minutes;
}

CVantorBarPaneForm::CVantorBarPaneForm(CVantorView& view, UINT filterId, const CScopeTexts& texts)
    : CBaseFormView(kTemplateId)
    , m_texts(texts)
    , m_view(view)
    , m_filterId(filterId)
{
}

// The initial update is called by hand and must run once per window, because it makes the tabs,
// the caption and the list. When the window can't be made it is skipped, and m_list stays null.
bool CVantorBarPaneForm::Create(CWnd& parent, DWORD style)
{
    if (!CBaseFormView::Create(nullptr, nullptr, style, CRect(), &parent, 0, nullptr))
        return false;
    OnInitialUpdate();
    return true;
}

void CVantorBarPaneForm::OnInitialUpdate()
{
    CBaseFormView::OnInitialUpdate();
    if (MakePaneCaption(*this, m_caption))
        AddFilterDrop();
    m_tabs.m_bRightToLeft = g_bRightToLeft;
    if (m_tabs.Create(WS_CHILD | WS_VISIBLE, CRect(), this, kTabsId))
        AddScopeTabs();
    // A list window deletes itself as it goes, but a list whose window was not made is still ours.
    m_list = MakeList();
    if (m_list->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(), this, kListId, nullptr)) {
        m_list->OnInitialUpdate();
    } else {
        delete m_list;
        m_list = nullptr;
    }
    // The children were made with empty rectangles, so they have no usable size until this call. A
    // size message that came earlier could not place them.
    RecalcLayout();
}

void CVantorBarPaneForm::AddFilterDrop()
{
    CCtrlTree* const tree = AddPaneFilterDrop(m_caption, m_filterId, CDataStringID());
    if (tree == nullptr)
        return;
    // The derived class gets the tree while it still has no column and no items, so its changes
    // are in place before anything is inserted.
    OnFilterTreeMade(*tree);
    AddPaneTypeColumn(*tree);
    const HTREEITEM root = tree->InsertItem(CDataStringID(static_cast<int>(kAllKindsPhrase)), TVI_ROOT, TVI_LAST);
    tree->SetItemStyle(root, CCtrlTree::kParentCheck | kCheckStyle);
    tree->SetItemBold(root, 0, true);
    for (const CFilterItem& kind : GetFilterItems()) {
        const HTREEITEM item = tree->InsertItem(kind.label, root, TVI_LAST);
        tree->SetItemStyle(item, kCheckStyle);
        tree->SetItemData(item, kind.data);
    }
    tree->Expand(root, CCtrlTree::kExpand, true, false, false);
    // Each kind starts checked, so the first mask is the OR of the data words of the whole tree.
    // The parent's check is worked out afterwards, from the final state of its items.
    tree->CheckAll(root, true, false);
    tree->UpdateParentChecks();
}

void CVantorBarPaneForm::AddScopeTabs()
{
    // A tip is the tab's label, a carriage return and the explaining phrase, which is why the
    // label is passed along again.
    const auto tip = [](const CDataStringID& label, UINT text) {
        return CDataStringID(label, L"\r", static_cast<int>(text));
    };
    const CDataStringID all(static_cast<int>(kAllPhrase));
    const CDataStringID browse(static_cast<int>(m_texts.browseLabel));
    m_tabs.AddTab(all, CGrfxImage(), nullptr, nullptr, ScopeTabData(kTabAll), tip(all, m_texts.allTip));
    // The kind tab starts with the same label as the first one; TakeBrowse gives it the phrase of
    // its kind when a browse arrives.
    m_tabs.AddTab(all, CGrfxImage(), nullptr, nullptr, ScopeTabData(kTabKind), tip(all, m_texts.kindTip));
    m_tabs.AddTab(browse, CGrfxImage(), nullptr, nullptr, ScopeTabData(kTabBrowse), tip(browse, m_texts.browseTip));
    m_tabs.AddTab(CDataStringID(), CGrfxImage(), nullptr, nullptr, ScopeTabData(kTabTime),
                  CDataStringID(static_cast<int>(m_texts.timeTip)));
    // The tab's position is looked up through its data word and not assumed equal to the enum
    // value. The tab stays hidden until ShowTimeTab describes a range.
    const int time = TabPosition(kTabTime);
    m_tabs.MarkTab(time);
    m_tabs.HideTab(time, true);
    m_tabs.SetActiveTab(TabPosition(kTabBrowse));
}

CCtrlTree* CVantorBarPaneForm::GetFilterTree()
{
    // The caption may not have been made, so its window is tested first. A drop page that is
    // missing or is no tree gives null through the cast.
    return m_caption.m_hWnd != nullptr ? dynamic_cast<CCtrlTree*>(m_caption.GetDropPageWnd(m_filterId)) : nullptr;
}

int CVantorBarPaneForm::TabPosition(int tab) const
{
    return m_tabs.m_hWnd != nullptr ? m_tabs.FindTabByData(ScopeTabData(tab)) : -1;
}

bool CVantorBarPaneForm::IsScopeTabShown(int tab) const
{
    const int position = TabPosition(tab);
    return position != -1 && m_tabs.IsTabShown(position);
}

bool CVantorBarPaneForm::IsScopeTabVisible(int tab) const
{
    const int position = TabPosition(tab);
    return position != -1 && m_tabs.IsTabVisible(position);
}

CString CVantorBarPaneForm::GetScopeTabLabel(int tab) const
{
    // Read through the label's source, which a label bound to the browse follows.
    const int position = TabPosition(tab);
    return position != -1 ? m_tabs.GetTabRecord(position).m_label.GetText() : CString();
}

// Only the children of the root are read; the root's own check merely sums them up. Items with the
// data words 1, 2 and 4, the second one unchecked, give 5. The result is 0 both when nothing is
// checked and when there is no tree.
int CVantorBarPaneForm::GetFilterMask() const
{
    auto* const tree = const_cast<CVantorBarPaneForm*>(this)->GetFilterTree();
    if (tree == nullptr)
        return 0;
    int mask = 0;
    const HTREEITEM root = tree->GetRootItem();
    for (HTREEITEM item = root != nullptr ? CCtrlTree::GetChildItem(root) : nullptr; item != nullptr;
         item = CCtrlTree::GetNextSiblingItem(item, false))
        if (tree->IsItemChecked(item))
            mask |= static_cast<int>(tree->GetItemData(item));
    return mask;
}

void CVantorBarPaneForm::RecalcLayout()
{
    // The list may be null here, before OnInitialUpdate has made it or after its window failed, so
    // the layout must cope with that.
    LayOutPaneForm(*this, m_tabs, m_caption, m_list);
}

void CVantorBarPaneForm::RelayoutTabs()
{
    m_tabs.RecalcLayout();
    m_tabs.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Only the tab's look changes here. The stored filter, the tab layout and the list's job are left
// alone, so a caller that needs them must see to them itself.
void CVantorBarPaneForm::ShowTimeTab(const CSchedFilter& filter)
{
    const int time = TabPosition(kTabTime);
    m_tabs.HideTab(time, false);
    m_tabs.SetTabLabel(time, CDataStringID(DescribePaneTimeRange(filter)), CDataStringID());
    m_tabs.SetTabTip(time, CDataStringID());
}

void CVantorBarPaneForm::TakeBrowse(const CSchedBrowse& browse)
{
    // Both comparisons need the previous browse and must come before the assignment to m_browse;
    // after it they would find no difference.
    const bool kindChanged = KindOfBrowse(browse) != KindOfBrowse(m_browse);
    const bool daysChanged = !HoldSameObjects(browse.m_filter.m_days, m_browse.m_filter.m_days);
    m_browse = browse;
    const int kind = KindOfBrowse(m_browse);
    const int position = TabPosition(kTabBrowse);
    // With objects the derived class writes the label. Without them the tab takes the plural name
    // of the kind, and its visibility is left as it was.
    if (m_browse.m_objects.GetCount() > 0) {
        m_tabs.HideTab(position, false);
        LabelBrowseTab(position);
    } else {
        m_tabs.SetTabLabel(position, CDataStringID(GetKindPluralName(kind)), CDataStringID());
        m_tabs.SetTabTip(position, CDataStringID());
    }
    const CString all = GetKindAllPhrase(kind).GetText();
    m_tabs.SetTabLabel(TabPosition(kTabKind), CDataStringID(all),
                       CDataStringID(all, L"\r", static_cast<int>(m_texts.kindTip)));
    RelayoutTabs();
    // A job is started only when the shown rows can depend on the change. With the days unchanged
    // and the kind tab active, for instance, going from one object to another of the same kind
    // starts none.
    if (daysChanged || IsScopeTabShown(kTabBrowse) || (IsScopeTabShown(kTabKind) && kindChanged))
        FilterRows();
}

void CVantorBarPaneForm::FillList()
{
    if (m_list != nullptr && m_list->m_hWnd != nullptr)
        m_list->FillList();
}

bool CVantorBarPaneForm::IsListOutOfDate() const
{
    return m_list != nullptr && m_list->m_hWnd != nullptr && m_list->IsStale();
}

void CVantorBarPaneForm::FilterRows()
{
    if (m_list != nullptr && m_list->m_hWnd != nullptr)
        m_list->FilterRows();
}

BOOL CVantorBarPaneForm::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only the low word is compared, so a notification from the filter counts whatever code its
    // high word carries.
    if (LOWORD(wParam) == m_filterId) {
        FilterRows();
        return TRUE;
    }
    return CBaseFormView::OnCommand(wParam, lParam);
}

LRESULT CVantorBarPaneForm::OnTabSelected(WPARAM, LPARAM)
{
    // The message's parameters are not needed, because the list asks the tabs for their state. If
    // a selection is reported before the list exists, FilterRows does nothing.
    FilterRows();
    return 0;
}

void CVantorBarPaneForm::OnSize(UINT type, int cx, int cy)
{
    CBaseFormView::OnSize(type, cx, cy);
    RecalcLayout();
}
