/*
 * Keeps the links between day records consistent from both sides. Each link is stored twice, in
 * the day's own list and in a list of the linked day chosen by LinksBackFrom, so joining, leaving
 * and destruction must update both. Queries go through GetLinkedDays, which first lets
 * RefreshLinks renew a changes day's link when the institution's change count has moved.
 */
#include "model/SchedDay.h"

#include "foundation/data/DataObjs.h"
#include "model/ObjDay.h"
#include "model/dates/CalendarDates.h"
#include "model/seams/ObjInstitution.h"
#include "model/seams/ObjScheduleModel.h"

CSchedDay::CSchedDay(const CDataObj& day) : m_day(day) {}

CSchedDay::~CSchedDay()
{
    // The back references must go while this record still exists, or other days would keep a
    // dangling pointer.
    LeaveLinkedDays();
    for (int i = 0; i < m_changesDays.GetCount(); ++i) {
        CSchedDay* changesDay = m_changesDays.GetAt(i);
        changesDay->m_linkedDays.Remove(this);
        // Resetting the stamp makes the changes day look up its planned day again at its next
        // query, even if the change count has not moved.
        changesDay->m_linkStamp = -1;
    }
    // The day object may already point at a newer record, which must be left alone.
    CObjDay* day = CObjDay::FromRef(m_day);
    if (day != nullptr && day->m_pLinkedRef == this)
        day->m_pLinkedRef = nullptr;
}

const CDataArrMap<CSchedDay*>& CSchedDay::GetLinkedDays()
{
    RefreshLinks();
    return m_linkedDays;
}

int CSchedDay::GetLinkedDayCount()
{
    return GetLinkedDays().GetCount();
}

CSchedDay* CSchedDay::GetLinkedDay(int index)
{
    return GetLinkedDays().GetAt(index);
}

bool CSchedDay::IsLinkedTo(CSchedDay* day)
{
    return day != nullptr && GetLinkedDays().Find(day) >= 0;
}

bool CSchedDay::IsLinkedToObject(const CDataObj& ref)
{
    if (ref.IsNull())
        return false;
    const CDataArrMap<CSchedDay*>& linked = GetLinkedDays();
    for (int i = 0; i < linked.GetCount(); ++i) {
        if (linked.GetAt(i)->m_day.IsSame(ref))
            return true;
    }
    return false;
}

bool CSchedDay::IsLinkedToAny(const CDataArrMap<CSchedDay*>& days)
{
    return GetLinkedDays().Intersects(days);
}

void CSchedDay::AddLinkedDayObjects(CDataObjs& out)
{
    const CDataArrMap<CSchedDay*>& linked = GetLinkedDays();
    for (int i = 0; i < linked.GetCount(); ++i)
        out.Add(linked.GetAt(i)->m_day);
}

void CSchedDay::SetLinkedDays(const CDataArrMap<CSchedDay*>& days)
{
    // days may be the links of a day that this one is about to leave.
    const CDataArrMap<CSchedDay*> linked(days);
    // Leaving comes before the new list is stored, since LeaveLinkedDays walks the old one.
    LeaveLinkedDays();
    m_linkedDays = linked;
    for (int i = 0; i < m_linkedDays.GetCount(); ++i)
        LinksBackFrom(*m_linkedDays.GetAt(i)).Add(this);
}

bool CSchedDay::IsLoaded() const
{
    const CObjDay* day = CObjDay::FromRef(m_day);
    return day != nullptr && day->m_schedLoaded;
}

bool CSchedDay::IsDated() const
{
    return IsValidDate(m_date);
}

void CSchedDay::LoadCells()
{
    if (m_isChangesDay && IsLoaded())
        return;
    GetScheduleModel().LoadCells(*this);
}

void CSchedDay::RefreshLinks()
{
    if (!m_isChangesDay)
        return;
    CObjInstitution* school = GetCurrentSchool();
    if (school == nullptr)
        return;
    // An unchanged count means the links still hold, which spares a lookup on each query.
    const int changeCount = school->GetChangeCount();
    if (changeCount == m_linkStamp)
        return;
    CDataArrMap<CSchedDay*> planned;
    const CDataObj day = school->GetDayForDate(m_date, false);
    if (!day.IsNull())
        planned.Add(GetScheduleModel().GetDaySchedule(day));
    SetLinkedDays(planned);
    // The stamp is set even if no planned day was found, so an empty result is also kept until the
    // next change.
    m_linkStamp = changeCount;
}

CDataArrMap<CSchedDay*>& CSchedDay::LinksBackFrom(CSchedDay& linked) const
{
    // The choice depends on m_isChangesDay, so that flag must not change while links exist, or
    // leaving would search the wrong list.
    return m_isChangesDay ? linked.m_changesDays : linked.m_linkedDays;
}

void CSchedDay::LeaveLinkedDays()
{
    for (int i = 0; i < m_linkedDays.GetCount(); ++i) {
        // A day may be among its own links; removing it here would alter the list being walked.
        if (CSchedDay* linked = m_linkedDays.GetAt(i); linked != this)
            LinksBackFrom(*linked).Remove(this);
    }
}
