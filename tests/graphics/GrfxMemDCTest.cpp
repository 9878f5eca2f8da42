/*
 * Checks drawing through a memory bitmap that is copied to its target when the context ends.
 * CGrfxDC is tested with and without buffering against a window and a moved viewport, and
 * CGrfxMemDC directly for clipping, early flushes and reuse of bitmaps. The copy happens in the
 * destructor, so the inner blocks mark the moment before which the target must be unchanged and
 * after which it must show the result.
 */
#include "graphics/GrfxDC.h"
#include "graphics/GrfxMemDC.h"

#include "platform/gdi/Clipping.h"
#include "platform/gdi/StockObjects.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/gdi/FrameworkCanvas.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr COLORREF kWindowColour = RGB(0, 90, 0);
constexpr COLORREF kPainted = RGB(200, 30, 30);

TEST(GrfxMemDC, AWindowPaintedThroughTheContextChangesOnlyWhenItEndsAndOnlyInTheBoundsCutToTheClip)
{
    FilledWindow fill(kWindowColour);
    const HWND window = fill.Create(nullptr, WS_VISIBLE, RECT{200, 200, 260, 240});
    DrainMessages();
    const PixelImage before = PixelsOf(window);
    {
        // Reaching past the client area on the right and below: the clip box cuts it.
        CGrfxDC context(window, true, nullptr, RECT{10, 5, 100, 100}, 0);
        // The fill is larger than the bounds on all sides, so the limits seen afterwards come from
        // the context and not from the drawing.
        context.FillRect(0, 0, 200, 200, kPainted);
        const PixelImage meanwhile = PixelsOf(window);
        for (int y = 0; y < before.Height(); ++y) {
            for (int x = 0; x < before.Width(); ++x)
                ASSERT_EQ(meanwhile.At(x, y), before.At(x, y)) << "nothing before the end";
        }
    }
    const PixelImage after = PixelsOf(window);
    RECT client;
    GetClientRect(window, &client);
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            // Only the left and top bounds need testing, since the right and bottom ones lie
            // beyond the client area.
            const bool inBounds = x >= 10 && y >= 5;
            EXPECT_EQ(after.At(x, y), inBounds ? PixelOf(kPainted) : before.At(x, y)) << x << ", " << y;
        }
    }
    DestroyWindow(window);
}

TEST(GrfxMemDC, WithAMovedViewportEveryPixelLandsWhereDirectDrawingPutsIt)
{
    const auto draw = [](CDC& dc, const std::function<void(CGrfxDC&)>& paint, bool doubleBuffer) {
        // The origin is moved before the context is made, so the buffer has to take it into
        // account. The context ends with the lambda, which puts the buffered picture on the canvas
        // before the pixels are compared.
        dc.SetViewportOrg(7, 3);
        CGrfxDC context(nullptr, doubleBuffer, &dc, RECT{4, 2, 30, 20}, 0);
        paint(context);
    };
    const auto paint = [](CGrfxDC& context) {
        context.FillRect(4, 2, 30, 20, RGB(240, 240, 240));
        context.SelectObject(CGdiObject::FromHandle(GetStockObject(BLACK_BRUSH)));
        // Curves and slanted lines show a shift of one pixel that a plain fill could hide.
        context.Ellipse(6, 4, 20, 14);
        context.DrawFrame(RECT{4, 2, 30, 20}, RGB(0, 0, 200), 1);
        context.MoveTo(5, 18);
        context.LineTo(28, 6);
    };
    FrameworkCanvas direct(40, 30);
    draw(direct.dc, paint, false);
    FrameworkCanvas buffered(40, 30);
    draw(buffered.dc, paint, true);
    EXPECT_EQ(buffered.Pixels(), direct.Pixels());
    EXPECT_EQ(buffered.At(11, 5), PixelOf(RGB(0, 0, 200))) << "the frame's corner at (4, 2) + (7, 3)";
}

