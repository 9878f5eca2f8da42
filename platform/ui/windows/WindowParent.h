#pragma once
// Moving a window into another parent, of any thread: it keeps its thread, its procedure and its
// rectangle, which is then in the new parent's client coordinates, and goes to the top of the new
// parent's children.

#include "platform/ui/WindowTypes.h"

// Answers the parent before (null for a window that was top-level), null with the last error set
// when it fails: ERROR_INVALID_PARAMETER for a parent that is the window or inside it. A null parent
// makes the window top-level (the back end hears of it). Where the window was and where it is now
// are painted again.
HWND SetParent(HWND window, HWND parent);
