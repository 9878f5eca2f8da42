#include "document/VantorDoc.h"

#include "foundation/data/ObjKinds.h"
#include "model/ObjDay.h"
#include "model/SchedDay.h"
#include "model/collections/ObjsPlannedDays.h"
#include "schedule/SchedCell.h"

CSchedDay* CVantorDoc::GetNextScheduleDay(const CSchedDay& day)
{
    return GetNextCalendarDay(day.m_day);
}

void CVantorDoc::LoadCells(const CSchedDay& /*day*/)
{
    // The days' parts are read as the file is loaded; a day read on demand has nothing more here.
}

bool CVantorDoc::IsHolidayDate(const COleDateTime& date)
{
    CObjsPlannedDays* planned = GetPlannedDays();
    return planned != nullptr && planned->m_holidays.FindBlocking(date, nullptr);
}

CDataObjs CVantorDoc::GetSourceDays(const CDataObj& day)
{
    CDataObjs sources;
    const auto* planned = dynamic_cast<const CObjPlannedDay*>(CObjDay::FromRef(day));
    if (planned == nullptr)
        return sources;
    if (planned->IsDated()) {
        CObjsPlannedDays* calendar = GetPlannedDays();
        const CDataObj generic = calendar != nullptr ? calendar->GetDayForDate(planned->m_date, true) : CDataObj();
        if (generic.IsSet())
            sources.Add(generic);
    } else if (!planned->m_sameDayAs.IsEmpty()) {
        if (CSchedDay* record = GetDaySchedule(day)) {
            const CDataArrMap<CSchedDay*> resolved = ResolveSourceDays(*record);
            for (int i = 0; i < resolved.GetCount(); ++i)
                sources.Add(resolved.GetAt(i)->m_day);
        }
    }
    return sources;
}

bool CVantorDoc::IsChangedDay(const CDataObj& day)
{
    return day.GetKind() == kKindChangesDay;
}

int CVantorDoc::GetSequenceNumber(const CSchedCell& cell)
{
    return cell.GetSequenceNumber();
}

const CSchedLessonArray* CVantorDoc::GetActivityLessonArray(const CDataObj& activity, const CSchedTime& time)
{
    return GetActivityLessonArray(activity, time.m_obj, false);
}

const CSchedLessonArray* CVantorDoc::GetLessonArray(const CDataObj& obj, const CSchedTime& time)
{
    return GetLessonArray(obj, time.m_obj, false, false, true);
}

void CVantorDoc::OnDayLoaded(const CDataObj& /*day*/)
{
    // Filling a day from its activities changes nothing that is saved.
}

void CVantorDoc::OnDayChanged(const CDataObj& day)
{
    MarkModified(kPartSchedules, day);
}
