#pragma once
// The engine model that the moves' and the construction's figures share
// (tools/engine/EngineMovesModel.cpp): an engine of the document's first week, built by the real
// constructor, with half of the planted timetable added by the cell operations into one move and
// stored in the groups slot by slot; and random additions over its grid.

#include "engine/AutoTimeSlot.h"
#include "tests/engine/TestEngineView.h"
#include "tools/engine/BenchSchool.h"

#include <vector>

class CAutoCellsDelAdd;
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
    BenchMovesModel(CVantorDoc& document, const BenchSchool& school);
    ~BenchMovesModel();
    BenchMovesModel(const BenchMovesModel&) = delete;
    BenchMovesModel& operator=(const BenchMovesModel&) = delete;

    // Random records at random slots of the week.
    std::vector<BenchAddition> PickAdditions(uint32_t seed) const;

    test::TestEngineView m_view;
    CAutoEngine* m_pEngine = nullptr;
    std::vector<CAutoIDInfo*> m_records;
    // The constructor's, and the loading's.
    double m_buildSeconds = 0;
    double m_loadSeconds = 0;
    int m_loadedLessons = 0;
    int m_loadStops = 0;
    int m_loadedSlots = 0;
    int m_removed = 0;

private:
    // The lesson as a block of the record (or its twin) of its length with its required rooms and
    // equipment, or lesson by lesson.
    void LoadLesson(CAutoCellsDelAdd& loading, const std::vector<CAutoIDInfo*>& records, const BenchSchool::Lesson& lesson);
};

}  // namespace bench
