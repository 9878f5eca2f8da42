/*
 * Hosts the activities list below a caption with a filter drop and a strip of scope tabs, and
 * turns changes of these controls into filter jobs of the list. OnInitialUpdate makes the
 * controls; the list later reads the choices back through ReadFilterWord, GetActiveScope and the
 * browses kept here. Notices from the side pane first update those kept copies and then restart a
 * job where the change bears on the rows. The list pointer is null while the list has no window,
 * so the methods that use it test it first.
 */
#include "views/panes/VantorBarActivities.h"

#include "controls/ControlMessages.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/tree/CtrlTree.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/institution/ObjSchool.h"
#include "views/VantorView.h"
#include "views/panes/VantorBarActivitiesList.h"
#include "views/panes/VantorBarPaneForm.h"
#include "views/panes/VantorPaneStrips.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <array>

BEGIN_MESSAGE_MAP(CVantorBarActivities, CBaseFormView)
    ON_WM_SIZE()
    ON_MESSAGE(WM_APP_DROP_OPENING, &CVantorBarActivities::OnFilterDropOpening)
    ON_MESSAGE(WM_APP_TAB_SELECTED, &CVantorBarActivities::OnTabSelected)
    ON_MESSAGE(WM_APP_TABS_BUTTON_LAST, &CVantorBarActivities::OnTabsButton)
END_MESSAGE_MAP()

namespace {

using Bit = CVantorBarActivities::FilterBit;

// An entry of the filter tree: its data word, label and tip text.
struct FilterEntry {
    int data;
    UINT label;
    UINT tip;
};

// 127 is the OR of the bits 1 to 64, so the checked top entry sets every state and type bit at
// once; the terms' bit 128 lies outside it.
constexpr FilterEntry kTopEntry{Bit::kAllActivities, 5217, 5661};
constexpr FilterEntry kTermsEntry{Bit::kAllTerms, 5487, 5667};
constexpr std::array<FilterEntry, 6> kChildEntries{{
    {Bit::kFullyScheduled, 5289, 5662},
    {Bit::kNotFullyScheduled, 5290, 5663},
    {Bit::kCurricular, 6520, 6523},
    {Bit::kExtracurricular, 6519, 6523},
    {Bit::kRecurring, 5343, 5664},
    {Bit::kNotRecurring, 5341, 5665},
}};
// A bit that has a tip but no entry: the top entry alone sets it.
constexpr FilterEntry kElectiveTip{Bit::kElectiveNotScheduled, 5342, 5666};
// The pairs whose one checked entry narrows the list, in the order of the summary.
constexpr std::array<std::pair<int, int>, 3> kNarrowingPairs{{
    {Bit::kFullyScheduled, Bit::kNotFullyScheduled},
    {Bit::kRecurring, Bit::kNotRecurring},
    {Bit::kCurricular, Bit::kExtracurricular},
}};

constexpr UINT kActivitiesFilterTipPhrase = 5668;
constexpr UINT kActivitiesExtracurricularPhrase = 6516;
constexpr UINT kActivitiesAllPhrase = 5221;
constexpr UINT kActivitiesAllTipPhrase = 5602;
constexpr UINT kActivitiesResourceTipPhrase = 5601;
constexpr DWORD kActivitiesCheckStyle = 2;
constexpr std::array<UINT, 3> kSwallowedCommands{20489, 20496, 20497};
constexpr UINT kEditingModeCommand = 5316;
constexpr UINT kDragModeCommand = 5317;

// Looks through the tables rather than the tree, so it also finds the elective bit, which has no
// tree item. An unknown word gives null.
const FilterEntry* FindEntry(int data)
{
    for (const FilterEntry* entry : {&kTopEntry, &kTermsEntry, &kElectiveTip})
        if (entry->data == data)
            return entry;
    for (const FilterEntry& entry : kChildEntries)
        if (entry.data == data)
            return &entry;
    return nullptr;
}

// The scope number itself travels in the pointer, which is no address and must not be
// dereferenced. AddScopeTabs and TabPosition both convert here, so that a tab is found again by
// the same value.
void* ActivitiesScopeData(int scope)
{
    return reinterpret_cast<void*>(static_cast<INT_PTR>(scope));
}

// Only the kinds whose activities a scope can ask for.
CDataObjs ResourcesOf(const CDataObjs& objects)
{
    CDataObjs resources;
    // The test is a range over the kind numbers, so it depends on their order from kKindTeacher to
    // kKindSubject.
    for (int i = 0; i < objects.GetCount(); ++i)
        if (const CDataObj& object = *objects.GetPtrAt(i); object.GetKind() >= kKindTeacher && object.GetKind() <= kKindSubject)
            resources.Add(object);
    return resources;
}

}  // namespace

