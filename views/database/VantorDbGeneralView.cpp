/*
 * Shows three tabs over one objects tree: the institution's own values, its vocabulary, and the
 * properties of each kind of object. OnInitialUpdate fills one data tree for each tab, and
 * OnTabSelected swaps the one that the objects tree shows. UpdateProperties turns the selected row
 * into editable rows of the properties tree. An edit there gets its choices from OnBeginEdit, is
 * checked by OnPropertyEndEdit and is stored by OnPropertyEdited, which then rebuilds the rows.
 * The handlers find their target through m_selected, the active tab and the data words of the
 * rows, so these three have to agree.
 */
#include "views/database/VantorDbGeneralView.h"

#include "controls/ControlMessages.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/tree/CtrlTree.h"
#include "controls/tree/CtrlTreeEditKinds.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxSetRedraw.h"
#include "graphics/theme/ThemeColors.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/collections/ObjPropertyTagCheck.h"
#include "model/Objs.h"
#include "model/collections/ChoiceTree.h"
#include "model/institution/ObjSchool.h"
#include "platform/mfc/Menu.h"
#include "platform/ui/menus/PopupMenu.h"
#include "views/database/VantorDbDlg.h"
#include "views/database/VantorDbValueTypes.h"
#include "views/database/VantorDbWorkingCopy.h"
#include "vocabulary/GrfxImage.h"
#include "vocabulary/LangOrientations.h"
#include "vocabulary/LangPhrase.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

// The tab strip reports a change through this message; ShowTab calls the same handler directly.
BEGIN_MESSAGE_MAP(CVantorDbGeneralView, CVantorDbView)
    ON_MESSAGE(WM_APP_TAB_SELECTED, &CVantorDbGeneralView::OnTabSelected)
END_MESSAGE_MAP()

