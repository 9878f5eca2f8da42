/*
 * Checks arrays of colours, in which an entry is either a fixed RGB value or a reference to a
 * theme colour, and may carry flags. ColorsOf builds an array from exactly the entries given,
 * Marked makes a flagged entry, and ValuesOf reads back the colours the entries show. The tests
 * cover reading from text, the yes-or-no questions about whole arrays, removal by mark, lightening
 * and copying. The last test joins a list of such arrays into one.
 */
#include "foundation/data/DataColors.h"
#include "tests/foundation/color/TestColorServices.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

constexpr COLORREF kWhiteRgb = 0xFFFFFF;
constexpr COLORREF kBlackRgb = 0;

CDataColor Marked(COLORREF value, std::initializer_list<CDataColor::Flag> flags)
{
    CDataColor colour(value);
    for (CDataColor::Flag flag : flags)
        colour.SetFlag(flag, true);
    return colour;
}

CDataColors ColorsOf(std::initializer_list<CDataColor> entries)
{
    CDataColors colors;
    // A new array already holds one black entry; without this, every expected list would have an
    // extra 0 in front.
    colors.RemoveAll();
    for (const CDataColor& entry : entries)
        colors.Add(entry);
    return colors;
}

std::vector<COLORREF> ValuesOf(const CDataColors& colors)
{
    std::vector<COLORREF> values;
    for (INT_PTR i = 0; i < colors.GetSize(); ++i)
        values.push_back(colors[i].GetRgb());
    return values;
}

// The test framework makes a new fixture for each test, so the colour services last exactly as
// long as the test that needs them to resolve references.
class DataColors : public testing::Test {
    test::ScopedColorServices m_services;
};

TEST_F(DataColors, StartWithOneEntry)
{
    EXPECT_EQ(ValuesOf(CDataColors()), std::vector<COLORREF>{kBlackRgb});
    EXPECT_EQ(ValuesOf(CDataColors(CDataColor(0x123456))), std::vector<COLORREF>{0x123456});
    CDataColors colors = ColorsOf({CDataColor(1), CDataColor(2), CDataColor(3)});
    colors.SetSingle(CDataColor(9));
    EXPECT_EQ(ValuesOf(colors), std::vector<COLORREF>{9});
}

TEST_F(DataColors, RgbListsGiveOneFixedColourPerItem)
{
    struct Case {
        const wchar_t* text;
        std::vector<COLORREF> values;
    };
    // Commas, semicolons and blanks all separate items. An item gives its leading number: 12abc is
    // 12 and x, with no digits, is 0, which is black. -1 wraps to 0xFFFFFFFF because COLORREF is
    // unsigned.
    const Case cases[] = {
        {L"255, 65280;16711680", {255, 65280, 16711680}},
        {L"12abc, x, -1", {12, kBlackRgb, 0xFFFFFFFF}},
        {L"7,7", {7}},  // the text list keeps each text once
        {L"", {}},
    };
    for (const Case& c : cases) {
        CDataColors colors;
        colors.ParseRgbList(c.text);
        EXPECT_EQ(ValuesOf(colors), c.values) << c.text;
    }
}

TEST_F(DataColors, RgbListsKeepTheFlagsOfTheEntriesThatWereThere)
{
    CDataColor reference(5, 2);
    reference.SetFlag(CDataColor::kMark1, true);
    CDataColors colors = ColorsOf({Marked(1, {CDataColor::kMark2}), reference, CDataColor(3)});
    // Two values meet three entries: the first two take the new colours but keep their marks, and
    // the third entry goes.
    colors.ParseRgbList(L"10, 20");
    EXPECT_EQ(ValuesOf(colors), (std::vector<COLORREF>{10, 20}));
    EXPECT_TRUE(colors[0].HasFlag(CDataColor::kMark2));
    EXPECT_TRUE(colors[1].HasFlag(CDataColor::kMark1));
    EXPECT_TRUE(colors[1].EqualsRgb(20));  // no longer a reference

    // The array now holds two entries, so the third is made new and must not inherit a mark from
    // its neighbours.
    colors.ParseRgbList(L"10, 20, 30");
    EXPECT_TRUE(colors[2].EqualsRgb(30));
    EXPECT_FALSE(colors[2].HasFlag(CDataColor::kMark1));
    EXPECT_FALSE(colors[2].HasFlag(CDataColor::kMark2));
}

TEST_F(DataColors, EmptyArraysAreBlackAndWhiteButNotUniform)
{
    // With no entry to break the rule, the black-and-white question is answered true; being
    // uniform needs at least one entry, so the two answers differ.
    const CDataColors empty = ColorsOf({});
    EXPECT_TRUE(empty.IsBlackAndWhiteOnly());
    EXPECT_FALSE(empty.IsUniform());
}

