/*
 * Tests an allocator that serves objects from blocks while the thread has a CReading open, and
 * from the heap otherwise. The later tests fill objects with a byte mark, so that memory handed
 * out twice shows as a mark overwritten by another. They allocate on threads that end and free
 * from other threads, since blocks outlive the thread that filled them.
 */
#include "schedule/cells/SchedRegion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace {

// As large as a piece.
constexpr std::size_t kObject = 96;

// The objects, each filled with its own mark, allocated in a reading on a thread of their own, which
// has ended when this returns.
std::vector<unsigned char*> AllocateOnThread(int count, unsigned char mark)
{
    std::vector<unsigned char*> made;
    // Joined in the same statement, so what the lambda captures by reference outlives the thread.
    std::thread([&] {
        const CSchedRegion::CReading reading;
        for (int i = 0; i < count; ++i) {
            auto* object = static_cast<unsigned char*>(CSchedRegion::Allocate(kObject));
            std::memset(object, mark, kObject);
            made.push_back(object);
        }
    }).join();
    return made;
}

std::uintptr_t BlockOf(const void* object)
{
    // Clearing the low bits gives the start of the block, which needs a block size that is a power
    // of two and blocks aligned to it. With blocks of 0x1000 bytes, 0x5A60 would give 0x5000.
    return reinterpret_cast<std::uintptr_t>(object) & ~(CSchedRegion::kBlockBytes - 1);
}

bool HoldsMark(const unsigned char* object, unsigned char mark)
{
    for (std::size_t i = 0; i < kObject; ++i) {
        if (object[i] != mark)
            return false;
    }
    return true;
}

TEST(SchedRegion, AReadingAllocatesFromTheRegionAndAnyOtherFromTheHeap)
{
    void* outside = CSchedRegion::Allocate(kObject);
    void* inside = nullptr;
    void* large = nullptr;
    {
        const CSchedRegion::CReading reading;
        inside = CSchedRegion::Allocate(kObject);
        large = CSchedRegion::Allocate(CSchedRegion::kBlockBytes);
    }
    // The reading is over by now: Holds goes by the address, not by whether the thread is still
    // reading.
    EXPECT_FALSE(CSchedRegion::Holds(outside));
    EXPECT_TRUE(CSchedRegion::Holds(inside));
    EXPECT_FALSE(CSchedRegion::Holds(large)) << "a block could not hold it";
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(inside) % CSchedRegion::kAlignment, 0U);
    CSchedRegion::Free(outside, kObject);
    CSchedRegion::Free(inside, kObject);
    CSchedRegion::Free(large, CSchedRegion::kBlockBytes);
}

// Blocks that a thread left empty serve the next reading, and a block that keeps one object keeps it
// as it was, whatever the next readings write.
TEST(SchedRegion, AnEmptiedBlockServesTheNextThreadAndABlockWithAnObjectLeftKeepsIt)
{
    // Three blocks have no room for four blocks' worth of objects, so at least four are used.
    const int count = static_cast<int>(4 * CSchedRegion::kBlockBytes / kObject);
    const std::vector<unsigned char*> first = AllocateOnThread(count, 0x11);
    std::set<std::uintptr_t> firstBlocks;
    for (unsigned char* object : first)
        firstBlocks.insert(BlockOf(object));
    ASSERT_GE(firstBlocks.size(), 4U);
    // Taken from the middle of the list; its block is the one that must not be emptied.
    unsigned char* kept = first[count / 2];
    for (unsigned char* object : first) {
        if (object != kept)
            CSchedRegion::Free(object, kObject);
    }

    const std::vector<unsigned char*> second = AllocateOnThread(count, 0x22);
    std::set<std::uintptr_t> secondBlocks;
    for (unsigned char* object : second) {
        secondBlocks.insert(BlockOf(object));
        EXPECT_NE(BlockOf(object), BlockOf(kept)) << "the block still holds an object";
    }
    // Both sets name a block once, so each shared block adds 1. With five first blocks, four have
    // to come back.
    std::size_t reused = 0;
    for (std::uintptr_t block : secondBlocks)
        reused += firstBlocks.count(block);
    EXPECT_GE(reused, firstBlocks.size() - 1) << "every block but the kept one was emptied";
    EXPECT_TRUE(HoldsMark(kept, 0x11));
    for (unsigned char* object : second)
        CSchedRegion::Free(object, kObject);
    CSchedRegion::Free(kept, kObject);
}

// Threads read at once, each freeing what the one before it allocated while it allocates its own:
// no object is handed out twice, whichever thread frees it.
TEST(SchedRegion, ThreadsAllocateAndFreeEachOthersObjectsAtOnce)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 20;
    const int count = static_cast<int>(CSchedRegion::kBlockBytes / kObject * 3 / 2);
    std::vector<std::vector<unsigned char*>> held(kThreads);
    for (int t = 0; t < kThreads; ++t)
        held[t] = AllocateOnThread(count, static_cast<unsigned char>(t + 1));
    int wrong = 0;
    for (int round = 0; round < kRounds && wrong == 0; ++round) {
        std::vector<std::vector<unsigned char*>> made(kThreads);
        // Each thread writes only its own element here and in made, so no lock is needed.
        std::vector<int> wrongOf(kThreads, 0);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // t is copied because the loop changes it while the threads run.
            threads.emplace_back([&, t] {
                const CSchedRegion::CReading reading;
                // The thread before in the ring: 3 for thread 0, 0 for thread 1. So each list in
                // held is freed by exactly one thread.
                const int before = (t + kThreads - 1) % kThreads;
                const auto mark = static_cast<unsigned char>(t + 1);
                for (int i = 0; i < count; ++i) {
                    auto* object = static_cast<unsigned char*>(CSchedRegion::Allocate(kObject));
                    std::memset(object, mark, kObject);
                    made[t].push_back(object);
                    // The mark is read before Free, since another thread may be given the memory
                    // right after it.
                    unsigned char* old = held[before][i];
                    if (!HoldsMark(old, static_cast<unsigned char>(before + 1)))
                        ++wrongOf[t];
                    CSchedRegion::Free(old, kObject);
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        for (int t = 0; t < kThreads; ++t)
            wrong += wrongOf[t];
        // Element t again holds count objects marked t + 1, as the next round expects.
        held = std::move(made);
    }
    EXPECT_EQ(wrong, 0);
    for (const std::vector<unsigned char*>& objects : held) {
        for (unsigned char* object : objects)
            CSchedRegion::Free(object, kObject);
    }
}

}  // namespace
