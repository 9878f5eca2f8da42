/*
 * Builds the tree models that show a school's settings, vocabulary and properties, with the small
 * trees their drop-downs offer, and keeps them in step with the school. FillAll builds them in an
 * order that matters, since some copy or look up rows of others; later the Show, Update and
 * Refresh methods rewrite cells, images and hidden states in place. The number stored in a row
 * ties it to the model: a property, phrase, kind or value, depending on the tree. When a control
 * attaches or an edit begins, the callbacks find the current value by that number and pass the
 * check marks on.
 */
#include "model/institution/ObjSchoolTrees.h"

#include "foundation/calendar/WeekArithmetic.h"
#include "foundation/color/ColorServices.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/DataTreeControl.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/text/UtilString.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "model/collections/ChoiceTree.h"
#include "model/institution/LangVocabulary.h"
#include "model/institution/ObjSchool.h"
#include "model/seams/ObjTreeControls.h"
#include "model/seams/ObjTreeDocument.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <initializer_list>
#include <numeric>
#include <utility>

namespace {

constexpr int kSchoolTreeImageSize = 0;
constexpr UINT kSchoolTypeCommand = 3892;  // also the type row's caption
constexpr UINT kPhraseProperty = 3890;
constexpr UINT kPhraseValue = 3891;
constexpr UINT kPhraseColumnWidth = 5301;
constexpr UINT kPhraseWording = 5922;
constexpr UINT kPhraseAbbreviated = 5909;
constexpr UINT kPhraseType = 3617;
constexpr UINT kPhraseIcon = 3405;
constexpr UINT kPhraseCode = 1773;
constexpr UINT kPhraseChoose = 3748;
constexpr UINT kPhraseYes = 2616;
constexpr UINT kPhraseNo = 2617;
constexpr UINT kPhraseYear = 6445;
constexpr UINT kPhraseYearList = 6446;
constexpr UINT kPhraseDepartments = 6254;
constexpr UINT kPhraseDepartmentList = 6255;
constexpr UINT kPhraseVocabularyRow = 5206;
constexpr UINT kPhraseIconRow = 3884;
constexpr UINT kPhraseShortBreak = 6458;
// The phrase at this number plus a resource kind holds, as text, the place of that kind in the
// sort; GetSortedResourceKinds reads it.
constexpr UINT kKindsTreeFirstOrderPhrase = 230;

constexpr int kThemeSlotUserProperty = 21;
constexpr int kIconTreeId = 3405;
constexpr int kLocationTypeTreeId = 33780;
constexpr int kOnlineTreeId = 33891;
constexpr int kSetTypeTreeId = 33779;
constexpr int kBreakTreeId = 33995;

// The settings rows: caption phrase and property; the department and Telegram rows show the image
// of another phrase than their caption.
struct SchoolSettingRow {
    UINT caption;
    int propId;
    UINT image;
};
// The table's order is the order of the rows. FillSettingsTree looks up the type and department
// rows without a null test, so those two entries have to stay.
constexpr SchoolSettingRow kSchoolSettingRows[] = {
    {3369, kPropSchoolName, 3369},        {kSchoolTypeCommand, kPropSchoolType, kSchoolTypeCommand},
    {3370, kPropSchoolNumber, 3370},      {kPhraseDepartments, kPropDepartments, 6256},
    {6321, kPropSchoolOnline, 6321},      {3372, kPropSchoolDescription, 3372},
    {3371, kPropSchoolDirector, 3371},    {3373, kPropSchoolPhone, 3373},
    {3374, kPropSchoolFax, 3374},         {5780, kPropSchoolEmail, 5780},
    {5778, kPropSchoolWebsite, 5778},     {6487, kPropSchoolTelegram, 6471},
    {3375, kPropSchoolAddress, 3375},     {3377, kPropSchoolNote, 3377},
};

// The vocabulary headings with their phrase rows. A heading with a switch carries the kind or mode
// switch; the conflict rows carry their own.
struct VocabularyHeading {
    UINT phrase;
    bool hasSwitch;
    std::initializer_list<UINT> rows;
};
constexpr UINT kWeekdayRowsMarker = 0;  // where the seven weekday names go
const VocabularyHeading kVocabularyHeadings[] = {
    {3886, false, {3887, 5487}},
    {5337, false, {5536, 5537, 5538, 5539, 5540, 5541, 5542, 5543, 5544, 5545, 5546, 5547}},
    {3671, false, {2506, 5486}},
    {3615, false, {3765, 3868, 5505, 5320, 3874, kWeekdayRowsMarker}},
    {3616, false, {2503, 3790, 5318, 3834, 5514}},
    {2620, false, {3606, 3869}},
    {2576, true, {2500, 2623}},
    {2575, true, {2501, 2622, 6391, 6392}},
    {3441, true, {2486, 2628, 5561, 6193, 6194}},
    {2577, true, {2504, 2621, 6537, 6538}},
    {2581, true, {2502, 2624, 6378, 6379, 6380}},
    {3843, true, {2505, 3645}},
    {3842, false, {2507, 5217, 6375, 3877, 2858}},
    {3881, false, {5294, 5351, 2695, 6160}},
    {5483, false, {3576, 3432, 3422}},
    {3433, true, {3605, 3423}},
    {6527, true, {2197, 3863, 5291, 2509, 3810}},
    {2487, false, {2699, 5758, 5285, 6282, 5344, 5774, 5892, 5364, 5437, 5358, 5286}},
};
// Has to equal the phrase of the conflicts entry in the table above, because CollectChecked
// recognises the rows with a switch of their own by this parent.
constexpr UINT kConflictsHeading = 2487;
constexpr UINT kFirstWeekdayPhrase = 206;

// The kinds tree's rows, in their order before any sort.
constexpr int kKindsTreeKinds[] = {kKindTerm,    kKindWeek,    kKindDay,     kKindPeriod,    kKindSubject,
                                   kKindGroup,   kKindStudent, kKindTeacher, kKindRoom,      kKindEquipment,
                                   kKindActivity, kKindSet,    kKindCell};

// Properties of sets that belong to the occurrence in time.
constexpr int kSetTimeProperties[] = {85, 86, 87, 88, 142, 143, 144};
// The properties of cells offered besides the user-defined ones.
constexpr int kCellListedProperties[] = {146, 294, 295, 296};

bool IsKindsTreeRow(int kind, const CObjPropertyInfo& row)
{
    const int propId = row.GetPropertyId();
    // Cells are decided here alone: a property is listed when it is in the short list or
    // user-defined, and the excluded mark is not consulted.
    if (kind == kKindCell)
        return std::ranges::find(kCellListedProperties, propId) != std::end(kCellListedProperties)
            || propId >= kPropFirstExtra;
    if (row.m_bExcluded || propId == kPropDeleted || propId == kPropId)
        return false;
    // Property 85, for example, is dropped for a set but stays for a subject or a room unless the
    // test above has removed it.
    return kind != kKindSet || std::ranges::find(kSetTimeProperties, propId) == std::end(kSetTimeProperties);
}

void SetRowImage(CDataTreeItem& item, const CGrfxImage& image)
{
    item.GetImage().imageList = image.GetImageList();
    item.GetImage().index = image.GetIndex();
    item.GetImage().sizeClass = image.GetSizeClass();
}

bool IsResourceKind(int kind)
{
    return kind >= kKindTeacher && kind <= kKindLastResource;
}

// Each control that shows the model, as a tree control.
template <class Visit>
void ForEachCtrlTree(CDataTree& model, Visit visit)
{
    // Without tree controls there is nothing on screen to visit, so the models can be filled and
    // changed all the same.
    CObjTreeControls* controls = GetTreeControls();
    if (controls == nullptr)
        return;
    for (int i = 0; i < model.GetControls().GetCount(); ++i) {
        if (CCtrlTree* control = controls->GetCtrlWnd(*model.GetControls().GetAt(i)))
            visit(*controls, *control);
    }
}

}  // namespace

