#include "views/database/VantorDbKindPages.h"

#include "controls/tree/CtrlTree.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "foundation/data/ObjKinds.h"
#include "graphics/GrfxSetRedraw.h"
#include "model/Obj.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "platform/mfc/Menu.h"
#include "platform/ui/menus/PopupMenu.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

namespace {

constexpr UINT kAddMenu = 20962;

}  // namespace

CVantorDbKindView::CVantorDbKindView(Description description) : m_description(std::move(description)) {}

std::vector<CVantorDbKindView::AddItem> CVantorDbKindView::KindMenu(int kind, int count)
{
    return {{static_cast<UINT>(GetKindNamePhrase(kind).GetPhraseId()), 1},
            {static_cast<UINT>(GetKindPluralPhrase(kind).GetPhraseId()), count}};
}

void CVantorDbKindView::OnInitialUpdate()
{
    CVantorDbView::OnInitialUpdate();
    if (CObjs* objs = GetObjectsTree() != nullptr ? GetSchool().GetObjs(m_description.kind) : nullptr) {
        GetObjectsTree()->SetDataTree(&ShownTree(*objs), true, true, true);
        GetObjectsTree()->AutoSizeColumns(nullptr);
    }
    if (m_description.colors) {
        m_caption.HideElement(ID_DB_COLORS, false, false);
        m_caption.RecalcLayout();
    }
}

void CVantorDbKindView::OnAdd()
{
    if (m_description.menu.empty())
        return;
    CMenu menu;
    if (!menu.LoadMenu(kAddMenu))
        return;
    CMenu* const popup = menu.GetSubMenu(0);
    popup->RemoveMenu(0, MF_BYPOSITION);
    for (const AddItem& item : m_description.menu) {
        if (item.command == 0)
            popup->AppendMenu(MF_SEPARATOR);
        else if (item.count == 1)
            popup->AppendMenu(MF_STRING, item.command, L"^");
        else
            popup->AppendMenu(MF_STRING, item.command,
                              L"^" + FormatKindCount(item.count, m_description.kind, false, CString(), CString()));
    }
    CRect place;
    if (CCtrlButton* button = m_caption.GetButton(ID_DB_ADD))
        button->GetWindowRect(&place);
    popup->TrackPopupMenu(TPM_RIGHTBUTTON | (g_bRightToLeft ? TPM_RIGHTALIGN : 0),
                          g_bRightToLeft ? place.right : place.left, place.bottom + 1, GetTopLevelParent());
}

const CVantorDbKindView::AddItem* CVantorDbKindView::FindAddItem(UINT command) const
{
    const auto found = std::ranges::find(m_description.menu, command, &AddItem::command);
    return command != 0 && found != m_description.menu.end() ? &*found : nullptr;
}

BOOL CVantorDbKindView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (FindAddItem(LOWORD(wParam)) != nullptr) {
        AddObjects(LOWORD(wParam));
        return TRUE;
    }
    return CVantorDbView::OnCommand(wParam, lParam);
}

CObj* CVantorDbKindView::ParentForNew(HTREEITEM selected) const
{
    CObj* const obj = selected != nullptr ? CCtrlTree::GetItemPtr(selected)->GetItemObject() : nullptr;
    if (obj == nullptr || m_description.parentKind == -1)
        return nullptr;
    if (obj->m_kind == m_description.parentKind && m_description.parentKind != m_description.kind)
        return obj;
    const CDataObj parent = obj->GetParent();
    return parent.m_pObj != nullptr && parent.m_pObj->m_kind == m_description.parentKind ? parent.m_pObj : nullptr;
}

