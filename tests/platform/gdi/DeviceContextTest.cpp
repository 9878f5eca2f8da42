/*
 * Draws and queries through device context handles opened directly on an in-memory surface, then
 * checks the pixels, the reported areas and the life of the handles. The fixture owns one 8 x 6
 * surface. A test opens a context on it with an origin and a clip, calls the GDI functions with
 * the handle, and reads the result back from the surface or from the context found through the
 * handle table. Contexts are closed through that table, while brushes made in a test go through
 * DeleteObject.
 */
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/win/ErrorCodes.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A context over a surface of its own, drawing from (origin) and only inside the clip.
class DeviceContextTest : public testing::Test {
protected:
    DeviceContextTest()
        : surface(std::make_shared<DrawingSurface>(8, 6))
    {
    }

    // The context shares the fixture's surface, so whatever is drawn through the handle shows up
    // in Rows. The origin shifts the coordinates passed to GDI calls, but the clip is already in
    // the surface's own coordinates. The caller has to close the handle.
    HDC Open(POINT origin, const PixelRegion& clip)
    {
        return static_cast<HDC>(
            GdiHandleTable::Open(std::make_shared<DeviceContext>(DeviceContext::Target{surface, origin, clip})));
    }

    // The pixels, a row a string: '.' untouched, '#' the colour.
    std::vector<std::string> Rows(COLORREF colour) const
    {
        // The rectangle repeats the size given to the surface in the constructor; the two have to
        // change together. A pixel that is neither zero nor the colour becomes '?', so a wrong
        // colour can't pass as an untouched pixel.
        const PixelImage image = surface->Copy(RECT{0, 0, 8, 6});
        std::vector<std::string> rows;
        for (int y = 0; y < image.Height(); ++y) {
            std::string& row = rows.emplace_back();
            for (int x = 0; x < image.Width(); ++x)
                row += image.At(x, y) == PixelOf(colour) ? '#' : image.At(x, y) == 0 ? '.' : '?';
        }
        return rows;
    }

    // Held by the fixture as well as by the contexts, so it can still be read after a handle is
    // closed. Each test gets a new fixture and with it a new surface.
    const std::shared_ptr<DrawingSurface> surface;
};

}  // namespace

TEST_F(DeviceContextTest, FillRectFillsFromTheLeftAndTopUpToTheRightAndBottomInsideTheClip)
{
    PixelRegion clip(RECT{0, 0, 8, 6});
    // Taking column 5 out leaves a clip in two parts. The rectangle 0..6 x 0..3 moves by the
    // origin (1, 1) to columns 1 to 6 and rows 1 to 3, so each filled row has columns 1 to 4 and
    // column 6.
    clip.Subtract(RECT{5, 0, 6, 6});
    const HDC dc = Open(POINT{1, 1}, clip);
    const HBRUSH brush = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    const RECT rect{0, 0, 6, 3};
    EXPECT_NE(FillRect(dc, &rect, brush), 0);
    EXPECT_EQ(Rows(RGB(0x12, 0x34, 0x56)), (std::vector<std::string>{
                                               "........",
                                               ".####.#.",
                                               ".####.#.",
                                               ".####.#.",
                                               "........",
                                               "........",
                                           }));
    const auto context = GdiHandleTable::Find<DeviceContext>(dc);
    // One rectangle bounds everything drawn, so it spans the gap at column 5. Taking it also
    // resets it, which is why the second call gives an empty one.
    EXPECT_EQ(context->TakeDrawnArea(), (RECT{1, 1, 7, 4})) << "in the surface's coordinates";
    EXPECT_EQ(context->TakeDrawnArea(), (RECT{})) << "taken";

    // One rectangle lies beyond the clip and the other has its right and bottom before its left
    // and top. Neither may add to the drawn area, which was emptied just above.
    const RECT outside{20, 20, 30, 30};
    FillRect(dc, &outside, brush);
    const RECT insideOut{4, 4, 2, 2};
    FillRect(dc, &insideOut, brush);
    EXPECT_EQ(context->TakeDrawnArea(), (RECT{})) << "nothing to fill";
    DeleteObject(brush);
    GdiHandleTable::Close(dc);
}

TEST_F(DeviceContextTest, BrushesAreSolidColoursSystemColoursOrHollow)
{
    // With a zero origin and a clip over the whole surface, context and surface coordinates are
    // the same here.
    const HDC dc = Open(POINT{}, PixelRegion(RECT{0, 0, 8, 6}));
    const RECT all{0, 0, 8, 6};
    const struct {
        const char* brush;
        // Win32 also takes a system colour's index plus one, cast to a handle, in place of a real
        // brush. The one added keeps index 0 apart from a null handle.
        HBRUSH handle;
        COLORREF colour;
    } cases[] = {
        {"white", static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), RGB(255, 255, 255)},
        {"black", static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), RGB(0, 0, 0)},
        {"the face colour's brush", GetSysColorBrush(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE)},
        {"the shadow colour's index + 1", reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNSHADOW + 1)),
            GetSysColor(COLOR_BTNSHADOW)},
        {"the highlight colour's index + 1", reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNHIGHLIGHT + 1)),
            GetSysColor(COLOR_BTNHIGHLIGHT)},
    };
    // The order counts: the last case leaves the surface in the highlight colour, which the hollow
    // brush check after the loop expects to find.
    for (const auto& c : cases) {
        ASSERT_NE(FillRect(dc, &all, c.handle), 0) << c.brush;
        EXPECT_EQ(surface->Copy(all).At(3, 3), PixelOf(c.colour)) << c.brush;
    }
    EXPECT_NE(FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))), 0);
    EXPECT_EQ(surface->Copy(all).At(3, 3), PixelOf(GetSysColor(COLOR_BTNHIGHLIGHT)))
        << "the hollow brush paints nothing";
    // Zero means failure: no brush, an index beyond the system colours, or no context. The hollow
    // brush above paints nothing either, yet counts as success.
    EXPECT_EQ(FillRect(dc, &all, nullptr), 0);
    EXPECT_EQ(FillRect(dc, &all, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(99 + 1))), 0) << "no such colour";
    EXPECT_EQ(FillRect(nullptr, &all, GetSysColorBrush(COLOR_BTNFACE)), 0);
    GdiHandleTable::Close(dc);
}

