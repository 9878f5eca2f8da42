/*
 * Checks the rules behind the constraint lists: how column widths are shared out, which columns a
 * set row's header cells cover, which background the violation flags give and how a typed
 * constraint value is judged. The tests call free functions and small value types directly, so
 * they need neither a window nor a document and share no state. Layout tests run width texts
 * through CConstColInfo into LayoutConstColumns and compare the pixel widths. Edit tests pass the
 * stored values together with one typed text to CheckConstraintEdit.
 */
#include "views/panes/model/VantorConstColumns.h"
#include "views/panes/model/VantorConstraintEdit.h"
#include "views/panes/model/VantorViolationColors.h"

#include <gtest/gtest.h>

#include <numeric>

namespace test {
namespace {

// All columns get the same name because the layout tests look only at the widths. An empty text
// stands for a column with neither pixels nor a share.
std::vector<CConstColInfo> Columns(std::initializer_list<const wchar_t*> widths)
{
    std::vector<CConstColInfo> columns;
    for (const wchar_t* width : widths)
        columns.emplace_back(CString(L"c"), CString(width));
    return columns;
}

TEST(ConstColumnsTest, AWidthTextEndingInPercentIsAShareAndAnyOtherPixels)
{
    const CConstColInfo percent(CString(L"Name"), CString(L"40%"));
    EXPECT_EQ(percent.m_percent, 40);
    EXPECT_EQ(percent.m_pixels, 0);
    const CConstColInfo pixels(CString(L"Min."), CString(L"50"));
    EXPECT_EQ(pixels.m_pixels, 50);
    EXPECT_EQ(pixels.m_percent, 0);
    // A column made from texts alone has no identifier, which is kept as -1.
    EXPECT_EQ(pixels.m_id, -1);
    // This constructor takes the identifier, name, pixels and percent as numbers. The -1 given for
    // the pixels is stored as 0, so a share column never carries a negative width into the layout.
    const CConstColInfo tree(3, CString(L"Short"), -1, 25);
    EXPECT_EQ(tree.m_id, 3);
    EXPECT_EQ(tree.m_pixels, 0);
    EXPECT_EQ(tree.m_percent, 25);
}

TEST(ConstColumnsTest, FixedWidthsFirstThenSharesOfTheRestUsingAllButOnePixel)
{
    const std::vector<int> widths = LayoutConstColumns(Columns({L"50", L"50", L"50", L"60%", L"40%"}), 301);
    ASSERT_EQ(widths.size(), 5U);
    EXPECT_EQ(widths[0], 50);
    EXPECT_EQ(widths[2], 50);
    // 150 pixels are left: 90 and 60, nothing over.
    EXPECT_EQ(widths[3], 90);
    EXPECT_EQ(widths[4], 60);
    // One pixel of the 301 is held back, so the widths add up to 300.
    EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), 300);
}

TEST(ConstColumnsTest, AColumnWithNeitherWidthIsHiddenAndLeftoverPixelsGoRoundTheShares)
{
    // The width available is 153 after the held back pixel, and 103 after the fixed column.
    // Dealing the 37 leftover pixels in turn gives 19 to the first share and 18 to the second: 33
    // + 19 = 52 and 33 + 18 = 51.
    const std::vector<int> widths = LayoutConstColumns(Columns({L"50", L"", L"33%", L"33%"}), 154);
    EXPECT_EQ(widths[1], 0);
    // 103 left, a third each is 33; the 37 over go one by one, first to the first share.
    EXPECT_EQ(widths[2], 52);
    EXPECT_EQ(widths[3], 51);
    EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), 153);
}

TEST(ConstColumnsTest, AShareGetsTenPixelsWhileThatMuchRemainsAndNeverMoreThanRemains)
{
    // The fixed columns leave 4 pixels: the first share takes them all, the second nothing.
    const std::vector<int> narrow = LayoutConstColumns(Columns({L"50", L"50", L"1%", L"1%"}), 105);
    // 105 less the held back pixel and the two fixed columns is 4. The minimum of ten yields to
    // what remains, so a share never pushes the columns past the width.
    EXPECT_EQ(narrow[2], 4);
    EXPECT_EQ(narrow[3], 0);
    // Enough room: each share at least 10, though 1 % of it is less.
    const std::vector<int> wide = LayoutConstColumns(Columns({L"50", L"1%", L"1%"}), 200);
    EXPECT_GE(wide[1], 10);
    EXPECT_GE(wide[2], 10);
    // The shares start from 200 - 1 - 50 = 149 pixels, of which one percent is only 1. After both
    // minimums the leftovers are dealt out as well, so the sum again reaches the width less one.
    EXPECT_EQ(wide[0] + wide[1] + wide[2], 199);
    // Without shares nothing is dealt out.
    const std::vector<int> fixed = LayoutConstColumns(Columns({L"50", L"50"}), 400);
    // Fixed columns keep their own width even when most of the 400 pixels stay empty.
    EXPECT_EQ(fixed, (std::vector<int>{50, 50}));
}

