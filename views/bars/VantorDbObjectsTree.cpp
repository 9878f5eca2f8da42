/*
 * Drives a view with a button strip over a tree: a button's command arrives in OnCommand, which
 * picks a kind or a special list, and the strip and the tree are then refreshed from that stored
 * choice. Copying runs from the tree's selection through CollectSelection into m_stored, which
 * keeps its contents until the next successful copy. Pasting reads m_stored back, lets
 * CanPasteInto decide the parents from the kinds involved, and has MakeCopies build the new
 * objects inside one undo step. Column and row requests from the tree model go to the collection
 * of the shown kind, and nothing happens when there is none.
 */
#include "views/bars/VantorDbObjectsTree.h"

#include "app/VantorMainFrame.h"
#include "controls/CtrlButton.h"
#include "controls/CtrlToolBar.h"
#include "controls/TipBalloons.h"
#include "document/SchedUndo.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "platform/ui/input/Activation.h"
#include "views/panes/VantorSidePanePane.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <array>
#include <map>
#include <set>

namespace {

constexpr UINT kFontFacesPhrase = 258;
constexpr UINT kFontSizePhrase = 264;
constexpr UINT kSelectFirstPhrase = 5907;
constexpr int kTipTimeout = 4000;
constexpr int kStripHeight = 30;
constexpr int kLaidOutStripHeight = 31;
constexpr DWORD kTreeStyleBit = 0x20;

// The kind buttons' commands, the kind's singular phrase, and the kind each shows.
struct KindCommand {
    UINT command;
    int kind;
};
constexpr std::array<KindCommand, 8> kKindCommands{{
    {3615, kKindDay},
    {3616, kKindPeriod},
    {2581, kKindRoom},
    {3843, kKindEquipment},
    {2577, kKindTeacher},
    {2575, kKindGroup},
    {3441, kKindStudent},
    {2576, kKindSubject},
}};
// These numbers serve both as phrases and as button commands, so OnCommand and UpdateKindButtons
// can look a list up by its own value.
constexpr std::array<int, 3> kSpecialLists{CVantorDbObjectsTree::kInstitutionList,
                                           CVantorDbObjectsTree::kVocabularyList,
                                           CVantorDbObjectsTree::kPropertiesList};
// The base's own buttons, in the order the strip shows them.
constexpr std::array<UINT, 3> kOwnButtons{2577, 2575, 2576};
// The first of these the institution uses is shown first; equipment when it uses none.
constexpr std::array<int, 5> kFirstKinds{kKindSubject, kKindGroup, kKindStudent, kKindTeacher, kKindRoom};

// The columns made at set-up: phrase, alignment, width.
struct Column {
    UINT title;
    int alignment;
    int width;
};
constexpr std::array<Column, 4> kColumns{{{2620, 0, 160}, {3514, 2, 70}, {3576, 2, 70}, {2579, 2, 0}}};

// The distinct kinds among the objects: duplicates collapse and an empty collection gives an empty
// set, so CanPasteInto can compare whole selections with ==.
std::set<int> KindsOf(const CDataObjs& objects)
{
    std::set<int> kinds;
    for (const CDataObj& ref : objects.GetElements())
        kinds.insert(KindOf(ref));
    return kinds;
}

// Kinds whose descendants are stored along with them on a copy; objects of other kinds are stored
// alone.
bool TakesFamily(int kind)
{
    return kind == kKindTimeScale || kind == kKindPeriodList || kind == kKindTerm || kind == kKindWeek;
}

}  // namespace

BEGIN_MESSAGE_MAP(CVantorDbObjectsTree, CBaseFormView)
    ON_WM_SIZE()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CVantorDbObjectsTree::CVantorDbObjectsTree() : CBaseFormView(kTemplateId) {}

// m_rows is declared after m_tree and is therefore destroyed first. Without the explicit
// DestroyWindow the tree's window would outlive the rows it shows.
CVantorDbObjectsTree::~CVantorDbObjectsTree()
{
    // The tree lets go of the rows before they go.
    if (m_tree.m_hWnd != nullptr)
        m_tree.DestroyWindow();
}

