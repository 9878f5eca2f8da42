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
