#pragma once
// A 90-minute slot of a day, the key under which the schedules file the pieces of every placed lesson:
// a query for a time range visits only the slots that the range covers. Numbers count from minute 0 of
// the day, those of 16 and above lying on the following days; an unset time gives negative numbers. A
// plain value.

#include "foundation/data/DataObj.h"
#include "platform/mfc/values/CollectionHelpers.h"
#include "platform/mfc/values/OleDateTime.h"
#include "platform/win/BaseTypes.h"

class CDataObjs;
class CSchedTime;

class CSchedSlot {
public:
    static constexpr int SLOT_MINUTES = 90;
    static constexpr int SLOTS_PER_DAY = 16;

    // The slot of a start minute; -1 for a negative minute.
    static int SlotOfStart(int minute);
    // The slot of an exclusive end: an end on a boundary belongs to the slot before it. -2 for a negative
    // minute, so that an unset range runs from slot -1 to slot -2 and covers none.
    static int SlotOfEnd(int minute);
    // The bound of GetDaySlot.
    static int GetSlotsPerDay() { return SLOTS_PER_DAY; }
    // Day boundaries read from periods become ranges that end after they start: an end of 0 is the end
    // of the day, and an end entered on a 12-hour clock moves on by twelve hours until it does.
    static void NormalizeEndTime(int start, int& end);

    CSchedSlot() = default;  // the empty value of slot arrays, never held by one
    CSchedSlot(const CDataObj& day, int slot) : m_day(day), m_slot(slot) {}

    CSchedSlot& operator++();
    CSchedSlot& operator--();
    // The same day reference (CDataObj::IsSame) and number.
    bool operator==(const CSchedSlot& other) const;
    // By the days' order, then by number within the same day: a range is walked as
    // for (slot = first; slot <= last; ++slot).
    bool operator<=(const CSchedSlot& other) const;

    // The minutes that the slot covers, on its day.
    CSchedTime GetTime() const;
    // The slot's place in its day's array: the number modulo 16, 0 or below for a negative number.
    int GetDaySlot() const;
    // The date of a dated planned or changes day; not valid for any other.
    COleDateTime GetDate() const;
    // False when the document has no record of the slot's day or the record has no links. Otherwise
    // adds to out, when given, the days of the links; a changes day gives those of its planned day
    // instead, when that day has any.
    bool GetLinkedDays(CDataObjs* out) const;
    // Whether the slot's day has a record and it is of a changes day; then fills out as GetLinkedDays.
    bool IsOnChangesDay(CDataObjs* out) const;

    CDataObj m_day;
    int m_slot = 0;
};

// The hash of the schedules' slot maps: the day's address and the place in the day.
template <>
UINT HashKey<const CSchedSlot&>(const CSchedSlot& slot);
