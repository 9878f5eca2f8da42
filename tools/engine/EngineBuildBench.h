#pragma once
// The engine benchmark's figures of the engine's building steps (tools/engine/EngineBuildBench.cpp).

#include "tools/engine/EngineBenchFigure.h"

class CVantorDoc;

namespace bench {

// An engine built for the school's first week, with the seconds, the peak memory and the page faults
// of its records, its resource groups and its neighbourhoods (with the subject conflicts), each from
// the moment the step shows its line; the model's memory beyond the document's. Then the sixteen
// compiled kinds and the scheduling kind, each with its memo, built together on five days of 8, 12
// and 20 periods (as many lesson times).
void ReportBuildFigures(CVantorDoc& document, const EngineBenchRun& run);

}  // namespace bench
