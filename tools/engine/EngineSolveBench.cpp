/*
 * Lets the engine solve a document's timetable with several worker counts and prints the figures
 * as lines of text. One report scores the timetable as it stands, one takes the worst problem
 * again and again and applies each solution itself, and one leaves the whole run to the engine and
 * follows it through the text it shows. Each run builds its own model from the document, so the
 * document must be the same before each: the write-back of a failed problem and that of a full run
 * are both undone. The two solving reports keep a main window on the thread while they work.
 */
#include "tools/engine/EngineSolveBench.h"

#include "document/SchedUndo.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "engine/constraints/AutoConstraint.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoEngine.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "engine/AutoMove.h"
#include "foundation/data/ObjKinds.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/win/NativePath.h"
#include "platform/win/NativeText.h"
#include "platform/win/SystemInfo.h"
#include "tests/document/TestAppThreads.h"
#include "tools/engine/BenchSchoolFile.h"
#include "tools/engine/EngineMovesModel.h"
#include "vocabulary/PhraseLookup.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cwchar>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// Time a run still gets to improve the soft parts once a complete timetable has been seen.
constexpr auto kAfterFirstComplete = std::chrono::seconds(60);
// Ends a run that finds no complete timetable, and also one that finds it late.
constexpr auto kLongestRun = std::chrono::minutes(10);
// Keeps the shown text to about one printed line a second, however often the engine shows it.
constexpr auto kProgressEvery = std::chrono::seconds(1);
// The problems one after the other: for how long at least (and no shorter than a problem's budget
// thrice), and the solved problems whose moves are hashed and timed (a run that ends sooner tells fewer).
constexpr auto kProblemsRunLength = std::chrono::seconds(10);
constexpr size_t kHashedMoves = 200;
// The watch knows the state of a run only from the shown text, in which it looks for these three
// phrases.
constexpr UINT kPendingCountPhrase = 5385;
constexpr UINT kConstructionPhrase = 5388;
constexpr UINT kImprovementsPhrase = 5391;
constexpr const wchar_t* kWindowClass = L"EngineSolveBench";
// The project's goals: seconds to the first complete timetable with 1 and with all workers.
struct SolveGoal {
    const char* size;
    double oneWorker;
    double allWorkers;
    // Moves evaluated a second by each worker, printed beside the measured rate.
    double movesPerWorker;
    long peakMegabytes;
};
// For M, 15 seconds with one worker and 5 with any other count, so a run with 2 workers is also
// shown beside the goal for all.
constexpr SolveGoal kGoals[] = {{"S", 1, 0.5, 20000, 100}, {"M", 15, 5, 20000, 250}, {"L", 180, 60, 10000, 1024}};

LRESULT BenchWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(window, message, wParam, lParam);
}