namespace {

constexpr UINT kAddPropertyMenu = 20962;
constexpr UINT kPropertyPhrase = 3890;
constexpr UINT kValuePhrase = 3891;
constexpr UINT kTypePhrase = 3617;
constexpr UINT kTypeRowPhrase = 3892;
constexpr UINT kChoosePhrase = 3748;
constexpr UINT kYesText = 2616;
constexpr UINT kNoText = 2617;
constexpr UINT kDeletedMarkPhrase = 3809;
constexpr DWORD kChoiceStyle = 1;
constexpr COLORREF kDeletedColor = RGB(255, 0, 0);
constexpr int kPropertyTextSlot = 8;
// Fixed on this page, as the tree shows it beside the edit.
constexpr wchar_t kTrimmedText[] = L"Some illegal characters were removed.";
constexpr UINT kIdInUsePhrase = 5303;
// No phrase says why a tag cannot be stored.
constexpr wchar_t kTagNotNameText[] =
    L"An XML tag starts with a letter or \"_\" and holds only letters, digits, \"-\", \"_\" and \".\"; "
    L"it may not start with \"xml\".";
constexpr wchar_t kTagInUseText[] = L"Another property of this kind already has this XML tag.";
constexpr wchar_t kIdEmptyText[] = L"A property needs an ID.";

// A row of the institution tab: the phrase of its label and the school property behind it. The
// property id becomes the row's data word, by which OnPropertyEdited knows what to store.
struct InstitutionRow {
    UINT phrase;
    int propId;
};
constexpr InstitutionRow kInstitutionRows[] = {
    {kTypeRowPhrase, kPropSchoolType}, {3369, kPropSchoolName},    {3370, kPropSchoolNumber},
    {3371, kPropSchoolDirector},       {3372, kPropSchoolDescription}, {3373, kPropSchoolPhone},
    {3374, kPropSchoolFax},            {5780, kPropSchoolEmail},   {5778, kPropSchoolWebsite},
    {3375, kPropSchoolAddress},        {3377, kPropSchoolNote},
};

// The names of one kind of object. The plural becomes a top row, with the singular and the icon
// below it. The icon number is not used as a phrase directly: LookupPairTable turns it into the
// phrase that has the images.
struct VocabularyKind {
    UINT plural;
    UINT singular;
    UINT icon;
};
constexpr VocabularyKind kVocabularyKinds[] = {
    {3765, 3615, 3844}, {2503, 3616, 3845}, {2500, 2576, 3846}, {2501, 2575, 3847}, {2486, 3441, 3849},
    {2504, 2577, 3850}, {2502, 2581, 3851}, {2505, 3843, 3852}, {2507, 3842, 3853},
};
constexpr UINT kSetsPhrase = 2858;
constexpr UINT kIconPhrase = 3405;
constexpr UINT kIconImageList = 20987;
constexpr int kIconKeyWidth = 30;
constexpr int kIconKeySlot = 2;

// A top row of the properties tab. The kind becomes the row's data word, which leads SelectedInfo
// and AddProperty back to the collection.
struct SchemaKind {
    int kind;
    UINT phrase;
};
constexpr SchemaKind kSchemaKinds[] = {
    {kKindDay, 3765},     {kKindPeriod, 2503},  {kKindSubject, 2500},
    {kKindGroup, 2501},   {kKindStudent, 2486}, {kKindTeacher, 2504},
    {kKindRoom, 2502},    {kKindEquipment, 2505}, {kKindActivity, 2507},
};

// The rows of a selected property in the properties tree, by their data words.
constexpr int kIdRow = kPropId;
constexpr int kEnabledRow = kPropEnabled;
constexpr int kNameRow = kPropName;
constexpr int kTagRow = kPropXmlTag;
constexpr int kWidthRow = kPropColWidth;

// The text of the type column; a value type without a case here leaves the cell empty.
CString TypeText(const CObjPropertyInfo& info)
{
    switch (info.GetValueType()) {
    case kTypeYesNo:
        return GetPhrase(kYesText) + L"/" + GetPhrase(kNoText);
    case kTypeInt:
        return GetPhrase(2043);
    case kTypeReference:
        return GetPhrase(2620);
    case kTypeReferences:
        // With m_nRefFlags at 1 a list of references is named by the same phrase as a single
        // reference.
        return GetPhrase(info.m_nRefFlags == 1 ? 2620 : 3606);
    case kTypeNumber:
        return GetPhrase(5296);
    case kTypeChoice:
    case kTypeChoices:
        return GetPhrase(5298);
    case kTypeStartTime:
        return GetPhrase(5244);
    case kTypeDuration:
        return GetPhrase(2580);
    case kTypeText:
        return GetPhrase(3406);
    default:
        return CString();
    }
}

// The name for a type number of the school, or an empty text when no orientation has that index.
CString OrientationName(int index)
{
    const CLangOrientation* const orientation = g_programLanguage.GetOrientations().GetRecord(index);
    return orientation != nullptr ? orientation->name : CString();
}

// The tree inside a drop-down. Null means that there is no drop-down or that its first window is
// not a tree, and OnBeginEdit then has nothing to fill.
CCtrlTree* DropChoices(CCtrlDrop* drop)
{
    return drop != nullptr ? dynamic_cast<CCtrlTree*>(drop->GetCtrlWnd(0)) : nullptr;
}

// Makes the entry with this data word the one checked choice. Without such an entry the choices of
// the tree stay as they were.
void CheckEntry(CCtrlTree& choices, DWORD data)
{
    if (const HTREEITEM found = choices.FindItemByData(data, TVI_ROOT, true)) {
        CCtrlTreeChoices chosen;
        chosen.Add(CCtrlTreeChoice(CCtrlTree::GetNode(found), 1));
        choices.SetChoices(chosen, false);
    }
}

// The first checked entry of the drop-down list that an edit came from. When the record names the
// properties tree itself there is no list to read, and a list may have nothing checked; both give
// null, so callers have to test the result.
const CCtrlTreeChoice* FirstChoice(const CCtrlTreeNotify& record, const CCtrlTree* properties)
{
    const CCtrlTree* const choices = record.control != properties ? record.control : nullptr;
    return choices != nullptr && choices->GetChoices().GetCount() > 0 ? choices->GetChoices().GetPtrAt(0) : nullptr;
}

}  // namespace

void CVantorDbGeneralView::CreatePanes()
{
    CVantorDbView::CreatePanes();
    // The page also works without a strip: GetActiveTab then answers with the institution tab.
    if (!m_tabs.CreateBelow(*this, m_caption, m_split, kTabStripId))
        return;
    m_tabs.ModifyTabStyle(CCtrlTabs::kScrollLeft | CCtrlTabs::kScrollRight, false);
    // The position at which a phrase is inserted is the number that GetActiveTab later returns, so
    // this order has to match the tab constants.
    for (const UINT phrase : {5295u, 5206u, 5233u})
        m_tabs.InsertTab(m_tabs.GetTabCount(), GetPhrase(phrase), -1, nullptr, nullptr, nullptr);
    m_tabs.RecalcLayout();
}

void CVantorDbGeneralView::OnInitialUpdate()
{
    CVantorDbView::OnInitialUpdate();
    if (m_tabs.GetSafeHwnd() != nullptr)
        m_resize.AddWindow(&m_tabs, 0, 0, 100, 0);
    FillTypes();
    FillYesNo();
    FillInstitution();
    FillVocabulary();
    FillSchema();
    // Comes last, so that the objects tree is given a data tree that already has its columns and
    // rows.
    ShowTab(kInstitutionTab);
}

