#pragma once
// The z-order of top-level windows comes in two bands: the WS_EX_TOPMOST windows above all the
// others. Within its band a window stays above the windows that own it, and the windows it owns in
// its band move with it, staying right above it in their order.

#include <cstddef>
#include <vector>

class Window;

// Puts the top-level window at the place among the other top-level windows (the desktop's children
// but itself; 0 the top) nearest to wanted that its band and its owners allow. The window may be
// attached to the desktop already or not yet. Answers the windows it owns that went with it.
std::vector<Window*> StackTopLevel(Window& desktop, Window& window, std::size_t wanted);