// Each pair is the first and last column a header cell covers. The extra count is the distance
// from the first column to the last one passed to FindSetHeaderColumns.
TEST(ConstColumnsTest, TheSetRowsHeaderCellsMoveOutAsTreeColumnsAreAdded)
{
    struct Case {
        int extra;
        std::pair<int, int> name;
        std::pair<int, int> dayType;
        std::pair<int, int> third;
    };
    const std::pair<int, int> none{-1, -1};
    constexpr int f = 6;
    // Up to three extra columns each cell covers one column. With four the name takes two and
    // moves the others out by one; with five the second cell takes two as well. More columns
    // change nothing, so 9 gives the same cells as 5.
    const Case cases[] = {
        {0, {f, f}, none, none},
        {1, {f, f}, {f + 1, f + 1}, none},
        {2, {f, f}, {f + 1, f + 1}, {f + 2, f + 2}},
        {3, {f, f}, {f + 1, f + 1}, {f + 2, f + 2}},
        {4, {f, f + 1}, {f + 2, f + 2}, {f + 3, f + 3}},
        {5, {f, f + 1}, {f + 2, f + 3}, {f + 4, f + 4}},
        {9, {f, f + 1}, {f + 2, f + 3}, {f + 4, f + 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        EXPECT_EQ(FindSetHeaderColumns(-100, f, f + c.extra), c.name);
        EXPECT_EQ(FindSetHeaderColumns(180, f, f + c.extra), c.dayType);
        EXPECT_EQ(FindSetHeaderColumns(-99, f, f + c.extra), c.third);
    }
    // An identifier other than the three header cells gets no column, however many there are.
    EXPECT_EQ(FindSetHeaderColumns(7, f, f + 5), none);
}

TEST(ViolationColorsTest, TheFirstMatchingFlagRuleChoosesTheBackground)
{
    struct Case {
        std::array<int, 5> flags;
        CViolationBackground background;
    };
    // Only the first row sets the last flag, and its grey wins over all the others. The fourth
    // flag counts only when the flags before it are clear. The second and third flags together
    // give no single winner: both colours are returned, with the last member true.
    const Case cases[] = {
        {{1, 1, 1, 1, 1}, {0xDFDFDF, 0xDFDFDF, false}},
        {{1, 1, 0, 0, 0}, {0x9696FF, 0x9696FF, false}},
        {{0, 1, 0, 1, 0}, {0xC0C0FF, 0xC0C0FF, false}},
        {{0, 0, 1, 1, 0}, {0xC0E8FF, 0xC0E8FF, false}},
        {{0, 0, 0, 1, 0}, {0xE7F6FF, 0xE7F6FF, false}},
        {{0, 1, 1, 0, 0}, {0xC0C0FF, 0xC0E8FF, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flags[0] << c.flags[1] << c.flags[2] << c.flags[3] << c.flags[4]);
        EXPECT_EQ(GetViolationBackground(c.flags), c.background);
    }
}

TEST(ConstraintEditTest, TheTypedTextIsCheckedWithTheOtherTwoStoredValues)
{
    // The three texts are the minimum, maximum and desirable values. The typed 5 takes the place
    // of the empty maximum and is compared with the stored minimum of 7.
    const CInstanceValues minimumSeven(L"7", L"", L"");
    const CConstraintEditCheck refused = CheckConstraintEdit(minimumSeven, kConstMaxColumn, L"5");
    EXPECT_EQ(refused.code, kValuesMaxBelowMin);
    EXPECT_EQ(refused.warning, 3522U);

    const CInstanceValues oneToSix(L"1", L"6", L"");
    // A list with ranges passes when all of its numbers lie within 1 to 6; the 8 below falls
    // outside the maximum.
    EXPECT_TRUE(CheckConstraintEdit(oneToSix, kConstDesColumn, L"1-3,6").IsValid());
    const CConstraintEditCheck outside = CheckConstraintEdit(oneToSix, kConstDesColumn, L"8");
    EXPECT_EQ(outside.code, kValuesDesirableOutside);
    EXPECT_EQ(outside.warning, 3523U);
    EXPECT_EQ(CheckConstraintEdit(oneToSix, kConstMinColumn, L"1x").warning, 3519U);
}

TEST(ConstraintEditTest, AnAcceptedTextIsStyledByItsOwnColumnsMarker)
{
    const CInstanceValues empty;
    EXPECT_TRUE(CheckConstraintEdit(empty, kConstMinColumn, L"2!").bold);
    EXPECT_TRUE(CheckConstraintEdit(empty, kConstMaxColumn, L"4!!").bold);
    // A question mark gives italics in the desirable column only. In the maximum column the text
    // is accepted but stays plain.
    const CConstraintEditCheck weakMaximum = CheckConstraintEdit(empty, kConstMaxColumn, L"4?");
    EXPECT_FALSE(weakMaximum.bold);
    EXPECT_FALSE(weakMaximum.italic);
    EXPECT_TRUE(CheckConstraintEdit(empty, kConstDesColumn, L"3?").italic);
    // The marker of another column leaves the edited one plain.
    EXPECT_FALSE(CheckConstraintEdit(CInstanceValues(L"1!", L"", L""), kConstMaxColumn, L"4").bold);
}

// The first two selections are left at -1, the third takes the filter word and the fourth the tab.
// The object list passed in is empty, so the browse holds none.
TEST(ConstraintEditTest, TheStepsBrowseHoldsTheFilterWordTabAndObjectsOnly)
{
    CDataObjs objects;
    const CSchedBrowse browse = MakeConstraintStepBrowse(0x00080000, 2, objects);
    EXPECT_EQ(browse.m_selections[0], -1);
    EXPECT_EQ(browse.m_selections[1], -1);
    EXPECT_EQ(browse.m_selections[2], 0x00080000);
    EXPECT_EQ(browse.m_selections[3], 2);
    EXPECT_EQ(browse.m_objects.GetCount(), 0);
}

}  // namespace
}  // namespace test