// The thread's main window, where the run's timers tick, for as long as the object lives.
class BenchMainWindow {
public:
    BenchMainWindow()
    {
        WNDCLASS description{};
        description.lpfnWndProc = &BenchWindowProcedure;
        description.lpszClassName = kWindowClass;
        RegisterClass(&description);
        m_window = CreateWindowEx(0, kWindowClass, L"", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        // On a thread of another type this stays null, and the window is then made without being
        // entered as the main one.
        m_thread = dynamic_cast<test::TestAppThread*>(GetCurrentVantorAppThread());
        if (m_thread != nullptr)
            m_thread->m_mainWnd = m_window;
    }
    ~BenchMainWindow()
    {
        // Taken back before the window is destroyed, so that the thread does not hold the handle
        // of a window that is gone.
        if (m_thread != nullptr)
            m_thread->m_mainWnd = nullptr;
        DestroyWindow(m_window);
    }
    // Not copied, since a second object would destroy the same window again.
    BenchMainWindow(const BenchMainWindow&) = delete;
    BenchMainWindow& operator=(const BenchMainWindow&) = delete;

private:
    HWND m_window = nullptr;
    test::TestAppThread* m_thread = nullptr;
};

// The number after the phrase and a colon in the text, when the text holds it.
std::optional<int> NumberAfter(const CString& text, UINT phrase)
{
    // The colon and the space belong to the key, so the phrase alone, without a number behind it,
    // does not match.
    const CString key = GetPhrase(phrase) + L": ";
    const int at = text.Find(key);
    if (at < 0)
        return std::nullopt;
    // Reads up to the first character that is no digit: "42" before a line break gives 42. With no
    // digits after the key the result is 0, not empty.
    return static_cast<int>(std::wcstol(static_cast<LPCTSTR>(text) + at + key.GetLength(), nullptr, 10));
}

// Both ends count: parts 0 to 2 of a score give a text such as "0,0,3".
std::string Parts(const CAutoScore& score, int first, int last)
{
    std::string text;
    for (int part = first; part <= last; ++part)
        text += (part > first ? "," : "") + std::to_string(score.Get(part));
    return text;
}

// What one run showed and when.
struct SolveWatch {
    // Borrowed, like the run below. Shown needs both pointers and the start time; TotalScore needs
    // the engine alone.
    CAutoEngine* engine = nullptr;
    const EngineBenchRun* run = nullptr;
    Clock::time_point start;
    Clock::time_point lastProgress;
    // The pauses between stages: when the one under way began, and their length so far.
    std::optional<Clock::time_point> pauseStart;
    // Finished pauses only; the one under way is added when it ends.
    Clock::duration paused{};
    // Empty until a complete timetable is seen, and set once.
    std::optional<double> firstComplete;
    std::optional<double> firstCompleteWithoutPauses;
    std::optional<Clock::time_point> firstCompleteAt;
    CAutoScore atFirstComplete;
    int improvements = 0;
    int stage = 0;

    // Adds up the score of each constraint instance anew, so it costs more the bigger the school
    // is.
    CAutoScore TotalScore() const
    {
        CAutoScore total;
        for (const auto& [id, instance] : engine->m_constraints.GetInstances())
            total.Add(instance->ComputeScore(nullptr));
        return total;
    }
    // Parts 0 to 2 are the hard ones. A score of 0,0,0,12,5 is complete whatever its soft parts,
    // one of 0,0,1,0,0 is not.
    static bool IsComplete(const CAutoScore& score) { return score.Get(0) == 0 && score.Get(1) == 0 && score.Get(2) == 0; }

    // Called for each text the engine shows during its run. A text with the pending count opens a
    // pause, one with the construction phrase closes it, and one with the improvements count may
    // bring the first complete timetable.
    void Shown(const CString& text)
    {
        // One reading serves the whole call, so that the times printed and the pause lengths agree
        // with each other.
        const Clock::time_point now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - start).count();
        // The test for an open pause keeps further texts of the same pause from moving its
        // beginning or printing the stage again.
        if (const std::optional<int> pending = NumberAfter(text, kPendingCountPhrase); pending && !pauseStart) {
            pauseStart = now;
            // The stage is printed before it is raised, so the first is 0. The solved number is
            // the last one shown, as this text's own is read further down.
            std::printf("solve-stage %s workers %d stage %d at %.3f solved %d queued-again %d\n", run->size.c_str(),
                        run->workers, stage++, seconds, improvements, *pending);
        }
        if (text.Find(GetPhrase(kConstructionPhrase)) >= 0 && pauseStart) {
            paused += now - *pauseStart;
            pauseStart.reset();
        }
        if (const std::optional<int> made = NumberAfter(text, kImprovementsPhrase)) {
            improvements = *made;
            // The total is computed only until the first complete timetable, which spares the rest
            // of the run its cost.
            if (!firstComplete) {
                const CAutoScore total = TotalScore();
                if (IsComplete(total)) {
                    firstComplete = seconds;
                    // With pauses of 3 and 2 seconds behind it, a timetable complete at 42 seconds
                    // counts as 37.
                    firstCompleteWithoutPauses = std::chrono::duration<double>(now - start - paused).count();
                    firstCompleteAt = now;
                    atFirstComplete = total;
                    // Printed at once too: a run cut short before its end still tells it.
                    std::printf("solve-first-complete %s workers %d at %.3f without-pauses %.3f\n", run->size.c_str(),
                                run->workers, *firstComplete, *firstCompleteWithoutPauses);
                }
            }
        }
        // The text may have several lines; its line breaks become spaces so that each print stays
        // one line.
        if (now - lastProgress >= kProgressEvery) {
            lastProgress = now;
            std::wstring line(static_cast<LPCTSTR>(text));
            std::ranges::replace(line, L'\n', L' ');
            std::printf("solve-text %s workers %d at %.1f %s\n", run->size.c_str(), run->workers, seconds,
                        WideToUtf8(line.c_str()).c_str());
        }
        // Checked only when a text arrives, so a run can pass these limits by the time to the next
        // text. This is a request: the engine's run returns by itself afterwards, and asking again
        // with later texts is part of the normal course.
        if ((firstCompleteAt && now - *firstCompleteAt > kAfterFirstComplete) || now - start > kLongestRun)
            engine->RequestRunStop();
    }
};

