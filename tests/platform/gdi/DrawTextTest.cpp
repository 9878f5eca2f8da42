/*
 * Checks DrawTextW by its pixels, its returned height and the rectangle it calculates, against
 * values worked out from the selected font's own metrics. The fixture keeps one canvas and font
 * for measuring, while anything drawn goes to a fresh canvas of the same size with the same font,
 * so two pictures can be compared pixel by pixel. Expected pictures for cut, broken and aligned
 * text are drawn with DrawTextW too, but from plain single lines, so the simple format serves as
 * the yardstick for the harder ones.
 */
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/TextMetrics.h"
#include "platform/gdi/TextOutput.h"
#include "tests/support/gdi/MemoryCanvas.h"
#include "tests/support/gdi/TestFonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Pins the flag values at compile time: 0x800 with 0x10, and 0x800 with 0x20. Headers that defined
// them otherwise would stop the build.
static_assert((DT_NOPREFIX | DT_WORDBREAK) == 0x810);
static_assert((DT_NOPREFIX | DT_SINGLELINE) == 0x820);

// Shared by all the canvases here, so their pixel vectors have equal length and the same index
// means the same place.
constexpr int kDrawnWidth = 240;
constexpr int kDrawnHeight = 60;

// Every character of the fixed-advance face has the same advance, so a cut shows in the width.
class DrawTextTest : public ::testing::Test {
protected:
    struct Drawn {
        std::vector<std::uint32_t> pixels;
        int height = 0;
    };

    // Draws on a canvas of its own with a transparent background, so only the glyphs and their
    // underlines leave pixels and the extent of a line's box doesn't matter. The rectangle is a
    // copy; what DrawTextW does to it isn't seen by the caller.
    Drawn DrawnPixels(const std::wstring& text, RECT rect, UINT format) const
    {
        const MemoryCanvas canvas(kDrawnWidth, kDrawnHeight);
        // Declared after the canvas and so destroyed before it, while the context it was given
        // still exists.
        const SelectedFont font(canvas.Dc(), L"DejaVu Sans Mono", -12);
        SetBkMode(canvas.Dc(), TRANSPARENT);
        const int height = DrawTextW(canvas.Dc(), text.c_str(), static_cast<int>(text.size()), &rect, format);
        return Drawn{canvas.Pixels(), height};
    }

    // With DT_CALCRECT nothing is drawn: DrawTextW writes the measured bounds into the copy, which
    // is then returned. A length of -1 means the text ends at its null.
    RECT Calculated(const std::wstring& text, RECT rect, UINT format) const
    {
        DrawTextW(m_canvas.Dc(), text.c_str(), -1, &rect, format | DT_CALCRECT);
        return rect;
    }

    // The rectangle of the given width in characters, from (2, 2), tall enough for several lines.
    RECT Columns(int characters) const { return RECT{2, 2, 2 + characters * m_advance, kDrawnHeight - 2}; }

    // The order of these four members matters. Initialisers run in declaration order, so the
    // canvas has to exist before the font is selected, and the font has to be selected before the
    // advance and the line height are measured.
    MemoryCanvas m_canvas{kDrawnWidth, kDrawnHeight};
    SelectedFont m_font{m_canvas.Dc(), L"DejaVu Sans Mono", -12};
    int m_advance = [this] {
        SIZE size{};
        GetTextExtentPoint32W(m_canvas.Dc(), L"x", 1, &size);
        return static_cast<int>(size.cx);
    }();
    // Lines are expected exactly this far apart, with no external leading added between them.
    int m_lineHeight = [this] {
        TEXTMETRICW metrics;
        GetTextMetricsW(m_canvas.Dc(), &metrics);
        return static_cast<int>(metrics.tmHeight);
    }();
};

