/*
 * Checks the data side of formatted text: how sections are built, joined and filtered, and which
 * font they end up with. CGrfxFormattedText holds an ordered list of sections, and each section
 * keeps its text together with the keyed subsections it was made from. Appending decides whether a
 * new section is dropped, merged into the last one or added, and later calls such as GetPlainText
 * and ReplaceText walk the resulting list. No text is laid out here, so tests that need an active
 * font set it by hand.
 */
#include "graphics/GrfxFormattedText.h"

#include "graphics/GrfxFont.h"

#include <gtest/gtest.h>

namespace {

// The kind sits above the low 16 bits of a key: 3 << 16 | 7 is 196615, kind 3 with number 7.
constexpr int kTeacherKind = 3;

// The default back colour stands for no background, which merging depends on. Each section has
// weight 1, so the weight of a merged section tells how many went into it.
CGrfxFormattedTextSection Section(const CString& text, int key, bool standalone, COLORREF back = static_cast<COLORREF>(-1),
    int wrapMode = 0)
{
    return CGrfxFormattedTextSection(text, nullptr, CDataColor(), wrapMode, key, CDataColor(back), 1, standalone, false,
        false, false);
}

TEST(GrfxFormattedTextSection, ConstructorsKeepTheItemAndWrapOnlyUnshrinkableSectionsOfMode1)
{
    const CGrfxFormattedTextSection plain;
    EXPECT_TRUE(plain.wordWrap);
    EXPECT_TRUE(plain.standalone);
    EXPECT_FALSE(plain.HasBackground());
    EXPECT_EQ(plain.subSections.GetAt(0), CGrfxFormattedTextSubSection());

    // The three strings are joined for display, while the subsection keeps the name, the prefix
    // and the suffix apart under the key.
    const CGrfxFormattedTextSection wrapped(L"(", L"Smith", L")", nullptr, CDataColor(), 1, kTeacherKind << 16 | 7,
        CDataColor(RGB(1, 2, 3)), 4, false, true, false, true);
    EXPECT_EQ(wrapped.text, CString(L"(Smith)"));
    EXPECT_TRUE(wrapped.wordWrap);
    EXPECT_TRUE(wrapped.HasBackground());
    EXPECT_EQ(wrapped.subSections.GetAt(0), (CGrfxFormattedTextSubSection{kTeacherKind << 16 | 7, L"Smith", L"(", L")"}));
    EXPECT_TRUE(wrapped.HasSubSectionOfKind(kTeacherKind));
    EXPECT_FALSE(wrapped.HasSubSectionOfKind(kTeacherKind + 1));
    // Mode 1 is asked for here too, but a shrinkable section does not wrap.
    const CGrfxFormattedTextSection shrinkable(L"x", nullptr, CDataColor(), 1, 0, CDataColor(), 0, true, false, true, false);
    EXPECT_FALSE(shrinkable.wordWrap);
}

TEST(GrfxFormattedTextSection, SmallBoldFontsAreDrawnOnePointLarger)
{
    CGrfxFormattedTextSection section;
    // Without an active font there is nothing to choose from, and the result is null.
    EXPECT_EQ(section.GetSectionFont(nullptr), nullptr);
    struct Case {
        int size;
        bool bold;
        int drawn;
    };
    // Bold fonts of 80 and 90 gain ten units, which is one point. Bold 95 and the regular 90 stay
    // as they are, so both the weight and the size limit matter.
    for (const Case& c : {Case{90, true, 100}, Case{80, true, 90}, Case{95, true, 95}, Case{90, false, 90}}) {
        section.activeFont = GetGrfxFont(c.size, L"Tahoma", c.bold, false, false, false, 0);
        // Comparing addresses works because GetGrfxFont returns the same object for the same
        // arguments.
        EXPECT_EQ(section.GetSectionFont(nullptr), &GetGrfxFont(c.drawn, L"Tahoma", c.bold, false, false, false, 0)->screenFont)
            << c.size;
    }
    DeleteAllFonts();
}

TEST(GrfxFormattedTextSection, AppendedTextTakesABlankUnlessEitherSideJoins)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* more;
        const wchar_t* joined;
    };
    // No blank is added after a comma, semicolon, slash, backslash or blank, before a hyphen or an
    // at sign, or when either text is empty.
    const Case cases[] = {{L"Room", L"12", L"Room 12"}, {L"A,", L"B", L"A,B"}, {L"A", L"-B", L"A-B"},
        {L"A/", L"B", L"A/B"}, {L"A", L"@B", L"A@B"}, {L"", L"B", L"B"}, {L"A", L"", L"A"}, {L"A ", L"B", L"A B"},
        {L"A;", L"B", L"A;B"}, {L"A\\", L"B", L"A\\B"}};
    for (const Case& c : cases) {
        CGrfxFormattedTextSection section = Section(c.text, 1, true);
        section.AppendText(c.more);
        EXPECT_EQ(section.text, CString(c.joined)) << c.text << "+" << c.more;
    }
}

