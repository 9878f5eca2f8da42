#pragma once
// What a device context keeps between calls, all of which SaveDC saves and RestoreDC puts back.

#include "platform/gdi/DcMapping.h"
#include "platform/gdi/DcPath.h"
#include "platform/gdi/handles/GdiTypes.h"
#include "platform/gdi/handles/HeldObject.h"
#include "platform/gdi/pixels/PixelRegion.h"

#include <optional>

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;

struct DcState {
    COLORREF background = RGB(255, 255, 255);
    COLORREF text = RGB(0, 0, 0);
    int backgroundMode = OPAQUE;
    int fillMode = ALTERNATE;
    POINT position;
    HeldObject pen;
    HeldObject brush;
    HeldObject palette;
    HeldObject font;
    UINT textAlign = 0;  // TA_ flags (TextOutput.h)
    HeldObject bitmap;  // memory contexts only
    DcMapping mapping;
    // What the application limits drawing to, in device pixels (mirrored already); none: nothing.
    std::optional<PixelRegion> clip;
    // From BeginPath until PathToRegion takes it.
    std::optional<DcPath> path;
};
