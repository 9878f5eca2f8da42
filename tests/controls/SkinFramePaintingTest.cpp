#include "controls/SkinFrame.h"

#include "graphics/theme/ThemeColors.h"
#include "graphics/theme/WineFlags.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxImageLists.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/controls/TestPixels.h"
#include "tests/controls/TestSkinnedWindows.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr DWORD kPaintedDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;

// The main frame and a dialog with the minimise and close buttons, in theme 1 with the caption
// strip loaded.
class SkinPaintingTest : public test::SkinnedWindowsTest {
protected:
    void SetUp() override
    {
        SetTheme(1, 0);
        LoadImageList(kSkinGlyphListId, L"Icons\\Functions.png", 2, 4, 0, 0, false, false);
        MakeWindows(kPaintedDialogStyle);
        m_dialog.skin.ButtonState(SKIN_MINIMIZE) = SKIN_NORMAL;
        m_dialog.skin.ButtonState(SKIN_CLOSE) = SKIN_NORMAL;
        DrainMessages();
    }
    void TearDown() override
    {
        SkinnedWindowsTest::TearDown();
        SetTheme(1, 0);
        DeleteAllImageLists();
    }

    PixelImage Painted(test::SkinnedWnd& window)
    {
        SkinNcPaint(&window, window.skin);
        return PixelsOf(window.m_hWnd);
    }
    PixelImage ButtonsPainted(int button, int state)
    {
        m_dialog.skin.ButtonState(button) = state;
        PaintSkinButtons(&m_dialog, m_dialog.skin, nullptr, nullptr);
        return PixelsOf(m_dialog.m_hWnd);
    }
};

TEST_F(SkinPaintingTest, ADialogsCaptionIsTheFrameColourWithTheAccentLineBelowAndAccentBorders)
{
    const PixelImage pixels = Painted(m_dialog);
    const COLORREF frame = GetThemeColor(THEME_FRAME);
    const COLORREF accent = GetThemeColor(THEME_ACCENT);
    EXPECT_EQ(pixels.At(250, 8), PixelOf(frame));
    EXPECT_EQ(pixels.At(250, 31), PixelOf(accent)) << "the band's last row";
    EXPECT_EQ(pixels.At(250, 32), pixels.At(250, 100)) << "below the band is the client";
    const struct {
        int x, y;
    } border[] = {{0, 200}, {1, 200}, {398, 200}, {399, 200}, {200, 298}, {200, 299}, {0, 30}};
    for (const auto& at : border)
        EXPECT_EQ(pixels.At(at.x, at.y), PixelOf(accent)) << "(" << at.x << ", " << at.y << ")";
    EXPECT_NE(pixels.At(2, 200), PixelOf(accent)) << "the border is two pixels";

    // The title lies in the text area, clear of the buttons.
    const RECT minimize = GetSkinButtonRect(&m_dialog, m_dialog.skin, SKIN_MINIMIZE);
    const std::optional<RECT> title = test::InkBox(pixels, RECT{2, 0, minimize.left, 30}, frame);
    ASSERT_TRUE(title.has_value());
    EXPECT_GE(title->left, 6);
    EXPECT_GE(title->top, 2);
    EXPECT_LE(title->bottom, 31);
}

TEST_F(SkinPaintingTest, TheMainWindowDrawsTheAccentLineOnlyInFullScreenAndItsTitleOnlyWithAFile)
{
    const int bottom = GetSkinCaptionHeight(m_main.skin) - 1;
    const COLORREF frame = GetThemeColor(THEME_FRAME);
    PixelImage pixels = Painted(m_main);
    EXPECT_EQ(pixels.At(60, bottom), PixelOf(frame)) << "no line while the view is not full-screen";
    EXPECT_FALSE(test::InkBox(pixels, RECT{3, 0, 200, bottom - 2}, frame).has_value()) << "no file, no title";

    m_main.fullScreen = true;
    m_main.file = L"Timetable 2025";
    pixels = Painted(m_main);
    EXPECT_EQ(pixels.At(60, bottom), PixelOf(GetThemeColor(THEME_ACCENT)));
    const std::optional<RECT> title = test::InkBox(pixels, RECT{3, 0, 200, bottom - 2}, frame);
    ASSERT_TRUE(title.has_value()) << "the file's title at the left";
    EXPECT_GE(title->left, 3 + 4 + 4);
    // The product title sits in the middle, on a band of the frame colour.
    EXPECT_TRUE(test::InkBox(pixels, RECT{330, 0, 470, bottom}, frame).has_value());
}

