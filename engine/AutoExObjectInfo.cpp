/*
 * Prepares an empty occupancy pattern per time scale, with an entry for each day, and records
 * travel times between pairs of objects.
 */
#include "engine/AutoExObjectInfo.h"

#include "engine/AutoEngine.h"

#include <algorithm>

CAutoExObjectInfo::CAutoExObjectInfo(CAutoEngine& engine) : m_engine(engine)
{
    m_occupancy.reserve(static_cast<size_t>(engine.m_nTimeScales));
    for (int scale = 0; scale < engine.m_nTimeScales; ++scale) {
        CAutoPattern& pattern = m_occupancy.emplace_back(&engine);
        for (int day = 0; day < engine.m_nDays; ++day)
            pattern.NewDay(day, CAutoPattern::kDays, 0);
    }
}

void CAutoExObjectInfo::SetTravelTime(CAutoExObjectInfo& a, CAutoExObjectInfo& b, int minutes)
{
    // The maximum only rises: setting a pair to 20 and then 10 stores 10 but keeps 20.
    a.m_nMaxTravelTime = std::max(a.m_nMaxTravelTime, minutes);
    b.m_nMaxTravelTime = std::max(b.m_nMaxTravelTime, minutes);
    a.m_travelTimes[&b] = minutes;
    b.m_travelTimes[&a] = minutes;
}
