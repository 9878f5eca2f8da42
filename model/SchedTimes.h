#pragma once
// A list of time ranges, owned by value, that compares as a set: order and repetitions do not count.

#include "model/SchedTime.h"
#include "platform/mfc/values/List.h"
#include "platform/mfc/values/String.h"

struct CSchedFilter;

class CSchedTimes : public CList<CSchedTime> {
public:
    CSchedTimes();
    CSchedTimes(const CSchedTimes& other);
    explicit CSchedTimes(const CSchedTime& time);
    CSchedTimes& operator=(const CSchedTimes& other);
    CSchedTimes& operator=(const CSchedTime& time);

    // Every range here has an equal one in the other list.
    bool IsSubsetOf(const CSchedTimes& other) const;
    // As sets.
    bool operator==(const CSchedTimes& other) const;

    // Appends the range unless an equal one is here.
    void AddUnique(const CSchedTime& time);
    void AddUnique(const CSchedTimes& times);

    // A filter of the ranges' objects, each once, from the smallest start to the largest end.
    CSchedFilter GetFilter() const;
    // The greatest range by CSchedTime::operator>, where a range that is not valid gives way to any
    // that follows it; unset for an empty list.
    CSchedTime GetLatest() const;
    // Of the valid ranges.
    int GetTotalLength() const;
    // The texts of the ranges in list order, between each two the separator; a range without a text
    // adds neither.
    CString Format(const wchar_t* separator) const;
};
