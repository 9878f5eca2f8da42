#include "views/panes/VantorBarConstraints.h"

#include "controls/ControlMessages.h"
#include "controls/tree/CtrlTree.h"
#include "document/VantorDoc.h"
#include "engine/constraints/ConstInstance.h"
#include "engine/constraints/Constraints.h"
#include "engine/constraints/Instances.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "graphics/GrfxUiMetrics.h"
#include "model/Obj.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "views/VantorView.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/VantorBarConstraintsList.h"
#include "views/panes/VantorBarPaneForm.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

BEGIN_MESSAGE_MAP(CVantorBarConstraints, CBaseFormView)
    ON_WM_SIZE()
    ON_MESSAGE(WM_APP_TAB_SELECTED, &CVantorBarConstraints::OnTabSelected)
END_MESSAGE_MAP()

namespace {

constexpr UINT kScopeAllPhrase = 5221;
constexpr UINT kScopeResourcePhrase = 2620;
constexpr UINT kScopeSubjectPhrase = 2576;
constexpr UINT kScopeActivityPhrase = 3842;
constexpr UINT kScopeOnlinePhrase = 6321;
constexpr UINT kScopeTips[4] = {5874, 5875, 5876, 5876};
constexpr UINT kOnlineTipPhrase = 6432;
constexpr UINT kKindFilterPhrase = 5485;
constexpr UINT kKindDropPhrase = 3423;
constexpr UINT kKindDropTipPhrase = 5873;
constexpr CSize kKindDropSize(300, 270);
constexpr int kKindSeparatorGap = 6;
constexpr int kTitleProperty = 246;

// The kind buttons in their order: the command (the kind's singular phrase) and the kind.
struct KindButton {
    UINT command;
    int kind;
};
constexpr std::array<KindButton, 7> kKindButtons{{
    {2576, kKindSubject},
    {2575, kKindGroup},
    {3441, kKindStudent},
    {2577, kKindTeacher},
    {2581, kKindRoom},
    {3843, kKindEquipment},
    {3842, kKindActivity},
}};

void* ScopeData(int tab)
{
    return reinterpret_cast<void*>(static_cast<INT_PTR>(tab + 1));
}

int WordOf(int constraintKind, int objKind)
{
    return CInstances::MakeKey(constraintKind & 0xFFFF, objKind & 0xFFFF);
}

}  // namespace

CVantorBarConstraints::CVantorBarConstraints(CVantorView& view)
    : CBaseFormView(kTemplateId), m_view(view), m_list(std::make_unique<CVantorBarConstraintsList>(view, this))
{
    for (CSchedBrowse& record : m_records)
        record.m_selections[2] = kInitialFilterWord;
}

CVantorBarConstraints::~CVantorBarConstraints()
{
    // The list's window goes with the pane's, before the list.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

bool CVantorBarConstraints::Create(CWnd& parent, DWORD style)
{
    if (!CBaseFormView::Create(nullptr, nullptr, style, CRect(), &parent, 0, nullptr))
        return false;
    OnInitialUpdate();
    return true;
}

void CVantorBarConstraints::OnInitialUpdate()
{
    CBaseFormView::OnInitialUpdate();
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    if (CWnd* const placeholder = GetDlgItem(kCaptionId))
        placeholder->DestroyWindow();
    CRect client;
    GetClientRect(&client);
    if (m_caption.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, client.Width(), 30), this, kCaptionId)) {
        m_caption.InitTip();
        AddCaptionElements();
    }
    m_tabs.m_bRightToLeft = g_bRightToLeft;
    if (m_tabs.Create(WS_CHILD | WS_VISIBLE, CRect(), this, kTabsId))
        AddScopeTabs();
    if (m_list->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(), this, kListId, nullptr))
        m_list->OnInitialUpdate();
    LayoutChildren();
}

