// What the property tree tells the properties pane: an edited value goes to the edits as one step,
// a yes/no check travels as the value typed, the checks of membership lists change the memberships
// of the selected students and teachers in one step, link cells run the view's commands or show
// their object, callback cells ask for their texts, and the rows the user opens or closes are
// remembered.
#include "views/panes/properties/VantorBarMiniProperties.h"

#include "controls/TipBalloons.h"
#include "controls/calendar/CtrlCalendarDrop.h"
#include "controls/drop/CtrlDrop.h"
#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "graphics/theme/ThemeColors.h"
#include "model/Obj.h"
#include "platform/ui/input/KeyState.h"
#include "views/VantorView.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/properties/VantorPropertyRowValues.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <array>
#include <utility>

namespace values = property_row_values;

namespace {

// The group rows whose open state the pane keeps for itself, by their item data.
constexpr DWORD kNewCellRow = 5351;
constexpr DWORD kRecurrenceRow = 5741;
constexpr DWORD kCapacityRow = 5932;
constexpr std::array<std::pair<DWORD, CVantorBarMiniProperties::Group>, 5> kKeptGroups{{
    {kPropScaleAllObjects, CVantorBarMiniProperties::kGroupResources},
    {kPropListAllDays, CVantorBarMiniProperties::kGroupDays},
    {kNewCellRow, CVantorBarMiniProperties::kGroupNewCell},
    {kRecurrenceRow, CVantorBarMiniProperties::kGroupRecurrence},
    {kCapacityRow, CVantorBarMiniProperties::kGroupCapacity},
}};

constexpr UINT kYesPhrase = 2616;
constexpr UINT kNoPhrase = 2617;
constexpr UINT kMembershipTitle = 2500;
constexpr DWORD kMembershipMask = 0xFABFFF;
constexpr int kDefinitionsTipTime = 7000;
// The selection of one object that the pane shows after bringing up its timetable.
constexpr int kObjectSelection = 5;

}  // namespace

BOOL CVantorBarMiniProperties::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* const header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == kTreeDropTreeId
        && (header->code == TREEN_GETDISPTEXT || header->code == TREEN_DROPSTATE
            || header->code == TREEN_ITEMEXPANDED)) {
        auto& record = *reinterpret_cast<CCtrlTreeNotify*>(lParam);
        if (header->code == TREEN_GETDISPTEXT)
            OnDropTreeGetDispText(record);
        else if (header->code == TREEN_DROPSTATE)
            OnDropTreeState(record);
        else
            OnDropTreeExpanded(record);
        if (result != nullptr)
            *result = 0;
        return TRUE;
    }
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
    case TREEN_UPDATED:
        OnTreeCheck(record);
        break;
    case TREEN_CHECKCHANGED:
        if (const DWORD top = TopLevelData(record.item);
            top == kPropStudentSubjects || top == kPropTeacherSubjects || top == kPropStudentTermSubjects)
            ApplyMembershipChecks(record);
        break;
    case TREEN_LINKCLICK:
        OnTreeLinkClick(record);
        break;
    case TREEN_ITEMCLICK:
        OnTreeClick(record);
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
    if (record.item == nullptr)
        return;
    // The institution, vocabulary and definition rows edit on their own path.
    if (IsSchoolTab(m_browses.GetCurrentType())) {
        if (!ApplySchoolEdit(record))
            record.revert = true;
        return;
    }
    CVantorPropertyEditInput edit;
    edit.propertyId = static_cast<int>(m_tree.GetItemData(record.item));
    edit.kind = m_browses.GetCurrentType();
    edit.text = record.text;
    edit.rowObject = m_tree.GetItemObject(record.item);
    edit.rowOwners = GetItemRelated(record.item);
    edit.rowRect = m_tree.GetItemScreenRect(record.item, false, record.column, false);
    edit.shownValues = &m_values;
    edit.rowCaption = m_tree.GetItemText(record.item, 0);
    if (edit.kind == kKindCell) {
        edit.rowRecord = &m_cellRecord;
        edit.rowCells = &m_cellRecord.m_cells;
        edit.newActivitySelected = IsNewActivitySelected();
    }
    // A value chosen in the drop-down comes with its page's checks.
    if (record.control != nullptr && record.control != &m_tree) {
        edit.editor = CVantorPropertyEditInput::kChoicesEditor;
        edit.choices = &record.control->GetChoices(true);
    }
    // Dates chosen on the drop-down's calendar page.
    const CCtrlDrop* const drop = m_tree.GetEditDrop();
    if (const auto* const calendar = drop != nullptr ? dynamic_cast<const CCtrlCalendarDrop*>(drop->GetCurCtrl()) : nullptr) {
        int selectionKind = 0;
        edit.editor = CVantorPropertyEditInput::kCalendarEditor;
        calendar->GetSelectedDates(edit.dates, selectionKind);
        edit.maxSelCount = calendar->GetMaxSelCount();
    }
    CDataObjs selection = m_browses.GetSelection();
    if (!ApplyPropertyEdit(edit, selection))
        record.revert = true;
}

DWORD CVantorBarMiniProperties::TopLevelData(HTREEITEM item) const
{
    const HTREEITEM top = CCtrlTree::GetTopLevelItem(item);
    return top != nullptr ? m_tree.GetItemData(top) : 0;
}

