#pragma once
// Modules beside the program. The program is one file: it loads no other module, so every call that
// would find one finds none, and callers fall back to the program's own resources (Resources.h).
// The rich-edit control's library is the one name found: the layer has the control's classes
// itself (platform/richedit), so loading its library only answers success.

#include "platform/win/BaseTypes.h"

// The rich-edit library's handle for its names (Msftedit.dll, Riched20.dll, Riched32.dll, with or
// without a folder, in any case); null with ERROR_MOD_NOT_FOUND for any other name
// (ERROR_INVALID_PARAMETER for a null name).
HMODULE LoadLibraryW(LPCWSTR name);
// TRUE for the rich-edit library's handle; FALSE with ERROR_INVALID_HANDLE for any other, null
// included.
BOOL FreeLibrary(HMODULE module);
