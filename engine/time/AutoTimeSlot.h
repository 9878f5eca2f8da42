#pragma once
// A place of the engine's grid: the lesson within the day, the day and the time scale. Its 32-bit key
// (lesson in bits 0-7, day in bits 8-15, time scale above) keys the engine's maps of places, so that
// keys order by time scale, then day, then lesson. (-1, -1, -1) is no place.

#include <cstdint>

class CAutoSlotGrid;

class CAutoTimeSlot {
public:
    CAutoTimeSlot() = default;
    CAutoTimeSlot(int lesson, int day, int timeScale) : m_lesson(lesson), m_day(day), m_timeScale(timeScale) {}

    // Inline: the workers turn keys into slots and back for every slot of every move they score.
    uint32_t GetKey() const
    {
        return (static_cast<uint32_t>(m_lesson) & 0xFF) | ((static_cast<uint32_t>(m_day) & 0xFF) << 8) |
               ((static_cast<uint32_t>(m_timeScale) & 0xFFFF) << 16);
    }
    static CAutoTimeSlot FromKey(uint32_t key)
    {
        return CAutoTimeSlot(static_cast<int>(key & 0xFF), static_cast<int>((key >> 8) & 0xFF), static_cast<int>(key >> 16));
    }

    bool operator==(const CAutoTimeSlot& other) const = default;
    bool Equals(const CAutoTimeSlot& other) const { return *this == other; }
    bool IsNone() const { return m_day == -1; }

    // In the grid's ranges, and the slot has a period.
    bool IsValid(const CAutoSlotGrid& grid) const;
    // The next slot in time order within the time scale: lesson 0 of the next day after a day's last
    // lesson, whether or not that day has one (the slot is then not valid).
    void Next(const CAutoSlotGrid& grid);
    // Before or at the other in time, whatever the time scales.
    bool IsNotAfter(const CAutoTimeSlot& other) const;
    // n steps to the same-named slot of the next (previous) day that has the name; false, at
    // (-1, -1, -1), when a step finds none.
    bool NextDays(const CAutoSlotGrid& grid, int n);
    bool PrevDays(const CAutoSlotGrid& grid, int n);
    // n lessons back on the same day; false when that slot is not valid.
    bool BackLessons(const CAutoSlotGrid& grid, int n);
    CAutoTimeSlot DaysBefore(const CAutoSlotGrid& grid, int n) const;

    int m_lesson = -1;
    int m_day = -1;
    int m_timeScale = -1;

private:
    template <class Step>
    bool StepDays(int n, Step step);
};
