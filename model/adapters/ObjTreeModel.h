#pragma once
// The object model's answer to what tree models read and write of the objects their rows stand for
// (foundation/data/DataTreeObjModel.h): the object's own fields, its collection's sort setting and own
// tree, and its own ordering rules.

#include "foundation/data/DataTreeObjModel.h"

class CObjTreeModel final : public CDataTreeObjModel {
public:
    int GetKind(const CObj& obj) const override;
    int GetOrderNumber(const CObj& obj) const override;
    // The collection's sort setting: 1 by code, 2 custom order.
    int GetOrderingMode(const CObj& obj) const override;
    CDataTree* GetCollectionModel(const CObj& obj) const override;

    CDataArrMap<CDataTreeNode*>& GetTreeNodes(CObj& obj) const override;
    CDataArrMap<CDataTreeNode*>& GetReferringNodes(CObj& obj) const override;
    bool IsTreeExpanded(const CObj& obj) const override;
    void SetTreeExpanded(CObj& obj, bool expanded) const override;

    // Every object sorts, and so do its children.
    bool IsSortable(CObj& obj) const override;
    bool CanSortChildren(CObj& obj, CDataTree& model, int column, bool* ascending) const override;
    // A computed property of the object compares objects, not the owner's texts.
    bool ComparesProperty(CObj& obj, int propertyId) const override;
    // Ties broken by the order numbers.
    int CompareOrder(CObj& obj, CObj& other, int propertyId, bool ascending, int subPropertyId) const override;
    int CompareTo(CObj& obj, CObj& other) const override;
};
