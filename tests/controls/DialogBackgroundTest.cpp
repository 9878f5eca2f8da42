/*
 * Paints dialog backgrounds onto memory canvases and compares single pixels with the theme's
 * colours. The fixture fixes the theme and the band height, and the tests vary the window, the
 * offset of the painted part and the recorded resizing area. The test of the dialog class needs no
 * canvas: it registers the class in child processes and reports the result through their exit
 * codes.
 */
#include "controls/paint/DialogBackground.h"

#include "controls/BaseDialog.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/theme/WineFlags.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/controls/TestPixels.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/gdi/FrameworkCanvas.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>


namespace {

// A captioned window and a plain one, painted on canvases of 200 x 150 with a band of 50 pixels.
class DialogBackgroundTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Fixes the theme before any colour is read, since the expected values are looked up in
        // the theme as well.
        SetTheme(1, 0);
        m_captioned.CreateEx(0, nullptr, L"", WS_POPUP | WS_CAPTION, 0, 0, 220, 190, nullptr, nullptr);
        m_plain.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 200, 150, nullptr, nullptr);
    }
    void TearDown() override
    {
        // Also done here, so that a test which stops early does not leave its recorded window to
        // the next one.
        ClearResizingWindow();
        m_captioned.DestroyWindow();
        m_plain.DestroyWindow();
    }

    std::uint32_t At(int x, int y) const { return m_canvas.At(x, y); }

    // With a painted area 150 high, a band of 50 starts at row 100, and the expected rows below
    // follow from that.
    ScopedValue<int> m_band{UiHelpMargin, 50};
    CWnd m_captioned;
    CWnd m_plain;
    FrameworkCanvas m_canvas{200, 150};
};

TEST_F(DialogBackgroundTest, TheWindowColourAndUnderACaptionTheBottomBandWithItsGradient)
{
    PaintDialogBackground(m_captioned.m_hWnd, true, &m_canvas.dc, RECT{0, 0, 200, 150}, RECT{});
    const COLORREF frame = GetThemeColor(THEME_FRAME);
    // Row 99 is the last one above the band, 100 its accent line, and 101 to 134 are plain frame
    // colour. The gradient follows from 135 down to 149.
    const struct {
        int y;
        COLORREF colour;
    } rows[] = {
        {10, GetThemeColor(THEME_WINDOW)},
        {99, GetThemeColor(THEME_WINDOW)},
        {100, GetThemeColor(THEME_ACCENT)},
        {101, frame},
        {134, frame},
    };
    for (const auto& row : rows)
        EXPECT_EQ(At(30, row.y), PixelOf(row.colour)) << "row " << row.y;
    // The ends of the gradient are compared with a tolerance, because a blended row need not hit
    // either end colour exactly.
    EXPECT_TRUE(test::NearPixel(At(30, 149), GetThemeColor(THEME_ACCENT_DEEP), 12)) << "slot 28 at the bottom";
    EXPECT_TRUE(test::NearPixel(At(30, 135), frame, 12)) << "toward slot 3 at the top of the gradient";

    // Fresh canvases, so that the band already painted on m_canvas cannot be mistaken for a result
    // of these calls.
    FrameworkCanvas unbanded(200, 150);
    PaintDialogBackground(m_captioned.m_hWnd, false, &unbanded.dc, RECT{0, 0, 200, 150}, RECT{});
    EXPECT_EQ(unbanded.At(30, 100), PixelOf(GetThemeColor(THEME_WINDOW))) << "no band when not asked";
    FrameworkCanvas uncaptioned(200, 150);
    PaintDialogBackground(m_plain.m_hWnd, true, &uncaptioned.dc, RECT{0, 0, 200, 150}, RECT{});
    EXPECT_EQ(uncaptioned.At(30, 100), PixelOf(GetThemeColor(THEME_WINDOW))) << "no band without a caption";
}

TEST_F(DialogBackgroundTest, AChildPaintingBehindItselfWithItsOffsetGetsTheParentsBandAligned)
{
    PaintDialogBackground(m_captioned.m_hWnd, true, &m_canvas.dc, RECT{0, 0, 200, 150}, RECT{});
    const RECT child{20, 90, 70, 120};
    FrameworkCanvas behind(50, 30);
    PaintDialogBackground(m_captioned.m_hWnd, true, &behind.dc, RECT{0, 0, 200, 150}, child);
    // Column 5 of the child is column 20 + 5 = 25 of the parent. The child's rows cover 90 to 119
    // and so cross the accent line at 100, where an offset wrong by a single row would show.
    for (int y = 0; y < 30; ++y)
        EXPECT_EQ(behind.At(5, y), At(25, 90 + y)) << "row " << y;
}

TEST_F(DialogBackgroundTest, WhileTheResizerNamesTheWindowTheBandStaysAtTheRecordedHeight)
{
    // The band is placed by the recorded height: 120 - 50 = 70 is its first row, although the area
    // painted is 150 high. It ends at 120, so row 130 has the window colour again.
    SetResizingWindow(m_captioned.m_hWnd, RECT{0, 0, 200, 120});
    PaintDialogBackground(m_captioned.m_hWnd, true, &m_canvas.dc, RECT{0, 0, 200, 150}, RECT{});
    EXPECT_EQ(At(30, 70), PixelOf(GetThemeColor(THEME_ACCENT)));
    EXPECT_EQ(At(30, 80), PixelOf(GetThemeColor(THEME_FRAME)));
    EXPECT_EQ(At(30, 130), PixelOf(GetThemeColor(THEME_WINDOW))) << "below the recorded area";
    // Once cleared, the painted area counts again and the accent line is back at 150 - 50 = 100.
    ClearResizingWindow();
    PaintDialogBackground(m_captioned.m_hWnd, true, &m_canvas.dc, RECT{0, 0, 200, 150}, RECT{});
    EXPECT_EQ(At(30, 100), PixelOf(GetThemeColor(THEME_ACCENT)));
}

// Registered once a process, so each state in a process of its own.
TEST(BaseDialogClassDeathTest, TheClassHasADropShadowExactlyWhileDropShadowsAreEnabled)
{
    // This style runs the test program afresh for each death test instead of continuing in a copy
    // of the present process, so the class is not yet registered there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const bool enabled : {true, false}) {
        // The child sets the flag before it registers the class, because the style is fixed at
        // registration. A failed registration or lookup exits with 1 whichever state is expected,
        // and the class description is read only after both have succeeded.
        EXPECT_EXIT(
            {
                DropShadowsEnabled = enabled;
                WNDCLASS description;
                const bool registered = RegisterBaseDialogClass() != 0
                                        && ::GetClassInfo(nullptr, L"MEROVA_DIALOG", &description);
                std::exit(registered && ((description.style & CS_DROPSHADOW) != 0) == enabled ? 0 : 1);
            },
            testing::ExitedWithCode(0), "")
            << (enabled ? "enabled" : "disabled");
    }
}

}  // namespace
