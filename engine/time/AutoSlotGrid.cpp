/*
 * Tests time scale and day first, because the lesson count and the period may be asked only in
 * range.
 */
#include "engine/time/AutoSlotGrid.h"

#include "engine/time/AutoTimeSlot.h"

bool CAutoSlotGrid::HoldsSlot(const CAutoTimeSlot& slot) const
{
    if (slot.m_timeScale < 0 || slot.m_timeScale >= GetTimeScaleCount() || slot.m_day < 0 || slot.m_day >= GetDayCount())
        return false;
    return slot.m_lesson >= 0 && slot.m_lesson < GetDayLessonCount(slot.m_timeScale, slot.m_day) && HasPeriod(slot);
}