// The instances left with a hard violation, counted by kind: where a complete timetable was missed.
std::string HardViolationsByKind(const CAutoEngine& engine)
{
    std::map<int, int> counts;
    for (const auto& [id, instance] : engine.m_constraints.GetInstances()) {
        const CAutoScore score = instance->ComputeScore(nullptr);
        if (!SolveWatch::IsComplete(score))
            ++counts[instance->m_pConstraint->m_typeCode];
    }
    std::string text;
    // Kinds come in rising order of their code: twelve instances of kind 3 and one of kind 7 give
    // "3:12,7:1".
    for (const auto& [kind, count] : counts)
        text += (text.empty() ? "" : ",") + std::to_string(kind) + ":" + std::to_string(count);
    return text.empty() ? "none" : text;
}

const SolveGoal& GoalOf(const std::string& size)
{
    // The size must be one of the table's, S, M or L, because the result of the lookup is used
    // without a test.
    return *std::ranges::find_if(kGoals, [&](const SolveGoal& goal) { return size == goal.size; });
}

// 1, 2, the processors and the engine's default, or the one count asked for.
std::vector<int> WorkerCounts(int onlyWorkers)
{
    if (onlyWorkers > 0)
        return {onlyWorkers};
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    const int processors = static_cast<int>(info.dwNumberOfProcessors);
    // Eight processors give 1, 2, 7, 8. Two processors give 1, 2, 2, 1, of which 1, 2 remain. One
    // processor still gets a run with 2 workers.
    std::vector<int> workerCounts{1, 2, processors, std::max(1, processors - 1)};
    // Sorted first because unique drops only neighbours that are equal, and so that the run with
    // one worker comes before those compared with it.
    std::ranges::sort(workerCounts);
    workerCounts.erase(std::unique(workerCounts.begin(), workerCounts.end()), workerCounts.end());
    return workerCounts;
}

// The model's engine with every problem included, as "Solve All" of no filter leaves them; false
// without an engine.
bool PrepareRun(BenchMovesModel& model, int workers)
{
    if (!model.m_pEngine)
        return false;
    model.m_pEngine->m_bReady = 1;
    model.m_pEngine->SetWorkerCount(workers);
    model.m_pEngine->m_constraints.SelectByFilter(0, nullptr);
    return true;
}

// The calling thread's processor time: the share of a problem that no worker takes over.
double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

// Where a failed problem's repair was lost: what became of the moves its search generated, and whether
// it ended with nothing left to try, with its keys at their cap, or at its budget.
void PrintFailedSearch(const EngineBenchRun& run, int workers, const CAutoConstraintInstance& problem,
                       const CAutoScore& score, const CAutoSearchTrace& trace, double milliseconds)
{
    // Exhaustion is asked first: a search with nothing left to try is called exhausted even if its
    // keys were spent too. Neither flag means the budget ended it.
    const char* end = trace.exhausted ? "exhausted" : trace.keysSpent ? "keys" : "budget";
    std::printf("solve-failed %s workers %d kind %d instance %d score %s ms %.0f known %llu off-problem %llu "
                "refused %llu evicted %llu admitted %llu at-bound %llu deepest %d ended %s\n",
                run.size.c_str(), workers, problem.m_pConstraint->m_typeCode, problem.m_nID,
                Parts(score, 0, 4).c_str(), milliseconds, static_cast<unsigned long long>(trace.known),
                static_cast<unsigned long long>(trace.offProblem), static_cast<unsigned long long>(trace.refused),
                static_cast<unsigned long long>(trace.evicted), static_cast<unsigned long long>(trace.admitted),
                static_cast<unsigned long long>(trace.atBound), trace.deepest, end);
}

