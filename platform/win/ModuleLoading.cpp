#include "platform/win/ModuleLoading.h"

#include "platform/win/ErrorCodes.h"

HMODULE LoadLibraryW(LPCWSTR name)
{
    SetLastError(name ? ERROR_MOD_NOT_FOUND : ERROR_INVALID_PARAMETER);
    return nullptr;
}

BOOL FreeLibrary(HMODULE)
{
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}
