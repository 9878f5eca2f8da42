/*
 * Passes the fill on to the context when both pointers are set.
 */
#include "foundation/color/SolidFill.h"

#include "platform/mfc/DC.h"

void FillSolidRectCompat(CDC* dc, const RECT* rect, COLORREF colour)
{
    if (dc != nullptr && rect != nullptr)
        dc->FillSolidRect(rect, colour);
}
