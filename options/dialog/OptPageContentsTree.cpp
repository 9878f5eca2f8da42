// The Contents page's tree: the sections of the current type's record, an object row per kind a cell
// shows, a property row per property with its detail rows, and the switches of the record.

#include "options/dialog/OptPageContents.h"

#include "controls/tree/CtrlTreeEditKinds.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "options/Opts.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kKindObjectTitle = 31;
// Property ids from here up are the user's own. They pass the kActivityProperties filter, and
// AddDetailRows offers a colour effect row for them alone.
constexpr int kFirstCustomProperty = 298;
constexpr int kValueTypeObjectList = 39;

constexpr UINT kPhrasePleaseChoose = 3748;
constexpr UINT kPhraseResource = 2620;
constexpr UINT kPhraseValue = 3891;
constexpr UINT kPhraseCopy = 3925;
constexpr UINT kPhraseNamePrompt = 1772;

constexpr int kLinkColumn = 2;

// The kinds of the lesson cell, before sorting.
constexpr std::array<int, 11> kCellKinds = {kKindSubject, kKindGroup, kKindTeacher, kKindStudent, kKindRoom,
    kKindStartRoom, kKindEndRoom, kKindEquipment, kKindActivity, kKindSet, kKindCell};
// The built-in properties that activities and sets offer.
constexpr std::array<int, 13> kActivityProperties = {40, 80, 88, 127, 246, 250, 257, 274, 287, 288, 289, 291, 292};

UINT KindPhrase(int kind)
{
    switch (kind) {
    case kKindTeacher: return 2577;
    case kKindGroup: return 2575;
    case kKindRoom: return 2581;
    case kKindEquipment: return 2505;
    case kKindStudent: return 3441;
    case kKindSubject: return 2576;
    case kKindActivity: return 3842;
    case kKindSet: return 3877;
    case kKindDay: return 3615;
    case kKindPeriod: return 3616;
    case kKindCell: return 3881;
    case kKindObjectTitle: return kPhraseResource;
    case kKindStartRoom: return 5562;
    case kKindEndRoom: return 5563;
    default: return 0;
    }
}

// The kind whose schema lists the properties of a format's kind.
int SchemaKind(int kind)
{
    // Start and end rooms are rooms in a special role, so the schema lookup, the in-use test and
    // the count caption treat them as plain rooms; a start room is thus offered whenever rooms
    // are.
    switch (kind) {
    case kKindStartRoom:
    case kKindEndRoom: return kKindRoom;
    case kKindGroupStudents: return kKindStudent;
    default: return kind;
    }
}

CObjSchool* CurrentSchool()
{
    CVantorDoc* const document = GetCurrentDoc();
    return document != nullptr ? document->GetSchool() : nullptr;
}

// Points into the collection's own property list rather than copying it. Null means there is no
// school or no collection for the kind, and callers take that as a kind without schema properties.
const CObjPropertyInfos* SchemaOf(int kind)
{
    CObjSchool* const school = CurrentSchool();
    CObjs* const objects = school != nullptr ? school->GetObjs(SchemaKind(kind)) : nullptr;
    return objects != nullptr ? &objects->m_infos : nullptr;
}

// Looks for one period that is not deleted. Deleted objects can still be in the array, so a
// non-empty collection alone proves nothing: three deleted periods still give false.
bool HasPeriods()
{
    CObjSchool* const school = CurrentSchool();
    CObjs* const periods = school != nullptr ? school->GetObjs(kKindPeriod) : nullptr;
    if (periods == nullptr)
        return false;
    CArray<CObj*> all;
    periods->GetObjArray(all);
    for (INT_PTR index = 0; index < all.GetSize(); ++index)
        if (!all[index]->IsDeleted())
            return true;
    return false;
}

// The cell and the object title belong to no optional kind and count as in use; so does any kind
// while there is no school to ask.
bool IsKindInUse(int kind)
{
    CObjSchool* const school = CurrentSchool();
    if (school == nullptr || kind == kKindCell || kind == kKindObjectTitle)
        return true;
    return school->IsKindUsed(SchemaKind(kind));
}

}  // namespace

