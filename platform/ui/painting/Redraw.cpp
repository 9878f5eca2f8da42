/*
 * Changes the paint state of a window and those inside it, then optionally has them paint before
 * returning. RedrawWindow turns its flags into a TreeInvalidation, lets InvalidateTree apply it
 * and hands the windows reached to UpdateTree. LockWindowUpdate uses the one update lock kept in
 * the window table, where held-back drawing gathers; lifting it sends that region through
 * InvalidateTree again. SetRedrawByDefault instead switches a window's drawing and empties the
 * paint requests of its tree.
 */
#include "platform/ui/painting/Redraw.h"

#include "platform/gdi/Region.h"
#include "platform/ui/messages/MessageQueue.h"
#include "platform/ui/painting/RepaintTree.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowTable.h"
#include "platform/win/ErrorCodes.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr UINT kKnownRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_VALIDATE | RDW_NOERASE | RDW_NOCHILDREN
                                   | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME;

bool Both(UINT flags, UINT pair)
{
    return (flags & pair) == pair;
}

// The part that RedrawWindow names, from the client coordinates its caller uses to those update
// regions are kept in; nothing, with the last error set, for a handle that is not a region.
std::optional<PixelRegion> NamedPart(HWND window, const RECT* update, HRGN region)
{
    // The region wins when both a region and a rectangle are given; the caller makes sure that
    // there is at least one.
    PixelRegion part;
    if (region) {
        const auto named = Region::Of(region);
        if (!named)
            return std::nullopt;
        part = named->Pixels();
    } else {
        part = PixelRegion(*update);
    }
    // In a right-to-left window x counts from the right edge: in a client area 100 wide, 10 to 30
    // becomes 70 to 90 from the left.
    return WindowTable::WithWindow(window, std::optional(part), [&](const Window& found) {
        const RECT& client = found.ClientArea();
        return std::optional(found.LaysOutRightToLeft() ? part.Mirrored(client.right - client.left) : part);
    });
}

// A part names the frame only where it reaches past the client area.
bool ReachesFrame(HWND window, const PixelRegion* part)
{
    if (!part)
        return true;
    RECT client{};
    GetClientRect(window, &client);
    // With a client area of 100 by 50, a part of exactly that size leaves nothing and spares the
    // frame, while one that starts at x = -1 leaves a strip and names it.
    PixelRegion outside = *part;
    outside.Subtract(client);
    return !outside.Empty();
}

// Lists the window before those inside it. The shared pointers keep the queues alive for use after
// the tree walk.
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

// Takes the held region out and frees the lock in one step under the table's lock, so no drawing
// can be added in between. Nothing is returned when no window is locked.
std::optional<LiftedLock> LiftLock()
{
    const auto guard = WindowTable::Lock();
    WindowTable::UpdateLock& lock = WindowTable::LockedUpdate(guard);
    if (!lock.window)
        return std::nullopt;
    LiftedLock lifted{lock.window->Handle(), std::move(lock.held)};
    // The held region is still in screen coordinates here, so it is compared with the client area
    // on the screen before being shifted. Whatever lies outside that area was drawn on the frame
    // or beyond it.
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
    if ((flags & ~kKnownRedrawFlags) != 0 || Both(flags, RDW_INVALIDATE | RDW_VALIDATE)
        || Both(flags, RDW_ERASE | RDW_NOERASE) || Both(flags, RDW_ALLCHILDREN | RDW_NOCHILDREN)) {
        SetLastError(ERROR_INVALID_FLAGS);
        return FALSE;
    }
    std::optional<PixelRegion> part;
    if (update || region) {
        part = NamedPart(window, update, region);
        if (!part)
            return FALSE;
    }
    const bool invalidate = (flags & RDW_INVALIDATE) != 0;
    const bool validate = (flags & RDW_VALIDATE) != 0;
    TreeInvalidation how;
    // RDW_NOERASE works without RDW_INVALIDATE, while RDW_ERASE counts only together with it.
    if (flags & RDW_NOERASE)
        how.erase = EraseRequest::Clear;
    else if (invalidate && (flags & RDW_ERASE))
        how.erase = EraseRequest::Set;
    how.frame = invalidate && (flags & RDW_FRAME) && ReachesFrame(window, part ? &*part : nullptr);
    how.allChildren = (flags & RDW_ALLCHILDREN) != 0;
    how.noChildren = (flags & RDW_NOCHILDREN) != 0;
    how.validate = validate;
    // Without a change to make, the windows are only gathered for the erasing and painting now.
    const PixelRegion nothing;
    // InvalidateTree takes null as the whole window, so a call that changes nothing must pass an
    // empty region instead.
    const PixelRegion* const area = invalidate || validate ? (part ? &*part : nullptr) : &nothing;
    const auto windows = InvalidateTree(window, area, how);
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
        // A held lock refuses every window, the same one included, and leaves the last error
        // alone.
        if (lock.window)
            return FALSE;
        lock.window = found;
        return TRUE;
    }
    // LiftLock has released the table's lock by the time it returns, which InvalidateTree needs to
    // take for itself.
    const auto lifted = LiftLock();
    if (!lifted)
        return FALSE;
    TreeInvalidation how;
    how.erase = EraseRequest::Set;
    how.frame = lifted->frame;
    // The held pixels may come from any window inside the locked one, so WS_CLIPCHILDREN must not
    // stop the spread.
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
    // Only turning drawing off fills the list, so turning it on drops no requests. A null region
    // validates all that waits.
    for (const auto& [handle, queue] : tree)
        queue->Validate(handle, nullptr);
}
