/*
 * Keeps the rows of the side pane's activities list in step with property changes of activities
 * and sets. Both handlers pause redrawing, put back a row missing after an undone or redone
 * addition, rewrite what the property affects, and settle the row's visibility last. A set's
 * change also goes to its children through the activity handler.
 */
#include "views/VantorView.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "views/VantorListRedrawPause.h"

#include <array>
#include <ranges>

namespace {

// The set properties that its row shows.
constexpr std::array kSetRowProperties{kPropDeleted, kPropColor, kPropSetType, kPropName};

// Null counts as not listed, so callers may pass a parent or an undo neighbour unchecked.
bool HasListedRow(const CVantorActivitiesList& list, const CObj* object)
{
    return object != nullptr && list.HasRow(*object);
}

// A deleted row, or one outside the current department, stays in the list hidden.
void ShowOrHideRow(CVantorActivitiesList& list, CObj& object)
{
    if (list.HasRow(object))
        list.ShowRow(object, !object.IsDeleted() && !object.IsOutsideDepartment(CString()));
}

}  // namespace

void CVantorView::OnActivityPropertyChanged(CObj* object, int propId)
{
    CVantorActivitiesList* const list = GetActivitiesList();
    const auto* const activity = dynamic_cast<const CObjActivity*>(object);
    // A null object fails the cast as well, so it ends here before anything dereferences it.
    if (list == nullptr || activity == nullptr || activity->m_isChange)
        return;
    const CVantorListRedrawPause pause(*list);
    CObj* const parent = object->GetParent().m_pObj;
    if (propId == kPropDeleted) {
        // The HasRow test keeps a repeated notice from inserting a second row for the same
        // activity.
        if (object->m_undoAdded && !list->HasRow(*object)) {
            // After the activity it was added after within the same set, else after its set, else after
            // whatever it was added after.
            CObj* const previous = object->m_pUndoAfterObj;
            const bool sameSet = previous != nullptr && previous->m_kind == kKindActivity &&
                                 previous->GetParent().m_pObj == parent;
            // If the previous activity belongs to another set, the row goes below its own set's
            // row; with nothing listed, null puts it at the top.
            const CObj* const below = sameSet && HasListedRow(*list, previous) ? previous
                                      : HasListedRow(*list, parent)            ? parent
                                      : HasListedRow(*list, previous)          ? previous
                                                                               : nullptr;
            list->InsertRow(*object, below);
        }
        if (HasListedRow(*list, parent))
            list->RefreshRow(*parent);
    } else if (list->ShowsColumn(propId)) {
        list->RefreshCell(*object, propId);
    }
    // Runs after the insertion above, so a row just put back is hidden too when its object is
    // deleted or outside the department.
    if (propId == kPropDeleted || propId == kPropDepartments)
        ShowOrHideRow(*list, *object);
}

void CVantorView::OnActivityRowsChanged(CObj* object, int propId)
{
    CVantorActivitiesList* const list = GetActivitiesList();
    if (list == nullptr || object == nullptr)
        return;
    const CVantorListRedrawPause pause(*list);
    if (propId == kPropDeleted && object->m_undoAdded && !list->HasRow(*object)) {
        const CObj* const previous = object->m_pUndoAfterObj;
        list->InsertRow(*object, HasListedRow(*list, previous) ? previous : nullptr);
    }
    if (std::ranges::find(kSetRowProperties, propId) != kSetRowProperties.end()) {
        if (list->HasRow(*object))
            list->RefreshRow(*object);
        // The activities show the set's new name or colour.
        if (list->ShowsColumn(kPropParents)) {
            const CDataObjs children = object->m_children;
            // Children that are null or not activities are dropped by the cast in
            // OnActivityPropertyChanged.
            for (int index = 0; index < children.GetCount(); ++index)
                OnActivityPropertyChanged(children.GetAt(index).m_pObj, kPropParents);
        }
    }
    if (propId == kPropDeleted || propId == kPropDepartments)
        ShowOrHideRow(*list, *object);
}
