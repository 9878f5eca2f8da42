// The properties tree of a database page: a row per property of the selection, shared values shown
// once, edits set on every selected object of the first one's kind.

#include "views/database/VantorDbValueTypes.h"
#include "views/database/VantorDbView.h"

#include "controls/drop/CtrlDrop.h"
#include "controls/tree/CtrlTree.h"
#include "controls/tree/CtrlTreeEditKinds.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "model/dates/TimeOfDayText.h"
#include "model/institution/ObjSchool.h"
#include "model/seams/ObjInstitution.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <cwchar>

namespace {

// The columns of m_properties, in the order in which CreatePanes adds them.
constexpr int kNameColumn = 0;
constexpr int kValueColumn = 1;
constexpr UINT kDeletedPhrase = 3809;
constexpr UINT kYesPhrase = 2616;
constexpr UINT kIllegalCharactersPhrase = 5302;
constexpr UINT kIdTakenPhrase = 5303;
// Text properties whose blanks are part of the value.
constexpr int kUntrimmedTexts[] = {272, 274};

// Picks the editor of a row's value cell. kTypeInt opens the colour editor, not the number one.
// The types that fall to the default are the same ones that EditedValue refuses, so a newly
// editable type needs a case in both.
int EditKindOf(int valueType)
{
    switch (valueType) {
    case kTypeYesNo:
        return kEditYesNo;
    case kTypeInt:
        return kEditColor;
    case kTypeReference:
    case kTypeReferences:
    case kTypeChoice:
        return kEditTreeChoice;
    case kTypeNumber:
        return kEditNumber;
    case kTypeStartTime:
        return kEditTimeOfDay;
    case kTypeDuration:
        return kEditDuration;
    case kTypeText:
        return kEditText;
    default:
        return kEditNone;
    }
}

// Null both without a drop-down and when its first control is not a tree; OnBeginEdit then has
// nothing to fill.
CCtrlTree* DropTree(CCtrlDrop* drop)
{
    return drop != nullptr ? dynamic_cast<CCtrlTree*>(drop->GetCtrlWnd(0)) : nullptr;
}

}  // namespace

// The first object speaks for the whole selection: its collection's m_infos decides which rows
// appear, and edits are written to objects of its kind.
CObjs* CVantorDbView::SelectionCollection()
{
    CObj* const first = m_selection.IsEmpty() ? nullptr : m_selection.GetAt(0).m_pObj;
    return first != nullptr ? first->m_pObjs : nullptr;
}

void CVantorDbView::UpdateProperties()
{
    // Once ClearProperties returns true the tree's redrawing is off, so the code from here on must
    // reach the SetRedraw at the end.
    if (!ClearProperties())
        return;
    CCtrlTree& tree = *m_pPropertiesTree;
    if (CObjs* objs = SelectionCollection()) {
        CObj& first = *m_selection.GetAt(0).m_pObj;
        // The Deleted row appears when the first object is deleted and the others of its kind are
        // too; a mixed selection has no such row.
        if (first.IsDeleted() && IsValueShared(kPropDeleted)) {
            CObjPropertyInfo deleted(kPropDeleted, objs->m_nItemKind, CString(), CDataStringID(kDeletedPhrase),
                                     CString(), -1, 0, nullptr, CString(), false);
            // The row's item data holds the property's id, not a pointer to this local info, which
            // is gone after the block.
            ShowPropertyValue(AddPropertyRow(deleted, TVI_ROOT), &deleted);
        }
        for (int i = 0; i < objs->m_infos.GetCount(); ++i) {
            CObjPropertyInfo& info = *objs->m_infos.GetAt(i);
            // The id row shows for exactly one selected object, whatever its m_bEnabled says,
            // because an id belongs to one object. Other properties follow m_bEnabled.
            const bool shown = info.GetPropertyId() == kPropId ? m_selection.GetCount() == 1 : info.m_bEnabled;
            if (shown)
                ShowPropertyValue(AddPropertyRow(info, TVI_ROOT), &info);
        }
    }
    // Reached with an empty selection too; otherwise the emptied tree would stay frozen with its
    // old picture.
    tree.SetRedraw(TRUE);
    tree.Invalidate();
}

bool CVantorDbView::ClearProperties()
{
    // UpdateProperties can be called before CreatePanes has made the tree, and then does nothing.
    if (m_hWnd == nullptr || m_pPropertiesTree == nullptr)
        return false;
    CCtrlTree& tree = *m_pPropertiesTree;
    // The editor is closed while its row and the old selection still exist; after DeleteAllItems
    // it would belong to a row that is gone.
    tree.EndEdit(true, false, false, false);
    tree.SetRedraw(FALSE);
    tree.DeleteAllItems();
    // Collected after the old rows are gone and before new ones are made, as both the rows and
    // their values come from m_selection.
    CollectSelection();
    return true;
}

