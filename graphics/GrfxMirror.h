#pragma once
// Mirroring inside bounds, as the right-to-left layout of the program's painting needs it: across a
// vertical axis (horizontal), a point's x going to bounds.left + bounds.right - 1 - x, or across a
// horizontal one. Mirroring twice gives back what was mirrored.

#include "platform/win/BaseTypes.h"

RECT MirrorRectInBounds(const RECT& rect, const RECT& bounds, bool horizontal);
POINT MirrorPointInBounds(POINT point, const RECT& bounds, bool horizontal);
