#pragma once
// What tree models read and write of the objects their rows stand for. The objects are the object
// model's, above the foundation, which answers for them; start-up installs that answer before any model
// shows an object, and nothing changes it afterwards. Until then an object is of no kind, in no
// collection or order, its rows are not remembered and it sorts level with every other.

#include "foundation/data/DataArrMap.h"
#include "foundation/data/DataTreeNode.h"

class CObj;

class CDataTreeObjModel {
public:
    virtual ~CDataTreeObjModel() = default;

    virtual int GetKind(const CObj& obj) const = 0;
    // Orders the objects of a collection.
    virtual int GetOrderNumber(const CObj& obj) const = 0;
    // The ordering mode of the object's collection: 1 ordered, 2 the stored order (sorting leaves the
    // objects equal); 0 without a collection.
    virtual int GetOrderingMode(const CObj& obj) const = 0;
    // The collection's own model, shared by its trees; null without a collection.
    virtual CDataTree* GetCollectionModel(const CObj& obj) const = 0;

    // The rows that show the object, and the rows of other objects that refer to it, in any model.
    virtual CDataArrMap<CDataTreeNode*>& GetTreeNodes(CObj& obj) const = 0;
    virtual CDataArrMap<CDataTreeNode*>& GetReferringNodes(CObj& obj) const = 0;
    // The expanded state of the object's row in its collection's own model, which new rows take.
    virtual bool IsTreeExpanded(const CObj& obj) const = 0;
    virtual void SetTreeExpanded(CObj& obj, bool expanded) const = 0;

    // An object that is not sortable sorts after the others.
    virtual bool IsSortable(CObj& obj) const = 0;
    // False keeps the children of the object's row in their order; the direction may be changed.
    virtual bool CanSortChildren(CObj& obj, CDataTree& model, int column, bool* ascending) const = 0;
    // True: a column whose texts come from the owner still sorts by comparing the objects.
    virtual bool ComparesProperty(CObj& obj, int propertyId) const = 0;
    // Negative, 0 or positive as obj sorts before, with or after other: by a property (and the
    // sub-property of a referenced object), or in the collection's own order.
    virtual int CompareOrder(CObj& obj, CObj& other, int propertyId, bool ascending, int subPropertyId) const = 0;
    virtual int CompareTo(CObj& obj, CObj& other) const = 0;
};

void SetDataTreeObjModel(const CDataTreeObjModel* model);
const CDataTreeObjModel& GetDataTreeObjModel();
