#pragma once
// Text output and measuring in the font selected into a device context. Each fails (FALSE, 0 or
// GDI_ERROR) for a handle that is not a context. Text reads left to right unless TA_RTLREADING is
// set, whatever its characters; the order of bidirectional runs and the shaping are pango's.
// Advances are the hinted whole-pixel advances of the text's clusters.

#include "platform/gdi/handles/GdiTypes.h"

inline constexpr UINT TA_NOUPDATECP = 0;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;
inline constexpr UINT TA_RTLREADING = 256;

inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;

// The alignment before; GDI_ERROR without a context.
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);

// The text's box, as wide as its advance and as high as the font's cell, placed at the reference
// point by the alignment and turned about it by the font's escapement. An opaque background mode
// fills the box first.
BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
// As TextOutW; ETO_OPAQUE fills the rectangle with the background colour first, ETO_CLIPPED keeps
// the text inside it. The rectangle may be null without either. The text keeps the font's own
// advances: advances given are read only by a metafile context, which records them.
BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* advances);
// As ExtTextOutW, each character's cluster placed by the advances (one for each character, in
// logical units) when they are given, as a metafile's text is played.
BOOL ExtTextOutWithAdvances(
    HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* advances);

// The advance of the text along its baseline, whatever the font's angle, and the font's cell height.
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size);
// As GetTextExtentPoint32W; with a fit count, how many characters, ending at a cluster boundary, fit
// in the maximum extent; with advances, the advance of the text up to and including each character,
// a cluster's characters all counting the whole cluster.
BOOL GetTextExtentExPointW(HDC dc, LPCWSTR text, int count, int maxExtent, LPINT fit, LPINT advances, LPSIZE size);
