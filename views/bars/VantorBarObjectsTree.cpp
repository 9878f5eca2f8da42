/*
 * Shows either the objects of one kind or one of three special lists in a tree under a caption of
 * buttons, and turns what the user edits there into journal steps. Kind rows are copied from the
 * collection's trees into m_rows, while a special list attaches the institution's own tree.
 * FillTree picks the source, and OnDocumentChanged decides whether refreshed texts will do or the
 * rows must be filled again. The tree's notifications come in through OnNotify, and the resulting
 * writes go through RunStep, whose refusal makes the handlers revert the cell. Selections flow out
 * to the properties page and, for resource kinds, to the timetable view.
 */
#include "views/bars/VantorBarObjectsTree.h"

#include "controls/CtrlButton.h"
#include "controls/TipBalloons.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "document/SchedUndo.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/data/DataObjStr.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "platform/gdi/DrawText.h"
#include "platform/mfc/DC.h"
#include "graphics/GrfxUiMetrics.h"
#include "model/Obj.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "model/collections/ObjsStudents.h"
#include "model/collections/ObjsTeachers.h"
#include "model/institution/ObjSchool.h"
#include "model/institution/ObjSchoolTrees.h"
#include "platform/mfc/Menu.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/menus/PopupMenu.h"
#include "platform/ui/Notifications.h"
#include "quantities/ObjectQuantities.h"
#include "schedule/browse/SchedPropBrowse.h"
#include "views/VantorView.h"
#include "views/bars/SharingObjects.h"
#include "views/bars/VantorBarObjects.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/model/VantorSchoolItem.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <array>
#include <cwchar>

namespace {

constexpr UINT kDepartmentPhrase = 6552;
constexpr UINT kAddCommand = 3673;
constexpr UINT kAddHintPhrase = 6152;
constexpr UINT kKindTipPhrase = 5708;
constexpr UINT kPropertyPhrase = 3890;
constexpr UINT kNamePhrase = 1772;
constexpr UINT kCodePhrase = 1773;
// The selection kind handed to the properties page for a set of objects; 0 to 2 belong to the
// special lists below.
constexpr int kSelectionOfObjects = 3;
// The properties pane's selection kinds of the special lists' rows.
constexpr std::array<std::pair<int, int>, 3> kSpecialListSelections{{
    {CVantorDbObjectsTree::kInstitutionList, 0},
    {CVantorDbObjectsTree::kVocabularyList, 1},
    {CVantorDbObjectsTree::kPropertiesList, 2},
}};
// A special list's rows show their icons at 24 pixels.
constexpr int kSpecialListImageSize = 2;
constexpr int kFirstButtonLeft = 2;
// Pixels by which the separator after the period button pushes the following buttons on.
constexpr int kSeparatorGap = 4;
constexpr int kTreeInset = 2;
// The vocabulary object keeps phrase V at property V + 297.
constexpr int kVocabularyPropertyOffset = 297;
// The vocabulary rows whose second column shows a paired phrase: the weekdays beside their short
// names, the conflicts beside their other wording; first row, last row, offset of the pair.
struct PairedRows {
    UINT first;
    UINT last;
    UINT offset;
};
// The offset equals the number of rows in the range, so the paired phrases start right after the
// last row: 206 pairs with 213 and 212 with 219, 5536 with 5548 and 5547 with 5559.
constexpr std::array<PairedRows, 2> kPairedVocabularyRows{{{206, 212, 7}, {5536, 5547, 12}}};

// The buttons in their order: command, image, tip title (the kind's plural), kind.
struct KindButton {
    UINT command;
    UINT image;
    UINT title;
    int kind;
};
// CreateKindButtons walks this table from left to right, so its order is the order on the caption.
constexpr std::array<KindButton, 8> kKindButtons{{
    {3615, 3886, 3887, kKindDay},
    {3616, 3616, 3834, kKindPeriod},
    {2576, 2576, 2500, kKindSubject},
    {2575, 2575, 2501, kKindGroup},
    {3441, 3441, 2486, kKindStudent},
    {2577, 2577, 2504, kKindTeacher},
    {2581, 2581, 2502, kKindRoom},
    {3843, 3843, 2505, kKindEquipment},
}};
// The special lists' buttons with their tips.
constexpr std::array<std::pair<int, UINT>, 3> kSpecialButtons{{
    {CVantorDbObjectsTree::kInstitutionList, 5709},
    {CVantorDbObjectsTree::kVocabularyList, 5710},
    {CVantorDbObjectsTree::kPropertiesList, 5711},
}};

// The editors by the value type of a property.
int EditKindOfType(int valueType)
{
    // A value type without a case here falls back to editor 0.
    switch (valueType) {
    case 25: return 5;
    case 117:
    case 148: return 1;
    case 191: return 13;
    case 209: return 14;
    case 230: return 2;
    default: return 0;
    }
}

// The first entry ticked in a drop-down.
const CDataTreeNode* FirstChosen(const CCtrlTreeChoices& choices)
{
    // Entries without an item are passed over; if several have one, the lowest index wins, and
    // null means that nothing was chosen.
    for (int index = 0; index < choices.GetCount(); ++index)
        if (const CDataTreeNode* const item = choices.GetAt(index).item)
            return item;
    return nullptr;
}

// Rows that stand for no object of their own: a group's students and teachers, the parents, the
// activities, and terms outside the days' list.
bool RefusesEdit(DWORD data, int shownKind)
{
    // A term row can be edited only while the days are shown. OnItemEdited reverts the cell when
    // this returns true.
    return data == 33 || data == kKindGroupStudents || data == 40 || data == kKindGroupTeachers
        || (data == kKindTerm && shownKind != kKindDay);
}

}  // namespace

