#include "platform/win/GlobalMemory.h"

#include "platform/win/ErrorCodes.h"

#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace {

struct GlobalBlock {
    std::vector<BYTE> bytes;
    bool moveable = false;
    int locks = 0;
};

struct GlobalBlocks {
    std::mutex lock;
    // By handle: a fixed block's address, or a movable block's record itself.
    std::map<HGLOBAL, std::unique_ptr<GlobalBlock>> blocks;
};

// Never destroyed: blocks may be freed by threads that outlive main.
GlobalBlocks& TheGlobalBlocks()
{
    static GlobalBlocks* const blocks = new GlobalBlocks;
    return *blocks;
}

// What use(block) answers, under the lock; the fallback, with ERROR_INVALID_HANDLE, for a handle that
// is not a block.
template <class Result, class Use>
Result WithBlock(HGLOBAL handle, Result fallback, Use use)
{
    GlobalBlocks& blocks = TheGlobalBlocks();
    const std::lock_guard guard(blocks.lock);
    const auto found = blocks.blocks.find(handle);
    if (found == blocks.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return fallback;
    }
    return use(*found->second);
}

// Only moveable and zeroed blocks are made (every block starts zeroed); ERROR_INVALID_PARAMETER for
// any other flag.
bool AreGlobalFlags(UINT flags)
{
    if ((flags & ~(GMEM_MOVEABLE | GMEM_ZEROINIT)) == 0)
        return true;
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

// False, with ERROR_NOT_ENOUGH_MEMORY, when the bytes cannot be had.
bool ResizeGlobalBlock(GlobalBlock& block, SIZE_T bytes)
{
    try {
        block.bytes.resize(bytes);
        // A block of no bytes still needs an address of its own.
        block.bytes.reserve(1);
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    return true;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes)
{
    if (!AreGlobalFlags(flags))
        return nullptr;
    auto block = std::make_unique<GlobalBlock>();
    block->moveable = (flags & GMEM_MOVEABLE) != 0;
    if (!ResizeGlobalBlock(*block, bytes))
        return nullptr;
    const HGLOBAL handle = block->moveable ? static_cast<HGLOBAL>(block.get()) : block->bytes.data();
    GlobalBlocks& blocks = TheGlobalBlocks();
    const std::lock_guard guard(blocks.lock);
    blocks.blocks.emplace(handle, std::move(block));
    return handle;
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, SIZE_T bytes, UINT flags)
{
    if (!AreGlobalFlags(flags))
        return nullptr;
    return WithBlock(handle, HGLOBAL{}, [handle, bytes](GlobalBlock& block) -> HGLOBAL {
        if (!block.moveable && bytes > block.bytes.size()) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        return ResizeGlobalBlock(block, bytes) ? handle : nullptr;
    });
}

LPVOID GlobalLock(HGLOBAL handle)
{
    return WithBlock(handle, LPVOID{}, [](GlobalBlock& block) -> LPVOID {
        if (block.moveable)
            ++block.locks;
        return block.bytes.data();
    });
}

BOOL GlobalUnlock(HGLOBAL handle)
{
    return WithBlock(handle, BOOL{FALSE}, [](GlobalBlock& block) -> BOOL {
        if (block.locks == 0) {
            SetLastError(block.moveable ? ERROR_NOT_LOCKED : NO_ERROR);
            return FALSE;
        }
        if (--block.locks > 0)
            return TRUE;
        SetLastError(NO_ERROR);
        return FALSE;
    });
}

SIZE_T GlobalSize(HGLOBAL handle)
{
    return WithBlock(handle, SIZE_T{0}, [](const GlobalBlock& block) { return block.bytes.size(); });
}

HGLOBAL GlobalFree(HGLOBAL handle)
{
    GlobalBlocks& blocks = TheGlobalBlocks();
    const std::lock_guard guard(blocks.lock);
    const auto found = blocks.blocks.find(handle);
    if (found == blocks.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return handle;
    }
    blocks.blocks.erase(found);
    return nullptr;
}

std::size_t GlobalBlocksInUse()
{
    GlobalBlocks& blocks = TheGlobalBlocks();
    const std::lock_guard guard(blocks.lock);
    return blocks.blocks.size();
}