void CVantorBarConstraints::AddCaptionElements()
{
    const BOOL mirror = g_bRightToLeft ? TRUE : FALSE;
    const RECT drop{2, 1, 2 + UiBarButtonSize.cx, 1 + UiBarButtonSize.cy};
    m_caption.AddTreeDrop(drop, mirror, kKindDropId, kKindDropSize.cx, GetPhraseImage(kKindFilterPhrase, UiIconSizeClass),
                          kKindDropSize, false);
    m_caption.SetElementText(kKindDropId, kKindDropPhrase,
                             CDataStringID(static_cast<int>(kKindDropPhrase), L"\r", static_cast<int>(kKindDropTipPhrase)));
    const int separator = m_caption.GetElementRect(kKindDropId).right + kKindSeparatorGap + UiBarGap;
    m_caption.AddSeparator(separator, mirror, g_bRightToLeft ? 2 : 0, 0);
    RECT button{separator + kKindSeparatorGap, 1, separator + kKindSeparatorGap + UiBarButtonSize.cx,
                1 + UiBarButtonSize.cy};
    for (const KindButton& kind : kKindButtons) {
        m_caption.AddButton(&button, mirror, GetPhraseImage(kind.command, 3), kind.command, CString(), false);
        const int width = button.right - button.left;
        button.left = button.right + UiBarGap;
        button.right = button.left + width;
    }
    if (CCtrlTree* const tree = GetKindTree()) {
        CVantorDoc* const document = m_view.GetDoc();
        if (auto* constraints = document != nullptr ? dynamic_cast<CConstraints*>(document->GetConstraints()) : nullptr)
            tree->SetDataTree(&constraints->GetTree(), true, true, true);
    }
}

void CVantorBarConstraints::AddScopeTabs()
{
    const std::array<CDataStringID, kScopeTabs> labels{
        CDataStringID(static_cast<int>(kScopeAllPhrase)), CDataStringID(static_cast<int>(kScopeResourcePhrase)),
        CDataStringID(GetPhrase(kScopeSubjectPhrase)), CDataStringID(GetPhrase(kScopeActivityPhrase)),
        CDataStringID(static_cast<int>(kScopeOnlinePhrase))};
    for (int tab = 0; tab < kScopeTabs; ++tab)
        m_tabs.AddTab(labels[static_cast<size_t>(tab)], CGrfxImage(), nullptr, nullptr, ScopeData(tab),
                      tab == kTabOnline ? CDataStringID(static_cast<int>(kOnlineTipPhrase)) : CDataStringID());
    const int online = TabPosition(kTabOnline);
    m_tabs.MarkTab(online);
    m_tabs.HideTab(online, true);
    m_tabs.SetActiveTab(TabPosition(kTabAll));
}

int CVantorBarConstraints::TabPosition(int tab) const
{
    return m_tabs.m_hWnd != nullptr ? m_tabs.FindTabByData(ScopeData(tab)) : -1;
}

bool CVantorBarConstraints::IsScopeTabVisible(int tab) const
{
    const int position = TabPosition(tab);
    return position != -1 && m_tabs.IsTabVisible(position);
}

int CVantorBarConstraints::GetScopeTab() const
{
    int position = -1;
    if (m_tabs.m_hWnd == nullptr || !m_tabs.GetActiveTab(position) || position < 0)
        return kTabAll;
    return static_cast<int>(reinterpret_cast<INT_PTR>(m_tabs.GetTabData(position))) - 1;
}

CDataObjs CVantorBarConstraints::GetScopeObjects() const
{
    return m_records[static_cast<size_t>(GetScopeTab())].m_objects;
}

CCtrlTree* CVantorBarConstraints::GetKindTree()
{
    return m_caption.m_hWnd != nullptr ? dynamic_cast<CCtrlTree*>(m_caption.GetDropPageWnd(kKindDropId)) : nullptr;
}

CWnd* CVantorBarConstraints::GetFocusControl()
{
    return m_list->m_hWnd != nullptr ? m_list.get() : nullptr;
}

