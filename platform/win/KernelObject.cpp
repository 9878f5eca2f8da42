/*
 * Maps handle values to shared objects in one table for the whole process, guarded by one mutex.
 * Open stores an object under a new value, FindObject hands out a further reference and Close
 * drops the table's own. CloseHandle and DuplicateHandle build on these and report a refusal
 * through the last error.
 */
#include "platform/win/KernelObject.h"

#include "platform/win/ErrorCodes.h"

#include <mutex>
#include <unordered_map>

namespace {

// Multiples of four, as handles are elsewhere, far from the pseudo-handles at the top of the range.
constexpr UINT_PTR kHandleStep = 4;

struct Handles {
    std::mutex lock;
    std::unordered_map<UINT_PTR, std::shared_ptr<KernelObject>> objects;
    // Raised by kHandleStep before it is used, so the first handle is 4 and the next 8; null is
    // not the first value given out.
    UINT_PTR lastValue = 0;
};

// Never destroyed: threads that outlive main may still close their handles during exit.
Handles& TheHandles()
{
    static Handles* const handles = new Handles;
    return *handles;
}

UINT_PTR ValueOf(HANDLE handle)
{
    return reinterpret_cast<UINT_PTR>(handle);
}

}  // namespace

HANDLE HandleTable::Open(std::shared_ptr<KernelObject> object)
{
    Handles& handles = TheHandles();
    const std::lock_guard guard(handles.lock);
    handles.lastValue += kHandleStep;
    handles.objects.emplace(handles.lastValue, std::move(object));
    return reinterpret_cast<HANDLE>(handles.lastValue);
}

bool HandleTable::Close(HANDLE handle)
{
    // Declared before the guard because locals are destroyed in reverse order. The mutex is not
    // recursive, so a destructor that came back to the table under the lock would block.
    std::shared_ptr<KernelObject> closed;  // released after the table's lock: a destructor may open handles
    Handles& handles = TheHandles();
    const std::lock_guard guard(handles.lock);
    const auto found = handles.objects.find(ValueOf(handle));
    if (found == handles.objects.end())
        return false;
    closed = std::move(found->second);
    handles.objects.erase(found);
    return true;
}

std::shared_ptr<KernelObject> HandleTable::FindObject(HANDLE handle)
{
    Handles& handles = TheHandles();
    const std::lock_guard guard(handles.lock);
    const auto found = handles.objects.find(ValueOf(handle));
    // The reference is copied while the lock is held, so a Close on another thread cannot destroy
    // the object before the caller has its share.
    return found == handles.objects.end() ? nullptr : found->second;
}

void HandleTable::RefuseHandle()
{
    SetLastError(ERROR_INVALID_HANDLE);
}

HANDLE GetCurrentProcess()
{
    return INVALID_HANDLE_VALUE;
}

BOOL CloseHandle(HANDLE handle)
{
    if (HandleTable::Close(handle))
        return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

BOOL DuplicateHandle(HANDLE sourceProcess, HANDLE source, HANDLE targetProcess, HANDLE* target, DWORD /*access*/,
    BOOL /*inherit*/, DWORD options)
{
    if (sourceProcess != GetCurrentProcess() || targetProcess != GetCurrentProcess()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Only options 0 and DUPLICATE_SAME_ACCESS pass; a request to close the source along the way
    // is refused.
    if (!target || (options & ~DUPLICATE_SAME_ACCESS) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Asking for the base class accepts an object of any kind. Both handles then share that
    // object, and closing one leaves the other usable.
    auto object = HandleTable::Find<KernelObject>(source);
    if (!object)
        return FALSE;
    *target = HandleTable::Open(std::move(object));
    return TRUE;
}
