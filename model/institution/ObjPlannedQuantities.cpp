/*
 * Recomputes derived per-term sums in two passes over one list of objects, emptying first and
 * adding afterwards.
 */
#include "model/institution/ObjPlannedQuantities.h"

#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjSet.h"

namespace {

bool InSetCountingOnce(const CObjActivity& activity)
{
    // Only the first parent is examined; an activity whose first parent is no set counts for
    // itself.
    const auto* set = dynamic_cast<const CObjSet*>(activity.m_parents.GetAt(0).m_pObj);
    return set != nullptr && set->CountsQuantityOnce();
}

}  // namespace

void RebuildPlannedQuantities(const std::vector<CObj*>& objects)
{
    // Emptying must finish before any adding, because an activity adds to other objects' maps. The
    // list must hold those objects too, or their old sums would stay and be added to again.
    for (CObj* obj : objects) {
        for (CDataObjsMap<CObjQuantity>& quantities : obj->m_termQuantities)
            quantities.RemoveAll(true);
    }
    for (CObj* obj : objects) {
        if (auto* activity = dynamic_cast<CObjActivity*>(obj)) {
            activity->UpdateTermQuantities(1, -1, true);
            if (!InSetCountingOnce(*activity))
                activity->UpdateTermQuantities(0, -1, true);
        } else if (auto* set = dynamic_cast<CObjSet*>(obj); set != nullptr && set->CountsQuantityOnce()) {
            set->UpdateTermQuantities(0, -1, true);
        }
    }
}