// The tree's notifications are not mapped here, since they arrive through the OnNotify override.
BEGIN_MESSAGE_MAP(CVantorBarObjectsTree, CVantorDbObjectsTree)
    ON_WM_RBUTTONDOWN()
    ON_MESSAGE(WM_APP_THREAD_CALL, &CVantorBarObjectsTree::OnThreadCall)
END_MESSAGE_MAP()

CVantorBarObjectsTree::CVantorBarObjectsTree(CVantorView& view) : m_view(view)
{
    // A list is set from the start so that GetSpecialListRows has a valid one as soon as the bar
    // leaves kind mode.
    m_shownSpecialList = kInstitutionList;
}

// Defaulted here, where CVantorSchoolItem is a complete type, as the unique pointers in
// m_schoolItems need for deleting their items.
CVantorBarObjectsTree::~CVantorBarObjectsTree() = default;

// The window starts with an empty rectangle and shows nothing until it is sized. OnInitialUpdate
// is called directly, and only after Create succeeded, because it restyles windows that must exist
// by then.
bool CVantorBarObjectsTree::CreateInParent(CWnd& parent)
{
    if (!Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(), &parent, kBarId, nullptr))
        return false;
    OnInitialUpdate();
    return true;
}

void CVantorBarObjectsTree::OnInitialUpdate()
{
    CVantorDbObjectsTree::OnInitialUpdate();
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    m_tree.ModifyStyleEx(0, WS_EX_STATICEDGE);
    // Cells stay closed to editing until SetEditMode turns it on and the document allows it.
    m_tree.m_bEditable = false;
}

void CVantorBarObjectsTree::CreateKindButtons()
{
    const BOOL mirror = g_bRightToLeft ? TRUE : FALSE;
    RECT button{kFirstButtonLeft, 1, kFirstButtonLeft + UiBarButtonSize.cx, 1 + UiBarButtonSize.cy};
    // Moves the rectangle to the next place while keeping its width: a button from 2 to 24 with a
    // gap of 1 becomes one from 25 to 47.
    const auto advance = [&button](int gap) {
        const int width = button.right - button.left;
        button.left = button.right + gap;
        button.right = button.left + width;
    };
    for (const KindButton& kind : kKindButtons) {
        m_caption.AddButton(&button, mirror, GetPhraseImage(kind.image, 3), kind.command, CString(), false);
        // The tip joins two phrases with a carriage return: the kind's own title and the text
        // common to all kinds.
        m_caption.SetElementText(kind.command, 0,
                                 CDataStringID(static_cast<int>(kind.title), L"\r", static_cast<int>(kKindTipPhrase)));
        advance(UiBarGap);
        // The rectangle has already advanced, so the separator takes the next button's place and
        // that button moves on by the separator's gap.
        if (kind.kind == kKindPeriod) {
            m_caption.AddSeparator(button.left, mirror, 0, 0);
            OffsetRect(&button, kSeparatorGap, 0);
        }
    }
    // A list's constant serves as command, image and phrase at once, so changing one of these
    // constants changes all three.
    for (const auto& [list, tip] : kSpecialButtons) {
        const UINT command = static_cast<UINT>(list);
        m_caption.AddButton(&button, mirror, GetPhraseImage(command, 3), command, GetPhrase(command), false);
        m_caption.SetElementText(command, 0, CDataStringID(list, L"\r", static_cast<int>(tip)));
        // The special lists' buttons start hidden, but the rectangle still advances past them.
        m_caption.HideElement(command, true, true);
        advance(UiBarGap);
    }
}

void CVantorBarObjectsTree::ShowKind(int kind)
{
    // The focus goes to the tree even when the kind is already shown and nothing else happens.
    if (m_tree.m_hWnd != nullptr)
        m_tree.SetFocus();
    // The kind alone does not settle it: m_shownKind survives a visit to a special list, and
    // coming back from there has to fill the tree again.
    if (IsKindMode() && m_shownKind == kind)
        return;
    // Read before the base call replaces it. After a special list it can be the same kind as the
    // new one, so OnKindChanged must cope with equal kinds.
    const int previous = m_shownKind;
    CVantorDbObjectsTree::ShowKind(kind);
    if (CVantorBarObjects* const bar = GetObjectsBar())
        bar->OnKindChanged(previous);
}

void CVantorBarObjectsTree::LayoutChildren(int cx, int cy)
{
    // A size can arrive before the child windows exist.
    if (m_caption.m_hWnd == nullptr || m_tree.m_hWnd == nullptr)
        return;
    m_caption.MoveWindow(0, 0, cx + 1, UiBarHeight);
    // Leaves 5 pixels between caption and tree and 1 below it: with a height of UiBarHeight + 106
    // the tree is 100 high. A window smaller than the caption gives 0 instead of a negative size.
    m_tree.MoveWindow(kTreeInset, UiBarHeight + 5, std::max(0, cx - kTreeInset), std::max(0, cy - UiBarHeight - 6));
}

CObjSchool* CVantorBarObjectsTree::GetSchool()
{
    CVantorDoc* const document = GetCurrentDoc();
    return document != nullptr ? document->GetSchool() : nullptr;
}

