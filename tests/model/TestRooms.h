#pragma once
// Rooms and equipment of a test institution, each taken in by its own collection as the program takes
// objects in, and their lists as text: "E1:3 E2" names each object by its identifier, with its
// quantity when it has one.

#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "model/ObjEquipment.h"
#include "model/ObjRoom.h"
#include "model/collections/ObjsEquipment.h"
#include "model/collections/ObjsRooms.h"
#include "tests/model/TestInstitution.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace test {

class RoomsAndEquipment {
public:
    CObjRoom& Room(const wchar_t* id, CObjRoom* parent = nullptr)
    {
        auto* room = new CObjRoom();
        room->m_strId = id;
        room->m_strName = id;
        if (parent != nullptr)
            room->SetParent(parent->m_selfRef, false);
        m_rooms.Add(room, true, nullptr, false);
        return *room;
    }

    CObjEquipment& Equipment(const wchar_t* id, int quantity = 1)
    {
        auto* equipment = new CObjEquipment();
        equipment->m_strId = id;
        equipment->m_strName = id;
        equipment->m_quantity = quantity;
        m_equipment.Add(equipment, true, nullptr, false);
        return *equipment;
    }

    TestInstitution m_school;
    CObjsEquipment& m_equipment = m_school.AddCollection(std::make_unique<CObjsEquipment>(&m_school));
    CObjsRooms& m_rooms = m_school.AddCollection(std::make_unique<CObjsRooms>(&m_school));
};

inline CDataObjs Refs(std::initializer_list<CDataObj> refs)
{
    CDataObjs list;
    for (const CDataObj& ref : refs)
        list.Add(ref);
    return list;
}

inline std::wstring ListText(const CDataObjs& list)
{
    std::wstring text;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CDataObj& ref = *list.GetPtrAt(i);
        text += (text.empty() ? L"" : L" ") + std::wstring(static_cast<LPCTSTR>(ref.m_pObj->m_strId));
        if (ref.m_qty != 0)
            text += L":" + std::to_wstring(ref.m_qty);
    }
    return text;
}

}  // namespace test
