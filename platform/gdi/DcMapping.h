#pragma once
// How a device context turns logical coordinates into device pixels: the window's origin and
// extent onto the viewport's, then, in a right-to-left layout, device x mirrored to width - 1 - x.
// Points are rounded half up; a rectangle maps its corners and is put in order, so that a fill of
// it covers the same pixels as the points' rectangle would.

#include "platform/win/BaseTypes.h"

inline constexpr int MM_TEXT = 1;
inline constexpr int MM_ANISOTROPIC = 8;

inline constexpr DWORD LAYOUT_RTL = 0x00000001;
inline constexpr DWORD LAYOUT_BITMAPORIENTATIONPRESERVED = 0x00000008;

struct DcMapping {
    int mode = MM_TEXT;
    POINT windowOrigin;
    SIZE windowExtent{1, 1};
    POINT viewportOrigin;
    SIZE viewportExtent{1, 1};
    DWORD layout = 0;

    bool Mirrored() const { return (layout & LAYOUT_RTL) != 0; }
    bool PreservesBitmaps() const { return (layout & LAYOUT_BITMAPORIENTATIONPRESERVED) != 0; }

    // Before the mirror, which the context applies to whole pixels.
    POINT ToPage(POINT logical) const;
    POINT FromPage(POINT page) const;
    RECT ToPage(const RECT& logical) const;
    RECT FromPage(const RECT& page) const;
};