std::array<int, 6> GetSortedResourceKinds(const CLangVocabulary& vocabulary)
{
    std::array<int, 6> kinds{};
    std::iota(kinds.begin(), kinds.end(), kKindTeacher);
    std::array<long, 6> order{};
    // The kind itself is the index into six places, so the resource kinds have to be the numbers 0
    // to 5, starting with kKindTeacher. A phrase without a leading number counts as 0.
    for (const int kind : kinds)
        order[kind] = std::wcstol(vocabulary.GetPhraseText(kKindsTreeFirstOrderPhrase + kind), nullptr, 10);
    // The stable sort keeps kinds with equal places in the order of their numbers, so texts 2, 1,
    // 1 for kinds 0, 1, 2 give 1, 2, 0.
    std::ranges::stable_sort(kinds, [&order](int a, int b) { return order[a] < order[b]; });
    return kinds;
}

// The distance from a phrase to its abbreviation, or 0 when it has none. Weekday phrase 206 leads
// to 213, phrase 5547 to 5559 and phrase 6193 to 6336. A new block of abbreviated phrases needs
// its range here, or its rows show no second column.
int AbbreviationOffset(UINT phraseId)
{
    if (phraseId >= 206 && phraseId <= 212)
        return 7;
    if (phraseId >= 5536 && phraseId <= 5547)
        return 12;
    if (phraseId == 6193 || phraseId == 6194)
        return 143;
    return 0;
}

// Leaves the trees without rows; those come with FillAll and, for the icon choice, when an edit
// asks for it.
CObjSchoolTrees::CObjSchoolTrees(CObjSchool& school)
    : m_icons(this, kIconTreeId),
      m_locationTypes(this, kLocationTypeTreeId),
      m_online(this, kOnlineTreeId),
      m_setTypes(this, kSetTypeTreeId),
      m_breaks(this, kBreakTreeId),
      m_school(school)
{
}

