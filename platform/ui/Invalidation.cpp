#include "platform/ui/Invalidation.h"

#include "platform/ui/MessageQueue.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/SendMessage.h"
#include "platform/ui/WindowMessages.h"
#include "platform/ui/WindowTable.h"

#include <algorithm>
#include <memory>

namespace {

// What invalidation needs of a window; no queue for a window that has gone.
struct PaintedWindow {
    std::shared_ptr<MessageQueue> queue;
    RECT client;
    bool shown = false;
};

PaintedWindow Find(HWND window)
{
    return WindowTable::WithWindow(window, PaintedWindow(), [](const Window& found) {
        return PaintedWindow{found.Queue(), found.ClientRect(), found.IsShown()};
    });
}

bool Covers(const RECT& outer, const RECT& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right
           && outer.bottom >= inner.bottom;
}

}  // namespace

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL /*erase*/)
{
    const PaintedWindow target = Find(window);
    if (!target.queue)
        return FALSE;
    RECT area = target.client;
    if (rect && !IntersectRect(&area, rect, &target.client))
        return TRUE;
    if (target.shown && !IsRectEmpty(&area))
        target.queue->Invalidate(window, area);
    return TRUE;
}

BOOL ValidateRect(HWND window, const RECT* rect)
{
    const auto queue = WindowTable::QueueOf(window);
    if (!queue)
        return FALSE;
    queue->Validate(window, rect);
    return TRUE;
}

BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL /*erase*/)
{
    const auto queue = WindowTable::QueueOf(window);
    if (!queue)
        return FALSE;
    const auto area = queue->UpdateArea(window);
    if (rect)
        *rect = area.value_or(RECT{});
    return area ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window)
{
    const auto queue = WindowTable::QueueOf(window);
    if (!queue)
        return FALSE;
    if (queue->UpdateArea(window))
        SendMessage(window, WM_PAINT, 0, 0);
    return TRUE;
}

void PaintRequests::Add(HWND window, const RECT& area)
{
    const auto request = std::ranges::find(m_requests, window, &std::pair<HWND, RECT>::first);
    if (request == m_requests.end())
        m_requests.emplace_back(window, area);
    else
        UnionRect(&request->second, &request->second, &area);
}

void PaintRequests::Remove(HWND window, const RECT* area)
{
    std::erase_if(m_requests, [&](const std::pair<HWND, RECT>& request) {
        return request.first == window && (!area || Covers(*area, request.second));
    });
}

std::optional<RECT> PaintRequests::Area(HWND window) const
{
    const auto request = std::ranges::find(m_requests, window, &std::pair<HWND, RECT>::first);
    return request == m_requests.end() ? std::nullopt : std::optional(request->second);
}

std::optional<HWND> PaintRequests::First(const MessageFilter& filter) const
{
    const auto request = std::ranges::find_if(
        m_requests, [&](const std::pair<HWND, RECT>& entry) { return filter.Takes(entry.first, WM_PAINT); });
    return request == m_requests.end() ? std::nullopt : std::optional(request->first);
}
