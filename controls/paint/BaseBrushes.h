#pragma once
// The brushes of the base windows, made once for the process by the first main frame (and by
// tests): the theme's window, light and line colours (slots 1, 2 and 5) of the theme current then,
// and white for edits. The slot-1 brush is also the vocabulary's theme background brush. Null until
// they are made.

#include "platform/gdi/handles/GdiTypes.h"

// Later calls, from any thread, change nothing.
void CreateBaseBrushes();
HBRUSH GetWindowBrush();
HBRUSH GetWindowLightBrush();
HBRUSH GetLineBrush();
HBRUSH GetEditBrush();
