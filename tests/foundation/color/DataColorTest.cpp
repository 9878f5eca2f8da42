/*
 * Checks how CDataColor resolves, compares, changes and contrasts colours, both for a fixed value
 * and for a reference to a theme slot. The fixtures hold the test colour services for the length
 * of each test, so a reference resolves to a predictable number: slot 5 in theme 3 reads as
 * 0x5A0305. The contrast cases run from a table, and several of its expected colours are mixed by
 * the same BlendColor that those services install.
 */
#include "foundation/color/DataColor.h"
#include "tests/foundation/color/TestColorServices.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;

// Repeats the level in the three channels, so Grey(9) is 0x090909. The level must lie in 0 to 255,
// as a larger one would spill into the next channel.
constexpr COLORREF Grey(int level)
{
    return static_cast<COLORREF>(level | level << 8 | level << 16);
}

class DataColor : public testing::Test {
    test::ScopedColorServices m_services;
};

TEST_F(DataColor, AReferenceIsReadInItsOwnThemeUnlessAskedForAnother)
{
    const CDataColor current(5, 0);
    const CDataColor pinned(5, 3);
    EXPECT_EQ(current.GetRgb(), test::ThemeColorOf(5, 0));
    EXPECT_EQ(pinned.GetRgb(), test::ThemeColorOf(5, 3));
    EXPECT_EQ(pinned.GetRgbForTheme(7), test::ThemeColorOf(5, 7));
    EXPECT_EQ(CDataColor(Grey(9)).GetRgbForTheme(7), Grey(9));
}

TEST_F(DataColor, EqualityLooksAtValueAndSlotOnly)
{
    EXPECT_EQ(CDataColor(5, 1), CDataColor(5, 4));  // the theme does not count
    EXPECT_NE(CDataColor(5, 1), CDataColor(6, 1));
    EXPECT_NE(CDataColor(5, 0), CDataColor(kBlack));  // a fixed colour never equals a reference
    EXPECT_EQ(CDataColor(), CDataColor(kBlack));
    CDataColor marked(Grey(3));
    marked.SetFlag(CDataColor::kMark1, true);
    EXPECT_EQ(marked, CDataColor(Grey(3)));  // nor do the flags
}

TEST_F(DataColor, OnlyAFixedColourEqualsAValue)
{
    const CDataColor reference(5, 2);
    // The reference reads as 0x5A0205, yet comparing it with that very number fails: the kind of
    // colour is compared before its value counts.
    EXPECT_FALSE(reference.EqualsRgb(reference.GetRgb()));
    EXPECT_TRUE(reference.DiffersFromRgb(reference.GetRgb()));
    EXPECT_TRUE(CDataColor(kWhite).EqualsRgb(kWhite));
    EXPECT_FALSE(CDataColor(kWhite).DiffersFromRgb(kWhite));
}

TEST_F(DataColor, SetRgbDropsTheReferenceAndKeepsTheFlags)
{
    CDataColor colour(5, 2);
    colour.SetFlag(CDataColor::kMark2, true);
    colour.SetRgb(Grey(7));
    EXPECT_TRUE(colour.EqualsRgb(Grey(7)));
    EXPECT_TRUE(colour.HasFlag(CDataColor::kMark2));
    colour.SetFlag(CDataColor::kMark2, false);
    EXPECT_FALSE(colour.HasFlag(CDataColor::kMark2));
}

TEST_F(DataColor, LightenAndDarkenMixTheShownColourIntoAFixedOne)
{
    CDataColor reference(5, 2);
    reference.Lighten(50);
    // The mix starts from the resolved colour 0x5A0205, and storing its result turns the reference
    // into a fixed colour.
    EXPECT_TRUE(reference.EqualsRgb(BlendColor(test::ThemeColorOf(5, 2), kWhite, 50)));
    CDataColor fixed(Grey(200));
    fixed.Darken(50);
    EXPECT_TRUE(fixed.EqualsRgb(Grey(100)));
}

TEST_F(DataColor, HuesMakeLightAndDarkColours)
{
    CDataColor colour;
    colour.SetFromHue(true, 0);
    EXPECT_EQ(colour.GetRgb(), COLORREF{248 | 133 << 8 | 133 << 16});
    EXPECT_TRUE(colour.HasFlag(CDataColor::kLight));
    colour.SetFromHue(false, 120);
    // Hues are degrees: 120 is pure green, so red and blue come out equal. The dark call must also
    // clear the kLight flag that the light one set.
    EXPECT_EQ(colour.GetRgb(), COLORREF{26 | 151 << 8 | 26 << 16});
    EXPECT_FALSE(colour.HasFlag(CDataColor::kLight));
}

struct ContrastCase {
    COLORREF background;
    bool soft;
    COLORREF text;
    bool light;
};

class ContrastCases : public testing::TestWithParam<ContrastCase> {
    test::ScopedColorServices m_services;
};

TEST_P(ContrastCases, GivesAReadableFixedTextColour)
{
    const ContrastCase& c = GetParam();
    CDataColor background(c.background);
    background.SetFlag(CDataColor::kSoftContrast, c.soft);
    const CDataColor text = background.GetContrastColor();
    EXPECT_TRUE(text.EqualsRgb(c.text)) << std::hex << text.GetRgb();
    EXPECT_EQ(text.HasFlag(CDataColor::kLight), c.light);
    EXPECT_FALSE(text.HasFlag(CDataColor::kSoftContrast));
}

// The distance moved is truncated, not the result: 255 * 85 / 100 gives 216, so black rises to 216
// and white falls to 255 - 216 = 39. Light and dark part between 140 / 255 = 0.549 and 141 / 255 =
// 0.553.
INSTANTIATE_TEST_SUITE_P(Table, ContrastCases, testing::Values(
    ContrastCase{kBlack, false, Grey(216), true},  // 85 % toward white
    ContrastCase{kWhite, false, Grey(39), false},  // 85 % toward black
    ContrastCase{Grey(140), false, BlendColor(Grey(140), kWhite, 85), true},  // luminance 0.549: dark
    ContrastCase{Grey(141), false, BlendColor(Grey(141), kBlack, 85), false},
    ContrastCase{kBlack, true, Grey(127), true},   // the soft mixes: 50 % toward white
    ContrastCase{kWhite, true, Grey(153), false},  // 40 % toward black
    ContrastCase{0x0000FF, false, BlendColor(0x0000FF, kWhite, 85), true}));  // red is dark by its weight

TEST_F(DataColor, TheSoftContrastIsAskedForDirectlyToo)
{
    EXPECT_TRUE(CDataColor(kBlack).GetSoftContrastColor().EqualsRgb(Grey(127)));
    EXPECT_TRUE(CDataColor(kWhite).GetSoftContrastColor().EqualsRgb(Grey(153)));
}

TEST_F(DataColor, AReferenceContrastsWithItsShownColour)
{
    const CDataColor reference(200, 0);  // the test table's colour for slot 200: red 200, blue 90
    // This is 0x5A00C8, dark enough that the text is mixed toward white.
    const COLORREF shown = test::ThemeColorOf(200, 0);
    EXPECT_TRUE(reference.GetContrastColor().EqualsRgb(BlendColor(shown, kWhite, 85)));
}

}  // namespace
