#pragma once
// Paths: while one is open, MoveToEx, LineTo, Polyline and Polygon record figures instead of
// drawing. Each call fails for a handle that is not a device context.

#include "platform/gdi/handles/GdiTypes.h"

// Throws away a path recorded before.
BOOL BeginPath(HDC dc);
// FALSE when no path is open.
BOOL EndPath(HDC dc);
BOOL CloseFigure(HDC dc);
// The region of the ended path's figures, each closed, under the context's fill mode, in device
// units; the path is used up. Null when no ended path is there.
HRGN PathToRegion(HDC dc);