// The type tree has to precede the settings, which copy its rows. ShowOnline comes last because it
// needs both the settings row and the choices that FillPhraseChoices puts into the online tree.
void CObjSchoolTrees::FillAll()
{
    FillTypeTree();
    FillSettingsTree();
    FillVocabularyTree();
    FillKindsTree();
    FillPhraseChoices();
    FillYearTree();
    FillDepartmentSuggestionTree();
    FillDepartmentTree();
    ShowOnline();
}

void CObjSchoolTrees::FillTypeTree()
{
    StartChoiceTree(m_types, {{kPhraseType, 100}});
    const CLangOrientations& orientations = g_programLanguage.GetOrientations();
    for (int i = 0; i < orientations.GetCount(); ++i) {
        // Nested orientations are kinds of their top-level one, which stands for them.
        const CLangOrientation& orientation = orientations.GetAt(i);
        if (orientation.parent != -1 || orientation.name.IsEmpty())
            continue;
        // The row's number is the orientation's index, and the school's type is later looked up by
        // that same number. Skipped orientations leave gaps: with index 1 nested, the rows carry
        // 0, 2 and so on.
        CDataTreeItem& item = AddChoiceRow(m_types, orientation.name, i)->GetItem();
        item.SetCellBold(true, 0);
        SetRowImage(item, orientation.icon);
    }
}

void CObjSchoolTrees::FillSettingsTree()
{
    StartChoiceTree(m_settings, {{kPhraseProperty, 50}, {kPhraseValue, 50}});
    for (const SchoolSettingRow& row : kSchoolSettingRows) {
        CDataTreeItem& item = AddChoiceRow(m_settings, CDataStringID(static_cast<int>(row.caption)), row.propId)->GetItem();
        item.SetCellBold(true, 0);
        item.SetCellBold(true, 1);
        SetRowImage(item, GetPhraseImage(row.image, kSchoolTreeImageSize));
        // The cell receives the address of the school's own string. The cast holds only while
        // GetMemberPtr yields a CString for each property in the table whose type is text.
        if (GetPropertyValueType(row.propId) == PROP_TYPE_TEXT)
            item.SetCellTextBuffer(1, static_cast<const CString*>(m_school.GetMemberPtr(row.propId)));
    }
    CDataTreeNode* typeRow = m_settings.FindItemByData(kPropSchoolType, nullptr, false);
    // The type row gets its own copies of the type tree's rows, with the same text, number and
    // image, so a type can be picked directly below it. They are copies, so refilling the type
    // tree alone does not change them.
    for (CDataTreeNode* type = m_types.GetRoot()->GetFirstChild(); type != nullptr; type = type->GetNext()) {
        CDataTreeItem& item =
            m_settings.InsertItem(type->GetItem().GetText(), typeRow, nullptr, nullptr, false)->GetItem();
        item.SetData(type->GetItem().GetData());
        item.GetImage() = type->GetItem().GetImage();
    }
    m_settings.FindItemByData(kPropDepartments, nullptr, false)
        ->GetItem()
        .SetCellText(1, m_school.m_departments.Format(g_DefaultTextFormat));
    // Has to follow the loop above, because it looks for the current type among the rows just
    // copied.
    ShowType();
}

// Brings the type row's text and image and the checked choice in line with the school's type.
// Nothing changes when the type has no record or the settings tree is still without its row.
void CObjSchoolTrees::ShowType()
{
    CDataTreeNode* typeRow = m_settings.FindItemByData(kPropSchoolType, nullptr, false);
    const CLangOrientation* type = g_programLanguage.GetOrientations().GetRecord(m_school.m_type);
    if (typeRow == nullptr || type == nullptr)
        return;
    typeRow->GetItem().SetCellText(1, type->name);
    SetRowImage(typeRow->GetItem(), type->icon);
    // The search starts at the type row because numbers mean orientations there and properties at
    // the top level. A nested orientation has no row, so its name is shown but nothing gets
    // checked.
    CDataTreeNode* choice = m_settings.FindItemByData(static_cast<DWORD>(m_school.m_type), typeRow, false);
    // The check mark is set in the controls and not in the model, so those already attached are
    // told here; one that attaches later gets it from OnControlAttached.
    if (choice != nullptr)
        ForEachCtrlTree(m_settings, [choice](CObjTreeControls& controls, CCtrlTree& control) {
            controls.CheckEntry(control, *choice);
        });
}

void CObjSchoolTrees::ShowOnline()
{
    CDataTreeNode* onlineRow = m_settings.FindItemByData(kPropSchoolOnline, nullptr, false);
    const CDataTreeNode* choice = m_online.FindItemByData(static_cast<DWORD>(m_school.m_online), nullptr, false);
    // A value without a matching choice empties the cell, so no earlier text is left standing.
    if (onlineRow != nullptr)
        onlineRow->GetItem().SetCellText(1, choice != nullptr ? choice->GetItem().GetText() : CString());
}

