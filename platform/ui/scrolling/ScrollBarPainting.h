#pragma once
// DefWindowProc's WM_NCPAINT draws the window's scroll bars (ScrollBars.h) with the frame: arrows
// (DrawFrameControl), the track in the scroll bar's colour and the thumb as a button's face; a bar
// with nothing to scroll has greyed arrows. Drawn in the window's context, which mirrors a window that
// lays out right to left, so that its frame is the mirror of the same window laid out left to right.

#include "platform/gdi/handles/GdiTypes.h"
#include "platform/ui/scrolling/ScrollBarLayout.h"
#include "platform/ui/WindowTypes.h"

#include <optional>

void PaintScrollBars(HWND window, HDC windowDc);
// One bar in its own layout, as a scroll bar control draws itself; held: the arrow pressed in.
void PaintScrollBar(HDC dc, const RECT& bar, bool vertical, const ScrollBarState& state, std::optional<ScrollBarPart> held);
