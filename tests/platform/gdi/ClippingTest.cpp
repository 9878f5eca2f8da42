/*
 * Checks clipping in two ways at once: what the clip calls and GetClipBox report, and which pixels
 * a fill larger than the canvas reaches. Each sequence runs on a new 8 x 4 canvas, since clip
 * state belongs to the context and would carry over. Boxes are expected in logical coordinates and
 * the row pictures in canvas pixels, which differ once the viewport origin moves.
 */
#include "platform/gdi/Brush.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/Region.h"
#include "tests/support/gdi/MemoryCanvas.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kClippedFill = RGB(220, 20, 60);

// Selects the rectangle's region with the mode and lets it go.
int SelectClipRect(HDC dc, const RECT& rect, int mode)
{
    // The region can be deleted at once because the context keeps a copy of its own, which the
    // last test confirms.
    const HRGN region = CreateRectRgnIndirect(&rect);
    const int kind = ExtSelectClipRgn(dc, region, mode);
    DeleteObject(region);
    return kind;
}

struct ClipSequenceCase {
    const char* name;
    // Runs the whole sequence; the answers of earlier steps are dropped.
    std::function<int(HDC)> clip;  // the kind the last step answers
    int kind;
    RECT box;
    std::vector<std::string> rows;
};

}  // namespace

TEST(Clipping, SequencesLimitAFullFillAndTheClipBoxToTheirResult)
{
    // Two intersections keep the common part: {1, 0, 7, 3} with {0, 1, 5, 4} leaves {1, 1, 5, 3}.
    // With no clip set, RGN_DIFF subtracts from the whole canvas, so removing the upper half
    // leaves rows 2 and 3. With the viewport origin at (2, 1), the logical box {0, 0, 3, 2} shows
    // up in columns 2 to 4 and rows 1 and 2.
    const ClipSequenceCase cases[] = {
        {"none", [](HDC dc) { return SelectClipRgn(dc, nullptr); }, SIMPLEREGION, {0, 0, 8, 4},
            {"########", "########", "########", "########"}},
        {"intersected twice",
            [](HDC dc) {
                IntersectClipRect(dc, 1, 0, 7, 3);
                return IntersectClipRect(dc, 0, 1, 5, 4);
            },
            SIMPLEREGION, {1, 1, 5, 3}, {"........", ".####...", ".####...", "........"}},
        {"the middle excluded, as a window's client area",
            [](HDC dc) { return ExcludeClipRect(dc, 1, 1, 7, 3); }, COMPLEXREGION, {0, 0, 8, 4},
            {"########", "#......#", "#......#", "########"}},
        {"a region selected, then joined",
            [](HDC dc) {
                SelectClipRect(dc, RECT{0, 0, 2, 2}, RGN_COPY);
                return SelectClipRect(dc, RECT{6, 2, 8, 4}, RGN_OR);
            },
            COMPLEXREGION, {0, 0, 8, 4}, {"##......", "##......", "......##", "......##"}},
        {"a region cut out of the whole", [](HDC dc) { return SelectClipRect(dc, RECT{0, 0, 8, 2}, RGN_DIFF); },
            SIMPLEREGION, {0, 2, 8, 4}, {"........", "........", "########", "########"}},
        {"a region anded with a rectangle",
            [](HDC dc) {
                IntersectClipRect(dc, 2, 0, 8, 4);
                return SelectClipRect(dc, RECT{0, 1, 4, 3}, RGN_AND);
            },
            SIMPLEREGION, {2, 1, 4, 3}, {"........", "..##....", "..##....", "........"}},
        {"nothing left", [](HDC dc) { return IntersectClipRect(dc, 3, 3, 3, 3); }, NULLREGION, {},
            {"........", "........", "........", "........"}},
        {"lifted again",
            [](HDC dc) {
                IntersectClipRect(dc, 0, 0, 1, 1);
                return SelectClipRgn(dc, nullptr);
            },
            SIMPLEREGION, {0, 0, 8, 4}, {"########", "########", "########", "########"}},
        {"a rectangle through the viewport origin",
            [](HDC dc) {
                SetViewportOrgEx(dc, 2, 1, nullptr);
                return IntersectClipRect(dc, 0, 0, 3, 2);
            },
            SIMPLEREGION, {0, 0, 3, 2}, {"........", "..###...", "..###...", "........"}},
    };
    for (const ClipSequenceCase& sequence : cases) {
        SCOPED_TRACE(sequence.name);
        MemoryCanvas canvas(8, 4);
        EXPECT_EQ(sequence.clip(canvas.Dc()), sequence.kind);
        RECT box{};
        // The box query must report the same kind as the last clip call did.
        EXPECT_EQ(GetClipBox(canvas.Dc(), &box), sequence.kind);
        EXPECT_EQ(box, sequence.box) << "logical";
        const HBRUSH brush = CreateSolidBrush(kClippedFill);
        // Reaches past the canvas on all sides, also with the origin moved by (2, 1), so that the
        // clip alone decides where the colour ends.
        const RECT all{-10, -10, 20, 20};
        FillRect(canvas.Dc(), &all, brush);
        EXPECT_EQ(canvas.Rows({{'#', kClippedFill}}), sequence.rows);
        DeleteObject(brush);
    }
}

TEST(Clipping, TheSelectedRegionIsCopiedAndABadModeChangesNothing)
{
    MemoryCanvas canvas(8, 4);
    const HRGN region = CreateRectRgn(0, 0, 4, 4);
    ASSERT_EQ(SelectClipRgn(canvas.Dc(), region), SIMPLEREGION);
    // Moves the caller's region after it was selected; a context that shared it would now report
    // {4, 0, 8, 4}.
    OffsetRgn(region, 4, 0);
    EXPECT_EQ(ExtSelectClipRgn(canvas.Dc(), region, 0), ERROR);
    // A null region lifts the clip when it is selected through SelectClipRgn, but RGN_AND has
    // nothing to combine with.
    EXPECT_EQ(ExtSelectClipRgn(canvas.Dc(), nullptr, RGN_AND), ERROR);
    RECT box{};
    GetClipBox(canvas.Dc(), &box);
    EXPECT_EQ(box, (RECT{0, 0, 4, 4}));
    DeleteObject(region);
}