CVantorSidePanePane* CVantorBarObjectsTree::GetNeighbourPane()
{
    CVantorBarActivitiesObjects* const sidePane = GetSidePane();
    return sidePane != nullptr ? sidePane->GetTabPane(CVantorBarActivitiesObjects::kTabActivities) : nullptr;
}

// The result is null when the bar sits under any other window, so callers have to test it.
CVantorBarActivitiesObjects* CVantorBarObjectsTree::GetSidePane() const
{
    // The bar fills the side pane's objects page.
    CWnd* const page = GetParent();
    return page != nullptr ? dynamic_cast<CVantorBarActivitiesObjects*>(page->GetParent()) : nullptr;
}

void CVantorBarObjectsTree::FillTree()
{
    if (m_tree.m_hWnd == nullptr)
        return;
    CVantorBarObjects* const bar = GetObjectsBar();
    // The tabs are settled before anything is read from them, as the selected organisation decides
    // below which rows are shown.
    if (bar != nullptr)
        bar->UpdateOrganisations();
    // An open editor belongs to a row that is about to be cleared, so it is closed first.
    m_tree.EndEdit(true, false, false, false);
    // Objects draw their kinds' images as they are; the special lists' rows their icons.
    m_tree.SetImageList(nullptr, IsKindMode() ? 0 : kSpecialListImageSize, !IsKindMode());
    // m_rows is emptied for special lists too, although they do not use it.
    m_rows.ClearAll(true);
    m_tree.SetEmptyText(CString());
    // The institution keeps the special lists up to date itself.
    if (CDataTree* const list = GetSpecialListRows()) {
        // The list's own tree is attached without a copy, so the tree control then shows something
        // other than m_rows, which is how OnDocumentChanged tells the two cases apart.
        AttachRows(*list, true);
        return;
    }
    const CDataObjs* const shared = bar != nullptr ? bar->GetSharedObjects() : nullptr;
    // An empty shared browse does not empty the tree: the branch is skipped and the whole
    // collection is shown.
    if (CObjs* const objs = GetShownCollection(); objs != nullptr && shared != nullptr && !shared->IsEmpty()) {
        CDataObjs sharing = CollectSharingObjects(*shared, m_shownKind);
        objs->FillTreeWithRefs(&m_rows, sharing);
    } else if (objs != nullptr) {
        // A working copy's own tree, or one never shown, has its rows but no columns yet.
        if (objs->m_tree.GetColumnCount() == 0)
            objs->RefreshTree(&objs->m_tree);
        InitColumns(&m_rows);
        CDataTree& source = ArrangedRows(*objs);
        // The arrangements by groups and subjects are filled on demand, when their root has no
        // children yet. The collection's main tree is left out of this test.
        if (&source != &objs->m_tree && source.GetRoot()->GetFirstChild() == nullptr)
            objs->RefillExtraTrees();
        // The null parent puts the source's first level at the top level of m_rows.
        MirrorRows(*source.GetRoot(), nullptr);
    }
    // The hint on how to add objects is set only when the document allows adding; otherwise the
    // empty text cleared above stays.
    if (CVantorDoc* const document = GetCurrentDoc(); IsKindMode() && document != nullptr && document->IsCommandEnabled(kAddCommand))
        m_tree.SetEmptyText(GetKindPluralName(m_shownKind) + L":\n" + GetPhrase(kAddHintPhrase));
    AttachRows(m_rows, true);
    // This has to follow AttachRows, whose reset would drop the editors again.
    if (m_editMode)
        ApplyEditKinds();
    // The cleared rows took their availability marks with them, so the marks are set once the new
    // rows are attached.
    if (bar != nullptr && bar->IsAvailabilityMode())
        UpdateStates(nullptr, true);
}

// Picks the collection's tree that fits the selected organisation. Only students and teachers have
// further arrangements; the other kinds fall back to their main tree even under such a tab. Should
// both flags be set, the groups win.
CDataTree& CVantorBarObjectsTree::ArrangedRows(CObjs& objs)
{
    CVantorBarObjects* const bar = GetObjectsBar();
    if (bar == nullptr || (!bar->IsByGroupsActive() && !bar->IsBySubjectsActive()))
        return objs.m_tree;
    // Students have two arrangements by subjects, and the collection's own setting decides whether
    // the one divided by terms is used.
    if (auto* const students = dynamic_cast<CObjsStudents*>(&objs))
        return bar->IsByGroupsActive()     ? students->m_byGroups
               : students->m_subjectsPerTerm ? students->m_byTermSubjects
                                             : students->m_bySubjects;
    if (auto* const teachers = dynamic_cast<CObjsTeachers*>(&objs))
        return bar->IsByGroupsActive() ? teachers->m_byGroups : teachers->m_bySubjects;
    return objs.m_tree;
}

// Null in kind mode, without a school or for an unknown list, which FillTree takes as the sign to
// go on with the kind's rows.
CDataTree* CVantorBarObjectsTree::GetSpecialListRows()
{
    CObjSchool* const school = IsKindMode() ? nullptr : GetSchool();
    if (school == nullptr)
        return nullptr;
    // The trees belong to the school; the bar only displays them.
    CObjSchoolTrees& trees = school->GetTrees();
    switch (m_shownSpecialList) {
    case kInstitutionList: return &trees.m_settings;
    case kVocabularyList: return &trees.m_vocabulary;
    case kPropertiesList: return &trees.m_kinds;
    default: return nullptr;
    }
}

