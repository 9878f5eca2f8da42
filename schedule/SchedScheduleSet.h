#pragma once
// A set of schedules, one per object: the document's main set, or another that a browse names for its
// cell queries. The set owns its schedules and builds them; the schedules ask it for each other and
// for the days it holds.

class CDataObj;
class CSchedule;

class CSchedScheduleSet {
public:
    // The object's schedule; null when it has none and create is not asked.
    virtual CSchedule* GetSchedule(const CDataObj& obj, bool create) = 0;
    // The object's schedule holds the day whole from the start, without filling it from the object's
    // activities: always for an activity and a changes day, and for every object of a set other than
    // the document's main one.
    virtual bool IsDayPreloaded(const CDataObj& obj, const CDataObj& day) = 0;
    // Takes in a planned or changes day that the set does not hold yet.
    virtual void AddDay(const CDataObj& day) = 0;

protected:
    ~CSchedScheduleSet() = default;
};
