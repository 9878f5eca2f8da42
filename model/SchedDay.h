#pragma once
// The schedule model's record of a planned or changes day: the day's names and date as the calendar
// found them, its week and, above all, its links, the days whose timetable it shares. The document's
// calendar makes one for every day, points the day object at it and files it in its week's record,
// which owns it.

#include "foundation/data/DataArrMap.h"
#include "foundation/data/DataObj.h"
#include "model/ObjProperty.h"
#include "platform/mfc/OleDateTime.h"
#include "platform/mfc/String.h"

class CSchedWeek;

class CSchedDay {
public:
    explicit CSchedDay(const CDataObj& day);
    CSchedDay(const CSchedDay&) = delete;
    CSchedDay& operator=(const CSchedDay&) = delete;
    // Clears the day object's pointer where it names this record.
    virtual ~CSchedDay();

    CDataObj m_day;  // emptied as the day object goes
    CString m_strName;
    CString m_strShortName;  // the name where the day has no short name
    bool m_spare = false;    // a changes day's m_schedSpare, as the calendar found it
    COleDateTime m_date = NoDate();  // not valid for a generic day
    CSchedWeek* m_pWeek = nullptr;
    bool m_isChangesDay = false;
    // Days whose slots an undo step records along with this planned day's.
    CDataArrMap<CSchedDay*> m_days2;
    CDataArrMap<CSchedDay*> m_linkedDays;  // the days whose timetable this day shares
    // The institution's change count when a changes day's links were last worked out; -1 never.
    int m_linkStamp = -1;
};
