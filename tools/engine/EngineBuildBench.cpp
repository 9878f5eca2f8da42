/*
 * Times the engine's building steps from outside: a view stamps each status line that the engine's
 * constructor shows, and the differences between stamps become the steps' figures. A step
 * therefore ends where the next phrase of kStepPhrases was first shown, so the phrases have to
 * stand in the order in which the engine shows them. The compiled constraint kinds are then built
 * apart from any engine, on slot grids of three widths. Memory is read as the process's peak,
 * which never falls, so a memory figure tells only how far a step pushed the peak beyond all that
 * ran before.
 */
#include "tools/engine/EngineBuildBench.h"

#include "document/VantorDoc.h"
#include "engine/constraints/AutoConstraintKinds.h"
#include "engine/AutoEngine.h"
#include "engine/AutoEngineView.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "schedule/browse/SchedBrowse.h"
#include "tests/engine/TestSlotGrid.h"
#include "tools/BenchSeconds.h"
#include "tools/engine/EngineDaysBench.h"
#include "vocabulary/PhraseLookup.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bench {
namespace {

constexpr int kBuildDays = 5;
constexpr double kNarrowKindsSeconds = 0.020;
constexpr double kWideKindsSeconds = 2.0;
constexpr long kModelGoalMegabytes = 50;
// The steps whose lines start them, in their order; the blocks' line ends the last, after the groups'
// time scales are collected.
constexpr UINT kStepPhrases[] = {2507, 2501, 2487};
constexpr UINT kBlocksPhrase = 3535;
// Matched to kStepPhrases by index, so the two arrays have to change together.
const char* const kStepNames[] = {"build-records", "build-resource-groups", "build-neighbourhoods"};

// One goal in seconds for the three steps together; ReportModel prints the same goal beside each
// single step too. A size other than S, M or L makes at() throw std::out_of_range.
double RecordsGroupsNeighbourhoodsGoal(const std::string& size)
{
    static const std::map<std::string, double> goals = {{"S", 0.005}, {"M", 0.030}, {"L", 0.150}};
    return goals.at(size);
}

// A view that notes when each line of the status text was shown, and the peak memory then.
class StepTimesView final : public CAutoEngineView {
public:
    explicit StepTimesView(CVantorDoc& document) : m_document(document) {}

    CVantorDoc* GetDoc() override { return &m_document; }
    const CSchedBrowse& GetBrowse() override { return m_browse; }
    RECT GetEngineBarRect() override { return RECT{}; }
    void ShowSolverText(const CString& text, bool /*redraw*/, bool /*scroll*/) override
    {
        // Runs inside the construction being timed. The braces evaluate from left to right, so the
        // clock is read after the text is copied but before the two getrusage calls, whose small
        // cost falls to the step that starts here.
        m_shown.push_back({text, std::chrono::steady_clock::now(), PeakResidentMegabytes(), PageFaults()});
    }
    void AttachEngine(CAutoEngine* /*engine*/, int /*flag*/) override {}

    struct Shown {
        CString text;
        std::chrono::steady_clock::time_point at;
        long peak;
        long faults;
    };
    // The first time the line was shown.
    const Shown* Find(const CString& line) const
    {
        // Matches part of a text, so a line shown together with other text is found too. The
        // pointer leads into m_shown and holds only until another line is shown; ReportModel looks
        // lines up after the construction and is done with them before it runs the engine again.
        for (const Shown& shown : m_shown) {
            if (shown.text.Find(line) >= 0)
                return &shown;
        }
        return nullptr;
    }

