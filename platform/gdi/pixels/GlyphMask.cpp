/*
 * Allocates one zeroed coverage byte per pixel, clamping both sizes before multiplying them.
 */
#include "platform/gdi/pixels/GlyphMask.h"

#include <algorithm>

GlyphMask::GlyphMask(int width, int height)
    : m_width(std::max(width, 0))
    , m_height(std::max(height, 0))
    , m_coverage(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height))
{
}
