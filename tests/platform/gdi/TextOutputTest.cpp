/*
 * Checks what the text output calls paint: turned text, colours and background, clipping,
 * underline and strike-out, and the same line drawn repeatedly. Most tests draw on a small canvas
 * and judge the bounds or the count of changed pixels, with sizes taken from the measuring calls
 * and not from fixed numbers. The last test compares whole canvases to show that drawing a line
 * again elsewhere gives the same pixels as drawing it there for the first time.
 */
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/TextMetrics.h"
#include "platform/gdi/TextOutput.h"
#include "tests/support/gdi/MemoryCanvas.h"
#include "tests/support/gdi/TestFonts.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

const std::wstring kTurnedText = L"Period 4";

TEST(TextOutputTest, TurnedTextRunsUpOrDownFromTheReferencePointAndMeasuresAlongItsBaseline)
{
    struct TurnCase {
        // In tenths of a degree, counterclockwise: 900 points straight up and 2700 straight down.
        LONG escapement;
        bool up;
    };
    // Leaves 100 pixels above and below, so that the text has the same room in either direction.
    const POINT reference{60, 100};
    for (const TurnCase& test : {TurnCase{900, true}, TurnCase{2700, false}}) {
        const MemoryCanvas canvas(120, 200);
        SetBkMode(canvas.Dc(), TRANSPARENT);
        SIZE flat{};
        {
            const SelectedFont font(canvas.Dc(), L"Tahoma", -11);
            GetTextExtentPoint32W(canvas.Dc(), kTurnedText.c_str(), static_cast<int>(kTurnedText.size()), &flat);
        }
        const SelectedFont font(canvas.Dc(), L"Tahoma", -11, FW_NORMAL, false, test.escapement);
        SIZE turned{};
        GetTextExtentPoint32W(canvas.Dc(), kTurnedText.c_str(), static_cast<int>(kTurnedText.size()), &turned);
        // The extent is that of the unturned text, not of the upright box it covers on the canvas.
        EXPECT_EQ(turned.cx, flat.cx);
        EXPECT_EQ(turned.cy, flat.cy);
        ASSERT_TRUE(TextOutW(canvas.Dc(), reference.x, reference.y, kTurnedText.c_str(), static_cast<int>(kTurnedText.size())));
        const auto ink = InkBounds(canvas);
        ASSERT_TRUE(ink);
        // The ink is tall, as long as the text's advance, and as wide as the cell at most.
        EXPECT_GT(ink->bottom - ink->top, flat.cx - 4) << test.escapement;
        EXPECT_LE(ink->bottom - ink->top, flat.cx) << test.escapement;
        EXPECT_LE(ink->right - ink->left, flat.cy) << test.escapement;
        // The reference point is the cell's top left corner, and the cell turns about it. Text
        // running up has its cell to the right of the point, text running down to the left. With
        // an advance of 44, the ink lies in rows 56 to 99 going up and 100 to 143 going down.
        if (test.up) {
            EXPECT_LE(ink->bottom, reference.y);
            EXPECT_GE(ink->top, reference.y - flat.cx);
            EXPECT_GE(ink->left, reference.x);
        } else {
            EXPECT_GE(ink->top, reference.y);
            EXPECT_LE(ink->bottom, reference.y + flat.cx);
            EXPECT_LE(ink->right, reference.x);
        }
    }
}

TEST(TextOutputTest, TheTextColourDrawsOverAnOpaqueBoxInTheBackgroundColour)
{
    const MemoryCanvas canvas(100, 30);
    const SelectedFont font(canvas.Dc(), L"Arial", -12);
    SetTextColor(canvas.Dc(), RGB(200, 0, 0));
    SetBkColor(canvas.Dc(), RGB(0, 0, 200));
    SetBkMode(canvas.Dc(), OPAQUE);
    TextOutW(canvas.Dc(), 5, 5, L"Room", 4);
    SIZE size{};
    GetTextExtentPoint32W(canvas.Dc(), L"Room", 4, &size);
    // The box is filled to its full extent, so the bounds equal the measured size exactly, not
    // just the glyphs.
    EXPECT_EQ(InkBounds(canvas), (RECT{5, 5, 5 + size.cx, 5 + size.cy}));
    int reddish = 0;
    // Canvas pixels hold red in bits 16 to 23 and blue in the low byte, the reverse of a COLORREF.
    // Smoothed glyph edges mix the two colours, so a pixel counts as text when red outweighs blue.
    for (const std::uint32_t pixel : canvas.Pixels())
        reddish += ((pixel >> 16) & 0xFF) > (pixel & 0xFF) ? 1 : 0;
    EXPECT_GT(reddish, 10);
    EXPECT_GT(canvas.Count(RGB(0, 0, 200)), size.cx * size.cy / 2);
}

TEST(TextOutputTest, ExtTextOutFillsAndClipsToItsRectangle)
{
    const MemoryCanvas canvas(100, 30);
    const SelectedFont font(canvas.Dc(), L"Arial", -12);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    SetBkColor(canvas.Dc(), RGB(0, 200, 0));
    const RECT rect{10, 4, 30, 20};
    // ETO_OPAQUE fills the rectangle even though the background mode is transparent. The text is
    // wider than the 18 pixels left from x = 12, so without clipping the ink would pass x = 30.
    ASSERT_TRUE(ExtTextOutW(canvas.Dc(), 12, 5, ETO_OPAQUE | ETO_CLIPPED, &rect, L"Wednesday", 9, nullptr));
    EXPECT_EQ(InkBounds(canvas), rect);
    // A flag that refers to the rectangle fails when there is none.
    EXPECT_FALSE(ExtTextOutW(canvas.Dc(), 0, 0, ETO_CLIPPED, nullptr, L"x", 1, nullptr));
}

