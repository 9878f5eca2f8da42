// The editing of the institution's settings, a vocabulary entry and a property definition from the
// properties pane: the drop-down contents of their rows, the table of a definition's possible values,
// and each edited value stored as one undo step into the institution, its vocabulary, a collection's
// settings or the schema row.
#include "views/panes/properties/VantorBarMiniProperties.h"

#include "controls/tree/CtrlTreeEditKinds.h"
#include "document/SchedUndo.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/data/DataEnums.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "model/collections/ChoiceTree.h"
#include "model/dates/TimeOfDayText.h"
#include "model/institution/ObjSchool.h"
#include "platform/ui/input/KeyState.h"
#include "foundation/text/UtilString.h"
#include "views/VantorView.h"
#include "views/panes/model/VantorPossibleValues.h"
#include "views/panes/properties/VantorPropertyEditStep.h"
#include "views/panes/properties/VantorPropertyRowValues.h"
#include "views/panes/properties/VantorSchoolOwner.h"
#include "views/panes/properties/VantorSchoolRows.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <array>
#include <cwctype>

namespace values = property_row_values;

namespace {

// Connects the pane's rows with the data they show, in two passes. BuildSchoolChoices fills a
// row's drop-down when it opens, and ApplySchoolEdit stores the result inside an undo step,
// passing it on by tab kind. Both resolve the selected owner anew and use the item data and
// attached object that the row builders stored. The choice trees are members that are filled once
// and reused, while the possible values table is refilled each time its editor opens. Because that
// table is shared, storing first checks that the drop-down really shows it.
constexpr UINT kMultipleSelectionPhrase = 6545;
constexpr UINT kVocabularyTitle = 5206;
constexpr UINT kInstitutionTitle = 5295;
constexpr UINT kPropertyTitle = 3890;
constexpr UINT kPlanningPhrase = 3576;
constexpr UINT kAutomaticPhrase = 3433;
constexpr UINT kChangesPhrase = 6527;

// The collection settings that a definition's rows edit.
bool IsCollectionSetting(int propId)
{
    static constexpr std::array kSettings{kPropSortBy,       kPropQtySum,       kPropTimeQtySum,    kPropQtyCells,
                                          kPropSubjectsPerTerm, kPropStudentsMode, kPropTeachersMode,
                                          kPropDefaultSetType};
    // Besides the listed settings, the whole per-cell range counts, with both of its ends.
    return std::ranges::find(kSettings, propId) != kSettings.end()
        || values::IsIn(propId, kPropFirstPerCell, kPropLastPerCell);
}

// These ids are phrase numbers that share the item data with property ids. They must be recognised
// before an edit falls through to the definition's own properties.
bool IsVocabularyText(int propId)
{
    return propId == static_cast<int>(school_rows::kExtracurricularTypes)
        || propId == static_cast<int>(school_rows::kNotForSchedulingTypes)
        || propId == static_cast<int>(school_rows::kDepartmentList);
}

// The choice that the first checked entry of a drop-down makes; null without one.
const CDataTreeNode* FirstChecked(CCtrlTree* dropTree)
{
    if (dropTree == nullptr)
        return nullptr;
    // Entries without a tree item are skipped, so the result is the first checked choice that has
    // one.
    const CCtrlTreeChoices& choices = dropTree->GetChoices(true);
    for (int index = 0; index < choices.GetCount(); ++index)
        if (const CDataTreeNode* const item = choices.GetAt(index).item)
            return item;
    return nullptr;
}

// The drop-down shows the tree with the entry checked, when there is one.
void ShowChoices(CCtrlTree& dropTree, CDataTree& tree, CDataTreeNode* checked)
{
    dropTree.SetDataTree(&tree, true, false, true);
    if (checked != nullptr)
        dropTree.SetCheck(checked, true, 1, false);
}

// Checks a whole set of entries at once, for settings that can hold several values.
void ShowChecked(CCtrlTree& dropTree, CDataTree& tree, const CCtrlTreeChoices& checked)
{
    dropTree.SetDataTree(&tree, true, false, true);
    dropTree.SetChoices(checked, false);
}

// A value without an entry in the tree opens the list with nothing checked.
void ShowChoicesByData(CCtrlTree& dropTree, CDataTree& tree, int data)
{
    ShowChoices(dropTree, tree, tree.FindItemByData(static_cast<DWORD>(data), nullptr, true));
}

// Null when no entry has this text; callers must allow for that.
CDataTreeNode* FindEntry(CDataTree& tree, const CString& text)
{
    return tree.FindItemByText(text, 0, nullptr, false, true, -1, -1, false, nullptr);
}

// The vocabulary stores wording under a property id derived from the phrase number, so the number
// is converted first.
void StoreVocabularyText(CObjSchool& school, UINT phraseId, const CString& text)
{
    school.m_vocabulary.SetPropertyValue(
        CObjProperty(CLangVocabulary::PropertyOfPhrase(phraseId), CObjPropertyValue(text)));
}

// The phrase's text: an icon's the chosen image's, a switch's the number of its chosen state; false,
// and nothing stored, for a state that is none of the offered ones.
bool ApplyVocabularyEdit(CObjSchool& school, UINT phraseId, int editKind, const CString& typed,
                         const CDataTreeNode* chosen)
{
    CString text = typed;
    if (LookupPairTable(phraseId) != 0) {
        // Without a chosen image an empty text is stored for the icon.
        text = chosen != nullptr ? chosen->GetItem().GetText() : CString();
    } else if (editKind == kEditTreeChoice) {
        // The state is found by its text and stored as its number: if the entry's data is 2, the
        // phrase's text becomes "2".
        const CDataTreeNode* const state = FindEntry(school.GetTrees().m_severity, typed);
        if (state == nullptr)
            return false;
        text = IntToString(static_cast<int>(state->GetItem().GetData()));
    }
    StoreVocabularyText(school, phraseId, text);
    return true;
}

}  // namespace

