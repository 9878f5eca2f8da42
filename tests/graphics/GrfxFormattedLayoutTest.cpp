/*
 * Checks how CGrfxFormattedTextSection splits text into positioned pieces and which size it
 * reports, without drawing. The fixture takes a monospaced font and measures one character, so
 * expected positions and sizes can be written as multiples of a character's width and a line's
 * height. A test builds a section, calls DrawOrMeasure with DT_CALCRECT and then reads the results
 * left in the section, such as lines, fitsAll and complete. On a screen canvas a measurement may
 * be reused, so a test that changes a section and wants fresh results sets needsLayout or asks
 * with another key.
 */
#include "graphics/GrfxFont.h"
#include "graphics/GrfxFormattedTextSection.h"
#include "graphics/GrfxTextSettings.h"
#include "platform/gdi/DrawText.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/gdi/FrameworkCanvas.h"
#include "tests/support/gdi/TestPrinters.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr wchar_t kLayoutMono[] = L"DejaVu Sans Mono";

// The pieces of a layout as (start, count, line, hyphenated), the lines counted from the top.
struct Piece {
    int start, count, line;
    // Defaults to false, so an expected piece names the hyphen only where one is added.
    bool hyphen = false;
    bool operator==(const Piece&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Piece& piece)
{
    return out << "(" << piece.start << "," << piece.count << " line " << piece.line << (piece.hyphen ? " -" : "")
               << ")";
}

// A monospaced font, so that rectangles are given in characters.
class GrfxFormattedLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Sizes are in tenths of a point, so 100 is a 10 point font.
        font = GetGrfxFont(100, kLayoutMono, false, false, false, false, 0);
        CFont* previous = canvas.dc.SelectObject(&font->screenFont);
        charWidth = canvas.dc.GetTextExtent(L"x", 1).cx;
        lineHeight = canvas.dc.GetTextExtent(L"x", 1).cy;
        ASSERT_EQ(canvas.dc.GetTextExtent(L"iW", 2).cx, 2 * charWidth) << "the face is monospaced";
        // The font must leave the device context before TearDown deletes it, because GDI does not
        // delete a font that is still selected.
        canvas.dc.SelectObject(previous);
    }
    // GetGrfxFont hands out shared fonts, the same pointer for the same arguments. Tests can
    // therefore compare font pointers, and they free no font themselves.
    void TearDown() override { DeleteAllFonts(); }

    CGrfxFormattedTextSection Section(const CString& text, bool wrap = true, bool rightToLeft = false) const
    {
        // Mode 1 wraps only while the section is not shrinkable, which is the false just before
        // rightToLeft.
        return CGrfxFormattedTextSection(text, font, CDataColor(), wrap ? 1 : 0, 0, CDataColor(
            CGrfxFormattedTextSection::kNoBackground), 0, true, false, false, rightToLeft);
    }
    // Room for the characters across (the side margins added) and for the lines down.
    CRect Room(int characters, int lines) const { return CRect(0, 0, characters * charWidth + 2, lines * lineHeight); }

    // Turns the laid out pieces into character units and checks their widths on the way. The line
    // number comes from y / lineHeight, so this works only while each line is exactly one text
    // line high; a taller symbol would give wrong numbers.
    std::vector<Piece> Pieces(const CGrfxFormattedTextSection& section) const
    {
        std::vector<Piece> pieces;
        for (const CGrfxFormattedRenderedLine& line : section.lines) {
            EXPECT_EQ(line.x % charWidth, 0);
            // A hyphen widens the piece by one character but is not part of count: five letters
            // and a hyphen advance by 6 * charWidth.
            EXPECT_EQ(line.advance, (line.count + (line.hyphenWidth ? 1 : 0)) * charWidth);
            EXPECT_EQ(line.hyphenWidth, line.hyphenWidth ? charWidth : 0);
            pieces.push_back(Piece{line.start, line.count, line.y / lineHeight, line.hyphenWidth != 0});
        }
        return pieces;
    }

    FrameworkCanvas canvas{200, 200};
    CGrfxFont* font = nullptr;
    int charWidth = 0;
    int lineHeight = 0;
};