void CVantorBarObjectsTree::AttachRows(CDataTree& rows, bool resetChoices)
{
    // The control works on the given tree itself, so rows must live as long as it is attached.
    m_tree.SetDataTree(&rows, resetChoices, true, true);
    // The rebuilt header has the share columns at no width until the columns are sized again.
    m_tree.UpdateScrollBars(true);
    m_tree.RefreshLayout();
}

void CVantorBarObjectsTree::OnDocumentChanged()
{
    if (m_tree.m_hWnd == nullptr)
        return;
    CObjs* const objs = GetShownCollection();
    // A special list is kept current by its owner, so a repaint is enough.
    if (objs == nullptr || m_tree.GetDataTree() != &m_rows) {
        m_tree.Invalidate();
        return;
    }
    // The cheap way: if the source still holds the same objects in the same order, only the texts
    // can have changed, and selection, scrolling and expansion stay as they are. In a shared
    // organisation m_rows may hold just part of the source; the comparison then fails and the
    // sharing objects are collected anew.
    if (MirrorsRows(*ArrangedRows(*objs).GetRoot(), *m_rows.GetRoot())) {
        RefreshRowTexts(*m_rows.GetRoot());
        m_tree.Invalidate();
        return;
    }
    // Objects came or went: the rows again, with the selection and the top row of those that stay.
    CollectSelection();
    // A copy, because m_selection is collected again before this method ends.
    const CDataObjs selected = m_selection;
    const HTREEITEM top = m_tree.GetFirstVisibleItem();
    // The top row is remembered by its object, since item handles do not survive the clearing of
    // m_rows.
    CObj* const topObject = top != nullptr ? m_tree.GetItemObject(top) : nullptr;
    FillTree();
    CDataArrMap<HTREEITEM> items;
    // Selected objects that are gone have no item in the new rows and drop out of the selection
    // here.
    for (const CDataObj& ref : selected.GetElements())
        if (HTREEITEM item = m_rows.GetObjectItem(ref.m_pObj))
            items.Add(item);
    m_tree.SetSelectedItems(items, false);
    if (HTREEITEM item = topObject != nullptr ? m_rows.GetObjectItem(topObject) : nullptr)
        m_tree.SetFirstVisibleItem(item);
    // Brings m_selection in line with the rows that could be selected again.
    CollectSelection();
}

// Walks both trees in step and compares which objects stand where, not their texts. Deleted
// objects in the source are skipped just as MirrorRows skips them; the two must agree, or every
// change would refill the tree. Source A, B (deleted), C matches the rows A, C.
bool CVantorBarObjectsTree::MirrorsRows(const CDataTreeNode& from, const CDataTreeNode& to)
{
    const CDataTreeNode* row = to.GetFirstChild();
    for (const CDataTreeNode* child = from.GetFirstChild(); child != nullptr; child = child->GetNext()) {
        CObj* const obj = child->GetItem().GetItemObject();
        if (obj != nullptr && obj->IsDeleted())
            continue;
        if (row == nullptr || row->GetItem().GetItemObject() != obj || !MirrorsRows(*child, *row))
            return false;
        row = row->GetNext();
    }
    // Rows left over mean that the source lost some: source A, C does not match the rows A, C, D.
    return row == nullptr;
}

// Goes through all levels; headings without an object keep their text, but their children are
// still visited.
void CVantorBarObjectsTree::RefreshRowTexts(CDataTreeNode& node)
{
    for (CDataTreeNode* row = node.GetFirstChild(); row != nullptr; row = row->GetNext()) {
        if (row->GetItem().GetItemObject() != nullptr)
            UpdateItem(&m_rows, row);
        RefreshRowTexts(*row);
    }
}

// Copies a level and, by recursion, everything below it. A deleted object is left out together
// with its whole branch.
void CVantorBarObjectsTree::MirrorRows(const CDataTreeNode& from, CDataTreeNode* to)
{
    for (const CDataTreeNode* child = from.GetFirstChild(); child != nullptr; child = child->GetNext()) {
        CObj* const obj = child->GetItem().GetItemObject();
        if (obj != nullptr && obj->IsDeleted())
            continue;
        // Rows of objects are tied to the object, so that GetObjectItem can find them later;
        // headings carry only a copy of their text.
        CDataTreeNode* const row = obj != nullptr
            ? m_rows.InsertObjectItem(obj, to, TVI_LAST, false)
            : m_rows.InsertItem(CDataStringID(child->GetItem().GetText()), to, TVI_LAST, nullptr, false);
        if (row == nullptr)
            continue;
        if (obj != nullptr)
            UpdateItem(&m_rows, row);
        MirrorRows(*child, row);
        // Expansion is taken over after the recursion, when the row has its children.
        if (child->IsExpanded())
            m_rows.SetExpanded(row, true);
    }
}

void CVantorBarObjectsTree::SetEditMode(bool on)
{
    // A cell still being edited is closed before the mode changes under it.
    m_tree.EndEdit(true, false, false, false);
    m_editMode = on;
    CVantorDoc* const document = GetCurrentDoc();
    // Edit mode alone is not enough: the document must also have the properties command enabled.
    m_tree.m_bEditable = on && document != nullptr && document->IsCommandEnabled(kPropertiesList);
    // The tables of editors go with a full reset of the tree's rows.
    AttachRows(*m_tree.GetDataTree(), false);
    // When the mode goes off there is nothing to do, as the reset has already removed the editors.
    if (on)
        ApplyEditKinds();
    m_tree.Invalidate();
}

