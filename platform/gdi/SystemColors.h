#pragma once
// The system colours that the layer knows: the faces, highlights and shadows of buttons and frames,
// in the layer's own neutral greys. Each has a stock brush.

#include "platform/gdi/GdiTypes.h"

inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;

// 0 for another index.
DWORD GetSysColor(int index);
// A stock brush of the colour; null for another index.
HBRUSH GetSysColorBrush(int index);
