#pragma once
// The program's resources, found by type and name as Windows finds the resources of a module. Their bytes
// are compiled into the program (cmake/VantorResources.cmake) and registered here before main runs; the
// layer loads no other modules, so every module handle stands for the program.

#include "platform/win/BaseTypes.h"

#include <optional>
#include <span>

inline constexpr DWORD ERROR_RESOURCE_ENUM_USER_STOP = 15106;

// An integer id in place of a type's or a name's text.
inline LPTSTR MAKEINTRESOURCE(WORD id)
{
    return reinterpret_cast<LPTSTR>(static_cast<ULONG_PTR>(id));
}

inline const LPCTSTR RT_CURSOR = MAKEINTRESOURCE(1);
inline const LPCTSTR RT_ICON = MAKEINTRESOURCE(3);
inline const LPCTSTR RT_GROUP_CURSOR = MAKEINTRESOURCE(12);
inline const LPCTSTR RT_BITMAP = MAKEINTRESOURCE(2);

// One resource as the build registers it. Type and name are texts compared without case; "#12" also
// answers the integer id 12, as on Windows. The texts and bytes are static data that live as long as the
// program.
struct ProgramResource {
    LPCTSTR type = nullptr;
    LPCTSTR name = nullptr;
    const BYTE* data = nullptr;
    DWORD size = 0;
};

using HRSRC = const ProgramResource*;
using ENUMRESNAMEPROC = BOOL (*)(HMODULE module, LPCTSTR type, LPTSTR name, LONG_PTR param);

// Adds resources to the program's table. False when an entry's type or name is not a text (an integer id is
// registered as its "#" text), or when one of the same type and name is registered already: that entry is
// skipped and the first one kept.
bool RegisterProgramResources(std::span<const ProgramResource> resources);

// Type and name are texts or integer ids; null with ERROR_RESOURCE_TYPE_NOT_FOUND when the program has no
// resource of that type, ERROR_RESOURCE_NAME_NOT_FOUND when it has none of that name.
HRSRC FindResource(HMODULE module, LPCTSTR name, LPCTSTR type);
// The bytes are part of the program: loading copies nothing, and nothing needs to be freed.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL loaded);
DWORD SizeofResource(HMODULE module, HRSRC resource);
// The bytes of the program's resource of the name and type; nothing, with FindResource's error, for none.
std::optional<std::span<const BYTE>> ResourceBytes(LPCTSTR name, LPCTSTR type);

// Calls back once for each resource of the type, in the order of their names compared without case. FALSE
// with ERROR_RESOURCE_TYPE_NOT_FOUND when there is none, with ERROR_RESOURCE_ENUM_USER_STOP when the
// callback returned FALSE.
BOOL EnumResourceNames(HMODULE module, LPCTSTR type, ENUMRESNAMEPROC callback, LONG_PTR param);
