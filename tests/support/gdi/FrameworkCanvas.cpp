/*
 * Attaches dc to the base's context, and detaches it before the base destructor deletes that
 * context.
 */
#include "tests/support/gdi/FrameworkCanvas.h"

FrameworkCanvas::FrameworkCanvas(int width, int height)
    : MemoryCanvas(width, height)
{
    dc.Attach(Dc());
}

FrameworkCanvas::~FrameworkCanvas()
{
    dc.Detach();
}
