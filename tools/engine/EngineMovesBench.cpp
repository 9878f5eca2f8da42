/*
 * Times the moves' operations on an engine loaded with the half-placed timetable. Random picks are
 * drawn first, and from them come one base move and three sized moves, each of these with a
 * one-lesson choice over it. The timed calls then build and drop their own moves, choices or
 * texts, while the workers share the prepared ones as sources. The pass with one worker must come
 * first, because the pass on every core divides by its rates. The prepared moves are released at
 * the end, while the model and its engine still exist.
 */
#include "tools/engine/EngineMovesBench.h"

#include "document/VantorDoc.h"
#include "engine/AutoCellsDelAdd.h"
#include "engine/AutoEngine.h"
#include "engine/AutoExCollections.h"
#include "engine/AutoIDInfo.h"
#include "engine/AutoMove.h"
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "tests/engine/TestEngineView.h"
#include "tools/BenchSeconds.h"
#include "tools/engine/EngineDaysBench.h"
#include "tools/engine/EngineGroupsModel.h"
#include "tools/engine/EngineMovesModel.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace bench {
namespace {

// The goals below are seconds for one addition, or for one change of a copied or printed move; the
// report multiplies them by the calls.
constexpr int kAdditions = 100000;
constexpr int kBaseChanges = 50;
constexpr double kAdditionSeconds = 5e-6;
constexpr double kKeyTextSecondsPerSlot = 1e-6;
constexpr double kCopySecondsPerSlot = 0.2e-6;
constexpr double kScalingGoal = 0.9;

// A move of the number of changes: lessons added where the records had none, without conflicts.
CAutoMove* MakeMove(const BenchMovesModel& model, const std::vector<BenchAddition>& picks, int changes, int checks)
{
    auto* move = new CAutoMove(model.m_pEngine);
    // The reference taken here passes to the caller, who must call Release.
    move->AddRef();
    move->m_checkConflicts = checks;
    int made = 0;
    for (size_t i = 0; made < changes && i < picks.size(); ++i) {
        // A stopped addition is not counted and the next pick is tried. When the picks run out
        // first, the move stays smaller than asked, so callers measure it with CountChanges.
        if (!CAutoCellsDelAdd::IsStop(move->AddLesson(picks[i].record, picks[i].slot, CAutoCellNotes())))
            ++made;
    }
    // Checks may be off only while the move is filled; they are on again for whoever uses it.
    move->m_checkConflicts = 1;
    return move;
}

int CountChanges(const CAutoCellsDelAdd& delta)
{
    int changes = 0;
    // A lesson moved from one slot to another counts twice, as a deletion at the one and an
    // addition at the other.
    for (const auto& [key, changesAt] : delta.GetSlots())
        changes += static_cast<int>(changesAt->m_addedRecords.size() + changesAt->m_deletedRecords.size());
    return changes;
}

}  // namespace

