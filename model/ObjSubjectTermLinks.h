#pragma once
// The subjects chosen per term, kept on both sides: each student lists its subjects of every term, and
// each subject its students of every term. One setter shape serves both.

#include "foundation/data/DataObjsMapObjs.h"
#include "model/Obj.h"
#include "model/ObjMemberLinks.h"

class CDataTree;

// The object's lists per term become the value, unless they are the same lists: one undo record, the
// object's rows of the tree (when given) out while the lists change and back after, and with the
// back-link on the partners of either side follow. The object is told.
template <class Partner>
void SetTermLinks(CObj& obj, CDataObjsMapObjs& links, int propId, const CDataObjsMapObjs& value, bool backLink,
                  CDataTree* tree, CDataObjsMapObjs Partner::*partnerLinks,
                  void (Partner::*set)(const CDataObjsMapObjs&, bool))
{
    if (SameTermLists(value, links))
        return;
    RecordForUndo(obj, propId);
    if (tree != nullptr)
        obj.RemoveFromTree(tree);
    const CDataObjsMapObjs before = links;
    links = value;
    if (backLink)
        UpdateTermBackLinks<Partner>(obj, before, links, partnerLinks, set);
    if (tree != nullptr)
        obj.InsertInTree(tree, nullptr, false, true);
    obj.OnPropertyChanged(propId);
}
