#include "platform/ui/messages/PaintRequests.h"

#include "platform/ui/messages/WindowMessages.h"

#include <algorithm>
#include <utility>

void PaintRequests::Add(HWND window, unsigned depth, const PixelRegion& area, EraseRequest erase, bool frame)
{
    auto request = Of(window);
    if (request == m_requests.end()) {
        if (area.Empty() && !frame)
            return;
        request = m_requests.insert(m_requests.end(), Request{window, depth, UpdateState()});
    }
    UpdateState& state = request->state;
    state.area.Unite(area);
    state.frame = state.frame || frame;
    if (erase != EraseRequest::Keep)
        state.erase = erase == EraseRequest::Set && !state.area.Empty();
}

bool PaintRequests::Validate(HWND window, const PixelRegion* area)
{
    const auto request = Of(window);
    if (request == m_requests.end())
        return false;
    if (!area) {
        const bool frame = request->state.frame;
        m_requests.erase(request);
        return frame;
    }
    request->state.area.Subtract(*area);
    RemoveWhenDone(request);
    return false;
}

UpdateState PaintRequests::Take(HWND window, bool whole)
{
    const auto request = Of(window);
    if (request == m_requests.end())
        return UpdateState();
    UpdateState& state = request->state;
    UpdateState taken;
    taken.erase = std::exchange(state.erase, false);
    taken.frame = std::exchange(state.frame, false);
    taken.area = whole ? std::exchange(state.area, PixelRegion()) : state.area;
    RemoveWhenDone(request);
    return taken;
}

std::optional<RECT> PaintRequests::Box(HWND window) const
{
    const auto request = std::ranges::find(m_requests, window, &Request::window);
    return request == m_requests.end() ? std::nullopt : std::optional(request->state.area.Box());
}

std::optional<HWND> PaintRequests::First(const MessageFilter& filter) const
{
    const Request* first = nullptr;
    for (const Request& request : m_requests) {
        if (filter.Takes(request.window, WM_PAINT) && (!first || request.depth < first->depth))
            first = &request;
    }
    return first ? std::optional(first->window) : std::nullopt;
}

std::vector<PaintRequests::Request>::iterator PaintRequests::Of(HWND window)
{
    return std::ranges::find(m_requests, window, &Request::window);
}

void PaintRequests::RemoveWhenDone(std::vector<Request>::iterator request)
{
    if (request->state.area.Empty()) {
        request->state.erase = false;
        if (!request->state.frame)
            m_requests.erase(request);
    }
}