TEST_F(DeviceContextTest, TheClipBoxIsInTheContextsCoordinatesWithItsKind)
{
    // Column 4 separates the two parts, so they can't merge into one rectangle. Their bounds are
    // {2, 1, 7, 4}, and less the origin (1, 2) that gives {1, -1, 6, 2}; a box may well have
    // negative coordinates.
    PixelRegion twoParts(RECT{2, 2, 4, 4});
    twoParts.Unite(PixelRegion(RECT{5, 1, 7, 3}));
    const struct {
        const char* clip;
        PixelRegion region;
        int kind;
        RECT box;
    } cases[] = {
        {"nothing", PixelRegion(), NULLREGION, {}},
        {"a rectangle", PixelRegion(RECT{2, 2, 4, 4}), SIMPLEREGION, {1, 0, 3, 2}},
        {"two", twoParts, COMPLEXREGION, {1, -1, 6, 2}},
    };
    for (const auto& c : cases) {
        const HDC dc = Open(POINT{1, 2}, c.region);
        // Filled with nines so that the empty clip has to write its zero rectangle instead of
        // leaving the box alone.
        RECT box{9, 9, 9, 9};
        EXPECT_EQ(GetClipBox(dc, &box), c.kind) << c.clip;
        EXPECT_EQ(box, c.box) << c.clip;
        GdiHandleTable::Close(dc);
    }
    RECT box;
    // ERROR is 0 and NULLREGION is 1, so a missing context can be told from an empty clip.
    EXPECT_EQ(GetClipBox(nullptr, &box), ERROR);
}

TEST_F(DeviceContextTest, AContextWithoutASurfaceDrawsNothing)
{
    const HDC dc = static_cast<HDC>(GdiHandleTable::Open(std::make_shared<DeviceContext>(DeviceContext::Target())));
    const RECT all{0, 0, 8, 6};
    // Having nothing to draw on is no failure: the call succeeds and the drawn area stays empty.
    EXPECT_NE(FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE)), 0);
    EXPECT_EQ(GdiHandleTable::Find<DeviceContext>(dc)->TakeDrawnArea(), (RECT{}));
    GdiHandleTable::Close(dc);
}

TEST(GdiObjects, HandlesGoStaleAndStockObjectsStay)
{
    const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_NE(brush, nullptr);
    // Below 0x80000000 the sign bit is clear, so a handle kept in a signed 32-bit field widens
    // back to the same value.
    EXPECT_LT(reinterpret_cast<UINT_PTR>(brush), UINT_PTR{0x80000000}) << "fits a signed 32-bit field";
    EXPECT_EQ(GdiHandleTable::Find<const Brush>(brush)->Colour(), RGB(1, 2, 3));
    EXPECT_TRUE(DeleteObject(brush));
    // Cleared first, so the error read below can only come from the second delete.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(DeleteObject(brush)) << "once";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // Made right after the delete, when the old value is free to be handed out again.
    const HBRUSH next = CreateSolidBrush(RGB(4, 5, 6));
    EXPECT_NE(next, brush) << "a stale handle never reaches the object made after it";
    EXPECT_EQ(GdiHandleTable::Find<const Brush>(brush), nullptr);
    DeleteObject(next);

    for (const HGDIOBJ stock : {GetStockObject(WHITE_BRUSH), GetStockObject(BLACK_BRUSH), GetStockObject(NULL_BRUSH),
             static_cast<HGDIOBJ>(GetSysColorBrush(COLOR_BTNFACE))}) {
        // Deleting a stock object reports success but has no effect, so code that deletes every
        // brush it was given does no harm.
        EXPECT_TRUE(DeleteObject(stock));
        EXPECT_NE(GdiHandleTable::FindAny(stock), nullptr) << "a stock object stays";
    }
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetStockObject(3), nullptr) << "not one this layer has";
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNSHADOW), GetSysColorBrush(COLOR_BTNSHADOW));
    // For an unknown index the colour is 0, the same as black; only the null brush tells the two
    // apart.
    EXPECT_EQ(GetSysColorBrush(99), nullptr);
    EXPECT_EQ(GetSysColor(99), 0u);

    const HDC dc = static_cast<HDC>(GdiHandleTable::Open(std::make_shared<DeviceContext>(DeviceContext::Target())));
    // The refused delete leaves the context open, so it still has to be closed.
    EXPECT_FALSE(DeleteObject(dc)) << "a device context is released, not deleted";
    GdiHandleTable::Close(dc);
}
