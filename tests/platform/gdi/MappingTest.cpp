/*
 * Tests how a device context turns logical coordinates into device pixels and back. Some tests
 * convert points and compare them with values worked out by hand; others fill, blit or set pixels
 * through a mapping and look at which canvas pixels changed. Window and viewport origins, extents
 * with negative signs, rounding, the reset by text mode, and saving and restoring are covered. The
 * helper that sets up a mapping needs a context in text mode, so a test that reuses one canvas has
 * to reset it between cases.
 */
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blits.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Mapping.h"
#include "tests/support/gdi/MemoryCanvas.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kMappedFill = RGB(10, 120, 30);

// On each axis a device coordinate is (logical - window origin) * viewport extent / window extent
// + viewport origin. When the two extents differ in sign, the axis runs backwards.
struct AnisotropicMappingCase {
    const char* name;
    POINT windowOrigin;
    SIZE windowExtent;
    POINT viewportOrigin;
    SIZE viewportExtent;
};

void SetAnisotropicMapping(HDC dc, const AnisotropicMappingCase& mapping)
{
    // The mode comes first because extents are ignored in text mode. SetMapMode hands back the
    // previous mode, so this also fails if a caller forgot to reset the context.
    ASSERT_EQ(SetMapMode(dc, MM_ANISOTROPIC), MM_TEXT);
    ASSERT_TRUE(SetWindowOrgEx(dc, mapping.windowOrigin.x, mapping.windowOrigin.y, nullptr));
    ASSERT_TRUE(SetWindowExtEx(dc, mapping.windowExtent.cx, mapping.windowExtent.cy, nullptr));
    ASSERT_TRUE(SetViewportOrgEx(dc, mapping.viewportOrigin.x, mapping.viewportOrigin.y, nullptr));
    ASSERT_TRUE(SetViewportExtEx(dc, mapping.viewportExtent.cx, mapping.viewportExtent.cy, nullptr));
}

// The columns of the canvas's first row that hold the colour.
std::string FilledColumns(const MemoryCanvas& canvas, COLORREF colour)
{
    // Pixels of any other colour come out as dots.
    return canvas.Rows({{'#', colour}}).front();
}

}  // namespace

TEST(Mapping, LogicalPointsRoundTripThroughDevicePixels)
{
    // Each device pixel holds a whole number of logical units or more, so no point is lost.
    const AnisotropicMappingCase cases[] = {
        {"identity", {}, {1, 1}, {}, {1, 1}},
        {"origins only", {5, -7}, {1, 1}, {-30, -40}, {1, 1}},
        {"scaled up", {2, 3}, {1, 2}, {10, 0}, {3, 4}},
        {"mirrored x", {0, 0}, {-1, 1}, {100, 0}, {1, 1}},
        {"both negative", {-4, 9}, {-2, -5}, {7, 8}, {6, 15}},
        {"upward y", {0, 0}, {600, 600}, {0, 300}, {1200, -1200}},
    };
    // Negative and large values on both sides of the origins, where dividing with the wrong
    // rounding would show.
    const POINT points[] = {{0, 0}, {1, 1}, {-3, 17}, {250, -125}, {-999, -1}};
    MemoryCanvas canvas(4, 4);
    for (const AnisotropicMappingCase& mapping : cases) {
        SCOPED_TRACE(mapping.name);
        SetAnisotropicMapping(canvas.Dc(), mapping);
        for (const POINT& point : points) {
            POINT mapped = point;
            ASSERT_TRUE(LPtoDP(canvas.Dc(), &mapped, 1));
            // For "both negative" and x = 0 this gives 7 + (0 + 4) * 6 / -2 = -5. The extents in
            // the table divide evenly, so the cast below cuts nothing off.
            const double exactX = mapping.viewportOrigin.x + static_cast<double>(point.x - mapping.windowOrigin.x)
                                                                 * mapping.viewportExtent.cx / mapping.windowExtent.cx;
            EXPECT_EQ(mapped.x, static_cast<LONG>(exactX)) << "whole: " << point.x;
            ASSERT_TRUE(DPtoLP(canvas.Dc(), &mapped, 1));
            EXPECT_EQ(mapped, point);
        }
        // The next case asserts that the context is in text mode again.
        SetMapMode(canvas.Dc(), MM_TEXT);
    }
}

