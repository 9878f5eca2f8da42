#include "tools/engine/EngineProblemBench.h"

#include "engine/AutoBestFirst.h"
#include "engine/constraints/AutoConstraint.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoEngine.h"
#include "engine/AutoMove.h"
#include "platform/win/NativeText.h"
#include "tools/engine/EngineMovesModel.h"

#include <sched.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace bench {
namespace {

constexpr int kProblems = 5;
constexpr auto kLongestSearch = std::chrono::seconds(60);
// The run of problems one after the other, and the longest it gives one of them.
constexpr auto kRunLength = std::chrono::seconds(10);
constexpr auto kLongestRunSearch = std::chrono::seconds(2);
// The waiting thread's poll, as the run's.
constexpr DWORD kPollMilliseconds = 20;
constexpr double kMovesPerSecondPerWorker[] = {20000, 20000, 10000};
constexpr double kOneMoveGoalSeconds = 1.0;

double ThreadProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

int AffinityProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0)
        return 1;
    return std::max(1, CPU_COUNT(&set));
}

// The problems with the highest scores first; with placed, those of the other kinds than scheduling.
std::vector<CAutoConstraintInstance*> WorstProblems(const CAutoEngine& engine, bool placed)
{
    std::vector<CAutoConstraintInstance*> problems;
    engine.m_constraints.GetProblems().GetElements(problems);
    // The queue hands its elements out in the order of their addresses: by id, equal scores keep the
    // same problems on every run.
    std::ranges::sort(problems, CAutoInstanceOrder());
    std::vector<std::pair<CAutoScore, CAutoConstraintInstance*>> scored;
    for (CAutoConstraintInstance* problem : problems) {
        if (!placed || problem->m_pConstraint->m_typeCode != 0)
            scored.emplace_back(problem->ComputeScore(nullptr), problem);
    }
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return b.first < a.first; });
    problems.clear();
    for (size_t i = 0; i < scored.size() && static_cast<int>(i) < kProblems; ++i)
        problems.push_back(scored[i].second);
    return problems;
}

struct SearchFigures {
    double seconds = 0;
    const char* end = "time";
    uint64_t evaluations = 0;
    double lockWaitShare = 0;
    // The workers' processor time over their wall time: for the rest they waited (for an entry, a batch
    // or the lock) or were kept off a processor.
    double busyShare = 0;
    size_t knownKeys = 0;
    size_t knownKeyBytes = 0;
};

// The solution, when there is one, is the caller's.
SearchFigures Search(CAutoEngine& engine, CAutoConstraintInstance* problem, int workers,
                     std::chrono::steady_clock::duration longest, CAutoMove*& solution)
{
    // Timed from the seed, whose choices the waiting workers help score, as the run's.
    const auto start = std::chrono::steady_clock::now();
    CAutoBestFirst queue(0, CAutoBestFirst::kCapacity, &engine);
    std::vector<std::thread> threads;
    std::vector<double> busy(static_cast<size_t>(workers));
    for (double& seconds : busy) {
        threads.emplace_back([&] {
            engine.SearchLoop(&queue);
            seconds = ThreadProcessorSeconds();
        });
    }
    queue.Seed(problem, nullptr, nullptr);
    SearchFigures figures;
    for (;;) {
        const CAutoBestFirst::Signals seen = queue.GetSignals();
        if (queue.HasSolution()) {
            figures.end = "solved";
            break;
        }
        if (queue.IsBudgetSpent()) {
            figures.end = "keys-at-cap";
            break;
        }
        if (queue.IsExhausted()) {
            figures.end = "exhausted";
            break;
        }
        if (std::chrono::steady_clock::now() - start > longest)
            break;
        queue.WaitForEnd(seen, kPollMilliseconds);
    }
    engine.StopThreads(CUtilThreadSafeBase::kWaitNone);
    for (std::thread& thread : threads)
        thread.join();
    engine.ClearStopRequest();
    figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    figures.evaluations = queue.GetEvaluationCount();
    figures.lockWaitShare = static_cast<double>(queue.GetLockWaitNanoseconds()) / 1e9 / (figures.seconds * workers);
    for (const double seconds : busy)
        figures.busyShare += seconds / (figures.seconds * workers);
    figures.knownKeys = queue.GetKnownKeyCount();
    figures.knownKeyBytes = queue.GetKnownKeyBytes();
    solution = queue.GetSolution();
    return figures;
}

double GoalPerWorker(const std::string& size)
{
    return kMovesPerSecondPerWorker[size == "S" ? 0 : size == "M" ? 1 : 2];
}

