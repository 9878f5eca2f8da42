/*
 * Measures what single reads of a group cost, by making many calls through TimeCalls against an
 * empty move and against a delta that has a parent. The slots and groups to read come from tables
 * filled beforehand, and the moves are filled before the threads start and then only read, so the
 * threads can share them all. Goals are kept per call and multiplied by the number of calls when a
 * figure is printed.
 */
#include "tools/engine/EngineGroupsBench.h"

#include "engine/AutoCellsDelAdd.h"
#include "engine/AutoEngine.h"
#include "engine/AutoGroup.h"
#include "tools/engine/EngineGroupsModel.h"

#include <algorithm>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace bench {
namespace {

constexpr int kParentSlots = 50;
constexpr int kDeltaSlots = 20;
// A power of two, larger than the groups of L.
constexpr int kChoices = 1 << 14;
constexpr double kIsOccupiedSeconds = 10e-9;
constexpr double kIsOccupiedDeltaSeconds = 100e-9;
constexpr double kPatternSeconds = 200e-9;
// Added for each slot of the delta: 200 ns + 20 * 50 ns makes a goal of 1,200 ns for one pattern
// read through it.
constexpr double kPatternPerSlotSeconds = 50e-9;

}  // namespace

void ReportGroupsFigures(CVantorDoc& document, const BenchSchool& school, const EngineBenchRun& run)
{
    const BenchGroupsModel model(document, school);
    if (!model.m_pEngine)
        return;
    const CAutoEngine* engine = model.m_pEngine;
    const size_t groups = model.m_list.size();
    const std::string counts = "groups " + std::to_string(groups) + " records " + std::to_string(model.m_records.size()) +
                               " bytes/group " + std::to_string(model.m_bytesPerGroup) + " calls " +
                               std::to_string(kGroupCalls);
    // The million calls of each thread, beside the goal of a million calls.
    const auto report = [&counts](const char* name, const EngineBenchRun& threads, const BenchCallTimes& times,
                                  double goal) {
        PrintCallsFigure(name, threads, times, counts, goal * kGroupCalls);
    };

    CAutoCellsDelAdd empty(nullptr);
    CAutoCellsDelAdd parent(nullptr);
    model.FillDelta(parent, kParentSlots, 3);
    // Declared after its parent, so it is destroyed first and its pointer to the parent holds
    // throughout.
    CAutoCellsDelAdd delta(&parent);
    model.FillDelta(delta, kDeltaSlots, 0);
    const int lessons = engine->GetLessonsPerDay();
    const int dayCount = engine->GetDayCount();
    // The calls' slots and groups, worked out before the clock starts: the divisions that pick them
    // would cost as much as the reads they time.
    std::vector<CAutoTimeSlot> slots(kChoices);
    std::vector<const CAutoGroup*> chosen(kChoices);
    for (int i = 0; i < kChoices; ++i) {
        // Runs through the lessons of a day, then through the days, and starts over. With 8
        // lessons and 5 days, i = 19 gives lesson 3 of day 2.
        slots[static_cast<size_t>(i)] = CAutoTimeSlot(i % lessons, i / lessons % dayCount, 0);
        chosen[static_cast<size_t>(i)] = model.m_list[static_cast<size_t>(i * 31) % groups];
    }
    // The mask stands in for a division and works only because kChoices is a power of two: call
    // 16,384 reads entry 0 again.
    const auto slotOf = [&slots](int i) { return slots[static_cast<size_t>(i) & (kChoices - 1)]; };
    const auto groupOf = [&chosen](int i) { return chosen[static_cast<size_t>(i) & (kChoices - 1)]; };

    // hardware_concurrency may return 0 when the count is unknown, and the maximum then leaves one
    // worker. With a single core both rounds run alike.
    const int cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    for (const int workers : {1, cores}) {
        const EngineBenchRun threads{run.size, workers};
        for (const auto& [name, move, goal] :
             {std::tuple{"groups-is-occupied", &empty, kIsOccupiedSeconds},
              std::tuple{"groups-is-occupied-delta", &delta, kIsOccupiedDeltaSeconds}}) {
            // An ordinary variable for the lambda to capture, since C++17 doesn't let a lambda
            // capture a structured binding. It also makes the move const for the threads.
            const CAutoCellsDelAdd* read = move;
            report(name, threads, TimeCalls(workers, [&](int i) { return groupOf(i)->IsOccupied(slotOf(i), read); }),
                   goal);
        }
        for (const auto& [name, move, goal] :
             {std::tuple{"groups-lesson-pattern", &empty, kPatternSeconds},
              std::tuple{"groups-lesson-pattern-delta", &delta, kPatternSeconds + kDeltaSlots * kPatternPerSlotSeconds}}) {
            const CAutoCellsDelAdd* read = move;
            report(name, threads, TimeCalls(workers, [&](int i) {
                       CAutoPattern pattern(engine);
                       groupOf(i)->BuildLessonPattern(pattern, read, 0);
                   }),
                   goal);
            // The lookup of the slot's present cells and the making of an empty result map are
            // part of each timed call. A slot without cells passes null.
            const BenchCallTimes cells = TimeCalls(workers, [&](int i) {
                const CAutoGroup* group = groupOf(i);
                const CAutoTimeSlot slot = slotOf(i);
                const CAutoSlotCell* current = group->m_cells.FindSlot(slot);
                CAutoMapIDCellEx out;
                group->CollectCellsAt(slot, current ? &current->m_cells : nullptr, out, read);
            });
            // The move's address tells the two rounds apart, and the goal is the one used for the
            // pattern.
            report(read == &empty ? "groups-cells-at" : "groups-cells-at-delta", threads, cells, goal);
        }
    }
}

}  // namespace bench