CVantorBarActivities::CVantorBarActivities(CVantorView& view) : CBaseFormView(kTemplateId), m_view(view) {}

CVantorBarActivities::~CVantorBarActivities()
{
    // Must come before the window goes: that destroys the list's window too, and the list's
    // PostNcDestroy calls back into this pane unless m_paneGone is set.
    if (m_list != nullptr)
        m_list->ForgetPane();
    // PostNcDestroy does nothing in this class, so destroying the window does not delete the
    // object a second time.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

bool CVantorBarActivities::Create(CWnd& parent, DWORD style)
{
    if (!CBaseFormView::Create(nullptr, nullptr, style, CRect(), &parent, 0, nullptr))
        return false;
    // Called directly, so that the controls are made by the time Create returns. True tells only
    // that the pane's own window exists; a caption, strip or list that could not be made does not
    // turn it into false.
    OnInitialUpdate();
    return true;
}

void CVantorBarActivities::OnInitialUpdate()
{
    CBaseFormView::OnInitialUpdate();
    if (MakePaneCaption(*this, m_caption))
        AddFilterDrop();
    m_tabs.m_bRightToLeft = g_bRightToLeft;
    if (m_tabs.Create(WS_CHILD | WS_VISIBLE, CRect(), this, kTabsId))
        AddScopeTabs();
    // A list window deletes itself as it goes, but a list whose window was not made is still ours.
    auto list = std::make_unique<CVantorBarActivitiesList>(*this, m_view);
    if (list->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 10, 190, 20), this,
                     CVantorBarActivitiesList::kListId, nullptr)) {
        m_list = list.release();
        m_list->OnInitialUpdate();
    }
    RecalcLayout();
}

void CVantorBarActivities::AddFilterDrop()
{
    CCtrlTree* const tree =
        AddPaneFilterDrop(m_caption, kFilterId, CDataStringID(static_cast<int>(kActivitiesFilterTipPhrase)));
    if (tree == nullptr)
        return;
    // Ties the tree to this pane's model. GetChoicesText and GetToolTip compare against the
    // model's address and turn away questions about any other.
    tree->SetDataTree(&m_filterModel, true, true, true);
    tree->m_bStatusHint = true;
    AddPaneTypeColumn(*tree);
    // The item's data is the filter bit, by which IsChecked and OnFilterDropOpening find it again,
    // so neither depends on the order of the entries.
    const auto insert = [tree](const FilterEntry& entry, HTREEITEM parent) {
        const HTREEITEM item = tree->InsertItem(CDataStringID(static_cast<int>(entry.label)), parent, TVI_LAST);
        tree->SetItemStyle(item, parent == TVI_ROOT && entry.data == Bit::kAllActivities ? CCtrlTree::kParentCheck | kActivitiesCheckStyle
                                                                                         : kActivitiesCheckStyle);
        tree->SetItemData(item, static_cast<DWORD>(entry.data));
        return item;
    };
    const HTREEITEM top = insert(kTopEntry, TVI_ROOT);
    tree->SetItemBold(top, 0, true);
    for (const FilterEntry& entry : kChildEntries)
        insert(entry, top);
    // A second root beside the activities' entry, so checking everything under the top entry does
    // not touch it.
    const HTREEITEM terms = insert(kTermsEntry, TVI_ROOT);
    tree->SetItemBold(terms, 0, true);
    tree->Expand(top, CCtrlTree::kExpand, true, false, false);
    // Everything starts checked: with both top entries checked ReadFilterWord gives 127 | 128 =
    // 255, and no pair narrows the list.
    tree->CheckAll(top, true, false);
    tree->CheckItem(terms, true, false, false, false);
    tree->UpdateParentChecks();
}

