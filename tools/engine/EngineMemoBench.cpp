/*
 * Times the constraints' value memos in two stages. The first needs no document: for each of three
 * day widths it builds a kind with its memo, counts the trees' nodes and walks patterns over trees
 * borrowed from that memo. The second takes the groups' model, lays a day instance and a cell
 * instance on each group of people, recomputes them once, and then has the workers call
 * ComputeScore on these shared instances. Setup stays outside the timed calls, and the second
 * stage prints nothing when the model has no engine.
 */
#include "tools/engine/EngineMemoBench.h"

#include "engine/patterns/AutoBitTreeWalker.h"
#include "engine/AutoCellsDelAdd.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoConstraints.h"
#include "engine/AutoEngine.h"
#include "engine/AutoGroup.h"
#include "engine/constraints/InstanceValues.h"
#include "tests/engine/TestConstraintKinds.h"
#include "tests/engine/TestSlotGrid.h"
#include "tools/engine/EngineGroupsModel.h"

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace bench {
namespace {

constexpr int kMemoDays = 5;
constexpr int kWalkedPatterns = 10000;
constexpr int kScoreDeltaSlots = 20;
// The build goals are for a whole memo: a millisecond at 8 periods, a second at 12 and 20. The
// goals below are for one pattern or one call and are multiplied by the number done.
constexpr double kWideMemoSeconds = 1.0;
constexpr double kNarrowMemoSeconds = 1e-3;
constexpr double kWalkPatternSeconds = 1e-6;
constexpr double kScoreSeconds = 1e-6;
constexpr double kScoreDeltaSeconds = 3e-6;

// The trees' nodes and their bytes.
std::pair<long, long> CountNodes(const CAutoConstraint& kind)
{
    // Both sums start at zero, since the pair's default constructor value-initializes its members.
    std::pair<long, long> nodes;
    for (const auto& [value, byKey] : kind.GetValueMemo()) {
        for (const auto& [key, tree] : byKey) {
            nodes.first += tree->GetNodeCount();
            nodes.second += static_cast<long>(tree->GetBytes());
        }
    }
    return nodes;
}

// The trees of the values from first to last, those the memo has.
std::vector<const CAutoBitTree*> TreesOf(const CAutoConstraint& kind, int first, int last)
{
    // Values without a tree are skipped, so the list can be shorter than the range. The pointers
    // are borrowed from the kind, which must outlive any walker that holds them.
    std::vector<const CAutoBitTree*> trees;
    for (int value = first; value <= last; ++value) {
        if (const CAutoBitTree* tree = kind.FindTree(value, -1))
            trees.push_back(tree);
    }
    return trees;
}

// Up to 10,000 patterns nearest first from the empty day; the patterns given.
int WalkPatterns(const CAutoConstraint& kind, CAutoBitTreeWalker& walker)
{
    uint32_t value = 0;
    int count = 1;
    int found = 0;
    // The count is tested first, so no pattern past the limit is asked for. The walk ends early
    // when there is no next value, and the result is then below 10,000.
    while (found < kWalkedPatterns && kind.FindNextValue(walker, value, 0, count))
        ++found;
    return found;
}

void ReportMemos(const EngineBenchRun& run)
{
    const test::TestRunControl control;
    for (const int periods : {8, 12, 20}) {
        const test::TestSlotGrid grid(std::vector<int>(kMemoDays, periods));
        // The peak is the whole process's, so the difference shows only growth beyond what was
        // reached before. The widths go upwards for the same reason: a narrow memo built after a
        // wide one could hide beneath its peak.
        const long before = PeakResidentMegabytes();
        std::unique_ptr<test::TestLessonsPerDayKind> kind;
        // The pointer is declared outside the timed lambda, so the memo survives for the count and
        // the walks, and its destruction is not timed.
        const double seconds = SecondsOf([&] { kind = std::make_unique<test::TestLessonsPerDayKind>(&grid); });
        const long peak = PeakResidentMegabytes() - before;
        const std::string width = "width " + std::to_string(periods);
        const auto [nodes, bytes] = CountNodes(*kind);
        // The shift gives whole megabytes rounded down, so a memo smaller than one prints 0.
        PrintFigure("memo-build", run, seconds,
                    width + " nodes " + std::to_string(nodes) + " memo-MB " + std::to_string(bytes >> 20) +
                        " building-peak-MB " + std::to_string(peak),
                    periods <= 8 ? kNarrowMemoSeconds : kWideMemoSeconds);

        // One group: every day of two to half the periods; three: also every day of one to three
        // quarters of them, and every day at all.
        for (const int groups : {1, 3}) {
            CAutoBitTreeWalker walker(&control, periods, -1);
            // At 12 periods the first group takes the values 2 to 6, the second 1 to 9 and the
            // third 0 to 12.
            walker.AddGroup(CAutoBitTreeGroup::kMatch, TreesOf(*kind, 2, periods / 2));
            if (groups == 3) {
                walker.AddGroup(CAutoBitTreeGroup::kMatch, TreesOf(*kind, 1, periods * 3 / 4));
                walker.AddGroup(CAutoBitTreeGroup::kMatch, TreesOf(*kind, 0, periods));
            }
            int found = 0;
            const double walked = SecondsOf([&] { found = WalkPatterns(*kind, walker); });
            // The goal follows the patterns really found: 2,500 of them would be allowed 2.5 ms,
            // not the 10 ms of a full walk.
            PrintFigure(groups == 1 ? "memo-walk-1" : "memo-walk-3", run, walked,
                        width + " patterns " + std::to_string(found), kWalkPatternSeconds * found);
        }
    }
}

}  // namespace

void ReportMemoFigures(CVantorDoc& document, const BenchSchool& school, const EngineBenchRun& run)
{
    ReportMemos(run);

    const BenchGroupsModel model(document, school);
    if (!model.m_pEngine)
        return;
    // The instances' set goes after the groups.
    CAutoConstraints set;
    CAutoConstraint* perDay = set.AddConstraint(std::make_unique<test::TestLessonsPerDayKind>(model.m_pEngine));
    CAutoConstraint* cells = set.AddConstraint(std::make_unique<test::TestOccupancyKind>(model.m_pEngine, 9));
    std::vector<const CAutoConstraintInstance*> dayInstances;
    std::vector<const CAutoConstraintInstance*> cellInstances;
    for (CAutoGroup* group : model.m_people) {
        // Both kinds get an instance on the same group, so the two lists have equal lengths and
        // the day and cell figures cover the same groups.
        for (CAutoConstraint* kind : {perDay, cells}) {
            CAutoConstraintInstance* instance = set.GetOrCreateInstance(kind, group, nullptr, 0);
            instance->AddValues(-1, CInstanceValues(L"1", kind == perDay ? L"4" : L"20", L"2-3"));
            // Recomputed here, before any timing, so that the figures cover ComputeScore on
            // instances already set up.
            instance->Recompute();
            (kind == perDay ? dayInstances : cellInstances).push_back(instance);
        }
    }

    // Neither delta has a parent move. Both are filled before the threads start and are then read
    // by all the workers together.
    CAutoCellsDelAdd empty(nullptr);
    CAutoCellsDelAdd delta(nullptr);
    model.FillDelta(delta, kScoreDeltaSlots, 0);
    const std::string counts = "instances " + std::to_string(dayInstances.size()) + " problems " +
                               std::to_string(set.GetProblems().GetCount()) + " calls " + std::to_string(kGroupCalls);
    // hardware_concurrency may return 0 when the number is unknown; at least one worker is then
    // used.
    const int cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    for (const int workers : {1, cores}) {
        const EngineBenchRun threads{run.size, workers};
        // Each row is a figure's name, its instances, the move they are scored against and the
        // goal for one call. Times a million calls, the goals become 1 s with the empty move and 3
        // s with the delta.
        for (const auto& [name, instances, move, goal] :
             {std::tuple{"memo-score-day", &dayInstances, &empty, kScoreSeconds},
              std::tuple{"memo-score-day-delta", &dayInstances, &delta, kScoreDeltaSeconds},
              std::tuple{"memo-score-cells", &cellInstances, &empty, kScoreSeconds},
              std::tuple{"memo-score-cells-delta", &cellInstances, &delta, kScoreDeltaSeconds}}) {
            const std::vector<const CAutoConstraintInstance*>& list = *instances;
            const CAutoCellsDelAdd* read = move;
            // TimeCalls adds the worker's number to the index, so the workers start at
            // neighbouring instances, and the remainder leads each of them round the whole list
            // again and again.
            PrintCallsFigure(name, threads, TimeCalls(workers, [&](int i) {
                                 return list[static_cast<size_t>(i) % list.size()]->ComputeScore(read);
                             }),
                             counts, goal * kGroupCalls);
        }
    }
}

}  // namespace bench