// Puts back the four things that the editors here change: the possible values editor adds a nested
// tree, turns sorting on and full-row mode off, and the switch and mode lists turn multiple
// selection off. Without this, one row's settings would carry over to the next drop-down that uses
// the same tree.
void CVantorBarMiniProperties::ResetDropTree(CCtrlTree& dropTree)
{
    dropTree.ShowSubTree(false, nullptr, 0, 0);
    dropTree.m_bSortable = false;
    dropTree.m_bFullRowMode = true;
    dropTree.m_bMultipleSelection = true;
}

// Fills the drop-down for the given row. It leaves the list untouched when there is no school, no
// selected owner or no choice tree for the row.
void CVantorBarMiniProperties::BuildSchoolChoices(HTREEITEM row, CCtrlDrop& drop)
{
    CCtrlTree* const choices = drop.GetDropTree();
    CObjSchool* const school = Doc() != nullptr ? Doc()->GetSchool() : nullptr;
    if (choices == nullptr || school == nullptr)
        return;
    const int tabKind = m_browses.GetCurrentType();
    const CVantorSchoolOwner owner(*school, tabKind, m_browses.GetCurrentSelection().m_ownerItem);
    if (owner.GetRow() == nullptr)
        return;
    CObjSchoolTrees& trees = school->GetTrees();
    const DWORD rowId = m_tree.GetItemData(row);
    const CString shown = m_tree.GetItemText(row, values::kValueColumn);
    if (tabKind == kKindInstitution) {
        switch (owner.GetId()) {
        case kPropSchoolType: {
            CCtrlTreeChoices type;
            // BuildTypeChoices receives the set by reference before ShowChecked runs, so the
            // checks it makes are in place when the list is shown. The icon list below works the
            // same way.
            ShowChecked(*choices, trees.BuildTypeChoices(type), type);
            break;
        }
        case kPropDepartments: {
            CCtrlTreeChoices named;
            // The suggestions that match the school's present departments are marked, so the list
            // opens with them checked.
            school->m_departments.MarkTreeItems(named, trees.m_departmentSuggestions);
            named.SetFlags(CCtrlTree::kAnyChosen);
            ShowChecked(*choices, trees.m_departmentSuggestions, named);
            break;
        }
        case kPropSchoolOnline:
            ShowChoicesByData(*choices, trees.m_online, school->m_online);
            break;
        default:
            break;
        }
    } else if (tabKind == kKindVocabulary) {
        // Icon rows have their own list and leave here; the severity states below are for
        // switches.
        if (LookupPairTable(rowId) != 0) {
            CCtrlTreeChoices icon;
            ShowChecked(*choices, trees.BuildIconChoices(shown, icon), icon);
            return;
        }
        CDataTree& states = trees.m_severity;
        const bool conflicts = rowId >= school_rows::kFirstConflictSwitch && rowId <= school_rows::kLastConflictSwitch;
        // The tree is shared by all switches, so the conflicts-only state is hidden or shown anew
        // on each opening. Otherwise it would keep the setting of the switch opened before.
        if (CDataTreeNode* const only = states.FindItemByData(school_rows::kConflictsOnlyState, nullptr, false))
            states.SetHidden(only, !conflicts);
        ShowChoices(*choices, states, FindEntry(states, shown));
    } else if (CObjPropertyInfo* const info = owner.GetInfo()) {
        if (rowId == kPropEnabled) {
            // A tree without columns has not been built yet; it is filled at the first use and
            // kept. Its data, 1 for yes and 0 for no, is what ApplyDefinitionEdit tests against
            // zero.
            if (m_yesNoTree.GetColumnCount() == 0) {
                StartChoiceTree(m_yesNoTree, {{static_cast<int>(school_rows::kEnabled), -1}});
                AddChoiceRow(m_yesNoTree, static_cast<int>(school_rows::kYes), 1);
                AddChoiceRow(m_yesNoTree, static_cast<int>(school_rows::kNo), 0);
            }
            ShowChoicesByData(*choices, m_yesNoTree, info->m_bEnabled ? 1 : 0);
            choices->m_bMultipleSelection = false;
        } else if (rowId == kPropPossibleValues) {
            BuildPossibleValuesEditor(*choices, *info);
        } else if (rowId == kPropModes) {
            CCtrlTreeChoices modes;
            info->m_modes.ToObjs(modes, GetModesTree());
            ShowChecked(*choices, GetModesTree(), modes);
            // The row must carry a collection and a known setting; a row with no object or with
            // another type yields null and gets no list.
            choices->m_bMultipleSelection = false;
        } else if (auto* const collection = dynamic_cast<CObjs*>(m_tree.GetItemObject(row));
                   collection != nullptr && IsCollectionSetting(static_cast<int>(rowId))) {
            const CObjPropertyInfo* const setting = FindCollectionInfo(static_cast<int>(rowId));
            if (setting != nullptr && setting->m_pChoices != nullptr)
                ShowChoicesByData(*choices, *setting->m_pChoices, values::IntOf(*collection, static_cast<int>(rowId)));
        }
    }
}