// Sets an editor for each column of m_rows that can be typed into, so the columns must be in place
// first. Skipped are columns whose text the owner supplies, properties the collection does not
// know, and read-only ones.
void CVantorBarObjectsTree::ApplyEditKinds()
{
    CObjs* const objs = GetShownCollection();
    if (objs == nullptr)
        return;
    for (int column = 0; column < m_rows.GetColumnCount(); ++column) {
        const CDataTreeColumn* const shown = m_rows.GetColumn(column);
        if (shown == nullptr || shown->textFromOwner)
            continue;
        const CObjPropertyInfo* const row = objs->m_infos.Find(shown->property);
        if (row == nullptr || row->m_bReadOnly)
            continue;
        m_tree.SetEditKindForType(0, shown->property, EditKindOfType(GetPropertyValueType(shown->property)));
    }
}

// Runs the change as one step of the undo journal, named by the title phrase. On false the change
// has not been run, because there is no document or the journal refused the step, so callers can
// simply revert the cell.
bool CVantorBarObjectsTree::RunStep(UINT title, const std::function<void()>& change)
{
    CVantorDoc* const document = GetCurrentDoc();
    if (document == nullptr)
        return false;
    CRect place;
    m_tree.GetWindowRect(&place);
    CSchedUndo& journal = document->GetUndo();
    if (!journal.BeginStep(nullptr, GetPhrase(title), CSchedUndoDepth().m_updateMask, place))
        return false;
    change();
    journal.EndStep();
    return true;
}

BOOL CVantorBarObjectsTree::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* const header = reinterpret_cast<const NMHDR*>(lParam);
    // Notifications from other controls, such as the caption, go to the base class.
    if (header == nullptr || header->idFrom != kTreeId)
        return CVantorDbObjectsTree::OnNotify(wParam, lParam, result);
    if (header->code == TVN_SELCHANGEDW) {
        OnSelectionChanged();
    } else if (header->code >= kTreeNotifyFirst && header->code <= kTreeNotifyLast) {
        // Only codes in the tree's own range carry this larger record; casting for other codes
        // would read past their data.
        auto& record = *reinterpret_cast<CCtrlTreeNotify*>(lParam);
        switch (header->code) {
        case TREEN_DBLCLK:
            // In edit mode a double click leaves the view where it is.
            if (IsKindMode() && !m_editMode)
                ShowSelectionInView();
            break;
        // Ticks arrive under this code, with the new state in record.value, whereas the code below
        // brings an entry chosen beneath a row.
        case TREEN_UPDATED:
            OnCheckChanged(record);
            break;
        case TREEN_CHECKCHANGED:
            OnTypeChosen(record);
            break;
        case TREEN_ITEMEXPANDED:
            // Only the branch just opened is brought up to date, not the whole tree.
            if (CVantorBarObjects* const bar = GetObjectsBar(); bar != nullptr && bar->IsAvailabilityMode())
                UpdateStates(record.item, false);
            break;
        case TREEN_EDITOPENED:
            OnEditOpened(record);
            break;
        case TREEN_ITEMEDITED:
            OnItemEdited(record);
            break;
        case TREEN_GETDISPTEXT:
            OnGetDispText(record);
            break;
        case TREEN_DRAWTEXT:
            // The handled flag tells the tree whether the cell was drawn here.
            record.handled = DrawQuantityText(record.text, record.dc != nullptr ? CDC::FromHandle(record.dc) : nullptr,
                                              record.rect, record.alignment);
            break;
        default:
            break;
        }
    }
    // Every notification of the tree counts as handled with result 0, including codes without a
    // case.
    if (result != nullptr)
        *result = 0;
    return TRUE;
}

// Null when there is no mini bar or it is of another type, so callers test before use.
CVantorMiniBarPage* CVantorBarObjectsTree::GetPropertiesPage() const
{
    auto* const miniBar = dynamic_cast<CVantorBarMini*>(m_view.m_pMiniBar.get());
    return miniBar != nullptr ? miniBar->GetPage(CVantorBarMini::kTabProperties) : nullptr;
}

void CVantorBarObjectsTree::OnSelectionChanged()
{
    if (!IsKindMode()) {
        ShowSpecialListSelection();
        return;
    }
    // Must come first, as the browse for the properties page is built from m_selection.
    CollectSelection();
    if (CVantorMiniBarPage* const properties = GetPropertiesPage())
        properties->ShowPropBrowse(CSchedPropBrowse(kSelectionOfObjects, m_selection));
    const CSchedBrowse* const current = m_view.GetActiveBrowse();
    // The view follows the selection only when it already shows this kind, is not locked, and
    // nothing is being edited. The kind sits in the low 16 bits: 0x20005 is compared as 5, so
    // higher bits do not prevent a match.
    if (!m_editMode && current != nullptr && (current->m_viewKind & 0xFFFF) == m_shownKind && !m_view.m_bSelectionLock)
        ShowSelectionInView();
}

