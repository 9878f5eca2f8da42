#include "foundation/color/SolidFill.h"

void FillSolidRectCompat(CSolidFillDC* dc, const RECT* rect, COLORREF colour)
{
    if (dc != nullptr && rect != nullptr)
        dc->FillSolidRect(*rect, colour);
}
