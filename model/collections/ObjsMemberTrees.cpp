/*
 * Builds trees in which holders, the groups or subjects, each show a counting header and member
 * rows below. FillMemberTree lets the holders' collection lay out its own rows.
 * UpdateMemberTreeRow then adds the members when it meets a holder row without a header, and
 * writes the text of a header row it meets. The caller's headerData value is the mark that ties
 * these functions together, because a header has no object of its own.
 */
#include "model/collections/ObjsMemberTrees.h"

#include "foundation/data/DataObjs.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeItem.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjGroup.h"
#include "model/ObjMemberLinks.h"
#include "model/Objs.h"
#include "model/seams/ObjInstitution.h"
#include "platform/ui/Notifications.h"
#include "vocabulary/KindNames.h"

#include <algorithm>

namespace {

// The first cell covers the whole row.
void SpanRow(CDataTree* tree, CDataTreeItem& item)
{
    // The span fits a BYTE and counts the cells after the first: 4 columns give 3, and a tree
    // without columns gives 0.
    item.SetCellSpan(0, static_cast<BYTE>(std::clamp(tree->GetColumnCount() - 1, 0, 254)));
}

// A group's own list of the members' kind; the institution's answer for a subject.
CDataObjs MembersOf(const CObjs& members, CObj& holder)
{
    if (const auto* group = dynamic_cast<const CObjGroup*>(&holder))
        return members.m_nItemKind == kKindTeacher ? group->m_teachers : group->m_students;
    // Without an institution the list is empty, so the holder still gets a header, with no members
    // below it.
    return members.m_pSchool != nullptr ? members.m_pSchool->GetObjList(holder, members.m_nItemKind) : CDataObjs();
}

// The header under the holder's row, then the holder's members below it that the tree's filter keeps.
void AddMemberRows(CObjs& members, CDataTree* tree, CDataTreeNode* holderNode, DWORD headerData)
{
    CObj* holder = holderNode->GetItem().GetItemObject();
    CDataTreeNode* header =
        holder != nullptr ? tree->InsertItem(CDataStringID(), holderNode, TVI_FIRST, nullptr, false) : nullptr;
    if (header == nullptr)
        return;
    // The mark must be set before the header is refreshed, since UpdateMemberTreeRow knows a
    // header by it.
    header->GetItem().SetData(headerData);
    CDataObjs list = MembersOf(members, *holder);
    list.Sort(true);
    const CDataObjs* filter = tree->GetObjectFilter();
    for (int i = 0; i < list.GetCount(); ++i) {
        if (filter != nullptr && filter->Find(*list.GetPtrAt(i)) < 0)
            continue;
        if (CDataTreeNode* node = tree->InsertObjectItem(list.GetPtrAt(i)->m_pObj, header, TVI_LAST, false))
            members.UpdateItem(tree, node);
    }
    // The header is refreshed after its members are in, because its text counts its child rows;
    // done earlier it would show too few.
    members.UpdateItem(tree, header);
    tree->SetExpanded(holderNode, false);
}

}  // namespace

void FillMemberTree(CObjs* holders, CDataTree* tree)
{
    if (tree == nullptr)
        return;
    if (holders == nullptr) {
        tree->ClearAll(true);
        return;
    }
    holders->FillTreeLevel(tree, nullptr, nullptr, nullptr, false, false);
    tree->UpdateControls(false, false);
}

void UpdateMemberTreeRow(CObjs& members, CDataTree* tree, CDataTreeNode* node, int holderKind, DWORD headerData)
{
    CDataTreeItem& item = node->GetItem();
    const CObj* obj = item.GetItemObject();
    if (obj == nullptr && item.GetData() == headerData) {
        item.SetText(FormatKindCount(node->GetChildCount(), members.m_nItemKind, false, CString(), CString()));
        item.SetCellBold(true, 0);
        SpanRow(tree, item);
    } else if (obj != nullptr && obj->m_kind == holderKind && FindHolderHeader(node, headerData) == nullptr) {
        SpanRow(tree, item);
        // Reached only while the holder has no header, so refreshing the same row again does not
        // add its members twice.
        AddMemberRows(members, tree, node, headerData);
    }
}

void HideMemberTreeHeader(CDataTree* tree, CDataTreeNode* node, bool hidden, DWORD headerData)
{
    CDataTreeNode* header = node->GetItem().GetItemObject() != nullptr ? FindHolderHeader(node, headerData) : nullptr;
    if (header == nullptr)
        return;
    tree->SetHidden(header, hidden);
    if (!hidden)
        tree->SetExpanded(header, false);
}
