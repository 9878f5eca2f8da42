#pragma once
// Batches of window moves applied together: the moves are kept as they are deferred and applied in
// that order by EndDeferWindowPos, each window placed once, so that a row of controls is laid out
// without the in-between states showing. A window deferred twice gets the later position and size
// where the later move gives them.

#include "platform/ui/windows/WindowGeometry.h"

struct HDWP__;
using HDWP = HDWP__*;

// Room for that many moves is made at once; more may be deferred.
HDWP BeginDeferWindowPos(int expected);
// The batch (the same handle); null, with the batch dropped, for a window that has gone or flags
// that SetWindowPos refuses.
HDWP DeferWindowPos(HDWP batch, HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
// FALSE when a move failed; the moves after it are still made.
BOOL EndDeferWindowPos(HDWP batch);
