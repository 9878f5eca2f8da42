/*
 * Passes once over the days, widening the date span by the dated ones and collecting weekdays from
 * both sorts.
 */
#include "schedule/SchedDaysRange.h"

#include "model/ObjDay.h"
#include "model/dates/CalendarDates.h"

void GetDaysRange(const CDataObjs& days, COleDateTime& first, COleDateTime& last, CDataEnums& weekdays)
{
    first = NoDate();
    last = NoDate();
    for (int index = 0; index < days.GetCount(); ++index) {
        const CObjDay* const day = CObjDay::FromRef(*days.GetPtrAt(index));
        if (day == nullptr)
            continue;
        if (day->IsDated()) {
            const COleDateTime start = AtStartOfDay(day->m_date);
            if (!IsValidDate(first) || start < first)
                first = start;
            // last already lies at the end of its day, so after a day on the 3rd a later time on
            // the 3rd changes nothing, while the 4th moves it.
            if (!IsValidDate(last) || day->m_date > last)
                last = AtEndOfDay(day->m_date);
            weekdays.Add(WeekdayOfDate(day->m_date));
        } else if (const auto* const planned = dynamic_cast<const CObjPlannedDay*>(day)) {
            for (int each = 0; each < planned->m_weekdays.GetCount(); ++each)
                weekdays.Add(planned->m_weekdays.GetAt(each));
        }
    }
}
