#pragma once
// The graphics layer's answer to the locked windows of the foundation (UtilLockedWindows): their
// drawing switched with the redraw guard's counting, and their progress pie.

#include "platform/ui/WindowTypes.h"

// Half the indicator's side for the "FontSize" option: 14 pixels, 1 more for each 5 percent above
// 100, rounded up to even.
int LockedWindowIndicatorHalfSize(int fontSizePercent);
// Over the window's centre, on its parent, drawn over what the screen shows there: a pie from twelve
// o'clock of the percentage in the theme's link colour on its window colour, or when falling what is
// left of it in the window colour on the link colour.
void PaintLockedWindowProgress(HWND window, int percent, bool falling);
// Off without locking window updates; on with the redraw-all flag.
void SwitchLockedWindowRedraw(HWND window, bool on, bool redrawAll);
