#pragma once
// The engine model that the moves' and the construction's figures share
// (tools/engine/EngineMovesModel.cpp): an engine of the document's first week, built by the real
// constructor, which loads the document's half-placed timetable; and random additions over its grid.

#include "engine/time/AutoTimeSlot.h"
#include "tests/engine/TestEngineView.h"

#include <vector>

class CAutoEngine;
class CAutoIDInfo;
class CVantorDoc;

namespace bench {

// A power of two, more than the calls' choices of any size need.
inline constexpr int kPicks = 1 << 14;

// A record and a slot of the grid to add it at.
struct BenchAddition {
    CAutoIDInfo* record = nullptr;
    CAutoTimeSlot slot;
};

// The engine of the document's first week, with half of the planted timetable in its groups.
class BenchMovesModel {
public:
    // The engine is null when the document refused the automatic mode.
    explicit BenchMovesModel(CVantorDoc& document);
    ~BenchMovesModel();
    BenchMovesModel(const BenchMovesModel&) = delete;
    BenchMovesModel& operator=(const BenchMovesModel&) = delete;

    // Random records at random slots of the week.
    std::vector<BenchAddition> PickAdditions(uint32_t seed) const;

    test::TestEngineView m_view;
    CAutoEngine* m_pEngine = nullptr;
    std::vector<CAutoIDInfo*> m_records;
    // The whole constructor's, loading included, and the loading's alone.
    double m_buildSeconds = 0;
    double m_loadSeconds = 0;
    // Periods of lessons in the groups, and the texts of the cells and objects the model refused.
    int m_loadedLessons = 0;
    int m_contradictions = 0;
};

}  // namespace bench
