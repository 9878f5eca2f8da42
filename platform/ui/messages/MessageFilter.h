#pragma once
// Which messages a retrieval takes: those of one window (or of every window of the thread and the
// thread's own), in a range of message numbers (or all of them).

#include "platform/ui/WindowTypes.h"

struct MessageFilter {
    HWND window = nullptr;
    UINT first = 0;
    UINT last = 0;  // with first 0 too: every message; below first: none

    bool Takes(HWND target, UINT message) const
    {
        const bool inRange = (first == 0 && last == 0) || (message >= first && message <= last);
        return inRange && (!window || target == window);
    }
};
