#pragma once
// Banded linear gradients on a plain device context, clipped to it: a rectangle in a direction
// (GrfxGradient.h: left to right, right to left, bottom to top), a rectangle through a list of
// colours, a region, the current path between two fractions of its width, and a rectangle split
// into two triangles. Each leaves the context's background colour and clip as they were.

#include "platform/win/BaseTypes.h"

class CDataColors;
class CDC;
class CRgn;

// Unless the context is printing, the rectangle is cut to its clip box across the direction only, so
// that each band stays where the whole rectangle puts it. The last colour used; 0 when nothing was
// drawn (an empty rectangle, or one outside the clip box).
COLORREF GradientFillRect(CDC* dc, int left, int top, int right, int bottom, COLORREF from, COLORREF to, int direction,
    int length);
COLORREF FillGradientRect(CDC* dc, int left, int top, int right, int bottom, COLORREF from, COLORREF to, int direction);
// Left to right through the colours, in segments as equal as whole pixels allow, the first ones a
// pixel wider; one colour fills the rectangle. Nothing for no colours or when not enabled.
void FillGradientColors(CDC* dc, int left, int top, int right, int bottom, const CDataColors* colours, bool enabled);
void FillGradientRegion(CDC* dc, CRgn* region, COLORREF from, COLORREF to, int direction);
// The context's current path, which this ends, from fromPercent to toPercent of its width.
void FillGradientPath(CDC* dc, COLORREF from, COLORREF to, int direction, int fromPercent, int toPercent);
// Down the diagonal from the top left: the lower triangle left to right, the upper bottom to top;
// otherwise down from the top right: the upper triangle right to left, the lower bottom to top.
void FillGradientTriangles(
    CDC* dc, int left, int top, int right, int bottom, COLORREF from, COLORREF to, bool diagonalDown);