void CVantorBarObjectsTree::ShowSpecialListSelection()
{
    const HTREEITEM item = m_tree.GetSelectedItem(true);
    CDataTreeNode* const row = item != nullptr ? CCtrlTree::GetNode(item) : nullptr;
    CObjSchool* const school = GetSchool();
    CVantorMiniBarPage* const properties = GetPropertiesPage();
    if (row == nullptr || school == nullptr || properties == nullptr)
        return;
    const bool topRow = CCtrlTree::GetParentItem(item) == nullptr;
    // The top rows of the properties list only group the definitions and have nothing to show.
    if (m_shownSpecialList == kPropertiesList && topRow)
        return;
    const auto selection = std::find_if(kSpecialListSelections.begin(), kSpecialListSelections.end(),
                                        [this](const auto& entry) { return entry.first == m_shownSpecialList; });
    if (selection == kSpecialListSelections.end())
        return;
    // A property row stands for its definition, the other rows for the institution or its vocabulary.
    const CDataObj object = m_shownSpecialList == kPropertiesList ? CDataObj(row->GetItem().GetItemObject())
                            : m_shownSpecialList == kVocabularyList ? CDataObj(&school->m_vocabulary)
                                                                     : CDataObj(school);
    // One item per pair of row and object, made when first selected and reused afterwards. The map
    // owns it while the browse receives a bare pointer, so entries must not be removed while the
    // properties page may still use them.
    std::unique_ptr<CVantorSchoolItem>& kept = m_schoolItems[{row, object.m_pObj}];
    if (kept == nullptr)
        kept = std::make_unique<CVantorSchoolItem>(*row, object);
    properties->ShowPropBrowse(CSchedPropBrowse(selection->second, kept.get()));
}

void CVantorBarObjectsTree::ShowSelectionInView()
{
    // Relies on the resource kinds being numbered without a break from teacher to the last
    // resource; days, periods and other kinds outside that range do not move the view.
    if (m_shownKind < kKindTeacher || m_shownKind > kKindLastResource)
        return;
    CollectSelection();
    CSchedBrowse browse;
    browse.m_viewKind = m_shownKind;
    browse.m_objectKind = m_shownKind;
    // The filter of the current browse is carried over, so that changing the object does not
    // change the chosen time range.
    if (const CSchedBrowse* const current = m_view.GetActiveBrowse())
        browse.m_filter = current->m_filter;
    // Outside availability mode the first object alone.
    const CVantorBarObjects* const bar = GetObjectsBar();
    const bool all = bar != nullptr && bar->IsAvailabilityMode();
    for (const CDataObj& ref : m_selection.GetElements()) {
        // Arranged rows can hold objects of other kinds, such as the groups above their students;
        // these do not belong in the browse.
        if (KindOf(ref) != m_shownKind)
            continue;
        browse.m_objects.Add(ref);
        if (!all)
            break;
    }
    // With only such rows selected, the view stays as it is.
    if (browse.m_objects.IsEmpty())
        return;
    m_view.GoToBrowse(browse, false, nullptr, false);
    // Takes the focus back after the view has changed, so that the keyboard keeps working in the
    // tree.
    m_tree.SetFocus();
}

void CVantorBarObjectsTree::OnEditOpened(CCtrlTreeNotify& record)
{
    if (!IsKindMode())
        return;
    const DWORD data = m_tree.GetItemData(record.item);
    // The rows of a period list and a time scale have names that cannot be edited here, though
    // their other columns can.
    const bool namedLevel = data == kKindPeriodList || data == kKindTimeScale;
    if (namedLevel && m_tree.GetColumnType(record.column) == kPropName) {
        record.revert = true;
        return;
    }
    CObj* const obj = m_tree.GetItemObject(record.item);
    // An object outside the user's department refuses the editor, and a tip beside the cell says
    // why. The cell's rectangle is turned into screen coordinates for it.
    if (obj != nullptr && obj->IsOutsideDepartment(CString())) {
        record.revert = true;
        const CRect cell = m_tree.GetCellRect(record.item, record.column, 0, 0);
        CRect screen = cell;
        m_tree.ClientToScreen(&screen);
        ShowTip(GetPhrase(kDepartmentPhrase), &screen, kDepartmentTipTime, 0, 0, m_hWnd);
    }
}

void CVantorBarObjectsTree::OnItemEdited(CCtrlTreeNotify& record)
{
    const DWORD data = m_tree.GetItemData(record.item);
    CObj* const obj = m_tree.GetItemObject(record.item);
    if (IsKindMode()) {
        CObjs* const objs = GetShownCollection();
        int propId = m_tree.GetColumnType(record.column);
        if (obj == nullptr || objs == nullptr || RefusesEdit(data, m_shownKind)) {
            record.revert = true;
            return;
        }
        // Time scale rows share the columns of the periods but keep their times under properties
        // of their own: an edit in the period end column is written to kPropScaleEndTime.
        if (obj->m_kind == kKindTimeScale && (propId == kPropFirstStartTime || propId == kPropPeriodEndTime))
            propId = propId == kPropFirstStartTime ? kPropScaleStartTime : kPropScaleEndTime;
        // The definition comes from the object's own collection, since the row's object may be of
        // another kind than the one shown.
        const CObjPropertyInfo* const row = obj->m_pObjs != nullptr ? obj->m_pObjs->m_infos.Find(propId) : nullptr;
        const CString text = record.text;
        if (row == nullptr || !RunStep(kPropertyPhrase, [&] {
                CObjProperty value(*row);
                obj->SetPropertyValue(value.FromText(text, 0));
            }))
            record.revert = true;
        // Runs after success and refusal alike, so that the row shows what the object holds and
        // not what was typed.
        UpdateItem(&m_rows, CCtrlTree::GetNode(record.item));
        return;
    }
    if (m_shownSpecialList == kVocabularyList || m_shownSpecialList == kInstitutionList) {
        // A control other than the main tree is the drop-down in which the entry was ticked;
        // otherwise there is none.
        CCtrlTree* const dropTree = record.control != nullptr && record.control != &m_tree ? record.control : nullptr;
        record.revert = !ApplySpecialListEdit(data, record.column, record.text, dropTree);
        return;
    }
    if (m_shownSpecialList != kPropertiesList || obj == nullptr)
        return;
    // The name in the first column, the column width in the second.
    const int propId = record.column == 0 ? kPropName : kPropColWidth;
    // Kept so that the cell can be put back if the journal refuses the step.
    const CString before = m_tree.GetItemText(record.item, record.column, false, nullptr, nullptr);
    const CString text = record.text;
    if (!RunStep(kPropertiesList, [&] { obj->SetPropertyValue(CObjProperty(propId, CObjPropertyValue(text))); })) {
        record.revert = true;
        m_tree.SetItemText(record.item, record.column, CDataStringID(before), true);
    }
}

