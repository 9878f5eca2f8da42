#pragma once
// The engine benchmark's figures of the combinations search and the enrolment search
// (tools/engine/EngineSearchBench.cpp).

#include "tools/engine/EngineBenchFigure.h"

#include <cstdint>

class CVantorDoc;

namespace bench {

// For random double lessons of the planted timetable, as the combinations window searches them for a
// class: the time to the first combination and to 500 (or the end), with and without the enrolment
// option; and the longest wait of an edit for the document's write lock while a search runs.
void ReportCombinationsFigures(CVantorDoc& document, const EngineBenchRun& run, uint32_t seed);

// Every student asks for the language of his year, whose options lose their named students and take
// as many as they had: the enrolment of each student alone (median and slowest, and the students that
// reach their time limit), and of the whole school at once, with the requests left unmet beside those
// of the planted enrolment.
void ReportEnrolmentFigures(CVantorDoc& document, const EngineBenchRun& run);

}  // namespace bench
