// A plain click on a row of the properties pane explains it in a balloon: what the property means,
// what the object is actually scheduled with, why a value cannot be edited. The balloons of names,
// codes and scheduled quantities carry buttons that sort the collection or change the time range of
// its quantities, each in an undo step of its own.
#include "views/panes/properties/VantorBarMiniProperties.h"

#include "controls/CtrlButton.h"
#include "controls/CtrlTip.h"
#include "controls/TipBalloons.h"
#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "foundation/data/DataObjStr.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjPropertyInfos.h"
#include "model/SchedFilter.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "views/VantorView.h"
#include "views/panes/properties/VantorPropertyRowValues.h"
#include "views/panes/properties/VantorRowExplanations.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <array>

namespace values = property_row_values;
namespace explain = row_explanations;

namespace {

constexpr UINT kNameTip = 5946;
constexpr UINT kCodeTip = 5947;
constexpr UINT kWeekCommand = 3671;
constexpr UINT kDayCommand = 3615;
constexpr UINT kTermCommand = 3886;
constexpr UINT kPropertyStepTitle = 3890;
constexpr UINT kDepartmentPhrase = 6552;
constexpr UINT kSetPerCellPhrase = 5680;
constexpr UINT kSetForActivityPhrase = 5681;
constexpr int kNameTipTime = 5000;
constexpr int kReasonTipTime = 9000;
constexpr int kAnchorWidth = 40;
constexpr int kSortNone = 2;

}  // namespace

void CVantorBarMiniProperties::OnTreeClick(CCtrlTreeNotify& record)
{
    const HTREEITEM row = record.item;
    if (row == nullptr)
        return;
    int editKind = values::kEditNone;
    m_tree.GetItemEditKind(row, values::kValueColumn, editKind, false);
    const int propId = static_cast<int>(m_tree.GetItemData(row));
    CObj* const object = m_tree.GetItemObject(row);
    CObjs* const collection = object != nullptr ? object->GetObjs(object->m_kind) : nullptr;
    const CRect anchor = TipAnchor(row, record.column);

    if (record.column == 0) {
        if (!CCtrlTree::IsItemExpanded(row)
            && (CCtrlTree::GetChildItem(row) != nullptr || m_tree.IsItemChildrenPending(row))) {
            m_tree.Expand(row, CCtrlTree::kExpand, true, true, false);
            SetItemExpanded(row, true);
            return;
        }
        if ((propId == kPropName || propId == kPropShortName) && collection != nullptr) {
            const bool name = propId == kPropName;
            TipButton sort;
            if (!Doc()->GetSchool()->IsPropertyUsed(collection->m_nItemKind, kPropName, false)) {
                sort.text = GetPhrase(kSortByPhrase) + L" " + GetPhrase(name ? kNamePhrase : kCodePhrase);
                sort.command = name ? kNamePhrase : kCodePhrase;
            }
            ShowTipEx(GetPhrase(name ? kNamePhrase : kCodePhrase) + L"\r" + GetPhrase(name ? kNameTip : kCodeTip),
                      &anchor, kNameTipTime, 0, 0, m_hWnd, 0, sort, 0, TipButton(), 0);
            return;
        }
        if ((propId == kPropActivityScheduled || propId == kPropScheduled) && collection != nullptr) {
            ShowTimeRangeTip(*collection, propId, anchor);
            return;
        }
        if (!TooltipsEnabled)
            return;
        if (const CObjPropertyInfo* const info = FindExplainedInfo(propId)) {
            const CString body = propId >= kPropFirstExtra ? explain::CustomPropertyText() : info->m_tip.GetText();
            if (!body.IsEmpty())
                ::ShowTip(info->GetCaption().GetText() + L"\r" + body, &anchor, explain::DescriptionTime(body), 0, 0,
                        m_hWnd);
        }
        return;
    }
    if (record.column == values::kScheduledColumn && collection != nullptr) {
        CDataObjStr actual;
        collection->GetComputedText(actual, object, propId, true);
        const explain::CBalloon balloon
            = explain::ScheduledWith(m_tree.GetItemText(row, 0), propId, actual.m_strText, actual.m_number);
        if (!balloon.text.IsEmpty())
            ::ShowTip(balloon.text, &anchor, balloon.milliseconds, 0, 0, m_hWnd);
        return;
    }
    if (record.column == values::kValueColumn && editKind == values::kEditNone
        && m_browses.GetCurrentType() == kKindActivity) {
        CDataObjs selection = m_browses.GetSelection();
        CString reason;
        if (!m_edits.CanEditSelection(selection, &reason)) {
            ::ShowTip(reason, &anchor, kReasonTipTime, 0, 0, m_hWnd);
            return;
        }
    }
    if (record.column == values::kValueColumn && editKind == values::kEditNone && ShowSetForActivityTip(row, propId))
        return;
    const CSchedPropBrowse& current = m_browses.GetCurrentSelection();
    const bool foreignCells = record.column == values::kValueColumn && !m_tree.m_bEditable
        && current.m_kind == kCellSelectionKind && !m_cellRecord.m_cells.IsEmpty()
        && m_cellRecord.m_cells.GetActivities().AllOutsideDepartment(CString());
    if (foreignCells || (!m_browses.GetSelection().IsEmpty() && m_browses.GetSelection().AllOutsideDepartment(CString())))
        ::ShowTip(GetPhrase(kDepartmentPhrase), &anchor, kReasonTipTime, 0, 0, m_hWnd);
}

