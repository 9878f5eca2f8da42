#pragma once
// An equipment item (kind 3): a resource that activities need besides people and rooms, with the
// number of items in stock and the rooms that contain it. The rooms are the other side of the rooms'
// equipment lists, which the file stores and which carry the number of items in each room.

#include "foundation/data/DataObjs.h"
#include "model/Obj.h"

class CObjEquipment : public CObj {
public:
    CObjEquipment();

    void* GetMemberPtr(int propId) override;
    // The rooms (75) through SetRooms with the back-link on; nothing for an equal list.
    void SetPropertyValue(CObjProperty value) override;

    // Replaces the rooms, keeping only rooms, after the old list is recorded for undo. With the
    // back-link on, a room that leaves drops the item from its equipment, and one that joins lists it
    // without a number of items.
    void SetRooms(const CDataObjs& rooms, bool backLink);
    // Deletes the item: it leaves its rooms' equipment, and its collection when it is in one. The
    // caller must not use it afterwards.
    virtual void DeleteSelf();

    int m_quantity = 1;  // in stock; 0: no limit
    CDataObjs m_rooms;
};
