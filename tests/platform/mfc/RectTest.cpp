/*
 * Checks the arithmetic of the rectangle, point and size values, mainly with tables of inputs and
 * expected results. Rectangles are half-open: the left and top edges belong to them, the right and
 * bottom ones do not, and a rectangle without positive width and height counts as empty. The
 * combining tests rest on that rule, while the moving and resizing tests show that edges are
 * changed without being put in order. The values must also work in place of the plain records that
 * the layer's functions take.
 */
#include "platform/mfc/values/Rect.h"

#include "platform/ui/Rectangles.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace rect_test {

TEST(Rect, IntersectionAndUnionLeaveEmptyAndInvertedRectanglesOut)
{
    // Three ways to be empty: all edges zero, right and bottom before left and top, and a height
    // of 5 - 5 = 0 despite a width of 20.
    const CRect empty;
    const CRect inverted(30, 30, 10, 10);
    const CRect flat(0, 5, 20, 5);
    // An empty operand gives an empty intersection and leaves the other operand as the union.
    // Touching edges give no intersection either: the shared strip would run from x = 10 to x =
    // 10. An empty result is expected as all zeros, not as leftover coordinates.
    const struct {
        const char* name;
        CRect first;
        CRect second;
        CRect intersection;
        CRect united;
    } cases[] = {
        {"overlapping", {0, 0, 20, 20}, {10, 5, 30, 15}, {10, 5, 20, 15}, {0, 0, 30, 20}},
        {"one inside the other", {0, 0, 20, 20}, {5, 5, 6, 6}, {5, 5, 6, 6}, {0, 0, 20, 20}},
        {"touching edges share no point", {0, 0, 10, 10}, {10, 0, 20, 10}, {}, {0, 0, 20, 10}},
        {"apart", {0, 0, 5, 5}, {10, 10, 15, 15}, {}, {0, 0, 15, 15}},
        {"with an empty one", {2, 2, 8, 8}, empty, {}, {2, 2, 8, 8}},
        {"with an inverted one", {2, 2, 8, 8}, inverted, {}, {2, 2, 8, 8}},
        {"with one of no height", flat, {2, 2, 8, 8}, {}, {2, 2, 8, 8}},
        {"two empty ones", inverted, flat, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRect intersection;
        // The return value says whether the result has any area, so it is derived from the
        // expected rectangle. The operators must agree with the methods.
        EXPECT_EQ(intersection.IntersectRect(c.first, c.second), c.intersection.IsRectEmpty() ? FALSE : TRUE);
        EXPECT_EQ(intersection, c.intersection);
        EXPECT_EQ(c.first & c.second, c.intersection);
        CRect united;
        EXPECT_EQ(united.UnionRect(c.first, c.second), c.united.IsRectEmpty() ? FALSE : TRUE);
        EXPECT_EQ(united, c.united);
        EXPECT_EQ(c.first | c.second, c.united);
    }
}

TEST(Rect, NormalisingExchangesTheEdgesOfAnInvertedRectangle)
{
    // Inverted on both axes, on x only, on y only, and not at all; each axis has to be exchanged
    // on its own.
    const struct {
        CRect rect;
        CRect normal;
    } cases[] = {
        {{30, 40, 10, 20}, {10, 20, 30, 40}},
        {{30, 20, 10, 40}, {10, 20, 30, 40}},
        {{10, 40, 30, 20}, {10, 20, 30, 40}},
        {{10, 20, 30, 40}, {10, 20, 30, 40}},
    };
    // Taken by value because NormalizeRect changes the rectangle in place and the table is const.
    for (auto c : cases) {
        // Before normalising, a row is either inverted, and so empty, or already in its final
        // form.
        EXPECT_TRUE(c.rect.IsRectEmpty() || c.rect == c.normal);
        c.rect.NormalizeRect();
        EXPECT_EQ(c.rect, c.normal);
        EXPECT_FALSE(c.rect.IsRectEmpty());
    }
}

TEST(Rect, PointsOnTheLeftAndTopEdgesAreInsideAndOnTheOthersOutside)
{
    const CRect rect(10, 20, 30, 40);
    // With right = 30 and bottom = 40, the last point inside is (29, 39).
    const struct {
        CPoint point;
        BOOL inside;
    } cases[] = {
        {{10, 20}, TRUE}, {{29, 39}, TRUE}, {{30, 20}, FALSE}, {{10, 40}, FALSE}, {{9, 25}, FALSE}, {{20, 19}, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(static_cast<POINT>(c.point)));
        EXPECT_EQ(rect.PtInRect(c.point), c.inside);
        EXPECT_EQ(::PtInRect(&rect, c.point), c.inside) << "the same as the layer's own test";
    }
    // The point lies on the left edge, but also on the excluded right edge, because both are at x
    // = 10.
    EXPECT_FALSE(CRect(10, 10, 10, 20).PtInRect(CPoint(10, 10))) << "a rectangle of no width holds no point";
}

TEST(Rect, MeasuresMovesAndGrows)
{
    CRect rect(10, 20, 40, 60);
    EXPECT_EQ(rect.Width(), 30);
    EXPECT_EQ(rect.Height(), 40);
    EXPECT_EQ(rect.Size(), CSize(30, 40));
    EXPECT_EQ(rect.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(rect.BottomRight(), CPoint(40, 60));
    // The middle of each axis: (10 + 40) / 2 = 25 and (20 + 60) / 2 = 40.
    EXPECT_EQ(rect.CenterPoint(), CPoint(25, 40));
    EXPECT_EQ(CRect(CPoint(10, 20), CSize(30, 40)), rect);
    EXPECT_EQ(CRect(CPoint(10, 20), CPoint(40, 60)), rect);

    // Inflating moves left and top down and right and bottom up, so 2 and 3 turn 10, 20, 40, 60
    // into 8, 17, 42, 63. Deflating by 20 on x gives left 30 and right 20: the result stays
    // inverted and is not clamped. The lambdas capture nothing, which lets them convert to plain
    // function pointers.
    const struct {
        const char* name;
        void (*change)(CRect&);
        CRect changed;
    } cases[] = {
        {"inflated on both axes", [](CRect& r) { r.InflateRect(2, 3); }, {8, 17, 42, 63}},
        {"inflated edge by edge", [](CRect& r) { r.InflateRect(1, 2, 3, 4); }, {9, 18, 43, 64}},
        {"inflated by a rectangle", [](CRect& r) { r += CRect(1, 2, 3, 4); }, {9, 18, 43, 64}},
        {"deflated", [](CRect& r) { r.DeflateRect(CSize(5, 5)); }, {15, 25, 35, 55}},
        {"deflated past its middle", [](CRect& r) { r.DeflateRect(20, 0); }, {30, 20, 20, 60}},
        {"deflated by a rectangle", [](CRect& r) { r -= CRect(1, 2, 3, 4); }, {11, 22, 37, 56}},
        {"offset", [](CRect& r) { r.OffsetRect(-10, 5); }, {0, 25, 30, 65}},
        {"offset by a point", [](CRect& r) { r += CPoint(1, 1); }, {11, 21, 41, 61}},
        {"offset back by a size", [](CRect& r) { r -= CSize(10, 20); }, {0, 0, 30, 40}},
        {"moved to an x", [](CRect& r) { r.MoveToX(0); }, {0, 20, 30, 60}},
        {"moved to a y", [](CRect& r) { r.MoveToY(-5); }, {10, -5, 40, 35}},
        {"moved to a point", [](CRect& r) { r.MoveToXY(CPoint(1, 2)); }, {1, 2, 31, 42}},
        {"set", [](CRect& r) { r.SetRect(1, 2, 3, 4); }, {1, 2, 3, 4}},
        {"emptied", [](CRect& r) { r.SetRectEmpty(); }, {}},
        {"copied", [](CRect& r) { r.CopyRect(CRect(5, 6, 7, 8)); }, {5, 6, 7, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy per row keeps the rows independent of each other and of their order.
        CRect changed = rect;
        c.change(changed);
        EXPECT_EQ(changed, c.changed);
    }
    EXPECT_TRUE(CRect().IsRectNull());
    // Null means that all four edges are zero; a bottom of 1 breaks that, yet the rectangle is
    // still empty for want of width.
    EXPECT_FALSE(CRect(0, 0, 0, 1).IsRectNull());
    EXPECT_TRUE(CRect(0, 0, 0, 1).IsRectEmpty());
    // Unlike += and -=, these operators return a moved copy; the EqualRect check below relies on
    // rect being unchanged.
    EXPECT_EQ(rect + CPoint(1, 2), CRect(11, 22, 41, 62));
    EXPECT_EQ(rect - CSize(1, 2), CRect(9, 18, 39, 58));
    EXPECT_TRUE(rect.EqualRect(CRect(10, 20, 40, 60)));
    EXPECT_NE(rect, CRect(10, 20, 40, 61));
}

TEST(Rect, TakesThePlaceOfItsRecordInTheLayersCalls)
{
    // The CRect is passed where the function wants a pointer to a RECT, and the move must land in
    // this object, not in a temporary.
    CRect rect(0, 0, 10, 10);
    ::OffsetRect(rect, 5, 5);
    EXPECT_EQ(rect, CRect(5, 5, 15, 15));
    const RECT record = rect;
    EXPECT_EQ(CRect(&record), rect);
}

TEST(Point, AndSizeAddUpAsVectors)
{
    // The steps build on one another: (3, 4) becomes (4, 5), then (0, 5), then (2, 3), which the
    // later sums start from.
    CPoint point(3, 4);
    point += CSize(1, 1);
    EXPECT_EQ(point, CPoint(4, 5));
    point -= CPoint(4, 0);
    EXPECT_EQ(point, CPoint(0, 5));
    point.Offset(2, -2);
    EXPECT_EQ(point, CPoint(2, 3));
    EXPECT_EQ(point + CSize(1, 2), CPoint(3, 5));
    EXPECT_EQ(point - CSize(1, 2), CPoint(1, 1));
    EXPECT_EQ(point + CPoint(10, 10), CPoint(12, 13));
    EXPECT_EQ(-point, CPoint(-2, -3));
    // The difference of two points is a size, and it may be negative: 10 - 4 = 6 and 7 - 9 = -2.
    EXPECT_EQ(CPoint(10, 7) - CPoint(4, 9), CSize(6, -2));
    EXPECT_EQ(CSize(1, 2) + CPoint(3, 4), CPoint(4, 6));
    EXPECT_EQ(CSize(5, 5) - CSize(1, 2), CSize(4, 3));
    EXPECT_EQ(-CSize(1, -2), CSize(-1, 2));
    EXPECT_EQ(CPoint(CSize(7, 8)), CPoint(7, 8));
    EXPECT_EQ(CSize(CPoint(7, 8)), CSize(7, 8));
    EXPECT_NE(CPoint(1, 2), CPoint(2, 1));
}

}  // namespace rect_test