void CVantorDbGeneralView::FillTypes()
{
    m_types.AddColumn(kPropName, CDataStringID(kTypePhrase), 0, -1, 100);
    const CLangOrientations& orientations = g_programLanguage.GetOrientations();
    for (int i = 0; i < orientations.GetCount(); ++i) {
        // The data word is the orientation's index, the same number that the school keeps in
        // m_type. OnBeginEdit finds the current type by it, and OnPropertyEdited stores it.
        AddChoiceRow(m_types, orientations.GetAt(i).name, i)->GetItem().SetStyle(kChoiceStyle);
    }
}

void CVantorDbGeneralView::FillYesNo()
{
    m_yesNo.AddColumn(kPropName, CDataStringID(GetPhrase(kChoosePhrase) + L":"), 0, -1, 100);
    // The data words 1 and 0 are looked up by OnBeginEdit and compared with zero when the choice
    // is stored.
    for (const auto& [phrase, value] : {std::pair(kYesText, 1), std::pair(kNoText, 0)})
        AddChoiceRow(m_yesNo, CDataStringID(static_cast<int>(phrase)), value)->GetItem().SetStyle(kChoiceStyle);
}

void CVantorDbGeneralView::FillInstitution()
{
    // Both columns have the same property id, here as in the other two tab trees; the code
    // addresses cells by position, 0 for the label and 1 for the value.
    m_institution.AddColumn(kPropName, CDataStringID(kPropertyPhrase), 0, -1, 50);
    m_institution.AddColumn(kPropName, CDataStringID(kValuePhrase), 0, -1, 50);
    CObjSchool& school = GetSchool();
    for (const InstitutionRow& row : kInstitutionRows) {
        CDataTreeItem& item =
            m_institution.InsertItem(CDataStringID(static_cast<int>(row.phrase)), nullptr, nullptr, nullptr, false)->GetItem();
        item.SetData(static_cast<DWORD>(row.propId));
        item.SetCellBold(true, 0);
        item.SetCellBold(true, 1);
        // The type is a number and is shown by name. For the other rows GetMemberPtr has to point
        // at a CString, or the cast is wrong, so a new row of another type needs a branch of its
        // own here and in OnPropertyEdited.
        if (row.propId == kPropSchoolType)
            item.SetCellText(1, OrientationName(school.m_type));
        else
            item.SetCellTextBuffer(1, static_cast<const CString*>(school.GetMemberPtr(row.propId)));
    }
}

void CVantorDbGeneralView::FillVocabulary()
{
    m_vocabularyTree.AddColumn(kPropName, CDataStringID(kPropertyPhrase), 0, -1, 50);
    m_vocabularyTree.AddColumn(kPropName, CDataStringID(kValuePhrase), 0, -1, 50);
    const auto addName = [this](UINT phrase, CDataTreeNode* parent) {
        CDataTreeItem& item = m_vocabularyTree.InsertItem(GetPhrase(phrase, 0), reinterpret_cast<HTREEITEM>(parent),
                                                          nullptr, nullptr, false)->GetItem();
        // The phrase number doubles as the data word, from which OnPropertyEdited derives the
        // vocabulary property to set.
        item.SetData(phrase);
        item.SetCellText(1, GetPhrase(phrase));
        return &item;
    };
    for (const VocabularyKind& kind : kVocabularyKinds) {
        CDataTreeItem* const top = addName(kind.plural, nullptr);
        top->SetCellBold(true, 0);
        // addName returns the item, but the rows below need its node as their parent, so the top
        // row is looked up again by its data word.
        CDataTreeNode* const parent = m_vocabularyTree.FindItemByData(kind.plural, nullptr, false);
        addName(kind.singular, parent);
        CDataTreeItem& icon = m_vocabularyTree.InsertItem(CDataStringID(static_cast<int>(kIconPhrase)),
                                                          reinterpret_cast<HTREEITEM>(parent), nullptr, nullptr, false)->GetItem();
        // The data word is the icon number before the table lookup, as IsIconRow compares this
        // number and OnBeginEdit does the lookup itself.
        icon.SetData(kind.icon);
        icon.SetCellText(1, GetPhraseImage(LookupPairTable(kind.icon), 0).GetKeyText());
        // 2507 is the plural of the activities, as in kSchemaKinds; this kind alone has a further
        // name, that of its sets.
        if (kind.plural == 2507)
            addName(kSetsPhrase, parent);
    }
}

