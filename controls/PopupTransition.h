#pragma once
#include <atomic>

// True while a drop-down or colour popup is being shown or hidden. The main frame ignores its
// activation and focus messages meanwhile, so that it keeps its active look while the popup takes
// and gives back the foreground. Written around showing and hiding on the popup's thread, read by
// the frames of every thread.
extern std::atomic<bool> g_bPopupTransition;