void CVantorBarConstraints::ShowObjects(int filterWord, int tab, const CDataObjs* objects, bool bringToFront)
{
    auto* const sidePane = dynamic_cast<CVantorBarActivitiesObjects*>(m_view.m_pObjectsBar.get());
    if (filterWord == kViolationsWord) {
        if (bringToFront && sidePane != nullptr)
            sidePane->SelectTab(CVantorBarActivitiesObjects::kTabViolations);
        return;
    }
    if (tab < 0 || tab >= kScopeTabs)
        tab = kTabAll;
    CSchedBrowse& record = m_records[static_cast<size_t>(tab)];
    record.m_selections[2] = filterWord;
    if (objects != nullptr)
        record.m_objects = *objects;
    if (m_tabs.m_hWnd != nullptr)
        m_tabs.SetActiveTab(TabPosition(tab));
    SelectConstraintKind(CInstances::ConstraintKindOf(filterWord) & 0xFFFF);
    SelectObjectKind(CInstances::ObjKindOf(filterWord));
    m_online = GetScopeTab() == kTabOnline && IsScopeTabVisible(kTabOnline) &&
               CInstances::ObjKindOf(m_filterWord) != kKindActivity;
    UpdateScopeTabs();
    RefreshList(false);
    if (bringToFront && sidePane != nullptr) {
        sidePane->SelectTab(CVantorBarActivitiesObjects::kTabConstraints);
        if (m_list->m_hWnd != nullptr)
            m_list->SetFocus();
    }
}

void CVantorBarConstraints::SelectConstraintKind(int kind)
{
    if (CCtrlTree* const tree = GetKindTree()) {
        if (const HTREEITEM item = tree->FindItemByData(static_cast<DWORD>(kind), TVI_ROOT, true))
            tree->CheckItem(item, true, false, true, true);
        else
            tree->CheckAll(TVI_ROOT, false, false);
        tree->Invalidate();
    }
    m_filterWord = WordOf(kind, CInstances::ObjKindOf(m_filterWord));
    m_records[static_cast<size_t>(GetScopeTab())].m_selections[2] = m_filterWord;
}

void CVantorBarConstraints::SelectObjectKind(int kind)
{
    m_filterWord = WordOf(CInstances::ConstraintKindOf(m_filterWord), kind);
    m_records[static_cast<size_t>(GetScopeTab())].m_selections[2] = m_filterWord;
    CVantorDoc* const document = m_view.GetDoc();
    CObjSchool* const school = document != nullptr ? document->GetSchool() : nullptr;
    for (const KindButton& button : kKindButtons) {
        CCtrlButton* const control = m_caption.m_hWnd != nullptr ? m_caption.GetButton(button.command) : nullptr;
        if (control == nullptr)
            continue;
        const bool used = button.kind == kKindActivity || school == nullptr || school->IsKindUsed(button.kind);
        m_caption.HideElement(button.command, !used, false);
        control->SetCheck(button.kind == kind ? 1 : 0, true, false);
    }
    if (m_caption.m_hWnd != nullptr)
        m_caption.RecalcLayout();
}

bool CVantorBarConstraints::IsKindButtonShown(int kind)
{
    for (const KindButton& button : kKindButtons)
        if (button.kind == kind)
            if (CCtrlButton* control = m_caption.m_hWnd != nullptr ? m_caption.GetButton(button.command) : nullptr)
                return control->IsWindowVisible() != FALSE;
    return false;
}

bool CVantorBarConstraints::IsKindButtonSelected(int kind)
{
    for (const KindButton& button : kKindButtons)
        if (button.kind == kind)
            if (CCtrlButton* control = m_caption.m_hWnd != nullptr ? m_caption.GetButton(button.command) : nullptr)
                return control->GetCheck() != 0;
    return false;
}

int CVantorBarConstraints::GetCheckedConstraintKind()
{
    CCtrlTree* const tree = GetKindTree();
    if (tree == nullptr)
        return -1;
    for (HTREEITEM item = tree->GetRootItem(); item != nullptr;
         item = CCtrlTree::GetNextSiblingItem(item, false))
        if (tree->IsItemChecked(item))
            return static_cast<int>(tree->GetItemData(item));
    return -1;
}

