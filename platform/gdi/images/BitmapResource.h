#pragma once
// Bitmaps decoded from the program's bitmap resources (RT_BITMAP under their ids or names), stored as
// BMP or PNG files. They become 32-bit bitmaps; a PNG keeps its alpha.

#include "platform/gdi/handles/GdiTypes.h"

struct COLORMAP {
    COLORREF from = 0;
    COLORREF to = 0;
};
using LPCOLORMAP = COLORMAP*;

// The instance is not looked at: the program is one module. Null with FindResource's error when there
// is no such resource, with ERROR_INVALID_DATA when its bytes are no picture the layer reads.
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
// The bitmap of the resource id with each opaque pixel of a listed colour given that colour's
// replacement; every other pixel, alpha included, stays. Flags other than 0 are refused
// (ERROR_INVALID_PARAMETER), and so is a count without a map: the layer maps no colours by default.
HBITMAP CreateMappedBitmap(HINSTANCE instance, INT_PTR id, UINT flags, LPCOLORMAP colourMap, int count);
