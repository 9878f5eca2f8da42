#pragma once
// Pixels of one context laid over another's through their alpha: the source's own, premultiplied, or
// one alpha for all of them, or both. A recording context records the blended pixels, which every
// player lays over the page as the call laid them.

#include "platform/gdi/handles/GdiTypes.h"

struct BLENDFUNCTION {
    BYTE BlendOp = 0;
    BYTE BlendFlags = 0;
    BYTE SourceConstantAlpha = 255;
    BYTE AlphaFormat = 0;
};

inline constexpr BYTE AC_SRC_OVER = 0x00;
// The source's pixels carry premultiplied alpha of their own.
inline constexpr BYTE AC_SRC_ALPHA = 0x01;

// AC_SRC_OVER, each destination pixel taking the source pixel under its centre; sizes must be
// positive. Where the source rectangle reaches past the source's pixels the destination stays as it
// was. A right-to-left layout of the destination mirrors the source's pixels.
BOOL AlphaBlend(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, int sourceWidth,
    int sourceHeight, BLENDFUNCTION blend);