// The strip and the tree are created before ShowKind, which updates the buttons and fills the
// tree. Layout comes last because LayoutChildren does nothing until both windows exist.
void CVantorDbObjectsTree::OnInitialUpdate()
{
    CBaseFormView::OnInitialUpdate();
    CObjSchool* const school = GetSchool();
    CRect client;
    GetClientRect(&client);
    // The template's control holds the id that the strip is about to take, so it goes first;
    // otherwise two children would share kCaptionId.
    if (CWnd* const placeholder = GetDlgItem(kCaptionId))
        placeholder->DestroyWindow();
    if (m_caption.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, client.Width(), kStripHeight), this, kCaptionId)) {
        m_caption.InitTip();
        CreateKindButtons();
    }
    if (m_tree.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, CRect(), this, kTreeId)) {
        m_tree.SetFont(GetPhrase(kFontFacesPhrase), GetPhraseInt(kFontSizePhrase));
        m_tree.ModifyStyle(0, kTreeStyleBit);
        for (int i = 0; i < static_cast<int>(kColumns.size()); ++i) {
            const Column& column = kColumns[static_cast<size_t>(i)];
            m_tree.InsertColumn(i, GetPhrase(column.title), column.alignment, column.width, -1, static_cast<COLORREF>(-1));
        }
    }
    // Equipment stays the choice when there is no institution or none of the listed kinds is used.
    // With groups and teachers used but not subjects, the loop stops at groups.
    int first = kKindEquipment;
    for (const int kind : kFirstKinds)
        if (school != nullptr && school->IsKindUsed(kind)) {
            first = kind;
            break;
        }
    ShowKind(first);
    LayoutChildren(client.Width(), client.Height());
}

// Makes three of the buttons that kKindCommands knows; UpdateKindButtons skips commands without a
// button, so an override may make a different set.
void CVantorDbObjectsTree::CreateKindButtons()
{
    const BOOL mirror = g_bRightToLeft ? TRUE : FALSE;
    RECT button{2, 2, 32, 28};
    for (const UINT command : kOwnButtons) {
        m_caption.AddButton(&button, mirror, GetPhraseImage(command, 3), command, GetPhrase(command), false);
        // The width is read back after AddButton, which gets the rectangle by pointer. If the call
        // leaves it alone, the buttons span 2 to 32, 34 to 64 and 66 to 96.
        const int width = button.right - button.left;
        button.left = button.right + 2;
        button.right = button.left + width;
    }
}

// The mode and kind are set before the two calls below, because UpdateKindButtons and
// GetShownCollection read them. m_shownSpecialList keeps its old value, which is not consulted in
// kind mode.
void CVantorDbObjectsTree::ShowKind(int kind)
{
    m_kindMode = 1;
    m_shownKind = kind;
    m_tree.m_bSortable = true;
    UpdateKindButtons();
    FillTree();
}

void CVantorDbObjectsTree::ShowSpecialList(int phrase)
{
    m_kindMode = 0;
    m_shownSpecialList = phrase;
    m_tree.m_bSortable = false;
    UpdateKindButtons();
    FillTree();
}

