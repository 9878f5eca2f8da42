#pragma once
// The schedule model's record of a planned or changes week: the document that built it, the week and
// its name, and the records of the week's days, which it owns. The document's calendar makes one for
// every week and points the week object at it.

#include "foundation/data/DataObj.h"
#include "platform/mfc/values/List.h"
#include "platform/mfc/values/String.h"

class CSchedDay;
class CVantorDoc;

class CSchedWeek {
public:
    explicit CSchedWeek(CVantorDoc* owner);
    CSchedWeek(const CSchedWeek&) = delete;
    CSchedWeek& operator=(const CSchedWeek&) = delete;
    // Deletes the days' records and clears the week object's pointer where it names this record.
    virtual ~CSchedWeek();

    CVantorDoc* m_pOwner;  // the document that built the week: its changes days reach the institution through it
    CDataObj m_week;       // emptied as the week object goes
    CString m_strName;
    CList<CSchedDay*> m_days{10};  // owned
};