// A blank at a normal break belongs to neither line: "Maths English" continues at 6, not 5. A
// hyphen in the text stays on the upper line, so "Geo-ab" splits into 4 and 2. Both '|' and a
// newline end a line and are skipped, which gives the starts 0, 3 and 6 for "ab|cd\nef".
TEST_F(GrfxFormattedLayout, BreaksCutsHyphensAndLineEnds)
{
    struct Case {
        const wchar_t* text;
        int across;
        // With -1 the number of lines is not capped. A cap of 2 drops the third line of
        // "ab|cd|ef", which clears fitsAll but leaves complete set.
        int maxLines;
        bool wrap;
        bool rightToLeft;
        std::vector<Piece> pieces;
        // Independent of complete: a cut word can clear this one while the text is complete, and a
        // rectangle that is too low clears complete while this one stays true.
        bool fitsAll;
        // Also chooses the height of the rectangle below: 4 lines when true, 2 when false.
        bool complete;
        int lineCount;
    };
    // A word wider than the line is cut with room kept for the hyphen: "Abcdefghij" in 6 gives 5
    // letters and a hyphen, then 5 letters. From right to left the cut falls at the same place but
    // no hyphen is added. Without wrapping, "abcdef|gh" in 3 loses "def" and goes on after the bar
    // at 7. In "abcdefgh ij kl" the blanks at 8 and 11 stay in the third piece, which is why it
    // counts 4.
    const Case cases[] = {
        {L"Geo-ab", 4, -1, true, false, {{0, 4, 0}, {4, 2, 1}}, true, true, 2},
        {L"Maths English", 10, -1, true, false, {{0, 5, 0}, {6, 7, 1}}, true, true, 2},
        {L"Abcdefghij", 6, -1, true, false, {{0, 5, 0, true}, {5, 5, 1}}, true, true, 2},
        {L"Abcdefgh", 5, -1, true, false, {{0, 4, 0, true}, {4, 4, 1}}, false, true, 2},
        {L"Abcdefghij", 6, -1, true, true, {{0, 5, 0}, {5, 5, 1}}, true, true, 2},
        {L"A bcd", 3, -1, true, false, {{0, 2, 0}, {2, 3, 1}}, false, true, 2},
        {L"A-bcd", 3, -1, true, false, {{0, 2, 0}, {2, 3, 1}}, false, true, 2},
        {L"A bc", 2, -1, true, false, {{0, 1, 0}, {1, 1, 1}, {2, 2, 2}}, false, true, 3},
        {L"abcdefgh ij kl", 5, -1, true, false, {{0, 4, 0, true}, {4, 4, 1}, {8, 4, 2}, {12, 2, 3}}, false, true, 4},
        {L"ab|cd\nef", 10, -1, true, false, {{0, 2, 0}, {3, 2, 1}, {6, 2, 2}}, true, true, 3},
        {L"abcdef|gh", 3, -1, false, false, {{0, 3, 0}, {7, 2, 1}}, false, true, 2},
        {L"ab|cd|ef", 10, 2, true, false, {{0, 2, 0}, {3, 2, 1}}, false, true, 2},
        {L"ab cd ef gh ij", 5, -1, true, false, {{0, 5, 0}, {6, 5, 1}}, true, false, 2},
    };
    for (const Case& c : cases) {
        CGrfxFormattedTextSection section = Section(c.text, c.wrap, c.rightToLeft);
        section.DrawOrMeasure(&canvas.dc, Room(c.across, c.complete ? 4 : 2),
            DT_CALCRECT, 0, c.maxLines);
        EXPECT_EQ(Pieces(section), c.pieces) << c.text;
        EXPECT_EQ(section.fitsAll, c.fitsAll) << c.text;
        EXPECT_EQ(section.complete, c.complete) << c.text;
        EXPECT_EQ(section.lineCount, c.lineCount) << c.text;
    }
}

