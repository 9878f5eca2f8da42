/*
 * Makes a compound file over global memory that the lock bytes free themselves; the caller owns
 * the reference returned.
 */
#include "tests/platform/ole/MemoryStorage.h"

#include <gtest/gtest.h>

IStorage* NewMemoryStorage()
{
    ILockBytes* bytes = nullptr;
    EXPECT_EQ(CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes), S_OK);
    IStorage* storage = nullptr;
    EXPECT_EQ(StgCreateDocfileOnILockBytes(bytes, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0, &storage), S_OK);
    bytes->Release();
    return storage;
}
