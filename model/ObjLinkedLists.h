#pragma once
// The lists that two kinds keep of each other (a room's equipment and the equipment's rooms, say):
// the file stores one side, and each setter that changes one side with its back-link switch on
// changes the other through the partners' setters with the switch off, so that both sides agree.

#include "foundation/data/DataObjs.h"
#include "model/Obj.h"
#include "model/ObjMemberLinks.h"

// As the object's list goes from before to after, each partner that leaves it loses the object from
// its own list, and each that joins it gains the object, without a quantity; a partner that stays is
// not touched, so its entry keeps its quantity. References of another class than Partner are passed
// over.
template <class Partner>
void UpdateBackLinks(CObj& obj, const CDataObjs& before, const CDataObjs& after, CDataObjs Partner::*list,
                     void (Partner::*set)(const CDataObjs&, bool))
{
    // The partner's setter records undo and notifies even for an equal list, so it is called only on a change.
    ForEachChangedPartner<Partner>(before, after, [&obj, list, set](Partner& partner, bool joins) {
        const CDataObjs& partnerList = partner.*list;
        if ((partnerList.Find(obj.m_selfRef) >= 0) != joins)
            (partner.*set)(WithMembership(partnerList, obj.m_selfRef, joins), false);
    });
}

// The object's list of the property becomes the value's references of the kind, after the old list is
// recorded for undo; with the back-link on, the partners follow as above. The object is told.
template <class Partner>
void SetLinkedList(CObj& obj, CDataObjs& list, int propId, int kind, const CDataObjs& value, bool backLink,
                   CDataObjs Partner::*partnerList, void (Partner::*set)(const CDataObjs&, bool))
{
    RecordForUndo(obj, propId);
    // The new list goes in and the old one comes out.
    CDataObjs before = value.SelectKind(kind, true);
    list.Swap(before);
    if (backLink)
        UpdateBackLinks<Partner>(obj, before, list, partnerList, set);
    obj.OnPropertyChanged(propId);
}
