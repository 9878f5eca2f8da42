/*
 * Checks how text of mixed direction is ordered, how the reading order flags act and how a
 * mirrored device context places text. The order is read from the laid out line by sorting
 * characters by position, whereas the other tests draw on canvases and compare pixels. Mirroring
 * is judged against a plain drawing of the same text, using the measured width to work out where
 * the box must land.
 */
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/ResolvedFont.h"
#include "platform/gdi/TextLine.h"
#include "platform/gdi/TextOutput.h"
#include "tests/support/gdi/MemoryCanvas.h"
#include "tests/support/gdi/TestFonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Hebrew, digits and Latin: "shalom 123 abc".
const std::wstring kMixedDirections = L"\x05E9\x05DC\x05D5\x05DD 123 abc";

// The characters' indices from the left end of the line to its right end.
std::vector<std::size_t> VisualOrder(const std::wstring& text, bool rightToLeft)
{
    // Nothing is drawn here; the canvas only supplies a context in which the font can be selected.
    const MemoryCanvas canvas(1, 1);
    const SelectedFont font(canvas.Dc(), L"Tahoma", -11);
    const ResolvedFont& resolved = GdiHandleTable::Find<Font>(font.Handle())->Resolved();
    const auto line = TextLine::Of(resolved, text, TextLine::Options{rightToLeft, 0, std::nullopt});
    std::vector<std::size_t> order;
    // Spaces are left out, so indices 4 and 8 of the mixed text are missing from the expected
    // orders.
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] != L' ')
            order.push_back(index);
    }
    // The first member of a span serves as the character's left edge. Characters with equal edges
    // stay in text order, because the sort is stable.
    std::stable_sort(order.begin(), order.end(),
        [&](std::size_t first, std::size_t second) { return line->Span(first).first < line->Span(second).first; });
    return order;
}

// In the mixed text the Hebrew word has indices 0 to 3, the digits 5 to 7 and the Latin word 9 to
// 11. A falling sequence such as 3, 2, 1, 0 therefore means that the word runs from right to left.
TEST(TextDirectionTest, BidirectionalRunsTakeTheirVisualOrderInTheBaseDirectionAsked)
{
    // Left to right: the Hebrew word and the digits after it form a right-to-left run.
    EXPECT_EQ(VisualOrder(kMixedDirections, false), (std::vector<std::size_t>{5, 6, 7, 3, 2, 1, 0, 9, 10, 11}));
    // Right to left: the Hebrew word is rightmost, the digits and the Latin word keep their order.
    EXPECT_EQ(VisualOrder(kMixedDirections, true), (std::vector<std::size_t>{9, 10, 11, 5, 6, 7, 3, 2, 1, 0}));
}

TEST(TextDirectionTest, ReadingOrderFlagsChangeTheDrawingAndAreKeptAsGiven)
{
    // Each call draws on a new canvas, so the two results differ only through the format flags.
    auto drawn = [](UINT format) {
        const MemoryCanvas canvas(160, 20);
        const SelectedFont font(canvas.Dc(), L"Tahoma", -11);
        RECT rect{0, 0, 160, 20};
        DrawTextW(canvas.Dc(), kMixedDirections.c_str(), -1, &rect, format | DT_SINGLELINE | DT_NOPREFIX);
        return canvas.Pixels();
    };
    EXPECT_NE(drawn(DT_RTLREADING), drawn(0));

    const MemoryCanvas canvas(160, 20);
    const SelectedFont font(canvas.Dc(), L"Tahoma", -11);
    // SetTextAlign answers the previous setting, so each call here also checks what the one before
    // it stored. The first answer is the context's default.
    EXPECT_EQ(SetTextAlign(canvas.Dc(), TA_RTLREADING | TA_RIGHT), TA_LEFT | TA_TOP);
    EXPECT_EQ(GetTextAlign(canvas.Dc()), TA_RTLREADING | TA_RIGHT);
    EXPECT_EQ(SetTextAlign(canvas.Dc(), GetTextAlign(canvas.Dc()) & ~TA_RTLREADING), TA_RTLREADING | TA_RIGHT);
    EXPECT_EQ(GetTextAlign(canvas.Dc()), TA_RIGHT);
}

// The pixels of a rectangle of the canvas, row by row.
std::vector<std::uint32_t> Crop(const MemoryCanvas& canvas, const RECT& rect)
{
    // Right and bottom are exclusive, as in the bounds that InkBounds returns.
    std::vector<std::uint32_t> pixels;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(canvas.At(x, y));
    }
    return pixels;
}

TEST(TextDirectionTest, AMirroredContextMirrorsTheBoxButNotTheGlyphs)
{
    constexpr int kWidth = 200;
    const std::wstring text = L"Classes 7A";
    auto draw = [&](const MemoryCanvas& canvas, bool mirrored, int mode) {
        // The layout must be set before the text is drawn, since it decides that x = 10 counts
        // from the right edge.
        if (mirrored)
            SetLayout(canvas.Dc(), LAYOUT_RTL);
        const SelectedFont font(canvas.Dc(), L"Tahoma", -11);
        SetBkMode(canvas.Dc(), mode);
        TextOutW(canvas.Dc(), 10, 5, text.c_str(), static_cast<int>(text.size()));
    };
    for (const int mode : {TRANSPARENT, OPAQUE}) {
        const MemoryCanvas plain(kWidth, 30);
        const MemoryCanvas mirrored(kWidth, 30);
        draw(plain, false, mode);
        draw(mirrored, true, mode);
        SIZE size{};
        {
            // The font that draw selects is local to it, so the same face and height are selected
            // again for measuring.
            const SelectedFont font(plain.Dc(), L"Tahoma", -11);
            GetTextExtentPoint32W(plain.Dc(), text.c_str(), static_cast<int>(text.size()), &size);
        }
        // The box [10, 10 + width) lands at [200 - 10 - width, 200 - 10); the ink keeps its place in it.
        const LONG mirroredBoxLeft = kWidth - 10 - size.cx;
        const auto plainInk = InkBounds(plain);
        const auto mirroredInk = InkBounds(mirrored);
        ASSERT_TRUE(plainInk && mirroredInk);
        // With a width of 60 the plain box is [10, 70) and the mirrored one [130, 190). Ink that
        // begins at 11 in the first must begin at 131 in the second.
        EXPECT_EQ(mirroredInk->left - mirroredBoxLeft, plainInk->left - 10) << mode;
        EXPECT_EQ(mirroredInk->right - mirroredBoxLeft, plainInk->right - 10) << mode;
        EXPECT_EQ(mirroredInk->top, plainInk->top) << mode;
        // Equal pixels in equal order prove that the letters were moved and not flipped.
        EXPECT_TRUE(Crop(plain, *plainInk) == Crop(mirrored, *mirroredInk)) << mode;
        // Only an opaque box is sure to reach its own right edge at 190; with a transparent
        // background the last glyph may end short of it.
        if (mode == OPAQUE) {
            EXPECT_EQ(mirroredInk->right, kWidth - 10);
        }
    }
}

}  // namespace