bool CVantorBarObjectsTree::ApplySpecialListEdit(DWORD data, int column, const CString& text, CCtrlTree* dropTree)
{
    CObjSchool* const school = GetSchool();
    if (school == nullptr)
        return false;
    if (m_shownSpecialList == kVocabularyList) {
        // The row's data is its phrase. An edit in the second column of row 207 goes to phrase 207
        // + 7 = 214 and so to property 214 + 297 = 511; in the first column it goes to property
        // 207 + 297 = 504.
        UINT phrase = data;
        for (const PairedRows& rows : kPairedVocabularyRows)
            if (column == 1 && phrase >= rows.first && phrase <= rows.last)
                phrase += rows.offset;
        const int propId = static_cast<int>(phrase) + kVocabularyPropertyOffset;
        return RunStep(kVocabularyList, [&] {
            school->m_vocabulary.SetPropertyValue(CObjProperty(propId, CObjPropertyValue(text)));
        });
    }
    // The type and the online mode take the entry chosen in their drop-downs, never a typed text.
    const int propId = static_cast<int>(data);
    if (propId == kPropSchoolType || propId == kPropSchoolOnline) {
        CVantorDoc* const document = GetCurrentDoc();
        const CDataTreeNode* const chosen = dropTree != nullptr ? FirstChosen(dropTree->GetChoices(true)) : nullptr;
        // Without a ticked entry nothing is written, and the caller reverts the cell.
        if (document == nullptr || chosen == nullptr)
            return false;
        const int value = static_cast<int>(chosen->GetItem().GetData());
        // These two go through the document's own setters instead of being written to the school
        // as plain properties.
        return RunStep(kInstitutionList, [&] {
            if (propId == kPropSchoolType)
                document->SetInstitutionType(value);
            else
                document->SetOnlineMode(value);
        });
    }
    // For the remaining institution rows the row's data is the property id itself.
    return RunStep(kInstitutionList, [&] { school->SetPropertyValue(CObjProperty(propId, CObjPropertyValue(text))); });
}

void CVantorBarObjectsTree::OnTypeChosen(CCtrlTreeNotify& record)
{
    CVantorDoc* const document = GetCurrentDoc();
    if (IsKindMode() || m_shownSpecialList != kInstitutionList || document == nullptr)
        return;
    const HTREEITEM typeRow = CCtrlTree::GetParentItem(record.item);
    // The chosen entry must lie directly beneath the institution type row, and its data is the new
    // type. Any other row, or a refused step, is reverted.
    if (typeRow == nullptr || m_tree.GetItemData(typeRow) != static_cast<DWORD>(kPropSchoolType)
        || !RunStep(kInstitutionList, [&] { document->SetInstitutionType(static_cast<int>(m_tree.GetItemData(record.item))); }))
        record.revert = true;
}

void CVantorBarObjectsTree::OnCheckChanged(CCtrlTreeNotify& record)
{
    if (IsKindMode())
        return;
    CObjSchool* const school = GetSchool();
    if (school == nullptr)
        return;
    const bool checked = record.value != 0;
    if (m_shownSpecialList == kVocabularyList) {
        // The tick is not stored under the row's own phrase but under the switch phrase that
        // belongs to its kind.
        const UINT switchPhrase = GetKindSwitchPhrase(m_tree.GetItemData(record.item));
        const int propId = static_cast<int>(switchPhrase) + kVocabularyPropertyOffset;
        // The state is kept as a text: unticking writes "0", ticking clears it.
        if (!RunStep(kVocabularyList, [&] {
                school->m_vocabulary.SetPropertyValue(
                    CObjProperty(propId, CObjPropertyValue(checked ? CString() : CString(L"0"))));
            }))
            record.revert = true;
        return;
    }
    CObj* const info = m_tree.GetItemObject(record.item);
    if (m_shownSpecialList != kPropertiesList || info == nullptr)
        return;
    // In the properties list the tick switches the definition itself on or off.
    if (!RunStep(kPropertyPhrase, [&] { info->SetPropertyValue(CObjProperty(kPropEnabled, CObjPropertyValue(checked))); }))
        record.revert = true;
}

void CVantorBarObjectsTree::OnGetDispText(CCtrlTreeNotify& record)
{
    // Rows without an object keep the text they have.
    CObj* const obj = m_tree.GetItemObject(record.item);
    if (obj == nullptr)
        return;
    CDataObjStr text;
    FormatObjectQuantities(text, obj, m_tree.GetColumnType(record.column), !record.drawing, nullptr, nullptr, -1,
                           kPropName, 1, nullptr, nullptr);
    record.text = text.m_strText;
}

