#pragma once
// Pictures with alpha drawn over what a context shows, as image lists and icons draw them: each pixel
// is laid over the one below by its alpha, so transparent pixels leave the context as it was. A
// right-to-left layout mirrors the picture as it mirrors a copied bitmap.

#include "platform/gdi/DeviceContext.h"

#include <optional>

// The premultiplied image with its top left at the logical point; over the background colour, when
// one is given, instead of over the context's pixels.
void DrawImageOver(DeviceContext& context, POINT logical, const PixelImage& image, std::optional<COLORREF> background);
// The image stretched to the size, each pixel taking the source pixel under its centre.
PixelImage ScaledImage(const PixelImage& image, int width, int height);
