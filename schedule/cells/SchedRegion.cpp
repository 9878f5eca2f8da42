#include "schedule/cells/SchedRegion.h"

#include "platform/win/AddressSpace.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define VANTOR_ADDRESS_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOR_ADDRESS_CHECKS 1
#endif
#endif
#if defined(VANTOR_ADDRESS_CHECKS)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Under the address checks, what is not handed out reads as freed, and the leak check reads the
// committed steps for the heap blocks that the objects in them hold.
#if defined(VANTOR_ADDRESS_CHECKS)
void MarkUnused(void* memory, std::size_t bytes)
{
    ASAN_POISON_MEMORY_REGION(memory, bytes);
}
void MarkUsed(void* memory, std::size_t bytes)
{
    ASAN_UNPOISON_MEMORY_REGION(memory, bytes);
}
void ScanForLeaks(void* memory, std::size_t bytes)
{
    __lsan_register_root_region(memory, bytes);
}
#else
void MarkUnused(void*, std::size_t) {}
void MarkUsed(void*, std::size_t) {}
void ScanForLeaks(void*, std::size_t) {}
#endif

// Some hundred times what the largest sample timetable files; past it, the heap.
constexpr std::size_t kReservedBytes = std::size_t{16} << 30;
// Larger objects are few, and would leave much of a block unused.
constexpr std::size_t kLargestObject = 512;
// What a block's count holds while a thread fills it, so that no freeing empties it meanwhile.
constexpr std::int64_t kFilling = std::int64_t{1} << 40;

static_assert(kAddressSpaceStep % CSchedRegion::kBlockBytes == 0, "blocks lie whole in a committed step");

struct CBlock {
    // The objects not freed yet, with kFilling while a thread fills the block, less those it made.
    std::atomic<std::int64_t> live{0};
    CBlock* nextEmpty = nullptr;
};
// The objects start on a line of their own: the count changes at every freeing.
constexpr std::size_t kFirstObject = 64;
static_assert(sizeof(CBlock) <= kFirstObject);

std::size_t Aligned(std::size_t bytes)
{
    return (bytes + CSchedRegion::kAlignment - 1) & ~(CSchedRegion::kAlignment - 1);
}

// The range set aside, the blocks handed out from it, and those emptied again.
struct CSpace {
    std::mutex mutex;
    bool tried = false;
    char* start = nullptr;
    char* fresh = nullptr;  // the first block never handed out
    char* committed = nullptr;
    CBlock* empty = nullptr;
};
constinit CSpace g_space;
// The range's start, read by every freeing without the mutex; 0 until it is set aside.
constinit std::atomic<std::uintptr_t> g_start{0};

CBlock* TakeBlock()
{
    const std::lock_guard lock(g_space.mutex);
    if (!g_space.tried) {
        g_space.tried = true;
        g_space.start = static_cast<char*>(ReserveAddressSpace(kReservedBytes));
        g_space.fresh = g_space.committed = g_space.start;
        g_start.store(reinterpret_cast<std::uintptr_t>(g_space.start), std::memory_order_relaxed);
    }
    if (CBlock* block = g_space.empty; block != nullptr) {
        g_space.empty = block->nextEmpty;
        return block;
    }
    if (g_space.start == nullptr || g_space.fresh == g_space.start + kReservedBytes)
        return nullptr;
    if (g_space.fresh == g_space.committed) {
        if (!CommitAddressSpace(g_space.committed, kAddressSpaceStep))
            return nullptr;
        ScanForLeaks(g_space.committed, kAddressSpaceStep);
        g_space.committed += kAddressSpaceStep;
    }
    void* memory = g_space.fresh;
    g_space.fresh += CSchedRegion::kBlockBytes;
    return new (memory) CBlock;
}

void GiveBack(CBlock* block)
{
    const std::lock_guard lock(g_space.mutex);
    block->nextEmpty = g_space.empty;
    g_space.empty = block;
}

// Takes the count out of the block's, which the last to leave gives back.
void CountOut(CBlock* block, std::int64_t count)
{
    if (block->live.fetch_sub(count, std::memory_order_acq_rel) == count)
        GiveBack(block);
}

// The block that the thread fills, kept from one reading to the next until the thread ends.
class CThreadBlock {
public:
    CThreadBlock() = default;
    CThreadBlock(const CThreadBlock&) = delete;
    CThreadBlock& operator=(const CThreadBlock&) = delete;
    ~CThreadBlock() { Leave(); }

    int readings = 0;

    // Null when no block is to be had.
    void* Allocate(std::size_t bytes)
    {
        if (static_cast<std::size_t>(m_end - m_next) < bytes && !Renew())
            return nullptr;
        void* memory = m_next;
        m_next += bytes;
        ++m_made;
        MarkUsed(memory, bytes);
        return memory;
    }

private:
    bool Renew()
    {
        Leave();
        m_block = TakeBlock();
        if (m_block == nullptr)
            return false;
        m_block->live.store(kFilling, std::memory_order_relaxed);
        m_next = reinterpret_cast<char*>(m_block) + kFirstObject;
        m_end = reinterpret_cast<char*>(m_block) + CSchedRegion::kBlockBytes;
        MarkUnused(m_next, static_cast<std::size_t>(m_end - m_next));
        return true;
    }
    void Leave()
    {
        if (m_block != nullptr)
            CountOut(m_block, kFilling - m_made);
        m_block = nullptr;
        m_next = m_end = nullptr;
        m_made = 0;
    }

    CBlock* m_block = nullptr;
    char* m_next = nullptr;
    char* m_end = nullptr;
    std::int64_t m_made = 0;
};
thread_local CThreadBlock t_block;

}  // namespace

CSchedRegion::CReading::CReading()
{
    ++t_block.readings;
}

CSchedRegion::CReading::~CReading()
{
    --t_block.readings;
}

void* CSchedRegion::Allocate(std::size_t bytes)
{
    CThreadBlock& thread = t_block;
    if (thread.readings > 0 && bytes <= kLargestObject) {
        if (void* memory = thread.Allocate(Aligned(bytes)); memory != nullptr)
            return memory;
    }
    return ::operator new(bytes);
}

void CSchedRegion::Free(void* memory, std::size_t bytes) noexcept
{
    if (!Holds(memory)) {
        ::operator delete(memory);
        return;
    }
    MarkUnused(memory, Aligned(bytes));
    const std::uintptr_t block = reinterpret_cast<std::uintptr_t>(memory) & ~(CSchedRegion::kBlockBytes - 1);
    CountOut(reinterpret_cast<CBlock*>(block), 1);
}

bool CSchedRegion::Holds(const void* memory) noexcept
{
    const std::uintptr_t start = g_start.load(std::memory_order_relaxed);
    const auto address = reinterpret_cast<std::uintptr_t>(memory);
    return start != 0 && address - start < kReservedBytes;
}
