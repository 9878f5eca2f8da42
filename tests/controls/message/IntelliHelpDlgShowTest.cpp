#include "tests/controls/message/TestIntelliHelpDlg.h"

#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"

#include <vector>

namespace {

using test::IntelliHelpDlgFixture;

class IntelliHelpDlgShowTest : public IntelliHelpDlgFixture {
protected:
    static CString PictureSections(int count)
    {
        CString markup;
        for (int n = 0; n < count; ++n)
            markup += L"|{5}";
        return markup;
    }
    // The window with the caption animation of four frames of 6 ticks.
    CIntelliHelpDlg& Animated(const CString& title)
    {
        CIntelliHelpDlg& dialog = Open(kOneLink, [](CIntelliHelpDlg& made) {
            made.animationBitmap = 33603;
            made.frameDurations = {6, 6, 6, 6};
        });
        dialog.SetWindowText(title);
        dialog.RedrawWindow();
        PumpUntilIdle();
        return dialog;
    }
    std::uint32_t PixelAt(const CIntelliHelpDlg& dialog, CPoint point) const
    {
        return PixelsOf(dialog.m_hWnd).At(point.x, point.y);
    }
};

TEST_F(IntelliHelpDlgShowTest, TheHeightFitsTheContentAndTheCaptionUpToTheLargestMessage)
{
    CIntelliHelpDlg& fitted = Open(kOneLink);
    const int content = fitted.GetView()->GetContentHeight();
    ASSERT_GT(content, 4);
    EXPECT_EQ(WindowRect(fitted).Size(), CSize(300, content + 22 + 10));
    fitted.DestroyWindow();

    CIntelliHelpDlg& tall = Open(PictureSections(40));
    EXPECT_EQ(WindowRect(tall).Height(), 500);

    CIntelliHelpDlg& fixed = Open(kOneLink, [](CIntelliHelpDlg& made) {
        made.height = 260;
        made.autoHeight = false;
    });
    EXPECT_EQ(WindowRect(fixed).Height(), 260);
}

TEST_F(IntelliHelpDlgShowTest, TheWindowFadesInByFortiesToOpaqueOrShowsAtOnceUnderWine)
{
    CIntelliHelpDlg& faded = Open(kOneLink);
    EXPECT_EQ(s_alphas, (std::vector<int>{0, 40, 80, 120, 160, 200, 240}));
    ASSERT_TRUE(LayeredAttributesOf(faded.m_hWnd));
    EXPECT_EQ(LayeredAttributesOf(faded.m_hWnd)->alpha, 255);
    EXPECT_TRUE(faded.IsWindowVisible());
    faded.DestroyWindow();

    s_alphas.clear();
    RunningOnWine = true;
    CIntelliHelpDlg& plain = Open(kOneLink);
    EXPECT_TRUE(s_alphas.empty());
    EXPECT_EQ(plain.GetExStyle() & WS_EX_LAYERED, 0u);
    EXPECT_TRUE(plain.IsWindowVisible());
}

TEST_F(IntelliHelpDlgShowTest, AShowDelayWaitsOnTheClockBeforeTheFade)
{
    CIntelliHelpDlg& dialog = Open(kOneLink, [](CIntelliHelpDlg& made) { made.showDelay = 300; });
    EXPECT_FALSE(dialog.IsWindowVisible());
    Tick(299);
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_TRUE(s_alphas.empty());
    Tick(1);
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_EQ(s_alphas.size(), 7u);
}

TEST_F(IntelliHelpDlgShowTest, TheAnimationTakesItsNextFrameEvery102MillisecondsAndStopsWhenAsked)
{
    CIntelliHelpDlg& dialog = Animated(L"Sending");
    const struct {
        int ticks;
        int frame;
    } steps[] = {{5, 0}, {1, 1}, {6, 2}, {6, 3}, {6, 0}};
    for (const auto& step : steps) {
        for (int tick = 0; tick < step.ticks; ++tick)
            Tick(17);
        EXPECT_EQ(dialog.GetAnimationFrame(), step.frame);
    }
    dialog.PostMessage(WM_APP_HELP_STOP_ANIMATION);
    PumpUntilIdle();
    for (int tick = 0; tick < 12; ++tick)
        Tick(17);
    EXPECT_EQ(dialog.GetAnimationFrame(), 0);
    dialog.PostMessage(WM_APP_HELP_START_ANIMATION);
    PumpUntilIdle();
    for (int tick = 0; tick < 6; ++tick)
        Tick(17);
    EXPECT_EQ(dialog.GetAnimationFrame(), 1);
}

// The pie's sector runs clockwise from twelve o'clock: 45 % reaches the upper right, not the lower left.
TEST_F(IntelliHelpDlgShowTest, APercentRightBeforeThePercentSignDrawsThePieInPlaceOfTheFrame)
{
    const std::uint32_t green = PixelOf(RGB(0x95, 0xE7, 0x95));
    const struct {
        const wchar_t* title;
        bool upperRightGreen;
        bool lowerLeftGreen;
    } cases[] = {
        {L"Sending 45%", true, false},
        {L"Sending 100%", true, true},
        {L"Sending 45 %", false, false},
        {L"No percent", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.title)));
        CIntelliHelpDlg& dialog = Animated(c.title);
        const CRect square = dialog.GetAnimationRect();
        ASSERT_EQ(square.Size(), CSize(16, 16));
        EXPECT_EQ(square.left, 5);
        const CPoint centre = square.CenterPoint();
        EXPECT_EQ(PixelAt(dialog, centre + CPoint(3, -4)) == green, c.upperRightGreen);
        EXPECT_EQ(PixelAt(dialog, centre + CPoint(-4, 3)) == green, c.lowerLeftGreen);
        dialog.DestroyWindow();
    }
}

// Above its anchor, the pointer hangs from the body's bottom edge, inside the band that continues the
// view's background.
TEST_F(IntelliHelpDlgShowTest, ThePaintFramesTheRegionAndFillsTheCaptionStripAndThePointer)
{
    CIntelliHelpDlg& dialog = Open(kOneLink, [](CIntelliHelpDlg& made) {
        made.autoHeight = false;
        made.height = 200;
        made.anchorRect = RECT{530, 800, 570, 820};
        made.preferredSide = 4;
    });
    ASSERT_EQ(dialog.GetPointerSide(), 4);
    dialog.RedrawWindow();
    PumpUntilIdle();
    const CIntelliHelpView& view = *dialog.GetView();
    const std::uint32_t frame = PixelOf(view.m_clrTree1.GetRgb());
    const std::uint32_t line = PixelOf(RGB(0x40, 0x40, 0x40));
    const int caption = dialog.captionHeight;
    const int pointer = dialog.GetPointerOffset();
    const struct {
        const char* name;
        CPoint at;
        std::uint32_t pixel;
    } cases[] = {
        {"the region's outer line", {0, 100}, line},
        {"the frame inside it", {1, 100}, frame},
        {"the frame's inner edge", {2, 100}, frame},
        {"the caption strip", {200, caption / 2}, frame},
        {"the caption strip's bottom line", {200, caption + 1}, line},
        {"inside the pointer", {pointer + 5, 205}, PixelOf(view.m_clrButtonDark.GetRgb())},
        {"the pointer's outer line", {pointer, 205}, line},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PixelAt(dialog, c.at), c.pixel) << c.name;
}

}  // namespace
