#pragma once
// A room or piece of equipment as the engine's exclusive object: how many lessons may use it at once,
// whether it is active, its partners (for a room: its ancestor rooms first, its parts second), the
// minutes to walk to other rooms, and per time scale its occupancy. The engine fills and owns it.

#include "engine/patterns/AutoPattern.h"
#include "foundation/data/DataObj.h"
#include "platform/mfc/values/String.h"

#include <unordered_map>
#include <vector>

class CAutoEngine;
class CAutoGroup;
struct CAutoExTypeInfo;

class CAutoExObjectInfo {
public:
    // Capacity of an object without a limit.
    static constexpr int kUnlimited = 99999;

    // With an empty, fully defined day of every engine day in the occupancy of every time scale.
    explicit CAutoExObjectInfo(CAutoEngine& engine);
    CAutoExObjectInfo(const CAutoExObjectInfo&) = delete;
    CAutoExObjectInfo& operator=(const CAutoExObjectInfo&) = delete;

    // Both records learn the minutes; the largest of each grows to them.
    static void SetTravelTime(CAutoExObjectInfo& a, CAutoExObjectInfo& b, int minutes);

    CAutoEngine& m_engine;
    std::unordered_map<CAutoExObjectInfo*, bool> m_firstPartners;
    std::unordered_map<CAutoExObjectInfo*, bool> m_secondPartners;
    std::vector<CAutoPattern> m_occupancy;
    CAutoExTypeInfo* m_pType = nullptr;
    // The object's own group.
    CAutoGroup* m_pGroup = nullptr;
    int m_nID = -1;
    int m_nCapacity = 1;
    int m_bActive = 1;
    CDataObj m_obj;
    CString m_strName;
    int m_nMaxTravelTime = 0;
    std::unordered_map<CAutoExObjectInfo*, int> m_travelTimes;
};

// Objects by id, the same on every run; objects without one (made by hand) by address.
struct CAutoExObjectOrder {
    bool operator()(const CAutoExObjectInfo* a, const CAutoExObjectInfo* b) const
    {
        return a->m_nID != b->m_nID ? a->m_nID < b->m_nID : a < b;
    }
};
