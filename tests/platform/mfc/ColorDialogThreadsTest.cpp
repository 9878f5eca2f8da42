#include "platform/mfc/dialogs/ColorDialog.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// With no one to answer, each dialog ends at once, giving back the custom colour set in it.
TEST(ColorDialogThreads, DialogsOfTwoThreadsAtOnceShareTheCustomColoursWithoutSharingAnArray)
{
    constexpr int kRounds = 200;
    constexpr COLORREF kLast = RGB(kRounds - 1, 0, 0);
    std::thread setting([] {
        for (int round = 0; round < kRounds; ++round) {
            CColorDialog dialog;
            dialog.m_cc.lpCustColors[3] = RGB(round, 0, 0);
            dialog.DoModal();
        }
    });
    std::thread reading([] {
        for (int round = 0; round < kRounds; ++round) {
            const CColorDialog dialog;
            const COLORREF offered = dialog.m_cc.lpCustColors[3];
            EXPECT_TRUE(offered == RGB(255, 255, 255) || GetGValue(offered) == 0) << offered;
        }
    });
    setting.join();
    reading.join();
    const CColorDialog next;
    EXPECT_EQ(next.m_cc.lpCustColors[3], kLast);
}

}  // namespace
