/*
 * Spreads an invalidation or validation down the window tree and has the windows reached paint on
 * request. InvalidateTree works in two phases: under the window table's lock, Reach records each
 * window with its share of the area; once the lock is released, the records go to the windows'
 * message queues. The handles it returns keep the tree's order, which UpdateTree relies on to
 * paint parents before the windows inside them.
 */
#include "platform/ui/painting/RepaintTree.h"

#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/messages/MessageQueue.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTable.h"
#include "platform/win/processes/Thread.h"

#include <memory>

namespace {

// What a window is to receive, copied so that it can be used without the table's lock; the shared
// pointer keeps the queue alive until then.
struct Reached {
    HWND window;
    std::shared_ptr<MessageQueue> queue;
    unsigned depth;
    PixelRegion area;  // in the window's client coordinates
    bool frame;
};

// area: in the window's coordinates (from its top-left corner).
void Reach(const Window& window, const PixelRegion& area, bool frame, const TreeInvalidation& how,
    std::vector<Reached>& reached)
{
    const RECT& client = window.ClientArea();
    PixelRegion inClient = area;
    // Windows inside show only within the client area, so the frame's part of the area is not
    // passed on to them.
    inClient.Intersect(client);
    PixelRegion own = inClient;
    own.Offset(-client.left, -client.top);
    reached.push_back(Reached{window.Handle(), window.Queue(), window.Depth(), std::move(own), frame});
    if (how.noChildren || (!how.allChildren && (window.Style() & WS_CLIPCHILDREN)))
        return;
    const auto& children = window.Children();
    // Children are listed from the top of the z-order, so the reverse walk puts lower siblings
    // first and higher ones paint after them.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        const Window& inside = **child;
        if ((inside.Style() & WS_VISIBLE) == 0 || inside.IsRedrawOff())
            continue;
        const RECT rect = inside.PlacedRect();
        PixelRegion childArea = inClient;
        // With the client area at (4, 20) in this window and the child placed at (10, 10) in it,
        // the shift is (-14, -30): the point (14, 30) becomes the child's corner.
        childArea.Offset(-(client.left + rect.left), -(client.top + rect.top));
        childArea.Intersect(RECT{0, 0, rect.right - rect.left, rect.bottom - rect.top});
        PixelRegion nonClient = childArea;
        nonClient.Subtract(inside.ClientArea());
        // A frame is repainted when the area touches it, or when frames are asked for and the area
        // touches the child at all; validating never asks for one.
        const bool frame = !how.validate && ((how.frame && !childArea.Empty()) || !nonClient.Empty());
        // A child is entered even with an empty area, so that UpdateTree can still paint what
        // waited in it before.
        Reach(inside, childArea, frame, how, reached);
    }
}

}  // namespace

std::optional<std::vector<HWND>> InvalidateTree(HWND handle, const PixelRegion* area, const TreeInvalidation& how)
{
    std::vector<Reached> reached;
    {
        const auto guard = WindowTable::Lock();
        const Window* const window = WindowTable::Find(guard, handle);
        if (!window) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return std::nullopt;
        }
        // A window that is hidden or not drawn gives an empty list, which is success; only a
        // window that is not found gives nothing.
        if ((how.hidden || window->IsShown()) && window->IsDrawn()) {
            const RECT& client = window->ClientArea();
            PixelRegion inWindow = area ? *area : PixelRegion(window->ClientRect());
            inWindow.Offset(client.left, client.top);
            Reach(*window, inWindow, how.frame, how, reached);
        }
    }
    std::vector<HWND> windows;
    windows.reserve(reached.size());
    const PixelRegion none;
    for (const Reached& each : reached) {
        if (how.validate)
            each.queue->Validate(each.window, &each.area);
        // Validating leaves erasing as it was unless it is dropped.
        const PixelRegion& added = how.validate ? none : each.area;
        // Clearing has to reach the queue even with an empty area, as it drops erasing that
        // already waits.
        if (!added.Empty() || each.frame || how.erase == EraseRequest::Clear)
            each.queue->Invalidate(each.window, each.depth, added, how.erase, each.frame);
        windows.push_back(each.window);
    }
    // The windows inside it erase when they paint, after it, so that none paints over their frames.
    if (how.eraseNow && !reached.empty() && reached.front().queue->ThreadId() == GetCurrentThreadId())
        EraseNow(reached.front().window);
    return windows;
}

void InvalidateInParent(HWND parent, const PixelRegion& area)
{
    TreeInvalidation how;
    how.erase = EraseRequest::Set;
    how.allChildren = true;
    how.eraseNow = true;
    InvalidateTree(parent, &area, how);
}

void UpdateTree(const std::vector<HWND>& windows, bool eraseNow, bool updateNow)
{
    // Each window finishes both steps before the next begins. The procedures run without the
    // table's lock and may destroy windows later in the list, which is why it holds handles and
    // not Window pointers.
    for (const HWND window : windows) {
        if (eraseNow)
            EraseNow(window);
        if (updateNow)
            UpdateWindow(window);
    }
}
