/*
 * Turns the holidays collected for a day's date into time ranges on that day, one per holiday,
 * neither sorted nor merged, so they may overlap.
 */
#include "schedule/comparison/SchedHolidayTimes.h"

#include "foundation/data/DataObj.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjHoliday.h"
#include "model/collections/ObjsHolidays.h"
#include "model/seams/ObjInstitution.h"

std::vector<CSchedTime> GetHolidayTimes(const CDataObj& day, CObjInstitution* school)
{
    std::vector<CSchedTime> times;
    auto* holidays = school != nullptr ? dynamic_cast<CObjsHolidays*>(school->GetObjs(kKindHoliday)) : nullptr;
    if (holidays == nullptr || !day.IsSet())
        return times;
    const CDataObjs blocking = holidays->CollectForDate(day.GetDayDate(), true);
    for (int i = 0; i < blocking.GetCount(); ++i) {
        if (const auto* holiday = dynamic_cast<const CObjHoliday*>(blocking.GetPtrAt(i)->m_pObj)) {
            // An unset limit, -1, opens that side: a holiday with only an end of 720 takes 0 to
            // 720.
            times.emplace_back(day, holiday->m_startTime == -1 ? 0 : holiday->m_startTime,
                               holiday->m_endTime == -1 ? CSchedTime::kMaxMinute : holiday->m_endTime);
        }
    }
    return times;
}