TEST(GrfxMemDC, BoundsOutsideTheClipCopyNothingAndAFlushCopiesOnlyItsPart)
{
    FrameworkCanvas canvas(30, 20);
    IntersectClipRect(canvas.Dc(), 0, 0, 10, 10);
    {
        const RECT beyond{15, 12, 25, 18};
        CGrfxMemDC outside(&canvas.dc, &beyond);
        // The part is the rectangle cut to the clip. Here 15..25 and 0..10 do not meet, so it is
        // empty, and drawing on the context must still be harmless to the canvas.
        EXPECT_EQ(outside.Part(), RECT{});
        outside.FillSolidRect(0, 0, 30, 20, kPainted);
    }
    EXPECT_EQ(canvas.Count(kPainted), 0);

    FrameworkCanvas whole(30, 20);
    {
        const RECT part{2, 2, 28, 18};
        CGrfxMemDC memory(&whole.dc, &part);
        // FillSolidRect takes a width and height, while the part is given by its edges: 2 to 28 is
        // 26 wide and 2 to 18 is 16 high.
        memory.FillSolidRect(2, 2, 26, 16, kPainted);
        memory.Flush(RECT{5, 5, 10, 8});
        // 5 columns by 3 rows; right and bottom are exclusive, so (10, 5) is still untouched. The
        // rest follows when the context ends, for 26 * 16 pixels in all.
        EXPECT_EQ(whole.Count(kPainted), 15) << "only the flushed part";
        EXPECT_EQ(whole.At(5, 5), PixelOf(kPainted));
        EXPECT_EQ(whole.At(10, 5), 0u);
        memory.Flush(RECT{40, 40, 50, 50});
        EXPECT_EQ(whole.Count(kPainted), 15) << "a part outside the rectangle copies nothing";
    }
    EXPECT_EQ(whole.Count(kPainted), 26 * 16);
}

TEST(GrfxMemDC, APartOfTheSizeOfOneBeforeStartsTransparentBlackAndOneInsideAnotherHasABitmapOfItsOwn)
{
    const RECT part{0, 0, 20, 10};
    FrameworkCanvas first(20, 10);
    {
        CGrfxMemDC memory(&first.dc, &part);
        memory.FillSolidRect(0, 0, 20, 10, kPainted);
    }
    FrameworkCanvas second(20, 10);
    second.dc.FillSolidRect(0, 0, 20, 10, kWindowColour);
    {
        CGrfxMemDC memory(&second.dc, &part);
        // Only 5 of the 20 columns are painted. The others must reach the canvas as zeros over its
        // green, not as red left from the first context of this size.
        memory.FillSolidRect(0, 0, 5, 10, kPainted);
    }
    EXPECT_EQ(second.Count(kPainted), 5 * 10);
    EXPECT_EQ(second.At(5, 0), 0u) << "as a new bitmap has it";
    {
        // With kCovered the bitmap is not cleared, so columns 0 to 4 still hold the red of the
        // previous context. This suits only a painter that fills its whole part; here they are
        // left out to make the old pixels visible.
        CGrfxMemDC covering(&second.dc, &part, CGrfxMemDC::Ground::kCovered);
        covering.FillSolidRect(5, 0, 15, 10, kWindowColour);
    }
    EXPECT_EQ(second.Count(kWindowColour), 15 * 10);
    EXPECT_EQ(second.Count(kPainted), 5 * 10) << "a painter covering the part finds the last part's pixels";

    FrameworkCanvas nested(20, 10);
    {
        CGrfxMemDC outer(&nested.dc, &part);
        outer.FillSolidRect(0, 0, 20, 10, kPainted);
        {
            // Same size as the outer part, whose bitmap is still in use. Sharing it would make
            // both contexts draw on one surface, so the inner one needs its own, copied to the
            // outer when this block ends.
            CGrfxMemDC inner(&outer, &part);
            inner.FillSolidRect(0, 0, 5, 10, kWindowColour);
            inner.FillSolidRect(5, 0, 15, 10, kPainted);
        }
        EXPECT_EQ(nested.Count(kPainted), 0) << "nothing before the outer part ends";
    }
    EXPECT_EQ(nested.Count(kWindowColour), 5 * 10);
    EXPECT_EQ(nested.Count(kPainted), 15 * 10);
}

}  // namespace
