#pragma once
// The handles of GDI objects. Like window handles they are 32-bit values, an index and a generation
// in the process's table of GDI objects (GdiHandleTable.h), never dereferenced. The kinds are
// distinct types; HGDIOBJ takes any of them.

#include "platform/win/BaseTypes.h"

using HGDIOBJ = HANDLE;
struct HDC__;
using HDC = HDC__*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HPEN__;
using HPEN = HPEN__*;
struct HBITMAP__;
using HBITMAP = HBITMAP__*;
struct HPALETTE__;
using HPALETTE = HPALETTE__*;
struct HRGN__;
using HRGN = HRGN__*;

// What a clip region is made of (GetClipBox).
inline constexpr int ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

// The colour that calls answer when they fail.
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// The pixel, opaque, that GDI writes for a colour; the top byte of the colour is not looked at.
constexpr std::uint32_t OpaquePixel(COLORREF colour)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(colour)) << 16)
           | (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

// The colour of a pixel, its alpha left out.
constexpr COLORREF ColourOfPixel(std::uint32_t pixel)
{
    return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel));
}

// What calls that answer a count or a handle answer when they fail.
inline constexpr UINT GDI_ERROR = 0xFFFFFFFF;
