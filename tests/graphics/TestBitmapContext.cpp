/*
 * Joins a bitmap in memory, a GDI+ graphics object on it and a context without a device, so that
 * tests can read back what the context paints.
 */
#include "tests/graphics/TestBitmapContext.h"

TestBitmapContext::TestBitmapContext(int width, int height)
    : bitmap(width, height)
    , graphics(&bitmap)
    , context(nullptr, false, nullptr, RECT{0, 0, width, height}, 0)
{
    context.SetGraphics(&graphics);
}

TestBitmapContext::~TestBitmapContext()
{
    // Runs before the members are destroyed, so the context lets go of the graphics object while
    // it still exists.
    context.RestoreGraphics(nullptr);
}

int TestBitmapContext::Painted() const
{
    int count = 0;
    for (const std::uint32_t pixel : bitmap.Pixels().pixels)
        count += pixel != 0;
    return count;
}
