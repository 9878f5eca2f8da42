#pragma once
// Mode "feasible" of tools/bench-view: the feasible cells of a held lesson on the generated school.

#include "platform/mfc/values/String.h"

// A lesson of one teacher held in that teacher's week and in a tab of ten teachers, until the first
// band and every band is painted, beside the conflict store's evaluations of the same pairs alone; a
// burst of 20 requests in 100 ms; and pointer moves over the tab of all 60 groups while the thread
// works there, beside the same moves without it. 0 when the figures were printed.
int RunFeasibleCellsBench(const CString& path);
