#include "model/ObjSet.h"

#include "model/ObjActivity.h"

#include <algorithm>

namespace {

constexpr int kKindSet = 7;

}  // namespace

CObjSet::CObjSet() : CObj(kKindSet)
{
    // A new node of a set shows its activities.
    m_treeExpanded = true;
}

bool CObjSet::CountsQuantityOnce() const
{
    return m_setType == SET_SIMULTANEOUS || m_setType == SET_MAY_OVERLAP;
}

void CObjSet::UpdateTermQuantities(int map, int kind, bool add)
{
    if (m_pObjs == nullptr || IsDeleted() || !CountsQuantityOnce())
        return;
    CDataObjsMap<CObjQuantity> largest;
    const CDataObjs& children = *GetChildren();
    for (int i = 0; i < children.GetCount(); ++i) {
        auto* activity = dynamic_cast<CObjActivity*>(children.GetPtrAt(i)->m_pObj);
        if (activity == nullptr || activity->IsDeleted() || activity->m_pObjs == nullptr || activity->m_quantity == 0)
            continue;
        const CDataObjs counted = activity->CollectCountedRefs(kind);
        for (int j = 0; j < counted.GetCount(); ++j) {
            CObjQuantity& quantity = *largest.GetOrCreate(*counted.GetPtrAt(j));
            int& figure = activity->m_inMinutes ? quantity.m_minutes : quantity.m_count;
            figure = std::max(figure, activity->m_quantity);
        }
    }
    const CDataObjs& terms = m_occurrence.m_terms;
    for (int t = 0; t < std::max(terms.GetCount(), 1); ++t) {
        const CDataObj term = terms.GetAt(t);
        for (int i = 0; i < largest.GetCount(); ++i) {
            const CDataObjMap<CObjQuantity>& entry = *largest.GetPtrAt(i);
            if (add)
                entry.m_pObj->AddObjQuantity(map, term, entry.m_value.m_minutes, entry.m_value.m_count);
            else
                entry.m_pObj->SubtractObjQuantity(map, term, entry.m_value.m_minutes, entry.m_value.m_count);
        }
    }
}