// Turns a stored value back into the text its drop list shows, by finding the entry with that item
// data. A value without an entry gives an empty string, which leaves the cell blank.
CString COptPageContents::ChoiceText(CDataTree& list, int value)
{
    const CDataTreeNode* const entry = list.FindItemByData(static_cast<DWORD>(value), TVI_ROOT, false);
    return entry != nullptr ? entry->GetItem().GetText() : CString();
}

namespace {

void AddChoice(CDataTree& list, const CString& text, DWORD data)
{
    list.InsertItem(text, TVI_ROOT, TVI_LAST, nullptr, false)->GetItem().SetData(data);
}

// Resources in the institution's order; other kinds by how much they hold.
int CompareObjectRows(CDataTree& model, CDataTreeNode* a, CDataTreeNode* b, int, bool ascending)
{
    // The comparator is a free function, so it reaches the page through the model's owner. Without
    // a page both kinds become -1 and the rows are compared by child count.
    auto* const page = dynamic_cast<COptPageContents*>(model.GetOwner());
    const int first = page != nullptr ? page->KindOfRow(a) : -1;
    const int second = page != nullptr ? page->KindOfRow(b) : -1;
    int order = 0;
    // Two resources compare by their order numbers, read from phrases 230 and up by kind. If kinds
    // 0 and 1 have the numbers 4 and 2, order is 2 and kind 1 goes first when ascending. A
    // resource against another kind of row is compared by child count.
    if (first >= 0 && first <= kKindLastResource && second >= 0 && second <= kKindLastResource)
        order = GetPhraseInt(230 + first) - GetPhraseInt(230 + second);
    else
        order = a->GetChildCount() - b->GetChildCount();
    return ascending ? order : -order;
}

}  // namespace

// Positions count through a 3 by 3 grid, row by row from the top. Position 5 is row 5 / 3 = 1 and
// column 5 % 3 = 2, so "Center - Right"; under a right-to-left language column 2 becomes 0 and the
// text "Center - Left". Values outside 0 to 8 give an empty text.
CString COptPageContents::GetPositionText(int position)
{
    static constexpr std::array<const wchar_t*, 3> kRows = {L"Top", L"Center", L"Bottom"};
    static constexpr std::array<const wchar_t*, 3> kColumns = {L"Left", L"Center", L"Right"};
    if (position < 0 || position >= 9)
        return CString();
    int column = position % 3;
    if (g_bRightToLeft && column != 1)
        column = 2 - column;
    return CString(kRows[static_cast<std::size_t>(position / 3)]) + L" - " + kColumns[static_cast<std::size_t>(column)];
}

// Fills the four lists once. FillRows calls this on every rebuild, and the first test relies on
// m_positions being filled together with the other three. It has to run before rows are added,
// because AddColorRow and AddDetailRows read m_colorEffects for their texts.
void COptPageContents::FillChoiceLists()
{
    if (m_positions.GetRoot()->GetFirstChild() != nullptr)
        return;
    for (CDataTree* list : {&m_positions, &m_angles, &m_colorEffects, &m_wordWraps})
        list->AddColumn(kPropName, CDataStringID(static_cast<int>(kPhrasePleaseChoose), L":"), 0, 100);
    for (int position = 0; position < 9; ++position)
        AddChoice(m_positions, GetPositionText(position), static_cast<DWORD>(position));
    for (const int angle : {0, 90, 270}) {
        CString text;
        text.Format(L"%d\u00B0", angle);
        AddChoice(m_angles, text, static_cast<DWORD>(angle));
    }
    // The numbers are the values kept in m_colorEffect, so entries may be moved or reworded, but
    // renumbering them would change what existing formats mean.
    AddChoice(m_colorEffects, L"Cell Background", 0);
    AddChoice(m_colorEffects, L"Text Background", 1);
    AddChoice(m_colorEffects, L"None", 2);
    AddChoice(m_wordWraps, L"Yes", 1);
    AddChoice(m_wordWraps, L"Yes; Each word in a new line", 2);
    AddChoice(m_wordWraps, L"No", 0);
}

