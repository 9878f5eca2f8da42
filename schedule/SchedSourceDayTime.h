#pragma once
// For the time of one operation, a reference to a planned day, or the times of a list, stand for the
// days that share the day's timetable: a planned day whose record has links becomes the preferred day
// when that is one of them, else its first linked day, and a time on it becomes one copy on each
// linked day. Everything else stays. What was there comes back as the guard ends.

#include "foundation/data/DataObj.h"

#include <memory>

class CSchedDay;
class CSchedTimes;

class CSchedSourceDayTime {
public:
    // preferred may be null.
    CSchedSourceDayTime(CDataObj& ref, CSchedDay* preferred);
    CSchedSourceDayTime(CSchedTimes& times, CSchedDay* preferred);
    CSchedSourceDayTime(const CSchedSourceDayTime&) = delete;
    CSchedSourceDayTime& operator=(const CSchedSourceDayTime&) = delete;
    virtual ~CSchedSourceDayTime();

    // The day that stands for the reference, which is returned for anything else.
    static CDataObj StandIn(const CDataObj& ref, CSchedDay* preferred);

private:
    CDataObj* m_pRef = nullptr;
    CDataObj m_keptRef;
    CSchedTimes* m_pTimes = nullptr;
    std::unique_ptr<CSchedTimes> m_pKeptTimes;
};
