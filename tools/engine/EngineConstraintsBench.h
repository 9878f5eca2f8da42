#pragma once
// The engine benchmark's figures of the document's constraints (tools/engine/EngineConstraintsBench.cpp).

#include "tools/engine/EngineBenchFigure.h"

class CVantorDoc;

namespace bench {

// Every instance of the file's "constraints" part read again and its values validated, with the heap
// the instances take; then a step of 1,000 changed values written as the other users get it and read.
void ReportConstraintFigures(CVantorDoc& document, const EngineBenchRun& run);

}  // namespace bench
