#pragma once
// A typed value of a report cell with its marks, and the cell's store of them: one value per property
// id, equal by the id whatever the values are.

#include "foundation/data/DataArrMap.h"
#include "model/ObjProperty.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

class CRepCellValue {
public:
    // Bits of the style flags.
    enum : UINT {
        kBold = 1,
        kItalic = 2,
        kUnderline = 4,
        kStrikeOut = 8,
        kNoStrikeOut = 16,  // overrides kStrikeOut
    };

    CRepCellValue() = default;
    explicit CRepCellValue(int propId) : value(propId, nullptr) {}
    explicit CRepCellValue(const CObjProperty& property) : value(property) {}

    bool operator==(const CRepCellValue& other) const
    {
        return value.GetPropertyId() == other.value.GetPropertyId();
    }

    CString text;
    CObjProperty value;
    UINT styleFlags = 0;
    COLORREF textColor = 0;  // 0: the row's
    int imageIndex = -1;
    CString glyph;  // "Font:" and one character
};

class CRepCellValues : public CDataArrMap<CRepCellValue> {
public:
    // Null when there is no value of the id.
    CRepCellValue* FindValue(int propId);
};
