#include "platform/gdi/SystemColors.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/controls/Progress.h"
#include "tests/platform/ui/controls/ControlHost.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

namespace {

constexpr RECT kBarRect{20, 20, 222, 36};

PBRANGE RangeOf(HWND bar)
{
    PBRANGE range;
    SendMessage(bar, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    return range;
}

LRESULT PositionOf(HWND bar)
{
    return SendMessage(bar, PBM_GETPOS, 0, 0);
}

}  // namespace

TEST(Progress, RangesAndPositionsGoRoundAndClamp)
{
    ControlHost host;
    const HWND bar = host.Add(kProgressClassName, PBS_SMOOTH, L"", kBarRect);
    EXPECT_EQ(RangeOf(bar).iLow, 0);
    EXPECT_EQ(RangeOf(bar).iHigh, 100);
    EXPECT_EQ(SendMessage(bar, PBM_SETRANGE32, 10, 100000), MAKELONG(0, 100)) << "answers the range before";
    EXPECT_EQ(RangeOf(bar).iLow, 10);
    EXPECT_EQ(RangeOf(bar).iHigh, 100000);
    EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, TRUE, 0), 10);
    EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, FALSE, 0), 100000);
    EXPECT_EQ(PositionOf(bar), 10) << "the position moved into the range";
    const struct {
        int set;
        int kept;
    } positions[] = {{5000, 5000}, {200000, 100000}, {-3, 10}, {10, 10}};
    for (const auto& each : positions) {
        SendMessage(bar, PBM_SETPOS, static_cast<WPARAM>(each.set), 0);
        EXPECT_EQ(PositionOf(bar), each.kept) << each.set;
    }
    EXPECT_EQ(SendMessage(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 60000)), MAKELONG(10, static_cast<WORD>(100000)));
    EXPECT_EQ(RangeOf(bar).iHigh, 60000) << "16-bit bounds are unsigned";
}

TEST(Progress, StepsGoOnAndStartAgainPastTheMaximum)
{
    ControlHost host;
    const HWND bar = host.Add(kProgressClassName, 0, L"", kBarRect);
    EXPECT_EQ(SendMessage(bar, PBM_STEPIT, 0, 0), 0);
    EXPECT_EQ(PositionOf(bar), 10) << "steps of 10 to start with";
    EXPECT_EQ(SendMessage(bar, PBM_SETSTEP, 40, 0), 10);
    SendMessage(bar, PBM_STEPIT, 0, 0);
    SendMessage(bar, PBM_STEPIT, 0, 0);
    EXPECT_EQ(PositionOf(bar), 90);
    EXPECT_EQ(SendMessage(bar, PBM_STEPIT, 0, 0), 90);
    EXPECT_EQ(PositionOf(bar), 30) << "130 starts again from the minimum";
}

TEST(Progress, TheFillCoversTheDoneFraction)
{
    ControlHost host;
    const HWND bar = host.Add(kProgressClassName, PBS_SMOOTH, L"", kBarRect);
    const auto highlighted = [&] {
        PumpUntilIdle();
        const PixelImage pixels = PixelsOf(host.Window());
        int count = 0;
        for (LONG x = kBarRect.left; x < kBarRect.right; ++x)
            count += pixels.At(x, (kBarRect.top + kBarRect.bottom) / 2) == PixelOf(GetSysColor(COLOR_HIGHLIGHT)) ? 1 : 0;
        return count;
    };
    // The bar inside a one-pixel margin is 200 pixels wide.
    const struct {
        int position;
        int filled;
    } fills[] = {{0, 0}, {25, 50}, {50, 100}, {100, 200}};
    for (const auto& each : fills) {
        SendMessage(bar, PBM_SETPOS, static_cast<WPARAM>(each.position), 0);
        EXPECT_EQ(highlighted(), each.filled) << each.position;
    }
    const PixelImage pixels = PixelsOf(host.Window());
    EXPECT_EQ(pixels.At(kBarRect.left + 1, kBarRect.top + 5), PixelOf(GetSysColor(COLOR_HIGHLIGHT))) << "from the left";
    SendMessage(bar, PBM_SETRANGE32, 0, 0);
    EXPECT_EQ(highlighted(), 0) << "an empty range shows no fill";
    DestroyWindow(bar);
}