// Separates the visible text from a percentage that may follow a line feed: "12/20\n60" gives
// "12/20" and 60. Without a line feed the whole text is shown and the result is -1; a line feed
// without digits after it gives 0.
int CVantorBarObjectsTree::SplitQuantityText(const CString& text, CString& shown)
{
    const int feed = text.Find(L'\n');
    if (feed < 0) {
        shown = text;
        return -1;
    }
    shown = text.Left(feed);
    return static_cast<int>(std::wcstol(text.Mid(feed + 1), nullptr, 10));
}

bool CVantorBarObjectsTree::DrawQuantityText(const CString& text, CDC* dc, const RECT& cell, int alignment)
{
    CString shown;
    const int percent = SplitQuantityText(text, shown);
    // False means that nothing was drawn here, and OnNotify passes that on in the handled flag.
    if (shown.IsEmpty() || dc == nullptr || percent == kQuantityNoPercent)
        return false;
    CRect area(cell);
    area.DeflateRect(2, 2);
    if (percent != kQuantityNothingRequired && percent >= 0) {
        CRect bar = area;
        // Multiplying before dividing keeps the integer result exact enough: 60 percent of 80
        // pixels is 48. Above 100 percent the bar stops at the cell's width.
        bar.right = bar.left + area.Width() * std::min(percent, 100) / 100;
        // Green once the requirement is met, amber below it. The bar is filled first so that the
        // text lies on top of it.
        dc->FillSolidRect(&bar, percent >= 100 ? RGB(122, 190, 122) : RGB(236, 196, 102));
    }
    const UINT format = DT_SINGLELINE | DT_VCENTER | (alignment == 1 ? DT_RIGHT : alignment == 2 ? DT_CENTER : DT_LEFT);
    dc->DrawText(shown, &area, format);
    return true;
}

// Sorting is offered only on the name and short name columns, and only for the resource kinds;
// other columns get a menu with the columns command alone.
bool CVantorBarObjectsTree::OffersSortItems(int propId) const
{
    return IsKindMode() && (propId == kPropName || propId == kPropShortName) && m_shownKind >= kKindTeacher
        && m_shownKind <= kKindLastResource;
}

bool CVantorBarObjectsTree::BuildSortMenu(CMenu& menu, bool withSortItems)
{
    if (!menu.CreatePopupMenu())
        return false;
    if (withSortItems) {
        const CString sortBy = GetPhrase(kSortByNameCommand);
        menu.AppendMenu(MF_STRING, kSortByNameCommand, sortBy + L" " + GetPhrase(kNamePhrase));
        menu.AppendMenu(MF_STRING, kSortByCodeCommand, sortBy + L" " + GetPhrase(kCodePhrase));
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING, kCustomOrderCommand, GetPhrase(kCustomOrderCommand));
        menu.AppendMenu(MF_SEPARATOR);
    }
    menu.AppendMenu(MF_STRING, kColumnsCommand, GetPhrase(kColumnsCommand));
    return true;
}

void CVantorBarObjectsTree::OnRButtonDown(UINT, CPoint point)
{
    if (!IsKindMode() || m_tree.m_hWnd == nullptr)
        return;
    CPoint inTree = point;
    MapWindowPoints(&m_tree, &inTree, 1);
    // Only the strip above the first row, where the column headings are, opens the menu.
    if (inTree.y < 0 || inTree.y >= m_tree.GetItemsRect().top)
        return;
    for (int column = 0; column < m_tree.GetColumnCount(); ++column) {
        const CRect extent = m_tree.GetColumnsExtent(column, column);
        // The right edge is exclusive, so a point on a shared border belongs to one column only:
        // with 0 to 50 and 50 to 90, x = 50 is in the second.
        if (inTree.x < extent.left || inTree.x >= extent.right)
            continue;
        CPoint screen = point;
        ClientToScreen(&screen);
        ShowSortMenu(screen.x, screen.y, OffersSortItems(m_tree.GetColumnType(column)), g_bRightToLeft);
        return;
    }
}

void CVantorBarObjectsTree::ShowSortMenu(int x, int y, bool withSortItems, bool rightAligned)
{
    CMenu menu;
    if (!BuildSortMenu(menu, withSortItems))
        return;
    // With TPM_RETURNCMD the choice comes back as the return value instead of a WM_COMMAND
    // message; a dismissed menu gives 0.
    const UINT flags = TPM_RETURNCMD | (rightAligned ? TPM_RIGHTALIGN : 0);
    OnSortMenuCommand(static_cast<UINT>(menu.TrackPopupMenu(flags, x, y, this)));
}

void CVantorBarObjectsTree::OnSortMenuCommand(UINT command)
{
    // Handled before the collection is looked up, as it only needs the side pane.
    if (command == kColumnsCommand) {
        if (CVantorBarActivitiesObjects* const sidePane = GetSidePane())
            sidePane->ShowPropertyDefinitions(m_shownKind);
        return;
    }
    CObjs* const objs = GetShownCollection();
    // Stays -1 for an unknown command, including the 0 of a dismissed menu, and nothing is changed
    // then.
    int mode = -1;
    switch (command) {
    case kSortByNameCommand: mode = CObjs::kSortByName; break;
    case kSortByCodeCommand: mode = CObjs::kSortByShortName; break;
    case kCustomOrderCommand: mode = CObjs::kSortCustom; break;
    default: break;
    }
    if (objs == nullptr || mode < 0)
        return;
    // m_rows is a copy in the old order, so it is filled again, but only if the journal accepted
    // the new sort mode.
    if (RunStep(kSortByNameCommand, [&] { objs->SetPropertyValue(CObjProperty(kPropSortBy, CObjPropertyValue(mode))); }))
        FillTree();
}
