#pragma once
// Whether the back end shows windows on a display, and why not.

#include "platform/mfc/values/String.h"

bool IsDisplayShown();
// Why the back end shows no windows: asked to, DISPLAY not set or empty, or its display unreachable.
CString NoDisplayReason();
