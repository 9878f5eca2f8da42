/*
 * Connects the window calls to the update state kept by the queue of the window's thread.
 * Rectangles pass through InClientLayout on the way in and again on the way out, so the queue
 * holds unmirrored areas. Invalidating goes through the window tree; the other calls ask the queue
 * directly and answer FALSE for a window that has none.
 */
#include "platform/ui/painting/Invalidation.h"

#include "platform/gdi/pixels/PixelRegion.h"
#include "platform/ui/messages/MessageQueue.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/painting/RepaintTree.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowTable.h"

#include <memory>
#include <optional>

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase)
{
    TreeInvalidation how;
    how.erase = erase ? EraseRequest::Set : EraseRequest::Keep;
    // Null and empty differ: a null rectangle passes a null area, meaning everything, while an
    // empty rectangle passes an area with nothing in it.
    const PixelRegion area = rect ? PixelRegion(InClientLayout(window, *rect)) : PixelRegion();
    return InvalidateTree(window, rect ? &area : nullptr, how) ? TRUE : FALSE;
}

BOOL ValidateRect(HWND window, const RECT* rect)
{
    const auto queue = WindowTable::QueueOf(window);
    if (!queue)
        return FALSE;
    const std::optional<PixelRegion> area =
        rect ? std::optional(PixelRegion(InClientLayout(window, *rect))) : std::nullopt;
    if (queue->Validate(window, area ? &*area : nullptr))
        PaintFrame(window);
    return TRUE;
}

BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL /*erase*/)
{
    const auto queue = WindowTable::QueueOf(window);
    if (!queue)
        return FALSE;
    const RECT box = queue->UpdateBox(window).value_or(RECT{});
    if (IsRectEmpty(&box)) {
        if (rect)
            *rect = RECT{};
        return FALSE;
    }
    if (rect)
        *rect = InClientLayout(window, box);
    return TRUE;
}

BOOL UpdateWindow(HWND window)
{
    const auto queue = WindowTable::QueueOf(window);
    if (!queue)
        return FALSE;
    // Tests that a box exists, not that it has a size: a frame waiting alone gives an empty box,
    // which is enough to send WM_PAINT here but makes GetUpdateRect answer FALSE.
    if (queue->UpdateBox(window))
        SendMessage(window, WM_PAINT, 0, 0);
    return TRUE;
}
