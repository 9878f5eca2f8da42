// What the property tree tells the properties pane: an edited value goes to the edits as one step,
// callback cells ask for their texts, and the rows the user opens or closes are remembered.
#include "views/panes/properties/VantorBarMiniProperties.h"

#include "foundation/data/ObjPropertyIds.h"

namespace {

// The group rows whose open state the pane keeps for itself, by their item data.
constexpr std::array<std::pair<DWORD, CVantorBarMiniProperties::Group>, 4> kKeptGroups{{
    {kPropScaleAllObjects, CVantorBarMiniProperties::kGroupResources},
    {kPropListAllDays, CVantorBarMiniProperties::kGroupDays},
    {5741, CVantorBarMiniProperties::kGroupRecurrence},
    {5932, CVantorBarMiniProperties::kGroupCapacity},
}};

}  // namespace

BOOL CVantorBarMiniProperties::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* const header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr || header->idFrom != kTreeId || header->code < kTreeNotifyFirst
        || header->code > kTreeNotifyLast)
        return CCtrlTreeView::OnNotify(wParam, lParam, result);
    auto& record = *reinterpret_cast<CCtrlTreeNotify*>(lParam);
    switch (header->code) {
    case TREEN_ITEMEDITED:
        OnTreeItemEdited(record);
        break;
    case TREEN_GETDISPTEXT:
        OnTreeGetDispText(record);
        break;
    case TREEN_CLICKEXPAND:
        if (record.item != nullptr) {
            const DWORD data = m_tree.GetItemData(record.item);
            const bool open = record.value != 0;
            const auto kept = std::ranges::find(kKeptGroups, data, &std::pair<DWORD, Group>::first);
            if (kept != kKeptGroups.end())
                m_expanded[static_cast<size_t>(kept->second)] = open;
            else
                SetItemExpanded(record.item, open);
        }
        break;
    default:
        break;
    }
    if (result != nullptr)
        *result = 0;
    return TRUE;
}

void CVantorBarMiniProperties::OnTreeItemEdited(CCtrlTreeNotify& record)
{
    // The institution, vocabulary and definition rows edit on their own path.
    if (record.item == nullptr || IsSchoolTab(m_browses.GetCurrentType()))
        return;
    CVantorPropertyEditInput edit;
    edit.propertyId = static_cast<int>(m_tree.GetItemData(record.item));
    edit.kind = m_browses.GetCurrentType();
    edit.text = record.text;
    edit.rowObject = m_tree.GetItemObject(record.item);
    edit.rowOwners = GetItemRelated(record.item);
    edit.rowRect = m_tree.GetItemScreenRect(record.item, false, record.column, false);
    edit.shownValues = &m_values;
    edit.rowCaption = m_tree.GetItemText(record.item, 0);
    CDataObjs selection = m_browses.GetSelection();
    if (!ApplyPropertyEdit(edit, selection))
        record.revert = true;
}
