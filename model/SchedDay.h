#pragma once
// The schedule model's record of a planned or changes day: the day's names and date as the calendar
// found them, its week and, above all, its links, the days whose timetable it shares. The document's
// calendar makes one for every day, points the day object at it and files it in its week's record,
// which owns it. A planned day's links are mutual; a changes day links to the planned day of its
// date, which it looks up again whenever the institution changed since it last did or that day's
// record went.

#include "foundation/data/DataArrMap.h"
#include "foundation/data/DataObj.h"
#include "model/ObjProperty.h"
#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/String.h"

class CDataObjs;
class CSchedWeek;

class CSchedDay {
public:
    explicit CSchedDay(const CDataObj& day);
    CSchedDay(const CSchedDay&) = delete;
    CSchedDay& operator=(const CSchedDay&) = delete;
    // Clears the day object's pointer where it names this record; the days linked with it let go of it.
    virtual ~CSchedDay();

    // The link queries work a changes day's links out again first when they are stale.
    const CDataArrMap<CSchedDay*>& GetLinkedDays();
    int GetLinkedDayCount();
    // Null outside the links.
    CSchedDay* GetLinkedDay(int index);
    // Never for null.
    bool IsLinkedTo(CSchedDay* day);
    // Some linked day is of the reference (CDataObj::IsSame); never for the empty reference.
    bool IsLinkedToObject(const CDataObj& ref);
    bool IsLinkedToAny(const CDataArrMap<CSchedDay*>& days);
    // Adds the day objects of the links to out.
    void AddLinkedDayObjects(CDataObjs& out);
    // The links become a copy of days. For a planned day the days it leaves let go of it and the days
    // it joins take it in.
    void SetLinkedDays(const CDataArrMap<CSchedDay*>& days);

    // Whether the day's cells are read from the file: callers pass over days that are not. False for a
    // record of no day.
    bool IsLoaded() const;
    bool IsDated() const;
    // Has the schedules read the day's cells, which sets the day's loaded flag; a changes day is read
    // only once.
    void LoadCells();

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

private:
    // A changes day links to the record of the planned day of its date, or to none.
    void RefreshLinks();
    // Where the linked day keeps this one: among its links for a planned day, among the changes days
    // that link to it for a changes day.
    CDataArrMap<CSchedDay*>& LinksBackFrom(CSchedDay& linked) const;
    // Takes this day out of the days it is linked to.
    void LeaveLinkedDays();

    CDataArrMap<CSchedDay*> m_changesDays;  // the changes days linked to this day, which it leaves as it goes
};
