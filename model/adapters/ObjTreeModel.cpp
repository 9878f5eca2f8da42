#include "model/adapters/ObjTreeModel.h"

#include "model/Obj.h"
#include "model/Objs.h"

int CObjTreeModel::GetKind(const CObj& obj) const
{
    return obj.m_kind;
}

int CObjTreeModel::GetOrderNumber(const CObj& obj) const
{
    return obj.m_order;
}

int CObjTreeModel::GetOrderingMode(const CObj& obj) const
{
    return obj.m_pObjs != nullptr ? obj.m_pObjs->m_nSortBy : 0;
}

CDataTree* CObjTreeModel::GetCollectionModel(const CObj& obj) const
{
    return obj.m_pObjs != nullptr ? &obj.m_pObjs->m_tree : nullptr;
}

CDataArrMap<CDataTreeNode*>& CObjTreeModel::GetTreeNodes(CObj& obj) const
{
    return obj.m_treeNodes;
}

CDataArrMap<CDataTreeNode*>& CObjTreeModel::GetReferringNodes(CObj& obj) const
{
    return obj.m_referringNodes;
}

bool CObjTreeModel::IsTreeExpanded(const CObj& obj) const
{
    return obj.m_treeExpanded;
}

void CObjTreeModel::SetTreeExpanded(CObj& obj, bool expanded) const
{
    obj.m_treeExpanded = expanded;
}

bool CObjTreeModel::IsSortable(CObj&) const
{
    return true;
}

bool CObjTreeModel::CanSortChildren(CObj&, CDataTree&, int, bool*) const
{
    return true;
}

bool CObjTreeModel::ComparesProperty(CObj& obj, int propertyId) const
{
    return obj.IsComputedProperty(propertyId);
}

int CObjTreeModel::CompareOrder(CObj& obj, CObj& other, int propertyId, bool ascending, int subPropertyId) const
{
    return obj.CompareOrder(&other, propertyId, ascending, subPropertyId, true);
}

int CObjTreeModel::CompareTo(CObj& obj, CObj& other) const
{
    return obj.CompareTo(&other);
}
