/*
 * Checks the arguments of a wait, turns the handles into shared objects and passes them to
 * Waitable::Wait; a wait for one handle runs as a wait for any of a list of one.
 */
#include "platform/win/sync/Wait.h"

#include "platform/win/sync/Waitable.h"

#include <span>

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds)
{
    if (!handles || count == 0 || count > MAXIMUM_WAIT_OBJECTS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    const auto objects = Waitable::FromHandles(std::span(handles, count), waitAll != FALSE);
    return objects ? Waitable::Wait(*objects, waitAll != FALSE, milliseconds) : WAIT_FAILED;
}
