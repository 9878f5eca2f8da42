#pragma once
// A window of the calling thread, for tests that send or post to a thread: its class, named after the
// test, runs the test's procedure. Null when the class or the window cannot be made.

#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "tests/support/TextOfThisRun.h"

#include <string>

inline HWND CreateTestWindow(LPCWSTR stem, WNDPROC procedure)
{
    // Classes stay registered for the whole process, and a repeated test must not find its own.
    const std::wstring className = TextOfThisRun(stem);
    WNDCLASS description;
    description.lpfnWndProc = procedure;
    description.lpszClassName = className.c_str();
    if (RegisterClass(&description) == 0)
        return nullptr;
    return CreateWindowEx(0, className.c_str(), L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}
