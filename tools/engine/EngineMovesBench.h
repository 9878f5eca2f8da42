#pragma once
// The engine benchmark's figures of the moves and their cell operations
// (tools/engine/EngineMovesBench.cpp).

#include "tools/engine/EngineBenchFigure.h"

class CVantorDoc;

namespace bench {

// An engine built for the school's week, which loads the half of the planted timetable that the
// document holds, and the loading once more on its own; then
// random single-lesson additions with conflict checks into fresh moves and into a choice delta over a
// move of 50 changes, copies of moves of 10, 100 and 1,000 changes with a choice applied, and the
// identity texts of those moves, on one thread and on every core at once.
void ReportMovesFigures(CVantorDoc& document, const EngineBenchRun& run);

}  // namespace bench
