#pragma once
// The hook that an up-down puts on its buddy: the buddy's Up and Down keys go to the up-down
// (WM_KEYDOWN), which steps when it has UDS_ARROWKEYS, instead of to the buddy; the rest goes on to
// the buddy's procedure. The hook comes off when the buddy is let go, unless a procedure put on the
// buddy after it still calls it: it then passes everything on until the buddy ends.

#include "platform/ui/WindowTypes.h"

void HookBuddy(HWND buddy, HWND upDown);
void UnhookBuddy(HWND buddy, HWND upDown);
