#pragma once
// Drawing that places device pixels itself, one by one.

#include "platform/gdi/DeviceContext.h"

// draw(pixel, x, y) for each pixel of the device rectangle that the context may change, x and y
// counted from the rectangle's top left. Nothing without a surface.
template <class Draw>
void DrawDeviceRect(DeviceContext& context, const RECT& device, const Draw& draw)
{
    context.DrawDevicePixels([&](PixelImage& image, POINT origin, const PixelRegion& clip) {
        PixelRegion area(device);
        area.Offset(origin.x, origin.y);
        area.Intersect(clip);
        for (const RECT& part : area.Rects()) {
            for (LONG y = part.top; y < part.bottom; ++y) {
                for (LONG x = part.left; x < part.right; ++x)
                    draw(image.At(x, y), x - origin.x - device.left, y - origin.y - device.top);
            }
        }
    });
}
