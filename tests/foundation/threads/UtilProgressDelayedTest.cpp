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

// Two items in a phase of a fifth of the bar, then four in a phase of the rest: wherever the frame
// opens, the first phase ends at 20 and the second fills the bar from there.
TEST(UtilProgressDelayed, PhasesFillTheirSharesOfOneFrame)
{
    const struct {
        const char* what;
        DWORD perItem;
        std::vector<int> positions;
        const wchar_t* firstText;
    } cases[] = {
        {"open from the first item", 600, {0, 20, 40, 60, 80, 100}, L"Activities"},
        {"open at the first phase's last item", 250, {0, 20, 40, 60, 80, 100}, L"Activities"},
        {"open in the second phase, after the first one's share", 125, {0, 20, 60, 100}, L"Cells"},
    };
    for (const auto& c : cases) {
        TestMessageClock clock;
        TestProgressWindows windows;
        {
            CUtilProgressDelayed progress(true, windows.Bar(), windows.Text());
            progress.BeginPhase(20);
            for (int remaining = 1; remaining >= 0; --remaining) {
                clock.Advance(c.perItem);
                progress.Step(remaining, L"Activities");
            }
            progress.BeginPhase(80);
            for (int remaining = 3; remaining >= 0; --remaining) {
                clock.Advance(c.perItem);
                progress.Step(remaining, L"Cells");
            }
        }
        EXPECT_EQ(windows.positions, c.positions) << c.what;
        ASSERT_FALSE(windows.texts.empty()) << c.what;
        EXPECT_EQ(windows.texts.front(), c.firstText) << c.what;
        EXPECT_EQ(windows.texts.back(), L"") << "closed with the loop: " << c.what;
        EXPECT_FALSE(IsProgressActive()) << c.what;
    }
}

}  // namespace