// The node doubles as the HTREEITEM the control works with, which is why it can also be the key of
// m_rowFormats. code tells what the row edits; group headings pass 0.
HTREEITEM COptPageContents::AddRow(HTREEITEM parent, const CDataStringID& caption, DWORD code)
{
    CDataTreeNode* const node = m_rows.InsertItem(caption, parent, TVI_LAST, nullptr, false);
    node->GetItem().SetData(code);
    return node;
}

void COptPageContents::SetCheckBox(HTREEITEM item, bool checked)
{
    m_tree.SetItemCheckBox(item, true, checked, false);
}

void COptPageContents::SetValue(HTREEITEM item, const CString& text)
{
    m_tree.SetItemText(item, kValueColumn, text, true);
}

HTREEITEM COptPageContents::AddSection(UINT phrase, DWORD code)
{
    CDataStringID caption(static_cast<int>(phrase));
    if (m_objectType != COptViewSettings::kFirstType)
        caption = CDataStringID(static_cast<int>(phrase), L" (", GetPhrase(KindPhrase(m_objectType)), L")");
    const HTREEITEM section = AddRow(TVI_ROOT, caption, code);
    m_tree.SetItemBold(section, 0, true);
    if (m_objectType != COptViewSettings::kFirstType) {
        m_tree.SetItemText(section, kLinkColumn, GetPhrase(kPhraseCopy));
        m_tree.SetItemLinkButton(section, kLinkColumn, true);
    }
    return section;
}

// checked is an int because not every switch is a plain flag: canceledCells holds a mode, and any
// mode but 0 shows as ticked.
HTREEITEM COptPageContents::AddSwitchRow(HTREEITEM parent, UINT phrase, DWORD code, int checked)
{
    const HTREEITEM row = AddRow(parent, static_cast<int>(phrase), code);
    SetCheckBox(row, checked != 0);
    return row;
}

void COptPageContents::FillRows()
{
    FillChoiceLists();
    m_rows.ClearAll(false);
    m_rows.RemoveAllColumns();
    // The maps are keyed by nodes of the tree just cleared, or hold them, so they have to be
    // emptied with it; a stale entry would refer to a row that is gone.
    m_rowFormats.clear();
    m_rowsByCode.clear();
    m_rowsByKey.clear();
    m_sampleTexts.RemoveAll();
    m_rows.AddColumn(kPropName, static_cast<int>(kPhraseResource), 0, -1, 60);
    m_rows.AddColumn(0, static_cast<int>(kPhraseValue), 0, -1, 40);
    m_rows.AddColumn(0, CDataStringID(), 0, 24);
    // The control gets the model before the rows go in, because the helpers set check boxes, texts
    // and edit kinds through m_tree and not through m_rows.
    m_tree.SetDataTree(&m_rows, true, true, true);

    if (m_context == kScreen && m_options != nullptr) {
        const COptView* const set = m_options->GetActiveView(COptView::kTypeTimetable);
        if (set != nullptr && set != &m_options->GetView(0)) {
            const HTREEITEM name = AddRow(TVI_ROOT, CDataStringID(static_cast<int>(kPhraseNamePrompt), L":"), kRowName);
            SetValue(name, set->m_name);
            m_tree.SetItemEditKind(name, kValueColumn, kEditText);
        }
    }
    COptCellSettings& record = CurrentRecord();
    if (m_objectType != COptViewSettings::kFirstType) {
        const HTREEITEM same = AddRow(TVI_ROOT, L"Same as default settings", kRowSameAsDefault);
        SetCheckBox(same, record.m_switches.sameAsDefault != 0);
        m_tree.SetItemBold(same, 0, record.m_switches.sameAsDefault != 0);
        // With the switch on, the type has no settings of its own to edit, so the tree ends here
        // without sections and m_rowFormats stays empty.
        if (record.m_switches.sameAsDefault != 0)
            return;
    }

    const HTREEITEM scheduled = AddSection(5253, kRowScheduledCell);
    // Rows keep the addresses of formats reached through this record, so the record has to outlive
    // them; moving to another record calls for a new FillRows.
    COptFormatTextCell& cell = record.GetFormat(COptCellSettings::kKeyCell);
    for (const int kind : kCellKinds)
        AddObjectRow(cell, kind, scheduled);
    // Sorting waits until the object rows have their property rows, since CompareObjectRows counts
    // children. The title section below is not sorted and keeps the order it is built in.
    m_rows.SortItems(0, static_cast<CDataTreeNode*>(scheduled), &CompareObjectRows, false, true, true, nullptr);

    const HTREEITEM title = AddSection(5254, kRowTitleCell);
    const int titleKind = m_objectType == COptViewSettings::kFirstType ? kKindObjectTitle : m_objectType;
    AddObjectRow(record.GetFormat(COptCellSettings::kKeyObjectTitle), titleKind, title);
    AddObjectRow(record.GetFormat(COptCellSettings::kKeyDay), kKindDay, title);
    AddObjectRow(record.GetFormat(COptCellSettings::kKeyPeriod), kKindPeriod, title);

    AddOptionsSection();
    m_tree.Expand(scheduled, CCtrlTree::kExpand, false, false, false);
    m_tree.Expand(title, CCtrlTree::kExpand, false, false, false);
}

