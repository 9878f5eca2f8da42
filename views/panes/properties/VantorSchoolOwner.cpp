/*
 * Resolves a selected owner item to its tree row, id, collection and schema row, all within the
 * constructor. An item that is no school item, or whose row lies in another tree than the tab
 * kind's, leaves every member at its default. The steps build on each other: the row is settled
 * first, then the id is read from it, and only definitions go on to the collection and schema row.
 */
#include "views/panes/properties/VantorSchoolOwner.h"

#include "foundation/data/DataTree.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjPropertyInfos.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "views/panes/model/VantorSchoolItem.h"

namespace {

CDataTree* PageOf(CObjSchool& school, int tabKind)
{
    CObjSchoolTrees& trees = school.GetTrees();
    switch (tabKind) {
    case kKindInstitution:
        return &trees.m_settings;
    case kKindVocabulary:
        return &trees.m_vocabulary;
    case kKindPropertyInfo:
        return &trees.m_kinds;
    default:
        return nullptr;
    }
}

}  // namespace

CVantorSchoolOwner::CVantorSchoolOwner(CObjSchool& school, int tabKind, CSchedSelectionItem* ownerItem)
{
    auto* const item = dynamic_cast<CVantorSchoolItem*>(ownerItem);
    if (item == nullptr || item->GetRow().GetTree() != PageOf(school, tabKind))
        return;
    m_row = &item->GetRow();
    // Null for a row directly below the root, which for definitions is a kind's own row.
    CDataTreeNode* const parent = m_row->GetParent() != m_row->GetTree()->GetRoot() ? m_row->GetParent() : nullptr;
    // Has to happen before the id is read, so that a choice yields its setting's id.
    if (tabKind == kKindInstitution && parent != nullptr)
        m_row = parent;
    m_id = static_cast<int>(m_row->GetItem().GetData());
    if (tabKind != kKindPropertyInfo)
        return;
    if (parent == nullptr) {
        m_collection = dynamic_cast<CObjs*>(m_row->GetItem().GetObject());
        return;
    }
    m_collection = dynamic_cast<CObjs*>(parent->GetItem().GetObject());
    if (auto* const row = dynamic_cast<CObjPropertyInfo*>(m_row->GetItem().GetObject()))
        m_id = row->GetPropertyId();
    if (m_collection == nullptr)
        return;
    m_info = m_collection->m_infos.Find(m_id);
    // The subjects' type and level are the activities' own.
    if (m_id == kPropSubjectTypes || m_id == kPropSubjectLevels) {
        // Only the id and schema row move to the activities; m_collection remains the one found
        // above.
        m_id = m_id == kPropSubjectTypes ? kPropActivityTypes : kPropLevels;
        CObjs* const activities = school.GetObjs(kKindActivity);
        m_info = activities != nullptr ? activities->m_infos.Find(m_id) : nullptr;
    }
}
