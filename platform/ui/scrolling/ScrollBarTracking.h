#pragma once
// DefWindowProc's WM_NCLBUTTONDOWN (and WM_NCLBUTTONDBLCLK) on a scroll bar: the bar takes the capture
// until the left button comes up. A press on an arrow or a page area sends its SB_LINE* or SB_PAGE*
// code at once, again after 400 ms and then every 70 ms on the message clock while the mouse stays
// over that part; a press on the thumb drags it, sending SB_THUMBTRACK with the track position
// (GetScrollInfo's SIF_TRACKPOS) at each move that changes it and SB_THUMBPOSITION at the release.
// SB_ENDSCROLL follows every press. The messages carry a null lParam; in a window that lays out right
// to left the horizontal bar's directions are mirrored with it. The loop takes its messages as
// GetMessage does, keeping the mouse and keys to itself; a lost capture or WM_QUIT ends it. A held
// arrow is drawn pressed in while the mouse is over it.

#include "platform/ui/scrolling/ScrollBarLayout.h"
#include "platform/ui/WindowTypes.h"

#include <optional>

// hit: HTHSCROLL or HTVSCROLL; screen: where the button went down.
void TrackScrollBar(HWND window, LRESULT hit, POINT screen);
// A press on a scroll bar control (controls/ScrollBar.h), tracked the same way: the control holds
// the capture and its parent is told, with the control's handle in lParam.
void TrackScrollBarControl(HWND control, POINT screen);

struct HeldScrollBarPart {
    bool vertical;
    ScrollBarPart part;
};

// The arrow of the window's bars that the calling thread holds pressed, the mouse over it.
std::optional<HeldScrollBarPart> HeldScrollBarPartOf(HWND window);