CObj* CVantorDbKindView::AddObjects(UINT command)
{
    const AddItem* const item = FindAddItem(command);
    CObjs* const objs = GetSchool().GetObjs(m_description.kind);
    CCtrlTree* const tree = GetObjectsTree();
    if (item == nullptr || objs == nullptr || tree == nullptr)
        return nullptr;
    const CGrfxSetRedraw redraw(tree->GetSafeHwnd());
    HTREEITEM after = tree->GetSelectedItem(false);
    CObj* const parent = ParentForNew(after);
    // A day or period hangs below its week or periods list, or is not made.
    const bool needsParent = m_description.parentKind != -1 && m_description.parentKind != m_description.kind;
    if (needsParent && parent == nullptr)
        return nullptr;
    const CString name = GetPhrase(m_description.menu.front().command);
    // The objects go into the collection's own tree after the selected object, and are selected in
    // the tree shown, which may be another arrangement of them.
    CDataTree* const shownTree = tree->GetDataTree() != nullptr ? tree->GetDataTree() : &objs->m_tree;
    if (shownTree != &objs->m_tree) {
        CObj* const selected = after != nullptr ? CCtrlTree::GetItemPtr(after)->GetItemObject() : nullptr;
        after = selected != nullptr && selected->m_kind == m_description.kind ? objs->m_tree.GetObjectItem(selected)
                                                                              : nullptr;
    }
    CObj* first = nullptr;
    HTREEITEM firstItem = nullptr;
    for (int i = 0; i < item->count; ++i) {
        std::unique_ptr<CObj> made = CObj::CreateObj(m_description.kind);
        if (made == nullptr)
            break;
        if (parent != nullptr)
            made->SetParents(CDataObjs(parent->m_selfRef), false);
        made->m_strName = name;
        made->m_strId = GetSchool().NewObjectId(CString());
        CObj* const obj = made.release();
        objs->Add(obj, true, CCtrlTree::GetNode(after), true);
        if (HTREEITEM placed = objs->m_tree.GetObjectItem(obj))
            after = placed;
        if (first == nullptr) {
            first = obj;
            firstItem = shownTree->GetObjectItem(obj);
        }
    }
    ShowNewItem(firstItem);
    return first;
}

void CVantorDbKindView::PlaceNew(CObjs& objs, CObj* obj, HTREEITEM& item)
{
    obj->m_strId = GetSchool().NewObjectId(CString());
    objs.Add(obj, true, CCtrlTree::GetNode(item), true);
    CDataTree* const shown = GetObjectsTree() != nullptr ? GetObjectsTree()->GetDataTree() : nullptr;
    if (HTREEITEM placed = shown != nullptr ? shown->GetObjectItem(obj) : nullptr)
        item = placed;
}

void CVantorDbKindView::ShowNewItem(HTREEITEM item)
{
    CCtrlTree* const tree = GetObjectsTree();
    if (tree == nullptr)
        return;
    tree->RefreshLayout();
    if (item != nullptr) {
        tree->SelectItem(item, 0, true, true, true, false);
        tree->EnsureVisible(item, false);
    }
}

CVantorDbSubjectsView::CVantorDbSubjectsView()
    : CVantorDbKindView({kKindSubject, true, KindMenu(kKindSubject, 5), kKindSubject})
{
}

CVantorDbGroupsView::CVantorDbGroupsView() : CVantorDbKindView({kKindGroup, true, KindMenu(kKindGroup, 5), kKindGroup})
{
}

CVantorDbRoomsView::CVantorDbRoomsView() : CVantorDbKindView({kKindRoom, true, KindMenu(kKindRoom, 5), -1}) {}

void CVantorDbRoomsView::OnPropertiesUpdated(NMHDR* notification, LRESULT* result)
{
    *result = 0;
    if (GetPropertiesTree() != nullptr && notification->hwndFrom == GetPropertiesTree()->GetSafeHwnd())
        CVantorDbKindView::OnPropertiesUpdated(notification, result);
}

CVantorDbEquipmentView::CVantorDbEquipmentView()
    : CVantorDbKindView({kKindEquipment, true, KindMenu(kKindEquipment, 5), -1})
{
}
