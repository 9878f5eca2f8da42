#pragma once
// Dotted lines of tree lines and formatted text: every second pixel on the screen; on a printer every
// second dot of a hundredth of an inch, centred on the line, so that the line looks the same on paper.

#include "platform/mfc/DC.h"

// From the start to the end, both included, in either order.
void DrawDottedLineH(CDC* dc, int xFrom, int xTo, int y, COLORREF colour);
void DrawDottedLineV(CDC* dc, int yFrom, int yTo, int x, COLORREF colour);
