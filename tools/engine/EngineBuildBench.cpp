#include "tools/engine/EngineBuildBench.h"

#include "engine/AutoConstraintKinds.h"
#include "tests/engine/TestSlotGrid.h"
#include "tools/BenchSeconds.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bench {
namespace {

constexpr int kBuildDays = 5;
constexpr double kNarrowKindsSeconds = 0.020;
constexpr double kWideKindsSeconds = 2.0;

}  // namespace

void ReportBuildFigures(const EngineBenchRun& run)
{
    for (const int periods : {8, 12, 20}) {
        const test::TestSlotGrid grid(std::vector<int>(kBuildDays, periods), periods);
        std::vector<std::unique_ptr<CAutoConstraint>> kinds;
        const long before = PeakResidentMegabytes();
        const double seconds = SecondsOf([&] {
            kinds.push_back(std::make_unique<CAutoConstraintCells>(&grid));
            CreateCompiledKinds(&grid, [&](std::unique_ptr<CAutoConstraint> kind) { kinds.push_back(std::move(kind)); });
        });
        long bytes = 0;
        for (const auto& kind : kinds) {
            for (const auto& [value, byKey] : kind->GetValueMemo()) {
                for (const auto& [key, tree] : byKey)
                    bytes += static_cast<long>(tree->GetBytes());
            }
        }
        PrintFigure("build-kinds", run, seconds,
                    "width " + std::to_string(periods) + " kinds " + std::to_string(kinds.size()) + " memo-MB " +
                        std::to_string(bytes >> 20) + " building-peak-MB " +
                        std::to_string(PeakResidentMegabytes() - before),
                    periods <= 8 ? kNarrowKindsSeconds : kWideKindsSeconds);
    }
}

}  // namespace bench
