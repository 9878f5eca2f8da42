#pragma once
// The stock objects: made once for the process and never deleted.

#include "platform/gdi/handles/GdiTypes.h"

inline constexpr int WHITE_BRUSH = 0;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEFAULT_GUI_FONT = 17;
// DEFAULT_PALETTE is in Palette.h.

// Null for an index that names none of them.
HGDIOBJ GetStockObject(int index);