// Redrawing is switched off while buttons are hidden, shown and checked, then the strip is laid
// out and painted once. A return added between the two SetRedraw calls would leave the strip
// frozen.
void CVantorDbObjectsTree::UpdateKindButtons()
{
    if (m_caption.m_hWnd == nullptr)
        return;
    m_caption.SetRedraw(FALSE);
    CObjInstitution* const school = GetCurrentSchool();
    for (const KindCommand& entry : kKindCommands) {
        CCtrlButton* const button = m_caption.GetButton(entry.command);
        if (button == nullptr)
            continue;
        if (!IsKindMode()) {
            m_caption.HideElement(entry.command, true, true);
            continue;
        }
        // Days and periods are shown in kind mode without asking the institution; the other kinds
        // hide when it does not use them. Without an institution no kind is hidden.
        const bool dated = entry.kind == kKindDay || entry.kind == kKindPeriod;
        const bool used = dated || school == nullptr || school->IsKindUsed(entry.kind);
        m_caption.HideElement(entry.command, !used, false);
        button->SetCheck(entry.kind == m_shownKind ? 1 : 0, false, false);
    }
    for (const int list : kSpecialLists) {
        CCtrlButton* const button = m_caption.GetButton(static_cast<UINT>(list));
        if (button == nullptr)
            continue;
        m_caption.HideElement(static_cast<UINT>(list), IsKindMode(), true);
        const bool shown = !IsKindMode() && list == m_shownSpecialList;
        button->SetCheck(shown ? 1 : 0, false, true);
    }
    m_caption.RecalcLayout();
    m_caption.SetRedraw(TRUE);
    m_caption.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CVantorDbObjectsTree::OnSize(UINT type, int cx, int cy)
{
    CBaseFormView::OnSize(type, cx, cy);
    LayoutChildren(cx, cy);
}

// WM_SIZE can arrive before OnInitialUpdate has made the children, hence the early return. The
// strip starts one pixel left of the view and ends one pixel right of it. A view 20 high would
// give the tree 20 - 31 = -11, which is raised to 0.
void CVantorDbObjectsTree::LayoutChildren(int cx, int cy)
{
    if (m_caption.m_hWnd == nullptr || m_tree.m_hWnd == nullptr)
        return;
    m_caption.MoveWindow(-1, 0, cx + 2, kLaidOutStripHeight);
    m_tree.MoveWindow(0, kLaidOutStripHeight, cx, std::max(0, cy - kLaidOutStripHeight));
}

int CVantorDbObjectsTree::OnMouseActivate(CWnd*, UINT, UINT)
{
    // Not the frame's active view: the timetable view stays it.
    return static_cast<int>(MA_ACTIVATE);
}

// Matches the low word alone, so the notification code in the high word plays no part. Commands
// found in neither table go on to the base class.
BOOL CVantorDbObjectsTree::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT command = LOWORD(wParam);
    for (const KindCommand& entry : kKindCommands)
        if (entry.command == command) {
            ShowKind(entry.kind);
            return TRUE;
        }
    for (const int list : kSpecialLists)
        if (static_cast<UINT>(list) == command) {
            ShowSpecialList(list);
            return TRUE;
        }
    return CBaseFormView::OnCommand(wParam, lParam);
}

CObjs* CVantorDbObjectsTree::GetShownCollection()
{
    CObjSchool* const school = GetSchool();
    return IsKindMode() && school != nullptr && m_shownKind >= 0 ? school->GetObjs(m_shownKind) : nullptr;
}

void CVantorDbObjectsTree::InitColumns(CDataTree* model)
{
    if (CObjs* const objs = GetShownCollection())
        objs->InitColumns(model);
}

void CVantorDbObjectsTree::UpdateItem(CDataTree* model, CDataTreeNode* node)
{
    if (CObjs* const objs = GetShownCollection())
        objs->UpdateItem(model, node);
}

// The old selection is dropped first, so an early return leaves m_selection empty rather than
// stale. Rows without an object are passed over.
void CVantorDbObjectsTree::CollectSelection()
{
    m_selection.RemoveAll(false);
    const CDataArrMap<HTREEITEM>& items = m_tree.GetSelectedItems();
    if (!IsKindMode() || (!items.IsEmpty() && m_tree.GetSelectedItem(false) == nullptr))
        return;
    for (const HTREEITEM item : items.GetElements())
        if (CObj* const obj = m_tree.GetItemObject(item))
            m_selection.Add(obj->m_selfRef);
}

