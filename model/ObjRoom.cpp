/*
 * Gives access to a room's properties, keeps its two-sided lists in step and works out travel
 * times. Edits through SetPropertyValue send the three lists to their setters and leave the rest
 * to the base class. Equipment and subjects go on to SetLinkedList, while distances go through
 * LinkDistance, which writes both rooms' entries. GetDistance reads those entries and climbs the
 * parent locations when a pair has none.
 */
#include "model/ObjRoom.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjEquipment.h"
#include "model/ObjLinkedLists.h"
#include "model/ObjProperty.h"
#include "model/ObjSubject.h"

#include <algorithm>
#include <climits>
#include <map>
#include <utility>

namespace {

// The distances of one search, by the rooms from and to: each pair is searched once, and met again
// answers what it found, or 0 while it is still being searched, so that links damaged into a cycle
// cannot make the search go round.
using RoomDistanceMemo = std::map<std::pair<const CObj*, const CObj*>, int>;

// The room's own entry wins even if the parents hold a shorter one. Otherwise the parents of
// either side stand in, and minutes are never added up. With room A in X, room B in Y and 15
// minutes between X and Y, A to B asks X to B, which asks Y to X and finds 15. With A and B both
// in X and no entries, X meets itself and the answer stays 0.
int FindRoomDistance(CObjRoom& from, CObj* to, bool searchParents, RoomDistanceMemo& memo)
{
    if (to == nullptr || to == &from)
        return 0;
    const int own = from.m_distances.GetQuantityOf(CDataObj(to));
    if (own > 0 || !searchParents)
        return own;
    // The key is ordered, so A to B and B to A are separate entries. Insertions made by the
    // recursion do not invalidate a map iterator, so entry can still be written afterwards.
    const auto [entry, first] = memo.try_emplace({&from, to}, 0);
    if (!first)
        return entry->second;
    int smallest = 0;
    const auto searchFrom = [&smallest, &memo](const CDataObjs& parents, CObj* target) {
        for (int i = 0; i < parents.GetCount(); ++i) {
            if (auto* parent = dynamic_cast<CObjRoom*>(parents.GetPtrAt(i)->m_pObj)) {
                const int minutes = FindRoomDistance(*parent, target, true, memo);
                // 0 stands for no distance found and must not win as the smallest.
                if (minutes > 0 && (smallest == 0 || minutes < smallest))
                    smallest = minutes;
            }
        }
    };
    searchFrom(*from.GetParents(), to);
    searchFrom(*to->GetParents(), &from);
    entry->second = smallest;
    return smallest;
}

// The entry of the room in the list: the minutes, or none for 0 or less. True when it changed.
bool SetDistanceEntry(CDataObjs& distances, CObj& room, int minutes)
{
    // The limits keep the cast to short from changing the value: 40000 minutes are stored as
    // 32767, and -5 as 0.
    const auto stored = static_cast<short>(std::clamp(minutes, 0, static_cast<int>(SHRT_MAX)));
    const CDataObj ref(&room, stored);
    if (distances.GetQuantityOf(ref) == stored)
        return false;
    distances.SetQuantityOf(ref, true);
    return true;
}

}  // namespace

CObjRoom::CObjRoom() : CObj(kKindRoom)
{
}

CString CObjRoom::GetTelegramChannel()
{
    return m_strTelegram;
}

void* CObjRoom::GetMemberPtr(int propId)
{
    // The pointer is untyped, so the caller must read it by id: the first three are CDataObjs, the
    // Telegram channel is a CString and the others are int.
    switch (propId) {
    case kPropRoomEquipment:
        return &m_equipment;
    case kPropRoomSubjects:
        return &m_subjects;
    case kPropRoomDistances:
        return &m_distances;
    case kPropRoomMaxStudents:
        return &m_maxStudents;
    case kPropRoomMaxPeople:
        return &m_maxPeople;
    case kPropRoomMaxGroups:
        return &m_maxGroups;
    case kPropRoomMaxActivities:
        return &m_maxActivities;
    case kPropLocationType:
        return &m_locationType;
    case kPropTelegramChannel:
        return &m_strTelegram;
    default:
        return CObj::GetMemberPtr(propId);
    }
}

void CObjRoom::SetPropertyValue(CObjProperty value)
{
    const int propId = value.GetPropertyId();
    if (propId != kPropRoomEquipment && propId != kPropRoomSubjects && propId != kPropRoomDistances) {
        CObj::SetPropertyValue(std::move(value));
        return;
    }
    CObjProperty current;
    if (GetPropertyValue(current, propId).IsEqual(value))
        return;
    // The equipment and subject setters record for undo themselves; SetDistances does not, so its
    // branch must record before the list changes.
    if (propId == kPropRoomEquipment) {
        SetEquipment(value.GetRefs(), true);
    } else if (propId == kPropRoomSubjects) {
        SetSubjects(value.GetRefs(), true);
    } else {
        // The partners' entries come back with this room's.
        RecordForUndo(*this, propId);
        SetDistances(value.GetRefs());
    }
}

void CObjRoom::SetEquipment(const CDataObjs& equipment, bool backLink)
{
    SetLinkedList<CObjEquipment>(*this, m_equipment, kPropRoomEquipment, kKindEquipment, equipment, backLink,
                                 &CObjEquipment::m_rooms, &CObjEquipment::SetRooms);
}

void CObjRoom::SetSubjects(const CDataObjs& subjects, bool backLink)
{
    SetLinkedList<CObjSubject>(*this, m_subjects, kPropRoomSubjects, kKindSubject, subjects, backLink,
                               &CObjSubject::m_rooms, &CObjSubject::SetRooms);
}

void CObjRoom::SetDistance(const CDataObj& room, int minutes)
{
    if (LinkDistance(room, minutes))
        OnPropertyChanged(kPropRoomDistances);
}

void CObjRoom::SetDistances(const CDataObjs& distances)
{
    // Looping over a copy is needed because LinkDistance takes entries out of m_distances. For the
    // same reason the list passed in must not be this room's own m_distances.
    const CDataObjs before = m_distances;
    for (int i = 0; i < before.GetCount(); ++i)
        LinkDistance(*before.GetPtrAt(i), 0);
    for (int i = 0; i < distances.GetCount(); ++i)
        LinkDistance(*distances.GetPtrAt(i), std::max<int>(distances.GetPtrAt(i)->m_qty, 1));
    // This room is told once, after all entries are set; a partner is told at each change, so one
    // that stays in the list hears of its removal and its return.
    OnPropertyChanged(kPropRoomDistances);
}

int CObjRoom::GetDistance(const CDataObj& room, bool searchParents)
{
    RoomDistanceMemo memo;
    return FindRoomDistance(*this, room.m_pObj, searchParents, memo);
}

bool CObjRoom::LinkDistance(const CDataObj& room, int minutes)
{
    auto* other = dynamic_cast<CObjRoom*>(room.m_pObj);
    if (other == nullptr || other == this)
        return false;
    // Each side is compared on its own, so an entry present on one room only is completed on the
    // other. The result covers this room alone, and telling it is left to the caller.
    if (SetDistanceEntry(other->m_distances, *this, minutes))
        other->OnPropertyChanged(kPropRoomDistances);
    return SetDistanceEntry(m_distances, *other, minutes);
}