void COptPageContents::AddOptionsSection()
{
    const COptCellSwitches& switches = CurrentRecord().m_switches;
    const HTREEITEM options = AddSection(3325, kRowOptions);

    const HTREEITEM text = AddRow(options, 3406, 0);
    if (m_context != kPrintExport) {
        const HTREEITEM smallest = AddRow(text, CDataStringID(5256, L":"), kRowSmallestFont);
        SetCheckBox(smallest, switches.autoLowerGridFont != 0);
        // The size is kept in tenths: 80 shows as 8. While the switch is off the value cell stays
        // empty.
        if (switches.autoLowerGridFont != 0)
            m_tree.SetItemNumber(smallest, kValueColumn, switches.smallestFontSize / 10, CString());
        m_tree.SetItemEditKind(smallest, kValueColumn, kEditNumber);
    }
    AddSwitchRow(text, 6161, kRowForceAngle, switches.canForceAngle);

    const HTREEITEM cells = AddRow(options, 5294, 0);
    AddSwitchRow(cells, 5776, kRowMergeConsecutive, switches.mergeConsecutiveLessonCells);
    AddSwitchRow(cells, 6536, kRowMergeActivity, switches.mergeActivityCells);
    AddSwitchRow(cells, 5580, kRowMergeSet, switches.mergeSetCells);
    AddSwitchRow(cells, 6515, kRowMergeSubject, switches.mergeSubjectCells);
    CString extracurricular = GetPhrase(6516);
    if (!extracurricular.Trim().IsEmpty())
        AddSwitchRow(cells, 6518, kRowMergeExtracurricular, switches.mergeExtracurricularCells);

    const HTREEITEM resources = AddRow(options, 3606, 0);
    AddSwitchRow(resources, 5255, kRowHideSameName, switches.hideSameObjectName);
    // One row code covers two switches, one for print and export and one for the view, so code
    // that handles kRowHighlightMissing has to take the context into account as well.
    AddSwitchRow(resources, 6388, kRowHighlightMissing,
        m_context == kPrintExport ? switches.highlightMissing : switches.highlightMissingView);
    AddSwitchRow(resources, 6451, kRowGradient, switches.gradientColors);

    // The print and export dialog tells its changes switch to the page it hosts.
    bool changes = m_context == kPrintExport && m_printsChanges;
    if (m_context != kPrintExport) {
        CVantorAppThread* const thread = GetCurrentVantorAppThread();
        changes = thread != nullptr && thread->GetView() != nullptr &&
                  thread->GetView()->GetScheduleMode() == CVantorThreadView::kModeDailyChanges;
    }
    if (changes) {
        const HTREEITEM group = AddRow(options, 3863, 0);
        AddSwitchRow(group, 5727, kRowChangeStripes, switches.showChangeIndication);
        // The tick and the text come from the same number: 0 is unticked and blank, any other mode
        // is ticked and named by its entry in the options' choice tree.
        const HTREEITEM canceled = AddSwitchRow(group, 5830, kRowCanceledCells, switches.canceledCells);
        SetValue(canceled, CanceledCellsText(switches.canceledCells));
        m_tree.SetItemEditKind(canceled, kValueColumn, kEditTreeChoice);
    }
    m_tree.Expand(options, CCtrlTree::kExpand, false, false, true);
}

