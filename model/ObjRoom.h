#pragma once
// A room (kind 2): a place where activities happen, nested in parent locations (a building, a
// campus) that are rooms too. It carries a location type, four limits of what it holds at the same
// time, the equipment in it with the number of items of each, the subjects that may be taught in it,
// the minutes of travel to other rooms and a Telegram channel.
//
// Its equipment is the other side of the equipment's rooms, and its distances are kept on both rooms:
// the setters change both sides, as for the subjects' rooms.

#include "foundation/data/DataObjs.h"
#include "model/Obj.h"
#include "platform/mfc/values/String.h"

class CObjRoom : public CObj {
public:
    // m_locationType.
    enum : int { kIndoors = 0, kVirtual = 1, kOutdoors = 2 };

    CObjRoom();

    CString GetTelegramChannel() override;
    void* GetMemberPtr(int propId) override;
    // The equipment (71), the subjects (72) and the distances (73) through their setters; nothing
    // for an equal list.
    void SetPropertyValue(CObjProperty value) override;

    // Each records the old list for undo first. The equipment comes with the numbers of items, and
    // only equipment is kept; with the back-link on, an item that leaves drops the room from its
    // rooms, and one that joins lists it. Only subjects are kept, linked the same way.
    void SetEquipment(const CDataObjs& equipment, bool backLink);
    void SetSubjects(const CDataObjs& subjects, bool backLink);
    // The minutes to the other room, on both rooms: more than 0 sets them, 0 or less removes both
    // entries. The room itself and objects of other kinds are refused.
    void SetDistance(const CDataObj& room, int minutes);
    // Every distance removed on both sides, then each entry of the list set, a quantity below 1 as 1.
    // Neither records for undo: undoing this room's list puts its partners' entries back too.
    void SetDistances(const CDataObjs& distances);
    // The minutes to the other room: its own entry, else, while searching, the smallest positive
    // distance between a parent location of either room and the other room, found the same way up
    // the parents; 0 for none, for the room itself and for the empty reference.
    int GetDistance(const CDataObj& room, bool searchParents);

    int m_maxStudents = 0;  // 0: no limit, as for the three below
    int m_maxPeople = 0;
    int m_maxGroups = 0;
    int m_maxActivities = 1;
    CDataObjs m_distances;  // each quantity the minutes
    CDataObjs m_equipment;  // each quantity the items present
    CDataObjs m_subjects;
    int m_locationType = kIndoors;
    CString m_strTelegram;

private:
    // Both rooms' entries; the other room is told of its change. True when this room's changed.
    bool LinkDistance(const CDataObj& room, int minutes);
};
