// The window helpers of tests/support serve the tests of the controls: a window clicked through the
// input script and read back as pixels against a golden image.

#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/TestData.h"
#include "tests/support/gdi/PixelMaps.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(WindowHelpersTest, AClickedWindowMatchesItsGolden)
{
    ManualClock clock;
    FilledWindow* self = nullptr;
    FilledWindow filled(RGB(40, 90, 200), [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_LBUTTONDOWN)
            return std::nullopt;
        self->SetColour(RGB(220, 120, 30));
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    });
    self = &filled;
    const HWND window = filled.Create(nullptr, WS_VISIBLE | WS_CAPTION | WS_THICKFRAME, RECT{14000, 14000, 14120, 14080});
    PumpUntilIdle();

    Click(POINT{14060, 14050});
    PumpUntilIdle();

    EXPECT_TRUE(MatchesGolden(PixelsOf(window), TestDataPath("goldens/clicked-window.png"), 0, 0));
    DestroyWindow(window);
}

}  // namespace