// The group's week as the engine's cells hold it on the first time scale, the generated schools' only
// one: a line a day, each period's records by number, "-" where none is.
void PrintWeek(const CAutoEngine& engine, const CAutoGroup& group)
{
    std::printf("solve-failed-week %s\n", WideToUtf8(static_cast<LPCTSTR>(group.GetName())).c_str());
    std::vector<CAutoIDInfo*> records;
    for (int day = 0; day < engine.GetDayCount(); ++day) {
        std::string line;
        for (int lesson = 0; lesson < engine.GetDayLessonCount(0, day); ++lesson) {
            const CAutoSlotCell* cells = group.m_cells.FindSlot({lesson, day, 0});
            // The vector is used again for each period, so it is emptied even where the period has
            // no cells; otherwise the records of the period before would be printed again.
            records.clear();
            if (cells != nullptr)
                cells->m_cells.GetSortedRecords(records);
            std::string slot;
            // Several records in one period are joined: a day with lesson 12, a free period and
            // then 4 and 9 together reads " 12 - 4+9".
            for (const CAutoIDInfo* record : records)
                slot += (slot.empty() ? "" : "+") + std::to_string(record->m_number);
            line += " " + (slot.empty() ? std::string("-") : slot);
        }
        std::printf("solve-failed-week  day %d:%s\n", day, line.c_str());
    }
}

// What a failed problem was searched on: the week of its group, then of each class its lessons meet,
// and the lessons of those weeks with their lengths and names.
void PrintFailedWeeks(const CAutoEngine& engine, const CAutoConstraintInstance& problem)
{
    // A problem without a group has no week to show.
    if (problem.m_pGroup == nullptr)
        return;
    PrintWeek(engine, *problem.m_pGroup);
    // Keyed by ID, so a class that several lessons meet is printed once, and the classes come in
    // the order of their IDs.
    std::map<int, const CAutoGroup*> classes;
    for (const auto& member : problem.m_pGroup->m_members) {
        for (const auto& link : member.first->m_groups) {
            if (link.second->m_objectKind == kKindGroup)
                classes.emplace(link.second->m_nID, link.second);
        }
    }
    // A lesson shared by several classes is listed once, in the records' own order.
    std::set<CAutoIDInfo*, CAutoRecordOrder> shown;
    for (const auto& [id, group] : classes) {
        PrintWeek(engine, *group);
        for (const auto& member : group->m_members)
            shown.insert(member.first);
    }
    for (CAutoIDInfo* record : shown) {
        std::printf("solve-failed-lesson %d length %d %s\n", record->m_number, record->m_length,
                    WideToUtf8(static_cast<LPCTSTR>(record->GetName())).c_str());
    }
}

// The engine's timetable as the problem failed on it, through a write-back undone at once, so that the
// document stays as the run found it.
std::string WriteFailedTimetable(CVantorDoc& document, CAutoEngine& engine, const BenchSchool& school,
                                 const std::string& path)
{
    CSchedUndo& journal = document.GetUndo();
    // Remembered to tell whether the write-back added a step of its own.
    const int steps = journal.GetUndoCount();
    engine.WriteBack(false, true);
    // Must be taken while the written-back timetable is still in the document; the file is later
    // written from this copy.
    const BenchSchool placed = BenchSchoolFile::PlacedAsIn(school, document);
    // Without a new step there is nothing to take back, and an undo would remove an earlier step
    // that does not belong here.
    if (journal.GetUndoCount() > steps)
        journal.UndoLastStep();
    // A file that could not be written is told as "none" in place of its path.
    return BenchSchoolFile(placed, BenchSchoolFile::kFull).Write(WindowsPathFromNative(path).c_str()) ? path : "none";
}

}  // namespace

