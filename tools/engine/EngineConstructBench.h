#pragma once
// The engine benchmark's figures of the construction and the placement
// (tools/engine/EngineConstructBench.cpp).

#include "tools/engine/EngineBenchFigure.h"

class CVantorDoc;

namespace bench {

// The engine's whole construction on the document, loading its half-placed timetable, with its peak
// memory beyond the document's; the per-slot tables of one position enumerator on the
// largest group; and the complete combinations a second of random choices over that group.
void ReportConstructFigures(CVantorDoc& document, const EngineBenchRun& run);

}  // namespace bench
