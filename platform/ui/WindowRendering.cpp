#include "platform/ui/WindowRendering.h"

#include "platform/gdi/DeviceContext.h"

#include "platform/ui/BackEnd.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/RepaintTree.h"
#include "platform/ui/WindowTable.h"
#include "platform/win/ErrorCodes.h"

std::optional<PixelImage> RenderWindow(HWND window)
{
    TreeInvalidation how;
    how.erase = EraseRequest::Set;
    how.frame = true;
    how.allChildren = true;
    how.hidden = true;
    const auto windows = InvalidateTree(window, nullptr, how);
    if (!windows)
        return std::nullopt;
    UpdateTree(*windows, false, true);

    HWND root = nullptr;
    RECT area;
    {
        const auto guard = WindowTable::Lock();
        const Window* const found = WindowTable::Find(guard, window);
        if (!found) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return std::nullopt;
        }
        const Window& topLevel = found->Root();
        root = topLevel.Handle();
        area = found->ScreenRect();
        const POINT origin = topLevel.WindowOrigin();
        OffsetRect(&area, -origin.x, -origin.y);
    }
    const auto surface = BackEnd::Current().Surface(root);
    if (!surface) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return std::nullopt;
    }
    return surface->Copy(area);
}

BOOL PrintWindow(HWND window, HDC dc, UINT flags)
{
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return FALSE;
    if (flags != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto image = RenderWindow(window);
    if (!image)
        return FALSE;
    context->Copy(PixelRegion(RECT{0, 0, image->Width(), image->Height()}), *image, POINT{});
    return TRUE;
}
