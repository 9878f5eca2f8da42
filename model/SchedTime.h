#pragma once
// A range of minutes on an object: a placed lesson's time on its planned or changes day, or the time
// that a filter gives the object it selects. Minutes count from midnight of the object's day in signed
// 16 bits, -1 for unset; from 1440 on they lie on the following days (1380 to 1500 runs past midnight),
// and the end is exclusive. Cells, filters, lesson times, conflicts, change tracking and undo steps all
// exchange their times in it, so its arithmetic, order and texts are shared by all of them. A plain
// value.

#include "foundation/data/DataArrMap.h"
#include "foundation/data/DataObj.h"
#include "model/SchedSlot.h"
#include "platform/mfc/values/String.h"

class CSchedDay;
class CSchedTimes;

class CSchedTime {
public:
    static constexpr short kUnset = -1;
    // Times run from the day's start through the night into the next day.
    static constexpr short kMaxMinute = 2880;

    // Widens start and end to take in another range, as Union does: a set bound replaces an unset one
    // or one that it passes, and a range whose start is not before its end is taken to run past
    // midnight.
    static void WidenRange(int& start, int& end, int otherStart, int otherEnd);

    CSchedTime() = default;  // unset, on no object
    // Keeps the low 16 bits of start and end.
    CSchedTime(const CDataObj& obj, int start, int end);

    // The same reference (CDataObj::IsSame) and the same minutes.
    bool operator==(const CSchedTime& other) const;
    bool HasSameTimes(const CSchedTime& other) const;
    // By the objects' order when they are not the same reference, else by start alone.
    bool operator>(const CSchedTime& other) const;

    // On an object, with both bounds set and the start before the end, or at it with allowEmpty.
    bool IsValid(bool allowEmpty = false) const;
    int GetLength() const;

    // Both bounds move, unset ones too.
    CSchedTime operator+(int delta) const;
    CSchedTime operator-(int delta) const;
    CSchedTime& operator+=(int delta);
    CSchedTime& operator-=(int delta);

    // An unset range gives the other range; two ranges on the same object that overlap or touch give
    // their span on this range's reference; anything else an unset range.
    CSchedTime Merge(const CSchedTime& other) const;
    void MergeWith(const CSchedTime& other);
    // Widens this range to take in the other (WidenRange), taking the other's object when this one has
    // none; the objects are not compared.
    void Union(const CSchedTime& other);
    // The larger start to the smaller end, which may be empty or reversed: callers ask IsValid. Unset
    // for ranges on two different objects; on this reference when both are the same, else on none.
    CSchedTime Intersect(const CSchedTime& other) const;
    void IntersectWith(const CSchedTime& other);
    // The larger start to the smaller end on this object, whatever the other's object.
    CSchedTime Overlap(const CSchedTime& other) const;
    // The smaller end to the larger start on the other's object: between two disjoint ranges the gap
    // that parts them, reversed for overlapping ones.
    CSchedTime GapOn(const CSchedTime& other) const;
    // Whatever the objects.
    bool OverlapsOrTouches(const CSchedTime& other) const;
    // This range less the other, on this object: the part before the other and the part after it, each
    // unset where there is none. True when neither range is valid; false when they do not overlap.
    bool Subtract(const CSchedTime& other, CSchedTime& before, CSchedTime& after) const;
    // Cuts this range and the other around their overlap: first runs from the earlier start to the
    // overlap, last from the overlap to the later end, either possibly empty. Without an overlap, first
    // is this range and last the other.
    void Split(const CSchedTime& other, CSchedTime& first, CSchedTime& overlap, CSchedTime& last) const;
    // A copy cut to the two days from minute 0 to 2880 that lists hold.
    CSchedTime Clamped() const;
    // Appends Clamped.
    void AddClampedTo(CSchedTimes& list) const;

    CSchedSlot GetFirstSlot() const;
    CSchedSlot GetLastSlot() const;
    // The slots from the first to the last. With neighbours also the slot before a start above 0 and
    // the slot after an end that lie on a boundary, so that ranges that only touch this one are found.
    CDataArrMap<CSchedSlot> GetSlots(bool withNeighbours) const;

    // The record of the planned or changes day that the range lies on; null for any other object and
    // for a day whose record the calendar has not built.
    CSchedDay* GetScheduleDay() const;
    // The name or short name of that record; empty without one.
    CString GetDayName(bool shortName) const;

    // The bound as a time of day on the clock setting; empty when unset.
    CString FormatStart(bool showAm, bool showPm) const;
    CString FormatEnd(bool showAm, bool showPm) const;
    // "9:00-10:30", with afternoons marked on a 12-hour clock; empty unless both bounds are set.
    CString Format() const;
    CString FormatLength(bool plain) const;
    // The day's name and Format, each where it is not empty.
    CString FormatWithDay(bool shortName) const;

    CDataObj m_obj;
    short m_start = kUnset;
    short m_end = kUnset;
};
