/*
 * Exercises the layout of a whole text made of several sections: measuring it into a given width
 * and height, shrinking fonts until it fits, and drawing the result. The fixture measures one cell
 * of a fixed-width font, so that rooms and expected sizes can be counted in characters and lines.
 * Measure comes before DrawAll, and it keeps its result for a repeated request until a section
 * asks for a new layout. The text settings are shared state and are changed through scoped values.
 * The final test does without the fixture and lays out from two threads at once over one settings
 * block.
 */
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxFormattedText.h"
#include "graphics/GrfxTextSettings.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/gdi/FrameworkCanvas.h"

#include <gtest/gtest.h>

#include <iterator>
#include <thread>
#include <vector>

namespace {

constexpr wchar_t kFitMono[] = L"DejaVu Sans Mono";
constexpr COLORREF kFitInk = RGB(0, 0, 160);
// Differs from the ink, so that the pixels of separator lines, drawn in the context's text colour,
// can be told from glyphs.
constexpr COLORREF kFitLine = RGB(0, 140, 0);
const CPoint kFitNoHit(-1, -1);

CGrfxFormattedTextSection MonoSection(const CString& text, int size = 100, bool shrinkable = false)
{
    return CGrfxFormattedTextSection(text, GetGrfxFont(size, kFitMono, false, false, false, false, 0), CDataColor(kFitInk), 1, 0,
        CDataColor(CGrfxFormattedTextSection::kNoBackground), 0, true, false, shrinkable, false);
}

CGrfxFormattedTextSection& SectionAt(CGrfxFormattedText& text, int index)
{
    return *std::next(text.sections.begin(), index);
}

class GrfxFormattedFit : public ::testing::Test {
protected:
    void SetUp() override
    {
        CFont* previous = canvas.dc.SelectObject(&GetGrfxFont(100, kFitMono, false, false, false, false, 0)->screenFont);
        charWidth = canvas.dc.GetTextExtent(L"x", 1).cx;
        lineHeight = canvas.dc.GetTextExtent(L"x", 1).cy;
        canvas.dc.SelectObject(previous);
        canvas.dc.SetBkMode(TRANSPARENT);
        canvas.dc.SetTextColor(kFitLine);
    }
    void TearDown() override { DeleteAllFonts(); }

    // The two extra pixels are the one-pixel margins left and right: with cells 8 wide, four
    // characters need 34.
    CRect Room(int characters, int lines) const { return CRect(0, 0, characters * charWidth + 2, lines * lineHeight); }
    // The columns of one row in the colour.
    std::vector<int> Row(int y, COLORREF colour) const
    {
        std::vector<int> columns;
        for (const auto& [x, row] : canvas.Where(colour)) {
            if (row == y)
                columns.push_back(x);
        }
        return columns;
    }

