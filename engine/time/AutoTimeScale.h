#pragma once
// A time scale of the engine's grid: the document's lesson times it comes from, and per engine day
// its slots with their name indexes and the same-named slots of the neighbouring days that have the
// name. Tables are [day][lesson] and as wide as the scale's longest day.

#include "engine/time/AutoDayLesson.h"
#include "engine/time/AutoTimeSlot.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/DataTwoDimArray.h"

#include <cstdint>
#include <vector>

class CSchedLessons;

struct CAutoTimeScale {
    CSchedLessons* m_pLessons = nullptr;
    int m_maxLessons = 0;
    int m_lessonCount = 0;
    int m_frontalCount = 0;
    int m_onlineCount = 0;
    int m_nameCount = 0;
    std::vector<int> m_lessonsPerDay;
    // Per day, a bit per slot that is a break period.
    std::vector<uint32_t> m_breaks;
    CDataTwoDimArray<CAutoDayLesson> m_dayLessons;
    // -1 for a slot without a name.
    CDataTwoDimArray<int> m_nameIndex;
    // Per name index, the places that bear it in building order.
    std::vector<std::vector<CAutoTimeSlot>> m_namePlaces;
    CDataTwoDimArray<CAutoTimeSlot> m_nextSameName;
    CDataTwoDimArray<CAutoTimeSlot> m_prevSameName;
    // Every period the scale uses, each once.
    CDataObjs m_periods;
};
