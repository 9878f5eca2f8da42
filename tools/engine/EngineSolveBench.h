#pragma once
// The engine benchmark's headline figures (tools/engine/EngineSolveBench.cpp): "Solve All" of every
// problem from the document's timetable through the engine's real run, on this thread as the
// document's user-interface thread with a main window of its own.

#include "tools/engine/EngineBenchFigure.h"

#include <string>

class CVantorDoc;

namespace bench {

class BenchSchool;

// Per worker count (1, 2, the processors of the affinity mask, and the engine's default where it
// differs): the time to the first complete timetable without hard violations, with and without the
// run's pauses between stages; the moves evaluated a second; the peak memory; the violations left
// then and at the end (60 seconds later, or after 10 minutes in all); what the second queue's seeds
// cost; the problems solved and pending per stage; and once a second the run's own text. Each run's
// write-back is undone, so that the next starts from the same timetable. With a worker count, that
// count alone.
void ReportSolveFigures(CVantorDoc& document, const EngineBenchRun& run, int onlyWorkers);
// What the engine makes of the document's timetable as it stands: the hard and soft parts of the
// score summed over every instance, the cells it could not keep, and the hard violations by kind. On
// the planted timetable, the cost that a solve's end is held against, and the proof that a timetable
// without hard violation exists.
void ReportPlantedFigures(CVantorDoc& document, const EngineBenchRun& run);
// The run's own search of one problem after another, each in the budget given, its move
// applied or the problem left out, for ten seconds: the time a solved problem takes (the search, both
// queues' seeds, the workers' start and end, the move applied), the processor time of this thread and
// the page faults per problem, what the second queue's seeds cost, and a hash of the moves in order,
// which one worker makes the same on most runs (a search near its budget may end either way). The
// timetable that each failed problem was searched on is written as a file of the school, the path's
// start followed by the workers and the problem's instance, for a test to start from.
void ReportSolveProblemFigures(CVantorDoc& document, const EngineBenchRun& run, int onlyWorkers, int budget,
                               const BenchSchool& school, const std::string& failedPathStart);

}  // namespace bench
