// The rows of the institution's own settings, of a vocabulary entry and of a property definition, as
// the objects tree's institution, vocabulary and properties pages hand them in: a setting with its
// explanation, a phrase with its icon and its switch, and a definition's caption, switch, widths,
// possible values and the collection settings that belong to it.
#include "views/panes/properties/VantorBarMiniProperties.h"

#include "controls/tree/CtrlTreeEditKinds.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "graphics/GrfxUiMetrics.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjPropertyInfos.h"
#include "model/Objs.h"
#include "model/dates/TimeOfDayText.h"
#include "model/institution/ObjSchool.h"
#include "views/panes/model/VantorPossibleValues.h"
#include "views/panes/properties/VantorPropertyRowValues.h"
#include "views/panes/properties/VantorSchoolOwner.h"
#include "views/panes/properties/VantorSchoolRows.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <array>

namespace values = property_row_values;

namespace {

// Fills the pane's tree with the rows for the current selection of the institution, vocabulary or
// definitions page. ShowSchoolRows clears the tree, resolves the selection through
// CVantorSchoolOwner and picks one of three row builders by tab kind. The builders add their value
// rows through AddSchoolRow, which puts an id into the row's item data: a property id, a phrase
// number, or 0 for the institution's main setting. Some rows also carry the collection or
// definition they belong to. The editing code reads both back to decide what an edit changes, so
// ids and attached objects must keep matching it.
constexpr UINT kInformationIcon = 3466;
constexpr UINT kCustomOrderPhrase = 6465;
constexpr UINT kColumnWidthPhrase = 5301;
constexpr UINT kPerTermPhrase = 5906;
constexpr UINT kPerCellPhrase = 6203;
constexpr UINT kDistancePhrase = 6426;
constexpr UINT kAbbreviatedPhrase = 5909;
constexpr UINT kIconPhrase = 3405;
constexpr UINT kPhrasePhrase = 5922;
constexpr UINT kCustomPropertyTip = 6169;
constexpr UINT kExtracurricularPhrase = 6519;
constexpr UINT kNotForSchedulingPhrase = 6567;
constexpr int kIconSizeClass = 2;
constexpr int kInformationSpan = 3;

// The properties of a schema row that a column width row never offers for a resource.
constexpr std::array kNoWidthRows{kPropId, kPropDeleted, 174, kPropName, kPropColor};
// Definitions that get the quantity-sum row in AddDefinitionRows; all but kPropTotalPlannedQty and
// kPropQuantityText get two further rows there.
constexpr std::array kAmountRows{kPropTotalPlannedQty, kPropScheduled, kPropUnscheduled, kPropQuantityText,
                                 kPropActivityScheduled, kPropActivityUnscheduled};

// Both ends count as resource rows. The test and the offsets taken from kPropActivityTeachers rely
// on these ids being consecutive.
bool IsResourceRow(int propId)
{
    return propId >= kPropActivityTeachers && propId <= kPropActivitySubjects;
}

// The activities' per-cell setting of a resource row.
int PerCellProperty(int propId)
{
    // Maps by offset, so each per-cell range must keep the order of the range it mirrors:
    // kPropActivityTeachers + 2 gives kPropFirstPerCell + 2. Any id that is no resource row is
    // measured from kPropMainTeachers, so callers must pass an id from one of the two ranges.
    return IsResourceRow(propId) ? kPropFirstPerCell + propId - kPropActivityTeachers
                                 : kPropFirstRolePerCell + propId - kPropMainTeachers;
}

}  // namespace

