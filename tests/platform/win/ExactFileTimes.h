#pragma once
// Moments on 3 February 2001 whose fractions of a second FILETIME keeps exactly, for the file-time tests.

#include <ctime>

inline constexpr timespec kAccessed{981'173'106, 700'000'800};
inline constexpr timespec kWritten{981'173'106, 123'456'700};