TEST_F(SkinPaintingTest, HotAndPressedFillsOfTheCloseButtonAndTheOthersInLightAndDarkThemes)
{
    const RECT close = GetSkinButtonRect(&m_dialog, m_dialog.skin, SKIN_CLOSE);
    const RECT minimize = GetSkinButtonRect(&m_dialog, m_dialog.skin, SKIN_MINIMIZE);
    const COLORREF back = m_dialog.skin.backColor;
    const struct {
        int theme;
        int button;
        int state;
        COLORREF fill;
    } cases[] = {
        {1, SKIN_CLOSE, SKIN_HOT, GetThemeColor(THEME_CLOSE_HOT, 1)},
        {1, SKIN_CLOSE, SKIN_PRESSED, RGB(0x8B, 0x32, 0x5B)},
        {1, SKIN_MINIMIZE, SKIN_HOT, GetThemeColor(THEME_ACCENT, 1)},
        {1, SKIN_MINIMIZE, SKIN_PRESSED, BlendColor(GetThemeColor(THEME_ACCENT, 1), RGB(0, 0, 0), 20)},
        {6, SKIN_MINIMIZE, SKIN_HOT, BlendColor(GetThemeColor(THEME_WINDOW, 6), RGB(255, 255, 255), 10)},
        {6, SKIN_MINIMIZE, SKIN_PRESSED, GetThemeColor(THEME_WINDOW, 6)},
        {6, SKIN_CLOSE, SKIN_HOT, GetThemeColor(THEME_CLOSE_HOT, 6)},
    };
    for (const auto& c : cases) {
        SetTheme(c.theme, 0);
        const RECT& rect = c.button == SKIN_CLOSE ? close : minimize;
        const PixelImage pixels = ButtonsPainted(c.button, c.state);
        const int inset = c.state == SKIN_PRESSED ? 2 : 1;
        EXPECT_EQ(pixels.At(rect.left, rect.top), PixelOf(back)) << "theme " << c.theme << " button " << c.button;
        EXPECT_EQ(pixels.At(rect.left + inset - 1, rect.top + inset - 1), PixelOf(back));
        EXPECT_EQ(pixels.At(rect.left + inset, rect.top + inset), PixelOf(c.fill))
            << "theme " << c.theme << " button " << c.button << " state " << c.state;
        m_dialog.skin.ButtonState(c.button) = SKIN_NORMAL;
    }
}

TEST_F(SkinPaintingTest, APressedButtonsGlyphMovesOnePixelRightAndDown)
{
    const RECT close = GetSkinButtonRect(&m_dialog, m_dialog.skin, SKIN_CLOSE);
    const RECT inside{close.left + 3, close.top + 3, close.right - 1, close.bottom - 1};
    const std::optional<RECT> hot
        = test::InkBox(ButtonsPainted(SKIN_CLOSE, SKIN_HOT), inside, GetThemeColor(THEME_CLOSE_HOT));
    const std::optional<RECT> pressed =
        test::InkBox(ButtonsPainted(SKIN_CLOSE, SKIN_PRESSED), inside, RGB(0x8B, 0x32, 0x5B));
    ASSERT_TRUE(hot.has_value()) << "the close glyph is drawn";
    ASSERT_TRUE(pressed.has_value());
    EXPECT_EQ(*pressed, (RECT{hot->left + 1, hot->top + 1, hot->right + 1, hot->bottom + 1}));
}

TEST_F(SkinPaintingTest, UnderWineTheTopAndTheSidesOfTheCaptionAreBorderToo)
{
    RunningOnWine = true;
    const PixelImage pixels = Painted(m_dialog);
    const COLORREF accent = GetThemeColor(THEME_ACCENT);
    EXPECT_EQ(pixels.At(250, 0), PixelOf(accent));
    EXPECT_EQ(pixels.At(0, 5), PixelOf(accent));
    EXPECT_EQ(pixels.At(399, 5), PixelOf(accent));
}

}  // namespace
