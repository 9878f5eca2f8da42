/*
 * A pen owns what paints it: a brush passed in is cloned and a colour becomes a solid brush.
 * Copying and Painter dereference m_brush unchecked, so each constructor must fill it.
 */
#include "platform/gdi/gdiplus/GdiplusPen.h"

namespace Gdiplus {

Pen::Pen(const Color& color, REAL width)
    : m_brush(std::make_unique<SolidBrush>(color))
    , m_width(width)
{
}

Pen::Pen(const Brush* brush, REAL width)
    : m_brush(brush ? brush->Clone() : new SolidBrush(Color()))
    , m_width(width)
{
    // The pen then paints in the default colour, opaque black.
    if (!brush)
        Keep(InvalidParameter);
}

Pen::Pen(const Pen& other)
    : StatusKeeper(other)
    , m_brush(other.m_brush->Clone())
    , m_width(other.m_width)
{
}

Status Pen::SetWidth(REAL width)
{
    m_width = width;
    return Ok;
}

Status Pen::SetColor(const Color& color)
{
    m_brush = std::make_unique<SolidBrush>(color);
    return Ok;
}

Status Pen::SetBrush(const Brush* brush)
{
    if (!brush)
        return Keep(InvalidParameter);
    m_brush.reset(brush->Clone());
    return Ok;
}

}  // namespace Gdiplus