void CVantorBarMiniProperties::OnTreeCheck(CCtrlTreeNotify& record)
{
    // The end of a batch of checks names no row.
    if (record.item == nullptr)
        return;
    if (const DWORD top = TopLevelData(record.item); top == kPropStudentSubjects || top == kPropTeacherSubjects) {
        ApplyMembershipChecks(record);
        return;
    }
    record.text = GetPhrase(record.value != 0 ? kYesPhrase : kNoPhrase);
    OnTreeItemEdited(record);
}

bool CVantorBarMiniProperties::ApplyMembershipChecks(CCtrlTreeNotify& record)
{
    const CDataObjs& selection = m_browses.GetSelection();
    const int firstKind = selection.IsEmpty() ? -1 : KindOf(*selection.GetPtrAt(0));
    CObj* const clicked = record.item != nullptr ? m_tree.GetItemObject(record.item) : nullptr;
    if ((firstKind != kKindStudent && firstKind != kKindTeacher) || clicked == nullptr) {
        record.revert = true;
        return false;
    }
    CDataObjs checked;
    CDataObjs unchecked;
    const HTREEITEM parent = CCtrlTree::GetParentItem(record.item);
    for (HTREEITEM sibling = parent != nullptr ? CCtrlTree::GetChildItem(parent) : m_tree.GetRootItem();
         sibling != nullptr; sibling = CCtrlTree::GetNextSiblingItem(sibling, false)) {
        CObj* const entry = m_tree.GetItemObject(sibling);
        if (entry == nullptr || entry->m_kind != clicked->m_kind)
            continue;
        const bool on = m_tree.GetCheck(sibling);
        (on ? checked : unchecked).Add(entry->m_selfRef);
        m_tree.SetItemBold(sibling, 0, on);
        m_tree.SetItemColor(sibling, 0, GetThemeColor(on ? kCheckedColorSlot : kUncheckedColorSlot));
    }
    CVantorDoc* const document = Doc();
    CSchedUndo& journal = document->GetUndo();
    const CRect anchor = m_tree.GetItemScreenRect(record.item, false, -1, false);
    if (!journal.BeginStep(nullptr, GetPhrase(kMembershipTitle), kMembershipMask, anchor)) {
        record.revert = true;
        return false;
    }
    for (int index = 0; index < selection.GetCount(); ++index) {
        const CDataObj& object = *selection.GetPtrAt(index);
        const int kind = KindOf(object);
        if (kind == kKindStudent && clicked->m_kind == kKindGroup) {
            CDataObjs groups = values::RefsOf(*object.m_pObj, kPropStudentGroups);
            groups.RemoveArray(unchecked);
            groups.AddArray(checked);
            object.m_pObj->SetPropertyValue(CObjProperty(kPropStudentGroups, CObjPropertyValue(groups)));
        } else if ((kind == kKindStudent || kind == kKindTeacher) && clicked->m_kind == kKindActivity) {
            CDataObjs activities = values::RefsOf(*object.m_pObj, kPropActivities);
            activities.RemoveArray(unchecked);
            activities.AddArray(checked);
            document->SetObjectActivities(object, &activities, false, false);
        }
    }
    if (!journal.EndStep()) {
        record.revert = true;
        return false;
    }
    return true;
}

void CVantorBarMiniProperties::OnTreeLinkClick(CCtrlTreeNotify& record)
{
    if (record.item == nullptr)
        return;
    const DWORD data = m_tree.GetItemData(record.item);
    const CRect anchor = m_tree.GetItemScreenRect(record.item, false, 0, false);
    if (data == kScheduleByPatternCommand) {
        ScheduleByPattern();
    } else if (data == kDeleteCellsCommand) {
        // The view's commands act on the selection of the current tab.
        m_view.SendMessage(WM_COMMAND, data, 0);
    } else if (data == kEnrollCommand) {
        m_view.SendMessage(WM_COMMAND, kEnrollCommand, 0);
    } else if (data == kMorePropertiesPhrase) {
        auto* const sidePane = dynamic_cast<CVantorBarActivitiesObjects*>(m_view.m_pObjectsBar.get());
        if (sidePane == nullptr)
            return;
        sidePane->ShowPropertyDefinitions(m_browses.GetCurrentType());
        ShowTipOnce(GetPhrase(kMorePropertiesTip), &anchor, kDefinitionsTipTime, g_bRightToLeft ? 3 : 2, m_hWnd, 0,
                    static_cast<int>(kMorePropertiesTip), CString(), CGrfxImage(), 0);
    } else if (m_tree.GetItemCheckKind(record.item) == 0 && !m_tree.HasAltCheckStyle(record.item)) {
        CObj* const object = m_tree.GetItemObject(record.item);
        if (object == nullptr)
            return;
        CSchedBrowse browse;
        browse.m_objects = CDataObjs(object->m_selfRef);
        browse.m_viewKind = object->m_kind;
        browse.m_objectKind = object->m_kind;
        if (const CSchedBrowse* const current = m_view.GetActiveBrowse())
            browse.m_filter = current->m_filter;
        m_view.GoToBrowse(browse, true, nullptr, false);
        ShowProperties(CSchedPropBrowse(kObjectSelection, CDataObjs(object->m_selfRef)), true, true, false);
    } else {
        const CCtrlTreeChoices saved = m_tree.GetChoices(true);
        if (m_tree.HasAltCheckStyle(record.item))
            m_tree.CheckItem(record.item, true, false, GetKeyState(VK_CONTROL) >= 0, false);
        else
            m_tree.SetCheck(record.item, true, 1, false);
        record.value = 1;
        if (!ApplyMembershipChecks(record))
            m_tree.SetChoices(saved, false);
    }
}