bool CVantorBarMiniProperties::ShowSetForActivityTip(HTREEITEM row, int propId)
{
    const bool cellRow = (propId >= kPropCellChoicesFirst && propId <= kPropChosenObservers) || propId == kPropActivityOnline;
    if (!cellRow || m_rowProperty.contains(row))
        return false;
    CCtrlButton* const button = m_caption.GetButton(static_cast<UINT>(GetKindNamePhrase(kKindActivity).GetPhraseId()));
    if (button == nullptr || (button->GetStyle() & WS_VISIBLE) == 0)
        return false;
    // Where the activities choose the kind per cell, clearing the activity's value frees the cells.
    CObjs* const activities = Doc()->GetSchool()->GetObjs(kKindActivity);
    const int kind = CellRowKind(propId);
    const bool perCell = activities != nullptr && kind >= 0 && activities->HasFlag(kind);
    ShowTipAtWindow(m_tree.GetItemText(row, 0) + L"\r" + GetPhrase(perCell ? kSetPerCellPhrase : kSetForActivityPhrase),
                    button->m_hWnd, kReasonTipTime, 0, 0);
    return true;
}

void CVantorBarMiniProperties::ShowTimeRangeTip(CObjs& collection, int propId, const CRect& anchor)
{
    const CObjPropertyInfo* const info = collection.m_infos.Find(propId);
    if (info == nullptr)
        return;
    // A changes day has no term to count over.
    const CSchedBrowse* const browse = m_view.GetActiveBrowse();
    const bool changesDay = browse != nullptr && !browse->m_filter.m_days.IsEmpty()
        && KindOf(*browse->m_filter.m_days.GetPtrAt(0)) == kKindChangesDay;
    int range = collection.m_nQtySum;
    if (changesDay && range == 2)
        range = 0;
    static constexpr std::array<UINT, 3> kRangePhrases{6126, 6125, 6127};
    static constexpr std::array<UINT, 3> kRangeCommands{kWeekCommand, kDayCommand, kTermCommand};
    // The other ranges as buttons, Per Day first.
    static constexpr std::array<size_t, 3> kButtonOrder{1, 0, 2};
    std::array<TipButton, 2> buttons;
    size_t used = 0;
    for (const size_t other : kButtonOrder) {
        if (static_cast<int>(other) == range || (changesDay && other == 2) || used == buttons.size())
            continue;
        buttons[used].text = GetPhrase(kRangePhrases[other]);
        buttons[used++].command = kRangeCommands[other];
    }
    const CString body = info->m_tip.GetText();
    if (body.IsEmpty())
        return;
    ShowTipEx(info->GetCaption().GetText() + L" (" + GetPhrase(kRangePhrases[static_cast<size_t>(range)]) + L")\r" + body,
              &anchor, explain::DescriptionTime(body), 0, 0, m_hWnd, 0, buttons[0], 0, buttons[1], 0);
}