void CVantorDbObjectsTree::CopyObjects()
{
    CollectSelection();
    if (m_selection.IsEmpty()) {
        ShowTipAtWindow(GetPhrase(kSelectFirstPhrase), m_tree.m_hWnd, kTipTimeout, 0, 0);
        return;
    }
    // Cleared only once there is something to copy, so a copy without a selection keeps what was
    // stored before.
    m_stored.Clear();
    m_storedKind = m_shownKind;
    int row = 0;
    for (const CDataObj& ref : m_selection.GetElements())
        m_stored.SaveObject(row++, *ref.m_pObj);
    // The selected objects take the first rows and families continue the numbering: with three
    // objects selected, the first family member gets row 3.
    for (const CDataObj& ref : m_selection.GetElements())
        if (TakesFamily(ref.m_pObj->m_kind))
            StoreFamily(*ref.m_pObj, row);
    if (auto* const frame = dynamic_cast<CVantorMainFrame*>(GetTopLevelParent()))
        frame->GetEditToolBar().EnableButton(kPasteCommand, !m_stored.IsEmpty());
}

void CVantorDbObjectsTree::StoreFamily(CObj& obj, int& row)
{
    const CDataObjs* const family = obj.GetCachedDescendants(true);
    if (family == nullptr)
        return;
    for (const CDataObj& ref : family->GetElements()) {
        CObj* const member = ref.m_pObj;
        // A member that is itself selected, or already stored through another container, must not
        // be stored twice, or a paste would meet it in two rows.
        if (member == nullptr || member->IsDeleted() || m_selection.Find(ref) >= 0
            || m_stored.GetSavedObjects().Find(ref) >= 0)
            continue;
        m_stored.SaveObject(row++, *member);
    }
}

// Decides by comparing sets of kinds. The stored objects must share one kind, so a container
// stored with members of another kind is refused here, as are holidays.
bool CVantorDbObjectsTree::CanPasteInto(const CDataArrMap<HTREEITEM>& items, CDataObjs& targets)
{
    const CDataObjs& stored = m_stored.GetSavedObjects();
    const std::set<int> storedKinds = KindsOf(stored);
    if (storedKinds.size() != 1 || *storedKinds.begin() == kKindHoliday)
        return false;
    const std::set<int> self{*storedKinds.begin()};
    const std::set<int> parents = KindsOf(stored.CollectParents(false));
    const std::set<int> children = KindsOf(stored.CollectChildren());
    CDataObjs selected;
    for (const HTREEITEM item : items.GetElements())
        if (CObj* const obj = m_tree.GetItemObject(item); obj != nullptr && !obj->IsDeleted())
            selected.Add(obj->m_selfRef);
    const std::set<int> targetKinds = KindsOf(selected);
    const std::set<int> targetChildren = KindsOf(selected.CollectChildren());
    // The selection has exactly the kinds of the stored objects' parents, so it becomes the new
    // parent set. A kind that nests in itself is left to the tests below.
    if (targetKinds == parents && targetKinds != self) {
        targets = selected;
        return true;
    }
    // Beside the selection is the choice when its objects do not hold exactly the stored kind, or
    // when the stored objects have children of their own; the selection must then be of the stored
    // kind. Otherwise a childless object goes into the selected ones.
    if (targetChildren != self || !children.empty()) {
        if (targetKinds != self)
            return false;
        // The copies go beside the selection, under its items' parents.
        targets.RemoveAll(false);
        for (const HTREEITEM item : items.GetElements())
            if (CObj* const parent = m_tree.GetItemObject(CCtrlTree::GetParentItem(item)))
                targets.Add(parent->m_selfRef);
        return true;
    }
    targets = selected;
    return true;
}

