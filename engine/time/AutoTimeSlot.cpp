/*
 * Moves a slot through the grid, lesson by lesson in time order or day by day along slots of the
 * same name; the grid passed to each call supplies the sizes and neighbours.
 */
#include "engine/time/AutoTimeSlot.h"

#include "engine/time/AutoSlotGrid.h"

bool CAutoTimeSlot::IsValid(const CAutoSlotGrid& grid) const { return grid.HoldsSlot(*this); }

void CAutoTimeSlot::Next(const CAutoSlotGrid& grid)
{
    const bool inGrid = m_timeScale >= 0 && m_timeScale < grid.GetTimeScaleCount() && m_day >= 0 &&
                        m_day < grid.GetDayCount();
    // A slot outside the grid's scales or days also goes to lesson 0 of the following day number.
    if (inGrid && m_lesson + 1 < grid.GetDayLessonCount(m_timeScale, m_day)) {
        ++m_lesson;
    } else {
        m_lesson = 0;
        ++m_day;
    }
}

bool CAutoTimeSlot::IsNotAfter(const CAutoTimeSlot& other) const
{
    return m_day < other.m_day || (m_day == other.m_day && m_lesson <= other.m_lesson);
}

template <class Step>
bool CAutoTimeSlot::StepDays(int n, Step step)
{
    // The walk ends at the first missing neighbour; with n of 0 the slot stays, and the result
    // says whether it is a place.
    for (int i = 0; i < n && !IsNone(); ++i)
        *this = step(*this);
    return !IsNone();
}

bool CAutoTimeSlot::NextDays(const CAutoSlotGrid& grid, int n)
{
    return StepDays(n, [&grid](const CAutoTimeSlot& slot) { return grid.GetNextSameName(slot); });
}

bool CAutoTimeSlot::PrevDays(const CAutoSlotGrid& grid, int n)
{
    return StepDays(n, [&grid](const CAutoTimeSlot& slot) { return grid.GetPrevSameName(slot); });
}

bool CAutoTimeSlot::BackLessons(const CAutoSlotGrid& grid, int n)
{
    // The slot stays moved even when the result is false.
    m_lesson -= n;
    return IsValid(grid);
}

CAutoTimeSlot CAutoTimeSlot::DaysBefore(const CAutoSlotGrid& grid, int n) const
{
    CAutoTimeSlot slot = *this;
    slot.PrevDays(grid, n);
    return slot;
}
