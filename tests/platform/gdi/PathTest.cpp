/*
 * Records figures between BeginPath and EndPath and checks what the finished path turns into: a
 * region, a fill, an outline or a clip. Expected results come from the direct route, such as a
 * polygon region or a polyline drawn outside a path, and are compared as regions or pixel by
 * pixel. The tests also pin down the life of a path: it must be ended before it can be used, and
 * using it consumes it.
 */
#include "platform/gdi/Brush.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Paths.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/StockObjects.h"
#include "tests/support/gdi/MemoryCanvas.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

// Two regions are equal when their exclusive-or is empty. CombineRgn needs an existing region to
// write into, hence the empty one. A failed combination returns ERROR, not NULLREGION, and so
// counts as different.
bool SameRegion(HRGN first, HRGN second)
{
    const HRGN difference = CreateRectRgn(0, 0, 0, 0);
    const int kind = CombineRgn(difference, first, second, RGN_XOR);
    DeleteObject(difference);
    return kind == NULLREGION;
}

}  // namespace

TEST(Path, TheRegionOfARecordedFigureIsThatOfItsPolygon)
{
    const std::vector<POINT> triangle{{3, 2}, {25, 9}, {8, 20}};
    struct PathRecordingCase {
        const char* name;
        std::function<void(HDC)> record;
    };
    const PathRecordingCase cases[] = {
        {"lines",
            [&](HDC dc) {
                MoveToEx(dc, triangle[0].x, triangle[0].y, nullptr);
                LineTo(dc, triangle[1].x, triangle[1].y);
                LineTo(dc, triangle[2].x, triangle[2].y);
                CloseFigure(dc);
            }},
        {"a polyline, left open", [&](HDC dc) { Polyline(dc, triangle.data(), 3); }},
        {"a polygon", [&](HDC dc) { Polygon(dc, triangle.data(), 3); }},
    };
    // The triangle does not cross itself, so ALTERNATE and WINDING would enclose the same pixels
    // here.
    const HRGN expected = CreatePolygonRgn(triangle.data(), 3, ALTERNATE);
    for (const PathRecordingCase& recording : cases) {
        SCOPED_TRACE(recording.name);
        MemoryCanvas canvas(30, 24);
        ASSERT_TRUE(BeginPath(canvas.Dc()));
        recording.record(canvas.Dc());
        ASSERT_TRUE(EndPath(canvas.Dc()));
        // Between BeginPath and EndPath the drawing calls add to the path instead of painting, so
        // the canvas must still be all zero.
        EXPECT_TRUE(std::ranges::all_of(canvas.Pixels(), [](std::uint32_t pixel) { return pixel == 0; }))
            << "nothing drawn";
        const HRGN region = PathToRegion(canvas.Dc());
        ASSERT_NE(region, nullptr);
        EXPECT_TRUE(SameRegion(region, expected));
        // The first conversion consumed the path, so a second one finds nothing to convert.
        EXPECT_EQ(PathToRegion(canvas.Dc()), nullptr) << "used up";
        DeleteObject(region);
    }
    DeleteObject(expected);
}

// The point (8, 8) lies in both squares and (2, 2) in the outer one alone. ALTERNATE counts two
// enclosing outlines, an even number, and leaves a hole. WINDING adds the directions up, and since
// both squares run the same way round the sum is 2, so the middle is filled. Reversing one
// square's points would cancel the sum to 0 and break the WINDING case.
TEST(Path, FiguresCountTogetherUnderTheFillMode)
{
    MemoryCanvas canvas(20, 20);
    const POINT outer[] = {{0, 0}, {16, 0}, {16, 16}, {0, 16}};
    const POINT inner[] = {{4, 4}, {12, 4}, {12, 12}, {4, 12}};
    for (const int mode : {ALTERNATE, WINDING}) {
        SetPolyFillMode(canvas.Dc(), mode);
        BeginPath(canvas.Dc());
        Polygon(canvas.Dc(), outer, 4);
        Polygon(canvas.Dc(), inner, 4);
        EndPath(canvas.Dc());
        const HRGN region = PathToRegion(canvas.Dc());
        EXPECT_EQ(PtInRegion(region, 8, 8), mode == WINDING) << mode;
        EXPECT_TRUE(PtInRegion(region, 2, 2));
        DeleteObject(region);
    }
}

TEST(Path, WithoutAnEndedPathThereIsNoRegion)
{
    MemoryCanvas canvas(4, 4);
    EXPECT_FALSE(EndPath(canvas.Dc()));
    EXPECT_EQ(PathToRegion(canvas.Dc()), nullptr);
    BeginPath(canvas.Dc());
    // BeginPath alone is not enough: the path has to be closed off with EndPath before it yields a
    // region.
    EXPECT_EQ(PathToRegion(canvas.Dc()), nullptr) << "still open";
    EXPECT_FALSE(BeginPath(nullptr));
}