CString COptPageContents::CanceledCellsText(int mode) const
{
    if (m_options == nullptr || mode == 0)
        return CString();
    return ChoiceText(m_options->GetChoiceTree(), mode);
}

int COptPageContents::KindOfRow(const CDataTreeNode* node) const
{
    const auto found = m_rowFormats.find(node);
    return found != m_rowFormats.end() && found->second.object != nullptr ? found->second.object->m_kind : -1;
}

void COptPageContents::AddObjectRow(COptFormatTextCell& block, int kind, HTREEITEM parent)
{
    // A kind switched off keeps its formats, so that switching it on brings them back.
    if (!IsKindInUse(kind))
        return;
    COptFormatTextCellObj& object = block.GetTextCellFormat(kind);
    CDataStringID caption;
    if (kind == kKindPeriod && !HasPeriods())
        caption = 3878;
    else if (kind == kKindGroupStudents)
        caption = CDataStringID(2575, L" - ", GetPhrase(2486));
    else
        caption = static_cast<int>(KindPhrase(kind));
    const HTREEITEM row = AddRow(parent, caption, kRowObject);
    m_rowFormats[row] = RowFormats{&object, nullptr};
    AddPropertyRows(object, row);
    ShowObjectCheck(row, object);
}

// An object row has no switch of its own. Its tick and bold caption sum up whether some property
// is visible, so they need refreshing when a property's visibility changes.
void COptPageContents::ShowObjectCheck(HTREEITEM objectRow, const COptFormatTextCellObj& object)
{
    const bool visible = object.HasVisibleProperties();
    SetCheckBox(objectRow, visible);
    m_tree.SetItemBold(objectRow, 0, visible);
}

// The lesson cell uses a fixed list and then further entries of its schema, the title kind uses
// four fixed properties, and other kinds follow the schema's order. AddPropertyRow still filters
// what is passed to it from here.
void COptPageContents::AddPropertyRows(COptFormatTextCellObj& object, HTREEITEM row)
{
    const int kind = object.m_kind;
    const int viewKey = object.m_owner != nullptr ? object.m_owner->m_viewKey : COptCellSettings::kKeyCell;
    if (kind == kKindCell) {
        if (HasPeriods())
            AddPropertyRow(object, kPropCellPeriods, row);
        for (const int propId : {kPropCellStartTime, kPropCellEndTime, kPropCellLength, kPropCellSeqNum, kPropCellType,
                 kPropCellNote, kPropCellLink})
            AddPropertyRow(object, propId, row);
        if (const CObjPropertyInfos* const schema = SchemaOf(kKindCell)) {
            // Ids up to kPropCellLink are left to the fixed list above; adding them from the
            // schema as well could show a row twice.
            for (int index = 0; index < schema->GetCount(); ++index)
                if (schema->GetAt(index)->GetPropertyId() > kPropCellLink)
                    AddPropertyRow(object, schema->GetAt(index)->GetPropertyId(), row);
        }
        return;
    }
    if (kind == kKindObjectTitle) {
        for (const int propId : {kPropName, kPropShortName, kPropNote, kPropScheduled})
            AddPropertyRow(object, propId, row);
        return;
    }
    CObjSchool* const school = CurrentSchool();
    if (const CObjPropertyInfos* const schema = SchemaOf(kind)) {
        for (int index = 0; index < schema->GetCount(); ++index) {
            const CObjPropertyInfo& info = *schema->GetAt(index);
            // A property that refers to a kind the school does not use would have nothing to show.
            // A negative m_nRefKind means that it refers to no kind.
            if (info.m_nRefKind >= 0 && school != nullptr && !school->IsKindUsed(info.m_nRefKind))
                continue;
            // The colour effect edited here is kept on the object, not in a property format, so
            // colour gets rows of its own, and in the lesson cell only.
            if (info.GetPropertyId() == kPropColor) {
                if (viewKey == COptCellSettings::kKeyCell)
                    AddColorRow(object, row);
                continue;
            }
            AddPropertyRow(object, info.GetPropertyId(), row);
        }
    }
    if (viewKey == COptCellSettings::kKeyCell && kind >= 0 && kind <= kKindLastResource)
        AddPropertyRow(object, kPropCount, row);
}