// Builds exactly two levels, kinds with their properties below. SelectedInfo and AddProperty tell
// the two apart by their depth, so another level in between would break both.
void CVantorDbGeneralView::FillSchema()
{
    m_schema.AddColumn(kPropName, CDataStringID(kPropertyPhrase), 0, -1, 50);
    m_schema.AddColumn(kPropName, CDataStringID(kTypePhrase), 0, -1, 50);
    for (const SchemaKind& kind : kSchemaKinds) {
        CObjs* const objs = GetSchool().GetObjs(kind.kind);
        // A kind for which the school has no collection is left out of the tree.
        if (objs == nullptr)
            continue;
        CDataTreeNode* const kindRow = m_schema.InsertItem(GetPhrase(kind.phrase), nullptr, nullptr, nullptr, false);
        kindRow->GetItem().SetData(static_cast<DWORD>(kind.kind));
        kindRow->GetItem().SetCellBold(true, 0);
        m_schema.MergeRows(kindRow, 0);
        for (int i = 0; i < objs->m_infos.GetCount(); ++i) {
            if (objs->m_infos.GetAt(i)->GetPropertyId() != kPropDeleted)
                AddSchemaRow(*objs->m_infos.GetAt(i), kindRow);
        }
    }
}

// Serves the first filling as well as a property added later, so that both kinds of row carry the
// same data word and look.
void CVantorDbGeneralView::AddSchemaRow(CObjPropertyInfo& info, CDataTreeNode* kindRow)
{
    // The first cell's text comes with the deleted mark.
    CDataTreeNode* const row =
        m_schema.InsertItem(CDataStringID(CString()), reinterpret_cast<HTREEITEM>(kindRow), nullptr, nullptr, false);
    row->GetItem().SetData(static_cast<DWORD>(info.GetPropertyId()));
    row->GetItem().SetCellText(1, TypeText(info));
    ShowDeletedMark(info, *row);
}

// Sets style, colour and text for both states, so a call after the deletion was taken back also
// removes the mark.
void CVantorDbGeneralView::ShowDeletedMark(const CObjPropertyInfo& info, CDataTreeNode& row)
{
    CDataTreeItem& item = row.GetItem();
    const bool deleted = info.m_deleted;
    item.SetCellItalic(deleted, 0);
    item.SetCellColor(deleted ? kDeletedColor : GetThemeColor(kPropertyTextSlot), 0);
    const CString name = info.m_bExtra ? info.m_strCaption : info.GetCaption().GetText();
    item.SetCellText(0, deleted ? name + L" (" + GetPhrase(kDeletedMarkPhrase) + L")" : name);
}

// Falls back to the institution tab while the strip has no window or reports no active tab.
int CVantorDbGeneralView::GetActiveTab() const
{
    int tab = kInstitutionTab;
    return m_tabs.GetSafeHwnd() != nullptr && m_tabs.GetActiveTab(tab) ? tab : kInstitutionTab;
}

CDataTree& CVantorDbGeneralView::GetTabTree(int tab)
{
    return tab == kPropertiesTab ? m_schema : tab == kVocabularyTab ? m_vocabularyTree : m_institution;
}

void CVantorDbGeneralView::ShowTab(int tab)
{
    if (m_tabs.GetSafeHwnd() != nullptr)
        m_tabs.SetActiveTab(tab);
    // Called directly because the tree has to be set even when there is no strip. The handler
    // ignores its parameters and asks GetActiveTab.
    OnTabSelected(0, 0);
}

LRESULT CVantorDbGeneralView::OnTabSelected(WPARAM, LPARAM)
{
    const int tab = GetActiveTab();
    CCtrlTree* const tree = GetObjectsTree();
    if (tree == nullptr)
        return 1;
    tree->SetDataTree(&GetTabTree(tab), true, true, true);
    const bool schema = tab == kPropertiesTab;
    // The rows of the institution and vocabulary tabs are fixed, so adding, removing and moving
    // are offered for properties alone. The caption may lack a window or one of the buttons.
    for (const UINT id : {ID_DB_REMOVE, ID_DB_MOVE_UP, ID_DB_MOVE_DOWN, ID_DB_ADD}) {
        if (CCtrlButton* button = m_caption.GetSafeHwnd() != nullptr ? m_caption.GetButton(id) : nullptr)
            button->EnableWindow(schema);
    }
    tree->RefreshLayout();
    // The properties tree may still show a row of the tab that was left, so it is rebuilt after
    // the new data tree is in place.
    UpdateProperties();
    return 1;
}

void CVantorDbGeneralView::OnKillActive()
{
    // Tree updates that are still waiting are carried out before the base class ends the page's
    // active state.
    GetSchool().FlushTreeUpdates(true);
    CVantorDbView::OnKillActive();
}

// Refreshes the stored handle that SelectedInfo, UpdateProperties and the edit handlers use in
// place of asking the tree; it becomes null when nothing is selected.
void CVantorDbGeneralView::CollectSelection()
{
    CCtrlTree* const tree = GetObjectsTree();
    m_selected = tree != nullptr ? tree->GetSelectedItem(false) : nullptr;
}