TEST_F(DrawTextTest, CutsAndBreaksDrawWhatTheirPlainLinesDraw)
{
    // The width is given in characters and turned into pixels by Columns, so the cases hold
    // whatever the font's advance is.
    struct CutCase {
        const wchar_t* text;
        int columns;
        UINT format;
        std::vector<std::wstring> lines;  // what must be drawn, one a line
    };
    // An ellipsis takes three columns: "Mathematics" in 8 keeps five letters. DT_WORD_ELLIPSIS
    // goes back to a whole word, so "Room 12 N..." becomes "Room 12...", but still cuts a word
    // that is too long by itself. The path case in 20 columns fits exactly, 8 + 3 + 9. When
    // breaking, "one two" fits in 7 because the space at the break takes no room, and an overlong
    // word keeps its own line, shortened only where DT_WORD_ELLIPSIS is set.
    const std::vector<CutCase> cases = {
        {L"Mathematics", 8, DT_SINGLELINE | DT_END_ELLIPSIS, {L"Mathe..."}},
        {L"Mathematics", 11, DT_SINGLELINE | DT_END_ELLIPSIS, {L"Mathematics"}},
        {L"Room 12 North wing", 12, DT_SINGLELINE | DT_END_ELLIPSIS, {L"Room 12 N..."}},
        {L"Room 12 North wing", 12, DT_SINGLELINE | DT_WORD_ELLIPSIS, {L"Room 12..."}},
        {L"Extraordinarily", 6, DT_SINGLELINE | DT_WORD_ELLIPSIS, {L"Ext..."}},
        {L"C:\\Data\\Schools\\North\\plan.xml", 20, DT_SINGLELINE | DT_PATH_ELLIPSIS, {L"C:\\Data\\...\\plan.xml"}},
        {L"C:\\Data\\Schools\\North\\plan.xml", 12, DT_SINGLELINE | DT_PATH_ELLIPSIS, {L"...\\plan.xml"}},
        {L"one two three", 8, DT_WORDBREAK, {L"one two", L"three"}},
        {L"one two three", 7, DT_WORDBREAK, {L"one two", L"three"}},
        {L"one two three", 6, DT_WORDBREAK, {L"one", L"two", L"three"}},
        {L"an extraordinarily long word", 6, DT_WORDBREAK, {L"an", L"extraordinarily", L"long", L"word"}},
        {L"first\nsecond line", 20, 0, {L"first", L"second line"}},
        {L"first\r\nsecond", 20, DT_WORDBREAK, {L"first", L"second"}},
        {L"an extraordinarily long", 8, DT_WORDBREAK | DT_END_ELLIPSIS, {L"an", L"extraordinarily", L"long"}},
        {L"long words everywhere", 8, DT_WORDBREAK | DT_WORD_ELLIPSIS, {L"long", L"words", L"every..."}},
    };
    for (const CutCase& test : cases) {
        const RECT rect = Columns(test.columns);
        const Drawn drawn = DrawnPixels(test.text, rect, test.format | DT_NOPREFIX);
        const MemoryCanvas expected(kDrawnWidth, kDrawnHeight);
        const SelectedFont font(expected.Dc(), L"DejaVu Sans Mono", -12);
        SetBkMode(expected.Dc(), TRANSPARENT);
        // This can exceed the rectangle: "extraordinarily" in 6 columns measures 15 advances, and
        // the calculated rectangle has to grow to that.
        int widest = 0;
        for (std::size_t index = 0; index < test.lines.size(); ++index) {
            // Each line starts one line height lower but keeps the right and bottom edges, so a
            // word that is too long is clipped at the same column in both pictures.
            RECT line{rect.left, rect.top + static_cast<LONG>(index) * m_lineHeight, rect.right, rect.bottom};
            DrawTextW(expected.Dc(), test.lines[index].c_str(), -1, &line, DT_SINGLELINE | DT_NOPREFIX);
            widest = std::max(widest, static_cast<int>(test.lines[index].size()) * m_advance);
        }
        EXPECT_TRUE(drawn.pixels == expected.Pixels()) << test.text << " in " << test.columns;
        EXPECT_EQ(drawn.height, m_lineHeight * static_cast<int>(test.lines.size())) << test.text;
        const RECT calculated = Calculated(test.text, rect, test.format | DT_NOPREFIX);
        EXPECT_EQ(calculated.right - calculated.left, widest) << test.text << " in " << test.columns;
        EXPECT_EQ(calculated.bottom - calculated.top, drawn.height) << test.text;
    }
}

