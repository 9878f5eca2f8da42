#pragma once
// Properties: values that any code may hang on a window under a name of its own (compared
// without regard to case), from any thread. They go with the window.

#include "platform/ui/WindowTypes.h"

// FALSE with ERROR_INVALID_PARAMETER for an empty name.
BOOL SetProp(HWND window, LPCTSTR name, HANDLE data);
// Null when the window has no such property.
HANDLE GetProp(HWND window, LPCTSTR name);
// Takes the property off and returns its value; null when there was none.
HANDLE RemoveProp(HWND window, LPCTSTR name);
