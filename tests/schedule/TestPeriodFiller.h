#pragma once
// For the schedule tests: a filler of statistics that covers one 45-minute period with the cell's
// minutes, in slot 0 alone, and notes what it was asked.

#include "foundation/data/DataObj.h"
#include "model/ObjLesson.h"
#include "model/SchedTime.h"
#include "model/seams/SchedObjectStats.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellStats.h"

namespace test {

class TestPeriodFiller final : public CSchedStatsFiller {
public:
    explicit TestPeriodFiller(CObjLesson& period) : m_period(period) {}

    void FillDayStats(const CSchedCell& first, const CDataObj& object, CSchedObjectStats& stats,
                      bool wholeChain) override
    {
        ++m_calls;
        m_first = &first;
        m_firstTime = first.m_time;
        m_object = object;
        m_wholeChain = wholeChain;
        stats.m_minutes[0] = first.m_time.GetLength();
        stats.m_periods[0].Add(CDataObj(&m_period, static_cast<short>(first.m_time.GetLength())));
        stats.m_periods[1].Add(CDataObj(&m_period, 900));
    }

    CObjLesson& m_period;
    int m_calls = 0;
    // Compared only: the chain that was filled may be gone.
    const CSchedCell* m_first = nullptr;
    CSchedTime m_firstTime;
    CDataObj m_object;
    bool m_wholeChain = true;
};

}  // namespace test
