#pragma once
// Lets GoogleTest show a CString or CStringA that differs as its text.

#include "platform/mfc/values/String.h"
#include "platform/win/NativeText.h"

#include <ostream>

inline void PrintTo(const CString& text, std::ostream* out)
{
    *out << "L\"" << WideToUtf8(static_cast<LPCTSTR>(text)) << '"';
}

inline void PrintTo(const CStringA& text, std::ostream* out)
{
    *out << '"' << static_cast<LPCSTR>(text) << '"';
}
