#include "views/panes/VantorBarConflicts.h"

#include "controls/tabs/CtrlTabsTab.h"
#include "controls/tree/CtrlTree.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedConflictTexts.h"
#include "views/panes/VantorBarConflictsList.h"
#include "vocabulary/PhraseLookup.h"

#include <array>

namespace {

// A kind of the filter with its data word and the phrases of its tip.
struct FilterKind {
    int kind;
    DWORD data;
    UINT name;
    UINT explanation;
};

// Over Booked and No Available Resource have no item, so rows of only those kinds stay hidden.
constexpr std::array<FilterKind, 9> kFilterKinds{{
    {CONFLICT_UNAVAILABLE, CONFLICT_UNAVAILABLE, kConflictUnavailablePhrase, 5362},
    {CONFLICT_DOUBLE_BOOKED, CONFLICT_DOUBLE_BOOKED | CONFLICT_SAME_ACTIVITY, kConflictDoubleBookedPhrase, 5361},
    {CONFLICT_MAY_NOT_OVERLAP, CONFLICT_MAY_NOT_OVERLAP, kConflictMayNotOverlapPhrase, 6283},
    {CONFLICT_CAPACITY_EXCEEDED, CONFLICT_CAPACITY_EXCEEDED, kConflictCapacityExceededPhrase, 5363},
    {CONFLICT_TOO_MANY, CONFLICT_TOO_MANY, kConflictTooManyPhrase, 5775},
    {CONFLICT_NOT_ENROLLED, CONFLICT_NOT_ENROLLED, kConflictNotEnrolledPhrase, 5893},
    {CONFLICT_BREAK_TOO_SHORT, CONFLICT_BREAK_TOO_SHORT, kConflictBreakTooShortPhrase, 5365},
    {CONFLICT_UNACCOMMODATING, CONFLICT_UNACCOMMODATING, kConflictUnaccommodatingPhrase, 5438},
    {CONFLICT_MISSING_RESOURCE, CONFLICT_MISSING_RESOURCE, kConflictMissingResourcePhrase, 5368},
}};
constexpr UINT kAllTypesPhrase = 5488;
constexpr UINT kAllTypesExplanation = 5713;

constexpr CVantorBarPaneForm::CScopeTexts kScopeTexts{5685, 5686, 2487, 5687, 5688};

}  // namespace

CVantorBarConflicts::CVantorBarConflicts(CVantorView& view) : CVantorBarPaneForm(view, kFilterId, kScopeTexts) {}

CVantorBarConflictsList& CVantorBarConflicts::GetConflictsList() const
{
    return static_cast<CVantorBarConflictsList&>(*m_list);
}

CVantorBarPaneList* CVantorBarConflicts::MakeList()
{
    return new CVantorBarConflictsList(*this);
}

std::vector<CVantorBarPaneForm::CFilterItem> CVantorBarConflicts::GetFilterItems() const
{
    std::vector<CFilterItem> items;
    for (const FilterKind& kind : kFilterKinds)
        items.push_back({GetConflictKindName(kind.kind, nullptr, nullptr, true), kind.data});
    return items;
}

void CVantorBarConflicts::OnFilterTreeMade(CCtrlTree& tree)
{
    tree.SetDataTree(&m_filterModel, true, true, true);
    tree.m_bStatusHint = true;
}

CString CVantorBarConflicts::GetToolTip(CCtrlTree*, CDataTreeNode*, DWORD data, CObj*, int)
{
    if (data == 0)
        return GetPhrase(kAllTypesPhrase) + L"\r" + GetPhrase(kAllTypesExplanation);
    for (const FilterKind& kind : kFilterKinds)
        if (kind.data == data)
            return GetPhrase(kind.name) + L"\r" + GetPhrase(kind.explanation);
    return CString();
}

void CVantorBarConflicts::OnSelectionChanged(CVantorView*, CSchedBrowse*, CSchedFilter* filter, CSchedCellPtr*)
{
    // A selection without a time range leaves the last range and its tab as they were.
    if (filter == nullptr || !filter->HasTimeRestriction() || filter->m_end <= filter->m_start)
        return;
    m_filter = *filter;
    ShowTimeTab(m_filter);
    RelayoutTabs();
    if (IsScopeTabShown(kTabTime))
        FilterRows();
}

void CVantorBarConflicts::OnBrowseChanged(const CSchedBrowse& browse)
{
    TakeBrowse(browse);
}

void CVantorBarConflicts::OnChangeApplied()
{
    // A rename reaches the bound label at once, but the strip paints and measures the text it was given.
    const int position = TabPosition(kTabBrowse);
    if (position == -1 || m_browse.m_objects.GetCount() == 0)
        return;
    const CCtrlTabsTab& tab = m_tabs.GetTabRecord(position);
    if (tab.m_strLabel == tab.m_label.GetText())
        return;
    LabelBrowseTab(position);
    RelayoutTabs();
}

void CVantorBarConflicts::LabelBrowseTab(int position)
{
    // Bound to the browse itself, the label follows its text as objects are renamed.
    m_tabs.SetTabLabel(position, CDataStringID(&m_browse),
                       CDataStringID(CDataStringID(&m_browse), L"\r", static_cast<int>(m_texts.browseTip)));
}

void CVantorBarConflicts::UpdateAllConflicts(const CSchedConflictsRecalcData& recalculation)
{
    if (m_list != nullptr && m_list->m_hWnd != nullptr)
        GetConflictsList().UpdateAllConflicts(recalculation);
}

std::unique_ptr<CVantorSidePanePane> MakeVantorBarConflicts(CVantorView& view)
{
    return std::make_unique<CVantorBarConflicts>(view);
}
