/*
 * Checks the theme colour table in three ways: against literal values, against other slots and
 * themes, and against mixes computed afresh with BlendColor. Slots run from 1 to 40 and themes
 * from 1 to 8, while theme 0 stands for the current one. SetTheme changes global state, so the
 * fixture notes the theme and image style before a test and sets them again afterwards.
 */
#include "graphics/theme/ThemeColors.h"

#include "foundation/color/ColorServices.h"
#include "foundation/color/DataColor.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;

// The designers' red-first notation, as the colour tables are written.
constexpr COLORREF Rgb(DWORD redFirst)
{
    // Swaps the outer bytes and leaves green in place: 0xE81123 becomes 0x2311E8.
    return ((redFirst & 0xFF) << 16) | (redFirst & 0xFF00) | ((redFirst >> 16) & 0xFF);
}

bool IsDark(int theme) { return theme == 2 || theme == 6; }

class ThemeColors : public testing::Test {
protected:
    void TearDown() override { SetTheme(m_theme, m_imageStyle); }

private:
    // Both initialisers run when the fixture is constructed, before the test body can call
    // SetTheme, so they hold the state to go back to.
    int m_theme = CurrentThemeId;
    int m_imageStyle = CurrentImageStyle;
};

TEST_F(ThemeColors, SlotsOutsideTheTableAreWhiteInEveryTheme)
{
    for (int theme = -1; theme <= 9; ++theme) {
        // 0 and 41 are the nearest neighbours of the valid slots 1 to 40, and the theme range also
        // takes in -1 and 9, which have no colours of their own.
        for (int slot : {0, 41, -1, 1000})
            EXPECT_EQ(GetThemeColor(slot, theme), kWhite) << "slot " << slot << " theme " << theme;
    }
}

TEST_F(ThemeColors, UnknownThemesReadAsThemeOne)
{
    for (int slot = 1; slot <= 40; ++slot) {
        // 9 is the first number above the known themes. 0 is left out here because it reads the
        // current theme instead of theme 1.
        EXPECT_EQ(GetThemeColor(slot, 9), GetThemeColor(slot, 1)) << slot;
        EXPECT_EQ(GetThemeColor(slot, -3), GetThemeColor(slot, 1)) << slot;
    }
}

TEST_F(ThemeColors, ColoursAreInTheSystemByteOrder)
{
    EXPECT_EQ(GetThemeColor(THEME_CLOSE_HOT, 1), COLORREF{0x2311E8});  // red E8 in the low byte
    EXPECT_EQ(GetThemeColor(THEME_WINDOW, 6), Rgb(0x1A4569));
}

TEST_F(ThemeColors, ThemeZeroFollowsTheCurrentTheme)
{
    SetTheme(3, 1);
    // An explicit theme wins over the current one: theme 5 is read while theme 3 is set. The same
    // value must come back for theme 0 once theme 5 is current.
    EXPECT_EQ(GetThemeColor(THEME_ACCENT, 5), Rgb(0x72D270));
    EXPECT_EQ(GetThemeColor(THEME_ACCENT), Rgb(0xE4BADE));
    SetTheme(5, 1);
    EXPECT_EQ(GetThemeColor(THEME_ACCENT, 0), Rgb(0x72D270));
    EXPECT_EQ(CurrentImageStyle, 1);
}

TEST_F(ThemeColors, OnlyThemesTwoAndSixAreDark)
{
    for (int theme = 1; theme <= 8; ++theme) {
        SetTheme(theme, 0);
        EXPECT_EQ(DarkThemeActive, IsDark(theme)) << theme;
    }
}

TEST_F(ThemeColors, ThemeEightDiffersFromThemeOneOnlyInTheElementAccents)
{
    for (int slot = 1; slot <= 40; ++slot) {
        const bool accent = slot >= THEME_ELEMENT_1 && slot <= THEME_ELEMENT_6;
        // Comparing the two truth values tests both directions: an accent slot that is equal in
        // both themes fails just as another slot that differs does.
        EXPECT_EQ(GetThemeColor(slot, 8) != GetThemeColor(slot, 1), accent) << slot;
    }
}

TEST_F(ThemeColors, SharedSlotsAreAlike)
{
    for (int theme = 1; theme <= 8; ++theme) {
        EXPECT_EQ(GetThemeColor(THEME_LINK_ALT, theme), GetThemeColor(THEME_LINK, theme)) << theme;
        for (int white : {THEME_WHITE, THEME_CELL_BACK})
            EXPECT_EQ(GetThemeColor(white, theme), kWhite) << theme;
        for (int same : {THEME_TIP_BORDER, THEME_TIP_BACK, THEME_CLOSE_HOT})
            EXPECT_EQ(GetThemeColor(same, theme), GetThemeColor(same, 1)) << theme;
    }
}

