/*
 * Checks the rectangle functions on plain values, without a window. Overlap, contact and emptiness
 * are covered by a table, the edges of a rectangle by single points.
 */
#include "platform/ui/Rectangles.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

TEST(Rectangles, IntersectionAndUnion)
{
    const struct {
        const char* rectangles;
        RECT first;
        RECT second;
        RECT intersection;
        RECT united;
    } cases[] = {
        {"overlapping", {0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}, {0, 0, 20, 20}},
        {"apart", {0, 0, 10, 10}, {20, 20, 30, 30}, {}, {0, 0, 30, 30}},
        {"touching edges", {0, 0, 10, 10}, {10, 0, 20, 10}, {}, {0, 0, 20, 10}},
        {"one inside the other", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, {0, 0, 10, 10}},
        {"one empty", {0, 0, 10, 10}, {50, 50, 50, 60}, {}, {0, 0, 10, 10}},
        {"both empty", {5, 5, 5, 5}, {9, 9, 1, 1}, {}, {}},
    };
    for (const auto& c : cases) {
        // Starts with a value that no case expects, so an empty result must really be written.
        RECT result{1, 1, 1, 1};
        EXPECT_EQ(IntersectRect(&result, &c.first, &c.second), IsRectEmpty(&c.intersection) ? FALSE : TRUE) << c.rectangles;
        EXPECT_EQ(result, c.intersection) << c.rectangles;
        // The return value tells whether the result holds anything, so two empty rectangles give
        // FALSE.
        EXPECT_EQ(UnionRect(&result, &c.first, &c.second), IsRectEmpty(&c.united) ? FALSE : TRUE) << c.rectangles;
        EXPECT_EQ(result, c.united) << c.rectangles;
    }
}

TEST(Rectangles, PointsInsideStopBeforeTheRightAndBottomEdges)
{
    const RECT rect{0, 0, 10, 5};
    EXPECT_TRUE(PtInRect(&rect, POINT{0, 0}));
    EXPECT_TRUE(PtInRect(&rect, POINT{9, 4}));
    EXPECT_FALSE(PtInRect(&rect, POINT{10, 4}));
    EXPECT_FALSE(PtInRect(&rect, POINT{9, 5}));
    EXPECT_FALSE(PtInRect(&rect, POINT{-1, 0}));
    RECT moved = rect;
    OffsetRect(&moved, -3, 4);
    EXPECT_EQ(moved, (RECT{-3, 4, 7, 9}));
}
