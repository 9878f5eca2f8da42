/*
 * Answers the control's request for a storage, counting it even when refusing it.
 */
#include "tests/platform/richedit/MemoryOleCallback.h"

#include "tests/platform/ole/MemoryStorage.h"

HRESULT MemoryOleCallback::GetNewStorage(IStorage** storage)
{
    ++storages;
    if (refuse)
        return E_OUTOFMEMORY;
    *storage = NewMemoryStorage();
    return S_OK;
}
