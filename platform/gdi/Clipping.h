#pragma once
// What an application limits a device context's drawing to, on top of what the context may draw on
// anyway (the visible part of its window, a paint's update region, a memory context's bitmap).
// Regions given are in device units, which a right-to-left layout mirrors as it mirrors drawing;
// rectangles are logical. Each answers the kind of the clip that results (NULLREGION,
// SIMPLEREGION, COMPLEXREGION), or ERROR.

#include "platform/gdi/handles/GdiTypes.h"

// A copy of the region becomes the clip; a null region lifts it.
int SelectClipRgn(HDC dc, HRGN region);
// The clip combined with the region by an RGN_ mode, no clip standing for all the context may draw
// on; only RGN_COPY takes a null region, which lifts the clip.
int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
// The clip combined with the ended path's region (Paths.h), which is used up; FALSE without an
// ended path or for a mode that is not RGN_.
BOOL SelectClipPath(HDC dc, int mode);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
