#pragma once
// What kind of window another control's window is, by its class.

#include "platform/ui/WindowTypes.h"

// Whether the window is of the system's edit class (class names compare without case).
bool IsEditWindow(HWND window);
