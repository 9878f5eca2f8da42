#pragma once
// The arrow of the program's drop buttons: three one-pixel chevron strokes about the button's middle,
// one pixel above its centre, so that fields, pickers and combos open alike.

#include "platform/win/BaseTypes.h"

class CGrfxDC;

void DrawDropChevron(CGrfxDC& dc, const RECT& button, COLORREF colour);