TEST(TextOutputTest, UnderlineAndStrikeOutAddTheirLinesUnderAndThroughTheText)
{
    auto inkRows = [](bool underline, bool strikeOut) {
        const MemoryCanvas canvas(100, 30);
        LOGFONTW description = TestLogFont(L"Tahoma", -11);
        description.lfUnderline = underline ? 1 : 0;
        description.lfStrikeOut = strikeOut ? 1 : 0;
        const SelectedFont font(canvas.Dc(), description);
        SetBkMode(canvas.Dc(), TRANSPARENT);
        TextOutW(canvas.Dc(), 5, 5, L"Lesson", 6);
        TEXTMETRICW metrics;
        GetTextMetricsW(canvas.Dc(), &metrics);
        // Per row, how many pixels of the text's advance are inked; and where the baseline is.
        std::vector<int> rows(30);
        // Pixels come row by row, so pixel (x, y) of this canvas, 100 wide, is at y * 100 + x.
        const std::vector<std::uint32_t> pixels = canvas.Pixels();
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 100; ++x)
                rows[static_cast<std::size_t>(y)] += pixels[static_cast<std::size_t>(y * 100 + x)] != 0 ? 1 : 0;
        }
        return std::pair(rows, 5 + static_cast<int>(metrics.tmAscent));
    };
    // Not a structured binding: the lambda below reads it, which clang 14 refuses for a binding.
    const std::pair<std::vector<int>, int> plainInk = inkRows(false, false);
    const std::vector<int>& plain = plainInk.first;
    const int baseline = plainInk.second;
    const auto [underlined, underBaseline] = inkRows(true, false);
    const auto [struck, struckBaseline] = inkRows(false, true);
    SIZE size{};
    const MemoryCanvas canvas(1, 1);
    const SelectedFont font(canvas.Dc(), L"Tahoma", -11);
    GetTextExtentPoint32W(canvas.Dc(), L"Lesson", 6, &size);
    // Finds the first row that the line fills almost completely but that plain text inks less than
    // half. With an advance of 36, that means at least 34 inked pixels against fewer than 18. The
    // answer -1 fails the checks below, since they expect rows beyond 5 or at the baseline.
    auto lineRow = [&](const std::vector<int>& rows, int from, int to) {
        for (int y = from; y < to; ++y) {
            if (rows[static_cast<std::size_t>(y)] >= size.cx - 2 && plain[static_cast<std::size_t>(y)] < size.cx / 2)
                return y;
        }
        return -1;
    };
    EXPECT_GE(lineRow(underlined, baseline, 30), baseline);
    // The search stops at the baseline, where the underline search begins, so neither line can be
    // taken for the other.
    const int through = lineRow(struck, 0, baseline);
    EXPECT_GT(through, 5);
    EXPECT_LT(through, baseline);
}

TEST(TextOutputTest, ALineDrawnAgainElsewhereLooksAsDrawnThereFirst)
{
    const std::wstring text = L"Maths 7B";
    struct Place {
        int x, y;
        COLORREF colour;
        LONG escapement;
        bool clipped;
    };
    // Drawn at the first place, then at the others, each again in a thread of its own that meets it first.
    const auto drawn = [&text](const std::vector<Place>& places) {
        const MemoryCanvas canvas(140, 140);
        SetBkMode(canvas.Dc(), TRANSPARENT);
        for (const Place& place : places) {
            const SelectedFont font(canvas.Dc(), L"Tahoma", -11, FW_NORMAL, false, place.escapement);
            SetTextColor(canvas.Dc(), place.colour);
            // Cuts the line that starts at x = 50 after 20 pixels, so a clipped drawing is among
            // those compared.
            const RECT clip{0, 0, 70, 140};
            ExtTextOutW(canvas.Dc(), place.x, place.y, place.clipped ? ETO_CLIPPED : 0, place.clipped ? &clip : nullptr,
                text.c_str(), static_cast<UINT>(text.size()), nullptr);
        }
        return canvas.Pixels();
    };
    // The places differ in position, colour, clipping and direction, and their text does not
    // overlap. That matters because the merge below copies pixels from separate canvases and could
    // not reproduce glyphs blended over each other.
    const Place cases[] = {{41, 77, RGB(200, 0, 0), 0, false}, {50, 20, RGB(0, 90, 0), 0, true},
        {120, 135, RGB(0, 0, 255), 900, false}};
    // Draws the four places one after another in this thread, so the later ones can reuse what the
    // first has left.
    const std::vector<std::uint32_t> again = drawn({{3, 4, RGB(0, 0, 0), 0, false}, cases[0], cases[1], cases[2]});
    std::vector<std::uint32_t> first;
    std::thread([&] {
        first = drawn({{3, 4, RGB(0, 0, 0), 0, false}});
        // A blank canvas of the same size shows which pixels a drawing changed, without assuming a
        // value for empty ones.
        const std::vector<std::uint32_t> untouched = MemoryCanvas(140, 140).Pixels();
        for (const Place& place : cases) {
            std::vector<std::uint32_t> alone;
            // Joined at once, so the threads run one after another, and alone is complete before
            // it is read.
            std::thread([&] { alone = drawn({place}); }).join();
            for (std::size_t pixel = 0; pixel < first.size(); ++pixel) {
                if (alone[pixel] != untouched[pixel])
                    first[pixel] = alone[pixel];
            }
        }
    }).join();
    EXPECT_EQ(again, first);
}

}  // namespace
