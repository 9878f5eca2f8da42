#include "platform/win/UserName.h"

#include "platform/win/ErrorCodes.h"
#include "platform/win/NativeText.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

BOOL GetUserNameW(LPWSTR buffer, LPDWORD size)
{
    if (!size) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<char> records(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, records.data(), records.size(), &found) != 0 || !found) {
        SetLastError(ERROR_NONE_MAPPED);
        return FALSE;
    }
    const std::wstring name = Utf8ToWide(found->pw_name);
    const auto needed = static_cast<DWORD>(name.size() + 1);
    if (!buffer || *size < needed) {
        *size = needed;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::ranges::copy(name, buffer);
    buffer[name.size()] = L'\0';
    *size = needed;
    return TRUE;
}
