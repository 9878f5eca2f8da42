#include "controls/paint/GradientFills.h"

#include "foundation/data/DataColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxGradient.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Paths.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "tests/support/gdi/FrameworkCanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kGradientBlack = RGB(0, 0, 0);
constexpr COLORREF kGradientBlue10 = RGB(0, 0, 10);
constexpr COLORREF kKeptBackground = RGB(255, 0, 255);

// A framework canvas whose background colour the fills must keep.
class GradientCanvas : public FrameworkCanvas {
public:
    GradientCanvas(int width, int height)
        : FrameworkCanvas(width, height)
    {
        dc.SetBkColor(kKeptBackground);
    }

    COLORREF ColourAt(int x, int y) const { return ColourOfPixel(At(x, y)); }
    bool Untouched(int x, int y) const { return At(x, y) == 0; }
};

struct GradientForm {
    const char* name;
    std::function<COLORREF(CDC&, RECT, COLORREF, COLORREF, int)> fill;
};

const std::vector<GradientForm>& GradientForms()
{
    static const std::vector<GradientForm> forms = {
        {"the drawing context", [](CDC& dc, RECT rect, COLORREF from, COLORREF to, int direction) {
             CGrfxDC context(nullptr, false, &dc, rect, 0);
             return context.GradientFill(rect, from, to, direction, -1);
         }},
        {"a plain context", [](CDC& dc, RECT rect, COLORREF from, COLORREF to, int direction) {
             return GradientFillRect(&dc, rect.left, rect.top, rect.right, rect.bottom, from, to, direction, -1);
         }},
    };
    return forms;
}

// The blue of band i of ten counted from where the gradient starts, the last band repainted in blue 10.
BYTE BandBlue(int fromStart)
{
    return static_cast<BYTE>(fromStart >= 90 ? 10 : fromStart / 10);
}

TEST(GradientFills, TenBandsOfBlueInEachDirectionWithTheLastBandExactlyTheEndColour)
{
    for (const GradientForm& form : GradientForms()) {
        SCOPED_TRACE(form.name);
        struct DirectionCase {
            int direction;
            SIZE size;
            std::function<int(int, int)> fromStart;  // of the pixel (x, y)
        };
        for (const DirectionCase& c : {DirectionCase{GRADIENT_LEFT_TO_RIGHT, {100, 3}, [](int x, int) { return x; }},
                 DirectionCase{GRADIENT_RIGHT_TO_LEFT, {100, 3}, [](int x, int) { return 99 - x; }},
                 DirectionCase{GRADIENT_BOTTOM_TO_TOP, {3, 100}, [](int, int y) { return 99 - y; }}}) {
            SCOPED_TRACE(c.direction);
            GradientCanvas canvas(c.size.cx, c.size.cy);
            EXPECT_EQ(form.fill(canvas.dc, RECT{0, 0, c.size.cx, c.size.cy}, kGradientBlack, kGradientBlue10, c.direction), kGradientBlue10);
            for (int y = 0; y < c.size.cy; ++y) {
                for (int x = 0; x < c.size.cx; ++x)
                    ASSERT_EQ(canvas.ColourAt(x, y), RGB(0, 0, BandBlue(c.fromStart(x, y)))) << x << ", " << y;
            }
            EXPECT_EQ(canvas.dc.GetBkColor(), kKeptBackground);
        }
    }
}

TEST(GradientFills, EmptyRectanglesDrawNothingAndColoursWithoutAStepFillOnce)
{
    for (const GradientForm& form : GradientForms()) {
        SCOPED_TRACE(form.name);
        GradientCanvas canvas(10, 10);
        EXPECT_EQ(form.fill(canvas.dc, RECT{5, 0, 5, 10}, kGradientBlack, kGradientBlue10, GRADIENT_LEFT_TO_RIGHT), 0u);
        EXPECT_EQ(form.fill(canvas.dc, RECT{0, 6, 10, 2}, kGradientBlack, kGradientBlue10, GRADIENT_LEFT_TO_RIGHT), 0u);
        EXPECT_EQ(canvas.Count(kGradientBlack) + canvas.Count(kGradientBlue10), 0);
        EXPECT_TRUE(canvas.Untouched(5, 5));

        struct OnceCase {
            const char* name;
            COLORREF from;
            COLORREF to;
        };
        // "Automatic" and the colour picker's mark differ from a colour in the top byte only.
        for (const OnceCase& c : {OnceCase{"equal colours", RGB(1, 2, 3), RGB(1, 2, 3)},
                 OnceCase{"the top byte only", 0x11000000 | RGB(1, 2, 3), 0xFF000000 | RGB(1, 2, 3)}}) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(form.fill(canvas.dc, RECT{0, 0, 10, 10}, c.from, c.to, GRADIENT_BOTTOM_TO_TOP), c.to);
            EXPECT_EQ(canvas.Count(RGB(1, 2, 3)), 100);
            EXPECT_EQ(canvas.dc.GetBkColor(), kKeptBackground);
        }
    }
}