TEST_F(GrfxFormattedLayout, ARectangleNarrowerThanTheFirstCharacterHoldsNothing)
{
    CGrfxFormattedTextSection section = Section(L"Maths");
    // Two side margins of one pixel leave charWidth - 1 for the text, one pixel too few. The very
    // tall rectangle shows that height cannot make up for missing width.
    for (const int height : {2 * lineHeight, 100000}) {
        const CSize size = section.DrawOrMeasure(&canvas.dc, CRect(0, 0, charWidth + 1, height), DT_CALCRECT, 0, -1);
        EXPECT_TRUE(section.lines.empty());
        EXPECT_FALSE(section.fitsAll);
        EXPECT_FALSE(section.complete);
        EXPECT_EQ(section.charCount, 0);
        EXPECT_EQ(size, CSize(0, 0));
    }
}

TEST_F(GrfxFormattedLayout, MeasuredSizeTurnsWithTheAngleAndGrowsByTheFrames)
{
    CGrfxFormattedTextSection section = Section(L"abc");
    EXPECT_EQ(section.DrawOrMeasure(&canvas.dc, Room(10, 2), DT_CALCRECT, 0, -1), CSize(3 * charWidth + 2, lineHeight));
    // The sides are swapped for turned text: its length runs along the height of the rectangle and
    // its lines are stacked across the width.
    const CRect upright(0, 0, 2 * lineHeight, 10 * charWidth + 2);
    for (const int angle : {90, 270})
        EXPECT_EQ(section.DrawOrMeasure(&canvas.dc, upright, DT_CALCRECT, angle, -1), CSize(lineHeight, 3 * charWidth + 2));
    // Only two characters fit across this rectangle, yet all three of "abc" are measured, because
    // at 90 degrees the height is the length available.
    EXPECT_EQ(section.DrawOrMeasure(&canvas.dc, CRect(0, 0, 2 * charWidth + 2, 10 * lineHeight), DT_CALCRECT, 90, -1),
        CSize(lineHeight, 3 * charWidth + 2)) << "the width is the room along the text";

    for (const int thickness : {1, 3}) {
        const ScopedValue frames(GetGrfxTextSettings().frameThickness, thickness);
        section.backColor = CDataColor(RGB(200, 200, 0));
        // The second pass uses the same rectangle, angle and line cap as the first, so the flag
        // makes sure that it is not answered from the earlier measurement.
        section.needsLayout = true;
        // Each side grows by the frame and one more pixel: a thickness of 3 gives a margin of 4,
        // so width and height both grow by 8.
        const int margin = thickness + 1;
        EXPECT_EQ(section.DrawOrMeasure(&canvas.dc, Room(20, 3), DT_CALCRECT, 0, -1),
            CSize(3 * charWidth + 2 + 2 * margin, lineHeight + 2 * margin));
        // Piece positions are relative to the text area and do not include the frame margin.
        EXPECT_EQ(section.lines.front().x, 0);
    }
}

TEST_F(GrfxFormattedLayout, AMeasurementIsReusedForTheSameKeyUntilALayoutIsAskedFor)
{
    CGrfxFormattedTextSection section = Section(L"abc");
    const CSize first = section.DrawOrMeasure(&canvas.dc, Room(10, 2), DT_CALCRECT, 0, -1);
    // Assigning text does not invalidate the layout, so the next call still reports the width of
    // three characters.
    section.text = L"abcdef";
    EXPECT_EQ(section.DrawOrMeasure(&canvas.dc, Room(10, 2), DT_CALCRECT, 0, -1), first) << "nothing laid out";
    EXPECT_EQ(section.DrawOrMeasure(&canvas.dc, Room(10, 2), DT_CALCRECT, 0, 1).cx, 6 * charWidth + 2)
        << "another line cap is another key";
    section.text = L"ab";
    // Only the third argument differs from the fixture's font, and the size is still 100. The
    // stale width of six characters shows that neither the new text nor the new font was looked
    // at.
    section.fitFont = GetGrfxFont(100, kLayoutMono, true, false, false, false, 0);
    EXPECT_EQ(section.DrawOrMeasure(&canvas.dc, Room(10, 2), DT_CALCRECT, 0, 1).cx, 6 * charWidth + 2)
        << "a font of the same size keeps the layout";
    section.needsLayout = true;
    EXPECT_EQ(section.DrawOrMeasure(&canvas.dc, Room(10, 2), DT_CALCRECT, 0, 1).cx, 2 * charWidth + 2);
    // A layout takes over fitFont as the active font; until then the earlier one stays in use.
    EXPECT_EQ(section.activeFont, section.fitFont);
    section.text = L"abcd";
    // needsLayout stays unset here, so the size of the font alone must trigger the layout. A stale
    // result would be two characters wide and fail the check.
    section.fitFont = GetGrfxFont(120, kLayoutMono, false, false, false, false, 0);
    EXPECT_GT(section.DrawOrMeasure(&canvas.dc, Room(10, 2), DT_CALCRECT, 0, 1).cx, 4 * charWidth + 2)
        << "a font of another size lays out again";
}

