/*
 * Draws the same shapes on a memory canvas left to right and again under the right-to-left layout,
 * then compares the two as rows of letters, one letter per pixel. DrawnRows turns a drawing
 * callback and a layout into such rows, and FlippedRows gives the picture that the mirrored run
 * has to match. Further tests look at the coordinate mapping and the clip box directly, at blits
 * that keep their bitmap's orientation, and at mirroring done by arithmetic instead of by the
 * layout.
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
#include "platform/gdi/Pen.h"
#include "platform/gdi/Region.h"
#include "platform/ui/Rectangles.h"
#include "tests/support/gdi/MemoryCanvas.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Wide and high enough that the drawings below end inside it; the furthest right is the blit at 14
// that is 9 wide, whose last column is 22.
constexpr int kMirrorWidth = 24;
constexpr int kMirrorHeight = 12;
constexpr COLORREF kMirrorPen = RGB(250, 0, 0);
constexpr COLORREF kMirrorBrush = RGB(0, 0, 250);
constexpr COLORREF kMirrorMarker = RGB(0, 250, 0);

// A 5 x 3 bitmap that no flip leaves as it is: a marker in its top-left pixel and a stripe down its
// second column.
class AsymmetricBitmap : public MemoryCanvas {
public:
    AsymmetricBitmap()
        : MemoryCanvas(5, 3)
    {
        SetPixel(Dc(), 0, 0, kMirrorMarker);
        for (int y = 0; y < 3; ++y)
            SetPixel(Dc(), 1, y, kMirrorPen);
    }
};

using MirrorDrawing = std::function<void(HDC dc)>;

// Runs the callback on a fresh canvas with the layout set beforehand, so its coordinates are
// already mirrored when it draws. The brush is selected too, which is why callbacks can fetch it
// back with GetCurrentObject. Pixels of none of the three colours come out as '.'.
std::vector<std::string> DrawnRows(DWORD layout, const MirrorDrawing& draw)
{
    MemoryCanvas canvas(kMirrorWidth, kMirrorHeight);
    SetLayout(canvas.Dc(), layout);
    const HPEN pen = CreatePen(PS_SOLID, 1, kMirrorPen);
    const HBRUSH brush = CreateSolidBrush(kMirrorBrush);
    const HGDIOBJ previousPen = SelectObject(canvas.Dc(), pen);
    const HGDIOBJ previousBrush = SelectObject(canvas.Dc(), brush);
    draw(canvas.Dc());
    // The previous objects go back in first, because a pen or brush should not be deleted while it
    // is selected into a context.
    SelectObject(canvas.Dc(), previousPen);
    SelectObject(canvas.Dc(), previousBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    return canvas.Rows({{'p', kMirrorPen}, {'b', kMirrorBrush}, {'m', kMirrorMarker}});
}

// Takes its rows by value, so the caller's copy keeps its order and can still be compared with the
// flipped one.
std::vector<std::string> FlippedRows(std::vector<std::string> rows)
{
    for (std::string& row : rows)
        std::ranges::reverse(row);
    return rows;
}

// The rectangle mirrored within the bounds by the "- 1" arithmetic of the painters that mirror by
// hand; they fill it moved one pixel right.
RECT MirroredInBounds(const RECT& rect, const RECT& bounds)
{
    // For a rectangle from 3 to 10 in bounds from 0 to 24 this gives 24 - 10 - 1 = 13 to 24 - 3 -
    // 1 = 20. Columns 3 to 9 mirror to 14 to 20, so the exact rectangle is 14 to 21, one pixel
    // further right.
    return RECT{bounds.right + bounds.left - rect.right - 1, rect.top, bounds.right + bounds.left - rect.left - 1,
        rect.bottom};
}

}  // namespace

TEST(MirroredLayout, EveryDrawingIsTheHorizontalFlipOfTheSameDrawingLeftToRight)
{
    struct MirrorDrawingCase {
        const char* name;
        MirrorDrawing draw;
    };
    const MirrorDrawingCase cases[] = {
        {"fill",
            [](HDC dc) {
                const RECT rect{1, 2, 9, 5};
                FillRect(dc, &rect, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
            }},
        {"rectangle", [](HDC dc) { Rectangle(dc, 2, 1, 11, 7); }},
        {"ellipse", [](HDC dc) { Ellipse(dc, 3, 0, 16, 9); }},
        {"lines",
            [](HDC dc) {
                MoveToEx(dc, 0, 0, nullptr);
                LineTo(dc, 13, 4);
                LineTo(dc, 5, 11);
            }},
        {"polygon",
            [](HDC dc) {
                const POINT points[] = {{2, 1}, {20, 3}, {9, 10}};
                Polygon(dc, points, 3);
            }},
        {"pattern blit", [](HDC dc) { PatBlt(dc, 4, 4, 7, 3, PATCOPY); }},
        {"region",
            [](HDC dc) {
                const HRGN region = CreateRoundRectRgn(1, 1, 15, 10, 6, 6);
                FillRgn(dc, region, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
                DeleteObject(region);
            }},
        {"clipped fill",
            [](HDC dc) {
                // The clip is set in the same logical coordinates as the fill, so it has to mirror
                // with it: columns 2 to 5 remain left to right, and 18 to 21 mirrored.
                IntersectClipRect(dc, 0, 0, 6, 12);
                const RECT rect{2, 2, 12, 6};
                FillRect(dc, &rect, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
            }},
        {"bitmap",
            [](HDC dc) {
                const AsymmetricBitmap bitmap;
                BitBlt(dc, 3, 2, 5, 3, bitmap.Dc(), 0, 0, SRCCOPY);
                StretchBlt(dc, 10, 5, 10, 6, bitmap.Dc(), 0, 0, 5, 3, SRCCOPY);
                // Source columns -2 to 6 reach past both sides of the 5-pixel-wide bitmap, so the
                // part that has pixels sits off-centre in the blit and must be mirrored along with
                // it.
                BitBlt(dc, 14, 0, 9, 2, bitmap.Dc(), -2, 1, SRCCOPY);
            }},
    };
    for (const MirrorDrawingCase& drawing : cases) {
        SCOPED_TRACE(drawing.name);
        const std::vector<std::string> leftToRight = DrawnRows(0, drawing.draw);
        // A blank or symmetric drawing equals its own flip and would pass the next comparison even
        // if the layout were ignored, so such a case fails here.
        EXPECT_NE(leftToRight, FlippedRows(leftToRight)) << "a drawing that shows its flip";
        EXPECT_EQ(DrawnRows(LAYOUT_RTL, drawing.draw), FlippedRows(leftToRight));
    }
}

// On a canvas 100 wide, pixel x maps to 99 - x. The fill of columns 0 to 9 therefore covers device
// columns 90 to 99.
TEST(MirroredLayout, AFillFromTheLeftLandsAtTheRightAndTheMappingSaysWhere)
{
    MemoryCanvas canvas(100, 1);
    // SetLayout returns the layout it replaces, which is 0 for the new canvas.
    ASSERT_EQ(SetLayout(canvas.Dc(), LAYOUT_RTL), 0u);
    EXPECT_EQ(GetLayout(canvas.Dc()), LAYOUT_RTL);
    const HBRUSH brush = CreateSolidBrush(kMirrorBrush);
    const RECT rect{0, 0, 10, 1};
    FillRect(canvas.Dc(), &rect, brush);
    EXPECT_EQ(canvas.Rows({{'#', kMirrorBrush}}).front(), std::string(90, '.') + std::string(10, '#'));
    POINT points[] = {{0, 0}, {10, 0}, {99, 0}};
    // Converts the points in place, so DPtoLP below starts from the device values 99, 89 and 0 and
    // has to bring 89 back to 10.
    ASSERT_TRUE(LPtoDP(canvas.Dc(), points, 3));
    EXPECT_EQ(points[0].x, 99);
    EXPECT_EQ(points[1].x, 89);
    EXPECT_EQ(points[2].x, 0);
    ASSERT_TRUE(DPtoLP(canvas.Dc(), points, 3));
    EXPECT_EQ(points[1].x, 10);
    // GetPixel takes logical coordinates as well: 9 is device column 90, the first filled one, and
    // 10 is column 89, just outside the fill.
    EXPECT_EQ(GetPixel(canvas.Dc(), 9, 0), kMirrorBrush);
    EXPECT_EQ(GetPixel(canvas.Dc(), 10, 0), 0u);

    IntersectClipRect(canvas.Dc(), 5, 0, 20, 1);
    RECT box{};
    EXPECT_EQ(GetClipBox(canvas.Dc(), &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{5, 0, 20, 1})) << "read back in the mirrored coordinates";
    DeleteObject(brush);
}

TEST(MirroredLayout, PreservingTheBitmapsOrientationBlitsThemUnflipped)
{
    const struct {
        const char* blit;
        RECT to;  // x, y, width and height in left, top, right and bottom
        POINT from;
    } cases[] = {
        {"the whole bitmap", {3, 2, 5, 3}, {0, 0}},
        {"from past the bitmap's left and right", {12, 6, 9, 3}, {-2, 0}},
        {"from past its top and bottom", {16, 1, 4, 5}, {1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blit);
        const MirrorDrawing blit = [&c](HDC dc) {
            const AsymmetricBitmap bitmap;
            BitBlt(dc, c.to.left, c.to.top, c.to.right, c.to.bottom, bitmap.Dc(), c.from.x, c.from.y, SRCCOPY);
        };
        const std::vector<std::string> leftToRight = DrawnRows(0, blit);
        const std::vector<std::string> preserved = DrawnRows(LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED, blit);
        // The blit's place is mirrored, the pixels in it are not.
        std::vector<std::string> expected(kMirrorHeight, std::string(kMirrorWidth, '.'));
        // Moves the blit's box without reversing it. With left 3 and width 5, column 3 goes to 24
        // - 11 + 3 = 16 and column 7 to 20, which is where the mirrored box 16 to 21 lies. The
        // bitmap's left column thus stays on the left.
        for (int y = c.to.top; y < c.to.top + c.to.bottom; ++y) {
            for (int x = c.to.left; x < c.to.left + c.to.right; ++x)
                expected[y][kMirrorWidth - (2 * c.to.left + c.to.right) + x] = leftToRight[y][x];
        }
        EXPECT_EQ(preserved, expected);
    }
}

TEST(MirroredLayout, APainterMirroringByHandWithThePlusOneFillsTheMirroredColumns)
{
    const RECT bounds{0, 0, kMirrorWidth, kMirrorHeight};
    const RECT rect{3, 2, 10, 6};
    const std::vector<std::string> mirrored = DrawnRows(LAYOUT_RTL, [&](HDC dc) {
        FillRect(dc, &rect, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
    });
    const std::vector<std::string> byHand = DrawnRows(0, [&](HDC dc) {
        RECT fill = MirroredInBounds(rect, bounds);
        // Moves 13 to 20 on to 14 to 21, the columns that the mirrored layout fills for the same
        // rectangle.
        OffsetRect(&fill, 1, 0);
        FillRect(dc, &fill, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
    });
    EXPECT_EQ(byHand, mirrored);
}