void CObjSchoolTrees::FillVocabularyTree()
{
    StartChoiceTree(m_vocabulary, {{kPhraseWording, 50}, {kPhraseAbbreviated, 50}});
    // Adds one phrase under its heading, or at the top level for null. The number has to be set
    // before UpdateVocabularyRow runs, since that method reads the phrase from the row and knows a
    // heading by its parent.
    const auto addRow = [this](UINT phraseId, CDataTreeNode* heading) {
        CDataTreeNode* node = m_vocabulary.InsertItem(CDataStringID(static_cast<int>(phraseId)), heading, nullptr,
                                                      nullptr, false);
        node->GetItem().SetData(phraseId);
        m_school.m_vocabulary.MarkListed(phraseId);
        UpdateVocabularyRow(*node);
        return node;
    };
    for (const VocabularyHeading& heading : kVocabularyHeadings) {
        CDataTreeNode* headingNode = addRow(heading.phrase, nullptr);
        for (const UINT phraseId : heading.rows) {
            if (phraseId != kWeekdayRowsMarker) {
                addRow(phraseId, headingNode);
                continue;
            }
            // Adding 6 steps back one day without a negative operand. With a first day of 1 the
            // rows run from phrase 206 to 212; with 0 the first is 212, followed by 206 to 211.
            for (int j = 0; j < 7; ++j)
                addRow(kFirstWeekdayPhrase + static_cast<UINT>((g_nFirstDayOfWeek + j + 6) % 7), headingNode);
        }
    }
}

// Rewrites a row entirely from its phrase number and its depth, so it serves new rows and later
// changes of the wording alike. The second column shows an icon's value, an abbreviation or
// nothing, in that order of preference.
void CObjSchoolTrees::UpdateVocabularyRow(CDataTreeNode& node)
{
    CDataTreeItem& item = node.GetItem();
    const UINT phraseId = item.GetData();
    const bool heading = node.GetParent() == m_vocabulary.GetRoot();
    item.SetCellText(0, CDataStringID(static_cast<int>(phraseId)));
    item.SetCellBold(heading, 0);
    SetRowImage(item, GetPhraseImage(heading ? phraseId : kPhraseVocabularyRow, kSchoolTreeImageSize));
    // Takes back the span an earlier update may have set; otherwise a second column filled below
    // could stay covered.
    item.SetCellSpan(0, 0);
    // Only headings can have an icon entry, and a key of 0 means none. For those that do, the
    // heading's own image set above gives way to the common icon image.
    if (const UINT iconItem = heading ? LookupPairTableKey(phraseId) : 0) {
        CObjProperty icon;
        item.SetCellText(1, m_school.m_vocabulary.GetPropertyValue(icon, CLangVocabulary::PropertyOfPhrase(iconItem))
                                .Format(g_DefaultTextFormat));
        SetRowImage(item, GetPhraseImage(kPhraseIconRow, kSchoolTreeImageSize));
    } else if (const int offset = AbbreviationOffset(phraseId)) {
        // The row of phrase 206 thus shows phrase 213 beside it.
        item.SetCellText(1, CDataStringID(static_cast<int>(phraseId) + offset));
    } else {
        item.SetCellSpan(0, 1);
    }
}

void CObjSchoolTrees::FillKindsTree()
{
    StartChoiceTree(m_kinds, {{kPhraseProperty, 50}, {kPhraseColumnWidth, 50}});
    // Schema rows find their nodes in the tree.
    m_kinds.ClearAll(true);
    for (const int kind : kKindsTreeKinds)
        AddKindRow(kind);
    // Hiding works on rows that exist, so it has to wait until the kinds and their properties are
    // in the tree.
    RefreshKindSwitches();
    SortKindsTree();
}

// Adds the row of a kind and, below it, the properties that IsKindsTreeRow lets through. A kind
// without a collection still gets its row, only without properties.
void CObjSchoolTrees::AddKindRow(int kind)
{
    CObjs* objs = m_school.GetObjs(kind);
    CDataTreeNode* node = m_kinds.InsertItem(GetKindNamePhrase(kind), nullptr, nullptr, objs, false);
    // Has to precede UpdateKindsRow, which takes the kind from this number.
    node->GetItem().SetData(static_cast<DWORD>(kind));
    UpdateKindsRow(*node);
    if (objs == nullptr)
        return;
    for (int i = 0; i < objs->m_infos.GetCount(); ++i) {
        CObjPropertyInfo& row = *objs->m_infos.GetAt(i);
        if (IsKindsTreeRow(kind, row))
            UpdateKindsRow(*m_kinds.InsertObjectItem(&row, node, nullptr, false));
    }
}