    CVantorDoc& m_document;
    CSchedBrowse m_browse;
    std::vector<Shown> m_shown;
};

std::string ModelCounts(const CAutoEngine& engine)
{
    size_t neighbours = 0;
    // Entries are counted from each record's side: a neighbourhood that two records share adds its
    // members twice, and a record without one adds nothing.
    for (const auto& [number, record] : engine.m_infos) {
        if (record->m_pNeighbourhood != nullptr)
            neighbours += record->m_pNeighbourhood->m_members.size();
    }
    return "records " + std::to_string(engine.m_infos.size()) + " groups " + std::to_string(engine.m_groups.GetCount()) +
           " neighbour-entries " + std::to_string(neighbours);
}

void ReportModel(CVantorDoc& document, const EngineBenchRun& run)
{
    StepTimesView view(document);
    // The engine is handed nothing but the view, so the filter has to be filled before the
    // constructor runs.
    ShowFirstWeek(document, view.m_browse.m_filter);
    if (!document.SetAutomaticOwner(true, RECT{}))
        return;
    const long before = PeakResidentMegabytes();
    CAutoEngine* engine = new CAutoEngine(&view);
    // The clock is read first after the construction, so that the calls below don't lengthen the
    // last step.
    const auto end = std::chrono::steady_clock::now();
    const long endFaults = PageFaults();
    const long after = PeakResidentMegabytes();
    document.SetAutomaticOwner(false, RECT{});

    const double goal = RecordsGroupsNeighbourhoodsGoal(run.size);
    const auto lineOf = [&](UINT phrase) { return view.Find(L"{\n" + GetPhrase(phrase) + L"...}"); };
    // One place more than there are steps: the last holds the blocks' line, which only ends the
    // step before it. A line that was never shown stays null.
    const StepTimesView::Shown* starts[std::size(kStepPhrases) + 1] = {};
    for (size_t i = 0; i < std::size(kStepPhrases); ++i)
        starts[i] = lineOf(kStepPhrases[i]);
    starts[std::size(kStepPhrases)] = lineOf(kBlocksPhrase);
    double total = 0;
    long faults = 0;
    for (size_t i = 0; i < std::size(kStepPhrases); ++i) {
        // A step whose line never came prints no figure and adds nothing to the total. The step
        // before it then finds no next line and runs to the end of the construction.
        if (starts[i] == nullptr)
            continue;
        const auto stop = starts[i + 1] != nullptr ? starts[i + 1]->at : end;
        const double seconds = std::chrono::duration<double>(stop - starts[i]->at).count();
        const long stepFaults = (starts[i + 1] != nullptr ? starts[i + 1]->faults : endFaults) - starts[i]->faults;
        // With lines shown at 0, 2, 5 and 9 ms the steps take 2, 3 and 4 ms and the total is 9 ms;
        // what the constructor does after the blocks' line is not in it.
        total += seconds;
        faults += stepFaults;
        PrintFigure(kStepNames[i], run, seconds,
                    "peak-MB-at-start " + std::to_string(starts[i]->peak) + " page-faults " +
                        std::to_string(stepFaults),
                    goal);
    }
    PrintFigure("build-records-groups-neighbourhoods", run, total,
                ModelCounts(*engine) + " page-faults " + std::to_string(faults) + " model-MB " +
                    std::to_string(after - before) + " model-goal-MB " + std::to_string(kModelGoalMegabytes),
                goal);
    // The walk over the groups' members for subjects that may not overlap, which the construction
    // skips as the file switches the property off. Its pairs grow with the square of a group's
    // members whose subjects keep some subject apart; the file declares none.
    CAutoEngine::SubjectConflicts subjects;
    const double pairsSeconds = SecondsOf([&] { engine->BuildSubjectConflicts(subjects); });
    PrintFigure("build-subject-conflicts", run, pairsSeconds, "records-with-pairs " + std::to_string(subjects.size()),
                goal);
    // The engine was built on the local view, so it is released while the view still exists.
    engine->Release(false, CUtilThreadSafeBase::kWaitInfinite);
}

void ReportKinds(const EngineBenchRun& run)
{
    for (const int periods : {8, 12, 20}) {
        const test::TestSlotGrid grid(std::vector<int>(kBuildDays, periods), periods);
        std::vector<std::unique_ptr<CAutoConstraint>> kinds;
        const long before = PeakResidentMegabytes();
        const double seconds = SecondsOf([&] {
            // The scheduling kind is added by hand; CreateCompiledKinds hands over the others one
            // by one, and the vector owns them all until the round ends.
            kinds.push_back(std::make_unique<CAutoConstraintCells>(&grid));
            CreateCompiledKinds(&grid, [&](std::unique_ptr<CAutoConstraint> kind) { kinds.push_back(std::move(kind)); });
        });
        long bytes = 0;
        for (const auto& kind : kinds) {
            // The memo is nested, first by value and then by key, and the sizes of the trees at
            // the bottom are summed.
            for (const auto& [value, byKey] : kind->GetValueMemo()) {
                for (const auto& [key, tree] : byKey)
                    bytes += static_cast<long>(tree->GetBytes());
            }
        }
        // The shift by 20 rounds down to whole megabytes, so 3,500,000 bytes print as 3. Width 8
        // is held to the narrow goal, 12 and 20 to the wide one.
        PrintFigure("build-kinds", run, seconds,
                    "width " + std::to_string(periods) + " kinds " + std::to_string(kinds.size()) + " memo-MB " +
                        std::to_string(bytes >> 20) + " building-peak-MB " +
                        std::to_string(PeakResidentMegabytes() - before),
                    periods <= 8 ? kNarrowKindsSeconds : kWideKindsSeconds);
    }
}

}  // namespace

void ReportBuildFigures(CVantorDoc& document, const EngineBenchRun& run)
{
    // The model goes first: if the kinds had already raised the peak, the model's own rise could
    // vanish beneath it.
    ReportModel(document, run);
    ReportKinds(run);
}

}  // namespace bench
