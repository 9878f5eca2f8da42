// Times the placed lessons' chains: 150 sorted, merging chains of ten touching ranges each, their
// 1,500 cells put in in a random order from a fixed seed, then every chain walked. The cells belong to
// the small institution of the schedule tests. Used by tools/bench-cells.

#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tests/schedule/TestCells.h"
#include "tools/BenchSeconds.h"

#include <cstdio>
#include <vector>

int main()
{
    constexpr int kChains = 150;
    constexpr int kCellsPerChain = 10;
    constexpr int kMinutes = 30;
    constexpr unsigned kSeed = 20261216;

    test::TestCells fixture;
    std::vector<CSchedCellPtr> chains;
    long minutes = 0;
    int cells = 0;
    const double seconds = SecondsOf([&] {
        chains = fixture.MergingChains(kChains, kCellsPerChain, kMinutes, kSeed);
        for (const CSchedCellPtr& chain : chains) {
            for (const CSchedCell* cell = chain.GetFirst(); cell != nullptr; cell = cell->m_next) {
                minutes += cell->m_time.GetLength();
                ++cells;
            }
        }
    });

    if (minutes != static_cast<long>(kChains) * kCellsPerChain * kMinutes) {
        std::fprintf(stderr, "the chains hold %ld minutes, not every minute once\n", minutes);
        return 1;
    }
    std::printf("cells %d in %d chains, %d after merging: %.6f s\n", kChains * kCellsPerChain, kChains, cells,
                seconds);
    return 0;
}
