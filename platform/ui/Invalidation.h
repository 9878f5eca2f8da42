#pragma once
// Invalidation: a part of a window that must be painted again waits in the queue of the window's
// thread until it is validated; meanwhile the thread's retrievals give WM_PAINT for the window
// whenever nothing else waits. Only shown windows take paint requests. Areas are kept as their
// bounding rectangle; erasing belongs to the device context, which keeps its own request.

#include "platform/ui/MessageFilter.h"
#include "platform/ui/WindowTypes.h"

#include <optional>
#include <utility>
#include <vector>

// A null rectangle stands for the whole client area; the area is cut to the client area.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
// TRUE when a part of the window waits to be painted; the rectangle, when given, receives its
// bounds in client coordinates (all zero when nothing waits).
BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
// Sends WM_PAINT at once when a part of the window waits to be painted.
BOOL UpdateWindow(HWND window);

// The paint requests of a thread, kept by its message queue under the dispatcher lock, oldest
// first.
class PaintRequests {
public:
    void Add(HWND window, const RECT& area);
    // Validates the area (all of the window's when null). What is left of a rectangle is kept as
    // the rectangle, so a request goes only when its whole area is validated.
    void Remove(HWND window, const RECT* area);
    std::optional<RECT> Area(HWND window) const;
    // The window of the oldest request that the filter takes for WM_PAINT.
    std::optional<HWND> First(const MessageFilter& filter) const;
    bool Empty() const { return m_requests.empty(); }

private:
    std::vector<std::pair<HWND, RECT>> m_requests;
};
