#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tests/schedule/TestCells.h"
#include "tests/support/CountingNew.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Kept out of line, so that the handle really is passed by value.
[[gnu::noinline]] int CountPassedCells(CSchedCellPtr chain)
{
    return chain.GetCount(true);
}

class SchedCellPtrCost : public testing::Test, protected test::TestCells {};

TEST_F(SchedCellPtrCost, SharingAHandleAllocatesNothing)
{
    const CSchedCell cell = Cell(&a1, d1, 480, 540);
    CSchedCellPtr chain;
    long before = test::ThreadAllocations();
    chain.AddCell(cell);
    EXPECT_EQ(test::ThreadAllocations() - before, 2);  // the holder with its count, and the cell
    before = test::ThreadAllocations();
    chain.AddCell(Cell(&a2, d1, 480, 540));
    EXPECT_EQ(test::ThreadAllocations() - before, 1);

    before = test::ThreadAllocations();
    {
        CSchedCellPtr copy(chain);
        CSchedCellPtr assigned;
        assigned = copy;
        assigned = chain;
        EXPECT_EQ(CountPassedCells(assigned), 2);
        EXPECT_EQ(chain.GetShareCount(), 3);
    }
    EXPECT_EQ(test::ThreadAllocations() - before, 0);
    EXPECT_EQ(chain.GetShareCount(), 1);
}

// Also a measure of insertion: 150 merging chains of ten touching ranges each, put in in a random
// order, then walked.
TEST_F(SchedCellPtrCost, ManyMergingChainsHoldEveryMinuteOnce)
{
    constexpr int kChains = 150;
    constexpr int kCellsPerChain = 10;
    constexpr int kMinutes = 30;
    const std::vector<CSchedCellPtr> chains = MergingChains(kChains, kCellsPerChain, kMinutes, 20261216);

    for (const CSchedCellPtr& chain : chains) {
        int minutes = 0;
        for (const CSchedCell* cell = chain.GetFirst(); cell != nullptr; cell = cell->m_next) {
            minutes += cell->m_time.GetLength();
            EXPECT_FALSE(cell->m_next != nullptr && cell->m_next->IsBefore(*cell)) << "the chain stays sorted";
        }
        EXPECT_EQ(minutes, kCellsPerChain * kMinutes);
        EXPECT_LE(chain.GetCount(true), kCellsPerChain);
    }
}

}  // namespace