// Shows a property added after the tree was filled and returns its row, or null when its kind has
// no row. IsKindsTreeRow is not asked here, so the caller decides whether the property belongs in
// the tree.
CDataTreeNode* CObjSchoolTrees::AddPropertyRow(CObjPropertyInfo& row)
{
    CDataTreeNode* kindNode = m_kinds.FindItemByData(static_cast<DWORD>(row.m_nOwnerKind), nullptr, false);
    if (kindNode == nullptr)
        return nullptr;
    // The caller may have put the row under its kind already.
    if (CDataTreeNode* shown = m_kinds.FindItemByObject(&row, kindNode, false))
        return shown;
    CDataTreeNode* node = m_kinds.InsertObjectItem(&row, kindNode, nullptr, false);
    UpdateKindsRow(*node);
    // The tree may be on display already, unlike during the fill, so the controls are told of the
    // new row at once.
    m_kinds.UpdateControls(false, true);
    return node;
}

void CObjSchoolTrees::UpdateKindsRow(CDataTreeNode& node)
{
    CDataTreeItem& item = node.GetItem();
    auto* row = static_cast<CObjPropertyInfo*>(item.GetItemObject());
    // A row without a schema object stands for a kind and is captioned from its number; the others
    // take caption and column width from the schema.
    if (row == nullptr) {
        const int kind = static_cast<int>(item.GetData());
        item.SetCellText(0, GetKindNamePhrase(kind));
        item.SetCellBold(true, 0);
        item.SetCellSpan(0, 1);
        SetRowImage(item, GetKindImage(kind, kSchoolTreeImageSize));
        return;
    }
    item.SetCellText(0, row->GetCaption());
    item.SetCellText(1, row->GetColWidthText(kPropName));
    // The colour service is a function pointer that may be unset; user-defined properties then
    // keep the default colour.
    const auto themeColor = GetDataColorServices().getThemeColor;
    if (row->GetPropertyId() >= kPropFirstExtra && themeColor != nullptr)
        item.SetCellColor(themeColor(kThemeSlotUserProperty, 0), 0);
}

// Hides the rows of kinds the school does not use, and the properties that refer to such a kind.
// Rows are hidden and not deleted, so switching a kind on again needs only another call.
void CObjSchoolTrees::RefreshKindSwitches()
{
    for (CDataTreeNode* kindNode = m_kinds.GetRoot()->GetFirstChild(); kindNode != nullptr;
         kindNode = kindNode->GetNext()) {
        m_kinds.SetHidden(kindNode, !m_school.IsKindUsed(static_cast<int>(kindNode->GetItem().GetData())));
        for (CDataTreeNode* node = kindNode->GetFirstChild(); node != nullptr; node = node->GetNext()) {
            const auto* row = static_cast<const CObjPropertyInfo*>(node->GetItem().GetItemObject());
            // A negative reference kind means that the property refers to no kind, so it is never
            // hidden here. The object is used without a null test, so rows below a kind have to
            // carry their schema row.
            m_kinds.SetHidden(node, row->m_nRefKind >= 0 && !m_school.IsKindUsed(row->m_nRefKind));
        }
    }
    m_kinds.UpdateControls(false, false);
}

// Sorts the resource kinds among themselves and leaves the other rows where they are. With places
// R1, X, R2 and the resource order R2, R1 the result is R2, X, R1. The wanted order goes into
// m_kindOrder first, because the comparison reads it from there.
void CObjSchoolTrees::SortKindsTree()
{
    // The resource rows' places, taken in turn by the resource kinds in their order.
    m_kindOrder.clear();
    for (CDataTreeNode* node = m_kinds.GetRoot()->GetFirstChild(); node != nullptr; node = node->GetNext())
        m_kindOrder.push_back(node->GetItem().GetData());
    std::vector<DWORD> resources;
    for (const int kind : GetSortedResourceKinds(m_school.m_vocabulary)) {
        // Kinds without a row are left out, so that the list has one entry for each resource place
        // in the tree.
        if (std::ranges::find(m_kindOrder, static_cast<DWORD>(kind)) != m_kindOrder.end())
            resources.push_back(static_cast<DWORD>(kind));
    }
    auto next = resources.begin();
    for (DWORD& kind : m_kindOrder) {
        // Takes one entry per resource place without testing for the end, so IsResourceKind and
        // GetSortedResourceKinds have to cover the same kinds. A kind known only to the former
        // would run past the list.
        if (IsResourceKind(static_cast<int>(kind)))
            kind = *next++;
    }
    m_kinds.SortItems(0, nullptr, &CompareKindRows, false, true, true, nullptr);
}

