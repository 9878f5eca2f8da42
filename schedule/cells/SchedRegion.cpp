#include "schedule/cells/SchedRegion.h"

#include "platform/win/AddressSpace.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>

namespace {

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
        if (void* memory = thread.Allocate((bytes + kAlignment - 1) & ~(kAlignment - 1)); memory != nullptr)
            return memory;
    }
    return ::operator new(bytes);
}

void CSchedRegion::Free(void* memory) noexcept
{
    if (!Holds(memory)) {
        ::operator delete(memory);
        return;
    }
    const std::uintptr_t block = reinterpret_cast<std::uintptr_t>(memory) & ~(CSchedRegion::kBlockBytes - 1);
    CountOut(reinterpret_cast<CBlock*>(block), 1);
}

bool CSchedRegion::Holds(const void* memory) noexcept
{
    const std::uintptr_t start = g_start.load(std::memory_order_relaxed);
    const auto address = reinterpret_cast<std::uintptr_t>(memory);
    return start != 0 && address - start < kReservedBytes;
}
