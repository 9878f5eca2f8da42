// The engine's exclusive objects: every live room and piece of equipment with its capacity, the rooms'
// ancestors and parts among the rooms, and the walking minutes between rooms.

#include "engine/AutoEngine.h"

#include "document/VantorDoc.h"
#include "engine/AutoExObjectInfo.h"
#include "engine/AutoExTypeInfo.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjEquipment.h"
#include "model/ObjRoom.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "vocabulary/PhraseLookup.h"

namespace {

// The engine's own phrase numbers; the equipment phrase serves both as the type's name and as the
// status text.
constexpr UINT kExclusiveRoomPhrase = 2581;
constexpr UINT kExclusiveRoomsPhrase = 2502;
constexpr UINT kExclusiveEquipmentPhrase = 2505;

// A school without a list for the kind gives an empty result, so the loops over it simply do not
// run.
CDataObjs LiveObjectsOf(CObjSchool& school, int kind)
{
    CDataObjs refs;
    if (CObjs* objs = school.GetObjs(kind))
        objs->GetAllRefs(refs);
    return refs;
}

// A limit below 1 is none.
int ExclusiveCapacity(int limit)
{
    // A limit of 0 or -1 gives kUnlimited, a limit of 1 stays 1.
    return limit >= 1 ? limit : CAutoExObjectInfo::kUnlimited;
}

}  // namespace

// Works in passes whose order matters: the types first, since each object is given its type, then
// an info for every room, and only then partners and walking times, which look other rooms up in
// m_roomInfos.
void CAutoEngine::BuildExclusiveObjects()
{
    DeleteExclusiveObjects();
    m_pRoomType = AddExType(kKindRoom, kExclusiveRoomPhrase);
    m_pEquipmentType = AddExType(kKindEquipment, kExclusiveEquipmentPhrase);
    CObjSchool& school = *m_pDoc->GetSchool();

    AppendStatusText(L"{\n" + GetPhrase(kExclusiveRoomsPhrase) + L"...}");
    const CDataObjs rooms = LiveObjectsOf(school, kKindRoom);
    for (int i = 0; i < rooms.GetCount(); ++i) {
        auto& room = static_cast<CObjRoom&>(*rooms.GetAt(i).m_pObj);
        // Keyed by the room's address, which is what the links and the distance loop search by
        // below.
        m_roomInfos[&room] = &AddExObject(m_pRoomType, room, ExclusiveCapacity(room.m_maxActivities));
    }
    for (const auto& [room, info] : m_roomInfos) {
        const auto collect = [this](const CDataObjs* links, std::unordered_map<CAutoExObjectInfo*, bool>& partners) {
            for (int i = 0; links != nullptr && i < links->GetCount(); ++i) {
                // A linked object without a room info is left out, and a partner reached twice is
                // still one entry.
                if (const auto found = m_roomInfos.find(links->GetAt(i).m_pObj); found != m_roomInfos.end())
                    partners[found->second] = true;
            }
        };
        CObj& obj = *info->m_obj.m_pObj;
        collect(obj.GetCachedLinks(false), info->m_firstPartners);
        collect(obj.GetCachedDescendants(false), info->m_secondPartners);
    }
    // Each pair once, the earlier room asked.
    for (int i = 0; i < rooms.GetCount(); ++i) {
        auto& first = static_cast<CObjRoom&>(*rooms.GetAt(i).m_pObj);
        for (int j = i + 1; j < rooms.GetCount(); ++j) {
            // Four rooms make 6 questions, not 12. A distance of 0 is not recorded.
            const int minutes = first.GetDistance(rooms.GetAt(j), true);
            if (minutes != 0)
                CAutoExObjectInfo::SetTravelTime(*m_roomInfos.at(&first), *m_roomInfos.at(rooms.GetAt(j).m_pObj), minutes);
        }
    }

    AppendStatusText(L"{\n" + GetPhrase(kExclusiveEquipmentPhrase) + L"...}");
    const CDataObjs equipment = LiveObjectsOf(school, kKindEquipment);
    for (int i = 0; i < equipment.GetCount(); ++i) {
        auto& item = static_cast<CObjEquipment&>(*equipment.GetAt(i).m_pObj);
        // A quantity of 0 means no limit, as the institution shows it.
        m_equipmentInfos[&item] = &AddExObject(m_pEquipmentType, item, ExclusiveCapacity(item.m_quantity));
    }
}

// Groups keep plain pointers to these types and infos in m_pExType and m_pExFilter, so they must
// not be followed after this call until the groups are linked anew.
void CAutoEngine::DeleteExclusiveObjects()
{
    m_exTypes.clear();
    m_exInfos.clear();
    m_equipmentInfos.clear();
    m_roomInfos.clear();
    m_pRoomType = nullptr;
    m_pEquipmentType = nullptr;
}

CAutoExTypeInfo* CAutoEngine::AddExType(int objKind, UINT phrase)
{
    auto type = std::make_unique<CAutoExTypeInfo>();
    type->m_nID = m_nNextTypeID++;
    type->m_objKind = objKind;
    type->m_strName = GetPhrase(phrase);
    // Taken before the move, which leaves the local pointer empty.
    CAutoExTypeInfo* added = type.get();
    m_exTypes[added->m_nID] = std::move(type);
    return added;
}

// The reference stays good as long as the entry is in m_exInfos: the map holds the info by
// pointer, so adding further entries does not move the info itself.
CAutoExObjectInfo& CAutoEngine::AddExObject(CAutoExTypeInfo* type, CObj& obj, int capacity)
{
    auto info = std::make_unique<CAutoExObjectInfo>(*this);
    info->m_pType = type;
    info->m_nID = m_nNextExObjectID++;
    info->m_nCapacity = capacity;
    // A reading taken at this moment, not a link to the object's state.
    info->m_bActive = obj.IsActive() ? 1 : 0;
    info->m_obj = obj.m_selfRef;
    info->m_strName = obj.GetName();
    CAutoExObjectInfo& added = *info;
    m_exInfos[added.m_nID] = std::move(info);
    return added;
}