// Compares two kind rows by their places in m_kindOrder; a number that is not in the list comes
// after all that are.
int CObjSchoolTrees::CompareKindRows(CDataTree& model, CDataTreeNode* a, CDataTreeNode* b, int, bool ascending)
{
    // The callback has no object of its own and reaches the order through the tree's owner, so it
    // fits only trees owned by a CObjSchoolTrees.
    const std::vector<DWORD>& order = static_cast<CObjSchoolTrees*>(model.GetOwner())->m_kindOrder;
    const auto place = [&order](CDataTreeNode* node) {
        return std::ranges::find(order, node->GetItem().GetData()) - order.begin();
    };
    const auto difference = static_cast<int>(place(a) - place(b));
    return ascending ? difference : -difference;
}

// Fills a tree from one text holding a list of entries, each with an optional number that goes
// into the second column. The year, suggestion and department trees share it.
void CObjSchoolTrees::FillChoiceTree(CDataTree& tree, const CString& caption, const CString& values)
{
    // Rows and columns both go first, so that a repeated fill does not add to the earlier one.
    tree.ClearAll(false);
    tree.RemoveAllColumns();
    tree.AddColumn(kPropName, caption, 0, -1, 100);
    tree.AddColumn(kPropShortName, GetPhrase(kPhraseCode), 0, -1, 0);
    const CDataObjStrs entries(values, 0, 0, true, false);
    for (int i = 0; i < entries.GetCount(); ++i) {
        const CDataObjStr& entry = *entries.GetPtrAt(i);
        CDataTreeItem& item = tree.InsertItem(entry.m_strText, nullptr, nullptr, nullptr, false)->GetItem();
        item.SetCellBold(true, 0);
        // -1: the entry has no number.
        if (entry.m_number != -1)
            item.SetCellText(1, IntToString(entry.m_number));
    }
}

void CObjSchoolTrees::FillYearTree()
{
    FillChoiceTree(m_years, GetPhrase(kPhraseYear), m_school.m_vocabulary.GetPhraseText(kPhraseYearList));
    CObjs* terms = m_school.GetObjs(kKindTerm);
    CObjPropertyInfo* yearRow = terms != nullptr ? terms->m_infos.Find(kPropTermYear) : nullptr;
    // The year property is switched on only when the list gave at least one row to choose from. An
    // empty list leaves the mark as it was and does not switch it off.
    if (yearRow != nullptr && m_years.GetRoot()->GetFirstChild() != nullptr)
        yearRow->m_bEnabled = true;
}

void CObjSchoolTrees::FillDepartmentSuggestionTree()
{
    FillChoiceTree(m_departmentSuggestions, GetPhrase(kPhraseDepartments),
                   m_school.m_vocabulary.GetPhraseText(kPhraseDepartmentList));
}

void CObjSchoolTrees::FillDepartmentTree()
{
    // The creator's departments, when there are some, replace the school's own and are not merged
    // with them. The order of the rows made here is the order CompareDepartments sorts by.
    const CString departments = m_school.m_creatorDepartments.IsEmpty()
        ? m_school.m_departments.Format(g_DefaultTextFormat)
        : m_school.m_creatorDepartments.Format(g_DefaultTextFormat) + L";";
    FillChoiceTree(m_departments, GetPhrase(kPhraseDepartments), departments);
}

// Orders departments by their rows in the department tree, then by text. With the rows Maths,
// Physics, the name Physics follows Maths, and a name without a row follows both.
int CObjSchoolTrees::CompareDepartments(const CString& first, const CString& second) const
{
    const auto place = [this](const CString& name) {
        int index = 0;
        for (const CDataTreeNode* node = m_departments.GetRoot()->GetFirstChild(); node != nullptr;
             node = node->GetNextNode(nullptr, true, false), ++index) {
            // Case is ignored in finding the place, so maths and Maths share one row.
            if (node->GetItem().GetText().CompareNoCase(name) == 0)
                return index;
        }
        // Places all unlisted names behind the listed ones and level with each other, which leaves
        // their order to the text.
        return INT_MAX;
    };
    const int firstPlace = place(first);
    const int secondPlace = place(second);
    if (firstPlace != secondPlace)
        return firstPlace < secondPlace ? -1 : 1;
    // Reached for two unlisted names or two spellings of one row. The comparison respects case, so
    // only identical names give 0 and the order stays definite.
    return first.Compare(second);
}

