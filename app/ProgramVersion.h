#pragma once

#include "platform/mfc/values/String.h"

// The program's title, shown until the vocabulary supplies it.
inline constexpr wchar_t kProgramTitle[] = L"Merova Calvaro";

inline constexpr int kProgramMajorVersion = 24;
inline constexpr int kProgramMinorVersion = 71;

// "24.71.0", or "24.71.0.1" with the build number.
CString GetProgramVersion(bool withBuild);
