#include "app/VantorProgramServices.h"

#include "controls/message/IntelliHelpSchedWindow.h"
#include "schedule/SchedMessageWindow.h"
#include "tests/support/FileTestFolder.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// The schedule model's messages reach the message window only while the program's services stand, and
// nothing is left pointing at them after.
TEST(VantorProgramServices, TheScheduleModelsMessagesShowInTheMessageWindowWhileTheServicesStand)
{
    FileTestFolder folder;
    {
        CVantorProgramServices services;
        EXPECT_NE(dynamic_cast<CIntelliHelpSchedWindow*>(GetSchedMessageWindow()), nullptr);
    }
    EXPECT_EQ(GetSchedMessageWindow(), nullptr);
}

}  // namespace
}  // namespace test
