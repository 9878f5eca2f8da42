#include "model/OccurrenceProperties.h"

#include "model/dates/CalendarDates.h"

namespace {

constexpr int kPropDays = 85;
constexpr int kPropPeriods = 86;
constexpr int kPropWeeks = 87;
constexpr int kPropTerms = 88;
constexpr int kPropOccurrences = 142;
constexpr int kPropDayInterval = 143;
constexpr int kPropWeekInterval = 144;
constexpr int kPropWeekdays = 187;
constexpr int kPropStart = 196;
constexpr int kPropEnd = 204;
constexpr int kPropFromDate = 226;
constexpr int kPropToDate = 227;
constexpr int kPropTimes = 290;

}  // namespace

void* GetOccurrenceMember(CSchedFilter& occurrence, int propId)
{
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
    case kPropStart:
        return &occurrence.m_start;
    case kPropEnd:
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
    if (propId == kPropFromDate)
        MoveToStartOfDay(occurrence.m_fromDate);
    else if (propId == kPropToDate)
        MoveToEndOfDay(occurrence.m_toDate);
}
