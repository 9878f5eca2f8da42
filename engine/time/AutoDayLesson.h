#pragma once
// A slot of the engine's grid: its place, its period and time on the engine day, its break and online
// marks, and per time scale the slots of that scale on the same day whose times overlap it (in its own
// scale's list, itself).

#include "engine/time/AutoTimeSlot.h"
#include "foundation/data/DataObj.h"
#include "model/SchedTime.h"

#include <vector>

class CAutoEngine;

struct CAutoDayLesson {
    CAutoEngine* m_pEngine = nullptr;
    CAutoTimeSlot m_place;
    CDataObj m_period;
    CSchedTime m_time;
    bool m_isBreak = false;
    // Placed after every other slot of its day.
    bool m_isLateBreak = false;
    // Only online activities go here.
    bool m_isOnline = false;
    std::vector<std::vector<CAutoTimeSlot>> m_overlaps;
    // Per time scale, the fewest minutes between this slot and another of that scale on the same day;
    // INT_MAX without one.
    std::vector<int> m_nearestMinutes;
};