bool CVantorDbView::IsValueShared(int propId)
{
    // With no object or one there is nothing to differ from.
    if (m_selection.GetCount() < 2)
        return true;
    if (propId == kPropId)
        return false;
    CObj& first = *m_selection.GetAt(0).m_pObj;
    CObjProperty shared;
    first.GetPropertyValue(shared, propId);
    for (int i = 1; i < m_selection.GetCount(); ++i) {
        CObj* const other = m_selection.GetAt(i).m_pObj;
        // Objects of another kind don't count, just as OnPropertyEdited doesn't write to them.
        // Values 5, 5 and 7 in one kind are not shared; if the object with 7 is of another kind,
        // they are.
        if (other == nullptr || other->m_kind != first.m_kind)
            continue;
        CObjProperty value;
        if (other->GetPropertyValue(value, propId).IsDifferent(shared))
            return false;
    }
    return true;
}

HTREEITEM CVantorDbView::AddPropertyRow(CObjPropertyInfo& info, HTREEITEM parent)
{
    CCtrlTree& tree = *m_pPropertiesTree;
    const HTREEITEM item = tree.InsertItem(info.GetCaption(), parent, TVI_LAST);
    const int propId = info.GetPropertyId();
    // The id in the item data is the link from a row back to its property: the edit handlers read
    // it and ShowPropertyRow searches by it.
    tree.SetItemData(item, static_cast<DWORD>(propId));
    if (propId == kPropDeleted || propId == kPropName)
        tree.SetItemBold(item, kNameColumn, true, false, kValueColumn);
    if (propId == kPropDeleted)
        tree.SetItemColor(item, kNameColumn, RGB(255, 0, 0));
    tree.SetItemEditKind(item, kValueColumn, EditKindOf(info.GetValueType()));
    return item;
}

void CVantorDbView::ShowPropertyValue(HTREEITEM item, const CObjPropertyInfo* info)
{
    CObj* const first = m_selection.IsEmpty() ? nullptr : m_selection.GetAt(0).m_pObj;
    if (info == nullptr || first == nullptr || item == nullptr)
        return;
    const int propId = info->GetPropertyId();
    // Differing values leave the cell as it is, which in a row just added means empty.
    if (!IsValueShared(propId))
        return;
    CObjProperty value;
    first->GetPropertyValue(value, propId);
    m_pPropertiesTree->SetItemText(item, kValueColumn, value.FormatWith(first->m_pObjs, kPropName, nullptr, 0, 0), true);
    // A list of references also shows its size: with three references, the name cell is rewritten
    // from the caption and the count 3. Properties whose m_nRefFlags is 1 keep the plain caption.
    if (info->GetValueType() == kTypeReferences && info->m_nRefFlags != 1) {
        const CString caption = FormatNameCount(value.GetRefs().GetCount(), info->GetCaption().GetText(), true,
                                                CString(), CString());
        m_pPropertiesTree->SetItemText(item, kNameColumn, caption, true);
    }
}

void CVantorDbView::ShowPropertyRow(int propId)
{
    CObjs* const objs = SelectionCollection();
    // The property may have no row at the moment, for instance when it isn't enabled; then nothing
    // is shown.
    const HTREEITEM row = m_pPropertiesTree->FindItemByData(static_cast<DWORD>(propId), TVI_ROOT, true);
    if (objs != nullptr && row != nullptr)
        ShowPropertyValue(row, objs->m_infos.Find(propId));
}

void CVantorDbView::OnBeginEdit(CCtrlTree* control, CDataTreeNode* item, CCtrlDrop* drop)
{
    CCtrlTree* const choices = DropTree(drop);
    CObjs* const objs = SelectionCollection();
    // Goes on just for an editor of the properties tree that has a tree in its drop-down.
    if (control != m_pPropertiesTree || choices == nullptr || objs == nullptr || item == nullptr)
        return;
    // The node pointer and the tree's item handle are the same value, so the cast is enough;
    // CCtrlTree::GetNode goes the other way.
    const int propId = static_cast<int>(control->GetItemData(reinterpret_cast<HTREEITEM>(item)));
    if (const CObjPropertyInfo* info = objs->m_infos.Find(propId))
        FillChoices(*choices, *info, m_selection);
}

