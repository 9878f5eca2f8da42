/*
 * Stands in for a module loader with a fixed set of static tables, where a handle is simply the
 * address of a table. Loading and lookup by name compare the file name with the tables' names, and
 * the functions that take a handle compare it with the tables' addresses. Nothing is loaded,
 * counted or released, so a handle stays good for as long as the process runs.
 */
#include "platform/win/processes/ModuleLoading.h"

#include "platform/win/processes/CrashReport.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/NoCaseLess.h"
#include "platform/win/processes/Process.h"
#include "platform/win/processes/Thread.h"

#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// A module of the layer: its names and the functions it offers. Its address is its handle.
struct Function {
    const char* name;
    FARPROC address;
};

struct Module {
    std::array<std::wstring_view, 3> names;  // without ".dll"; empty ones unused
    std::array<Function, 1> functions;
};

// Has no names, so Names can never match it: the program is recognised by IsProgramName instead.
const Module kProgram{};
const Module kRichEdit{{L"Msftedit", L"Riched20", L"Riched32"}, {}};
const Module kSystemModules[] = {
    {{L"ntdll"}, {}},
    {{L"kernel32"}, {Function{"GetProcessIdOfThread", reinterpret_cast<FARPROC>(&GetProcessIdOfThread)}}},
    {{L"user32"}, {}},
    {{L"dbghelp"}, {Function{"MiniDumpWriteDump", reinterpret_cast<FARPROC>(&MiniDumpWriteDump)}}},
};

std::wstring_view FileName(std::wstring_view name)
{
    const std::size_t slash = name.find_last_of(L"/\\");
    return slash == std::wstring_view::npos ? name : name.substr(slash + 1);
}

bool SameName(std::wstring_view left, std::wstring_view right)
{
    // NoCaseLess only gives an order, so two names count as equal when neither comes before the
    // other.
    constexpr NoCaseLess less;
    return !less(left, right) && !less(right, left);
}

// With the known name ntdll, both "NTDLL" and "C:\x\ntdll.dll" match. Unused name slots are
// skipped, since an empty one would otherwise match an empty file name.
bool Names(const Module& module, std::wstring_view name)
{
    const std::wstring_view file = FileName(name);
    for (const std::wstring_view known : module.names) {
        if (!known.empty() && (SameName(file, known) || SameName(file, std::wstring(known) + L".dll")))
            return true;
    }
    return false;
}

HMODULE HandleOf(const Module& module)
{
    // The const is dropped only because the handle type has none; the tables are const objects and
    // must not be written through a handle.
    return const_cast<Module*>(&module);
}

const Module* SystemModule(std::wstring_view name)
{
    for (const Module& module : kSystemModules) {
        if (Names(module, name))
            return &module;
    }
    return nullptr;
}

// Compares addresses before anything is read through the handle, so a foreign value gives null
// without being dereferenced.
const Module* LayerModule(HMODULE handle)
{
    if (handle == HandleOf(kProgram) || handle == HandleOf(kRichEdit))
        return static_cast<const Module*>(handle);
    for (const Module& module : kSystemModules) {
        if (handle == HandleOf(module))
            return &module;
    }
    return nullptr;
}

// For a program file at "\app\tool", the names "\app\tool" and "TOOL" match but "\other\tool" does
// not. The second test applies only when FileName leaves the name unchanged, that is, when it
// holds no separator.
bool IsProgramName(std::wstring_view name)
{
    wchar_t program[MAX_PATH * 4] = {};
    const DWORD length = GetModuleFileName(nullptr, program, static_cast<DWORD>(std::size(program)));
    const std::wstring_view path(program, length);
    // The folder must be the program's too when one is given.
    return SameName(name, path) || (FileName(name) == name && SameName(name, FileName(path)));
}

}  // namespace

HMODULE LoadLibraryW(LPCWSTR name)
{
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (Names(kRichEdit, name))
        return HandleOf(kRichEdit);
    if (const Module* module = SystemModule(name))
        return HandleOf(*module);
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

BOOL FreeLibrary(HMODULE module)
{
    // No load count is kept: freeing the same handle twice succeeds both times, and the module
    // stays usable.
    if (module && LayerModule(module))
        return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

HMODULE GetModuleHandleW(LPCWSTR name)
{
    if (!name || IsProgramName(name))
        return HandleOf(kProgram);
    if (const Module* module = SystemModule(name))
        return HandleOf(*module);
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

FARPROC GetProcAddress(HMODULE handle, LPCSTR name)
{
    const Module* module = handle ? LayerModule(handle) : nullptr;
    if (!module) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Names below 0x10000 are ordinals, which no function of the layer has.
    const bool named = reinterpret_cast<ULONG_PTR>(name) >= 0x10000;
    for (const Function& function : module->functions) {
        // The order of the tests matters: unfilled table slots have a null name, and an ordinal is
        // no pointer to text, so both must be ruled out before strcmp reads them. Case counts
        // here, unlike in module names.
        if (function.name && named && std::strcmp(function.name, name) == 0)
            return function.address;
    }
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
}

bool IsProgramModule(HMODULE module)
{
    return module == HandleOf(kProgram);
}
