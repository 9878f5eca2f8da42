#pragma once
// The bytes of a narrow test text as the digest and coder interfaces, the resource table and its
// readers take them.

#include "platform/win/BaseTypes.h"

#include <span>
#include <string>
#include <string_view>

inline const BYTE* BytesOf(const std::string& text)
{
    return reinterpret_cast<const BYTE*>(text.data());
}

inline UINT LengthOf(const std::string& text)
{
    return static_cast<UINT>(text.size());
}

inline std::span<const BYTE> TextBytes(std::string_view text)
{
    return std::span(reinterpret_cast<const BYTE*>(text.data()), text.size());
}