TEST(Path, AnEndedPathIsFilledOutlinedOrBothAsItsFiguresWouldBeAndIsUsedUp)
{
    const POINT triangle[] = {{3, 2}, {25, 9}, {8, 20}};
    // Polyline does not join its last point to its first, so the start is repeated to match the
    // outline that CloseFigure completes in the path.
    const POINT closedTriangle[] = {{3, 2}, {25, 9}, {8, 20}, {3, 2}};
    // An open figure: filling joins its ends and covers a triangle, while outlining draws just its
    // two segments.
    const POINT hook[] = {{2, 22}, {28, 22}, {28, 12}};
    struct StrokeFillCase {
        const char* name;
        // Called twice in each case, first to draw the path and then to show that it has been used
        // up.
        BOOL (*draw)(HDC);
        bool fill;
        bool stroke;
    };
    for (const StrokeFillCase& c : {StrokeFillCase{"FillPath", FillPath, true, false},
             StrokeFillCase{"StrokePath", StrokePath, false, true},
             StrokeFillCase{"StrokeAndFillPath", StrokeAndFillPath, true, true}}) {
        SCOPED_TRACE(c.name);
        MemoryCanvas path(30, 24);
        MemoryCanvas expected(30, 24);
        for (const MemoryCanvas* canvas : {&path, &expected}) {
            canvas->Fill(RGB(255, 255, 255));
            SelectObject(canvas->Dc(), GetStockObject(BLACK_BRUSH));
        }
        // The triangle is closed explicitly and the hook is left open, so both kinds of figure are
        // in one path.
        BeginPath(path.Dc());
        MoveToEx(path.Dc(), triangle[0].x, triangle[0].y, nullptr);
        LineTo(path.Dc(), triangle[1].x, triangle[1].y);
        LineTo(path.Dc(), triangle[2].x, triangle[2].y);
        CloseFigure(path.Dc());
        Polyline(path.Dc(), hook, 3);
        EndPath(path.Dc());
        ASSERT_TRUE(c.draw(path.Dc()));
        EXPECT_FALSE(c.draw(path.Dc())) << "used up";

        BeginPath(expected.Dc());
        Polygon(expected.Dc(), triangle, 3);
        Polyline(expected.Dc(), hook, 3);
        EndPath(expected.Dc());
        // The reference fill goes through a region made from the same two figures, so the hook's
        // implied closing edge is included.
        const HRGN region = PathToRegion(expected.Dc());
        if (c.fill)
            FillRgn(expected.Dc(), region, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        DeleteObject(region);
        SelectObject(expected.Dc(), GetStockObject(WHITE_BRUSH));
        // The reference outline is drawn with no path open, so these calls paint at once.
        if (c.stroke) {
            SelectObject(expected.Dc(), GetStockObject(BLACK_PEN));
            Polyline(expected.Dc(), closedTriangle, 4);
            Polyline(expected.Dc(), hook, 3);
        }
        EXPECT_EQ(path.Pixels(), expected.Pixels());
    }
}

TEST(Path, AnEndedPathBecomesTheClipAndIsUsedUp)
{
    const POINT triangle[] = {{3, 2}, {25, 9}, {8, 20}};
    MemoryCanvas clipped(30, 24);
    MemoryCanvas expected(30, 24);
    EXPECT_FALSE(SelectClipPath(clipped.Dc(), RGN_AND)) << "no path";
    BeginPath(clipped.Dc());
    Polygon(clipped.Dc(), triangle, 3);
    // The refused call must leave the recording intact, because the same path is ended and
    // selected successfully right after.
    EXPECT_FALSE(SelectClipPath(clipped.Dc(), RGN_AND)) << "still open";
    EndPath(clipped.Dc());
    ASSERT_TRUE(SelectClipPath(clipped.Dc(), RGN_AND));
    EXPECT_FALSE(SelectClipPath(clipped.Dc(), RGN_AND)) << "used up";
    // Covers the whole canvas, so any pixel outside the triangle that turns white shows a clip
    // that was not applied.
    const RECT all{0, 0, 30, 24};
    FillRect(clipped.Dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

    const HRGN region = CreatePolygonRgn(triangle, 3, ALTERNATE);
    FillRgn(expected.Dc(), region, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DeleteObject(region);
    EXPECT_EQ(clipped.Pixels(), expected.Pixels());
}
