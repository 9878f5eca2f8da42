#pragma once
// The Win32 waits on kernel-object handles.

#include "platform/win/BaseTypes.h"
#include "platform/win/ErrorCodes.h"

inline constexpr DWORD WAIT_OBJECT_0 = 0;
// No object of this layer is ever abandoned; the value exists for the callers that test for it.
inline constexpr DWORD WAIT_ABANDONED = 0x80;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
inline constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

// A wait for all refuses the same object twice (ERROR_INVALID_PARAMETER).
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);
