/*
 * Applies union, intersection, difference and moves to a rectangular region and compares the
 * bounding box, the list of rectangles and the emptiness of the result. A second test makes sure
 * that copied, moved and assigned regions do not share later changes.
 */
#include "platform/gdi/pixels/PixelRegion.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

TEST(PixelRegion, OperationsGiveTheirPixels)
{
    const RECT left{0, 0, 20, 10};
    const RECT right{10, 5, 30, 15};
    // The rectangles are expected in bands from top to bottom. The union splits at y = 5 and y =
    // 10, where the covered columns change: 0 to 20, then 0 to 30, then 10 to 30. A difference can
    // keep its old box, as the missing corner still leaves pixels at the right and bottom edges.
    // An empty result has an all-zero box and no rectangles, and an inside-out rectangle adds
    // nothing.
    const struct {
        const char* operation;
        std::function<void(PixelRegion&)> apply;
        RECT box;
        std::vector<RECT> rects;
    } cases[] = {
        {"a union of overlapping rectangles", [&](PixelRegion& region) { region.Unite(PixelRegion(right)); },
            {0, 0, 30, 15}, {{0, 0, 20, 5}, {0, 5, 30, 10}, {10, 10, 30, 15}}},
        {"an intersection", [&](PixelRegion& region) { region.Intersect(right); }, {10, 5, 20, 10}, {{10, 5, 20, 10}}},
        {"a difference", [&](PixelRegion& region) { region.Subtract(right); }, {0, 0, 20, 10},
            {{0, 0, 20, 5}, {0, 5, 10, 10}}},
        {"a difference that takes everything", [&](PixelRegion& region) { region.Subtract(RECT{-5, -5, 50, 50}); },
            {}, {}},
        {"an intersection with nothing", [&](PixelRegion& region) { region.Intersect(RECT{50, 50, 60, 60}); }, {}, {}},
        {"a move", [&](PixelRegion& region) { region.Offset(-3, 4); }, {-3, 4, 17, 14}, {{-3, 4, 17, 14}}},
        {"a union with an inside-out rectangle",
            [&](PixelRegion& region) { region.Unite(PixelRegion(RECT{9, 9, 3, 3})); }, {0, 0, 20, 10},
            {{0, 0, 20, 10}}},
    };
    for (const auto& c : cases) {
        // Starts afresh from the left rectangle, since the operations change the region in place.
        PixelRegion region(left);
        c.apply(region);
        EXPECT_EQ(region.Box(), c.box) << c.operation;
        EXPECT_EQ(region.Rects(), c.rects) << c.operation;
        EXPECT_EQ(region.Empty(), c.rects.empty()) << c.operation;
    }
}

TEST(PixelRegion, CopiesAreIndependent)
{
    PixelRegion original(RECT{0, 0, 10, 10});
    PixelRegion copy = original;
    // Cuts the left half from the copy; the original must keep its full width.
    copy.Subtract(RECT{0, 0, 5, 10});
    EXPECT_EQ(original.Box(), (RECT{0, 0, 10, 10}));
    EXPECT_EQ(copy.Box(), (RECT{5, 0, 10, 10}));
    PixelRegion moved = std::move(copy);
    EXPECT_EQ(moved.Box(), (RECT{5, 0, 10, 10}));
    original = moved;
    // Moving the source after the assignment shows that the assigned region holds its own pixels.
    moved.Offset(1, 1);
    EXPECT_EQ(original.Box(), (RECT{5, 0, 10, 10}));
    EXPECT_TRUE(PixelRegion().Empty());
}