// Stores one edited cell and reports whether anything was accepted. The owner is resolved from the
// current selection, while the row supplies the id that says which of its values was edited.
bool CVantorBarMiniProperties::ApplySchoolEdit(CCtrlTreeNotify& record)
{
    CVantorDoc* const document = Doc();
    CObjSchool* const school = document != nullptr ? document->GetSchool() : nullptr;
    const int tabKind = m_browses.GetCurrentType();
    if (school == nullptr || record.item == nullptr)
        return false;
    const CVantorSchoolOwner owner(*school, tabKind, m_browses.GetCurrentSelection().m_ownerItem);
    if (owner.GetRow() == nullptr)
        return false;
    const HTREEITEM row = record.item;
    int editKind = kEditNone;
    m_tree.GetItemEditKind(row, values::kValueColumn, editKind, true);
    const int rowId = static_cast<int>(m_tree.GetItemData(row));
    const HTREEITEM parent = CCtrlTree::GetParentItem(row);
    // A top-level row has no parent and gets 0, so it can't be taken for a child of the column
    // width row.
    const int parentId = parent != nullptr ? static_cast<int>(m_tree.GetItemData(parent)) : 0;
    // An edit made in the pane's tree itself has no drop-down, and then there is no chosen entry
    // either.
    CCtrlTree* const dropTree = record.control != nullptr && record.control != &m_tree ? record.control : nullptr;
    const CDataTreeNode* const chosen = FirstChecked(dropTree);
    const UINT title = tabKind == kKindVocabulary ? kVocabularyTitle
        : tabKind == kKindInstitution             ? kInstitutionTitle
                                                  : kPropertyTitle;

    CSchedUndo& journal = document->GetUndo();
    // The second argument is true only if the journal has no open step, so an edit made within a
    // larger step can become part of it.
    CVantorPropertyEditStep step(journal, !journal.GetOpenStep(nullptr), m_view.GetActiveBrowse(), GetPhrase(title),
                                 school_rows::kStepMask,
                                 m_tree.GetItemScreenRect(row, false, values::kValueColumn, false));
    if (!step.Begin())
        return false;

    bool stored = false;
    if (tabKind == kKindVocabulary)
        stored = ApplyVocabularyEdit(*school, static_cast<UINT>(rowId), editKind, record.text, chosen);
    else if (tabKind == kKindInstitution)
        stored = ApplyInstitutionEdit(*school, owner.GetId(), rowId, record, chosen);
    else if (owner.GetInfo() != nullptr)
        stored = ApplyDefinitionEdit(owner, rowId, parentId, record, dropTree, chosen);
    // Reached for rejected edits as well, so that every step that was begun is also ended.
    step.End();
    return stored;
}

