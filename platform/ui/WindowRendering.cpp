#include "platform/ui/WindowRendering.h"

#include "platform/ui/BackEnd.h"
#include "platform/ui/Invalidation.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/WindowTable.h"

#include <memory>
#include <vector>

namespace {

struct Part {
    HWND window;
    std::shared_ptr<MessageQueue> queue;
    RECT client;
};

void CollectPaintOrder(const Window& window, std::vector<Part>& parts)
{
    parts.push_back(Part{window.Handle(), window.Queue(), window.ClientRect()});
    const auto& children = window.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if ((*child)->Style() & WS_VISIBLE)
            CollectPaintOrder(**child, parts);
    }
}

}  // namespace

std::optional<PixelImage> RenderWindow(HWND window)
{
    std::vector<Part> parts;
    HWND root = nullptr;
    RECT area;
    {
        const auto guard = WindowTable::Lock();
        const Window* const found = WindowTable::Find(guard, window);
        if (!found) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return std::nullopt;
        }
        CollectPaintOrder(*found, parts);
        const Window& topLevel = found->Root();
        root = topLevel.Handle();
        area = found->ScreenRect();
        const POINT origin = topLevel.ClientOrigin();
        OffsetRect(&area, -origin.x, -origin.y);
    }
    for (const Part& part : parts)
        part.queue->Invalidate(part.window, part.client);
    for (const Part& part : parts)
        UpdateWindow(part.window);
    const auto surface = BackEnd::Current().Surface(root);
    if (!surface) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return std::nullopt;
    }
    return surface->Copy(area);
}
