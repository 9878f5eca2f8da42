#pragma once
// The bytes a memory file holds, for comparing with what a test wrote.

#include "foundation/files/DataMemoryFile.h"

#include <string>

inline std::string Contents(CDataMemoryFile& file)
{
    UINT length = 0;
    const BYTE* buffer = file.GetBuffer(length);
    return buffer ? std::string(reinterpret_cast<const char*>(buffer), length) : std::string();
}