void ReportSolveProblemFigures(CVantorDoc& document, const EngineBenchRun& run, int onlyWorkers, int budget,
                               const BenchSchool& school, const std::string& failedPathStart)
{
    const BenchMainWindow window;
    for (const int workers : WorkerCounts(onlyWorkers)) {
        // A new model for each worker count, so that moves applied and problems excluded in one
        // run do not carry over to the next.
        BenchMovesModel model(document);
        if (!PrepareRun(model, workers))
            return;
        CAutoEngine& engine = *model.m_pEngine;
        engine.m_nStageBudget = budget;
        // A budget of 2 seconds leaves the run at 10, one of 5 seconds makes it 15.
        const auto runLength = std::max<Clock::duration>(kProblemsRunLength, 3 * std::chrono::seconds(budget));
        std::vector<double> solvedMilliseconds;
        int searched = 0;
        size_t movesHash = 0;
        CAutoConstraintInstance* problem = nullptr;
        CAutoScore score;
        const Clock::time_point start = Clock::now();
        const double startThread = ThreadMilliseconds();
        const long startFaults = PageFaults();
        // The time is looked at between problems only, so the last search may run past the end.
        // The call fills in the problem and its score, and the loop also stops when the worst
        // score left is no worse than an empty one.
        while (Clock::now() - start < runLength && engine.m_constraints.GetWorstProblem(problem, score) &&
               CAutoScore() < score) {
            const Clock::time_point began = Clock::now();
            ++searched;
            CAutoMove* move = engine.SolveProblem(problem);
            // No move means that the search failed. What it was searched on is printed now, before
            // the engine's state changes with the next solution.
            if (!move) {
                PrintFailedSearch(run, workers, *problem, score, engine.m_runFigures.lastSearch,
                                  Milliseconds(Clock::now() - began));
                PrintFailedWeeks(engine, *problem);
                const std::string path = failedPathStart + "-workers" + std::to_string(workers) + "-instance" +
                                         std::to_string(problem->m_nID) + ".plorx8";
                std::printf("solve-failed-timetable %s\n", WriteFailedTimetable(document, engine, school, path).c_str());
                // Without this the failed problem could come back as the worst one and take up the
                // rest of the run. It stays counted as searched but adds no solving time.
                engine.m_constraints.Exclude(problem);
                continue;
            }
            // The list still lacks this problem, so the moves of the first 200 solved ones go into
            // the hash.
            if (solvedMilliseconds.size() < kHashedMoves) {
                CString key;
                move->GetKeyText(key);
                // The old value is multiplied before the new key is mixed in, so the order of the
                // moves counts as well as the moves. Equal hashes for two runs of one build thus
                // point to the same solutions in the same order.
                movesHash = movesHash * 1000003 ^ std::hash<std::wstring>{}(static_cast<LPCTSTR>(key));
            }
            // The move is still needed here, so it is released only after being applied. The time
            // noted below covers the search, the key and this step.
            engine.ApplyMove(move);
            move->Release();
            solvedMilliseconds.push_back(Milliseconds(Clock::now() - began));
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const double threadMilliseconds = ThreadMilliseconds() - startThread;
        const long faults = PageFaults() - startFaults;
        // Sorted in a copy, because the sum over the first solved problems below needs the order
        // in which they were solved.
        std::vector<double> sorted = solvedMilliseconds;
        std::ranges::sort(sorted);
        const double median = sorted.empty() ? 0 : sorted[sorted.size() / 2];
        double firstSolved = 0;
        for (size_t i = 0; i < solvedMilliseconds.size() && i < kHashedMoves; ++i)
            firstSolved += solvedMilliseconds[i];
        // The thread time and the page faults are divided by all problems searched, the failed
        // ones with their printing included, and are 0 when none was searched.
        std::printf("solve-problems %s workers %d seconds %.3f searched %d solved %zu median-solved-ms %.3f "
                    "first-%zu-solved-ms %.1f moves-hash %016zx own-thread-ms-per-problem %.3f page-faults-per-problem %.1f second-queue-seeds-ms %.1f "
                    "evaluations %llu\n",
                    run.size.c_str(), workers, seconds, searched, solvedMilliseconds.size(), median, kHashedMoves,
                    firstSolved, movesHash, searched > 0 ? threadMilliseconds / searched : 0,
                    searched > 0 ? static_cast<double>(faults) / searched : 0, static_cast<double>(engine.m_runFigures.secondSeedNanoseconds) / 1e6,
                    static_cast<unsigned long long>(engine.m_runFigures.evaluations));
    }
}

void ReportPlantedFigures(CVantorDoc& document, const EngineBenchRun& run)
{
    BenchMovesModel model(document);
    if (!model.m_pEngine)
        return;
    // Used only for its sum of scores, so the engine is the only field it needs.
    SolveWatch watch;
    watch.engine = model.m_pEngine;
    const CAutoScore total = watch.TotalScore();
    std::printf("solve-planted %s hard %s soft %s contradictions %d hard-by-kind %s\n", run.size.c_str(),
                Parts(total, 0, 2).c_str(), Parts(total, 3, 4).c_str(), model.m_contradictions,
                HardViolationsByKind(*model.m_pEngine).c_str());
}

void ReportSolveFigures(CVantorDoc& document, const EngineBenchRun& run, int onlyWorkers)
{
    // Each line as it comes: a run lasts minutes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const BenchMainWindow window;
    const SolveGoal& goal = GoalOf(run.size);
    // Time of the run with one worker. It stays 0 when that count is not among those run, and the
    // speed-up is then printed as 0.
    double single = 0;
    for (const int workers : WorkerCounts(onlyWorkers)) {
        BenchMovesModel model(document);
        if (!PrepareRun(model, workers))
            return;
        CAutoEngine& engine = *model.m_pEngine;
        // Carries this run's own worker count into the lines the watch prints.
        const EngineBenchRun counted{run.size, workers};
        SolveWatch watch;
        watch.engine = &engine;
        watch.run = &counted;
        watch.start = Clock::now();
        watch.lastProgress = watch.start;
        // Holds a reference to the local watch, so it is taken off again after the run, before the
        // watch goes.
        model.m_view.m_onText = [&watch](const CString& text) { watch.Shown(text); };

        // Returns when the engine has finished or has followed the watch's request to stop; the
        // texts arrive in the meantime.
        engine.Run(0);

        const double seconds = std::chrono::duration<double>(Clock::now() - watch.start).count();
        model.m_view.m_onText = nullptr;
        const CAutoScore end = watch.TotalScore();
        // Over the whole run, the pauses between stages included.
        const double rate = static_cast<double>(engine.m_runFigures.evaluations) / seconds;
        // -1 tells that no complete timetable was seen; the scores printed for that moment are
        // then just those of an empty score.
        const double first = watch.firstComplete.value_or(-1);
        if (workers == 1)
            single = first;
        // The speed-up is the time of one worker over that of this run: 12 seconds against 4 give
        // 3.00. It needs both times above 0, so a run that never got complete shows 0.
        std::printf("solve %s workers %d first-complete-s %.3f without-pauses-s %.3f speed-up %.2f moves/s %.0f "
                    "moves/s-per-worker %.0f peak-MB %ld hard-at-first %s soft-at-first %s hard-at-end %s "
                    "soft-at-end %s solved %d second-queue-repairs %d seconds %.1f second-queue-seeds-ms %.1f goal-first-s %.1f "
                    "goal-per-worker %.0f goal-peak-MB %ld hard-left-by-kind %s\n",
                    run.size.c_str(), workers, first, watch.firstCompleteWithoutPauses.value_or(-1),
                    single > 0 && first > 0 ? single / first : 0, rate, rate / workers, PeakResidentMegabytes(),
                    Parts(watch.atFirstComplete, 0, 2).c_str(), Parts(watch.atFirstComplete, 3, 4).c_str(),
                    Parts(end, 0, 2).c_str(), Parts(end, 3, 4).c_str(), watch.improvements,
                    engine.m_runFigures.secondRepairs, seconds,
                    static_cast<double>(engine.m_runFigures.secondSeedNanoseconds) / 1e6,
                    workers == 1 ? goal.oneWorker : goal.allWorkers, goal.movesPerWorker, goal.peakMegabytes,
                    HardViolationsByKind(engine).c_str());
        // The next run starts from the same timetable.
        document.GetUndo().UndoLastStep();
    }
}

}  // namespace bench
