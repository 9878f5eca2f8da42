#include "foundation/threads/UtilProgressDelayed.h"

#include "foundation/threads/UtilProgress.h"
#include "tests/foundation/threads/TestMessageClock.h"
#include "tests/foundation/threads/TestProgressWindows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Four items of a loop, each taking the case's milliseconds: what the bar is shown, and whether the
// frame is gone when the loop ends.
TEST(UtilProgressDelayed, ShowsOnlyAfterHalfASecondWithWindowsAndOutsideAnotherFrame)
{
    const struct {
        const char* what;
        bool hasWindows;
        bool inAnother;
        DWORD perItem;
        std::vector<int> positions;
    } cases[] = {
        {"496 ms in all", true, false, 124, {}},
        {"500 ms by the last item, which shows the bar full", true, false, 125, {0, 100}},
        {"over half a second after the second item: the other two fill the bar", true, false, 250, {0, 50, 100}},
        {"without windows", false, false, 250, {}},
        {"inside another frame", true, true, 250, {}},
    };
    for (const auto& c : cases) {
        TestMessageClock clock;
        TestProgressWindows windows;
        if (c.inAnother)
            BeginProgress(nullptr, nullptr, 100, CString());
        {
            CUtilProgressDelayed progress(c.hasWindows, windows.Bar(), windows.Text());
            for (int remaining = 3; remaining >= 0; --remaining) {
                clock.Advance(c.perItem);
                progress.Step(remaining, L"Working");
            }
        }
        EXPECT_EQ(windows.positions, c.positions) << c.what;
        if (!c.positions.empty()) {
            EXPECT_EQ(windows.texts.front(), L"Working") << c.what;
        }
        EXPECT_EQ(IsProgressActive(), c.inAnother) << "closed with the loop: " << c.what;
        if (c.inAnother)
            EndProgress();
    }
}

}  // namespace
