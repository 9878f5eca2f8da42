#include "platform/ui/Redraw.h"

#include "platform/ui/MessageQueue.h"
#include "platform/ui/RepaintTree.h"
#include "platform/ui/WindowTable.h"
#include "platform/win/ErrorCodes.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr UINT kKnownRedrawFlags =
    RDW_INVALIDATE | RDW_ERASE | RDW_NOERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME;

void CollectTree(const Window& window, std::vector<std::pair<HWND, std::shared_ptr<MessageQueue>>>& tree)
{
    tree.emplace_back(window.Handle(), window.Queue());
    for (const Window* child : window.Children())
        CollectTree(*child, tree);
}

// What LockWindowUpdate held back, in the locked window's client coordinates.
struct LiftedLock {
    HWND window = nullptr;
    PixelRegion held;
    bool frame = false;
};

std::optional<LiftedLock> LiftLock()
{
    const auto guard = WindowTable::Lock();
    WindowTable::UpdateLock& lock = WindowTable::LockedUpdate(guard);
    if (!lock.window)
        return std::nullopt;
    LiftedLock lifted{lock.window->Handle(), std::move(lock.held)};
    PixelRegion outside = lifted.held;
    outside.Subtract(lock.window->ScreenClientRect());
    lifted.frame = !outside.Empty();
    const POINT origin = lock.window->ClientOrigin();
    lifted.held.Offset(-origin.x, -origin.y);
    lock = WindowTable::UpdateLock();
    return lifted;
}

}  // namespace

BOOL RedrawWindow(HWND window, const RECT* update, HRGN region, UINT flags)
{
    if (update || region) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if ((flags & ~kKnownRedrawFlags) != 0) {
        SetLastError(ERROR_INVALID_FLAGS);
        return FALSE;
    }
    const bool invalidate = (flags & RDW_INVALIDATE) != 0;
    TreeInvalidation how;
    if (flags & RDW_NOERASE)
        how.erase = EraseRequest::Clear;
    else if (invalidate && (flags & RDW_ERASE))
        how.erase = EraseRequest::Set;
    how.frame = invalidate && (flags & RDW_FRAME);
    how.allChildren = (flags & RDW_ALLCHILDREN) != 0;
    const PixelRegion nothing;
    const auto windows = InvalidateTree(window, invalidate ? nullptr : &nothing, how);
    if (!windows)
        return FALSE;
    UpdateTree(*windows, (flags & RDW_ERASENOW) != 0, (flags & RDW_UPDATENOW) != 0);
    return TRUE;
}

BOOL LockWindowUpdate(HWND window)
{
    if (window) {
        const auto guard = WindowTable::Lock();
        const Window* const found = WindowTable::Find(guard, window);
        if (!found) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        WindowTable::UpdateLock& lock = WindowTable::LockedUpdate(guard);
        if (lock.window)
            return FALSE;
        lock.window = found;
        return TRUE;
    }
    const auto lifted = LiftLock();
    if (!lifted)
        return FALSE;
    TreeInvalidation how;
    how.erase = EraseRequest::Set;
    how.frame = lifted->frame;
    how.allChildren = true;
    InvalidateTree(lifted->window, &lifted->held, how);
    return TRUE;
}

void SetRedrawByDefault(HWND window, bool on)
{
    std::vector<std::pair<HWND, std::shared_ptr<MessageQueue>>> tree;
    WindowTable::WithWindow(window, false, [&](Window& found) {
        found.SetRedraw(on);
        if (!on)
            CollectTree(found, tree);
        return true;
    });
    for (const auto& [handle, queue] : tree)
        queue->Validate(handle, nullptr);
}