// The order of the tests matters: collection settings and vocabulary texts are taken out first,
// because the last branch writes whatever id remains into the definition as typed text. The name
// and the definition's own column width end up there.
bool CVantorBarMiniProperties::ApplyDefinitionEdit(const CVantorSchoolOwner& owner, int rowId, int parentId,
                                                   const CCtrlTreeNotify& record, CCtrlTree* dropTree,
                                                   const CDataTreeNode* chosen)
{
    CObjPropertyInfo& info = *owner.GetInfo();
    if (IsCollectionSetting(rowId)) {
        auto* const collection = dynamic_cast<CObjs*>(m_tree.GetItemObject(record.item));
        // A row without an attached collection edits the owner's.
        CObjs& target = collection != nullptr ? *collection : *owner.GetCollection();
        const int data = chosen != nullptr ? static_cast<int>(chosen->GetItem().GetData()) : -1;
        // Without a choice data is -1, which would count as true, so a flag also requires a chosen
        // entry.
        target.SetPropertyValue(GetPropertyValueType(rowId) == PROP_TYPE_BOOL
                                    ? CObjProperty(rowId, CObjPropertyValue(chosen != nullptr && data != 0))
                                    : CObjProperty(rowId, CObjPropertyValue(data)));
    } else if (IsVocabularyText(rowId)) {
        StoreVocabularyText(*Doc()->GetSchool(), static_cast<UINT>(rowId), record.text);
    } else if (rowId == kPropEnabled) {
        if (chosen == nullptr)
            return false;
        info.SetPropertyValue(CObjProperty(kPropEnabled, CObjPropertyValue(chosen->GetItem().GetData() != 0)));
    } else if (parentId == kPropColWidth) {
        // The row id names the resource property whose width was typed. That single width is
        // worked into the one text that holds the other widths, and this text is stored.
        info.SetPropertyValue(
            CObjProperty(kPropOtherColWidths, CObjPropertyValue(info.GetOtherColWidthsText(rowId, record.text))));
    } else if (rowId == kPropPossibleValues) {
        // The values are read from m_possibleValuesTree, not from the drop-down's text. If another
        // tree is shown, the table may still hold the values of an earlier definition.
        if (dropTree == nullptr || dropTree->GetDataTree() != &m_possibleValuesTree)
            return false;
        StorePossibleValues(*dropTree, info);
    } else if (rowId == kPropModes) {
        if (dropTree == nullptr || dropTree->GetDataTree() != &m_modesTree)
            return false;
        CDataEnums modes;
        // The whole set of checked modes replaces the previous one.
        modes.FromChoices(dropTree->GetChoices(true));
        info.SetPropertyValue(CObjProperty(kPropModes, CObjPropertyValue(modes)));
    } else {
        info.SetPropertyValue(CObjProperty(rowId, CObjPropertyValue(record.text)));
    }
    return true;
}

