#pragma once
// The colour mixing that the whole program paints with. Pure functions, safe on any thread.

#include "platform/win/BaseTypes.h"

// Moves each of red, green and blue from `from` toward `to` by the percentage, the step truncated toward
// zero; the top byte of a mixed colour is 0. A percentage of 0 or less gives `from`, of 100 or more `to`,
// each unchanged.
COLORREF BlendColor(COLORREF from, COLORREF to, int percent);