// Both rows are registered with a null property, so their row codes tell them apart. There is no
// separate on flag: unticked means the effect is kColorEffectNone.
void COptPageContents::AddColorRow(COptFormatTextCellObj& object, HTREEITEM parent)
{
    const HTREEITEM color = AddRow(parent, 2043, kRowObjectColor);
    m_rowFormats[color] = RowFormats{&object, nullptr};
    SetCheckBox(color, object.m_colorEffect != COptFormatTextCellObj::kColorEffectNone);
    const HTREEITEM effect = AddRow(color, 5346, kRowObjectColorEffect);
    m_rowFormats[effect] = RowFormats{&object, nullptr};
    SetValue(effect, ChoiceText(m_colorEffects, object.m_colorEffect));
    m_tree.SetItemEditKind(effect, kValueColumn, kEditTreeChoice);
}

// Does the final filtering, then finds a caption, fetches the format and registers the row. A
// property that fails a test simply gets no row, and callers are not told.
void COptPageContents::AddPropertyRow(COptFormatTextCellObj& object, int propId, HTREEITEM parent)
{
    const int kind = object.m_kind;
    if (propId == kPropDeleted || propId == kPropCheckConflicts || propId == kPropId)
        return;
    // Activities and sets offer a chosen list of built-in properties: 127 passes, 128 is dropped,
    // and 298 and above pass as the user's own.
    if ((kind == kKindActivity || kind == kKindSet) && propId < kFirstCustomProperty &&
        std::ranges::find(kActivityProperties, propId) == kActivityProperties.end())
        return;
    if (kind == kKindPeriod && (propId == 22 || propId == 23 || propId == 40 || propId == 159))
        return;
    CObjSchool* const school = CurrentSchool();
    if (propId == kPropCount && kind != kKindStudent && school != nullptr && school->IsCurrentMode())
        return;

    const CObjPropertyInfos* const schema = kind == kKindObjectTitle ? nullptr : SchemaOf(kind);
    const CObjPropertyInfo* const info = schema != nullptr ? schema->Find(propId) : nullptr;
    if (info != nullptr && (!info->m_bEnabled || info->m_bHidden) &&
        !(propId == kPropName && info->GetValueType() == 6))
        return;
    CString caption;
    // The schema's caption wins, and the fixed captions serve properties without a schema entry.
    // An id that has neither reaches the default case and gets no row.
    if (info != nullptr) {
        caption = info->GetCaption().GetText();
    } else if (propId == kPropCount) {
        caption = GetPhrase(3514) + L" (" + GetKindPluralName(SchemaKind(kind)) + L")";
    } else {
        switch (propId) {
        case kPropCellPeriods: caption = GetPhrase(3616); break;
        case kPropCellSeqNum: {
            const CObjPropertyInfo* const named = schema != nullptr ? schema->Find(kPropCellManualSeqNum) : nullptr;
            caption = named != nullptr ? named->GetCaption().GetText() : GetPhrase(5857);
            break;
        }
        case kPropCellStartTime: caption = L"Start Time"; break;
        case kPropCellEndTime: caption = L"End Time"; break;
        case kPropCellLength: caption = L"Length"; break;
        case kPropName: caption = L"Name"; break;
        case kPropShortName: caption = L"Code"; break;
        case kPropNote:
        case kPropCellNote: caption = L"Note"; break;
        case kPropScheduled: caption = GetPhrase(2579); break;
        case kPropCellType: caption = L"Type"; break;
        case kPropCellLink: caption = L"Link"; break;
        default: return;
        }
    }

    COptFormatTextCellProperty* const format = object.GetPropertyFormat(propId, true);
    if (format == nullptr)
        return;
    const HTREEITEM row = AddRow(parent, caption, kRowProperty);
    m_rowFormats[row] = RowFormats{&object, format};
    if (object.m_owner != nullptr) {
        // The same property can occur under several kinds, and a kind in both the lesson and the
        // title cells, so the key takes in the property, the kind and the view key. The sample
        // text joins the parent's caption and this one with a colon.
        const DWORD key = RowKey(propId, kind, object.m_owner->m_viewKey);
        m_sampleTexts.GetOrAdd(key) = m_tree.GetItemText(parent, 0) + L":" + caption;
        m_rowsByKey[key] = row;
    }
    SetCheckBox(row, format->m_visible);
    AddDetailRows(object, *format, row);
}

