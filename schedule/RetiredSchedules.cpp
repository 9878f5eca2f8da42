/*
 * Callers of Destroy claim runs of sixteen schedules from one shared counter, and a second
 * counter, of those destroyed, holds each caller back until the whole set is gone.
 */
#include "schedule/RetiredSchedules.h"

#include "schedule/SchedSchedules.h"
#include "schedule/Schedule.h"

#include <algorithm>

namespace {

// Taken a run at a time, so that the callers seldom meet on the counts.
constexpr std::size_t kRun = 16;

}  // namespace

CRetiredSchedules::CRetiredSchedules(CSchedSchedules& schedules) : m_schedules(schedules.TakeSchedules()) {}

CRetiredSchedules::~CRetiredSchedules()
{
    Destroy();
}

void CRetiredSchedules::Destroy()
{
    const std::size_t count = m_schedules.size();
    for (std::size_t first = m_next.fetch_add(kRun); first < count; first = m_next.fetch_add(kRun)) {
        const std::size_t end = std::min(first + kRun, count);
        for (std::size_t i = first; i < end; ++i)
            m_schedules[i].reset();
        if (m_destroyed.fetch_add(end - first) + (end - first) == count)
            m_destroyed.notify_all();
    }
    // With 20 schedules the runs are 0 to 15 and 16 to 19; whoever brings the sum to 20 wakes the
    // callers waiting here.
    for (std::size_t destroyed = m_destroyed.load(); destroyed < count; destroyed = m_destroyed.load())
        m_destroyed.wait(destroyed);
}
