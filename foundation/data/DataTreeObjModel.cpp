#include "foundation/data/DataTreeObjModel.h"

namespace {

// Until start-up installs the object model's answer: an object is of no kind, in no collection and in
// no order, its rows are not remembered, and it sorts level with every other.
class CNoTreeObjModel final : public CDataTreeObjModel {
public:
    int GetKind(const CObj& /*obj*/) const override { return -1; }
    int GetOrderNumber(const CObj& /*obj*/) const override { return 0; }
    int GetOrderingMode(const CObj& /*obj*/) const override { return 0; }
    CDataTree* GetCollectionModel(const CObj& /*obj*/) const override { return nullptr; }
    CDataArrMap<CDataTreeNode*>& GetTreeNodes(CObj& /*obj*/) const override { return Forgotten(); }
    CDataArrMap<CDataTreeNode*>& GetReferringNodes(CObj& /*obj*/) const override { return Forgotten(); }
    bool IsTreeExpanded(const CObj& /*obj*/) const override { return false; }
    void SetTreeExpanded(CObj& /*obj*/, bool /*expanded*/) const override {}
    bool IsSortable(CObj& /*obj*/) const override { return true; }
    bool CanSortChildren(CObj& /*obj*/, CDataTree& /*model*/, int /*column*/, bool* /*ascending*/) const override
    {
        return true;
    }
    bool ComparesProperty(CObj& /*obj*/, int /*propertyId*/) const override { return false; }
    int CompareOrder(CObj& /*obj*/, CObj& /*other*/, int /*propertyId*/, bool /*ascending*/,
                     int /*subPropertyId*/) const override
    {
        return 0;
    }
    int CompareTo(CObj& /*obj*/, CObj& /*other*/) const override { return 0; }

private:
    // Emptied on every call: what a tree adds is dropped before anyone reads it.
    static CDataArrMap<CDataTreeNode*>& Forgotten()
    {
        thread_local CDataArrMap<CDataTreeNode*> rows;
        rows.RemoveAll(false);
        return rows;
    }
};

const CDataTreeObjModel* g_model = nullptr;

const CDataTreeObjModel& NoModel()
{
    static const CNoTreeObjModel none;
    return none;
}

}  // namespace

void SetDataTreeObjModel(const CDataTreeObjModel* model)
{
    g_model = model;
}

const CDataTreeObjModel& GetDataTreeObjModel()
{
    return g_model != nullptr ? *g_model : NoModel();
}
