#pragma once
// A window of the calling thread, for tests that send or post to a thread: its class, named by the
// test, runs the test's procedure. Null when the class or the window cannot be made.

#include "platform/ui/WindowClass.h"
#include "platform/ui/WindowLifetime.h"
#include "platform/ui/WindowProcedure.h"

inline HWND CreateTestWindow(LPCWSTR className, WNDPROC procedure)
{
    WNDCLASS description;
    description.lpfnWndProc = procedure;
    description.lpszClassName = className;
    if (RegisterClass(&description) == 0)
        return nullptr;
    return CreateWindowEx(0, className, L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}
