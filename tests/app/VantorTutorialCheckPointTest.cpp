/*
 * Notifies one check point before, during and after a reporter is installed, and expects only the
 * middle call to be recorded.
 */
#include "app/VantorTutorialCheckPoint.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<CTutorialCheckPoint> g_reported;

void Record(const CTutorialCheckPoint& checkPoint)
{
    g_reported.push_back(checkPoint);
}

TEST(VantorTutorialCheckPoint, ACheckPointReachesTheInstalledReporterAndNobodyWithoutOne)
{
    // The vector is global, so entries from a repeated run in the same process would otherwise be
    // counted too.
    g_reported.clear();
    const CTutorialCheckPoint reached{60216, 60218, nullptr, RECT{1, 2, 3, 4}, nullptr};
    NotifyTutorialCheckPoint(reached);
    EXPECT_TRUE(g_reported.empty());

    SetTutorialCheckPointReporter(&Record);
    NotifyTutorialCheckPoint(reached);
    SetTutorialCheckPointReporter(nullptr);
    NotifyTutorialCheckPoint(reached);

    ASSERT_EQ(g_reported.size(), 1U);
    EXPECT_EQ(g_reported[0].fromStep, 60216U);
    EXPECT_EQ(g_reported[0].toStep, 60218U);
    EXPECT_EQ(g_reported[0].offsets.right, 3);
}

}  // namespace
