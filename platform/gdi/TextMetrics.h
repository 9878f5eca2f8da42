#pragma once
// The metrics of the font selected into a device context, in pixels. Height, ascent and descent
// come from the face's own Windows metrics (the OS/2 winAscent and winDescent), as on Windows, so that
// line heights and baselines do not depend on the stand-in's typographic metrics.

#include "platform/gdi/handles/GdiTypes.h"

inline constexpr BYTE TMPF_FIXED_PITCH = 0x01;  // set for a face whose pitch is variable
inline constexpr BYTE TMPF_VECTOR = 0x02;
inline constexpr BYTE TMPF_TRUETYPE = 0x04;

struct TEXTMETRICW {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    LONG tmOverhang = 0;
    LONG tmDigitizedAspectX = 96;
    LONG tmDigitizedAspectY = 96;
    WCHAR tmFirstChar = 0x20;
    WCHAR tmLastChar = 0xFFFC;
    WCHAR tmDefaultChar = 0x1F;
    WCHAR tmBreakChar = 0x20;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
};
using TEXTMETRIC = TEXTMETRICW;
using LPTEXTMETRICW = TEXTMETRICW*;
using LPTEXTMETRIC = TEXTMETRICW*;

// FALSE for a handle that is not a device context or a null buffer.
BOOL GetTextMetricsW(HDC dc, LPTEXTMETRICW metrics);
