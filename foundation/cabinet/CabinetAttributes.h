#pragma once
// The attribute word stored with each file of a cabinet, beside the library's own bits (_A_NAME_IS_UTF).

#include "platform/win/BaseTypes.h"

namespace Cabinet {

// Read-only, hidden, system and archive: what a file's attributes give to the word, and take back.
inline constexpr USHORT kFileAttributesKept = 0x27;
// The engine's own mark: the stored date and time are UTC, not local time.
inline constexpr USHORT kAttributeUtcTime = 0x0100;

}  // namespace Cabinet
