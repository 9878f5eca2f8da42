// The drop-down of a reference row in the properties pane: the referenced kind's objects, the shown
// value's objects checked with their quantities, and the objects the value may not take read-only.
#include "views/panes/properties/VantorBarMiniProperties.h"

#include "controls/tree/CtrlTreeDrop.h"
#include "document/VantorDoc.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjPropertyInfos.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"

#include <array>

namespace {

// The rows whose value may not name the selected objects themselves.
bool ExcludesSelection(int propId)
{
    static constexpr std::array kRows{kPropParents, kPropRoomDistances, kPropSameDayAs, kPropGroupMayNotOverlap,
                                      kPropGroupMayOverlap};
    return std::ranges::find(kRows, propId) != kRows.end();
}

}  // namespace

void CVantorBarMiniProperties::BuildChoiceList(HTREEITEM row, CCtrlDrop& drop)
{
    CCtrlTree* const choices = drop.GetDropTree();
    CObj* const object = m_tree.GetItemObject(row);
    const CObjPropertyInfo* const info =
        object != nullptr ? FindInfo(object->m_kind, static_cast<int>(m_tree.GetItemData(row))) : nullptr;
    if (choices == nullptr || info == nullptr || info->m_nRefKind < 0)
        return;
    const int type = info->GetValueType();
    if (type != PROP_TYPE_OBJ && type != PROP_TYPE_OBJS && type != PROP_TYPE_OBJS_MAP)
        return;
    CObjs* const referenced = Doc()->GetSchool()->GetObjs(info->m_nRefKind);
    if (referenced == nullptr)
        return;
    choices->SetDataTree(&referenced->m_tree, true, false, true);

    const int propId = info->GetPropertyId();
    const CDataObjs* const related = GetItemRelated(row);
    CObj* const owner = related != nullptr && !related->IsEmpty() ? related->GetPtrAt(0)->m_pObj : nullptr;
    CObjProperty value = m_edits.GetSelectionValue(object->m_kind, propId, nullptr);
    CCtrlTreeChoices chosen;
    value.ToTreeChoices(chosen, const_cast<CObjPropertyInfo*>(info), true, owner);
    if (ExcludesSelection(propId)) {
        // No object becomes its own container, nor one of its descendants' container.
        CCtrlTreeChoices fixed;
        const CDataObjs selected = m_browses.GetSelection().SelectKind(object->m_kind, false);
        for (int index = 0; index < selected.GetCount(); ++index) {
            CObj* const own = selected.GetPtrAt(index)->m_pObj;
            fixed.Add(CCtrlTreeChoice(own, 0));
            const CDataObjs* const below = propId == kPropParents ? own->GetCachedDescendants(false) : nullptr;
            for (int child = 0; below != nullptr && child < below->GetCount(); ++child)
                fixed.Add(CCtrlTreeChoice(below->GetPtrAt(child)->m_pObj, 0));
        }
        choices->SetReadOnlyChoices(fixed);
    }
    choices->SetChoices(chosen, false);
}
