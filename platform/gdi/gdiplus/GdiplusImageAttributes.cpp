#include "platform/gdi/gdiplus/GdiplusImageAttributes.h"

#include <algorithm>
#include <cmath>

namespace Gdiplus {

namespace {

bool ValidAdjustType(ColorAdjustType type)
{
    return type == ColorAdjustTypeDefault || type == ColorAdjustTypeBitmap;
}

// Red, green, blue and alpha, in the order of a colour matrix's rows.
constexpr int kMatrixChannelShifts[4] = {16, 8, 0, 24};

}  // namespace

Status ImageAttributes::SetColorMatrix(const ColorMatrix* matrix, ColorMatrixFlags flags, ColorAdjustType type)
{
    if (!matrix || flags != ColorMatrixFlagsDefault || !ValidAdjustType(type))
        return Keep(InvalidParameter);
    m_matrix = *matrix;
    return Ok;
}

Status ImageAttributes::ClearColorMatrix(ColorAdjustType type)
{
    if (!ValidAdjustType(type))
        return Keep(InvalidParameter);
    m_matrix.reset();
    return Ok;
}

Status ImageAttributes::SetColorKey(const Color& low, const Color& high, ColorAdjustType type)
{
    if (!ValidAdjustType(type))
        return Keep(InvalidParameter);
    m_key = Key{low.GetValue(), high.GetValue()};
    return Ok;
}

Status ImageAttributes::ClearColorKey(ColorAdjustType type)
{
    if (!ValidAdjustType(type))
        return Keep(InvalidParameter);
    m_key.reset();
    return Ok;
}

ARGB ImageAttributes::Adjusted(ARGB pixel) const
{
    if (m_key) {
        bool inside = true;
        for (int shift = 0; shift < 24; shift += 8) {
            const ARGB channel = (pixel >> shift) & 0xFF;
            inside = inside && channel >= ((m_key->low >> shift) & 0xFF) && channel <= ((m_key->high >> shift) & 0xFF);
        }
        if (inside)
            return 0;
    }
    if (!m_matrix)
        return pixel;
    double in[5];
    for (int i = 0; i < 4; ++i)
        in[i] = ((pixel >> kMatrixChannelShifts[i]) & 0xFF) / 255.0;
    in[4] = 1;
    ARGB out = 0;
    for (int column = 0; column < 4; ++column) {
        double value = 0;
        for (int row = 0; row < 5; ++row)
            value += in[row] * m_matrix->m[row][column];
        out |= static_cast<ARGB>(std::lround(std::clamp(value, 0.0, 1.0) * 255)) << kMatrixChannelShifts[column];
    }
    return out;
}

}  // namespace Gdiplus
