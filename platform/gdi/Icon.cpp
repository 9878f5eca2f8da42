/*
 * Keeps icons as unchanging images behind handles. Loading and copying each open a new handle,
 * which DestroyIcon ends; drawing looks the image up, settles its size and draws it scaled.
 * Lookups return shared pointers, so an image in use stays alive even if its handle is closed
 * meanwhile.
 */
#include "platform/gdi/Icon.h"

#include "platform/gdi/ImageDrawing.h"
#include "platform/gdi/ImageFormat.h"
#include "platform/gdi/ObjectHandles.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/win/Resources.h"

#include <span>

namespace {

ObjectHandles<const Icon, HICON>& IconHandles()
{
    // Never destroyed: icons may be ended by threads that outlive main.
    static auto* const handles = new ObjectHandles<const Icon, HICON>;
    return *handles;
}

// A window with a title bar, in the greys and the blue of the layer's frames.
PixelImage ApplicationPicture()
{
    const int size = GetSystemMetrics(SM_CXICON);
    PixelImage picture(size, size);
    for (int y = 3; y < size - 3; ++y) {
        for (int x = 2; x < size - 2; ++x) {
            // A frame one pixel wide; at a size of 32 it runs along columns 2 and 29 and rows 3
            // and 28, with the title in rows 4 to 8 inside it.
            const bool frame = x == 2 || x == size - 3 || y == 3 || y == size - 4;
            const bool title = y < 9;
            picture.At(x, y) = frame ? 0xFF404040 : title ? 0xFF2F5FA8 : 0xFFFFFFFF;
        }
    }
    return picture;
}

HICON LoadIconResource(LPCWSTR name)
{
    const auto image = DecodeImageResource(name, RT_ICON);
    // Null when no image could be decoded under that name.
    return image ? Icon::Open(ToPremultiplied(*image)) : nullptr;
}

}  // namespace

HICON Icon::Open(PixelImage pixels)
{
    return IconHandles().Open(std::make_shared<const Icon>(std::move(pixels)));
}

std::shared_ptr<const Icon> Icon::Find(HICON icon)
{
    return IconHandles().Find(icon);
}

HICON LoadIconW(HINSTANCE, LPCWSTR name)
{
    // A fresh handle for each call, so destroying one leaves the others valid.
    if (name == IDI_APPLICATION)
        return Icon::Open(ApplicationPicture());
    return LoadIconResource(name);
}

BOOL DestroyIcon(HICON icon)
{
    return IconHandles().Close(icon) ? TRUE : FALSE;
}

HICON CopyIcon(HICON icon)
{
    const auto found = Icon::Find(icon);
    // The new icon has its own copy of the pixels and outlives the one it came from.
    return found ? Icon::Open(found->Pixels()) : nullptr;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH flickerFree, UINT flags)
{
    const auto context = DeviceContext::Of(dc);
    const auto found = context ? Icon::Find(icon) : nullptr;
    if (!found)
        return FALSE;
    // At least one bit of DI_NORMAL is needed, and either one draws the whole image. A size of 0
    // is allowed and means the default chosen below.
    if (flickerFree || (flags & ~(DI_NORMAL | DI_DEFAULTSIZE)) != 0 || (flags & DI_NORMAL) == 0 || width < 0
        || height < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const PixelImage& pixels = found->Pixels();
    const bool systemSize = (flags & DI_DEFAULTSIZE) != 0;
    // Each side is settled by itself: for an icon of 48 by 48, a width of 16 and a height of 0
    // without DI_DEFAULTSIZE draw 16 by 48.
    const int drawnWidth = width > 0 ? width : systemSize ? GetSystemMetrics(SM_CXICON) : pixels.Width();
    const int drawnHeight = height > 0 ? height : systemSize ? GetSystemMetrics(SM_CYICON) : pixels.Height();
    DrawImageOver(*context, POINT{x, y}, ScaledImage(pixels, drawnWidth, drawnHeight), std::nullopt);
    return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon)
{
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}