void CVantorDbObjectsTree::PasteObjects()
{
    CVantorDoc* const document = GetCurrentDoc();
    CObjSchool* const school = GetSchool();
    if (document == nullptr || school == nullptr)
        return;
    CRect place;
    m_tree.GetWindowRect(&place);
    CSchedUndo& journal = document->GetUndo();
    // A step that opened must reach EndStep below, so nothing may return between the two calls.
    if (!journal.BeginStep(nullptr, GetPhrase(kPasteCommand), CSchedUndoDepth().m_updateMask, place))
        return;
    const bool hadSelection = !m_tree.GetSelectedItems().IsEmpty();
    CDataObjs targets;
    const bool intoTargets = hadSelection && !m_stored.IsEmpty() && CanPasteInto(m_tree.GetSelectedItems(), targets);
    // A selection that refuses the stored objects takes none of them.
    const std::vector<CObj*> pasted =
        hadSelection && !intoTargets ? std::vector<CObj*>() : MakeCopies(*school, intoTargets ? &targets : nullptr);
    // EndStep has to stand first in this test: with the operands swapped, an empty paste would
    // skip it and leave the undo step open.
    if (!journal.EndStep() || pasted.empty())
        return;
    FillTree();
    if (!hadSelection)
        return;
    // The items are looked up after FillTree, so that they belong to the refilled rows; pasted
    // objects without a row are left out.
    CDataArrMap<HTREEITEM> items;
    for (CObj* const obj : pasted)
        if (HTREEITEM item = m_rows.GetObjectItem(obj))
            items.Add(item);
    if (items.IsEmpty())
        return;
    m_tree.RefreshLayout();
    m_tree.SetSelectedItems(items, true);
    m_tree.EnsureVisible(items.GetAt(0), false);
}

// Works in three passes: make an empty copy per stored object, set the parents, then add and
// restore. All copies must exist before parents are set, since a copy's parent may be another copy
// stored later.
std::vector<CObj*> CVantorDbObjectsTree::MakeCopies(CObjSchool& school, const CDataObjs* targets)
{
    const CDataObjs& stored = m_stored.GetSavedObjects();
    std::map<CObj*, std::unique_ptr<CObj>> made;
    for (const CDataObj& ref : stored.GetElements())
        if (std::unique_ptr<CObj> copy = CObj::CreateObj(ref.m_pObj->m_kind))
            made[ref.m_pObj] = std::move(copy);
    for (auto& [original, copy] : made) {
        if (targets != nullptr) {
            copy->SetParents(*targets, false);
            continue;
        }
        CDataObjs parents;
        // If a week and its term were both stored, the new week gets the new term; if the week was
        // stored alone, its copy stays under the original term.
        for (const CDataObj& parent : original->GetParents()->GetElements()) {
            const auto pasted = made.find(parent.m_pObj);
            parents.Add(pasted != made.end() ? pasted->second->m_selfRef : parent);
        }
        copy->SetParents(parents, false);
    }
    std::vector<CObj*> pasted;
    HTREEITEM after = m_tree.GetSelectedItem(true);
    // Goes by stored row, not through the map, which is ordered by pointer. The row number must
    // match the one SaveObject was given, because RestoreObject reads the properties by it.
    for (int row = 0; row < stored.GetCount(); ++row) {
        CObj* const original = stored.GetPtrAt(row)->m_pObj;
        const auto copy = made.find(original);
        if (copy == made.end() || original->m_pObjs == nullptr)
            continue;
        // The map gives up ownership here, before the collection receives the raw pointer; copies
        // left in the map are deleted with it.
        CObj* const obj = copy->second.release();
        obj->m_strId = school.NewObjectId(CString());
        original->m_pObjs->Add(obj, true, CCtrlTree::GetNode(after), true);
        m_stored.RestoreObject(row, *obj);
        pasted.push_back(obj);
        // Each placed copy becomes the anchor for the next, which keeps the copies in stored order
        // instead of reversing them behind the selected item.
        if (HTREEITEM placed = original->m_pObjs->m_tree.GetObjectItem(obj))
            after = placed;
    }
    return pasted;
}

void CVantorDbObjectsTree::RefillNeighbourList()
{
    if (CVantorSidePanePane* const pane = GetNeighbourPane())
        pane->FillList();
}