void CVantorBarActivities::AddScopeTabs()
{
    const CDataStringID all(static_cast<int>(kActivitiesAllPhrase));
    const CDataStringID resourceTip(static_cast<int>(kActivitiesResourceTipPhrase));
    m_tabs.AddTab(all, CGrfxImage(), nullptr, nullptr, ActivitiesScopeData(kScopeAll), CDataStringID(static_cast<int>(kActivitiesAllTipPhrase)));
    // The label gets the browse's address instead of a text, so it follows the objects that are
    // later put into the browse.
    m_tabs.AddTab(CDataStringID(&m_treeBrowse), CGrfxImage(), nullptr, nullptr, ActivitiesScopeData(kScopeTree), resourceTip);
    m_tabs.AddTab(CDataStringID(&m_viewBrowse), CGrfxImage(), nullptr, nullptr, ActivitiesScopeData(kScopeView), resourceTip);
    // Both browses are still empty here; UpdateScopeTabs shows a tab once its browse has objects.
    m_tabs.HideTab(TabPosition(kScopeTree), true);
    m_tabs.HideTab(TabPosition(kScopeView), true);
    m_tabs.SetActiveTab(TabPosition(kScopeAll));
}

CCtrlTree* CVantorBarActivities::GetFilterTree()
{
    // The caption may not have been made, and a drop page may be missing, so callers have to allow
    // for null.
    return m_caption.m_hWnd != nullptr ? dynamic_cast<CCtrlTree*>(m_caption.GetDropPageWnd(kFilterId)) : nullptr;
}

// An entry that cannot be found counts as unchecked; without a filter tree the whole filter word
// is therefore 0.
bool CVantorBarActivities::IsChecked(int data)
{
    CCtrlTree* const tree = GetFilterTree();
    const HTREEITEM item = tree != nullptr ? tree->FindItemByData(static_cast<DWORD>(data), TVI_ROOT, true) : nullptr;
    return item != nullptr && tree->IsItemChecked(item);
}

// If the top entry and kFullyScheduled are unchecked and all others are checked, the word is 2 + 8
// + 16 + 32 + 64 + 128 = 250. Bit 4 is missing from it, because no child entry carries that bit.
int CVantorBarActivities::ReadFilterWord()
{
    int word = 0;
    for (const int data : {static_cast<int>(Bit::kAllActivities), static_cast<int>(Bit::kAllTerms)})
        if (IsChecked(data))
            word |= data;
    for (const FilterEntry& entry : kChildEntries)
        if (IsChecked(entry.data))
            word |= entry.data;
    return word;
}

CString CVantorBarActivities::GetFilterSummary(bool* narrowed)
{
    CString summary;
    const auto add = [&summary](UINT phrase) { summary += (summary.IsEmpty() ? L"" : L", ") + GetPhrase(phrase); };
    bool anyPair = false;
    for (const auto& [first, second] : kNarrowingPairs) {
        // A pair with both or neither of its entries checked adds nothing to the summary.
        if (IsChecked(first) == IsChecked(second))
            continue;
        // FindEntry cannot give null here, because each bit of kNarrowingPairs has its entry in
        // kChildEntries. With only kFullyScheduled checked of the first pair, both checked in the
        // others, and the terms checked, the summary is phrase 5289, a comma and phrase 5487.
        add(FindEntry(IsChecked(first) ? first : second)->label);
        anyPair = true;
    }
    // No pair narrows, so the label of the top entry stands for the activities.
    if (!anyPair)
        add(kTopEntry.label);
    if (IsChecked(Bit::kAllTerms))
        add(kTermsEntry.label);
    if (narrowed != nullptr)
        *narrowed = anyPair;
    return summary;
}

