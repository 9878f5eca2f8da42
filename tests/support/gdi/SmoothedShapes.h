#pragma once
// What the tests of recorded pages draw through GDI+ on a context: a translucent smoothed ellipse in
// its box, and a closed Bezier curve filled with a gradient from blue at its start to green at its end.

#include "platform/gdi/handles/GdiTypes.h"

#include <array>

void DrawSmoothedShapes(HDC dc, const RECT& ellipse, const std::array<POINT, 4>& curve);
