#pragma once
// The solver pane's Ignore over the Constraints tab: the instances of the list's selected value
// cells, each under its online variant, are ignored at their current violation score, or no longer
// ignored when that score is no more than the one they are ignored at; all in one undo step.

#include "platform/win/BaseTypes.h"

class CVantorBarConstraints;

// False, changing nothing, when no selected cell is bound to an instance.
bool ToggleIgnoredConstraints(CVantorBarConstraints& pane, const RECT& rect);