// Builds the tree at the first call and returns the same one afterwards. The row's text, the
// drop-down and the check before storing all use this one object.
CDataTree& CVantorBarMiniProperties::GetModesTree()
{
    if (m_modesTree.GetColumnCount() == 0) {
        StartChoiceTree(m_modesTree, {{static_cast<int>(school_rows::kMode), -1}});
        AddChoiceRow(m_modesTree, static_cast<int>(kPlanningPhrase), CVantorThreadView::kModeInteractive);
        AddChoiceRow(m_modesTree, static_cast<int>(kAutomaticPhrase), CVantorThreadView::kModeAutomatic);
        AddChoiceRow(m_modesTree, static_cast<int>(kChangesPhrase), CVantorThreadView::kModeDailyChanges);
    }
    return m_modesTree;
}

// Type and online mode go through the document, the remaining settings straight into the school. A
// type edit without a chosen entry is refused.
bool CVantorBarMiniProperties::ApplyInstitutionEdit(CObjSchool& school, int ownerId, int rowId, CCtrlTreeNotify& record,
                                                    const CDataTreeNode* chosen)
{
    const int data = chosen != nullptr ? static_cast<int>(chosen->GetItem().GetData()) : -1;
    if (ownerId == kPropSchoolType) {
        if (chosen == nullptr)
            return false;
        Doc()->SetInstitutionType(data);
    } else if (ownerId == kPropSchoolOnline && rowId == kPropMinutesFromHome) {
        // The reader takes a text without any digit for midnight.
        const bool digits = std::any_of(static_cast<LPCTSTR>(record.text),
                                        static_cast<LPCTSTR>(record.text) + record.text.GetLength(),
                                        [](wchar_t ch) { return std::iswdigit(ch) != 0; });
        // An empty text or one like "none" has no digit and gives -1 instead of midnight's 0.
        const int minutes = digits ? ParseTimeOfDay(record.text) : -1;
        // An unreadable entry is cleared from the cell, and -1 is stored as the distance, so the
        // typed text doesn't stay visible beside a value it didn't set.
        if (minutes < 0)
            m_tree.SetItemText(record.item, values::kValueColumn, CString());
        school.SetPropertyValue(CObjProperty(kPropMinutesFromHome, CObjPropertyValue(minutes < 0 ? -1 : minutes)));
    } else if (ownerId == kPropSchoolOnline) {
        Doc()->SetOnlineMode(data);
    } else {
        // Covers the departments and the plain text settings, both stored from the cell's text.
        school.SetPropertyValue(CObjProperty(ownerId, CObjPropertyValue(record.text)));
    }
    return true;
}

