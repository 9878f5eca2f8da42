#pragma once

class CDC;
class CRect;

// The etched look of group boxes and statics: lines in the theme's frame colour with white ones
// beside them, so that they read as cut into the window. A rectangle is dark at its top and left and
// white at its bottom and right (two pixels high, a separator); a frame is such a rectangle with its
// mirror one pixel in.
void DrawEtchedRect(CDC& dc, const CRect& rect);
void DrawEtchedFrame(CDC& dc, CRect frame);
