/*
 * Runs the global-memory calls on real blocks and checks sizes, lock counts, addresses and error
 * codes. A movable block is reached through a handle that has to be locked to get an address,
 * while a fixed block's handle is the address itself. The tests follow that difference through
 * allocation, resizing and freeing, then feed the same calls with handles that name no block.
 * Error codes are read straight after the call they belong to.
 */
#include "platform/win/ErrorCodes.h"
#include "platform/win/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(GlobalMemory, MovableBlocksCountTheirLocksAndFixedOnesAreTheirAddress)
{
    // The count covers blocks held elsewhere too, so the checks compare with this starting value,
    // not with zero.
    const std::size_t before = GlobalBlocksInUse();
    const HGLOBAL moveable = GlobalAlloc(GHND, 16);
    ASSERT_NE(moveable, nullptr);
    EXPECT_EQ(GlobalSize(moveable), 16u);
    auto* const bytes = static_cast<BYTE*>(GlobalLock(moveable));
    ASSERT_NE(bytes, nullptr);
    EXPECT_NE(static_cast<void*>(bytes), moveable) << "a movable block's handle is not its address";
    EXPECT_EQ(bytes[15], 0);
    EXPECT_EQ(GlobalLock(moveable), bytes);
    EXPECT_TRUE(GlobalUnlock(moveable)) << "one lock is left";
    // A stale error is planted so that NO_ERROR below can only come from the unlock. FALSE alone
    // is ambiguous: it means both "the last lock went" and "was not locked", and just the error
    // code tells them apart.
    SetLastError(ERROR_BUSY);
    EXPECT_FALSE(GlobalUnlock(moveable));
    EXPECT_EQ(GetLastError(), NO_ERROR) << "the last lock went";
    EXPECT_FALSE(GlobalUnlock(moveable));
    EXPECT_EQ(GetLastError(), ERROR_NOT_LOCKED);

    const HGLOBAL fixed = GlobalAlloc(GPTR, 8);
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(GlobalLock(fixed), fixed);
    EXPECT_EQ(GlobalBlocksInUse(), before + 2);

    EXPECT_EQ(GlobalFree(moveable), nullptr);
    EXPECT_EQ(GlobalFree(fixed), nullptr);
    EXPECT_EQ(GlobalBlocksInUse(), before);
}

TEST(GlobalMemory, MovableBlocksGrowUnderTheirHandleAndFixedOnesOnlyShrink)
{
    const HGLOBAL moveable = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(moveable), "abcd", 4);
    GlobalUnlock(moveable);
    // The handle stays valid across the resize but the address may not, so the block is locked
    // again before its bytes are read.
    EXPECT_EQ(GlobalReAlloc(moveable, 4096, GMEM_MOVEABLE), moveable);
    EXPECT_EQ(GlobalSize(moveable), 4096u);
    const auto* const grown = static_cast<const BYTE*>(GlobalLock(moveable));
    EXPECT_EQ(std::memcmp(grown, "abcd", 4), 0) << "the bytes move along";
    EXPECT_EQ(grown[4095], 0) << "new bytes are zero";
    GlobalUnlock(moveable);

    const HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 8);
    EXPECT_EQ(GlobalReAlloc(fixed, 16, GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(GlobalSize(fixed), 8u) << "a refused change leaves the block";
    EXPECT_EQ(GlobalReAlloc(fixed, 2, 0), fixed);
    EXPECT_EQ(GlobalSize(fixed), 2u);
    GlobalFree(moveable);
    GlobalFree(fixed);
}

TEST(GlobalMemory, HandlesThatAreNoBlocksAreRefused)
{
    const HGLOBAL freed = GlobalAlloc(GMEM_MOVEABLE, 1);
    ASSERT_EQ(GlobalFree(freed), nullptr);
    int local = 0;
    // Three kinds of bad handle take the same path: one already freed, the address of a stack
    // variable, and null.
    for (const HGLOBAL handle : {freed, static_cast<HGLOBAL>(&local), HGLOBAL{}}) {
        SetLastError(0);
        EXPECT_EQ(GlobalLock(handle), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_FALSE(GlobalUnlock(handle));
        EXPECT_EQ(GlobalSize(handle), 0u);
        EXPECT_EQ(GlobalReAlloc(handle, 4, GMEM_MOVEABLE), nullptr);
        EXPECT_EQ(GlobalFree(handle), handle) << "freeing twice fails";
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    }
    EXPECT_EQ(GlobalAlloc(0x8000, 4), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    const HGLOBAL kept = GlobalAlloc(GMEM_MOVEABLE, 4);
    SetLastError(0);
    EXPECT_EQ(GlobalReAlloc(kept, 8, 0x8000), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(GlobalSize(kept), 4u) << "a refused flag leaves the block";
    // Resizing to zero bytes keeps the handle alive, so it still has to be freed at the end.
    EXPECT_EQ(GlobalReAlloc(kept, 0, GMEM_MOVEABLE), kept);
    EXPECT_NE(GlobalLock(kept), nullptr) << "an emptied block keeps an address";
    GlobalUnlock(kept);
    GlobalFree(kept);
}