// Goes from the selected row to its property: the row's data word is the property id, its parent's
// the kind. A result other than null means that the collection exists too, so callers use objs
// without a further test. After a null result objs may be untouched, which is why they start it at
// null.
CObjPropertyInfo* CVantorDbGeneralView::SelectedInfo(CObjs** objs) const
{
    CDataTreeNode* const row = GetActiveTab() == kPropertiesTab && m_selected != nullptr ? CCtrlTree::GetNode(m_selected) : nullptr;
    CDataTreeNode* const kindRow = row != nullptr ? row->GetParent() : nullptr;
    // A kind row lies directly below the root, so its parent has no parent of its own; a selected
    // kind therefore yields no property.
    if (kindRow == nullptr || kindRow->GetParent() == nullptr)
        return nullptr;
    CObjs* const collection = GetSchool().GetObjs(static_cast<int>(kindRow->GetItem().GetData()));
    if (objs != nullptr)
        *objs = collection;
    return collection != nullptr ? collection->m_infos.Find(static_cast<int>(row->GetItem().GetData())) : nullptr;
}

// The data word tells the edit handlers which value the row stands for, and the edit kind applies
// to the value column.
void CVantorDbGeneralView::AddEditRow(const CDataStringID& text, const CString& value, DWORD data, int editKind)
{
    CCtrlTree& tree = *m_pPropertiesTree;
    const HTREEITEM item = tree.InsertItem(text, TVI_ROOT, TVI_LAST);
    tree.SetItemData(item, data);
    tree.SetItemText(item, 1, value);
    tree.SetItemEditKind(item, 1, editKind);
}

void CVantorDbGeneralView::UpdateProperties()
{
    if (!ClearProperties())
        return;
    CCtrlTree& tree = *m_pPropertiesTree;
    CDataTreeNode* const row = m_selected != nullptr ? CCtrlTree::GetNode(m_selected) : nullptr;
    const int tab = GetActiveTab();
    // The institution and vocabulary tabs edit one value at a time, so the selected row is
    // repeated as a single row. A vocabulary row with the data word 0 offers nothing to edit.
    if (row != nullptr && tab != kPropertiesTab && (tab == kInstitutionTab || row->GetItem().GetData() != 0)) {
        const DWORD data = row->GetItem().GetData();
        const bool choice = tab == kInstitutionTab && data == kPropSchoolType;
        AddEditRow(row->GetItem().GetText(), row->GetItem().GetCellText(1), data,
                   choice || IsIconRow(tab, data) ? kEditTreeChoice : kEditText);
    } else if (CObjPropertyInfo* info = SelectedInfo()) {
        // Ids from kPropFirstExtra on belong to properties made by AddProperty. Their ID and XML
        // tag can be edited; the other properties show the ID without an edit, and the tag only if
        // they have one.
        const bool extra = info->GetPropertyId() >= kPropFirstExtra;
        AddEditRow(CDataStringID(3513), info->m_strId, kIdRow, extra ? kEditText : kEditNone);
        AddEditRow(CDataStringID(GetPhrase(5299) + L"?"), GetPhrase(info->m_bEnabled ? kYesText : kNoText), kEnabledRow,
                   kEditTreeChoice);
        // A caption of the property's own comes first. Without one, a property that is not extra
        // shows its standard caption, while an extra one shows the empty text.
        AddEditRow(CDataStringID(1772), info->m_strCaption.IsEmpty() && !info->m_bExtra ? info->GetCaption().GetText() : info->m_strCaption,
                   kNameRow, kEditText);
        if (extra || !info->m_strAttr.IsEmpty())
            AddEditRow(CDataStringID(5300), info->m_strAttr, kTagRow, extra ? kEditText : kEditNone);
        AddEditRow(CDataStringID(5301), info->GetColWidthText(kPropName), kWidthRow, kEditText);
    }
    // A selection that produced no rows also arrives here, so redrawing is on again in either
    // case.
    tree.SetRedraw(TRUE);
    tree.RefreshLayout();
}

// Fills the drop-down of a choice row and checks the value that is set now. Edits without a tree
// in their drop-down, or from another control, leave at the first test.
void CVantorDbGeneralView::OnBeginEdit(CCtrlTree* control, CDataTreeNode* item, CCtrlDrop* drop)
{
    CCtrlTree* const choices = DropChoices(drop);
    if (control != m_pPropertiesTree || choices == nullptr || item == nullptr)
        return;
    const DWORD data = item->GetItem().GetData();
    if (GetActiveTab() == kInstitutionTab && data == kPropSchoolType) {
        choices->SetDataTree(&m_types, true, false, true);
        CheckEntry(*choices, static_cast<DWORD>(GetSchool().m_type));
    } else if (IsIconRow(GetActiveTab(), data)) {
        // The cell holds the key text of the present icon, which FillIconChoices uses to find the
        // entry to check.
        FillIconChoices(*choices, LookupPairTable(data), item->GetItem().GetCellText(1));
    } else if (const CObjPropertyInfo* info = data == kEnabledRow ? SelectedInfo() : nullptr) {
        choices->SetDataTree(&m_yesNo, true, false, true);
        CheckEntry(*choices, info->m_bEnabled ? 1 : 0);
    }
}

