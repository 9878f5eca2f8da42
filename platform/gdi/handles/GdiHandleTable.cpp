/*
 * Keeps the process's GDI objects in one table and turns handles into shared pointers under one
 * lock. Lookups hand out a copy of the pointer, so describing an object or asking whether it is
 * held runs after the table's lock is released. DeleteObject and GetObject reach the slots only
 * through these lookups.
 */
#include "platform/gdi/handles/GdiHandleTable.h"

#include "platform/ui/HandleSlots.h"
#include "platform/win/ErrorCodes.h"

#include <mutex>

namespace {

struct GdiObjects {
    std::mutex lock;
    HandleSlots<GdiObject> slots;
};

// Never destroyed: threads that outlive main may still release their device contexts.
GdiObjects& TheGdiObjects()
{
    static GdiObjects* const objects = new GdiObjects;
    return *objects;
}

}  // namespace

HGDIOBJ GdiHandleTable::Open(std::shared_ptr<GdiObject> object)
{
    GdiObjects& objects = TheGdiObjects();
    const std::lock_guard guard(objects.lock);
    const UINT_PTR value = objects.slots.Open(std::move(object));
    if (value == 0)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return reinterpret_cast<HGDIOBJ>(value);
}

std::shared_ptr<GdiObject> GdiHandleTable::FindAny(HGDIOBJ handle)
{
    GdiObjects& objects = TheGdiObjects();
    const std::lock_guard guard(objects.lock);
    // The shared pointer is copied before the guard unlocks, since another thread may empty the
    // slot right after.
    const auto* const object = objects.slots.Find(reinterpret_cast<UINT_PTR>(handle));
    return object ? *object : nullptr;
}

std::shared_ptr<GdiObject> GdiHandleTable::Close(HGDIOBJ handle)
{
    GdiObjects& objects = TheGdiObjects();
    const std::lock_guard guard(objects.lock);
    const auto value = reinterpret_cast<UINT_PTR>(handle);
    // The pointer goes back to the caller, so an object with no other user ends outside the lock.
    return objects.slots.Find(value) ? objects.slots.Close(value) : nullptr;
}

BOOL DeleteObject(HGDIOBJ object)
{
    const auto found = GdiHandleTable::FindAny(object);
    if (!found || found->Kind() == GdiObjectKind::DeviceContext || found->Kind() == GdiObjectKind::EnhMetaFile) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Tested before the holds, so a stock object answers TRUE even while a context has it
    // selected.
    if (found->IsStock())
        return TRUE;
    if (found->IsHeld()) {
        SetLastError(ERROR_BUSY);
        return FALSE;
    }
    GdiHandleTable::Close(object);
    return TRUE;
}

int GetObject(HGDIOBJ object, int size, LPVOID buffer)
{
    const auto found = GdiHandleTable::FindAny(object);
    if (!found || size < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return found->Describe(size, buffer);
}