TEST_F(DrawTextTest, TheCalculatedRectangleHoldsTheInkDrawn)
{
    for (const UINT format : {UINT{DT_SINGLELINE}, UINT{DT_WORDBREAK}, UINT{DT_WORDBREAK | DT_CENTER},
             UINT{DT_SINGLELINE | DT_RIGHT}}) {
        const std::wstring text = L"Week A: Monday to Friday";
        const RECT rect = Columns(12);
        // Measured from (0, 0) with no height at all, so the height has to come from the text. The
        // 24 characters take one line of 24 advances, or with breaks at 12 columns the lines "Week
        // A:", "Monday to" and "Friday", the widest being 9.
        const RECT calculated = Calculated(text, RECT{0, 0, rect.right - rect.left, 0}, format);
        // The background mode is left at its opaque default, unlike in DrawnPixels, because the
        // ink has to include the boxes behind the lines.
        const MemoryCanvas canvas(kDrawnWidth, kDrawnHeight);
        const SelectedFont font(canvas.Dc(), L"DejaVu Sans Mono", -12);
        RECT drawnIn{2, 2, 2 + calculated.right, 2 + calculated.bottom};
        DrawTextW(canvas.Dc(), text.c_str(), -1, &drawnIn, format);
        const auto ink = InkBounds(canvas);
        // No ink at all would leave nothing to dereference, so the test stops here in that case.
        ASSERT_TRUE(ink);
        // Opaque: the background of each line fills its box, so the ink spans the rectangle.
        EXPECT_EQ(ink->left, drawnIn.left) << format;
        EXPECT_EQ(ink->top, drawnIn.top) << format;
        EXPECT_EQ(ink->right, drawnIn.right) << format;
        EXPECT_EQ(ink->bottom, drawnIn.bottom) << format;
    }
}

TEST_F(DrawTextTest, AWidthOfZeroMeasuresTheSingleLineWhole)
{
    RECT rect{5, 7, 5, 7};
    // The empty rectangle puts no limit on a single line. Its left and top stay, and right and
    // bottom are set from the text: 5 plus eight advances, and 7 plus one line.
    const int height = DrawTextW(m_canvas.Dc(), L"Teachers", -1, &rect, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    EXPECT_EQ(height, m_lineHeight);
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.top, 7);
    EXPECT_EQ(rect.right, 5 + 8 * m_advance);
    EXPECT_EQ(rect.bottom, 7 + m_lineHeight);
}

TEST_F(DrawTextTest, PrefixesUnderlineTheNextCharacterAndADoubleOneIsAnAmpersand)
{
    // Of the 13 characters, the first '&' vanishes and "&&" counts as one, which leaves 11. With
    // DT_NOPREFIX all 13 count. The 2 taken off is the left edge that Columns sets.
    EXPECT_EQ(Calculated(L"&File && more", Columns(20), DT_SINGLELINE).right - 2, 11 * m_advance);
    EXPECT_EQ(Calculated(L"&File && more", Columns(20), DT_SINGLELINE | DT_NOPREFIX).right - 2, 13 * m_advance);
    const Drawn prefixed = DrawnPixels(L"&File && more", Columns(20), DT_SINGLELINE);
    const Drawn plain = DrawnPixels(L"File & more", Columns(20), DT_SINGLELINE | DT_NOPREFIX);
    // Only the underline under the "F" differs.
    bool underlined = false;
    for (int y = 0; y < kDrawnHeight; ++y) {
        for (int x = 0; x < kDrawnWidth; ++x) {
            // Pixels are stored row by row.
            const auto index = static_cast<std::size_t>(y * kDrawnWidth + x);
            if (prefixed.pixels[index] == plain.pixels[index])
                continue;
            underlined = true;
            // Any difference has to lie in the first character's column and in the lower half of
            // the line, which is where an underline goes.
            EXPECT_GE(x, 2);
            EXPECT_LT(x, 2 + m_advance);
            EXPECT_GT(y, 2 + m_lineHeight / 2);
        }
    }
    // Without this, a missing underline would pass, since the loop would find no difference to
    // check.
    EXPECT_TRUE(underlined);
}

