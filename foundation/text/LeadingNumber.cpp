#include "foundation/text/LeadingNumber.h"

#include <algorithm>
#include <climits>
#include <cwchar>

int ReadLeadingInt(const wchar_t* text)
{
    if (text == nullptr)
        return 0;
    // A long holds every 32-bit value and saturates itself beyond its own range.
    const long value = std::wcstol(text, nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}
