#pragma once
// The engine benchmark's figures of the constraints' value memos (tools/engine/EngineMemoBench.cpp).

#include "tools/engine/EngineBenchFigure.h"

class CVantorDoc;

namespace bench {

class BenchSchool;

// The test kind's day memo built at 8, 12 and 20 periods; the walker's first 10,000 patterns over one
// and over three groups of that memo's trees; and a million scores of day and cell instances on the
// teachers' and classes' groups, filled with the planted timetable, with an empty move and with a
// delta of 20 slots, on one thread and on every core at once.
void ReportMemoFigures(CVantorDoc& document, const BenchSchool& school, const EngineBenchRun& run);

}  // namespace bench
