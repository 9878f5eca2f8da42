/*
 * Stores a holiday's dates through shared range helpers, which find, adjust and compare the two
 * dates before CObj takes over, and tests whether a date falls within them.
 */
#include "model/ObjHoliday.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/dates/CalendarDates.h"

#include <optional>

CObjHoliday::CObjHoliday() : CObj(kKindHoliday) {}

void* CObjHoliday::GetMemberPtr(int propId)
{
    if (COleDateTime* date = GetRangeDateMember(propId, m_startDate, m_endDate))
        return date;
    switch (propId) {
    case kPropHolidayBlocks:
        return &m_blocks;
    case kPropHolidayStartTime:
        return &m_startTime;
    case kPropHolidayEndTime:
        return &m_endTime;
    default:
        return CObj::GetMemberPtr(propId);
    }
}

void CObjHoliday::OnPropertyChanged(int propId)
{
    // Moved before CObj is told, so that the base class already works with the adjusted date.
    MoveRangeDate(propId, m_startDate, m_endDate);
    CObj::OnPropertyChanged(propId);
}

int CObjHoliday::CompareTo(CObj* other)
{
    if (const auto* holiday = dynamic_cast<const CObjHoliday*>(other)) {
        if (const std::optional<int> order =
                CompareDateRanges(m_startDate, m_endDate, holiday->m_startDate, holiday->m_endDate))
            return *order;
    }
    return CObj::CompareTo(other);
}

bool CObjHoliday::ContainsDate(const COleDateTime& date) const
{
    const bool hasStart = IsValidDate(m_startDate);
    const bool hasEnd = IsValidDate(m_endDate);
    // The time of day takes part in this comparison, so it relies on the dates having been moved:
    // with an end left at midnight, noon of the last day would fall outside.
    if (hasStart && hasEnd)
        return date >= m_startDate && date <= m_endDate;
    if (hasStart || hasEnd)
        return IsSameDay(date, hasStart ? m_startDate : m_endDate);
    return false;
}