TEST_F(DataColors, BlackAndWhiteOnlyMeansFixedBlackOrWhite)
{
    EXPECT_TRUE(ColorsOf({CDataColor(kBlackRgb), CDataColor(kWhiteRgb)}).IsBlackAndWhiteOnly());
    EXPECT_FALSE(ColorsOf({CDataColor(kBlackRgb), CDataColor(0x010101)}).IsBlackAndWhiteOnly());
    EXPECT_FALSE(ColorsOf({CDataColor(12, 0)}).IsBlackAndWhiteOnly());  // a reference, whatever it shows
}

TEST_F(DataColors, UniformMeansEveryEntryEqualsTheFirst)
{
    EXPECT_TRUE(ColorsOf({CDataColor(5, 1), CDataColor(5, 2)}).IsUniform());  // themes do not count
    // The reference 5 and the fixed colour 7 differ, so the array is not uniform.
    EXPECT_FALSE(ColorsOf({CDataColor(5, 1), CDataColor(7)}).IsUniform());
}

TEST_F(DataColors, MarksAreTestedSetAndRemoved)
{
    CDataColors colors = ColorsOf({Marked(1, {CDataColor::kMark1}), Marked(2, {}),
                                   Marked(3, {CDataColor::kMark1, CDataColor::kMark2}), Marked(4, {})});
    EXPECT_TRUE(colors.HasEntryWithoutMark1());
    EXPECT_TRUE(colors.HasEntryWithoutMark2());
    EXPECT_TRUE(colors.HasEntryWithMark2());

    // Entries 1 and 3 carry the first mark. Entry 3 was also the one with the second mark, so
    // removing it leaves 2 and 4 and no second mark at all.
    colors.RemoveMarked1();
    EXPECT_EQ(ValuesOf(colors), (std::vector<COLORREF>{2, 4}));
    EXPECT_FALSE(colors.HasEntryWithMark2());

    colors.SetMark2(true);
    EXPECT_FALSE(colors.HasEntryWithoutMark2());
    colors.RemoveMarked2();
    EXPECT_EQ(ValuesOf(colors), std::vector<COLORREF>{});
}

TEST_F(DataColors, SoftContrastAndLighteningReachEveryEntry)
{
    // One fixed and one reference entry, since lightening treats them differently: halfway from 0
    // to 255 is 127, or 0x7F, in each channel, while the reference is first resolved to its theme
    // colour and then blended with white.
    CDataColors colors = ColorsOf({CDataColor(kBlackRgb), CDataColor(5, 2)});
    colors.SetSoftContrast(true);
    EXPECT_TRUE(colors[0].HasFlag(CDataColor::kSoftContrast));
    EXPECT_TRUE(colors[1].HasFlag(CDataColor::kSoftContrast));
    colors.LightenAll(50);
    EXPECT_EQ(ValuesOf(colors), (std::vector<COLORREF>{0x7F7F7F, BlendColor(test::ThemeColorOf(5, 2), kWhiteRgb, 50)}));
    EXPECT_TRUE(colors[1].EqualsRgb(colors[1].GetRgb()));  // made fixed
}

TEST_F(DataColors, CopiesAreWholeAndIndependent)
{
    CDataColors original = ColorsOf({CDataColor(1), Marked(2, {CDataColor::kMark2})});
    CDataColors copy(original);
    // Emptying the source shows that the copy shares no entries with it; copying back then refills
    // the emptied array.
    original.RemoveAll();
    EXPECT_EQ(ValuesOf(copy), (std::vector<COLORREF>{1, 2}));
    EXPECT_TRUE(copy[1].HasFlag(CDataColor::kMark2));
    original.Copy(copy);
    EXPECT_EQ(ValuesOf(original), (std::vector<COLORREF>{1, 2}));
}

TEST(DataColorsList, CopiesAndFlattensInListOrder)
{
    CDataColorsList list;
    // The empty array in the middle must add nothing to the flat result, not even a default black
    // entry.
    list.AddTail(ColorsOf({CDataColor(1), CDataColor(2)}));
    list.AddTail(ColorsOf({}));
    list.AddTail(ColorsOf({CDataColor(3)}));
    CDataColorsList copy;
    copy.AddTail(ColorsOf({CDataColor(99)}));
    // The copy replaces the 99 it held, and clearing the source afterwards must not reach it.
    copy.Copy(list);
    list.RemoveAll();

    CDataColors flat;
    copy.Flatten(flat);
    EXPECT_EQ(ValuesOf(flat), (std::vector<COLORREF>{1, 2, 3}));
    // Flattening replaces what the target held: an empty list leaves it empty instead of keeping
    // 1, 2, 3.
    list.Flatten(flat);
    EXPECT_EQ(ValuesOf(flat), std::vector<COLORREF>{});
}

}  // namespace
