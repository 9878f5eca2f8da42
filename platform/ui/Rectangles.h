#pragma once
// Rectangle arithmetic. A rectangle holds the points from its left and top edges up to, not
// including, its right and bottom edges; one whose right is not past its left (or bottom past its
// top) holds none and is empty.

#include "platform/win/BaseTypes.h"

BOOL IsRectEmpty(const RECT* rect);
// The same four edges.
BOOL EqualRect(const RECT* first, const RECT* second);
BOOL PtInRect(const RECT* rect, POINT point);
BOOL OffsetRect(LPRECT rect, int dx, int dy);

// Both give an empty rectangle (all zero) and FALSE when the result holds no point; the union
// leaves empty rectangles out.
BOOL IntersectRect(LPRECT result, const RECT* first, const RECT* second);
BOOL UnionRect(LPRECT result, const RECT* first, const RECT* second);
