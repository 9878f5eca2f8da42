#pragma once
// What the properties pane's row builders read of objects and write into cells: the value column,
// the editors of a value cell, and the plain values of an object's properties.

#include "model/Obj.h"
#include "model/ObjProperty.h"

namespace property_row_values {

inline constexpr int kValueColumn = 2;
inline constexpr int kScheduledColumn = 3;

// The tree's editors of a value cell.
enum EditKind : int {
    kEditNone = 0,
    kEditNumber = 1,
    kEditText = 2,
    kEditColor = 5,
    kEditYesNo = 12,
    kEditTime = 13,
    kEditDuration = 14,
    kEditChoices = 15,
    kEditDate = 16,
    kEditTextWithChoices = 21,
};

inline bool IsIn(int propId, int first, int last)
{
    return propId >= first && propId <= last;
}

inline int IntOf(const CObjProperty& value)
{
    int number = 0;
    value.CopyValueTo(&number);
    return number;
}

inline int IntOf(CObj& object, int propId)
{
    CObjProperty value;
    return IntOf(object.GetPropertyValue(value, propId));
}

// A yes/no property, or a number that is not 0.
inline bool FlagOf(CObj& object, int propId)
{
    CObjProperty value;
    object.GetPropertyValue(value, propId);
    if (value.GetValueType() != PROP_TYPE_BOOL)
        return IntOf(value) != 0;
    bool flag = false;
    value.CopyValueTo(&flag);
    return flag;
}

inline CDataObjs RefsOf(CObj& object, int propId)
{
    CObjProperty value;
    return object.GetPropertyValue(value, propId).GetRefs();
}

}  // namespace property_row_values