CRect CVantorBarMiniProperties::TipAnchor(HTREEITEM row, int column) const
{
    CRect anchor = m_tree.GetItemScreenRect(row, false, column, false);
    // The Scheduled column points from its far end.
    const bool fromRight = g_bRightToLeft != (column == values::kScheduledColumn);
    if (fromRight)
        anchor.left = std::max(anchor.left, anchor.right - kAnchorWidth);
    else
        anchor.right = std::min(anchor.right, anchor.left + kAnchorWidth);
    return anchor;
}

const CObjPropertyInfo* CVantorBarMiniProperties::FindExplainedInfo(int propId) const
{
    const CDataObjs& selection = m_browses.GetSelection();
    const int kind = selection.IsEmpty() ? m_browses.GetCurrentType() : KindOf(*selection.GetPtrAt(0));
    if (const int resource = explain::ActivityResourceOf(propId); resource != 0)
        return FindInfo(kKindActivity, resource);
    if (const CObjPropertyInfo* const own = FindInfo(kind, propId))
        return own;
    // The cells and the sets borrow the activities' schema.
    return kind == kKindCell || kind == kKindSet ? FindInfo(kKindActivity, propId) : nullptr;
}

LRESULT CVantorBarMiniProperties::OnTipCommand(WPARAM command, LPARAM)
{
    const CDataObjs& selection = m_browses.GetSelection();
    CObj* const first = selection.IsEmpty() ? nullptr : selection.GetPtrAt(0)->m_pObj;
    CObjs* const collection = first != nullptr ? first->GetObjs(first->m_kind) : nullptr;
    if (collection == nullptr)
        return 0;
    switch (command) {
    case kWeekCommand:
        SetTimeRange(collection, 0);
        break;
    case kDayCommand:
        SetTimeRange(collection, 1);
        break;
    case kTermCommand:
        SetTimeRange(collection, 2);
        break;
    case kNamePhrase:
        SetSortBy(collection, CObjs::kSortByName);
        break;
    case kCodePhrase:
        SetSortBy(collection, CObjs::kSortByShortName);
        break;
    default:
        break;
    }
    return 0;
}

CObjs* CVantorBarMiniProperties::StandingCollection(CObjs* collection) const
{
    // The sets the activities embed are sorted and counted as the activities.
    if (collection != nullptr && collection->m_nItemKind == kKindSet)
        return Doc()->GetSchool()->GetObjs(kKindActivity);
    return collection;
}

bool CVantorBarMiniProperties::SetCollectionProperty(CObjs* collection, int propId, int value)
{
    CSchedUndo& journal = Doc()->GetUndo();
    if (collection == nullptr || !journal.BeginStep(m_view.GetActiveBrowse(), GetPhrase(kPropertyStepTitle), 0, CRect()))
        return false;
    if (value != -1)
        collection->SetPropertyValue(CObjProperty(propId, CObjPropertyValue(value)));
    journal.EndStep();
    return true;
}

void CVantorBarMiniProperties::SetTimeRange(CObjs* collection, int range)
{
    SetCollectionProperty(StandingCollection(collection), kPropQtySum, range);
}

void CVantorBarMiniProperties::SetSortBy(CObjs* collection, int order)
{
    collection = StandingCollection(collection);
    if (!SetCollectionProperty(collection, kPropSortBy, order) || order == kSortNone)
        return;
    CDataTree& tree = collection->m_tree;
    const int nameColumn = tree.FindColumn(kPropName, 0);
    const int codeColumn = tree.FindColumn(kPropShortName, 0);
    int column = -1;
    if (nameColumn >= 0 && codeColumn >= 0)
        column = order == CObjs::kSortByShortName ? codeColumn : nameColumn;
    else if (nameColumn >= 0)
        column = nameColumn;
    else if (order == CObjs::kSortByShortName)
        column = codeColumn;
    if (column >= 0)
        tree.SortItems(column, nullptr, nullptr, true, true, true, nullptr);
}
