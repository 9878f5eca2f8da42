#pragma once
// Modules beside the program. The program is one file: it loads no other module, so every call that
// would find one finds none, and callers fall back to the program's own resources (Resources.h).

#include "platform/win/BaseTypes.h"

// Null with ERROR_MOD_NOT_FOUND (ERROR_INVALID_PARAMETER for a null name).
HMODULE LoadLibraryW(LPCWSTR name);
// FALSE with ERROR_INVALID_HANDLE: no handle that LoadLibraryW answered can be freed, null included.
BOOL FreeLibrary(HMODULE module);
