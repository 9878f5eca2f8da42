/*
 * Checks dotted lines on two kinds of device: single pixels on a screen canvas, and square dots
 * sized by resolution on a printer. Both directions are drawn each time, and the gaps are checked
 * as well as the dots.
 */
#include "graphics/GrfxDottedLine.h"

#include "platform/gdi/Drawing.h"
#include "tests/support/gdi/FrameworkCanvas.h"
#include "tests/support/gdi/TestPrinters.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

constexpr COLORREF kDot = RGB(20, 40, 160);

TEST(GrfxDottedLine, OnTheScreenEverySecondPixelFromStartToEnd)
{
    struct Case {
        int from, to;
        std::set<int> dots;
    };
    // Both ends are included when the step meets them. Given backwards, 8 to 3 still counts from
    // the lower end, hence 3, 5, 7 and not 8, 6, 4.
    const Case cases[] = {{2, 8, {2, 4, 6, 8}}, {3, 8, {3, 5, 7}}, {5, 5, {5}}, {8, 3, {3, 5, 7}}};
    for (const Case& c : cases) {
        FrameworkCanvas canvas(12, 12);
        DrawDottedLineH(&canvas.dc, c.from, c.to, 4, kDot);
        DrawDottedLineV(&canvas.dc, c.from, c.to, 10, kDot);
        std::set<std::pair<int, int>> expected;
        for (const int dot : c.dots) {
            expected.emplace(dot, 4);
            expected.emplace(10, dot);
        }
        EXPECT_EQ(canvas.Where(kDot), expected) << c.from << " to " << c.to;
    }
}

TEST(GrfxDottedLine, OnAPrinterDotsOfAHundredthOfAnInchSitAtEverySecondPlaceCentred)
{
    const TestPrinter printer(600);
    CDC dc;
    dc.Attach(printer.Dc());
    DrawDottedLineH(&dc, 100, 130, 50, kDot);
    DrawDottedLineV(&dc, 200, 215, 300, kDot);
    dc.Detach();
    const auto inked = [&printer](int x, int y) { return GetPixel(printer.Dc(), x, y) == kDot; };
    for (int x = 95; x < 140; ++x) {
        // At 600 dots per inch a dot is 6 pixels and the pitch 12, so dots start at 100, 112 and
        // 124. Centred on 50, they cover rows 47 to 52.
        const bool inDot = x >= 100 && x <= 135 && (x - 100) % 12 < 6;
        EXPECT_EQ(inked(x, 47), inDot) << x;
        EXPECT_EQ(inked(x, 52), inDot) << x;
        EXPECT_FALSE(inked(x, 46));
        EXPECT_FALSE(inked(x, 53));
    }
    for (int y = 195; y < 225; ++y) {
        // The dot starting at 212 is drawn whole, to 217, though the line ends at 215.
        const bool inDot = y >= 200 && y <= 217 && (y - 200) % 12 < 6;
        EXPECT_EQ(inked(297, y), inDot) << y;
        EXPECT_EQ(inked(302, y), inDot) << y;
        EXPECT_FALSE(inked(303, y));
    }
}

}  // namespace
