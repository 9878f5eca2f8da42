#pragma once
// How an image's pixels are changed as they are drawn: a colour key that makes a range of colours
// transparent, then a colour matrix over the straight channels, clamped.

#include "platform/gdi/gdiplus/GdiplusTypes.h"

#include <optional>

namespace Gdiplus {

class ImageAttributes : public StatusKeeper {
public:
    ImageAttributes* Clone() const { return new ImageAttributes(*this); }

    Status SetColorMatrix(const ColorMatrix* matrix, ColorMatrixFlags flags = ColorMatrixFlagsDefault,
        ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearColorMatrix(ColorAdjustType type = ColorAdjustTypeDefault);
    // Pixels whose red, green and blue each lie between the two keys' become transparent.
    Status SetColorKey(const Color& low, const Color& high, ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearColorKey(ColorAdjustType type = ColorAdjustTypeDefault);

    // The straight pixel as drawing takes it.
    ARGB Adjusted(ARGB pixel) const;
    bool ChangesNothing() const { return !m_matrix && !m_key; }

private:
    struct Key {
        ARGB low;
        ARGB high;
    };
    std::optional<ColorMatrix> m_matrix;
    std::optional<Key> m_key;
};

}  // namespace Gdiplus
