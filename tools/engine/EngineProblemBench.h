#pragma once
// The engine benchmark's figures of the best-first search (tools/engine/EngineProblemBench.cpp).

#include "tools/engine/EngineBenchFigure.h"

class CVantorDoc;

namespace bench {

// The five worst problems of the half-placed timetable, each searched by 1, 2 and every worker of the
// affinity mask on one queue until a move lowers the total score, the search runs out or 60 seconds
// pass: the time, the moves evaluated a second (in all and per worker), the workers' share of time
// waiting for the queue's lock and their share busy on a processor, the known keys with their memory,
// and the peak memory; the same for the five worst of the kinds other than scheduling; and, as a run
// goes, problems searched one after the other for 10 seconds, the worst first, each solution applied,
// by 1, 2 and every worker. A worker count above 0 searches with that many alone.
void ReportProblemFigures(CVantorDoc& document, const EngineBenchRun& run, int workers);

}  // namespace bench
