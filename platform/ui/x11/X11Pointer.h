#pragma once
// The pointer's events as mouse input (Input.h): buttons 1 to 3 pressed and released, the wheel's
// buttons 4 and 5 as turns of +120 and -120, and moves, at their points on the screen.

#include <xcb/xcb.h>

// False for an event that is not the pointer's.
bool PostPointerInput(const xcb_generic_event_t& event);