TEST_F(GrfxFormattedLayout, APrinterLaysOutAgainEveryTime)
{
    const TestPrinter printer(600);
    CDC dc;
    dc.Attach(printer.Dc());
    CGrfxFormattedTextSection section = Section(L"abc");
    const CRect page(0, 0, 2000, 400);
    const CSize first = section.DrawOrMeasure(&dc, page, DT_CALCRECT, 0, -1);
    // The key stays the same and no layout is asked for. On the screen canvas this would return
    // the first size again.
    section.text = L"abcdef";
    const CSize second = section.DrawOrMeasure(&dc, page, DT_CALCRECT, 0, -1);
    // The CDC only borrows the printer's handle; its destructor would delete a handle that is
    // still attached.
    dc.Detach();
    EXPECT_GT(first.cx, 3 * charWidth * 4) << "measured at the printer's resolution";
    EXPECT_EQ(second.cy, first.cy);
    EXPECT_GT(second.cx, first.cx) << "no measurement is reused for a printer";
}

TEST_F(GrfxFormattedLayout, TheThreadsSettingsChangeTheLayoutAndItsDefaultsNothing)
{
    CGrfxTextSettings& settings = GetGrfxTextSettings();
    CGrfxFormattedTextSection section = Section(L"ab cd");
    section.DrawOrMeasure(&canvas.dc, Room(3, 3), DT_CALCRECT, 0, -1);
    EXPECT_EQ(Pieces(section), (std::vector<Piece>{{0, 2, 0}, {3, 2, 1}}));
    {
        // The override decides whether the setting or the section's own wordWrap counts. With it
        // on and wordWrap off, "ab cd" is cut after three characters, blank included, and "cd" is
        // lost.
        const ScopedValue override(settings.wordWrapOverride, true);
        const ScopedValue wrap(settings.wordWrap, false);
        section.needsLayout = true;
        section.DrawOrMeasure(&canvas.dc, Room(3, 3), DT_CALCRECT, 0, -1);
        EXPECT_EQ(Pieces(section), (std::vector<Piece>{{0, 3, 0}}));
        EXPECT_FALSE(section.fitsAll);
    }
    // The settings are back to their old values, but the section still holds the cut layout until
    // it is told to lay out again.
    section.needsLayout = true;
    section.DrawOrMeasure(&canvas.dc, Room(3, 3), DT_CALCRECT, 0, -1);
    EXPECT_EQ(Pieces(section), (std::vector<Piece>{{0, 2, 0}, {3, 2, 1}}));
}