bool CVantorBarActivities::GetChoicesText(CCtrlTree*, CDataTree* model, const CCtrlTreeChoices&, int, CString& text)
{
    if (model != &m_filterModel)
        return false;
    bool narrowed = false;
    text = GetFilterSummary(&narrowed);
    // Asking for the text also sets the look of the field's button, so the two change together.
    // The drop can be missing, and the text is still given.
    if (CCtrlDrop* const drop = m_caption.GetDrop(kFilterId))
        drop->GetField().m_button.SetSelected(narrowed);
    return true;
}

CString CVantorBarActivities::GetToolTip(CCtrlTree* control, CDataTreeNode*, DWORD data, CObj*, int)
{
    if (control == nullptr || control->GetDataTree() != &m_filterModel)
        return CString();
    const FilterEntry* const entry = FindEntry(static_cast<int>(data));
    if (entry == nullptr)
        return CString();
    CString text = GetPhrase(entry->tip);
    // The two type entries share the tip phrase 6523; what is appended here tells them apart. The
    // curricular names are read from the school's activities at each call, so they follow the
    // document, and without a document no names are added.
    if (entry->data == Bit::kCurricular) {
        CVantorDoc* const document = m_view.GetDoc();
        CObjs* const activities = document != nullptr ? document->GetSchool()->GetObjs(kKindActivity) : nullptr;
        text += L" " + (activities != nullptr ? CObjActivity::GetCurricularTypeNames(*activities) : CString());
    } else if (entry->data == Bit::kExtracurricular) {
        text += L" " + GetPhrase(kActivitiesExtracurricularPhrase);
    }
    return GetPhrase(entry->label) + L"\r" + text;
}

LRESULT CVantorBarActivities::OnFilterDropOpening(WPARAM control, LPARAM)
{
    CCtrlTree* const tree = GetFilterTree();
    if (control != kFilterId || tree == nullptr)
        return 0;
    // Hidden entries keep their checks, so their bits stay in the word.
    CString extracurricular = GetPhrase(kActivitiesExtracurricularPhrase);
    extracurricular.Trim();
    // The recurrence pair is hidden at each opening, the type pair only when the extracurricular
    // phrase is blank after trimming. HideItem is called for both outcomes, so a type entry hidden
    // once comes back when the phrase has text again.
    for (const FilterEntry& entry : kChildEntries) {
        const bool recurrence = entry.data == Bit::kRecurring || entry.data == Bit::kNotRecurring;
        const bool curricular = entry.data == Bit::kCurricular || entry.data == Bit::kExtracurricular;
        if (recurrence || curricular)
            tree->HideItem(tree->FindItemByData(static_cast<DWORD>(entry.data), TVI_ROOT, true),
                           recurrence || extracurricular.IsEmpty(), false);
    }
    return 0;
}

BOOL CVantorBarActivities::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT command = LOWORD(wParam);
    // The notification code in the high word is not looked at, so any command from the drop
    // restarts the job.
    if (command == kFilterId) {
        RestartFilterJob();
        // The timetable's cells show whether their activities pass the filter.
        m_view.RefreshAllGrids();
        return TRUE;
    }
    // The list alone changes its mode; the side pane's stays.
    if ((command == kEditingModeCommand || command == kDragModeCommand) && m_list != nullptr) {
        m_list->SetEditingMode(command == kEditingModeCommand);
        return TRUE;
    }
    // Taken here, so that they go no further up to the frame.
    if (std::find(kSwallowedCommands.begin(), kSwallowedCommands.end(), command) != kSwallowedCommands.end())
        return TRUE;
    return CBaseFormView::OnCommand(wParam, lParam);
}