void CVantorBarConstraints::UpdateScopeTabs()
{
    if (m_tabs.m_hWnd == nullptr)
        return;
    const int kind = CInstances::ObjKindOf(m_filterWord);
    for (int tab = kTabAll; tab <= kTabActivities; ++tab) {
        const CDataStringID first = tab == kTabAll ? GetKindAllPhrase(kind)
                                                   : CDataStringID(m_records[static_cast<size_t>(tab)].GetTitle(
                                                         kTitleProperty, tab == kTabActivities ? 1 : 2));
        m_tabs.SetTabTip(TabPosition(tab), CDataStringID(first, L"\r", static_cast<int>(kScopeTips[tab])));
    }
    const CDataObjs& resource = m_records[kTabResource].m_objects;
    m_tabs.HideTab(TabPosition(kTabResource), resource.IsEmpty());
    for (const int tab : {kTabSubjects, kTabActivities}) {
        const CDataObjs& objects = m_records[static_cast<size_t>(tab)].m_objects;
        m_tabs.HideTab(TabPosition(tab), objects.IsEmpty() || HoldSameObjects(objects, resource));
    }
    CVantorDoc* const document = m_view.GetDoc();
    CObjSchool* const school = document != nullptr ? document->GetSchool() : nullptr;
    CObjs* const activities = school != nullptr ? school->GetObjs(kKindActivity) : nullptr;
    m_tabs.HideTab(TabPosition(kTabOnline), activities == nullptr || !activities->m_infos.IsEnabled(kPropActivityOnline));
    m_tabs.RecalcLayout();
    m_tabs.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

bool CVantorBarConstraints::IsListOutOfDate() const
{
    if (m_view.GetScheduleMode() != CVantorThreadView::kModeAutomatic || m_list->m_hWnd == nullptr)
        return false;
    const CDataTree* const source = m_list->GetSourceTree();
    return source == nullptr || source->GetChangeCounter() != m_list->GetSourceChangeCounter() ||
           m_list->GetFilterWord() != m_filterWord;
}

void CVantorBarConstraints::RefreshList(bool onlyIfChanged)
{
    if (m_view.GetScheduleMode() != CVantorThreadView::kModeAutomatic || m_list->m_hWnd == nullptr)
        return;
    SelectConstraintKind(CInstances::ConstraintKindOf(m_filterWord) & 0xFFFF);
    // The kind buttons follow the institution's switches.
    SelectObjectKind(CInstances::ObjKindOf(m_filterWord));
    if (onlyIfChanged && !IsListOutOfDate())
        return;
    const int tab = GetScopeTab();
    const CDataObjs& objects = m_records[static_cast<size_t>(tab)].m_objects;
    m_list->Fill(m_filterWord, m_view.GetScheduleMode(), m_online, tab != kTabAll ? &objects : nullptr,
                 tab == kTabAll ? &objects : nullptr);
}

void CVantorBarConstraints::OnViewBrowseChanged(const CSchedBrowse& browse)
{
    CSchedBrowse& record = m_records[kTabResource];
    record = browse;
    const int kind = browse.m_objectKind != -1 ? browse.m_objectKind : browse.m_viewKind & 0xFFFF;
    record.m_selections[2] = WordOf(CInstances::ConstraintKindOf(m_filterWord), kind);
    if (kind != kKindActivity && record.m_objects.GetCount() > 1)
        record.m_objects.AddArray(record.m_objects.CollectAncestors());
    if (GetScopeTab() == kTabResource) {
        const CDataObjs objects = record.m_objects;
        ShowObjects(record.m_selections[2], kTabResource, &objects, false);
    } else {
        if (CInstances::ObjKindOf(m_filterWord) == 0xFFFF)
            m_filterWord = WordOf(CInstances::ConstraintKindOf(m_filterWord), kind);
        UpdateScopeTabs();
    }
}

void CVantorBarConstraints::OnSelectionChanged(CVantorView*, CSchedBrowse*, CSchedFilter*, CSchedCellPtr* cells)
{
    OnCellsSelected(cells);
}

void CVantorBarConstraints::OnCellsSelected(const CSchedCellPtr* cells)
{
    const int constraintKind = CInstances::ConstraintKindOf(m_filterWord);
    CSchedBrowse& subjects = m_records[kTabSubjects];
    CSchedBrowse& activities = m_records[kTabActivities];
    subjects.m_selections[2] = WordOf(constraintKind, kKindSubject);
    activities.m_selections[2] = WordOf(constraintKind, kKindActivity);
    subjects.m_objects.RemoveAll(true);
    activities.m_objects.RemoveAll(true);
    for (const CSchedCell* cell = cells != nullptr ? cells->GetFirst() : nullptr; cell != nullptr; cell = cell->m_next) {
        subjects.m_objects.AddArray(cell->GetObjects(kKindSubject));
        CObj* const activity = reinterpret_cast<CObj*>(cell->GetActivity());
        if (activity == nullptr)
            continue;
        // An activity of a set stands for every activity of the set.
        if (CObj* const set = cell->GetActivitySet(); set != nullptr && set->GetChildren() != nullptr)
            activities.m_objects.AddArray(*set->GetChildren());
        else
            activities.m_objects.Add(activity->m_selfRef);
    }
    if (subjects.m_objects.GetCount() > 1)
        subjects.m_objects.AddArray(subjects.m_objects.CollectAncestors());
    subjects.m_objects.Sort(true);
    activities.m_objects.Sort(true);
    UpdateScopeTabs();
    if (const int tab = GetScopeTab(); tab == kTabSubjects || tab == kTabActivities) {
        m_filterWord = m_records[static_cast<size_t>(tab)].m_selections[2];
        RefreshList(false);
    }
}

void CVantorBarConstraints::RefreshConstraintRow(CVantorConstInstance& instance, int variant, int key)
{
    if (m_list->m_hWnd != nullptr)
        m_list->UpdateInstance(static_cast<CConstInstance&>(instance), variant, key);
}

void CVantorBarConstraints::ShowConstraintObjects(const CSchedBrowse& browse)
{
    ShowObjects(browse.m_selections[2], browse.m_selections[3], &browse.m_objects, true);
}

void CVantorBarConstraints::LayoutChildren()
{
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int tabs = UiTextHeightPlus10;
    const int caption = UiBarHeight;
    if (m_tabs.m_hWnd != nullptr)
        m_tabs.MoveWindow(0, 1, std::max(0, client.Width() - 1), tabs);
    if (m_caption.m_hWnd != nullptr)
        m_caption.MoveWindow(0, tabs + 3, client.Width(), caption);
    if (m_list->m_hWnd != nullptr)
        m_list->MoveWindow(2, tabs + caption + 6, std::max(0, client.Width() - (g_bRightToLeft ? 2 : 4)),
                           std::max(0, client.Height() - (tabs + caption + 6)));
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CVantorBarConstraints::OnSize(UINT type, int cx, int cy)
{
    CBaseFormView::OnSize(type, cx, cy);
    LayoutChildren();
}

LRESULT CVantorBarConstraints::OnTabSelected(WPARAM, LPARAM)
{
    const int tab = GetScopeTab();
    const CSchedBrowse& record = m_records[static_cast<size_t>(tab)];
    const CDataObjs objects = record.m_objects;
    ShowObjects(WordOf(CInstances::ConstraintKindOf(m_filterWord), CInstances::ObjKindOf(record.m_selections[2])), tab,
                &objects, true);
    return 0;
}

BOOL CVantorBarConstraints::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT command = LOWORD(wParam);
    if (command == kKindDropId) {
        ShowObjects(WordOf(GetCheckedConstraintKind(), CInstances::ObjKindOf(m_filterWord)), GetScopeTab(), nullptr,
                    true);
        return TRUE;
    }
    for (const KindButton& button : kKindButtons)
        if (button.command == command) {
            ShowObjects(WordOf(CInstances::ConstraintKindOf(m_filterWord), button.kind), kTabAll, nullptr, true);
            return TRUE;
        }
    return CBaseFormView::OnCommand(wParam, lParam);
}

void CVantorBarConstraints::DeleteConstraintValues()
{
    m_list->OnDelete();
}

void CVantorBarConstraints::PasteConstraintValues()
{
    m_list->OnPaste();
}

void CVantorBarConstraints::CopyConstraintValues()
{
    m_list->OnCopy();
}

void CVantorBarConstraints::CutConstraintValues()
{
    m_list->OnCut();
}

std::unique_ptr<CVantorSidePanePane> MakeVantorBarConstraints(CVantorView& view)
{
    return std::make_unique<CVantorBarConstraints>(view);
}