// Opens the values as an editable table with a small nested tree below it for the multiple
// selection check box. The table is filled from the stored text each time, so edits that were
// never stored do not reappear.
void CVantorBarMiniProperties::BuildPossibleValuesEditor(CCtrlTree& dropTree, CObjPropertyInfo& definition)
{
    const CDataObjStrs values = possible_values::Parse(definition.m_strPossibleValues);
    possible_values::FillTable(m_possibleValuesTree, values);
    if (m_multipleSelectionTree.GetColumnCount() == 0) {
        m_multipleSelectionTree.AddColumn(0, CString(), 0, 100);
        // The phrase number is both the caption and the data of the entry, and the data is how its
        // row is found again below.
        m_multipleSelectionTree.InsertItem(static_cast<int>(kMultipleSelectionPhrase), nullptr, nullptr, nullptr, false)
            ->GetItem()
            .SetData(kMultipleSelectionPhrase);
    }
    dropTree.SetDataTree(&m_possibleValuesTree, true, false, true);
    dropTree.m_bFullRowMode = false;
    dropTree.m_bSortable = true;
    dropTree.ShowSubTree(true, &m_multipleSelectionTree, 0, 0);
    if (CCtrlTree* const nested = dropTree.GetSubTree()) {
        // The nested tree exists only after ShowSubTree has run, so the check box is set last,
        // from the values just parsed.
        const HTREEITEM multiple = nested->FindItemByData(kMultipleSelectionPhrase, TVI_ROOT, false);
        nested->SetItemCheckBox(multiple, true, possible_values::IsMultiple(values), false);
    }
    dropTree.RefreshLayout();
}

// Combines the table's rows with the state of the check box; without a nested tree, multiple
// selection counts as off. The rows come from the shared table, so it must belong to this
// drop-down when this is called.
CDataObjStrs CVantorBarMiniProperties::ReadPossibleValues(CCtrlTree& dropTree, const CDataObjStrs& values)
{
    const CCtrlTree* const nested = dropTree.GetSubTree();
    return possible_values::ReadTable(m_possibleValuesTree, values, nested != nullptr && nested->GetCheck(TVI_ROOT));
}

void CVantorBarMiniProperties::StorePossibleValues(CCtrlTree& dropTree, CObjPropertyInfo& definition)
{
    // The values stored so far are handed in with the table, and the result replaces the
    // definition's text as a whole.
    const CDataObjStrs values = ReadPossibleValues(dropTree, possible_values::Parse(definition.m_strPossibleValues));
    const CString stored = possible_values::StorageText(values);
    definition.SetPropertyValue(CObjProperty(kPropPossibleValues, CObjPropertyValue(stored)));
}

// GrowAfterEdit decides whether the edit calls for a further row; null means that none was added
// and nothing more is to be done.
void CVantorBarMiniProperties::OnPossibleValueEdited(CCtrlTree& dropTree, CDataTreeNode* row, int column)
{
    CDataTreeNode* const added = possible_values::GrowAfterEdit(m_possibleValuesTree, row, column);
    if (added == nullptr)
        return;
    // The layout must know the new row before it can be scrolled into view or edited.
    dropTree.RefreshLayout();
    dropTree.EnsureVisible(added, false);
    // Values are typed one after another.
    if (GetKeyState(VK_RETURN) < 0)
        dropTree.EditItem(added, possible_values::kValueColumn, false, 0);
}

// Reports from other drop-downs are ignored; the possible values table is the one that grows while
// it is edited.
void CVantorBarMiniProperties::OnItemEdited(CCtrlTree* control, CDataTreeNode* item, int column)
{
    if (control != nullptr && control->GetDataTree() == &m_possibleValuesTree)
        OnPossibleValueEdited(*control, item, column);
}

// Supplies the closed drop-down's text for the possible values table, and leaves all other trees
// to the base class.
bool CVantorBarMiniProperties::GetChoicesText(CCtrlTree* control, CDataTree* model, const CCtrlTreeChoices& choices,
                                              int summaryMode, CString& text)
{
    if (model != &m_possibleValuesTree || control == nullptr)
        return CDataTreeOwner::GetChoicesText(control, model, choices, summaryMode, text);
    // Reads the table as it stands, including edits not stored yet, and starts from an empty list
    // because the definition isn't known here. Nothing is saved by this.
    text = possible_values::DisplayText(ReadPossibleValues(*control, CDataObjStrs()));
    return true;
}