// The list in the working copy decides, so an icon number of kVocabularyKinds has to be in it as
// well; otherwise UpdateProperties would offer that row as plain text.
bool CVantorDbGeneralView::IsIconRow(int tab, DWORD data)
{
    return tab == kVocabularyTab && std::ranges::find(CVantorDbWorkingCopy::kIconItems, data) != std::end(CVantorDbWorkingCopy::kIconItems);
}

void CVantorDbGeneralView::FillIconChoices(CCtrlTree& choices, UINT phrase, const CString& shown)
{
    // One data tree serves the icon rows in turn, and their images differ, so it is rebuilt at
    // each opening. The columns have to go as well, or two more would be added each time.
    m_icons.ClearAll(false);
    m_icons.RemoveAllColumns();
    m_icons.AddColumn(kPropName, CDataStringID(static_cast<int>(kIconPhrase)), 0, -1, 100);
    m_icons.AddColumn(kPropName, CDataStringID(), 0, kIconKeyWidth, -1, 0, CDataColor(kIconKeySlot, 0));
    // A phrase that is not found leaves the list empty.
    if (const CLangPhrase* const program = g_programLanguage.GetPhrases().Find(phrase)) {
        const std::vector<CGrfxImage>& images = program->GetImages(-1);
        for (std::size_t i = 0; i < images.size(); ++i) {
            // The data word is the image's index, which CheckEntry needs; the row's text is the
            // key text, which OnPropertyEdited stores.
            CDataTreeItem& row = AddChoiceRow(m_icons, images[i].GetKeyText(), static_cast<int>(i))->GetItem();
            row.SetCellText(1, images[i].GetKeyText());
            row.SetStyle(kChoiceStyle);
            row.GetImage() = CDataTreeImage{images[i].GetImageList(), images[i].GetIndex(), images[i].GetSizeClass()};
        }
    }
    choices.SetDataTree(&m_icons, true, false, true);
    choices.SetImageList(FindImageList(kIconImageList), 0, false);
    // The value is known only as a key text, so the row is found by its text first and then
    // checked by its index. If no image has this key, nothing is checked.
    if (CDataTreeNode* const current = m_icons.FindItemByText(shown, 0, nullptr, false, true, -1, -1, false, nullptr))
        CheckEntry(choices, current->GetItem().GetData());
}

// Checks a text before it is taken over. Whatever the row, outer blanks are cut off; the tag and
// the ID of an extra property are then tested and may be refused.
void CVantorDbGeneralView::OnPropertyEndEdit(NMHDR* notification, LRESULT* result)
{
    *result = 0;
    auto& record = *reinterpret_cast<CCtrlTreeNotify*>(notification);
    CString trimmed = record.text;
    trimmed.Trim();
    // Trimming alone does not refuse the edit: " Size " becomes "Size" and a notice is set. A
    // fault found below replaces this notice with its own text.
    if (trimmed != record.text) {
        record.text = trimmed;
        record.spare = true;
        record.secondText = kTrimmedText;
    }
    CObjs* objs = nullptr;
    const CObjPropertyInfo* const info = SelectedInfo(&objs);
    // On the institution and vocabulary tabs, and for a property that is not extra, the trimmed
    // text needs no further test.
    if (info == nullptr || !info->m_bExtra || record.item == nullptr)
        return;
    const DWORD data = m_pPropertiesTree->GetItemData(record.item);
    // Rows other than the tag and the ID keep this value and leave through the first case below.
    EObjPropertyTagFault fault = EObjPropertyTagFault::kNone;
    if (data == kTagRow)
        fault = CheckPropertyXmlTag(*objs, *info, record.text);
    else if (data == kIdRow)
        fault = CheckPropertyKey(*objs, *info, record.text);
    switch (fault) {
    case EObjPropertyTagFault::kNone:
        return;
    case EObjPropertyTagFault::kNotXmlName:
        record.secondText = kTagNotNameText;
        break;
    case EObjPropertyTagFault::kTaken:
        // The same fault can come from either check, so the row decides which of the two texts is
        // shown.
        record.secondText = data == kTagRow ? CString(kTagInUseText) : GetPhrase(kIdInUsePhrase) + L".";
        break;
    case EObjPropertyTagFault::kEmpty:
        record.secondText = kIdEmptyText;
        break;
    }
    // Reached only with a fault, as kNone has returned; secondText already holds the reason.
    record.accept = false;
}

