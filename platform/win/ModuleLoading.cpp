/*
 * Answers the rich-edit library's names with the address of a constant and refuses other names; no
 * loads are counted, so FreeLibrary accepts that handle any number of times.
 */
#include "platform/win/ModuleLoading.h"

#include "platform/win/ErrorCodes.h"
#include "platform/win/NoCaseLess.h"

#include <string>
#include <string_view>

namespace {

// Stands for the rich-edit library: an address that no other handle has.
const char kRichEditLibrary = 0;

bool IsRichEditLibrary(std::wstring_view name)
{
    const std::size_t slash = name.find_last_of(L"/\\");
    const std::wstring_view file = slash == std::wstring_view::npos ? name : name.substr(slash + 1);
    constexpr NoCaseLess less;
    // NoCaseLess gives only an order, so two names are the same when neither comes before the
    // other.
    const auto same = [&](std::wstring_view other) { return !less(file, other) && !less(other, file); };
    for (const std::wstring_view known : {L"Msftedit", L"Riched20", L"Riched32"}) {
        if (same(known) || same(std::wstring(known) + L".dll"))
            return true;
    }
    return false;
}

}  // namespace

HMODULE LoadLibraryW(LPCWSTR name)
{
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The cast only suits the handle's type: the address is there to be compared, and the constant
    // must not be written through it.
    if (IsRichEditLibrary(name))
        return const_cast<char*>(&kRichEditLibrary);
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

BOOL FreeLibrary(HMODULE module)
{
    if (module == &kRichEditLibrary)
        return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}
