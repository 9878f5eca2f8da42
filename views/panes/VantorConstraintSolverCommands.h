#pragma once
// The solver pane's Ignore and Solve over the Constraints tab, each on the instances of the list's
// selected value cells under their online variants. Ignore ignores each at its current violation
// score, or no longer when that score is no more than the one it is ignored at, all in one undo step;
// Solve makes the engine's instances of them the run's only targets.

#include "platform/win/BaseTypes.h"

class CAutoConstraints;
class CVantorBarConstraints;

// Each false, changing nothing, when no selected cell is bound to an instance.
bool ToggleIgnoredConstraints(CVantorBarConstraints& pane, const RECT& rect);
bool TargetSelectedConstraints(CVantorBarConstraints& pane, CAutoConstraints& engine);