// Fills the drop-down trees with fixed choices. The number of each row is the value it stands for,
// and the rows are listed in reading order, not by value: the second location type carries 2 and
// the third 1.
void CObjSchoolTrees::FillPhraseChoices()
{
    StartChoiceTree(m_locationTypes, {{kPhraseType, -1}});
    for (const auto& [phrase, data] : {std::pair{6378, 0}, std::pair{6379, 2}, std::pair{6380, 1}})
        AddChoiceRow(m_locationTypes, phrase, data);

    StartChoiceTree(m_setTypes, {{kPhraseType, 100}});
    // The order of display. The numbers also index the tips in GetToolTip, so a new set type needs
    // an entry there too.
    for (const int setType : {0, 1, 5, 3, 4, 2}) {
        CDataTreeItem& item = AddChoiceRow(m_setTypes, GetSetTypeText(setType), setType)->GetItem();
        item.SetCellBold(setType != 2, 0);
        SetRowImage(item, GetSetTypeImage(setType, kSchoolTreeImageSize));
    }

    StartChoiceTree(m_severity, {{5299, -1}});
    AddChoiceRow(m_severity, kPhraseYes, 1);
    AddChoiceRow(m_severity, CDataStringID(static_cast<int>(kPhraseYes), L"; ", 6355), 2);
    AddChoiceRow(m_severity, kPhraseNo, 0);

    StartChoiceTree(m_scope, {{CDataStringID(static_cast<int>(kPhraseChoose), L":")}});
    AddChoiceRow(m_scope, 5221, 1);
    AddChoiceRow(m_scope, 6376, 0);

    // ShowOnline and OnBeginEdit look up the school's online value by these numbers; a value
    // without a row shows as an empty cell.
    StartChoiceTree(m_online, {{6321, -1}});
    AddChoiceRow(m_online, kPhraseYes, 1);
    AddChoiceRow(m_online, 6425, 2);
    AddChoiceRow(m_online, kPhraseNo, 0);

    StartChoiceTree(m_breaks, {{5928, -1}});
    AddChoiceRow(m_breaks, kPhraseYes, 1);
    AddChoiceRow(m_breaks, kPhraseShortBreak, 2);
    AddChoiceRow(m_breaks, kPhraseNo, 0);
}

void CObjSchoolTrees::FillIconChoices()
{
    // The strip of every icon comes with the graphics layer; until then the choice has no rows.
    StartChoiceTree(m_icons, {{kPhraseIcon, 100}});
}

// Only the vocabulary and the kinds can rebuild a row from what it carries; requests for other
// trees are ignored.
void CObjSchoolTrees::UpdateItem(CDataTree* model, CDataTreeNode* node)
{
    if (model == &m_vocabulary)
        UpdateVocabularyRow(*node);
    else if (model == &m_kinds)
        UpdateKindsRow(*node);
}

// Walks the whole tree and adds an entry for each row that is switched on. Rows that are off are
// left out, so the receiver has to take a missing row as unchecked.
void CObjSchoolTrees::CollectChecked(CDataTree& model, CCtrlTreeChoices& out)
{
    for (CDataTreeNode* node = model.GetRoot()->GetFirstChild(); node != nullptr;
         node = node->GetNextNode(nullptr, true, false)) {
        if (&model == &m_vocabulary) {
            const UINT phraseId = node->GetItem().GetData();
            const bool heading = node->GetParent() == model.GetRoot();
            // A heading carries a switch when the table says so, a phrase row only below the
            // conflicts heading. Heading 2576 therefore counts while its row 2500 does not, and
            // row 2699 counts while its heading 2487 does not.
            const bool carriesSwitch = heading ? std::ranges::any_of(kVocabularyHeadings, [phraseId](const auto& h) {
                return h.phrase == phraseId && h.hasSwitch;
            })
                                               : node->GetParent()->GetItem().GetData() == kConflictsHeading;
            // The switch's value is passed on as the state of the check, so values other than 1
            // are kept.
            if (carriesSwitch && m_school.IsSwitchOn(phraseId) != 0)
                out.Add(CCtrlTreeChoice(node, m_school.IsSwitchOn(phraseId)));
        } else if (const auto* row = static_cast<CObjPropertyInfo*>(node->GetItem().GetItemObject())) {
            // Kind rows have no schema object and never get here. A deleted property may still
            // have its row, but it is not reported as checked.
            if (row->m_bEnabled && !row->m_deleted)
                out.Add(CCtrlTreeChoice(node, 1));
        }
    }
}

// Gives a newly attached control the check marks of its model, which the model itself does not
// hold. The settings need only the current type, the vocabulary and kinds the full set.
void CObjSchoolTrees::OnControlAttached(CCtrlTree* control, CDataTree* model)
{
    CObjTreeControls* controls = GetTreeControls();
    if (control == nullptr || controls == nullptr)
        return;
    if (model == &m_settings) {
        CDataTreeNode* typeRow = m_settings.FindItemByData(kPropSchoolType, nullptr, false);
        CObjTreeDocument* document = GetCurrentTreeDocument();
        if (typeRow == nullptr)
            return;
        // Where the document disables the type command, the type can be read but not picked.
        // Without a document the choices stay.
        if (document != nullptr && !document->IsCommandEnabled(kSchoolTypeCommand)) {
            // The first child is fetched anew each time, since a deleted node cannot lead to its
            // successor. The rows leave the shared model, so other controls lose them too, until
            // FillSettingsTree runs again.
            while (CDataTreeNode* child = typeRow->GetFirstChild())
                m_settings.DeleteNode(child, true);
            return;
        }
        if (CDataTreeNode* current = m_settings.FindItemByData(static_cast<DWORD>(m_school.m_type), typeRow, false)) {
            controls->CheckEntry(*control, *current);
            typeRow->GetItem().SetCellText(1, current->GetItem().GetText());
        }
    } else if (model == &m_vocabulary || model == &m_kinds) {
        CCtrlTreeChoices checked;
        CollectChecked(*model, checked);
        controls->SetChoices(*control, checked);
    }
}

