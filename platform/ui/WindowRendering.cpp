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
    std::optional<PixelRegion> shape;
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
        if (found->IsTopLevel())
            shape = found->Shape();
        const POINT origin = topLevel.WindowOrigin();
        OffsetRect(&area, -origin.x, -origin.y);
    }
    const auto surface = BackEnd::Current().Surface(root);
    if (!surface) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return std::nullopt;
    }
    PixelImage image = surface->Copy(area);
    if (shape) {
        // Outside its region a top-level window shows what lies below it.
        PixelRegion outside(RECT{0, 0, image.Width(), image.Height()});
        outside.Subtract(*shape);
        for (const RECT& part : outside.Rects()) {
            for (int y = part.top; y < part.bottom; ++y) {
                for (int x = part.left; x < part.right; ++x)
                    image.At(x, y) = 0;
            }
        }
    }
    return image;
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
