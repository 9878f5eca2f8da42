#pragma once
// Where a window's scroll bars (ScrollBars.h) lie in its frame, and the parts of each bar: two
// arrows, the track between them and the thumb in the track, whose length is the page's share of the
// range (at least SM_CYVTHUMB / SM_CXHTHUMB) and whose place is the position's share of the
// positions. A page that covers the range fills the track; a bar too short for its arrows has no
// track. The painting, the hit test and the tracking of presses all take the parts from here.

#include "platform/ui/scrolling/ScrollBarState.h"
#include "platform/ui/WindowTypes.h"

#include <optional>

// In window coordinates, from the window's top-left corner as the screen shows it.
struct ScrollBarFrame {
    // The horizontal bar leaves the corner square out.
    std::optional<RECT> horizontal;
    std::optional<RECT> vertical;
    std::optional<RECT> corner;
    ScrollBarState horizontalState;
    ScrollBarState verticalState;
    // A window that lays out right to left runs its horizontal bar from the right: its parts are
    // laid out in the mirror of the window, whose width this is.
    bool mirrored = false;
    LONG width = 0;
};

// The strips of the bars that show, inside the frame's inner rectangle (any coordinates).
ScrollBarFrame LayOutScrollBars(const RECT& inside, DWORD style, DWORD exStyle, const WindowScrollBars& bars);
// The inner rectangle without the strips.
RECT BesideScrollBars(const RECT& inside, const ScrollBarFrame& frame);
// The window's bars where it is now; nothing for a stale handle.
std::optional<ScrollBarFrame> ScrollBarFrameOf(HWND window);

// A scroll bar control's one bar over its client area, in client coordinates, with the state it
// keeps as its record's bar of its orientation; nothing for a stale handle.
struct ControlScrollBar {
    RECT bar;
    bool vertical;
    ScrollBarState state;
};
std::optional<ControlScrollBar> ScrollBarControlOf(HWND control);

// A rectangle or a point between the window's coordinates and those of its mirror.
RECT MirroredIn(LONG width, const RECT& rect);

enum class ScrollBarPart { None, FirstArrow, FirstPage, Thumb, SecondPage, SecondArrow };

// In the bar's own layout: the first arrow at the top or the left.
struct ScrollBarParts {
    RECT firstArrow;
    RECT secondArrow;
    RECT track;
    // Empty when the track holds no thumb.
    RECT thumb;
};

ScrollBarParts PartsOf(const RECT& bar, bool vertical, const ScrollBarState& state);
ScrollBarPart PartAt(const ScrollBarParts& parts, bool vertical, POINT point);
// The position that the thumb stands for when it starts there along the bar.
int TrackedPosition(const ScrollBarParts& parts, bool vertical, const ScrollBarState& state, int thumbStart);

// Which bar lies at a point in window coordinates, and the point in that bar's own layout.
struct ScrollBarHit {
    bool vertical;
    RECT bar;
    POINT point;
};
std::optional<ScrollBarHit> ScrollBarAt(const ScrollBarFrame& frame, POINT inWindow);