TEST(GradientFills, ARectangleHalfOutsideTheClipKeepsEachColumnsColourOfTheWhole)
{
    for (const GradientForm& form : GradientForms()) {
        SCOPED_TRACE(form.name);
        GradientCanvas canvas(100, 6);
        IntersectClipRect(canvas.Dc(), 50, 2, 100, 6);
        form.fill(canvas.dc, RECT{0, 0, 100, 6}, kGradientBlack, kGradientBlue10, GRADIENT_LEFT_TO_RIGHT);
        for (int x = 0; x < 100; ++x) {
            EXPECT_TRUE(canvas.Untouched(x, 1)) << x;
            if (x < 50)
                EXPECT_TRUE(canvas.Untouched(x, 4)) << x;
            else
                EXPECT_EQ(canvas.ColourAt(x, 4), RGB(0, 0, BandBlue(x))) << x;
        }
    }
}

TEST(GradientFills, ThreeColoursOver101PixelsMakeSegmentsOf51And50)
{
    GradientCanvas canvas(101, 2);
    CDataColors colours(CDataColor(RGB(0, 0, 0)));
    for (const COLORREF colour : {RGB(0, 0, 100), RGB(0, 100, 0)})
        colours.Add(CDataColor(colour));
    FillGradientColors(&canvas.dc, 0, 0, 101, 2, &colours, true);
    // Bands narrower than a pixel leave the first one empty and may leave no last strip.
    EXPECT_LE(GetBValue(canvas.ColourAt(0, 0)), 2);
    EXPECT_EQ(GetGValue(canvas.ColourAt(50, 0)), 0) << "the first segment runs to 50";
    EXPECT_GE(GetBValue(canvas.ColourAt(50, 0)), 98);
    EXPECT_GE(GetGValue(canvas.ColourAt(51, 0)), 1) << "the second begins at 51";
    EXPECT_GE(GetGValue(canvas.ColourAt(100, 0)), 99);

    GradientCanvas disabled(101, 2);
    FillGradientColors(&disabled.dc, 0, 0, 101, 2, &colours, false);
    CDataColors none;
    none.RemoveAll();
    FillGradientColors(&disabled.dc, 0, 0, 101, 2, &none, true);
    EXPECT_TRUE(disabled.Untouched(0, 0));
    CDataColors one(CDataColor(RGB(7, 7, 7)));
    FillGradientColors(&disabled.dc, 0, 0, 101, 2, &one, true);
    EXPECT_EQ(disabled.Count(RGB(7, 7, 7)), 202);
}

TEST(GradientFills, RegionsPathsAndTrianglesColourOnlyTheirInsides)
{
    GradientCanvas region(20, 20);
    CRgn diamondRgn;
    const POINT diamond[] = {{10, 0}, {20, 10}, {10, 20}, {0, 10}};
    diamondRgn.CreatePolygonRgn(diamond, 4, ALTERNATE);
    FillGradientRegion(&region.dc, &diamondRgn, RGB(200, 0, 0), RGB(0, 0, 200), GRADIENT_LEFT_TO_RIGHT);
    EXPECT_TRUE(region.Untouched(1, 1));
    EXPECT_TRUE(region.Untouched(18, 18));
    EXPECT_FALSE(region.Untouched(10, 10));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(!region.Untouched(x, y), diamondRgn.PtInRegion(x, y) != FALSE) << x << ", " << y;
    }

    GradientCanvas path(20, 20);
    BeginPath(path.Dc());
    const POINT square[] = {{2, 2}, {18, 2}, {18, 18}, {2, 18}};
    Polygon(path.Dc(), square, 4);
    EndPath(path.Dc());
    FillGradientPath(&path.dc, RGB(200, 0, 0), RGB(0, 0, 200), GRADIENT_LEFT_TO_RIGHT, 0, 50);
    EXPECT_TRUE(path.Untouched(1, 5));
    EXPECT_FALSE(path.Untouched(3, 5));
    EXPECT_TRUE(path.Untouched(15, 5)) << "only the left half of the path's width";
    EXPECT_EQ(path.dc.GetBkColor(), kKeptBackground);

    GradientCanvas triangles(30, 20);
    FillGradientTriangles(&triangles.dc, 5, 5, 25, 15, RGB(200, 0, 0), RGB(0, 0, 200), true);
    EXPECT_TRUE(triangles.Untouched(4, 10));
    EXPECT_TRUE(triangles.Untouched(10, 16));
    const auto reddish = [&](int x, int y) { return GetRValue(triangles.ColourAt(x, y)) > GetBValue(triangles.ColourAt(x, y)); };
    EXPECT_TRUE(reddish(5, 7)) << "the first triangle starts on the left";
    EXPECT_FALSE(reddish(22, 6)) << "and ends on the right";
    EXPECT_TRUE(reddish(24, 14)) << "the second starts at the bottom";
    EXPECT_FALSE(reddish(24, 5)) << "and ends at the top";
    RECT clip;
    EXPECT_EQ(GetClipBox(triangles.Dc(), &clip), SIMPLEREGION);
    EXPECT_EQ(clip.right, 30) << "the clip is put back";
}

}  // namespace