void ReportProblems(CAutoEngine& engine, const EngineBenchRun& run, bool placed, const std::vector<int>& workerCounts)
{
    const std::vector<CAutoConstraintInstance*> problems = WorstProblems(engine, placed);
    for (size_t p = 0; p < problems.size(); ++p) {
        double single = 0;
        for (const int workers : workerCounts) {
            CAutoMove* solution = nullptr;
            const SearchFigures figures = Search(engine, problems[p], workers, kLongestSearch, solution);
            if (solution)
                solution->Release();
            const double rate = static_cast<double>(figures.evaluations) / figures.seconds;
            if (workers == 1)
                single = rate;
            const double bytesPerKey =
                figures.knownKeys > 0 ? static_cast<double>(figures.knownKeyBytes) / static_cast<double>(figures.knownKeys) : 0;
            std::printf("%s-%zu %s workers %d seconds %.6f moves/s %.0f peak-MB %ld end %s score %s "
                        "moves/s-per-worker %.0f goal-per-worker %.0f scaling %.2f lock-wait %.1f%% busy %.0f%% "
                        "known-keys %zu known-key-bytes %zu bytes-per-key %.1f goal %.3f\n",
                        placed ? "problem-placed" : "problem", p + 1, run.size.c_str(), workers, figures.seconds, rate,
                        PeakResidentMegabytes(), figures.end,
                        WideToUtf8(static_cast<LPCTSTR>(problems[p]->ComputeScore(nullptr).Format())).c_str(),
                        rate / workers, GoalPerWorker(run.size), single > 0 ? rate / single : 0,
                        100 * figures.lockWaitShare, 100 * figures.busyShare, figures.knownKeys, figures.knownKeyBytes,
                        bytesPerKey,
                        workers == 1 ? kOneMoveGoalSeconds : std::chrono::duration<double>(kLongestSearch).count());
        }
    }
}

// Problems searched one after the other, the worst first, each solution applied to the model and each
// problem without one left out, as a run does: the rates that the workers keep up over many searches.
// The rate, beside that of one worker when it is known. Each search is timed from its seed to its
// workers' end, as the problems' own figures; the rate over the searches alone leaves out what the
// run does between them (applying the solution, choosing the next problem, letting the queue go).
double ReportRun(CVantorDoc& document, const EngineBenchRun& run, int workers, double single)
{
    const BenchMovesModel model(document);
    if (!model.m_pEngine)
        return 0;
    CAutoEngine& engine = *model.m_pEngine;
    const auto start = std::chrono::steady_clock::now();
    SearchFigures total;
    double searching = 0;
    int searched = 0;
    int solved = 0;
    CAutoConstraintInstance* problem = nullptr;
    CAutoScore score;
    while (std::chrono::steady_clock::now() - start < kRunLength && engine.m_constraints.GetWorstProblem(problem, score) &&
           CAutoScore() < score) {
        CAutoMove* solution = nullptr;
        const SearchFigures figures = Search(engine, problem, workers, kLongestRunSearch, solution);
        ++searched;
        searching += figures.seconds;
        total.evaluations += figures.evaluations;
        total.lockWaitShare += figures.lockWaitShare * figures.seconds;
        total.busyShare += figures.busyShare * figures.seconds;
        total.knownKeys += figures.knownKeys;
        total.knownKeyBytes = std::max(total.knownKeyBytes, figures.knownKeyBytes);
        if (solution) {
            engine.ApplyMove(solution);
            solution->Release();
            ++solved;
        } else {
            engine.m_constraints.Exclude(problem);
        }
    }
    total.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double rate = static_cast<double>(total.evaluations) / total.seconds;
    std::printf("problem-run %s workers %d seconds %.6f moves/s %.0f peak-MB %ld searched %d solved %d "
                "moves/s-per-worker %.0f goal-per-worker %.0f scaling %.2f lock-wait %.1f%% busy %.0f%% known-keys %zu "
                "largest-key-set-bytes %zu search-seconds %.6f search-moves/s-per-worker %.0f goal %.3f\n",
                run.size.c_str(), workers, total.seconds, rate, PeakResidentMegabytes(), searched, solved, rate / workers,
                GoalPerWorker(run.size), single > 0 ? rate / single : 1.0, 100 * total.lockWaitShare / total.seconds,
                100 * total.busyShare / total.seconds, total.knownKeys, total.knownKeyBytes, searching,
                searching > 0 ? static_cast<double>(total.evaluations) / searching / workers : 0,
                std::chrono::duration<double>(kRunLength).count());
    return rate;
}

}  // namespace

void ReportProblemFigures(CVantorDoc& document, const EngineBenchRun& run, int workers)
{
    std::vector<int> workerCounts{1, 2, AffinityProcessors()};
    if (workers > 0)
        workerCounts = {workers};
    std::sort(workerCounts.begin(), workerCounts.end());
    workerCounts.erase(std::unique(workerCounts.begin(), workerCounts.end()), workerCounts.end());
    {
        const BenchMovesModel model(document);
        if (!model.m_pEngine)
            return;
        // The worst problems are lessons not placed, which one added lesson solves; the searches of
        // the other kinds go on longer.
        ReportProblems(*model.m_pEngine, run, false, workerCounts);
        ReportProblems(*model.m_pEngine, run, true, workerCounts);
    }
    double single = 0;
    for (const int workers : workerCounts) {
        const double rate = ReportRun(document, run, workers, single);
        if (workers == 1)
            single = rate;
    }
}

}  // namespace bench
