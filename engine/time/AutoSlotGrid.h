#pragma once
// What the engine's small value types ask of the engine's grid of places: its sizes, the slots and weight of each
// day and time scale, and the same-named slot on the next and the previous day. The engine answers;
// tests answer with a grid of their own.

class CAutoTimeSlot;

class CAutoSlotGrid {
public:
    virtual int GetTimeScaleCount() const = 0;
    virtual int GetDayCount() const = 0;
    // The most slots of one day over every time scale.
    virtual int GetLessonsPerDay() const = 0;
    virtual int GetSlotNameCount() const = 0;
    // The weight of the day's lessons in the measures summed over the week; the day in range.
    virtual int GetDayWeight(int day) const = 0;
    // The slots of the time scale on the day; both in range.
    virtual int GetDayLessonCount(int timeScale, int day) const = 0;
    // Whether the slot, in range, has a period.
    virtual bool HasPeriod(const CAutoTimeSlot& slot) const = 0;
    // The same-named slot of the next (previous) day that has the name; (-1, -1, -1) when there is
    // none or the slot lies outside the time scale's tables.
    virtual CAutoTimeSlot GetNextSameName(const CAutoTimeSlot& slot) const = 0;
    virtual CAutoTimeSlot GetPrevSameName(const CAutoTimeSlot& slot) const = 0;
    // Whether the slot lies in the grid's ranges and has a period; from the answers above, unless
    // the grid answers at once (slots are tested millions of times a search).
    virtual bool HoldsSlot(const CAutoTimeSlot& slot) const;

protected:
    ~CAutoSlotGrid() = default;
};
