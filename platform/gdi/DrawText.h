#pragma once
// Formatted text in a rectangle, in the font selected into a device context, clipped to the
// rectangle. Lines are broken by the layer itself at pango's line-break opportunities, so that what
// DT_CALCRECT answers is what drawing fills. The rules where callers could expect otherwise:
// - DT_WORDBREAK keeps a word longer than the line whole, on a line of its own, clipped at the
//   rectangle (or cut by an ellipsis flag); trailing white space of a line takes no room.
// - The ellipsis is the font's "...". DT_END_ELLIPSIS cuts a line that does not fit at the last
//   cluster that leaves room for it (with DT_WORDBREAK only the last line; earlier ones are clipped);
//   DT_WORD_ELLIPSIS cuts every line that does not fit at the end of the last whole word that does,
//   or like DT_END_ELLIPSIS when not even the first word does; DT_PATH_ELLIPSIS replaces the end of
//   the part before the last "\" or "/", keeping the last component whole.
// - DT_EXPANDTABS puts tab stops every 8 average character widths; without it a tab is pango's.
// - Without DT_NOPREFIX "&" underlines the character after it and "&&" is one "&".
// - DT_SINGLELINE draws line ends as spaces; without it each line end starts a new line.
// - DT_CALCRECT sets the rectangle's right to its left plus the widest line and its bottom to its
//   top plus the lines' height, drawing nothing; the lines are those that drawing would draw, so a
//   rectangle of width 0 should not ask for an ellipsis.
// - The text reads left to right unless DT_RTLREADING is set; the alignment flags are kept as given.
// Positions and sizes are in the context's pixels: the rectangle should be under MM_TEXT.

#include "platform/gdi/handles/GdiTypes.h"

inline constexpr UINT DT_TOP = 0x00000000;
inline constexpr UINT DT_LEFT = 0x00000000;
inline constexpr UINT DT_CENTER = 0x00000001;
inline constexpr UINT DT_RIGHT = 0x00000002;
inline constexpr UINT DT_VCENTER = 0x00000004;
inline constexpr UINT DT_BOTTOM = 0x00000008;
inline constexpr UINT DT_WORDBREAK = 0x00000010;
inline constexpr UINT DT_SINGLELINE = 0x00000020;
inline constexpr UINT DT_EXPANDTABS = 0x00000040;
inline constexpr UINT DT_CALCRECT = 0x00000400;
inline constexpr UINT DT_NOPREFIX = 0x00000800;
inline constexpr UINT DT_PATH_ELLIPSIS = 0x00004000;
inline constexpr UINT DT_END_ELLIPSIS = 0x00008000;
inline constexpr UINT DT_RTLREADING = 0x00020000;
inline constexpr UINT DT_WORD_ELLIPSIS = 0x00040000;

// The height of the text; with DT_VCENTER or DT_BOTTOM, from the rectangle's top to the text's
// bottom. 0 for a handle that is not a context or a null rectangle. A negative count reads the text
// up to its terminating null.
int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format);
