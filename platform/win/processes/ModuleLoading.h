#pragma once
// Modules. The program is one file and loads no other module, but the layer stands for the few
// libraries whose names the program asks for, each with a handle of its own:
// - the program itself;
// - the system's modules "ntdll.dll", "kernel32.dll", "user32.dll" and "dbghelp.dll", always
//   loaded, offering through GetProcAddress the functions of the layer that the program looks up
//   at run time ("GetProcessIdOfThread" of kernel32, "MiniDumpWriteDump" of dbghelp) and no other,
//   so no Wine function either;
// - the rich-edit control's library (Msftedit.dll, Riched20.dll, Riched32.dll): the layer has the
//   control's classes itself (platform/richedit), so loading it only answers success.
// Names are taken with or without a folder and ".dll", in any case.

#include "platform/win/BaseTypes.h"

// A function of no particular type, cast to its own by the caller: void (*)() casts to any without a
// warning.
using FARPROC = void (*)();

// The system module's or rich-edit library's handle; null with ERROR_MOD_NOT_FOUND for any other name
// (ERROR_INVALID_PARAMETER for a null name).
HMODULE LoadLibraryW(LPCWSTR name);
// TRUE for a handle of the layer's modules; FALSE with ERROR_INVALID_HANDLE for any other, null
// included.
BOOL FreeLibrary(HMODULE module);

// A null name or the program file's name (with or without its folder) gives the program; the system
// modules' names give theirs. Null with ERROR_MOD_NOT_FOUND for any other, the rich-edit library's
// included: the program only ever loads it.
HMODULE GetModuleHandleW(LPCWSTR name);

// The layer's function of the module by the name; null with ERROR_PROC_NOT_FOUND for any other name,
// ERROR_INVALID_HANDLE for a handle that is not a module of the layer.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);

// Whether the handle is the program's, as GetModuleHandleW(nullptr) gives it.
bool IsProgramModule(HMODULE module);