TEST_F(DrawTextTest, ExpandedTabsStopEveryEightAverageCharacterWidths)
{
    TEXTMETRICW metrics;
    GetTextMetricsW(m_canvas.Dc(), &metrics);
    // The tabs put "b" at 8 average widths and "c" at 16, and "c" adds one advance. Below, ten
    // letters already pass the first stop, so a single tab also leads to 16 and the width is the
    // same.
    const RECT rect = Calculated(L"a\tb\tc", Columns(30), DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
    EXPECT_EQ(rect.right - rect.left, 16 * metrics.tmAveCharWidth + m_advance);
    const RECT longFirst = Calculated(L"abcdefghij\tb", Columns(30), DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
    EXPECT_EQ(longFirst.right - longFirst.left, 16 * metrics.tmAveCharWidth + m_advance);
}

TEST_F(DrawTextTest, OneLineSitsAtTheTopTheMiddleOrTheBottom)
{
    struct PlaceCase {
        UINT format;
        int top;  // of the line, in the rectangle from 0 to 40
    };
    // If a line were 14 high, the middle one would start at (40 - 14) / 2 = 13 and the bottom one
    // at 26.
    for (const PlaceCase& test : {PlaceCase{DT_SINGLELINE, 0}, PlaceCase{DT_SINGLELINE | DT_VCENTER, (40 - m_lineHeight) / 2},
             PlaceCase{DT_SINGLELINE | DT_BOTTOM, 40 - m_lineHeight}}) {
        const MemoryCanvas canvas(kDrawnWidth, kDrawnHeight);
        const SelectedFont font(canvas.Dc(), L"DejaVu Sans Mono", -12);
        RECT rect{0, 0, 100, 40};
        const int height = DrawTextW(canvas.Dc(), L"Room", -1, &rect, test.format | DT_NOPREFIX);
        // The height returned runs from the top of the rectangle to the bottom of the line, so it
        // includes the space above a centred or bottom line.
        EXPECT_EQ(height, test.top + m_lineHeight) << test.format;
        const auto ink = InkBounds(canvas);
        ASSERT_TRUE(ink);
        // The opaque background fills the line's box, so the ink starts and ends with the line and
        // not with the glyphs.
        EXPECT_EQ(ink->top, test.top) << test.format;
        EXPECT_EQ(ink->bottom, test.top + m_lineHeight) << test.format;
    }
}

TEST_F(DrawTextTest, NothingIsDrawnOutsideTheRectangle)
{
    const MemoryCanvas canvas(kDrawnWidth, kDrawnHeight);
    const SelectedFont font(canvas.Dc(), L"DejaVu Sans Mono", -12);
    // Three columns wide and half a line high, for nine characters: the text has to be clipped
    // both at the right and at the bottom.
    RECT rect{10, 10, 10 + 3 * m_advance, 10 + m_lineHeight / 2};
    DrawTextW(canvas.Dc(), L"Geography", -1, &rect, DT_SINGLELINE | DT_NOPREFIX);
    const auto ink = InkBounds(canvas);
    ASSERT_TRUE(ink);
    EXPECT_GE(ink->left, rect.left);
    EXPECT_LE(ink->right, rect.right);
    EXPECT_GE(ink->top, rect.top);
    EXPECT_LE(ink->bottom, rect.bottom);
}

TEST_F(DrawTextTest, CenteredAndRightAlignedLinesEndWhereTheirWidthsSay)
{
    struct AlignCase {
        UINT format;
        int left;
    };
    const RECT rect = Columns(20);
    // "Hall" takes 4 of the 20 columns. The 16 left over go half to the left when centred and all
    // to the left when right aligned.
    for (const AlignCase& test : {AlignCase{DT_LEFT, 2}, AlignCase{DT_CENTER, 2 + (20 - 4) * m_advance / 2},
             AlignCase{DT_RIGHT, 2 + 16 * m_advance}}) {
        const Drawn drawn = DrawnPixels(L"Hall", rect, test.format | DT_SINGLELINE | DT_NOPREFIX);
        // The same word drawn from the expected left edge, in a rectangle just wide enough for it.
        const Drawn atLeft = DrawnPixels(L"Hall", RECT{test.left, 2, test.left + 4 * m_advance, rect.bottom},
            DT_SINGLELINE | DT_NOPREFIX);
        EXPECT_TRUE(drawn.pixels == atLeft.pixels) << test.format;
    }
}

}  // namespace
