#pragma once
// Solid fills of rectangles on a device context.

#include "platform/win/BaseTypes.h"

class CDC;

// Printing under Wine once needed a brush detour here; the program runs natively, so every context takes
// its ordinary solid fill, which makes the colour its background colour. Nothing happens without a
// context or a rectangle.
void FillSolidRectCompat(CDC* dc, const RECT* rect, COLORREF colour);
