// A metafile played onto a printed page lands where the same playing lands on pixels: the page
// keeps the mapping and clip of the playing, and gets its own back when the playing ends.

#include "platform/gdi/Brush.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/gdiplus/GdiplusBrush.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/print/PageImage.h"
#include "platform/print/PrintDocument.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;

// A block of 40 by 20 at the metafile's origin, under a clip of its own when `clipped`.
HENHMETAFILE Block(HDC reference, bool clipped)
{
    const RECT frame{0, 0, 200 * 2540 / 96, 100 * 2540 / 96};
    const HDC dc = CreateEnhMetaFileW(reference, nullptr, &frame, nullptr);
    if (clipped) {
        const HRGN region = CreateRectRgn(0, 0, 20, 20);
        SelectClipRgn(dc, region);
        DeleteObject(region);
    }
    const RECT block{0, 0, 40, 20};
    const HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    FillRect(dc, &block, black);
    DeleteObject(black);
    return CloseEnhMetaFile(dc);
}

bool Black(const ArgbImage& image, int x, int y)
{
    return image.At(x, y) == kBlack;
}

TEST(PlayedOnPage, TheMetafileLandsInItsRectangleUnderThePagesClipAndThePageGetsItsStateBack)
{
    const struct {
        const char* what;
        int clipTop;
        bool clipped;
        RECT black;
    } cases[] = {
        {"below the top of the page", 0, false, RECT{50, 100, 90, 120}},
        {"under the page's clip from the rectangle's top", 100, false, RECT{50, 100, 90, 120}},
        {"under a clip of the metafile's own", 100, true, RECT{50, 100, 70, 120}},
        {"under both clips, which do not meet", 150, true, RECT{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrintDocument document(96, 96);
        const HDC page = document.NewPage(PaperSize{1000, 600});
        ASSERT_NE(page, nullptr);
        const HENHMETAFILE block = Block(page, c.clipped);
        const int saved = SaveDC(page);
        IntersectClipRect(page, 0, c.clipTop, 300, 200);
        const RECT target{50, 100, 250, 200};
        EXPECT_TRUE(PlayEnhMetaFile(page, block, &target));
        DeleteEnhMetaFile(block);
        // Drawn after the playing: at the page's own place, not the metafile's.
        const RECT marker{260, 180, 270, 190};
        const HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
        FillRect(page, &marker, black);
        DeleteObject(black);
        RestoreDC(page, saved);
        document.End();

        const ArgbImage image = PageImage(document, document.Pages().front(), 96);
        ASSERT_GT(image.width, 250);
        // Exactly the block's pixels, in the page's coordinates.
        const RECT& box = c.black;
        int outside = 0;
        int inside = 0;
        for (int y = target.top; y < target.bottom; ++y) {
            for (int x = target.left; x < target.right; ++x) {
                const bool in = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
                (in ? inside : outside) += Black(image, x, y) == in ? 0 : 1;
            }
        }
        EXPECT_EQ(inside, 0) << "pixels of the block left white";
        EXPECT_EQ(outside, 0) << "black pixels out of the block";
        EXPECT_TRUE(Black(image, 260, 180));
        EXPECT_TRUE(Black(image, 269, 189));
        EXPECT_FALSE(Black(image, 270, 190));
    }
}

// What GDI+ drew on the metafile stays on the page, where the playing put it.
TEST(PlayedOnPage, WhatGraphicsDrewOnTheMetafileIsKeptOnThePage)
{
    PrintDocument document(96, 96);
    const HDC page = document.NewPage(PaperSize{1000, 600});
    ASSERT_NE(page, nullptr);
    const RECT frame{0, 0, 200 * 2540 / 96, 100 * 2540 / 96};
    const HDC recording = CreateEnhMetaFileW(page, nullptr, &frame, nullptr);
    {
        Gdiplus::Graphics graphics(recording);
        const Gdiplus::SolidBrush blue(Gdiplus::Color(255, 0, 0, 255));
        graphics.FillRectangle(&blue, 0, 0, 40, 20);
    }
    const HENHMETAFILE metafile = CloseEnhMetaFile(recording);
    const RECT target{50, 100, 250, 200};
    EXPECT_TRUE(PlayEnhMetaFile(page, metafile, &target));
    DeleteEnhMetaFile(metafile);
    document.End();

    const ArgbImage image = PageImage(document, document.Pages().front(), 96);
    ASSERT_GT(image.width, 250);
    EXPECT_EQ(image.At(51, 101), 0xFF0000FFu);
    EXPECT_EQ(image.At(88, 118), 0xFF0000FFu);
    EXPECT_EQ(image.At(91, 121), 0xFFFFFFFFu);
}

}  // namespace
