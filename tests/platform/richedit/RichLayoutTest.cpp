/*
 * Lays out single paragraphs at a fixed pixel width, without a window, and checks where their
 * characters and pieces stand. Paragraph builds a text with one bold stretch, which splits it into
 * runs of different fonts, and a RichLayout made from it answers through its lines, pieces and
 * caret points. The checks compare positions with one another or with the edges and indents, so
 * they do not depend on the exact widths of the glyphs.
 */
#include "platform/richedit/RichLayout.h"

#include "platform/gdi/TextLine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The text in one paragraph of the direction, [boldFrom, boldTo) bold.
RichText Paragraph(std::wstring text, bool rightToLeft, std::size_t boldFrom, std::size_t boldTo)
{
    RichParaFormat paragraph;
    paragraph.rightToLeft = rightToLeft;
    RichText rich;
    rich.Assign(RichFragment::Plain(std::move(text), RichCharFormat{}, paragraph));
    rich.FormatCharacters(boldFrom, boldTo, [](RichCharFormat& format) { format.SetEffect(CFE_BOLD, true); });
    return rich;
}

int CaretX(const RichLayout& layout, std::size_t position)
{
    return layout.CaretPoint(position).x;
}

TEST(RichLayoutTest, RunsOfOtherFormatsStandInTheirBidirectionalOrder)
{
    RichFonts fonts;
    // "Page 3" reads left to right inside a right-to-left paragraph, its number bold.
    const RichText page = Paragraph(L"\x05E2\x05DE\x05D5\x05D3 Page 3", true, 10, 11);
    // Position 5 is the P, 10 the bold 3, and 1 lies in the Hebrew word at 0 to 3. From the left
    // they must come as 5, 10, 1.
    const RichLayout pageLayout(page, fonts, RichCharFormat{}, 400);
    ASSERT_EQ(pageLayout.Lines().size(), 1U);
    EXPECT_LT(CaretX(pageLayout, 5), CaretX(pageLayout, 10)) << "Page before its number";
    EXPECT_LT(CaretX(pageLayout, 10), CaretX(pageLayout, 1)) << "the Hebrew word on the right";

    // Hebrew inside a left-to-right paragraph reads right to left across its two runs.
    const RichText hebrew = Paragraph(L"abc \x05D0\x05D1\x05D2\x05D3 end", false, 6, 8);
    // The Hebrew letters are 4 to 7, the last two bold, with the c at 2 and the n of the last word
    // at 10. Reversing each run by itself but not the order of the runs would put 4 left of 6.
    const RichLayout hebrewLayout(hebrew, fonts, RichCharFormat{}, 400);
    EXPECT_GT(CaretX(hebrewLayout, 4), CaretX(hebrewLayout, 6)) << "its first letters on the right";
    EXPECT_LT(CaretX(hebrewLayout, 2), CaretX(hebrewLayout, 7));
    EXPECT_GT(CaretX(hebrewLayout, 10), CaretX(hebrewLayout, 5)) << "the English after it on the right";
}

TEST(RichLayoutTest, AlignsEachLineInsideTheIndents)
{
    RichFonts fonts;
    struct Case {
        const char* name;
        WORD alignment;
        bool rightToLeft;
        bool atRight;  // where the line's text stands
    };
    // In a right-to-left paragraph PFA_LEFT means the side where reading starts, which is the
    // right.
    const Case cases[] = {
        {"left", PFA_LEFT, false, false},
        {"right", PFA_RIGHT, false, true},
        {"start of right to left", PFA_LEFT, true, true},
        {"end of right to left", PFA_RIGHT, true, false},
    };
    for (const Case& test : cases) {
        // The empty range 0 to 0 makes nothing bold.
        RichText text = Paragraph(L"\x05D0\x05D1 ab", test.rightToLeft, 0, 0);
        text.FormatParagraphs(0, 0, [&](RichParaFormat& format) {
            format.alignment = test.alignment;
            format.startIndent = 300;  // 20 pixels
            format.rightIndent = 150;  // 10 pixels
        });
        const RichLayout layout(text, fonts, RichCharFormat{}, 300);
        const RichLayout::Line& line = layout.Lines().front();
        // Pieces are taken from left to right, so the first gives the line's left edge and the
        // loop ends with the right edge of the last.
        const int left = line.pieces.front().left;
        int right = left;
        for (const RichLayout::Piece& piece : line.pieces)
            right = piece.left + piece.text->Width();
        // The start indent lies on the side where reading starts. The four cases therefore expect
        // a left edge at 20, a right edge at 290, a right edge at 280 and a left edge at 10.
        const int startIndent = 20;
        const int endIndent = 10;
        if (test.atRight)
            EXPECT_EQ(right, 300 - (test.rightToLeft ? startIndent : endIndent)) << test.name;
        else
            EXPECT_EQ(left, test.rightToLeft ? endIndent : startIndent) << test.name;
    }
}

TEST(RichLayoutTest, JustifiedLinesButTheLastFillTheWidth)
{
    RichFonts fonts;
    for (const bool rightToLeft : {false, true}) {
        // Words of the paragraph's own direction, so that the caret goes one way along a line.
        const std::wstring words = rightToLeft
            ? L"\x05D0\x05D7\x05D3 \x05E9\x05EA\x05D9 \x05E9\x05DC\x05D5\x05E9 \x05D0\x05E8\x05D1\x05E2 "
              L"\x05D7\x05DE\x05E9 \x05E9\x05E9 \x05E9\x05D1\x05E2 \x05E9\x05DE\x05D5\x05E0\x05D4"
            : L"one two three four five six seven eight";
        // Characters 4 to 6 are the second word in both texts, so a change of font falls inside
        // the justified text.
        RichText text = Paragraph(words, rightToLeft, 4, 7);
        text.FormatParagraphs(0, 0, [](RichParaFormat& format) { format.alignment = PFA_JUSTIFY; });
        const RichLayout layout(text, fonts, RichCharFormat{}, 100);
        // At least two lines before the last, so that stretching is checked on more than one.
        ASSERT_GT(layout.Lines().size(), 2U);
        for (std::size_t index = 0; index < layout.Lines().size(); ++index) {
            const RichLayout::Line& line = layout.Lines()[index];
            const int left = line.pieces.front().left;
            const int right = line.pieces.back().left + line.pieces.back().Width();
            const bool last = index + 1 == layout.Lines().size();
            // A stretched line spans exactly 100 pixels. The last keeps its natural width and must
            // stay below that.
            EXPECT_EQ(last ? right - left < 100 : right - left == 100, true) << index << (rightToLeft ? " rtl" : "");
            // The caret moves on with the widened spaces, and the last word ends at the edge.
            int before = rightToLeft ? 101 : -1;
            // The first value of before lies just outside the line, so a caret at the very edge, 0
            // or 100, still counts as a step forward. The position after the last shown character
            // is checked too.
            for (std::size_t position = line.start; position <= line.shownEnd; ++position) {
                const int x = layout.CaretPoint(position).x;
                EXPECT_TRUE(rightToLeft ? x < before : x > before) << position;
                before = x;
            }
            if (!last) {
                EXPECT_EQ(layout.CaretPoint(line.shownEnd).x, rightToLeft ? 0 : 100);
            }
        }
    }
}

}  // namespace