// The direction of the user interface swaps the arrows: "->" from left to right gives the same
// code as "<-" from right to left. A struck out text font makes the ":)" symbol italic but leaves
// the "{3}" symbol upright, and the symbol's own font is not struck out.
TEST_F(GrfxFormattedLayout, SymbolsArePiecesOfTheirOwnInTheirFaces)
{
    struct Case {
        const wchar_t* text;
        bool rightToLeftUi;
        bool struckOut;
        wchar_t code;
        const wchar_t* face;
        // Added to the text size of 100, so 30 means that the symbol is drawn at 130.
        int sizeAdded;
        bool italic;
    };
    const Case cases[] = {
        {L"a:-)b", false, false, 0x004A, L"Wingdings", 30, false},
        {L"a:)b", false, false, 0x004A, L"Wingdings", 0, false},
        {L"a:)b", false, true, 0x004A, L"Wingdings", 0, true},
        {L"a{3}b", false, true, 0xF08E, L"Wingdings", 30, false},
        {L"a<w>b", true, false, 0xF0C9, L"Wingdings", 30, false},
        {L"a>>b", true, false, 0x0037, L"Webdings", 0, false},
        {L"a<<b", true, false, 0x0038, L"Webdings", 0, false},
        {L"a<-b", true, false, 0xF0E8, L"Wingdings", 30, false},
        {L"a->b", true, false, 0xF0E7, L"Wingdings", 30, false},
        {L"a->b", false, false, 0xF0E8, L"Wingdings", 30, false},
    };
    for (const Case& c : cases) {
        const ScopedValue direction(g_bRightToLeft, c.rightToLeftUi);
        CGrfxFormattedTextSection section = Section(c.text);
        section.font = GetGrfxFont(100, kLayoutMono, false, false, c.struckOut, false, 0);
        section.DrawOrMeasure(&canvas.dc, Room(20, 3), DT_CALCRECT, 0, -1);
        // The entries are pieces, not text lines: "a", the symbol and "b" stand side by side on
        // one line.
        ASSERT_EQ(section.lines.size(), 3u) << c.text;
        const CGrfxFormattedRenderedLine& symbol = section.lines[1];
        EXPECT_EQ(symbol.symbol, c.code) << c.text;
        // The whole sequence becomes one character in the piece, while start and charCount go on
        // counting the source text: in "a:-)b" the "b" starts at 4 and charCount is 5.
        EXPECT_EQ(symbol.count, 1);
        EXPECT_EQ(symbol.x, charWidth);
        EXPECT_EQ(symbol.font, GetGrfxFont(100 + c.sizeAdded, c.face, false, false, false, c.italic, 0)) << c.text;
        const CGrfxFormattedRenderedLine& after = section.lines[2];
        EXPECT_EQ(after.start, static_cast<int>(wcslen(c.text)) - 1);
        EXPECT_EQ(after.x, charWidth + symbol.advance);
        EXPECT_EQ(section.charCount, static_cast<int>(wcslen(c.text)));
    }
}

TEST_F(GrfxFormattedLayout, TheInformationSymbolIsFollowedByABlankAndATallSymbolRaisesItsLine)
{
    CGrfxFormattedTextSection section = Section(L"(i)a");
    section.DrawOrMeasure(&canvas.dc, Room(20, 3), DT_CALCRECT, 0, -1);
    ASSERT_EQ(section.lines.size(), 2u);
    CGrfxFont* webdings = GetGrfxFont(100, L"Webdings", false, false, false, false, 0);
    // The blank is as wide as one in the text font, not one in the symbol's face.
    EXPECT_EQ(section.lines[0].advance, webdings->GetCharSize(&canvas.dc, 0x0069).cx + charWidth);

    section.text = L"a:-)";
    section.needsLayout = true;
    const CSize size = section.DrawOrMeasure(&canvas.dc, Room(20, 3), DT_CALCRECT, 0, -1);
    const CSize symbol = GetGrfxFont(130, L"Wingdings", false, false, false, false, 0)->GetCharSize(&canvas.dc, 0x004A);
    // Without a symbol taller than the text the checks below would prove nothing.
    ASSERT_GT(symbol.cy, lineHeight);
    EXPECT_EQ(size.cy, symbol.cy);
    EXPECT_EQ(section.lines[1].y, 0);
    // The text piece takes the height of the whole line as well, not that of its own font.
    EXPECT_EQ(section.lines[0].height, symbol.cy);

    section.text = L"a:)b";
    section.font = GetGrfxFont(200, kLayoutMono, false, false, false, false, 0);
    section.needsLayout = true;
    section.DrawOrMeasure(&canvas.dc, CRect(0, 0, 190, 190), DT_CALCRECT, 0, -1);
    const CSize small = GetGrfxFont(200, L"Wingdings", false, false, false, false, 0)->GetCharSize(&canvas.dc, 0x004A);
    // The added 1 rounds an odd remainder up: with 5 pixels to spare the symbol starts 3 down.
    EXPECT_EQ(section.lines[1].y, (section.lines[0].height - small.cy + 1) / 2) << "centred in the line";
}

}  // namespace