void ReportMovesFigures(CVantorDoc& document, const EngineBenchRun& run)
{
    const BenchMovesModel model(document);
    if (!model.m_pEngine)
        return;
    std::printf("moves-load %s records %zu lessons %d contradictions %d seconds %.6f\n", run.size.c_str(),
                model.m_records.size(), model.m_loadedLessons, model.m_contradictions, model.m_loadSeconds);
    const std::vector<BenchAddition> picks = model.PickAdditions(1);
    // The mask works as a remainder only because kPicks is a power of two: call 16,384 takes pick
    // 0 again. A run of 100,000 additions thus goes round the picks about six times.
    const auto pickOf = [&picks](int i) { return picks[static_cast<size_t>(i) & (kPicks - 1)]; };
    // Built with conflict checks, unlike the sized moves, so its additions may delete other
    // lessons. The figures therefore print its counted changes, not the 50 asked for. Its own seed
    // keeps its picks apart from the timed ones.
    CAutoMove* base = MakeMove(model, model.PickAdditions(2), kBaseChanges, 1);
    struct SizedMove {
        int changes;
        CAutoMove* move;
        CAutoCellsDelAdd* choice;
    };
    std::vector<SizedMove> sized;
    for (const int changes : {10, 100, 1000}) {
        CAutoMove* move = MakeMove(model, model.PickAdditions(static_cast<uint32_t>(changes)), changes, 0);
        // A choice of one lesson, so that the copy is what is timed.
        auto* choice = new CAutoCellsDelAdd(move);
        choice->m_checkConflicts = 0;
        // Picks that leave the choice empty are passed over until one takes, so that ApplyChoice
        // has a change to apply.
        for (int i = 0; choice->IsEmpty() && i < kPicks; ++i)
            choice->AddLesson(pickOf(i).record, pickOf(i).slot, CAutoCellNotes());
        sized.push_back({CountChanges(*move), move, choice});
    }

    // What an addition removes with it: whole placements, with their span days and chains.
    long removed = 0;
    for (const BenchAddition& pick : picks) {
        CAutoCellsDelAdd move(nullptr);
        // The move's total is net, with the added lesson as one: a total of -2 means that three
        // were removed, and 1 - (-2) gives 3.
        if (move.AddLesson(pick.record, pick.slot, CAutoCellNotes()) == (CAutoCellsDelAdd::kAdded | CAutoCellsDelAdd::kDeleted))
            removed += 1 - move.m_totalAmount;
    }
    // The mean is over all the picks, including those that removed nothing or were not added.
    const double removedPerAddition = static_cast<double>(removed) / kPicks;
    const int cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    std::map<std::string, double> alone;
    for (const int workers : {1, cores}) {
        const EngineBenchRun threads{run.size, workers};
        // On every core, the calls a second of the threads' processor time beside as many cores' of
        // one thread alone: what the workers lose to each other, whatever else the machine runs.
        const auto report = [&](const std::string& name, const BenchCallTimes& times, const std::string& counts,
                                double goal) {
            std::string line = counts + " calls " + std::to_string(times.calls);
            // On a machine with one core both passes come here, and no scaling is printed.
            // Otherwise, with 8 cores and a million calls a second alone, a sum of 7.2 million
            // gives a scaling of 0.9.
            if (workers == 1)
                alone[name] = times.processorCallsPerSecond;
            else
                line += " scaling " + std::to_string(times.processorCallsPerSecond / (cores * alone[name])) +
                        " scaling-goal " + std::to_string(kScalingGoal);
            PrintCallsFigure(name.c_str(), threads, times, line, goal * times.calls);
        };
        const std::string records = "records " + std::to_string(model.m_records.size()) + " lessons-removed-per-add " +
                                    std::to_string(removedPerAddition);
        // Creating and releasing the move is part of the timed call, as each addition goes into a
        // move of its own.
        report("moves-add", TimeCalls(workers, [&](int i) {
                   auto* move = new CAutoMove(model.m_pEngine);
                   move->AddRef();
                   move->AddLesson(pickOf(i).record, pickOf(i).slot, CAutoCellNotes());
                   move->Release();
               }, kAdditions),
               records, kAdditionSeconds);
        // The choice lives on the worker's stack, over the one base that all the workers share.
        report("moves-add-choice", TimeCalls(workers, [&](int i) {
                   CAutoCellsDelAdd choice(base);
                   choice.AddLesson(pickOf(i).record, pickOf(i).slot, CAutoCellNotes());
               }, kAdditions),
               records + " base-changes " + std::to_string(CountChanges(*base)), kAdditionSeconds);
        for (const SizedMove& each : sized) {
            const std::string counts = "changes " + std::to_string(each.changes) + " slots " +
                                       std::to_string(each.move->GetSlots().size());
            // Larger moves get fewer calls, so that each size handles about a million changes:
            // 100,000 calls at 10 changes, 10,000 at 100 and 1,000 at 1,000. The copies' goal is
            // then about 0.2 s at each size, and the texts' about 1 s.
            const int calls = std::max(1000, kAdditions * 10 / each.changes);
            report("moves-copy-" + std::to_string(each.changes), TimeCalls(workers, [&](int) {
                       auto* child = new CAutoMove(*each.move);
                       child->AddRef();
                       child->ApplyChoice(*each.choice);
                       child->Release();
                   }, calls),
                   counts, kCopySecondsPerSlot * each.changes);
            report("moves-key-" + std::to_string(each.changes), TimeCalls(workers, [&](int) {
                       // A new string for each call, so its allocation is timed too.
                       CString text;
                       each.move->GetKeyText(text);
                   }, calls),
                   counts, kKeyTextSecondsPerSlot * each.changes);
        }
    }
    for (const SizedMove& each : sized) {
        // The choice was built over the move, so it goes first. TimeCalls has joined its threads
        // by now, and no worker still reads either.
        delete each.choice;
        each.move->Release();
    }
    base->Release();
}

}  // namespace bench
