#pragma once
// What the person kinds share in keeping their two-sided lists (a teacher's groups and each group's
// teachers, a student's groups and each group's students, a group's relations to other groups): the
// partners that leave and join a list, the partner's list with or without a reference, the one undo
// record of a change, and the rows of a member under the header rows of its groups or subjects.

#include "foundation/data/DataObjs.h"
#include "foundation/data/DataObjsMapObjs.h"
#include "foundation/data/DataTreeNode.h"
#include "model/Obj.h"
#include "platform/win/BaseTypes.h"

class CDataTree;

// The objects of the other list that are not in the first, in the other list's order.
CDataObjs ObjsMissingFrom(const CDataObjs& list, const CDataObjs& other);
// The list, its tag kept, with the reference's object once, or without it.
CDataObjs WithMembership(const CDataObjs& list, const CDataObj& ref, bool member);
// The object's value of the property goes to the open undo step, while the object is in a collection.
void RecordForUndo(CObj& obj, int propId);

// The same terms with equal lists, in the maps' order.
bool SameTermLists(const CDataObjsMapObjs& a, const CDataObjsMapObjs& b);

// What a list per term gives for the terms: the general list when perTerm is off; else out as it
// came for no term, for one term its own list or the general one where either is empty, and in every
// other case the terms' lists followed by the general one, each object once.
void CollectForTerms(bool perTerm, const CDataObjs& general, const CDataObjsMapObjs& byTerm, const CDataObjs& terms,
                     CDataObjs& out);

// As the object's lists per term go from before to after, each partner listed in either gets the
// object in its own list of every term where after lists the partner, and out of the others.
template <class Partner>
void UpdateTermBackLinks(CObj& obj, const CDataObjsMapObjs& before, const CDataObjsMapObjs& after,
                         CDataObjsMapObjs Partner::*map, void (Partner::*set)(const CDataObjsMapObjs&, bool))
{
    CDataObjs partners;
    CDataObjs terms;
    for (const CDataObjsMapObjs* side : {&before, &after}) {
        for (int i = 0; i < side->GetCount(); ++i) {
            terms.AddArray(ObjsMissingFrom(terms, CDataObjs(CDataObj(side->GetPtrAt(i)->m_pObj))));
            partners.AddArray(ObjsMissingFrom(partners, side->GetPtrAt(i)->m_value));
        }
    }
    for (int i = 0; i < partners.GetCount(); ++i) {
        const CDataObj& ref = *partners.GetPtrAt(i);
        auto* partner = dynamic_cast<Partner*>(ref.m_pObj);
        if (partner == nullptr)
            continue;
        CDataObjsMapObjs partnerMap = partner->*map;
        for (int j = 0; j < terms.GetCount(); ++j) {
            const CDataObj& term = *terms.GetPtrAt(j);
            const CDataObjs* listed = after.Lookup(term);
            const bool member = listed != nullptr && listed->Find(ref) >= 0;
            if (CDataObjs* entry = member ? partnerMap.GetOrCreate(term) : partnerMap.Lookup(term))
                *entry = WithMembership(*entry, obj.m_selfRef, member);
        }
        (partner->*set)(partnerMap, false);
    }
}

// Each partner of the class that is in after and not before (joins) or the other way round (leaves),
// those leaving first.
template <class Partner, class Update>
void ForEachChangedPartner(const CDataObjs& before, const CDataObjs& after, Update update)
{
    for (const bool joins : {false, true}) {
        const CDataObjs changed = joins ? ObjsMissingFrom(before, after) : ObjsMissingFrom(after, before);
        for (int i = 0; i < changed.GetCount(); ++i) {
            if (auto* partner = dynamic_cast<Partner*>(changed.GetPtrAt(i)->m_pObj))
                update(*partner, joins);
        }
    }
}

// The tree of the object's collection at the index (0 its own), null without a collection or such a
// tree.
CDataTree* CollectionTree(const CObj& obj, int index);

// The list of the object's property becomes the accepted one, unless they are equal (false): one undo
// record, the object's rows of the tree (when there is one) out while the list changes and back after,
// and between, the update of the partners, given the list as it was. The notice is the caller's.
template <class Update>
bool ReplaceLinkList(CObj& obj, CDataObjs& list, CDataObjs accepted, int propId, CDataTree* tree, Update update)
{
    if (accepted == list)
        return false;
    RecordForUndo(obj, propId);
    if (tree != nullptr)
        obj.RemoveFromTree(tree);
    // Swapped, not copied: a group's whole list changes at each student who joins it.
    list.Swap(accepted);
    const CDataObjs& before = accepted;
    update(before);
    if (tree != nullptr)
        obj.InsertInTree(tree, nullptr, false, true);
    return true;
}

// In a tree that lists members under a header row of each holder (a group or a subject): the header of
// the holder's row, its first child with the data word, or null while the holder's rows are not made.
CDataTreeNode* FindHolderHeader(CDataTreeNode* holderNode, DWORD headerData);
// The member's rows under the header of every row of a listed holder that has one, in the objects'
// order, each new row and its header refreshed. A holder without a header makes its rows itself.
void InsertUnderHolders(CObj& member, CDataTree* tree, const CDataObjs& holders, DWORD headerData);