// Stores an edit where the active tab says it belongs, brings the selected row of the objects tree
// up to date where needed, and rebuilds the properties tree. Returning early skips that rebuild.
void CVantorDbGeneralView::OnPropertyEdited(NMHDR* notification, LRESULT* result)
{
    *result = 0;
    const auto& record = *reinterpret_cast<CCtrlTreeNotify*>(notification);
    CDataTreeNode* const row = m_selected != nullptr ? CCtrlTree::GetNode(m_selected) : nullptr;
    if (row == nullptr || record.item == nullptr)
        return;
    const CString& text = record.text;
    CDataTreeItem& shown = row->GetItem();
    CObjSchool& school = GetSchool();
    switch (GetActiveTab()) {
    case kVocabularyTab: {
        const DWORD data = shown.GetData();
        // An icon row takes the key text of the icon checked in its drop-down.
        CString value = text;
        if (IsIconRow(kVocabularyTab, data)) {
            const CCtrlTreeChoice* const chosen = FirstChoice(record, m_pPropertiesTree);
            // With no icon checked there is no key text to store, and the vocabulary keeps the one
            // it has.
            if (chosen == nullptr || chosen->item == nullptr)
                return;
            value = chosen->item->GetItem().GetText();
        }
        school.m_vocabulary.SetPropertyValue(
            CObjProperty(CLangVocabulary::PropertyOfPhrase(data), CObjPropertyValue(value)));
        shown.SetCellText(1, value);
        // The dialog's side lists show names and images from the vocabulary, so they have to
        // follow the change at once.
        if (CVantorDbDlg* dialog = GetDbDlg())
            dialog->UpdatePageTitles();
        break;
    }
    case kInstitutionTab:
        if (shown.GetData() == kPropSchoolType) {
            const CCtrlTreeChoice* const chosen = FirstChoice(record, m_pPropertiesTree);
            if (chosen == nullptr || chosen->item == nullptr)
                return;
            // The data word of an entry in m_types is the orientation's index, which is the form
            // in which the school stores its type.
            const int type = static_cast<int>(chosen->item->GetItem().GetData());
            school.SetPropertyValue(CObjProperty(kPropSchoolType, CObjPropertyValue(type)));
            shown.SetCellText(1, OrientationName(type));
            if (CVantorDbDlg* dialog = GetDbDlg())
                dialog->UpdatePageTitles();
        } else {
            school.SetPropertyValue(CObjProperty(static_cast<int>(shown.GetData()), CObjPropertyValue(text)));
        }
        break;
    case kPropertiesTab: {
        CObjs* objs = nullptr;
        CObjPropertyInfo* const info = SelectedInfo(&objs);
        if (info == nullptr)
            return;
        switch (m_pPropertiesTree->GetItemData(record.item)) {
        case kEnabledRow:
            if (const CCtrlTreeChoice* chosen = FirstChoice(record, m_pPropertiesTree); chosen != nullptr && chosen->item != nullptr)
                info->SetPropertyValue(CObjProperty(kPropEnabled, CObjPropertyValue(chosen->item->GetItem().GetData() != 0)));
            break;
        case kWidthRow:
            info->SetPropertyValue(CObjProperty(kPropColWidth, CObjPropertyValue(text)));
            break;
        case kTagRow:
            info->SetPropertyValue(CObjProperty(kPropXmlTag, CObjPropertyValue(text)));
            break;
        case kNameRow:
            info->SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(text)));
            // The name is the one value of this tab that the objects tree shows too. The call also
            // keeps the deleted mark, which a plain change of the cell text would lose.
            ShowDeletedMark(*info, *row);
            break;
        case kIdRow:
            info->SetPropertyValue(CObjProperty(kPropId, CObjPropertyValue(text)));
            break;
        default:
            return;
        }
        // An unknown row has returned above, so the flag is set for the five rows handled here.
        // objs is not null, since the property was found in it.
        objs->m_bSchemaChanged = true;
        break;
    }
    default:
        return;
    }
    // On the properties tab the rows are read back from the property, so they show what it holds
    // now and not merely what was typed.
    UpdateProperties();
}

void CVantorDbGeneralView::OnAdd()
{
    CMenu menu;
    if (!menu.LoadMenu(kAddPropertyMenu))
        return;
    CMenu* const popup = menu.GetSubMenu(0);
    // The entry from the template makes way for one whose text comes from the phrases in the
    // program's language.
    popup->RemoveMenu(0, MF_BYPOSITION);
    popup->AppendMenu(MF_STRING, kCommandAddProperty, L"^" + GetPhrase(kPropertyPhrase));
    CRect place;
    if (CCtrlButton* button = m_caption.GetButton(ID_DB_ADD))
        button->GetWindowRect(&place);
    // The menu opens one pixel below the button, at its right edge when the language runs from
    // right to left. The top-level window owns it and receives the command; OnCommand of this page
    // acts on it.
    popup->TrackPopupMenu(TPM_RIGHTBUTTON | (g_bRightToLeft ? TPM_RIGHTALIGN : 0),
                          g_bRightToLeft ? place.right : place.left, place.bottom + 1, GetTopLevelParent());
}

