#pragma once
// A holiday: days of the calendar on which the institution does not work, optionally only within a
// time of each day. A blocking holiday makes its days non-working days: the calendar passes over them
// as it hands out the rotating days of a term, and no activity may be scheduled in its time range.

#include "model/Obj.h"
#include "platform/mfc/values/OleDateTime.h"

class CObjHoliday : public CObj {
public:
    CObjHoliday();

    // 21 whether it blocks, 198 the start time, 206 the end time, 223 the first date, 224 the last.
    void* GetMemberPtr(int propId) override;
    // Dates are moved to the start or the end of their day.
    void OnPropertyChanged(int propId) override;
    // By the first dates in minutes, then by the last; else as objects are ordered.
    int CompareTo(CObj* other) override;

    // Within the two dates at any time of day; with one date alone, any time of that one day; never
    // without dates.
    bool ContainsDate(const COleDateTime& date) const;

    COleDateTime m_startDate = NoDate();
    COleDateTime m_endDate = NoDate();
    int m_startTime = -1;  // minutes from midnight; -1: from the start of the day
    int m_endTime = -1;    // -1: to the end of the day
    bool m_blocks = true;
};
