#pragma once
// A variant as the database classes hand out a field's value: the type tag and the member it names.

#include "platform/win/BaseTypes.h"

#include <string>

using VARTYPE = unsigned short;
using DATE = double;            // days since 30 December 1899, the time as the fraction
using VARIANT_BOOL = SHORT;     // -1 true, 0 false

inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_NULL = 1;
inline constexpr VARTYPE VT_I2 = 2;
inline constexpr VARTYPE VT_I4 = 3;
inline constexpr VARTYPE VT_R4 = 4;
inline constexpr VARTYPE VT_R8 = 5;
inline constexpr VARTYPE VT_CY = 6;
inline constexpr VARTYPE VT_DATE = 7;
inline constexpr VARTYPE VT_BSTR = 8;
inline constexpr VARTYPE VT_BOOL = 11;
inline constexpr VARTYPE VT_UI1 = 17;

inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// Currency: a fixed-point number of ten-thousandths.
struct CY {
    LONGLONG int64 = 0;
};

class COleVariant {
public:
    VARTYPE vt = VT_EMPTY;
    union {
        BYTE bVal;
        SHORT iVal;
        LONG lVal;
        float fltVal;
        double dblVal;
        DATE date;
        CY cyVal;
        VARIANT_BOOL boolVal;
    };
    std::wstring bstrVal;

    COleVariant() : cyVal() {}
};
