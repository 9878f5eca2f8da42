#pragma once
// Texts handed out into a caller's buffer, as the text, class name and menu string calls hand them.

#include "platform/win/BaseTypes.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

// As much of the text as fits before a terminating null; the number of characters copied. The
// buffer must hold at least one character.
inline std::size_t CopyToBuffer(std::wstring_view text, LPWSTR buffer, std::size_t capacity)
{
    const std::size_t copied = std::min(text.size(), capacity - 1);
    std::copy_n(text.begin(), copied, buffer);
    buffer[copied] = L'\0';
    return copied;
}
