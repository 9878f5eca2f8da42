/*
 * Decodes a bitmap resource to straight pixels, recolours them if a map is given, and
 * premultiplies them on the way into a new bitmap handle. Recolouring comes first because the map
 * is matched against straight colours.
 */
#include "platform/gdi/images/BitmapResource.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/images/ImageFormat.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/Resources.h"

#include <optional>
#include <span>

namespace {

HBITMAP BitmapOf(const ArgbImage& image)
{
    return Bitmap::Open(ToPremultiplied(image));
}

}  // namespace

HBITMAP LoadBitmapW(HINSTANCE, LPCWSTR name)
{
    const auto image = DecodeImageResource(name, RT_BITMAP);
    return image ? BitmapOf(*image) : nullptr;
}

HBITMAP CreateMappedBitmap(HINSTANCE, INT_PTR id, UINT flags, LPCOLORMAP colourMap, int count)
{
    // A count of 0 needs no map and leaves the picture unchanged.
    if (flags != 0 || count < 0 || (count > 0 && !colourMap)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto image = DecodeImageResource(reinterpret_cast<LPCWSTR>(id), RT_BITMAP);
    if (!image)
        return nullptr;
    const std::span<const COLORMAP> map(colourMap, static_cast<std::size_t>(count));
    for (std::uint32_t& pixel : image->pixels) {
        if (pixel >> 24 != 0xFF)
            continue;
        const COLORREF colour = ColourOfPixel(pixel);
        // The first entry for a colour wins, and a replaced colour is not looked up again.
        for (const COLORMAP& entry : map) {
            if (entry.from == colour) {
                pixel = OpaquePixel(entry.to);
                // Stopping here lets a map of red to blue and blue to red swap the two.
                break;
            }
        }
    }
    return BitmapOf(*image);
}