// Rebuilds the pane from scratch. Without a school or a selected row the tree simply stays empty.
void CVantorBarMiniProperties::ShowSchoolRows(int tabKind, CSchedSelectionItem* ownerItem)
{
    if (m_tree.m_hWnd == nullptr)
        return;
    // An open editor belongs to a row that ClearRows is about to remove, so it is ended first.
    EndEdit();
    // The previous redraw state is kept and drawing is turned back on below only if it was on, so
    // a caller that had already switched it off keeps it off.
    const int redraw = m_tree.SetRedraw(0);
    ClearRows();
    CObjSchool* const school = Doc() != nullptr ? Doc()->GetSchool() : nullptr;
    if (school != nullptr) {
        const CVantorSchoolOwner owner(*school, tabKind, ownerItem);
        if (owner.GetRow() != nullptr) {
            if (tabKind == kKindInstitution)
                AddInstitutionRows(*school, owner);
            else if (tabKind == kKindVocabulary && owner.GetId() != 0)
                AddVocabularyEntryRows(static_cast<UINT>(owner.GetId()));
            else if (tabKind == kKindPropertyInfo && owner.GetInfo() != nullptr)
                AddDefinitionRows(*school, *owner.GetCollection(), *owner.GetInfo());
        }
    }
    if (redraw != 0)
        m_tree.SetRedraw(redraw);
    m_tree.RefreshLayout();
}

// Appends one row with its value and edit kind; a null parent means top level. The data passed
// here is what ApplySchoolEdit later receives as the row's id, so it decides where an edit is
// stored. With kEditNone no edit kind is set.
HTREEITEM CVantorBarMiniProperties::AddSchoolRow(const CDataStringID& caption, const CString& value, DWORD data,
                                                 int editKind, HTREEITEM parent)
{
    const HTREEITEM row = m_tree.InsertItem(caption, parent != nullptr ? parent : TVI_ROOT, TVI_LAST);
    m_tree.SetItemText(row, values::kValueColumn, value);
    m_tree.SetItemData(row, data);
    if (editKind != kEditNone)
        m_tree.SetItemEditKind(row, values::kValueColumn, editKind);
    return row;
}

// Adds a disabled explanation line that spans the columns. An empty text adds nothing, so callers
// can pass a missing tip without checking it.
void CVantorBarMiniProperties::AddInformationRow(const CString& text)
{
    if (text.IsEmpty())
        return;
    const HTREEITEM row = m_tree.InsertItem(text, TVI_ROOT, TVI_LAST);
    m_tree.SetItemSpan(row, 0, kInformationSpan);
    // The icon is two size classes below the interface's, but never below 1: class 4 gives 2,
    // while class 2 would give 0 and is raised to 1.
    CGrfxImage icon = GetPhraseImage(kInformationIcon, std::max(1, UiIconSizeClass - 2));
    icon.SetTinted(true);
    CCtrlTree::SetItemImage(row, icon);
    // The last argument is the index of the last column, for example 2 in a tree of three columns.
    m_tree.SetItemDisabled(row, 0, true, m_tree.GetColumnCount() - 1);
    m_tree.SetItemAutoSpan(row, true);
    m_tree.SetItemCheckBox(row, false, false, false);
}

// Shows the selected setting with the caption, value and bold state of its row on the institution
// page, followed by its tip. The main row carries 0 as data because ApplyInstitutionEdit
// identifies it by the owner's id; the distance row below carries its own property id to be told
// apart from it.
void CVantorBarMiniProperties::AddInstitutionRows(CObjSchool& school, const CVantorSchoolOwner& owner)
{
    const int id = owner.GetId();
    const CDataTreeItem& setting = owner.GetRow()->GetItem();
    // Departments are picked from a list only while the vocabulary's department list has text;
    // otherwise they are typed like any other text setting.
    const bool choice = id == kPropSchoolType || id == kPropSchoolOnline
        || (id == kPropDepartments && !school.m_vocabulary.GetPhraseText(school_rows::kDepartmentList).IsEmpty());
    const HTREEITEM row = AddSchoolRow(setting.GetText(), setting.GetCellText(1), 0,
                                       choice ? kEditTreeChoice : kEditText, nullptr);
    if (setting.IsCellBold(0)) {
        m_tree.SetItemBold(row, 0, true);
        m_tree.SetItemBold(row, values::kValueColumn, true);
    }
    const CObjs* const schema = school.GetObjs(kKindInstitution);
    // Yields an empty text when the institution schema or the definition is missing, and
    // AddInformationRow then leaves the line out.
    const auto tipOf = [schema](int propId) {
        const CObjPropertyInfo* const info = schema != nullptr ? schema->m_infos.Find(propId) : nullptr;
        return info != nullptr ? info->m_tip.GetText() : CString();
    };
    AddInformationRow(tipOf(id));
    // The distance from home is offered for just one of the online modes, so a change of mode can
    // add or remove this row at the next rebuild.
    if (id == kPropSchoolOnline && school.m_online == school_rows::kOnlineWithDistance) {
        AddSchoolRow(static_cast<int>(kDistancePhrase), FormatDuration(school.m_minutesFromHome, false),
                     kPropMinutesFromHome, kEditDuration, nullptr);
        AddInformationRow(tipOf(kPropMinutesFromHome));
    }
}

