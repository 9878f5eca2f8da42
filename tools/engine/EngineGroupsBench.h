#pragma once
// The engine benchmark's figures of the engine's groups (tools/engine/EngineGroupsBench.cpp).

#include "tools/engine/EngineBenchFigure.h"

class CVantorDoc;

namespace bench {

class BenchSchool;

// Groups made from the school's activities (one per activity, one per teacher, class and room),
// filled with the planted timetable; then a million calls each of IsOccupied, BuildLessonPattern and
// CollectCellsAt with an empty move and with a delta of 20 slots over a parent of 50, on one thread
// and on every core at once.
void ReportGroupsFigures(CVantorDoc& document, const BenchSchool& school, const EngineBenchRun& run);

}  // namespace bench