// A detail row is registered with the same object and property pair as its property row, so an
// edit can reach the format from the row itself without going through the parent.
HTREEITEM COptPageContents::AddDetailRow(HTREEITEM parent, UINT phrase, DWORD code, const RowFormats& formats,
    int editKind)
{
    const HTREEITEM row = AddRow(parent, static_cast<int>(phrase), code);
    m_rowFormats[row] = formats;
    m_tree.SetItemEditKind(row, kValueColumn, editKind);
    return row;
}

void COptPageContents::AddDetailRows(COptFormatTextCellObj& object, COptFormatTextCellProperty& format,
    HTREEITEM row)
{
    const RowFormats formats{&object, &format};
    const int kind = object.m_kind;
    const int propId = format.m_propId;
    // Rows made through listed are also collected by code, so that one setting can be found across
    // all properties. Unlike the other detail rows, they get no value text here.
    const auto listed = [&](UINT phrase, DWORD code, int editKind) {
        const HTREEITEM detail = AddDetailRow(row, phrase, code, formats, editKind);
        m_rowsByCode[code].push_back(detail);
        return detail;
    };
    if (propId == kPropCellLength || propId == kPropRangeLength)
        SetValue(AddDetailRow(row, 5570, kRowMinutesOnly, formats, kEditYesNo), YesNo(format.m_minutesOnly));
    if (kind == kKindDay && propId == kPropDayWeekdays)
        SetValue(AddDetailRow(row, 5909, kRowAbbreviated, formats, kEditYesNo), YesNo(format.m_abbreviated));
    listed(3802, kRowPosition, kEditTreeChoice);
    listed(5309, kRowOrder, kEditNumber);
    const HTREEITEM font = listed(3388, kRowFont, kEditFont);
    m_tree.SetItemText(font, kLinkColumn, GetPhrase(kPhraseCopy));
    m_tree.SetItemLinkButton(font, kLinkColumn, true);
    const CObjPropertyInfos* const schema = SchemaOf(kind);
    const CObjPropertyInfo* const info = schema != nullptr ? schema->Find(propId) : nullptr;
    // The schema keeps no colour-effect mark, so only the user's own properties offer the effect.
    if (info != nullptr && propId >= kFirstCustomProperty) {
        const HTREEITEM effect = AddDetailRow(row, 5346, kRowPropertyColorEffect, formats, kEditTreeChoice);
        SetValue(effect, ChoiceText(m_colorEffects, format.m_colorEffect));
    }
    SetValue(AddDetailRow(row, 5310, kRowPrefix, formats, kEditText), format.m_prefix);
    SetValue(AddDetailRow(row, 5311, kRowSuffix, formats, kEditText), format.m_suffix);
    listed(5251, kRowAngle, kEditTreeChoice);
    if ((kind == kKindSet && (propId == kPropName || propId >= kFirstCustomProperty)) ||
        ((kind == kKindCell || kind == kKindActivity) && propId >= kFirstCustomProperty))
        SetValue(AddDetailRow(row, 5587, kRowHideOther, formats, kEditYesNo), YesNo(format.m_hideOther));
    const HTREEITEM wrap = listed(5252, kRowWordWrap, kEditTreeChoice);
    m_tree.SetItemText(wrap, kLinkColumn, GetPhrase(kPhraseCopy));
    m_tree.SetItemLinkButton(wrap, kLinkColumn, true);
    // Splitting is offered where a cell can list several objects: for the resource kinds, and for
    // a property whose value is a list of objects.
    if ((kind >= 0 && kind <= kKindLastResource) || (info != nullptr && info->GetValueType() == kValueTypeObjectList))
        listed(5325, kRowSplitObjects, kEditYesNo);
    listed(5569, kRowNewLine, kEditYesNo);
}
