#pragma once
// Solid fills of rectangles on a device context. Until the GDI layer gives the program its device
// contexts, a drawing target supplies the one operation this needs.

#include "platform/win/BaseTypes.h"

class CSolidFillDC {
public:
    virtual ~CSolidFillDC() = default;
    virtual void FillSolidRect(const RECT& rect, COLORREF colour) = 0;
};

// Printing under Wine once needed a brush detour here; the program runs natively, so every target takes
// its ordinary solid fill. Nothing happens without a target or a rectangle.
void FillSolidRectCompat(CSolidFillDC* dc, const RECT* rect, COLORREF colour);