void CVantorDbView::FillChoices(CCtrlTree& choices, const CObjPropertyInfo& info, const CDataObjs& objects)
{
    CObj* const first = objects.IsEmpty() ? nullptr : objects.GetAt(0).m_pObj;
    if (first == nullptr)
        return;
    const int propId = info.GetPropertyId();
    CObjProperty value;
    first->GetPropertyValue(value, propId);
    const int type = info.GetValueType();
    if ((type == kTypeReference || type == kTypeReferences) && info.m_nRefKind != -1) {
        CObjs* const referenced = GetSchool().GetObjs(info.m_nRefKind);
        if (referenced == nullptr)
            return;
        // The list is the referenced collection's own tree, through ShownTree because that
        // collection may not have been shown yet and would have no columns.
        choices.SetDataTree(&ShownTree(*referenced), true, false, true);
        CCtrlTreeChoices chosen;
        const CDataObjs refs = value.GetRefs();
        for (int i = 0; i < refs.GetCount(); ++i) {
            // A list keeps each reference's quantity but at least 1, so a stored 0 is offered as 1
            // and 3 stays 3. A single reference counts as 1, and references without an object are
            // skipped.
            if (CObj* obj = refs.GetAt(i).m_pObj)
                chosen.Add(CCtrlTreeChoice(obj, type == kTypeReferences ? std::max<int>(1, refs.GetAt(i).m_qty) : 1));
        }
        // An object must not become its own ancestor. If B has the child C, then editing B's
        // parents fixes both B and C in the list, so C can't be chosen. This is done for every
        // selected object, because the edit is written to the others as well.
        if (propId == kPropParents) {
            CCtrlTreeChoices fixed;
            for (int i = 0; i < objects.GetCount(); ++i) {
                CObj* const selected = objects.GetAt(i).m_pObj;
                fixed.Add(CCtrlTreeChoice(selected, 1));
                const CDataObjs* below = selected->GetCachedDescendants(false);
                for (int j = 0; below != nullptr && j < below->GetCount(); ++j)
                    fixed.Add(CCtrlTreeChoice(below->GetAt(j).m_pObj, 0));
            }
            choices.SetReadOnlyChoices(fixed);
        }
        choices.SetChoices(chosen, false);
    } else if (type == kTypeChoice && info.m_pChoices != nullptr) {
        choices.SetDataTree(info.m_pChoices, true, false, true);
        int current = 0;
        value.CopyValueTo(&current);
        // The current number is looked up among the choices' item data; when no choice carries it,
        // none is checked.
        if (const HTREEITEM found = choices.FindItemByData(static_cast<DWORD>(current), TVI_ROOT, true)) {
            CCtrlTreeChoices chosen;
            chosen.Add(CCtrlTreeChoice(CCtrlTree::GetNode(found), 1));
            choices.SetChoices(chosen, false);
        }
    }
}

// Runs before the edit is taken: it may correct record.text or refuse the edit by clearing accept,
// and it writes nothing to the objects. The steps are the trimming, the test for a taken id and
// the department test.
void CVantorDbView::OnPropertyEndEdit(NMHDR* notification, LRESULT* result)
{
    *result = 0;
    auto& record = *reinterpret_cast<CCtrlTreeNotify*>(notification);
    CObjs* const objs = SelectionCollection();
    if (objs == nullptr)
        return;
    const int propId = static_cast<int>(m_pPropertiesTree->GetItemData(record.item));
    const CObjPropertyInfo* info = objs->m_infos.Find(propId);
    if (info != nullptr && info->GetValueType() == kTypeText && std::ranges::find(kUntrimmedTexts, propId) == std::end(kUntrimmedTexts)) {
        CString trimmed = record.text;
        trimmed.Trim();
        // Trimming alone doesn't refuse the edit: " Anna " goes on as "Anna", with a message in
        // secondText.
        if (trimmed != record.text) {
            record.text = trimmed;
            record.spare = true;
            record.secondText = GetPhrase(kIllegalCharactersPhrase);
        }
    }
    // SelectionCollection was not null, so the first object exists.
    CObj& first = *m_selection.GetAt(0).m_pObj;
    // An unchanged id is not looked up, since the search could find the edited object itself and
    // refuse its own id.
    if (propId == kPropId && record.text != first.m_strId) {
        record.text.Trim();
        if (CObj* holder = GetSchool().FindObjectById(record.text)) {
            // The refusal names the object that already has the id, by its id and name.
            record.accept = false;
            record.secondText.Format(L"%s.\n(%s) %s.", static_cast<LPCTSTR>(GetPhrase(kIdTakenPhrase)),
                                     static_cast<LPCTSTR>(holder->m_strId), static_cast<LPCTSTR>(holder->m_strName));
        }
    }
    // Objects outside the user's department keep their values, as the activities grid keeps them.
    for (int i = 0; i < m_selection.GetCount() && record.accept; ++i) {
        CObj* const obj = m_selection.GetAt(i).m_pObj;
        // One such object of the first one's kind refuses the edit for the whole selection, so no
        // part of it is written. Other kinds would not be written anyway.
        if (obj != nullptr && obj->m_kind == first.m_kind && obj->IsOutsideDepartment(CString()))
            record.accept = false;
    }
}

