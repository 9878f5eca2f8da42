#include "model/SchedWeek.h"

#include "model/ObjWeek.h"
#include "model/SchedDay.h"

namespace {

// Planned and changes weeks each keep their own pointer.
template <class Week>
void ReleaseWeekObject(CObj* obj, const CSchedWeek* record)
{
    auto* week = dynamic_cast<Week*>(obj);
    if (week != nullptr && week->m_pLinkedRef == record)
        week->m_pLinkedRef = nullptr;
}

}  // namespace

CSchedWeek::CSchedWeek(CVantorDoc* owner) : m_pOwner(owner) {}

CSchedWeek::~CSchedWeek()
{
    while (!m_days.IsEmpty())
        delete m_days.RemoveHead();
    ReleaseWeekObject<CObjPlannedWeek>(m_week.m_pObj, this);
    ReleaseWeekObject<CObjChangesWeek>(m_week.m_pObj, this);
}