CObjPropertyInfo* CVantorDbGeneralView::AddProperty()
{
    CCtrlTree* const tree = GetObjectsTree();
    // The selection is collected anew, as the new property goes to the kind that is selected at
    // this moment.
    CollectSelection();
    CDataTreeNode* const row = m_selected != nullptr && GetActiveTab() == kPropertiesTab ? CCtrlTree::GetNode(m_selected) : nullptr;
    if (tree == nullptr || row == nullptr)
        return nullptr;
    // Either a kind or one of its properties may be selected. A property row has a grandparent and
    // leads to its parent; a kind row stands for itself.
    CDataTreeNode* const kindRow = row->GetParent() != nullptr && row->GetParent()->GetParent() != nullptr ? row->GetParent() : row;
    CObjSchool& school = GetSchool();
    CObjs* const objs = school.GetObjs(static_cast<int>(kindRow->GetItem().GetData()));
    CObjs* const rows = school.GetObjs(kKindPropertyInfo);
    // Both collections are tested before the property is allocated, so returning here leaves
    // nothing behind.
    if (objs == nullptr || rows == nullptr)
        return nullptr;
    const CGrfxSetRedraw redraw(tree->GetSafeHwnd());
    const int propId = school.NewPropertyId();
    CString key;
    // The key counts from the first extra id: kPropFirstExtra + 3 gives "p3".
    key.Format(L"p%d", propId - kPropFirstExtra);
    auto* const info = new CObjPropertyInfo(propId, objs->m_nItemKind, key, CDataStringID(static_cast<int>(kPropertyPhrase)),
                                            CDataStringTipID(0), CString(), -1, 0, nullptr, CString(), false);
    // The property is added as a record of the kKindPropertyInfo collection; the item kind given
    // to its constructor says which objects it describes.
    rows->Add(info, false, nullptr, true);
    AddSchemaRow(*info, kindRow);
    tree->RefreshLayout();
    // AddSchemaRow returns no node, so the new row is looked up by its id below its own kind, and
    // is then selected.
    if (CDataTreeNode* const added = m_schema.FindItemByData(static_cast<DWORD>(propId), reinterpret_cast<HTREEITEM>(kindRow), false))
        tree->SelectItem(reinterpret_cast<HTREEITEM>(added), 0, true, true, true, true);
    UpdateProperties();
    return info;
}

// Switches the deleted flag and leaves the property in its collection, so a second call takes the
// deletion back. Properties below kPropFirstExtra cannot be removed.
void CVantorDbGeneralView::OnRemove()
{
    CObjs* objs = nullptr;
    CObjPropertyInfo* const info = SelectedInfo(&objs);
    if (info == nullptr || info->GetPropertyId() < kPropFirstExtra)
        return;
    info->SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(!info->m_deleted)));
    objs->m_bSchemaChanged = true;
    ShowDeletedMark(*info, *CCtrlTree::GetNode(m_selected));
    // The mark was written into the data tree's item, so the control is told to paint that row
    // again.
    GetObjectsTree()->InvalidateItem(m_selected);
}

// Moves the property by one place in the collection and its row in the tree. FillSchema takes the
// order from m_infos, so moving the row alone would be lost at the next filling.
void CVantorDbGeneralView::MoveSelected(bool up)
{
    CObjs* objs = nullptr;
    CObjPropertyInfo* const info = SelectedInfo(&objs);
    if (info == nullptr)
        return;
    const int index = objs->m_infos.IndexOf(info->GetPropertyId());
    // The ends of the list stop the move: with five properties, index 0 cannot go up and index 4
    // cannot go down, as 4 >= 5 - 1.
    if (up ? index <= 0 : index >= objs->m_infos.GetCount() - 1)
        return;
    if (up) {
        objs->m_infos.MoveUp(index);
        GetObjectsTree()->MoveItemUp();
    } else {
        objs->m_infos.MoveDown(index);
        GetObjectsTree()->MoveItemDown();
    }
    objs->m_bSchemaChanged = true;
    // A move sets no property value, so the collection is marked as modified here directly.
    objs->SetModified(true);
}

void CVantorDbGeneralView::OnMoveUp()
{
    MoveSelected(true);
}

void CVantorDbGeneralView::OnMoveDown()
{
    MoveSelected(false);
}

BOOL CVantorDbGeneralView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word holds the command id, the high word its source. TRUE reports the command as
    // handled; other commands go on to the base class.
    if (LOWORD(wParam) == kCommandAddProperty) {
        AddProperty();
        return TRUE;
    }
    return CVantorDbView::OnCommand(wParam, lParam);
}