// Shows the phrase and, where one exists, its abbreviation, which is a phrase of its own at a
// fixed distance from the first. With an offset of 1, phrase 500 also gets a row for 501. A
// negative offset works too, since unsigned addition wraps: 500 plus -1 gives 499.
void CVantorBarMiniProperties::AddVocabularyEntryRows(UINT phraseId)
{
    AddVocabularyRow(phraseId, CString(), 0);
    if (const int offset = AbbreviationOffset(phraseId))
        AddVocabularyRow(phraseId + static_cast<UINT>(offset), GetPhrase(kAbbreviatedPhrase), 0);
}

// Adds the row of one phrase and then calls itself for the icon and the switch that belong to it.
// The caption is chosen in this order: the switch caption, the icon caption, the text passed in,
// and last the general phrase caption.
void CVantorBarMiniProperties::AddVocabularyRow(UINT phraseId, const CString& text, UINT switchPhrase)
{
    // Nonzero when the phrase is itself an icon entry, whose value is shown as an image key
    // instead of wording.
    const UINT kindName = LookupPairTable(phraseId);
    CString caption = text;
    if (switchPhrase != 0)
        caption = GetPhrase(school_rows::kEnabled);
    else if (kindName != 0)
        caption = GetPhrase(kIconPhrase);
    else if (caption.IsEmpty())
        caption = GetPhrase(kPhrasePhrase);
    // A switch row stores the switch's own phrase, so that an edit of it never touches the wording.
    const HTREEITEM row = AddSchoolRow(caption, GetPhrase(phraseId), switchPhrase != 0 ? switchPhrase : phraseId,
                                       kEditText, nullptr);
    if (kindName != 0) {
        // The key text replaces the phrase set above. BuildSchoolChoices hands this cell text to
        // BuildIconChoices when the list opens.
        m_tree.SetItemText(row, values::kValueColumn, GetPhraseImage(kindName, kIconSizeClass).GetKeyText());
        m_tree.SetItemEditKind(row, values::kValueColumn, kEditChoices);
        m_tree.SetImageSize(kIconSizeClass);
    } else if (switchPhrase != 0) {
        m_tree.SetItemEditKind(row, values::kValueColumn, kEditTreeChoice);
        CObjSchool* const school = Doc()->GetSchool();
        // The switch's value is looked up as the data of an entry in the severity tree, and that
        // entry's text is shown. A value without an entry leaves the cell empty.
        const CDataTreeNode* const state = school->GetTrees().m_severity.FindItemByData(
            static_cast<DWORD>(school->IsSwitchOn(phraseId)), nullptr, false);
        m_tree.SetItemText(row, values::kValueColumn, state != nullptr ? state->GetItem().GetText() : CString());
        // Returning here ends the recursion: the switch row was requested with the same phraseId,
        // so going on would request it again.
        return;
    }
    // The icon's row is added below this one, and this phrase's own row is then set bold as the
    // heading of the pair.
    if (const UINT icon = LookupPairTableKey(phraseId)) {
        AddVocabularyRow(icon, CString(), 0);
        m_tree.SetItemBold(row, 0, true);
        m_tree.SetItemBold(row, values::kValueColumn, true);
    }
    if (GetKindSwitchPhrase(phraseId) != 0)
        AddVocabularyRow(phraseId, CString(), GetKindSwitchPhrase(phraseId));
}

