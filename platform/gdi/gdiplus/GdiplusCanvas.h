#pragma once
// What a Graphics draws on: a device context's pixels, from the context's origin and within its clip
// but never mirrored, or an image's straight pixels. Each drawing runs on premultiplied pixels: a
// context's own where its clip leaves the drawn area whole, otherwise a copy of the pixels it may
// change, which is written back: to a context within its clip, to an image only where the drawing
// changed a pixel, so that the pixels it leaves keep their exact straight values. Shapes drawn on an
// image in a brush are blended on straight values from their coverage.

#include "platform/gdi/handles/GdiTypes.h"
#include "platform/gdi/gdiplus/GdiplusTypes.h"

#include <functional>
#include <memory>
#include <optional>

class DeviceContext;
using cairo_t = struct _cairo;
using cairo_pattern_t = struct _cairo_pattern;

namespace Gdiplus {

class Image;
class RowReach;

class Canvas {
public:
    virtual ~Canvas() = default;

    // What a drawing paints with: the straight colour at each pixel of the canvas, or one colour
    // everywhere, which spares asking pixel by pixel, or, where given, the same colours as cairo's
    // source in the canvas's coordinates, for a canvas that blends premultiplied pixels.
    struct Source {
        std::function<ARGB(int x, int y)> straightAt;
        std::optional<ARGB> uniform;
        cairo_pattern_t* pattern = nullptr;
        // How far across each row the drawn shape may reach, where known.
        const RowReach* reach = nullptr;
        bool copy = false;  // replaces what is under it rather than drawing over it
    };

    // Runs paint with cairo's user space on the canvas's own coordinates; only pixels inside the
    // bounds, in those coordinates, may change.
    virtual void Paint(const RECT& bounds, const std::function<void(cairo_t*)>& paint) = 0;
    // As Paint, with paint drawing shapes in the source: an image canvas takes only their coverage
    // and blends the straight colours itself, so that faint pixels keep their colour.
    virtual void Paint(const RECT& bounds, const Source& source, const std::function<void(cairo_t*)>& paint) = 0;
    // Where the canvas has pixels, in its own coordinates.
    virtual RECT Extent() const = 0;

    // Null for a handle that is not a device context.
    static std::unique_ptr<Canvas> OnDc(HDC dc);
    static std::unique_ptr<Canvas> OnImage(Image& image);
};

}  // namespace Gdiplus
