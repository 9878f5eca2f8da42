#pragma once
// The collection of the activity sets, kind 7. The activities collection holds it; its schema is at
// once the column set of every set list and the attributes of a set element, which the activities part
// of the timetable file carries (the sets have no part of their own). It knows the type that new sets
// get, and shows sets in bold.

#include "model/Objs.h"

class CObjsSets : public CObjs {
public:
    explicit CObjsSets(CObjInstitution* school);

    // The default set type (181) besides the settings of every collection.
    void* GetMemberPtr(int propId) override;
    void UpdateItem(CDataTree* tree, CDataTreeNode* node) override;
    // The sets keep the order numbers they have.
    void RenumberOrder() override {}

    // The level of first and its siblings (a new fill without first) with the sets alone, deleted
    // ones included.
    virtual void FillOwnKindLevel(CDataTree* tree, const CDataObjs* keep, CDataTreeNode* first,
                                  const CDataArrMap<int>* allowedKinds);

    // The type of a new set: the setting, else together at a school and independently elsewhere.
    int GetDefaultSetType() const;

    // The object of the rows that a set never moves above: none, so rows without an object.
    CObj* const m_pinnedNodeData = nullptr;
    int m_defaultSetType = -1;  // -1: automatic
};
