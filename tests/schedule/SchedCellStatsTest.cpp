#include "model/seams/SchedObjectStats.h"
#include "schedule/SchedCell.h"
#include "schedule/SchedCellStats.h"
#include "tests/schedule/TestCells.h"

#include <gtest/gtest.h>

namespace {

// A filler that covers the fixture's 45-minute period with the cell's minutes, in slot 0 alone, and
// notes what it was asked.
class PeriodFiller final : public CSchedStatsFiller {
public:
    explicit PeriodFiller(CObjLesson& period) : m_period(period) {}

    void FillDayStats(CSchedCell& first, const CDataObj& object, CSchedObjectStats& stats, bool wholeChain) override
    {
        ++m_calls;
        m_first = &first;
        m_object = object;
        m_wholeChain = wholeChain;
        stats.m_minutes[0] = first.m_time.GetLength();
        stats.m_periods[0].Add(CDataObj(&m_period, static_cast<short>(first.m_time.GetLength())));
        stats.m_periods[1].Add(CDataObj(&m_period, 900));
    }

    CObjLesson& m_period;
    int m_calls = 0;
    CSchedCell* m_first = nullptr;
    CDataObj m_object;
    bool m_wholeChain = true;
};

class CellStatsCount : public testing::Test, protected test::TestCells {
protected:
    PeriodFiller filler{period};
};

TEST_F(CellStatsCount, CountsTheWholePeriodsOfTheCellAlone)
{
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
    EXPECT_EQ(filler.m_calls, 0);
}

}  // namespace
