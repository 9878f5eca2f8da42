#pragma once
// The type buttons and resource drop-downs of the timetable page's caption strip, by object type.

#include "foundation/data/ObjKinds.h"
#include "platform/win/BaseTypes.h"

#include <array>

struct CVantorCaptionType {
    int type;
    UINT button;
    UINT drop;
};

inline constexpr std::array<CVantorCaptionType, 7> kVantorCaptionTypes{{
    {kKindTeacher, 20404, 20414},
    {kKindGroup, 20405, 20411},
    {kKindRoom, 20401, 20413},
    {kKindEquipment, 20402, 20415},
    {kKindStudent, 20406, 20412},
    {kKindSubject, 29501, 29502},
    {kKindActivity, 33592, 33604},
}};

// Null for a type outside 0 to 6.
inline const CVantorCaptionType* FindCaptionType(int type)
{
    for (const CVantorCaptionType& entry : kVantorCaptionTypes)
        if (entry.type == type)
            return &entry;
    return nullptr;
}

// The time elements of a page's caption strip: the terms drop-down, the days drop-down (the list on
// its tab 0, a calendar on tab 1) and the calendar drop-down of the daily changes.
struct CVantorCaptionTime {
    UINT terms;
    UINT days;
    UINT daysCalendar;
    UINT calendar;
};

inline constexpr int kCaptionDaysListTab = 0;
inline constexpr int kCaptionDaysCalendarTab = 1;
inline constexpr CVantorCaptionTime kTimetableCaptionTime{29512, 20999, 21854, 20998};
inline constexpr CVantorCaptionTime kReportCaptionTime{29513, 21851, 21853, 21852};