TEST(GrfxFormattedText, AppendingDropsEqualSectionsAndMergesOnlyPlainOnes)
{
    CGrfxFormattedText text;
    text.AppendFormattedTextSection(Section(L"Maths", 1, true));
    // The two sections differ only in the standalone flag, so that flag does not count for
    // equality.
    text.AppendFormattedTextSection(Section(L"Maths", 1, false));
    ASSERT_EQ(text.sections.size(), 1u) << "an equal section is dropped";
    // Not standalone and without a background, so it joins the section before it.
    text.AppendFormattedTextSection(Section(L"Algebra", 2, false, static_cast<COLORREF>(-1), 1));
    ASSERT_EQ(text.sections.size(), 1u);
    const CGrfxFormattedTextSection& merged = text.sections.front();
    // A count of one section would also fit a merge. The text without a second "Maths" and the
    // weight of 2 prove that the equal section was really dropped.
    EXPECT_EQ(merged.text, CString(L"Maths Algebra"));
    EXPECT_EQ(merged.weight, 2);
    EXPECT_EQ(merged.subSections.GetCount(), 2);
    // The first section did not wrap, so merging takes over wrapping from the added one.
    EXPECT_TRUE(merged.wordWrap);
    text.AppendFormattedTextSection(Section(L"Room", 3, false, RGB(9, 9, 9)));
    // This section could be merged by its own settings, but the one before it has a background.
    text.AppendFormattedTextSection(Section(L"North", 4, false));
    EXPECT_EQ(text.sections.size(), 3u) << "a background is never merged, neither is what follows it";
    text.AppendFormattedTextSection(Section(L"Smith", 5, true));
    EXPECT_EQ(text.sections.size(), 4u);
    EXPECT_FALSE(text.IsEmpty());
    text.Clear();
    EXPECT_TRUE(text.IsEmpty());
}

TEST(GrfxFormattedText, PlainTextSetsStandaloneSectionsApartAndFiltersByKey)
{
    CGrfxFormattedText text;
    text.AppendFormattedTextSection(Section(L"Maths", 1, true));
    text.AppendFormattedTextSection(Section(L"Smith", 2, true, RGB(1, 1, 1)));
    // An empty section adds nothing to the plain text, not even a line break.
    text.AppendFormattedTextSection(Section(L"", 3, true));
    // The background keeps this section separate in the list, while the missing standalone flag
    // keeps it on the same line in the plain text.
    text.AppendFormattedTextSection(Section(L"Jones", 4, false, RGB(1, 1, 1)));
    EXPECT_EQ(text.GetPlainText(CDataArrMap<int>()), CString(L"Maths\nSmithJones"));
    CDataArrMap<int> filter;
    // The filter names the keys to leave out, and an empty filter keeps everything. Once it holds
    // a key, a section shows only if it has a key outside the filter, so one without keys
    // disappears.
    filter.Add(2);
    EXPECT_EQ(text.GetPlainText(filter), CString(L"MathsJones"));
    CGrfxFormattedTextSection unkeyed;
    unkeyed.text = L"Free";
    text.AppendFormattedTextSection(unkeyed);
    EXPECT_EQ(text.GetPlainText(filter), CString(L"MathsJones")) << "a section without keys is left out";
}

TEST(GrfxFormattedText, ReplacingColouringAnglesAndCopies)
{
    CGrfxFormattedText text;
    // All three share key 1 but differ in text, so none is dropped as equal.
    for (const wchar_t* each : {L"a-b", L"c-d", L"e-f"})
        text.AppendFormattedTextSection(Section(each, 1, true));
    // The last argument is the index of the first section to change: 1 leaves "a-b" alone and
    // changes both sections after it.
    text.ReplaceText(L"-", L"+", 1);
    EXPECT_EQ(text.GetPlainText(CDataArrMap<int>()), CString(L"a-b\nc+d\ne+f"));
    // An index past the three sections must be accepted.
    text.ReplaceText(L"-", L"+", 7);
    text.SetTextColor(CDataColor(RGB(4, 5, 6)));
    EXPECT_TRUE(text.sections.back().textColor.EqualsRgb(RGB(4, 5, 6)));
    text.SetAngle(90);
    EXPECT_EQ(text.GetEffectiveAngle(), 90);
    // The override wins in GetEffectiveAngle but leaves the angle underneath untouched.
    text.SetAngleOverride(270);
    EXPECT_EQ(text.GetEffectiveAngle(), 270);
    EXPECT_EQ(text.GetAngle(), 90);
    text.defaultFlags = 4;
    text.shownSections = 2;
    const CGrfxFormattedText copy(text);
    EXPECT_EQ(copy.sections.size(), 3u);
    EXPECT_EQ(copy.GetEffectiveAngle(), 270);
    EXPECT_EQ(copy.defaultFlags, 4u);
    EXPECT_EQ(copy.shownSections, 0) << "results are not copied";
}

TEST(GrfxFormattedText, TheSmallestActiveFontCappedBySize)
{
    CGrfxFormattedText text;
    // -1 sets no upper limit on the size, and without active fonts the result is null.
    EXPECT_EQ(text.GetSmallestFont(-1), nullptr);
    text.AppendFormattedTextSection(Section(L"a", 1, true));
    text.AppendFormattedTextSection(Section(L"b", 2, true));
    CGrfxFont* small = GetGrfxFont(80, L"Tahoma", false, false, false, false, 0);
    text.sections.front().activeFont = GetGrfxFont(120, L"Tahoma", true, false, false, false, 0);
    text.sections.back().activeFont = small;
    EXPECT_EQ(text.GetSmallestFont(-1), small);
    EXPECT_EQ(text.GetSmallestFont(100), small);
    // The smallest font, 80, is above the cap, so the same face is fetched at 70. It is regular
    // like the 80 one, not bold like the 120 one.
    EXPECT_EQ(text.GetSmallestFont(70), GetGrfxFont(70, L"Tahoma", false, false, false, false, 0));
    DeleteAllFonts();
}

}  // namespace
