/*
 * Supplies the steps that setters of linked lists share, from comparing and changing lists to
 * recording undo and placing members in trees. The list functions leave their input lists alone
 * and build new ones, so a setter given the result still finds the old list to record.
 * CollectForTerms uses ObjsMissingFrom to join lists without repeats, and InsertUnderHolders uses
 * FindHolderHeader to find the place for a node.
 */
#include "model/ObjMemberLinks.h"

#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeItem.h"
#include "foundation/data/DataTreeOwner.h"
#include "model/Obj.h"
#include "model/Objs.h"
#include "model/seams/ObjUndoJournal.h"

// The order of the arguments matters: list {1, 2} and other {2, 3} give {3}, while swapping them
// gives {1}.
CDataObjs ObjsMissingFrom(const CDataObjs& list, const CDataObjs& other)
{
    CDataObjs missing;
    for (int i = 0; i < other.GetCount(); ++i) {
        if (list.Find(*other.GetPtrAt(i)) < 0)
            missing.Add(*other.GetPtrAt(i));
    }
    return missing;
}

CDataObjs WithMembership(const CDataObjs& list, const CDataObj& ref, bool member)
{
    CDataObjs changed(list);
    const int index = changed.Find(ref);
    // The new entry is made from the object alone, so nothing else that ref carries comes along.
    // An entry already present is left as it is.
    if (member && index < 0)
        changed.Add(CDataObj(ref.m_pObj));
    else if (!member && index >= 0)
        changed.RemoveAt(index, false);
    return changed;
}

bool SameTermLists(const CDataObjsMapObjs& a, const CDataObjsMapObjs& b)
{
    if (a.GetCount() != b.GetCount())
        return false;
    // Compared position by position, so the same pairs in another order count as different.
    for (int i = 0; i < a.GetCount(); ++i) {
        if (a.GetPtrAt(i)->m_pObj != b.GetPtrAt(i)->m_pObj || !(a.GetPtrAt(i)->m_value == b.GetPtrAt(i)->m_value))
            return false;
    }
    return true;
}

void CollectForTerms(bool perTerm, const CDataObjs& general, const CDataObjsMapObjs& byTerm, const CDataObjs& terms,
                     CDataObjs& out)
{
    if (!perTerm) {
        out = general;
        return;
    }
    // Here out keeps what it held, while the other paths assign it.
    if (terms.IsEmpty())
        return;
    if (terms.GetCount() == 1) {
        const CDataObjs* own = byTerm.Lookup(*terms.GetPtrAt(0));
        if (own == nullptr || own->IsEmpty()) {
            out = general;
            return;
        }
        if (general.IsEmpty()) {
            out = *own;
            return;
        }
    }
    CDataObjs joined;
    for (int i = 0; i < terms.GetCount(); ++i) {
        // Terms with {1, 2} and {2, 3} and a general list {3, 4} give {1, 2, 3, 4}: the general
        // entries come last.
        if (const CDataObjs* own = byTerm.Lookup(*terms.GetPtrAt(i)))
            joined.AddArray(ObjsMissingFrom(joined, *own));
    }
    joined.AddArray(ObjsMissingFrom(joined, general));
    out = joined;
}

void RecordForUndo(CObj& obj, int propId)
{
    if (obj.m_pObjs == nullptr)
        return;
    if (CObjUndoJournal* undo = GetCurrentUndo())
        undo->RecordObject(obj, propId);
}

CDataTree* CollectionTree(const CObj& obj, int index)
{
    return obj.m_pObjs != nullptr ? obj.m_pObjs->m_trees.GetAt(index) : nullptr;
}

CDataTreeNode* FindHolderHeader(CDataTreeNode* holderNode, DWORD headerData)
{
    CDataTreeNode* first = holderNode->GetFirstChild();
    // Only the first child is examined, so a header must stay ahead of the members. It is a node
    // without an object whose data matches.
    const bool header = first != nullptr && first->GetItem().GetItemObject() == nullptr && first->GetItem().GetData() == headerData;
    return header ? first : nullptr;
}

void InsertUnderHolders(CObj& member, CDataTree* tree, const CDataObjs& holders, DWORD headerData)
{
    if (tree == nullptr)
        return;
    CDataTreeOwner* owner = tree->GetOwner();
    for (int i = 0; i < holders.GetCount(); ++i) {
        CDataArrMap<CDataTreeNode*> holderNodes;
        // A holder can stand at several nodes of the tree, and the member goes under each one that
        // has the header.
        holders.GetPtrAt(i)->m_pObj->CollectTreeNodes(tree, holderNodes);
        for (int j = 0; j < holderNodes.GetCount(); ++j) {
            CDataTreeNode* header = FindHolderHeader(holderNodes.GetAt(j), headerData);
            if (header == nullptr)
                continue;
            CDataTreeNode* node =
                tree->InsertObjectItem(&member, header, tree->GetObjectInsertAfter(&member, header), false);
            if (node == nullptr || owner == nullptr)
                continue;
            owner->UpdateItem(tree, node);
            owner->UpdateItem(tree, header);
        }
    }
}
