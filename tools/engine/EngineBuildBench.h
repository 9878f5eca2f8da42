#pragma once
// The engine benchmark's figures of the engine's building steps (tools/engine/EngineBuildBench.cpp).

#include "tools/engine/EngineBenchFigure.h"

namespace bench {

// The sixteen compiled kinds and the scheduling kind, each with its memo, built together on five days
// of 8, 12 and 20 periods (as many lesson times), with their seconds and peak memory.
void ReportBuildFigures(const EngineBenchRun& run);

}  // namespace bench