// Gives -1 before the strip has a window as well as for a scope without a tab, so callers need
// only one test.
int CVantorBarActivities::TabPosition(int scope) const
{
    return m_tabs.m_hWnd != nullptr ? m_tabs.FindTabByData(ActivitiesScopeData(scope)) : -1;
}

// IsTabShown picks out the active tab here, whereas IsScopeTabVisible asks IsTabVisible, which
// tells whether a tab is on the strip at all.
int CVantorBarActivities::GetActiveScope() const
{
    for (const int scope : {kScopeAll, kScopeTree, kScopeView})
        if (const int position = TabPosition(scope); position != -1 && m_tabs.IsTabShown(position))
            return scope;
    return 0;
}

bool CVantorBarActivities::IsScopeTabVisible(int scope) const
{
    const int position = TabPosition(scope);
    return position != -1 && m_tabs.IsTabVisible(position);
}

CString CVantorBarActivities::GetScopeTabLabel(int scope) const
{
    // Read through the label's source, which follows the browse.
    const int position = TabPosition(scope);
    return position != -1 ? m_tabs.GetTabRecord(position).m_label.GetText() : CString();
}

void CVantorBarActivities::UpdateScopeTabs()
{
    const int tree = TabPosition(kScopeTree);
    const int view = TabPosition(kScopeView);
    if (tree == -1 || view == -1)
        return;
    // Both labels are set again, although their sources stay the same, because the objects behind
    // them may have changed.
    m_tabs.SetTabLabel(tree, CDataStringID(&m_treeBrowse), CDataStringID());
    m_tabs.SetTabLabel(view, CDataStringID(&m_viewBrowse), CDataStringID());
    bool showTree = m_treeBrowse.m_objects.GetCount() > 0;
    // A timetable of activities gets no scope tab; OnBrowseChanged shows its objects as the list's
    // selection instead.
    bool showView = m_viewBrowse.m_objects.GetCount() > 0 && CVantorBarPaneForm::KindOfBrowse(m_viewBrowse) != kKindActivity;
    // With one teacher in both browses and the All tab active, the tree's tab is hidden and the
    // view's stays; the tree's tab wins only while it is the active one.
    if (showTree && showView && HoldSameObjects(m_treeBrowse.m_objects, m_viewBrowse.m_objects)) {
        if (GetActiveScope() == kScopeTree)
            showView = false;
        else
            showTree = false;
    }
    m_tabs.HideTab(tree, !showTree);
    m_tabs.HideTab(view, !showView);
    m_tabs.RecalcLayout();
    m_tabs.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CVantorBarActivities::OnTreeSelectionChanged(const CDataObjs& objects)
{
    // Stored before the job is restarted, because the list's GetScope reads these objects from the
    // pane.
    m_treeBrowse.m_objects = ResourcesOf(objects);
    UpdateScopeTabs();
    if (GetActiveScope() == kScopeTree)
        RestartFilterJob();
}

void CVantorBarActivities::OnSelectionChanged(CVantorView*, CSchedBrowse*, CSchedFilter* filter, CSchedCellPtr*)
{
    // A null filter keeps the last one, which GetSelectionFilter of the list goes on handing out.
    if (filter != nullptr)
        m_viewFilter = *filter;
    if (m_list != nullptr)
        m_list->StartStateJob(false, false);
}

void CVantorBarActivities::OnBrowseChanged(const CSchedBrowse& browse)
{
    // A drag over the timetable passes many browses that the view's tab would only follow.
    if (m_view.m_bDragging && GetActiveScope() == kScopeView)
        return;
    // Compared before m_viewBrowse is overwritten below; afterwards there would be no difference
    // left to find.
    const bool daysChanged = !HoldSameObjects(browse.m_filter.m_days, m_viewBrowse.m_filter.m_days);
    const bool termsChanged = !HoldSameObjects(browse.m_filter.m_terms, m_viewBrowse.m_filter.m_terms);
    m_viewBrowse = browse;
    UpdateScopeTabs();
    if (m_list == nullptr)
        return;
    m_list->Invalidate();
    // Days and terms matter to the recurrence entries only when not both of them are checked. With
    // the view's tab inactive and only kRecurring checked, a change of days restarts the job; with
    // both checked it does not.
    const bool bothRecurrences = IsChecked(Bit::kRecurring) && IsChecked(Bit::kNotRecurring);
    if (GetActiveScope() == kScopeView || ((daysChanged || termsChanged) && !bothRecurrences)
        || (termsChanged && !IsChecked(Bit::kAllTerms)))
        RestartFilterJob();
    // A timetable of activities shows in the list's selection.
    if (CVantorBarPaneForm::KindOfBrowse(browse) == kKindActivity && !m_view.m_bDragging
        && !HoldSameObjects(m_list->GetSelectedObjects(), browse.m_objects))
        m_list->SelectObjects(browse.m_objects, false);
}

void CVantorBarActivities::OnChangeApplied()
{
    if (m_list == nullptr)
        return;
    // The marked rows are written first, so that the selection told next and the state colours are
    // worked out from rows that are up to date.
    m_list->RefreshChangedRows();
    // The list holds back a selection made inside an open undo step; this is where it is told
    // after all.
    if (m_list->IsSelectionPending())
        m_list->AnnounceSelection(true);
    m_list->StartStateJob(false, true);
}

void CVantorBarActivities::SetEditingMode(bool on)
{
    if (m_list != nullptr)
        m_list->SetEditingMode(on);
}

CWnd* CVantorBarActivities::GetFocusControl()
{
    return m_list;
}

void CVantorBarActivities::EmptyList()
{
    if (m_list != nullptr)
        m_list->RemoveAllRows();
}

void CVantorBarActivities::FillList()
{
    if (m_list == nullptr)
        return;
    m_list->FillList();
    m_list->StartFilterJob(1, 0);
}

CVantorActivitiesList* CVantorBarActivities::GetActivitiesList()
{
    return m_list;
}

// Row 1 is the first below the header, and a last row of 0 stands for the end of the list, as
// CopyRows reads it.
void CVantorBarActivities::RestartFilterJob()
{
    if (m_list != nullptr)
        m_list->StartFilterJob(1, 0);
}

LRESULT CVantorBarActivities::OnTabSelected(WPARAM, LPARAM)
{
    // The new scope needs no passing on: the list asks GetActiveScope when its scope is read.
    RestartFilterJob();
    return 0;
}

LRESULT CVantorBarActivities::OnTabsButton(WPARAM, LPARAM)
{
    OnToggleStateColumn();
    return 0;
}

void CVantorBarActivities::OnToggleStateColumn()
{
    // The state job covers all resources only while the All tab is active.
    if (m_list != nullptr)
        m_list->ShowStateColumn(!m_list->IsStateColumnShown(), GetActiveScope() == kScopeAll);
}

void CVantorBarActivities::RecalcLayout()
{
    LayOutPaneForm(*this, m_tabs, m_caption, m_list);
}

void CVantorBarActivities::OnSize(UINT type, int cx, int cy)
{
    // Sizing can arrive while the window is still being created, before OnInitialUpdate has made
    // the controls, so RecalcLayout may run with a null list and a strip and caption without
    // windows.
    CBaseFormView::OnSize(type, cx, cy);
    RecalcLayout();
}

std::unique_ptr<CVantorSidePanePane> MakeVantorBarActivities(CVantorView& view)
{
    return std::make_unique<CVantorBarActivities>(view);
}
