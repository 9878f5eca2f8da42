/*
 * Checks how CountCellPeriods hands one cell and its activity to a period filler and returns the
 * number of whole periods.
 */
#include "model/seams/SchedObjectStats.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellStats.h"
#include "tests/schedule/TestCells.h"
#include "tests/schedule/TestPeriodFiller.h"

#include <gtest/gtest.h>

namespace {

class CellStatsCount : public testing::Test, protected test::TestCells {
protected:
    test::TestPeriodFiller filler{period};
};

TEST_F(CellStatsCount, CountsTheWholePeriodsOfTheCellAlone)
{
    // The expected counts fit periods of 45 minutes: 100 minutes hold two with 10 left over, and
    // 30 minutes hold none.
    for (const auto& [minutes, periods] : {std::pair{90, 2}, std::pair{100, 2}, std::pair{30, 0}, std::pair{135, 3}}) {
        CSchedCell cell = Cell(&a1, d1, 600, 600 + minutes);
        EXPECT_EQ(CountCellPeriods(cell, filler), periods) << minutes;
        EXPECT_EQ(filler.m_first, &cell);
        EXPECT_EQ(filler.m_object.m_pObj, &a1) << "counted as the activity's";
        EXPECT_FALSE(filler.m_wholeChain);
    }
}

TEST_F(CellStatsCount, ACellWithoutActivityCountsNothing)
{
    CSchedCell cell = Blocked(t1, d1, 600, 690);
    EXPECT_EQ(CountCellPeriods(cell, filler), 0);
    // The filler must not even be asked.
    EXPECT_EQ(filler.m_calls, 0);
}

}  // namespace