// Builds the rows in display order: name, switch, widths, then the settings that depend on the
// property's id, and the explanation last. Settings of a whole collection are shown under the
// definition they affect, although they are stored in the collection.
void CVantorBarMiniProperties::AddDefinitionRows(CObjSchool& school, CObjs& collection, CObjPropertyInfo& info)
{
    const int id = info.GetPropertyId();
    // A caption taken from the vocabulary is shown but can't be edited here.
    const HTREEITEM name = AddSchoolRow(static_cast<int>(kNamePhrase), info.GetCaption().GetText(), kPropName,
                                        info.HasVocabularyCaption() ? kEditNone : kEditText, nullptr);
    m_tree.SetItemBold(name, 0, true);
    m_tree.SetItemBold(name, values::kValueColumn, true);
    // The id, name and colour properties and those marked as always enabled get no switch.
    if (id != kPropId && id != kPropName && id != kPropColor && !info.m_bAlwaysEnabled) {
        const UINT enabled = info.m_bEnabled ? school_rows::kYes : school_rows::kNo;
        AddSchoolRow(static_cast<int>(school_rows::kEnabled), GetPhrase(enabled), kPropEnabled, kEditTreeChoice,
                     nullptr);
    }
    if (id != kPropColor && collection.m_nItemKind != kKindCell)
        AddColumnWidthRows(school, info);

    if (std::ranges::find(kAmountRows, id) != kAmountRows.end()) {
        AddCollectionRow(collection, kPropQtySum);
        // The planned total and the quantity text stop at the sum row; the other four amounts also
        // get the time sum and the cell setting.
        if (id != kPropTotalPlannedQty && id != kPropQuantityText) {
            AddCollectionRow(collection, kPropTimeQtySum);
            AddCollectionRow(collection, kPropQtyCells);
        }
    }
    if (id == kPropName && !school.IsPropertyUsed(collection.m_nItemKind, kPropName, true)) {
        // Any order other than short name or custom is shown as sorting by name.
        const UINT order = collection.m_nSortBy == CObjs::kSortByShortName ? kCodePhrase
            : collection.m_nSortBy == CObjs::kSortCustom                   ? kCustomOrderPhrase
                                                                            : kNamePhrase;
        AddSchoolRow(static_cast<int>(kSortByPhrase), GetPhrase(order), kPropSortBy, kEditTreeChoice, nullptr);
    }
    if (id == kPropStudentSubjects)
        AddCollectionRow(collection, kPropSubjectsPerTerm, static_cast<int>(kPerTermPhrase));
    // The per-cell setting belongs to the activities, whichever collection the definition comes
    // from. AddCollectionRow attaches the activities to the row, so that the edit reaches them and
    // not the owner's collection.
    if (IsResourceRow(id) || (id >= kPropMainTeachers && id <= kPropObservers))
        if (CObjs* const activities = school.GetObjs(kKindActivity))
            AddCollectionRow(*activities, PerCellProperty(id), static_cast<int>(kPerCellPhrase));
    if (collection.m_nItemKind == kKindCell) {
        const CString modes = info.m_modes.Format(&GetModesTree(), false, false);
        const HTREEITEM row = AddSchoolRow(static_cast<int>(school_rows::kMode), modes, kPropModes, kEditTreeChoice,
                                           nullptr);
        m_tree.SetItemObject(row, &info);
    }
    // Extra properties get this row even while they have no values, so that the first ones can be
    // entered. Built-in properties get it only if they already have some.
    if (!info.m_strPossibleValues.IsEmpty() || id >= kPropFirstExtra)
        AddPossibleValuesRows(info);
    if (id == kPropSetType)
        AddCollectionRow(collection, kPropDefaultSetType);
    if (id == kPropGroupStudents || id == kPropGroupTeachers)
        AddCollectionRow(collection, id == kPropGroupStudents ? kPropStudentsMode : kPropTeachersMode);
    AddInformationRow(id >= kPropFirstExtra ? GetPhrase(kCustomPropertyTip) : info.m_tip.GetText());
}

