#pragma once
// The installed font families, and which characters a font has glyphs for. A face of the stand-in
// table counts as installed, Trebuchet MS and Segoe UI not; normal runs add the system's families,
// tests (FontLibrary::UsePrivateFonts) only the table's. Coverage counts the stand-in and its
// fallbacks, which is what drawing uses, and not fontconfig's wider fallback.

#include "platform/gdi/Font.h"
#include "platform/gdi/TextMetrics.h"

inline constexpr DWORD RASTER_FONTTYPE = 0x0001;
inline constexpr DWORD DEVICE_FONTTYPE = 0x0002;
inline constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;

inline constexpr WORD GGI_MARK_NONEXISTING_GLYPHS = 0x0001;

inline constexpr int LF_FULLFACESIZE = 64;

struct ENUMLOGFONTEXW {
    LOGFONTW elfLogFont;
    WCHAR elfFullName[LF_FULLFACESIZE] = {};
    WCHAR elfStyle[LF_FACESIZE] = {};
    WCHAR elfScript[LF_FACESIZE] = {};
};

// Called once per family with its regular face's description (an ENUMLOGFONTEXW) and metrics at
// a character height of 12 pixels; the enumeration stops when it answers 0.
using FONTENUMPROCW = int (*)(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD type, LPARAM data);

// Of one family (its case ignored), or of every family for a null or empty face; answers the last
// answer of the callback, or 1 when it was never called.
int EnumFontFamiliesW(HDC dc, LPCWSTR face, FONTENUMPROCW callback, LPARAM data);
// As EnumFontFamiliesW, with the face of the description; every character set counts.
int EnumFontFamiliesExW(HDC dc, const LOGFONTW* font, FONTENUMPROCW callback, LPARAM data, DWORD flags);

// A glyph index for each character in the font selected into the context: nonzero when the face
// or its fallbacks have the character, otherwise 0xFFFF with GGI_MARK_NONEXISTING_GLYPHS and 0
// without. The characters' count, or GDI_ERROR.
DWORD GetGlyphIndicesW(HDC dc, LPCWSTR text, int count, WORD* glyphs, DWORD flags);