void CVantorDbView::OnPropertyEdited(NMHDR* notification, LRESULT* result)
{
    *result = 0;
    auto& record = *reinterpret_cast<CCtrlTreeNotify*>(notification);
    CObjs* const objs = SelectionCollection();
    if (objs == nullptr)
        return;
    const int propId = static_cast<int>(m_pPropertiesTree->GetItemData(record.item));
    const CObjPropertyInfo* info = objs->m_infos.Find(propId);
    if (info == nullptr)
        return;
    CObjPropertyValue value;
    // A control other than the properties tree is taken as the drop-down's tree, whose checks
    // carry the value; otherwise the text alone counts.
    if (!EditedValue(*info, record.text, record.control != m_pPropertiesTree ? record.control : nullptr, value))
        return;
    const int kind = m_selection.GetAt(0).m_pObj->m_kind;
    for (int i = 0; i < m_selection.GetCount(); ++i) {
        CObj* const obj = m_selection.GetAt(i).m_pObj;
        // The property's info comes from the first object's collection, so objects of another kind
        // are passed over.
        if (obj != nullptr && obj->m_kind == kind)
            obj->SetPropertyValue(CObjProperty(propId, value));
    }
    // The row is filled from the objects again, so it shows the value they now hold and not the
    // text as typed.
    ShowPropertyRow(propId);
}

bool CVantorDbView::EditedValue(const CObjPropertyInfo& info, const CString& text, const CCtrlTree* choices,
                                CObjPropertyValue& value)
{
    const auto firstChoice = [choices]() -> const CCtrlTreeChoice* {
        return choices != nullptr && choices->GetChoices().GetCount() > 0 ? choices->GetChoices().GetPtrAt(0) : nullptr;
    };
    switch (info.GetValueType()) {
    case kTypeYesNo:
        // The text is compared with the Yes phrase as GetPhrase gives it; any other text means no.
        value = CObjPropertyValue(text == GetPhrase(kYesPhrase));
        break;
    case kTypeInt:
    case kTypeNumber:
        // wcstol reads the leading digits: "12abc" gives 12, and a text with no number gives 0.
        value = CObjPropertyValue(static_cast<int>(std::wcstol(text, nullptr, 10)));
        break;
    case kTypeReference: {
        const CCtrlTreeChoice* chosen = firstChoice();
        // With nothing checked the property gets an empty reference, which is how a reference is
        // cleared.
        value = CObjPropertyValue(chosen != nullptr && chosen->object != nullptr ? chosen->object->m_selfRef : CDataObj());
        break;
    }
    case kTypeReferences: {
        CDataObjs refs;
        // Without a drop-down or without checks the list stays empty and replaces the old one; it
        // is not merged with it.
        if (choices != nullptr)
            refs.SetFromCountedList(choices->GetChoices(), info.m_nRefKind);
        value = CObjPropertyValue(refs);
        break;
    }
    case kTypeChoice: {
        const CCtrlTreeChoice* chosen = firstChoice();
        // The chosen node's data is the same number that FillChoices searches for; no choice gives
        // 0.
        value = CObjPropertyValue(chosen != nullptr && chosen->item != nullptr ? static_cast<int>(chosen->item->GetItem().GetData()) : 0);
        break;
    }
    case kTypeStartTime:
    case kTypeDuration:
        value = CObjPropertyValue(ParseTimeOfDay(text));
        break;
    case kTypeText:
        value = CObjPropertyValue(text);
        break;
    default:
        return false;
    }
    return true;
}

void CVantorDbView::OnPropertiesUpdated(NMHDR* notification, LRESULT* result)
{
    *result = 0;
    const auto& record = *reinterpret_cast<CCtrlTreeNotify*>(notification);
    // Updates of other rows are ignored, as their edits arrive through OnPropertyEdited.
    if (record.item == nullptr || m_pPropertiesTree->GetItemData(record.item) != kPropDeleted)
        return;
    const bool deleted = m_pPropertiesTree->IsItemChecked(record.item);
    // All selected objects get the one state of the check, whatever their kind, unlike OnRemove,
    // which turns each mark over. This handler rebuilds no rows, so the Deleted row stays after it
    // is unchecked until the properties are next filled.
    for (int i = 0; i < m_selection.GetCount(); ++i) {
        if (CObj* obj = m_selection.GetAt(i).m_pObj)
            obj->SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(deleted)));
    }
}
