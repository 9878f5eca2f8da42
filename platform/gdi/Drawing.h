#pragma once
// GDI's primitives over device contexts. Each fails (0 or FALSE) for a handle that is not a
// context, and draws nothing then. Shapes take their extent as [left, right) x [top, bottom),
// ordered when given the other way round; the selected pen outlines them inside that extent and
// the selected brush fills what is inside the outline. Lines use the current position.

#include "platform/gdi/handles/GdiTypes.h"

// Nonzero when the rectangle was filled (the hollow brush fills nothing); 0 for a handle that is not
// a device context or a brush. The brush may be a system colour's index + 1.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// SetBkColor and then FillRect in a solid brush of the colour, both recorded, with one look-up of the
// context and no brush made and deleted: the fills of a gradient's bands come by the hundred.
int FillSolidColour(HDC dc, const RECT* rect, COLORREF colour);
// A frame one pixel wide, inside the rectangle, in the brush.
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
// A dotted frame one pixel wide inside the rectangle, every second pixel inverted: drawn again, it
// is gone.
BOOL DrawFocusRect(HDC dc, const RECT* rect);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
// The part of the ellipse from the ray towards (x1, y1) counter-clockwise to the ray towards
// (x2, y2), both from the centre, with its two radii.
BOOL Pie(HDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
// Filled under the context's fill mode, outlined through every point and back to the first.
BOOL Polygon(HDC dc, const POINT* points, int count);
// Lines through the points; a one-pixel pen leaves out the last point.
BOOL Polyline(HDC dc, const POINT* points, int count);
// Cubic Bezier curves: from the first point, each through two control points to its end, which starts
// the next (count is 1 + 3 a curve); or from the current position, which the last end becomes (count
// is 3 a curve).
BOOL PolyBezier(HDC dc, const POINT* points, DWORD count);
BOOL PolyBezierTo(HDC dc, const POINT* points, DWORD count);
// The ended path (Paths.h) filled under the context's fill mode, outlined along each figure (a
// closed one back to its start), or both; the path is used up. FALSE without an ended path.
BOOL FillPath(HDC dc);
BOOL StrokePath(HDC dc);
BOOL StrokeAndFillPath(HDC dc);
// From the current position up to the point, which a one-pixel pen leaves out and which becomes
// the current position.
BOOL LineTo(HDC dc, int x, int y);
// The colour set, or CLR_INVALID outside the clip.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
BOOL SetPixelV(HDC dc, int x, int y, COLORREF colour);
// CLR_INVALID outside the clip.
COLORREF GetPixel(HDC dc, int x, int y);
