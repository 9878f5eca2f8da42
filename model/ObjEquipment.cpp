/*
 * Keeps an equipment item's list of rooms in step with each room's own equipment list. Property
 * writes and deletion both go through UpdateBackLinks, which calls the rooms' setter with the
 * back-link off, so the two sides do not call each other without end.
 */
#include "model/ObjEquipment.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjLinkedLists.h"
#include "model/ObjProperty.h"
#include "model/ObjRoom.h"
#include "model/Objs.h"

CObjEquipment::CObjEquipment() : CObj(kKindEquipment)
{
}

void* CObjEquipment::GetMemberPtr(int propId)
{
    switch (propId) {
    case kPropEquipmentRooms:
        return &m_rooms;
    case kPropEquipmentCount:
        return &m_quantity;
    default:
        return CObj::GetMemberPtr(propId);
    }
}

void CObjEquipment::SetPropertyValue(CObjProperty value)
{
    if (value.GetPropertyId() != kPropEquipmentRooms) {
        CObj::SetPropertyValue(value);
        return;
    }
    // An equal list stops here, before an undo record or a notice is made.
    CObjProperty current;
    if (!GetPropertyValue(current, kPropEquipmentRooms).IsEqual(value))
        SetRooms(value.GetRefs(), true);
}

void CObjEquipment::SetRooms(const CDataObjs& rooms, bool backLink)
{
    SetLinkedList<CObjRoom>(*this, m_rooms, kPropEquipmentRooms, kKindRoom, rooms, backLink, &CObjRoom::m_equipment,
                            &CObjRoom::SetEquipment);
}

void CObjEquipment::DeleteSelf()
{
    // No undo record of an object that is gone; the rooms record their own lists.
    const CDataObjs rooms = m_rooms;
    // Emptied before the back-links are updated: compared with the copy, each room then counts as
    // leaving.
    m_rooms = CDataObjs();
    UpdateBackLinks<CObjRoom>(*this, rooms, m_rooms, &CObjRoom::m_equipment, &CObjRoom::SetEquipment);
    if (m_pObjs != nullptr)
        m_pObjs->Remove(this, true);
    else
        delete this;
}