// Adds the definition's own width and, for a resource row, one child row per visible property of
// that resource. ApplyDefinitionEdit recognises the children by their parent's kPropColWidth, so
// they must stay directly below this row.
void CVantorBarMiniProperties::AddColumnWidthRows(CObjSchool& school, CObjPropertyInfo& info)
{
    // The parent shows the width kept under kPropName, an id that kNoWidthRows keeps out of the
    // children.
    const HTREEITEM row = AddSchoolRow(static_cast<int>(kColumnWidthPhrase), info.GetColWidthText(kPropName),
                                       kPropColWidth, kEditText, nullptr);
    const int id = info.GetPropertyId();
    // The offset serves directly as the collection's kind: kPropActivityTeachers gives kind 0, the
    // next id kind 1. Both numberings must therefore keep the same order.
    const CObjs* const shown = IsResourceRow(id) ? school.GetObjs(id - kPropActivityTeachers) : nullptr;
    if (shown == nullptr)
        return;
    for (int index = 0; index < shown->m_infos.GetCount(); ++index) {
        const CObjPropertyInfo& child = *shown->m_infos.GetAt(index);
        const int childId = child.GetPropertyId();
        if (child.m_deleted || child.m_bHidden || !child.m_bEnabled || child.m_bExcluded
            || std::ranges::find(kNoWidthRows, childId) != kNoWidthRows.end())
            continue;
        AddSchoolRow(child.GetCaption(), info.GetColWidthText(childId), static_cast<DWORD>(childId), kEditText,
                     row);
    }
    // The row was just created, so the expanded state is applied again after each rebuild.
    if (IsRowExpanded(kPropColWidth, nullptr))
        m_tree.Expand(row, CCtrlTree::kExpand, false, false, false);
}

// Adds the row of one collection setting. A caption of 0 takes the one from the setting's
// definition, and a setting without a definition gets no row.
void CVantorBarMiniProperties::AddCollectionRow(CObjs& collection, int propId, int caption)
{
    const CObjPropertyInfo* const info = FindCollectionInfo(propId);
    if (info == nullptr)
        return;
    // Flags are shown as yes or no; other settings show the matching entry of their choice tree,
    // or an empty cell if there is no tree or no match.
    const bool flag = GetPropertyValueType(propId) == PROP_TYPE_BOOL;
    CString text;
    if (flag) {
        text = GetPhrase(values::FlagOf(collection, propId) ? school_rows::kYes : school_rows::kNo);
    } else if (info->m_pChoices != nullptr) {
        const auto value = static_cast<DWORD>(values::IntOf(collection, propId));
        if (const CDataTreeNode* const entry = info->m_pChoices->FindItemByData(value, nullptr, true))
            text = entry->GetItem().GetText();
    }
    const HTREEITEM row = AddSchoolRow(caption != 0 ? CDataStringID(caption) : info->GetCaption(), text,
                                       static_cast<DWORD>(propId), flag ? kEditYesNo : kEditTreeChoice, nullptr);
    // Lets the edit find the collection whose value is shown, which need not be the one selected
    // in the pane.
    m_tree.SetItemObject(row, &collection);
}

// Collection settings are described by the schema of kKindCollection. The document and its school
// must exist here; the callers reach this after checking both.
const CObjPropertyInfo* CVantorBarMiniProperties::FindCollectionInfo(int propId) const
{
    const CObjs* const settings = Doc()->GetSchool()->GetObjs(kKindCollection);
    return settings != nullptr ? settings->m_infos.Find(propId) : nullptr;
}

void CVantorBarMiniProperties::AddPossibleValuesRows(CObjPropertyInfo& info)
{
    const HTREEITEM row = AddSchoolRow(static_cast<int>(kPossibleValuesPhrase),
                                       possible_values::DisplayText(possible_values::Parse(info.m_strPossibleValues)),
                                       kPropPossibleValues, kEditTreeChoice, nullptr);
    m_tree.SetItemObject(row, &info);
    // The two child rows carry phrase numbers as data, not property ids, so their edits change the
    // vocabulary and leave the definition alone.
    if (info.GetPropertyId() == kPropActivityTypes) {
        AddSchoolRow(static_cast<int>(kExtracurricularPhrase), GetPhrase(school_rows::kExtracurricularTypes),
                     school_rows::kExtracurricularTypes, kEditText, row);
        AddSchoolRow(GetPhrase(kNotForSchedulingPhrase), GetPhrase(school_rows::kNotForSchedulingTypes),
                     school_rows::kNotForSchedulingTypes, kEditText, row);
    }
    if (IsRowExpanded(kPropPossibleValues, nullptr))
        m_tree.Expand(row, CCtrlTree::kExpand, false, false, false);
}
