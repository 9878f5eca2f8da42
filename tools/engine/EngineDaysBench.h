#pragma once
// The engine benchmark's figures of the engine's first building steps (tools/engine/EngineDaysBench.cpp).

#include "tools/engine/EngineBenchFigure.h"

struct CSchedFilter;
class CVantorDoc;

namespace bench {

// The school's first week and its days, as a view shows them.
void ShowFirstWeek(CVantorDoc& document, CSchedFilter& filter);

// An engine built for the school's week, as the solver pane builds one; then its days, time scales
// and slots built again, and its exclusive objects, each timed apart.
void ReportDaysFigures(CVantorDoc& document, const EngineBenchRun& run);

}  // namespace bench
