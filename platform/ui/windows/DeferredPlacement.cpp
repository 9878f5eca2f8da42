/*
 * Collects window placements under a handle and applies them with SetWindowPos when the batch
 * ends. BeginDeferWindowPos opens a slot in a process-wide table, DeferWindowPos adds to it or
 * merges into it, and EndDeferWindowPos takes the list out and runs it. One mutex guards the table
 * and the lists while they are being filled. A handle is used up by EndDeferWindowPos and by a
 * refused move, so callers go on with the handle that DeferWindowPos returns.
 */
#include "platform/ui/windows/DeferredPlacement.h"

#include "platform/ui/HandleSlots.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/win/ErrorCodes.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

constexpr UINT kDeferrableFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE
    | SWP_FRAMECHANGED | SWP_SHOWWINDOW | SWP_HIDEWINDOW;

struct PlacementBatches {
    std::mutex lock;
    HandleSlots<std::vector<WINDOWPOS>> slots;
};

PlacementBatches& ThePlacementBatches()
{
    // Held by a pointer that is not deleted, so no destructor runs at exit while another thread
    // may still use the table.
    static PlacementBatches* const batches = new PlacementBatches;
    return *batches;
}

// The later move's parts replace the earlier's; what neither changes stays unchanged.
void MergeMove(WINDOWPOS& earlier, const WINDOWPOS& later)
{
    if ((later.flags & SWP_NOMOVE) == 0) {
        earlier.x = later.x;
        earlier.y = later.y;
    }
    if ((later.flags & SWP_NOSIZE) == 0) {
        earlier.cx = later.cx;
        earlier.cy = later.cy;
    }
    if ((later.flags & SWP_NOZORDER) == 0)
        earlier.hwndInsertAfter = later.hwndInsertAfter;
    constexpr UINT kKeptUnlessBoth = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE;
    // The "no" flags survive only when both moves carry them, the others when either does:
    // SWP_NOMOVE merged with SWP_NOSIZE leaves neither, so the window is both moved and sized.
    earlier.flags = (earlier.flags & later.flags & kKeptUnlessBoth) | ((earlier.flags | later.flags) & ~kKeptUnlessBoth);
}

}  // namespace

HDWP BeginDeferWindowPos(int expected)
{
    // A negative count cast to size_t would ask reserve for an enormous block.
    if (expected < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto moves = std::make_shared<std::vector<WINDOWPOS>>();
    moves->reserve(static_cast<size_t>(expected));
    PlacementBatches& batches = ThePlacementBatches();
    const std::lock_guard guard(batches.lock);
    return reinterpret_cast<HDWP>(batches.slots.Open(std::move(moves)));
}

HDWP DeferWindowPos(HDWP batch, HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    PlacementBatches& batches = ThePlacementBatches();
    const std::lock_guard guard(batches.lock);
    const auto* found = batches.slots.Find(reinterpret_cast<UINT_PTR>(batch));
    if (!found) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (!IsWindow(window) || (flags & ~kDeferrableFlags) != 0) {
        SetLastError(IsWindow(window) ? ERROR_INVALID_FLAGS : ERROR_INVALID_WINDOW_HANDLE);
        batches.slots.Close(reinterpret_cast<UINT_PTR>(batch));
        return nullptr;
    }
    std::vector<WINDOWPOS>& moves = **found;
    const WINDOWPOS move{window, insertAfter, x, y, cx, cy, flags};
    const auto earlier
        = std::find_if(moves.begin(), moves.end(), [window](const WINDOWPOS& each) { return each.hwnd == window; });
    // A merged move keeps the window's first place in the list: deferring A, B, A applies A, then
    // B.
    if (earlier != moves.end())
        MergeMove(*earlier, move);
    else
        moves.push_back(move);
    return batch;
}

BOOL EndDeferWindowPos(HDWP batch)
{
    // Shared ownership keeps the moves alive here once their slot is closed.
    std::shared_ptr<std::vector<WINDOWPOS>> moves;
    {
        PlacementBatches& batches = ThePlacementBatches();
        const std::lock_guard guard(batches.lock);
        if (!batches.slots.Find(reinterpret_cast<UINT_PTR>(batch))) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        moves = batches.slots.Close(reinterpret_cast<UINT_PTR>(batch));
    }
    // The windows' handlers run outside the lock: they may defer batches of their own.
    BOOL all = TRUE;
    for (const WINDOWPOS& move : *moves) {
        if (!SetWindowPos(move.hwnd, move.hwndInsertAfter, move.x, move.y, move.cx, move.cy, move.flags))
            all = FALSE;
    }
    return all;
}
