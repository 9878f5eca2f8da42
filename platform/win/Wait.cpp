#include "platform/win/Wait.h"

#include "platform/win/Waitable.h"

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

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
    // The references keep the objects alive while the wait runs, even when their handles are closed.
    std::vector<std::shared_ptr<Waitable>> references;
    std::vector<Waitable*> objects;
    for (const HANDLE handle : std::span(handles, count)) {
        auto object = HandleTable::Find<Waitable>(handle);
        if (!object)
            return WAIT_FAILED;
        objects.push_back(object.get());
        references.push_back(std::move(object));
    }
    if (waitAll) {
        std::vector<Waitable*> sorted = objects;
        std::ranges::sort(sorted);
        if (std::ranges::adjacent_find(sorted) != sorted.end()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return WAIT_FAILED;
        }
    }
    return Waitable::Wait(objects, waitAll != FALSE, milliseconds);
}
