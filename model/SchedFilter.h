#pragma once
// The selection record of the timetable as activities and sets hold it: when they may take place.
// Which fields a holder reads is the holder's business; an empty filter restricts nothing. A plain
// value, copied whole.

#include "foundation/data/DataEnums.h"
#include "foundation/data/DataObjs.h"
#include "model/ObjProperty.h"
#include "platform/mfc/OleDateTime.h"
#include "platform/mfc/String.h"

struct CSchedFilter {
    // Whether some live object of the list (days or weeks) lies in the filter's weeks and days: each
    // list that is not empty holds it, one of its ancestors or one of its descendants. False for an
    // empty list.
    bool AdmitsAny(const CDataObjs& list) const;

    CDataObjs m_terms;
    CDataObjs m_weeks;
    CDataObjs m_days;  // the main object set
    COleDateTime m_fromDate = NoDate();
    COleDateTime m_toDate = NoDate();
    int m_occurrences = 0;   // the most dates it yields; 0 or less, no limit
    int m_dayInterval = 0;   // every n-th counted date; 0 or less, every one
    int m_weekInterval = 0;  // every n-th counted week
    CDataEnums m_weekdays;   // 0 Sunday to 6 Saturday; empty, every day
    CDataObjs m_periods;
    int m_start = -1;  // minutes since midnight; -1 unset
    int m_end = -1;    // may pass 1440
    CString m_strTimes;
};
