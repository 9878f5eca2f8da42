#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DrawText.h"
#include "platform/grid/GridText.h"
#include "tests/support/gdi/MemoryCanvas.h"
#include "tests/support/gdi/TestFonts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr RECT kGridTextBox{4, 4, 116, 36};

struct Output {
    std::vector<std::uint32_t> pixels;
    int height = 0;
    RECT rect{};
};

template <typename Draw>
Output DrawnBy(Draw draw)
{
    const MemoryCanvas canvas(120, 40);
    const SelectedFont font(canvas.Dc(), L"DejaVu Sans Mono", -12);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    Output output{{}, 0, kGridTextBox};
    output.height = draw(canvas.Dc(), output.rect);
    output.pixels = canvas.Pixels();
    return output;
}

// The callers' one-line texts look exactly as DrawTextW draws them on one line, whether or not the
// call says DT_SINGLELINE: a line end inside a cell's text never starts a second line.
TEST(GridTextTest, DrawsOneLineAsDrawText)
{
    struct Case {
        const wchar_t* text;
        UINT format;
    };
    const Case cases[] = {
        {L"Monday", DT_SINGLELINE | DT_NOPREFIX},
        {L"Monday", DT_CENTER | DT_VCENTER | DT_SINGLELINE},
        {L"Two\nlines", DT_LEFT | DT_NOPREFIX},
        {L"A text far too long for the box", DT_CENTER | DT_END_ELLIPSIS},
        {L"R&D", DT_RIGHT | DT_VCENTER},
        {L"(note)", DT_RIGHT | DT_RTLREADING | DT_SINGLELINE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "format 0x" << std::hex << c.format);
        const Output grid = DrawnBy([&](HDC dc, RECT& rect) { return GridDrawText(dc, c.text, -1, rect, c.format); });
        const Output plain = DrawnBy(
            [&](HDC dc, RECT& rect) { return DrawTextW(dc, c.text, -1, &rect, c.format | DT_SINGLELINE); });
        EXPECT_EQ(grid.height, plain.height);
        EXPECT_GT(grid.height, 0);
        EXPECT_EQ(grid.pixels, plain.pixels);
    }
}

TEST(GridTextTest, MeasuresOneLineWithoutDrawing)
{
    const Output blank = DrawnBy([](HDC, RECT&) { return 0; });
    const Output measured =
        DrawnBy([](HDC dc, RECT& rect) { return GridDrawText(dc, L"Week\n12", 7, rect, DT_CALCRECT | DT_NOPREFIX); });
    const Output oneLine = DrawnBy(
        [](HDC dc, RECT& rect) { return DrawTextW(dc, L"Week 12", 7, &rect, DT_CALCRECT | DT_SINGLELINE); });
    EXPECT_EQ(measured.pixels, blank.pixels);
    EXPECT_EQ(measured.rect.right, oneLine.rect.right);
    EXPECT_EQ(measured.rect.bottom, oneLine.rect.bottom);
    EXPECT_EQ(measured.height, oneLine.height);
}

}  // namespace
