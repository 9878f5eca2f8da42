/*
 * Guards one image with one mutex, which each method here holds for its whole body; results go out
 * by value, so callers keep no reference into the guarded pixels.
 */
#include "platform/gdi/pixels/DrawingSurface.h"

#include <utility>

DrawingSurface::DrawingSurface(int width, int height)
    : m_image(width, height)
{
}

DrawingSurface::DrawingSurface(PixelImage image)
    : m_image(std::move(image))
{
}

void DrawingSurface::Resize(int width, int height)
{
    const std::lock_guard guard(m_lock);
    // An unchanged size skips the reallocation, leaving the pixel storage in place.
    if (width != m_image.Width() || height != m_image.Height())
        m_image = m_image.Copy(RECT{0, 0, width, height});
}

SIZE DrawingSurface::Size() const
{
    const std::lock_guard guard(m_lock);
    return SIZE{m_image.Width(), m_image.Height()};
}

PixelImage DrawingSurface::Copy(const RECT& rect) const
{
    const std::lock_guard guard(m_lock);
    return m_image.Copy(rect);
}