// The mixed slots must hold the mixes of the slots they are made from.
TEST_F(ThemeColors, MixedSlotsHoldTheirMixes)
{
    const auto c = [](int slot, int theme) { return GetThemeColor(slot, theme); };
    struct Rule {
        int slot;
        std::function<COLORREF(int theme)> light;
        std::function<COLORREF(int theme)> dark;
    };
    // The first function gives the expected colour for the light themes, the second for themes 2
    // and 6, so in a dark function the branch after t == 2 is theme 6. Slots are given by number
    // inside the mixes. The lambdas hold c by reference, so c has to be declared before the rules
    // and outlive them.
    const std::vector<Rule> rules = {
        {THEME_CONTRAST, [](int) { return kWhite; }, [](int) { return kBlack; }},
        {THEME_WINDOW_SOFT, [&](int t) { return BlendColor(c(1, t), kWhite, 20); },
         [](int t) { return Rgb(t == 2 ? 0xC8C8C8 : 0xB1D2FF); }},
        {THEME_FRAME_SOFT, [&](int t) { return c(3, t); }, [&](int t) { return BlendColor(c(17, t), c(1, t), 20); }},
        {THEME_SELECTION, [&](int t) { return c(4, t); }, [](int t) { return Rgb(t == 2 ? 0x969696 : 0x007AD8); }},
        {THEME_PANE_BACK, [&](int t) { return t == 7 ? Rgb(0xE4E4E4) : c(2, t); },
         [](int t) { return Rgb(t == 2 ? 0xE4E4E4 : 0xD9E9FF); }},
        {THEME_PANE_BACK_LIGHT, [&](int t) { return BlendColor(c(20, t), kWhite, 50); },
         [&](int t) { return BlendColor(c(20, t), kWhite, 50); }},
        {THEME_FRAME_OR_SOFT, [&](int t) { return c(3, t); }, [&](int t) { return c(17, t); }},
        {THEME_ACCENT_DEEP, [&](int t) { return c(4, t); }, [&](int t) { return BlendColor(c(4, t), kBlack, 20); }},
        {THEME_SCROLL, [&](int t) { return BlendColor(c(3, t), c(4, t), 25); },
         [&](int t) { return BlendColor(c(1, t), c(2, t), 40); }},
        {THEME_LINE_SOFT, [&](int t) { return BlendColor(c(5, t), kWhite, 65); },
         [&](int t) { return BlendColor(c(5, t), kWhite, 70); }},
        {THEME_TEXT_SOFT, [&](int t) { return BlendColor(c(9, t), c(8, t), 70); }, [&](int t) { return c(9, t); }},
    };
    for (const Rule& rule : rules) {
        for (int theme = 1; theme <= 8; ++theme) {
            const COLORREF expected = IsDark(theme) ? rule.dark(theme) : rule.light(theme);
            EXPECT_EQ(GetThemeColor(rule.slot, theme), expected) << "slot " << rule.slot << " theme " << theme;
        }
    }
}

// What start-up installs for the colours of the foundation, and puts back when it goes.
TEST_F(ThemeColors, ThemedColoursOfTheFoundationReadTheTable)
{
    // Taken before the services exist, to be compared after the inner block has destroyed them.
    const auto previousTable = GetDataColorServices().getThemeColor;
    {
        const CGrfxServices services;
        SetTheme(4, 0);
        // Theme 0 follows SetTheme(4, 0) here as well, while the 6 in the next check reads theme 6
        // although theme 4 is current.
        EXPECT_EQ(CDataColor(THEME_LINK, 0).GetRgb(), Rgb(0x864506));
        EXPECT_EQ(CDataColor(THEME_LINK, 6).GetRgb(), Rgb(0x219FFF));
        CDataColor lightened(THEME_TEXT, 0);
        lightened.Lighten(100);
        EXPECT_TRUE(lightened.EqualsRgb(kWhite));
    }
    EXPECT_EQ(GetDataColorServices().getThemeColor, previousTable);
}

TEST_F(ThemeColors, SoftLinesOfTheFirstTwoThemes)
{
    // Literal results, one dark theme and one light. The rules above compute their expectation
    // with BlendColor, so a change in its rounding that moved both sides alike would show up here.
    EXPECT_EQ(GetThemeColor(THEME_LINE_SOFT, 2), Rgb(0xB6B6B6));
    EXPECT_EQ(GetThemeColor(THEME_LINE_SOFT, 1), Rgb(0xB2C4E0));
}

}  // namespace