// Hands the drop-down the tree of choices for the edited row, with the current value checked. A
// row without choices returns before AttachTree and gets no tree from here.
void CObjSchoolTrees::OnBeginEdit(CCtrlTree* control, CDataTreeNode* item, CCtrlDrop* drop)
{
    CObjTreeControls* controls = GetTreeControls();
    if (controls == nullptr || drop == nullptr || item == nullptr || control == nullptr)
        return;
    CCtrlTreeChoices checked;
    if (item->GetTree() == &m_settings) {
        CDataTree* choices = nullptr;
        switch (static_cast<int>(item->GetItem().GetData())) {
        case kPropSchoolType:
            choices = &BuildTypeChoices(checked);
            break;
        case kPropDepartments:
            choices = &m_departmentSuggestions;
            // Several departments can be checked at once, so the school's list marks its own rows;
            // the other cases check one at most.
            m_school.m_departments.MarkTreeItems(checked, m_departmentSuggestions);
            break;
        case kPropSchoolOnline:
            choices = &m_online;
            if (CDataTreeNode* current = m_online.FindItemByData(static_cast<DWORD>(m_school.m_online), nullptr, false))
                checked.Add(CCtrlTreeChoice(current, 1));
            break;
        default:
            return;
        }
        controls->AttachTree(*drop, *choices, checked);
    } else if (item->GetTree() == &m_vocabulary && item->GetParent() == m_vocabulary.GetRoot()
               && LookupPairTableKey(item->GetItem().GetData()) != 0) {
        controls->AttachTree(*drop, BuildIconChoices(item->GetItem().GetCellText(1), checked), checked);
    }
}

// Offers the type tree itself, not the copies below the settings row, so picking works even after
// OnControlAttached has removed those.
CDataTree& CObjSchoolTrees::BuildTypeChoices(CCtrlTreeChoices& checked)
{
    if (CDataTreeNode* current = m_types.FindItemByData(static_cast<DWORD>(m_school.m_type), nullptr, false))
        checked.Add(CCtrlTreeChoice(current, 1));
    return m_types;
}

CDataTree& CObjSchoolTrees::BuildIconChoices(const CString& shown, CCtrlTreeChoices& checked)
{
    FillIconChoices();
    // The current icon is known only by the text shown in the cell, so it is searched by text and
    // not by number. Without a match nothing is checked.
    if (CDataTreeNode* current = m_icons.FindItemByText(shown, 0, nullptr, false, true, -1, -1, false, nullptr))
        checked.Add(CCtrlTreeChoice(current, 1));
    return m_icons;
}

// Supplies the text for a set of checked choices; false means that the tree is not handled here
// and the text is untouched. Icons get a fixed prompt whatever is checked.
bool CObjSchoolTrees::GetChoicesText(CCtrlTree*, CDataTree* model, const CCtrlTreeChoices& choices, int, CString& text)
{
    if (model == &m_icons) {
        text = GetPhrase(kPhraseChoose) + L":";
        return true;
    }
    if (model != &m_departmentSuggestions)
        return false;
    text.Empty();
    for (int i = 0; i < choices.GetCount(); ++i) {
        // Choices without a row are skipped. The separator is added only once there is text, so
        // Maths and Physics give "Maths; Physics" with none at either end.
        if (const CDataTreeNode* item = choices.GetAt(i).item)
            text += (text.IsEmpty() ? L"" : L"; ") + item->GetItem().GetText();
    }
    return true;
}

CString CObjSchoolTrees::GetToolTip(CCtrlTree*, CDataTreeNode* item, DWORD data, CObj*, int)
{
    if (item == nullptr)
        return CString();
    if (item->GetTree() == &m_setTypes) {
        static constexpr UINT kSetTypeTips[] = {6085, 6086, 6087, 6088, 6170, 6319};
        // The number is unsigned, so one test against the size also turns away a negative value
        // passed in. Number 5 shows phrase 6319; 6 and above give no tip.
        return data < std::size(kSetTypeTips) ? GetSetTypeText(static_cast<int>(data)) + L"\r" + GetPhrase(kSetTypeTips[data])
                                              : CString();
    }
    // Here 2 is the short break, the number FillPhraseChoices gives that row; yes and no explain
    // themselves and have no tip.
    if (item->GetTree() == &m_breaks && data == 2)
        return GetPhrase(kPhraseShortBreak) + L"\r" + GetPhrase(6459);
    return CString();
}