TEST(Mapping, DevicePixelsRoundHalfUp)
{
    MemoryCanvas canvas(4, 4);
    // The scale is 3 / 2 across and -3 / 2 down, so odd inputs land on halves. Halves go towards
    // plus infinity, not away from zero: -4.5 + 0.5 rounded down is -4.
    SetAnisotropicMapping(canvas.Dc(), {"halves", {}, {2, -2}, {}, {3, 3}});
    POINT points[] = {{1, 1}, {-1, -1}, {3, 3}, {-3, 0}};
    ASSERT_TRUE(LPtoDP(canvas.Dc(), points, 4));
    // 1.5 -> 2, -1.5 -> -1, 4.5 -> 5, -4.5 -> -4; y counts the other way.
    EXPECT_EQ(points[0], (POINT{2, -1}));
    EXPECT_EQ(points[1], (POINT{-1, 2}));
    EXPECT_EQ(points[2], (POINT{5, -4}));
    EXPECT_EQ(points[3], (POINT{-4, 0}));
}

TEST(Mapping, ExtentsApplyOnlyUnderTheAnisotropicModeAndTextModeResetsThem)
{
    MemoryCanvas canvas(4, 4);
    const HDC dc = canvas.Dc();
    SIZE extent{};
    // The call reports success and hands back the extent in force, yet changes nothing in this
    // mode.
    EXPECT_TRUE(SetViewportExtEx(dc, 5, 5, &extent));
    EXPECT_EQ(extent, (SIZE{1, 1}));
    ASSERT_TRUE(GetViewportExtEx(dc, &extent));
    EXPECT_EQ(extent, (SIZE{1, 1})) << "ignored under MM_TEXT";
    SetMapMode(dc, MM_ANISOTROPIC);
    // The window extent is a divisor, so a zero in it is refused.
    EXPECT_FALSE(SetWindowExtEx(dc, 0, 3, nullptr));
    EXPECT_TRUE(SetWindowExtEx(dc, 4, 3, nullptr));
    ASSERT_TRUE(GetWindowExtEx(dc, &extent));
    EXPECT_EQ(extent, (SIZE{4, 3}));
    EXPECT_EQ(SetMapMode(dc, MM_TEXT), MM_ANISOTROPIC);
    ASSERT_TRUE(GetWindowExtEx(dc, &extent));
    // Going back to text mode has dropped the 4 x 3 set above.
    EXPECT_EQ(extent, (SIZE{1, 1}));
    EXPECT_EQ(SetMapMode(dc, 3), 0) << "a metric mode";
    // The refused mode leaves the current one in place.
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
}

TEST(Mapping, OffsetsMoveTheOriginsAndHandBackTheOldOnes)
{
    MemoryCanvas canvas(4, 4);
    const HDC dc = canvas.Dc();
    POINT previous{};
    ASSERT_TRUE(SetViewportOrgEx(dc, 10, 20, &previous));
    EXPECT_EQ(previous, (POINT{}));
    ASSERT_TRUE(OffsetViewportOrgEx(dc, -3, 4, &previous));
    EXPECT_EQ(previous, (POINT{10, 20}));
    ASSERT_TRUE(OffsetWindowOrgEx(dc, 1, 1, nullptr));
    POINT viewport{};
    POINT window{};
    ASSERT_TRUE(GetViewportOrgEx(dc, &viewport));
    ASSERT_TRUE(GetWindowOrgEx(dc, &window));
    // The offsets add to what was set: 10 - 3 = 7 and 20 + 4 = 24.
    EXPECT_EQ(viewport, (POINT{7, 24}));
    EXPECT_EQ(window, (POINT{1, 1}));
    POINT point{1, 1};
    ASSERT_TRUE(LPtoDP(dc, &point, 1));
    // The window origin (1, 1) is taken off first, so this point lands exactly on the viewport
    // origin.
    EXPECT_EQ(point, (POINT{7, 24}));
}

TEST(Mapping, ANegatedWindowExtentFillsFromThePagesRightEdge)
{
    MemoryCanvas canvas(20, 1);
    SetAnisotropicMapping(canvas.Dc(), {"right to left page", {}, {-1, 1}, {20, 0}, {1, 1}});
    const HBRUSH brush = CreateSolidBrush(kMappedFill);
    const RECT first{0, 0, 3, 1};
    const RECT second{5, 0, 6, 1};
    FillRect(canvas.Dc(), &first, brush);
    FillRect(canvas.Dc(), &second, brush);
    // Here device x = 20 - x. Edges 0 and 3 become 20 and 17, which arrive in reverse order and
    // fill columns 17 to 19; edges 5 and 6 become 15 and 14 and fill column 14 alone.
    EXPECT_EQ(FilledColumns(canvas, kMappedFill), "..............#..###");
    DeleteObject(brush);
}

