/*
 * Supplies what the changes pane adds to the common pane form: its list, its filter items, the
 * title of its browse tab and the rule for its time tab. Each new selection in the view replaces
 * the stored filter, which decides whether the time tab is offered and, through the list's scope,
 * which rows fit. Recalculated changes are passed on to the list.
 */
#include "views/panes/VantorBarChanges.h"

#include "foundation/data/ObjKinds.h"
#include "views/panes/VantorBarChangesList.h"

namespace {

constexpr CVantorBarPaneForm::CScopeTexts kChangesTexts{5689, 5690, 3863, 5691, 5692};
constexpr int kTitleFlags = 0xF6;
constexpr int kTitleObjects = 3;

}  // namespace

CVantorBarChanges::CVantorBarChanges(CVantorView& view) : CVantorBarPaneForm(view, kFilterId, kChangesTexts) {}

CVantorBarChangesList& CVantorBarChanges::GetChangesList() const
{
    // The cast holds because MakeList creates no other type of list.
    return static_cast<CVantorBarChangesList&>(*m_list);
}

CVantorBarPaneList* CVantorBarChanges::MakeList()
{
    return new CVantorBarChangesList(*this);
}

std::vector<CVantorBarPaneForm::CFilterItem> CVantorBarChanges::GetFilterItems() const
{
    using Type = CVantorBarChangesList::ChangeType;
    std::vector<CFilterItem> items;
    for (const Type type : {Type::kCanceled, Type::kChanged, Type::kAdded})
        items.push_back({CDataStringID(static_cast<int>(CVantorBarChangesList::GetTypePhrase(type))),
                         static_cast<DWORD>(type)});
    return items;
}

void CVantorBarChanges::OnSelectionChanged(CVantorView*, CSchedBrowse*, CSchedFilter* filter, CSchedCellPtr*)
{
    m_filter = filter != nullptr ? *filter : CSchedFilter();
    // Only the first selected day is looked at; an empty selection counts as not being on a
    // changes day.
    const bool onChangesDay = m_filter.m_days.GetCount() > 0 && m_filter.m_days.GetPtrAt(0)->GetKind() == kKindChangesDay;
    if (m_filter.HasTimeRestriction() && m_filter.m_end > m_filter.m_start && onChangesDay)
        ShowTimeTab(m_filter);
    else
        m_tabs.HideTab(TabPosition(kTabTime), true);
    RelayoutTabs();
    // The tabs are laid out first, so that this asks about the tab shown after the time tab came
    // or went. Rows are filtered again only if that is the time tab.
    if (IsScopeTabShown(kTabTime))
        FilterRows();
}

void CVantorBarChanges::LabelBrowseTab(int position)
{
    const CString title = m_browse.GetTitle(kTitleFlags, kTitleObjects);
    m_tabs.SetTabLabel(position, CDataStringID(title),
                       CDataStringID(title, L"\r", static_cast<int>(m_texts.browseTip)));
}

void CVantorBarChanges::UpdateAllChanges(const CSchedChangesRecalcData& recalculation)
{
    // A recalculation can arrive before the list has a window; it is then dropped.
    if (m_list != nullptr && m_list->m_hWnd != nullptr)
        GetChangesList().UpdateAllChanges(recalculation);
}

std::unique_ptr<CVantorSidePanePane> MakeVantorBarChanges(CVantorView& view)
{
    return std::make_unique<CVantorBarChanges>(view);
}