    FrameworkCanvas canvas{200, 120};
    int charWidth = 0;
    int lineHeight = 0;
};

TEST_F(GrfxFormattedFit, TheSectionUnderTheHitPointIsDrawnHot)
{
    CGrfxFormattedText text;
    for (const wchar_t* each : {L"Maths", L"Smith", L"R12"})
        text.AppendFormattedTextSection(MonoSection(each));
    const CRect rect = Room(20, 6);
    text.Measure(&canvas.dc, rect.Width(), rect.Height(), 0);
    // One and a half line heights down is the middle of the second line, which is the second
    // section because each section takes one line.
    text.DrawAll(&canvas.dc, rect, 0, CPoint(30, lineHeight + lineHeight / 2));
    EXPECT_FALSE(SectionAt(text, 0).hot);
    EXPECT_TRUE(SectionAt(text, 1).hot);
    EXPECT_FALSE(SectionAt(text, 2).hot);
    const COLORREF link = GetThemeColor(THEME_LINK);
    ASSERT_GT(canvas.Count(link), 0);
    for (const auto& [x, y] : canvas.Where(link))
        EXPECT_TRUE(y >= lineHeight - 2 && y < 2 * lineHeight + 2) << x << "," << y;
    EXPECT_GT(canvas.Count(GetThemeColor(THEME_WHITE)), 0) << "white text";
    EXPECT_TRUE(SectionAt(text, 1).textColor.EqualsRgb(kFitInk)) << "the section keeps its colours";
    EXPECT_FALSE(SectionAt(text, 1).HasBackground());

    text.DrawAll(&canvas.dc, rect, 0, kFitNoHit);
    EXPECT_FALSE(SectionAt(text, 1).hot);
}

TEST_F(GrfxFormattedFit, SeparatorLinesAtLeadingEdgesAndOneBelowTheDrawnText)
{
    CGrfxFormattedText text;
    for (const wchar_t* each : {L"Maths", L"Smith", L"R12"}) {
        text.AppendFormattedTextSection(MonoSection(each));
        text.sections.back().separatorLine = true;
    }
    SectionAt(text, 0).separatorLine = false;
    const CRect rect = Room(10, 6);
    text.Measure(&canvas.dc, rect.Width(), rect.Height(), 0);
    text.DrawAll(&canvas.dc, rect, 0, kFitNoHit);
    std::vector<int> dots;
    for (int x = 0; x < rect.right; x += 2)
        dots.push_back(x);
    EXPECT_EQ(Row(lineHeight, kFitLine), dots);
    EXPECT_EQ(Row(2 * lineHeight, kFitLine), dots);
    EXPECT_TRUE(Row(0, kFitLine).empty());

    canvas.Fill(0);
    // Now only the first section has room. The line belonging to the next one is still drawn, on
    // the last row inside the rectangle, since the row at lineHeight would be outside it.
    const CRect one = Room(10, 1);
    text.Measure(&canvas.dc, one.Width(), one.Height(), 0);
    text.DrawAll(&canvas.dc, one, 0, kFitNoHit);
    EXPECT_EQ(text.shownSections, 1);
    EXPECT_EQ(Row(lineHeight - 1, kFitLine), dots) << "below the text drawn, for the next section";
}

TEST_F(GrfxFormattedFit, TheThreadsMinimumSizeBringsFontsDownToIt)
{
    CGrfxTextSettings& settings = GetGrfxTextSettings();
    CGrfxFormattedText text;
    text.AppendFormattedTextSection(MonoSection(L"Mathematics and more", 120));
    const CRect tiny = Room(4, 1);
    text.Measure(&canvas.dc, tiny.Width(), tiny.Height(), 0);
    EXPECT_EQ(SectionAt(text, 0).activeFont->desc.size, 120) << "the defaults change nothing";
    EXPECT_FALSE(text.allComplete);

    const ScopedValue minimumSet(settings.minimumSizeSet, true);
    const ScopedValue minimum(settings.minimumSize, 80);
    SectionAt(text, 0).text = L"abcdefghij";
    CFont* previous = canvas.dc.SelectObject(&GetGrfxFont(80, kFitMono, false, false, false, false, 0)->screenFont);
    const int smallWidth = canvas.dc.GetTextExtent(L"abcdefghij", 10).cx;
    canvas.dc.SelectObject(previous);
    const CRect narrow(0, 0, smallWidth + 2, lineHeight);
    text.Measure(&canvas.dc, narrow.Width(), narrow.Height(), 0);
    const int fits = SectionAt(text, 0).activeFont->desc.size;
    EXPECT_TRUE(text.allFit && text.allComplete);
    EXPECT_GE(fits, 80);
    CGrfxFormattedTextSection larger = MonoSection(L"abcdefghij", fits + 5);
    // Laid out directly, without Measure and its search for a size, to show that five more would
    // no longer fit.
    larger.DrawOrMeasure(&canvas.dc, narrow, DT_CALCRECT, 0, -1);
    EXPECT_FALSE(larger.fitsAll && larger.complete) << "the largest size that fits";
    SectionAt(text, 0).text = L"Mathematics and more";

    const CRect roomy = Room(20, 2);
    text.Measure(&canvas.dc, roomy.Width(), roomy.Height(), 0);
    const int fitted = SectionAt(text, 0).activeFont->desc.size;
    EXPECT_TRUE(text.allFit && text.allComplete);
    EXPECT_LT(fitted, 120);
    EXPECT_EQ((120 - fitted) % 5, 0) << "steps of 5";

    const CRect twoLines = Room(12, 2);
    text.sections.front().text = L"Maths and English";
    text.sections.front().wordWrap = false;
    text.Measure(&canvas.dc, twoLines.Width(), twoLines.Height(), 0);
    EXPECT_LT(SectionAt(text, 0).activeFont->desc.size, 120);
    // Same room and text, but another flag: this is laid out again, and since the layout is
    // complete at 120 the size stays there although allFit is false.
    text.Measure(&canvas.dc, twoLines.Width(), twoLines.Height(), CGrfxFormattedText::kCompleteFits);
    EXPECT_EQ(SectionAt(text, 0).activeFont->desc.size, 120) << "a complete layout counts as fitting";
    EXPECT_FALSE(text.allFit);
}

TEST_F(GrfxFormattedFit, OfTheAttemptsTheFirstThatShowsTheMostIsLaidOutAgain)
{
    CGrfxTextSettings& settings = GetGrfxTextSettings();
    const ScopedValue minimumSet(settings.minimumSizeSet, true);
    const ScopedValue minimum(settings.minimumSize, 60);
    CGrfxFormattedText text;
    text.AppendFormattedTextSection(MonoSection(L"Mathematics and more", 120));
    // One line as wide as four characters at 10 points: the passes go down to 6 points.
    const CRect tiny = Room(4, 1);
    text.Measure(&canvas.dc, tiny.Width(), tiny.Height(), 0);
    const CGrfxFormattedTextSection& section = SectionAt(text, 0);
    EXPECT_GT(section.activeFont->desc.size, 60) << "not the last attempt";
    // The fields must describe the layout finally kept, not the last one tried; with a single
    // section the total equals that section's count.
    EXPECT_EQ(text.totalChars, section.charCount);
    // Repeats the thirteen sizes from 60 to 120 on their own. No size may show more characters,
    // and larger ones must show fewer, which makes the chosen size the first to reach the maximum
    // on the way down.
    for (int size = 60; size <= 120; size += 5) {
        CGrfxFormattedTextSection other = MonoSection(section.text, size);
        other.DrawOrMeasure(&canvas.dc, tiny, DT_CALCRECT, 0, -1);
        EXPECT_LE(other.charCount, section.charCount) << size;
        if (size > section.activeFont->desc.size) {
            EXPECT_LT(other.charCount, section.charCount) << size << ": a larger size shows less";
        }
    }
    EXPECT_FALSE(text.allComplete);
}

TEST_F(GrfxFormattedFit, AShrinkableSectionShrinksInStepsOf5UntilItFits)
{
    CGrfxFormattedText text;
    text.AppendFormattedTextSection(MonoSection(L"Mathematics", 120, true));
    text.AppendFormattedTextSection(MonoSection(L"Smith", 100));
    // Even at size 100 the eleven letters of the first section need 11 cells where the room has 9,
    // so it has to shrink well below its 120.
    const CRect rect = Room(9, 3);
    text.Measure(&canvas.dc, rect.Width(), rect.Height(), 0);
    const CGrfxFormattedTextSection& shrunk = SectionAt(text, 0);
    const int size = shrunk.activeFont->desc.size;
    EXPECT_TRUE(shrunk.fitsAll);
    EXPECT_EQ((120 - size) % 5, 0);
    EXPECT_LT(size, 120);
    EXPECT_EQ(SectionAt(text, 1).activeFont->desc.size, 100) << "only the shrinkable section";
    CGrfxFormattedTextSection larger = MonoSection(L"Mathematics", size + 5, true);
    larger.DrawOrMeasure(&canvas.dc, rect, DT_CALCRECT, 0, -1);
    EXPECT_FALSE(larger.fitsAll) << "one step larger does not fit";
}

TEST_F(GrfxFormattedFit, ASectionLimitTakesLinesFromTheFirstSectionOfSeveral)
{
    CGrfxFormattedText text;
    for (const wchar_t* each : {L"x", L"aa bb cc", L"y", L"z"})
        text.AppendFormattedTextSection(MonoSection(each));
    // The room is four characters by five lines. "aa bb cc" takes three lines, as "aa bb" is
    // already five characters, so x, the three lines and y fill all five and z is left out.
    const CRect rect = Room(4, 5);
    text.Measure(&canvas.dc, rect.Width(), rect.Height(), 0);
    EXPECT_EQ(text.shownSections, 3);
    EXPECT_EQ(SectionAt(text, 1).lineCount, 3);

    text.Measure(&canvas.dc, rect.Width(), rect.Height(), CGrfxFormattedText::kSinglePass);
    EXPECT_EQ(text.sectionLimit, 3) << "recorded in one pass";
    // Asking for four sections takes one line from the wrapped section: 1 + 2 + 1 + 1 is five
    // again. The cut shows as layoutMaxLines 2, while -1 stands for no limit.
    text.sectionLimit = 4;
    text.Measure(&canvas.dc, rect.Width(), rect.Height(), 0);
    EXPECT_EQ(text.shownSections, 4);
    EXPECT_EQ(SectionAt(text, 1).lineCount, 2);
    EXPECT_EQ(SectionAt(text, 1).layoutMaxLines, 2);
    EXPECT_EQ(SectionAt(text, 0).layoutMaxLines, -1);

    text.Measure(&canvas.dc, rect.Width() + 1, rect.Height(), 0);
    EXPECT_EQ(text.shownSections, 3) << "the limit holds for its rectangle only";
}

TEST_F(GrfxFormattedFit, SizeDeltaAndReplacementFontAdjustEverySection)
{
    CGrfxTextSettings& settings = GetGrfxTextSettings();
    CGrfxFormattedText text;
    text.AppendFormattedTextSection(MonoSection(L"Maths"));
    SectionAt(text, 0).font = GetGrfxFont(100, kFitMono, false, false, true, false, 0);
    const CRect rect = Room(20, 3);
    {
        const ScopedValue delta(settings.sizeDelta, 20);
        text.Measure(&canvas.dc, rect.Width(), rect.Height(), 0);
        EXPECT_EQ(SectionAt(text, 0).activeFont, GetGrfxFont(120, kFitMono, false, false, true, false, 0));
    }
    {
        const ScopedValue replace(settings.replaceFont, true);
        const ScopedValue replacement(settings.replacement, CGrfxFontDesc(90, L"Tahoma", true, false, false, false, 0));
        text.Measure(&canvas.dc, rect.Width(), rect.Height(), 0);
        EXPECT_EQ(SectionAt(text, 0).activeFont, GetGrfxFont(90, L"Tahoma", true, false, true, false, 0))
            << "the section's strikeout stays";
    }
    text.SetAngleOverride(90);
    // For text running upward the room is given turned: 3 lines wide and 20 characters high. The
    // measured size is turned too, so cells of 8 by 16 would give 16 by 42.
    text.Measure(&canvas.dc, 3 * lineHeight, 20 * charWidth, 0);
    EXPECT_EQ(SectionAt(text, 0).activeFont->desc.angle, 90);
    EXPECT_EQ(text.Measure(&canvas.dc, 3 * lineHeight, 20 * charWidth, 0), CSize(lineHeight, 5 * charWidth + 2));
}

TEST_F(GrfxFormattedFit, MeasuringAgainWithTheSameKeyLaysNothingOut)
{
    CGrfxFormattedText text;
    text.AppendFormattedTextSection(MonoSection(L"Maths"));
    const CSize first = text.Measure(&canvas.dc, 100, 40, 0);
    EXPECT_EQ(first, CSize(5 * charWidth + 2, lineHeight));
    // Changing the text alone does not count as a new request, as width, height and flags are
    // unchanged. Code that edits a section has to set needsLayout, or the old size is returned.
    SectionAt(text, 0).text = L"Art";
    EXPECT_EQ(text.Measure(&canvas.dc, 100, 40, 0), first);
    SectionAt(text, 0).needsLayout = true;
    EXPECT_EQ(text.Measure(&canvas.dc, 100, 40, 0), CSize(3 * charWidth + 2, lineHeight));
}

TEST_F(GrfxFormattedFit, TheTextRectangleIsPlacedByTheFlagsAndAnAnchor)
{
    CGrfxFormattedText text;
    text.AppendFormattedTextSection(MonoSection(L"Maths"));
    const CSize size(5 * charWidth + 2, lineHeight);
    const CRect rect(10, 20, 110, 120);
    struct Case {
        UINT flags;
        CRect anchor;
        CPoint topLeft;
    };
    // The room is 100 by 100 at (10, 20), and an empty anchor has no effect. Otherwise the text is
    // centred on the anchor's middle and kept inside the room: 16 high, it starts at 35 - 8 = 27
    // for the first anchor, and at 104 for the second, where 116 - 8 = 108 would run past 120. The
    // third anchor lies below the room and is ignored, giving 20 + 42 = 62.
    const Case cases[] = {
        {0, CRect(), CPoint(10, 20)},
        {DT_RIGHT | DT_BOTTOM, CRect(), CPoint(110 - size.cx, 120 - size.cy)},
        {DT_CENTER | DT_VCENTER, CRect(), CPoint(10 + (100 - size.cx) / 2, 20 + (100 - size.cy) / 2)},
        {DT_VCENTER, CRect(0, 30, 5, 40), CPoint(10, 35 - size.cy / 2 > 20 ? 35 - size.cy / 2 : 20)},
        {DT_VCENTER, CRect(0, 114, 5, 118), CPoint(10, 120 - size.cy)},
        {DT_VCENTER, CRect(0, 200, 5, 210), CPoint(10, 20 + (100 - size.cy) / 2)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text.GetTextRect(&canvas.dc, rect, c.flags, c.anchor), CRect(c.topLeft, size)) << c.flags;
    // The default flags take over when the call asks for no alignment.
    text.defaultFlags = DT_RIGHT;
    EXPECT_EQ(text.GetTextRect(&canvas.dc, rect, 0, CRect()).left, 110 - size.cx);
}

// Hands one and the same settings block to whichever thread asks, so the threads in the test below
// share it instead of having one each.
class OneBlockForBoth : public CGrfxTextSettingsLookup {
public:
    CGrfxTextSettings* GetThreadTextSettings() override { return &block; }
    CGrfxTextSettings block;
};

TEST(GrfxFormattedThreads, ThreadsSharingABlockLayOutAsEachDoesAlone)
{
    OneBlockForBoth lookup;
    // The lookup is a local object, so it has to be taken out again before the function returns,
    // and only after the worker, which may read through it, has been joined.
    SetGrfxTextSettingsLookup(&lookup);
    const auto layOut = [](const CString& words) {
        FrameworkCanvas canvas(10, 10);
        CGrfxFormattedTextSection section = MonoSection(words);
        std::vector<int> starts;
        for (int round = 0; round < 200; ++round) {
            section.needsLayout = true;
            section.DrawOrMeasure(&canvas.dc, CRect(0, 0, 60, 400), DT_CALCRECT, 0, -1);
            std::vector<int> now;
            // Packs each piece into one number: start 12 and advance 40 become 12040. The advance
            // stays below 1000 in a rectangle 60 wide, so different starts or advances give
            // different numbers.
            for (const CGrfxFormattedRenderedLine& piece : section.lines)
                now.push_back(piece.start * 1000 + piece.advance);
            // A round that differs from the one before ends the run with a lone -1, which no real
            // layout produces.
            if (round > 0 && now != starts)
                return std::vector<int>{-1};
            starts = now;
        }
        return starts;
    };
    const CString first = L"Mathematics English Geography History";
    const CString second = L"ab cd ef gh ij kl mn op qr st uv wx yz";
    const std::vector<int> firstAlone = layOut(first);
    const std::vector<int> secondAlone = layOut(second);
    std::vector<int> firstTogether;
    std::thread worker([&] { firstTogether = layOut(first); });
    const std::vector<int> secondTogether = layOut(second);
    worker.join();
    SetGrfxTextSettingsLookup(nullptr);
    EXPECT_EQ(firstTogether, firstAlone);
    EXPECT_EQ(secondTogether, secondAlone);
    // Outside the fixture no TearDown empties the cache, so it is done here.
    DeleteAllFonts();
}

}  // namespace