TEST(Mapping, ScaledShapesAndBlitsCoverTheMappedPixels)
{
    MemoryCanvas canvas(12, 1);
    SetAnisotropicMapping(canvas.Dc(), {"twice", {}, {1, 1}, {1, 0}, {2, 1}});
    const HBRUSH brush = CreateSolidBrush(kMappedFill);
    const HGDIOBJ previous = SelectObject(canvas.Dc(), brush);
    PatBlt(canvas.Dc(), 0, 0, 2, 1, PATCOPY);
    SetPixel(canvas.Dc(), 4, 0, kMappedFill);
    // Here device x = 1 + 2 * x. The block from 0 to 2 covers columns 1 to 4, while the pixel at 4
    // colours only column 9: a point is moved but not enlarged.
    EXPECT_EQ(FilledColumns(canvas, kMappedFill), ".####....#..");
    EXPECT_EQ(GetPixel(canvas.Dc(), 4, 0), kMappedFill);
    // The brush is taken out of the context before it is deleted.
    SelectObject(canvas.Dc(), previous);
    DeleteObject(brush);
}

// A painter that draws a rectangle of a window into a bitmap of its size, with the viewport moved
// so that it keeps drawing in the window's coordinates, and copies it back.
TEST(Mapping, ADoubleBufferDrawsInTheWindowsCoordinatesAndCopiesBackInPlace)
{
    MemoryCanvas window(160, 100);
    const RECT area{30, 40, 130, 90};
    const HDC buffer = CreateCompatibleDC(window.Dc());
    const HBITMAP bitmap = CreateCompatibleBitmap(window.Dc(), area.right - area.left, area.bottom - area.top);
    const HGDIOBJ previous = SelectObject(buffer, bitmap);
    SetMapMode(buffer, GetMapMode(window.Dc()));
    // With the viewport origin at (-30, -40), the window's point (30, 40) falls on pixel (0, 0) of
    // the 100 x 50 bitmap.
    ASSERT_TRUE(SetViewportOrgEx(buffer, -area.left, -area.top, nullptr));
    const HBRUSH brush = CreateSolidBrush(kMappedFill);
    const RECT corner{30, 40, 31, 41};
    FillRect(buffer, &corner, brush);
    {
        const auto context = GdiHandleTable::Find<DeviceContext>(buffer);
        // PixelAt counts in the bitmap's own pixels, whereas GetPixel below goes through the
        // mapping and finds the same pixel at (30, 40).
        EXPECT_EQ(context->PixelAt(POINT{0, 0}), OpaquePixel(kMappedFill)) << "bitmap pixel (0, 0)";
    }
    EXPECT_EQ(GetPixel(buffer, 30, 40), kMappedFill);
    // The source corner is logical too, so both sides take the same area.left and area.top;
    // passing (0, 0) as the source would read outside the bitmap.
    ASSERT_TRUE(BitBlt(window.Dc(), area.left, area.top, area.right - area.left, area.bottom - area.top, buffer,
        area.left, area.top, SRCCOPY));
    EXPECT_EQ(window.Where(kMappedFill), (std::set<std::pair<int, int>>{{30, 40}}));
    SelectObject(buffer, previous);
    DeleteDC(buffer);
    DeleteObject(bitmap);
    DeleteObject(brush);
}

TEST(Mapping, RestoreDcBringsBackTheMappingTheLayoutAndTheClip)
{
    MemoryCanvas canvas(10, 1);
    const HDC dc = canvas.Dc();
    // Taken before any change, so the one restore below has to undo the mode, extent, origin,
    // layout and clip together.
    const int level = SaveDC(dc);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetViewportExtEx(dc, 2, 1, nullptr);
    SetViewportOrgEx(dc, 1, 0, nullptr);
    SetLayout(dc, LAYOUT_RTL);
    IntersectClipRect(dc, 0, 0, 2, 1);
    ASSERT_TRUE(RestoreDC(dc, level));
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    EXPECT_EQ(GetLayout(dc), 0u);
    RECT box{};
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    // The clip was narrowed to two logical units; the box has to span the whole canvas again.
    EXPECT_EQ(box, (RECT{0, 0, 10, 1}));
    const HBRUSH brush = CreateSolidBrush(kMappedFill);
    const RECT rect{0, 0, 3, 1};
    FillRect(dc, &rect, brush);
    // A leftover mapping, layout or clip would move, stretch or cut these three columns.
    EXPECT_EQ(FilledColumns(canvas, kMappedFill), "###.......");
    DeleteObject(brush);
}
