#pragma once
// A top-level window's shape on the display, bounding and input alike: its region (the whole window
// without one), less the pixels of its key colour when it is a layered window with one, so that the
// display shows what lies below there and the pointer reaches it. The keyed pixels are found in the
// window's image as it is presented. Without the SHAPE extension windows stay whole.

#include "platform/gdi/pixels/DrawingSurface.h"
#include "platform/gdi/pixels/PixelRegion.h"
#include "platform/ui/x11/X11Display.h"

#include <optional>

class X11WindowShape {
public:
    // On the display thread, all of it. The region (window coordinates) and the key colour, if any:
    // a new key looks at the whole image.
    void Set(const std::optional<PixelRegion>& region, std::optional<std::uint32_t> keyPixel,
        const DrawingSurface& surface);
    // The area of the image was presented: its keyed pixels are looked at again.
    void Presented(const RECT& area, const DrawingSurface& surface);
    // Gives the window the shape, when it is not the one it has.
    void Write(const X11Display& display, xcb_window_t window);

private:
    std::optional<PixelRegion> Shape(SIZE size) const;

    std::optional<PixelRegion> m_region;
    std::optional<std::uint32_t> m_keyPixel;  // the key's pixel without alpha
    PixelRegion m_keyed;
    SIZE m_size{};
    bool m_written = false;
    std::optional<PixelRegion> m_shape;  // as last written
};
