#include "controls/SkinFrame.h"

#include "graphics/theme/WineFlags.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/controls/TestSkinnedWindows.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

namespace {

constexpr DWORD kSizableDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE;

// The main frame and a sizable dialog.
class SkinGeometryTest : public test::SkinnedWindowsTest {
protected:
    void SetUp() override { MakeWindows(kSizableDialogStyle); }

    static void Show(CSkinFrame& skin, std::initializer_list<int> buttons)
    {
        for (const int button : buttons)
            skin.ButtonState(button) = SKIN_NORMAL;
    }
};

TEST_F(SkinGeometryTest, TheButtonsOfAMaximisedMainWindowEndAtTheBorderAndTheNewWindowButtonKeepsItsGap)
{
    m_main.ShowWindow(SW_MAXIMIZE);
    ASSERT_TRUE(m_main.GetStyle() & WS_MAXIMIZE);
    Show(m_main.skin, {SKIN_NEW_WINDOW, SKIN_MINIMIZE, SKIN_MAXIMIZE, SKIN_CLOSE});
    RECT window;
    m_main.GetWindowRect(&window);
    const int w = window.right - window.left;
    const struct {
        int button;
        RECT expected;
    } cases[] = {
        {SKIN_CLOSE, {w - 48, 6, w - 8, 30}},
        {SKIN_MAXIMIZE, {w - 88, 6, w - 48, 30}},
        {SKIN_MINIMIZE, {w - 128, 6, w - 88, 30}},
        {SKIN_NEW_WINDOW, {w - 172, 6, w - 132, 30}},
        {SKIN_CAPTION_MENU, {}},
        {SKIN_CONFIGURATION, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetSkinButtonRect(&m_main, m_main.skin, c.button), c.expected) << "button " << c.button;
    EXPECT_EQ(GetSkinCaptionHeight(m_main.skin), 8 + 16 + 4) << "the main window has no minimum";
}

TEST_F(SkinGeometryTest, ADialogsButtonsSitInsideTwiceTheBorderAndMirrorInARightToLeftLayout)
{
    Show(m_dialog.skin, {SKIN_CONFIGURATION, SKIN_MINIMIZE, SKIN_CLOSE});
    ASSERT_EQ(GetSkinCaptionHeight(m_dialog.skin), 32) << "2 + 16 + 4, raised to 32";
    const struct {
        bool rightToLeft;
        int button;
        RECT expected;
    } cases[] = {
        {false, SKIN_CLOSE, {356, 2, 396, 26}},
        {false, SKIN_MINIMIZE, {316, 2, 356, 26}},
        {false, SKIN_CONFIGURATION, {4, 2, 36, 31}},
        {true, SKIN_CLOSE, {4, 2, 44, 26}},
        {true, SKIN_MINIMIZE, {44, 2, 84, 26}},
        {true, SKIN_CONFIGURATION, {364, 2, 396, 31}},
    };
    for (const auto& c : cases) {
        g_bRightToLeft = c.rightToLeft;
        EXPECT_EQ(GetSkinButtonRect(&m_dialog, m_dialog.skin, c.button), c.expected)
            << "button " << c.button << (c.rightToLeft ? " right to left" : "");
    }
}

TEST_F(SkinGeometryTest, HitCodesOfASizableWindowFromTheCornersInward)
{
    Show(m_dialog.skin, {SKIN_MINIMIZE, SKIN_CLOSE});
    const struct {
        POINT point;
        LRESULT code;
    } cases[] = {
        {{101, 101}, HTTOPLEFT},
        {{107, 107}, HTTOPLEFT},  // the 2a square reaches into the caption
        {{108, 101}, HTTOP},
        {{497, 107}, HTTOPRIGHT},
        {{101, 398}, HTBOTTOMLEFT},
        {{498, 398}, HTBOTTOMRIGHT},
        {{300, 398}, HTBOTTOM},
        {{101, 200}, HTLEFT},
        {{498, 200}, HTRIGHT},
        {{300, 115}, HTCAPTION},
        {{300, 200}, HTCLIENT},
        {{470, 110}, HTSYSMENU},
        {{430, 110}, HTMINBUTTON},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SkinNcHitTest(&m_dialog, m_dialog.skin, c.point.x, c.point.y), c.code)
            << "(" << c.point.x << ", " << c.point.y << ")";
    }
    m_dialog.skin.ButtonState(SKIN_CAPTION_MENU) = SKIN_NORMAL;
    EXPECT_EQ(SkinNcHitTest(&m_dialog, m_dialog.skin, 300, 110), HTCAPTION);
    EXPECT_EQ(SkinNcHitTest(&m_dialog, m_dialog.skin, 390, 110), HTNOWHERE) << "the caption menu's place";
}

TEST_F(SkinGeometryTest, TheClientAreaLosesTheCaptionAndTheBorderInBothForms)
{
    RECT plain{100, 100, 500, 400};
    ASSERT_TRUE(SkinNcCalcSize(&m_dialog, m_dialog.skin, false, reinterpret_cast<NCCALCSIZE_PARAMS*>(&plain)));
    EXPECT_EQ(plain, (RECT{102, 132, 498, 398}));

    WINDOWPOS position{m_dialog.m_hWnd, nullptr, 10, 20, 300, 200, 0};
    NCCALCSIZE_PARAMS moved{{RECT{0, 0, 10, 10}, RECT{}, RECT{}}, &position};
    ASSERT_TRUE(SkinNcCalcSize(&m_dialog, m_dialog.skin, true, &moved));
    EXPECT_EQ(moved.rgrc[0], (RECT{12, 52, 308, 218}));

    position.flags = SWP_NOMOVE | SWP_NOSIZE;
    NCCALCSIZE_PARAMS kept{{RECT{100, 100, 500, 400}, RECT{}, RECT{}}, &position};
    ASSERT_TRUE(SkinNcCalcSize(&m_dialog, m_dialog.skin, true, &kept));
    EXPECT_EQ(kept.rgrc[0], (RECT{102, 132, 498, 398})) << "a frame change in place";

    m_dialog.ModifyStyle(WS_CAPTION, 0);
    RECT untouched{100, 100, 500, 400};
    EXPECT_FALSE(SkinNcCalcSize(&m_dialog, m_dialog.skin, false, reinterpret_cast<NCCALCSIZE_PARAMS*>(&untouched)));
    EXPECT_EQ(untouched, (RECT{100, 100, 500, 400}));
    EXPECT_EQ(SkinNcHitTest(&m_dialog, m_dialog.skin, 300, 115), HTCLIENT) << "no skin without a caption";
}

TEST_F(SkinGeometryTest, BorderWidthsOfTheMainWindowAndOthers)
{
    const struct {
        bool main;
        bool maximised;
        bool wine;
        int width;
    } cases[] = {
        {true, false, false, 3},
        {true, true, false, 8},
        {true, false, true, 6},
        {true, true, true, 6},
        {false, false, false, 2},
        {false, true, false, 8},
        {false, false, true, 4},
        {false, true, true, 4},
    };
    for (const auto& c : cases) {
        CWnd& window = c.main ? static_cast<CWnd&>(m_main) : m_dialog;
        window.ModifyStyle(c.maximised ? 0 : WS_MAXIMIZE, c.maximised ? WS_MAXIMIZE : 0);
        RunningOnWine = c.wine;
        EXPECT_EQ(GetSkinBorderWidth(&window), c.width)
            << (c.main ? "main" : "other") << (c.maximised ? ", maximised" : "") << (c.wine ? ", Wine" : "");
    }
}

TEST_F(SkinGeometryTest, ButtonStatesOutsideTheSevenShareTheSpareEntry)
{
    CSkinFrame& skin = m_dialog.skin;
    skin.ButtonState(7) = 5;
    EXPECT_EQ(skin.ButtonState(-1), 5);
    EXPECT_EQ(skin.ButtonState(100), 5);
    EXPECT_EQ(skin.ButtonState(SKIN_CLOSE), SKIN_HIDDEN);
    const struct {
        int button;
        int glyph;
    } glyphs[] = {{SKIN_LOGO, -1}, {SKIN_CONFIGURATION, 5}, {SKIN_NEW_WINDOW, 4}, {SKIN_CAPTION_MENU, -1},
        {SKIN_MINIMIZE, 3}, {SKIN_MAXIMIZE, 2}, {SKIN_CLOSE, 0}, {7, -1}};
    for (const auto& g : glyphs)
        EXPECT_EQ(GetSkinButtonGlyph(&m_dialog, skin, g.button), g.glyph) << "button " << g.button;
    m_dialog.ModifyStyle(0, WS_MAXIMIZE);
    EXPECT_EQ(GetSkinButtonGlyph(&m_dialog, skin, SKIN_MAXIMIZE), 1) << "restore while maximised";
}

}  // namespace
