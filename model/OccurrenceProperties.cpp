/*
 * Maps property ids to the members of an occurrence record, so that a caller can read or write a
 * property through an untyped pointer and then have a changed date normalized.
 */
#include "model/OccurrenceProperties.h"

#include "foundation/data/ObjPropertyIds.h"
#include "model/dates/CalendarDates.h"

void* GetOccurrenceMember(CSchedFilter& occurrence, int propId)
{
    // The pointer has no type, so the caller must know the member's type from the id. It points
    // into the record and is good only as long as the record lives.
    switch (propId) {
    case kPropDays:
        return &occurrence.m_days;
    case kPropPeriods:
        return &occurrence.m_periods;
    case kPropWeeks:
        return &occurrence.m_weeks;
    case kPropTerms:
        return &occurrence.m_terms;
    case kPropOccurrences:
        return &occurrence.m_occurrences;
    case kPropDayInterval:
        return &occurrence.m_dayInterval;
    case kPropWeekInterval:
        return &occurrence.m_weekInterval;
    case kPropWeekdays:
        return &occurrence.m_weekdays;
    case kPropStartTime:
        return &occurrence.m_start;
    case kPropEndTime:
        return &occurrence.m_end;
    case kPropFromDate:
        return &occurrence.m_fromDate;
    case kPropToDate:
        return &occurrence.m_toDate;
    case kPropTimes:
        return &occurrence.m_strTimes;
    default:
        return nullptr;
    }
}

void NormalizeOccurrenceMember(CSchedFilter& occurrence, int propId)
{
    // Ids other than the two dates need no adjustment and pass through unchanged.
    if (propId == kPropFromDate)
        MoveToStartOfDay(occurrence.m_fromDate);
    else if (propId == kPropToDate)
        MoveToEndOfDay(occurrence.m_toDate);
}
