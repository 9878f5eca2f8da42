#pragma once
// The bytes of a narrow test text as the digest and coder interfaces take them.

#include "platform/win/BaseTypes.h"

#include <string>

inline const BYTE* BytesOf(const std::string& text)
{
    return reinterpret_cast<const BYTE*>(text.data());
}

inline UINT LengthOf(const std::string& text)
{
    return static_cast<UINT>(text.size());
}
