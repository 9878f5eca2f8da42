#pragma once
// Critical sections: locks that the owning thread may enter again, held until it has left as often
// as it entered.

#include <mutex>
#include <optional>

struct CRITICAL_SECTION {
    std::optional<std::recursive_mutex> lock;  // present from Initialize to Delete
};

using LPCRITICAL_SECTION = CRITICAL_SECTION*;

void InitializeCriticalSection(LPCRITICAL_SECTION section);
void EnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);
void DeleteCriticalSection(LPCRITICAL_SECTION section);
