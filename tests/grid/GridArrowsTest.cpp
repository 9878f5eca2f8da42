/*
 * Tests how grid arrows choose the side they curve to, how they are laid out in a small thumbnail
 * and what they paint. The layout tests set the pixel rectangles of the arrows by hand and mostly
 * need no grid, while the drawing tests let Draw work the rectangles out from cells of a real
 * window. The thumbnail layout depends on m_lastClient, which Draw records, so tests that skip
 * Draw fill it in first. Painted results are read back from a canvas by colour, with margins for
 * smoothed edges.
 */
#include "grid/cell/GridArrows.h"
#include "grid/cells/GridCells.h"

#include "PlainGrid.h"
#include "RectPrinter.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Squares of 10 pixels by their top-left corners.
CRect At(int x, int y)
{
    return CRect(x, y, x + 10, y + 10);
}

// The cell ranges are fixed and not default ones, since a default start range marks an arrow that
// comes from outside the grid. Chains are therefore recognised here by the rectangles alone: one
// arrow's m_toRect equals the next one's m_fromRect.
CGridArrow Placed(const CRect& from, const CRect& to)
{
    CGridArrow arrow;
    arrow.m_from = CGridCellRange(1, 1);
    arrow.m_to = CGridCellRange(2, 2);
    arrow.m_fromRect = from;
    arrow.m_toRect = to;
    return arrow;
}

std::vector<bool> Bends(const CGridArrows& arrows)
{
    std::vector<bool> bends;
    // GetNext returns the current arrow and moves the position on, so the result has the order of
    // the list.
    for (POSITION at = arrows.m_arrows.GetHeadPosition(); at != nullptr;)
        bends.push_back(arrows.m_arrows.GetNext(at).m_bBend);
    return bends;
}

// An arrow to the east followed by one in each direction; y grows downwards.
TEST(GridArrows, AnArrowIntoTheNextCurvesWithItToTheSideOfTheTurn)
{
    struct Case {
        CRect next;
        bool bend;
    };
    // Offsets are from the square at (100, 0), where the second arrow starts. The last case drops
    // 1 pixel over 100, about 0.6 degrees, and must count as no turn.
    const Case cases[] = {
        {At(200, 100), true},    // south-east: a right turn
        {At(100, -100), false},  // north: a left turn
        {At(200, 1), false},    // on the same line, in whole degrees
    };
    for (const Case& expected : cases) {
        CGridArrows arrows(nullptr);
        arrows.m_arrows.AddTail(Placed(At(0, 0), At(100, 0)));
        arrows.m_arrows.AddTail(Placed(At(100, 0), expected.next));
        // Starts both arrows with the opposite of the expected bend, so that a ComputeBends that
        // changed nothing would fail.
        for (POSITION at = arrows.m_arrows.GetHeadPosition(); at != nullptr;)
            arrows.m_arrows.GetNext(at).m_bBend = !expected.bend;
        arrows.ComputeBends();
        EXPECT_EQ(Bends(arrows), (std::vector<bool>{expected.bend, expected.bend}))
            << expected.next.left << ", " << expected.next.top;
    }
}

TEST(GridArrows, AClosedChainCurvesOneWayThroughout)
{
    // The first corner is repeated at the end to close the chain, so n entries make n - 1 arrows.
    // The chains are a way there and back, a clockwise triangle and an anticlockwise square as
    // seen on the screen.
    const std::vector<std::vector<CRect>> chains = {
        {At(0, 0), At(100, 0), At(0, 0)},
        {At(0, 0), At(100, 0), At(100, 100), At(0, 0)},
        {At(0, 0), At(0, 100), At(100, 100), At(100, 0), At(0, 0)},
    };
    for (const std::vector<CRect>& corners : chains) {
        CGridArrows arrows(nullptr);
        // Written as i + 1 < size() because size() - 1 would wrap round for an empty list.
        for (std::size_t i = 0; i + 1 < corners.size(); ++i)
            arrows.m_arrows.AddTail(Placed(corners[i], corners[i + 1]));
        arrows.ComputeBends();
        const std::vector<bool> bends = Bends(arrows);
        // The side itself is left open; what counts is that the arrows agree with the first one.
        // front() needs at least one arrow, and the shortest chain has two.
        EXPECT_EQ(bends, std::vector<bool>(bends.size(), bends.front())) << corners.size() - 1 << " arrows";
    }
}

// Each arrow starts in the cell where the one before ends, all of them to the east: the walk along the
// line goes round the list once at most, and the chain curves one way.
TEST(GridArrows, ArrowsChainedAlongOneLineEndTheirWalkAfterOneRound)
{
    CGridArrows arrows(nullptr);
    // The squares lie at x = 0, 100, 200 and 300, so the last arrow ends where no other starts.
    for (int cell = 0; cell < 3; ++cell)
        arrows.m_arrows.AddTail(Placed(At(100 * cell, 0), At(100 * (cell + 1), 0)));
    arrows.ComputeBends();
    EXPECT_EQ(Bends(arrows), (std::vector<bool>{false, false, false}));
}

// A grid whose ranges are plain cells already.
class CResolvingGrid : public CPlainGrid {
public:
    using CPlainGrid::CPlainGrid;
    CGridCellRange ResolveRange(const CGridCellRange& range) const override { return range; }
};

TEST(GridArrows, AnArrowFromOutsideTheGridCurvesByWhetherItsTargetStartsTheBody)
{
    CResolvingGrid grid(6, 4, 1, 1);
    CGridArrows arrows(&grid);
    CGridArrow fromAbove = Placed(At(0, 0), At(100, 0));
    // A default range as the start means that the arrow comes from outside the grid. With one
    // fixed row, row 1 of the target is the first row of the body and row 3 is not.
    fromAbove.m_from = CGridCellRange();
    fromAbove.m_to = CGridCellRange(1, 2);
    fromAbove.m_bBend = false;
    // Copied after the start range is set, so the two arrows differ in the target row and in the
    // preset bend, which is again the opposite of the expected one.
    CGridArrow fromTheSide = fromAbove;
    fromTheSide.m_to = CGridCellRange(3, 2);
    fromTheSide.m_bBend = true;
    arrows.m_arrows.AddTail(fromAbove);
    arrows.m_arrows.AddTail(fromTheSide);
    arrows.ComputeBends();
    EXPECT_EQ(Bends(arrows), (std::vector<bool>{true, false}));
}

TEST(GridArrows, RectanglesMapIntoTheThumbnailMirroredRightToLeft)
{
    const CRect client(0, 0, 400, 300);
    const CRect target(10, 10, 50, 40);
    // 400 x 300 goes into 40 x 30, a tenth, and is then moved by the target's corner: x 100 to 200
    // becomes 10 + 10 to 10 + 20, and y 0 to 150 becomes 10 to 25.
    EXPECT_EQ(CGridArrows::MapToThumbnail(CRect(100, 0, 200, 150), client, target), CRect(20, 10, 30, 25));
    // One pixel shrinks to a tenth and would vanish, so the left edge moves back from 20 to 19
    // while the right edge stays.
    EXPECT_EQ(CGridArrows::MapToThumbnail(CRect(100, 0, 101, 10), client, target), CRect(19, 10, 20, 11))
        << "at least a pixel wide";
    // Set after the left-to-right checks, which it must not affect. Mirroring within the target, x
    // 10 to 50, turns x into 60 - x, so 20 to 30 becomes 30 to 40.
    const ScopedValue rightToLeft(g_bRightToLeft, true);
    EXPECT_EQ(CGridArrows::MapToThumbnail(CRect(100, 0, 200, 150), client, target), CRect(30, 10, 40, 25));
}

// One arrow from the top left of a 400 x 300 client area to the square below right of it, laid out in a
// thumbnail of a tenth of its size: a grid of 3 x 3 cells of 13 x 10 pixels.
TEST(GridArrows, TheThumbnailsBoxesAndItsLabelCellFollowTheDirection)
{
    struct Case {
        bool rightToLeft;
        CRect fromBox;
        CRect toBox;
        CRect label;
    };
    // The edges 0, 100, 200 and 300 make three columns and three rows, and 40 / 3 gives 13 with a
    // pixel left over. The start takes the first cell, the end the last, and the label the cell in
    // the start's column and the end's row. Right to left, x becomes 39 - x: the columns are
    // mirrored within the 39 pixels they use, not within the 40 of the thumbnail.
    const Case cases[] = {
        {false, CRect(0, 0, 13, 10), CRect(26, 20, 39, 30), CRect(0, 20, 13, 30)},
        {true, CRect(26, 0, 39, 10), CRect(0, 20, 13, 30), CRect(26, 20, 39, 30)},
    };
    for (const Case& expected : cases) {
        const ScopedValue rightToLeft(g_bRightToLeft, expected.rightToLeft);
        CGridArrows arrows(nullptr);
        arrows.m_lastClient = CRect(0, 0, 400, 300);
        arrows.m_arrows.AddTail(Placed(CRect(0, 0, 100, 100), CRect(200, 200, 300, 300)));
        arrows.LayoutThumbnail(CRect(0, 0, 40, 30));
        const CGridArrow& arrow = arrows.m_arrows.GetHead();
        EXPECT_EQ(arrow.m_fromBox, expected.fromBox) << expected.rightToLeft;
        EXPECT_EQ(arrow.m_toBox, expected.toBox) << expected.rightToLeft;
        EXPECT_EQ(arrows.m_labelCell, expected.label) << expected.rightToLeft;
    }
}

TEST(GridArrows, ALayoutWithoutTwoDistinctEdgesOrAClientAreaLeavesTheBoxes)
{
    CGridArrows arrows(nullptr);
    // Marker values that no layout here would produce. Each step below removes the obstacle of the
    // step before and puts another in its place, and the markers must survive them.
    arrows.m_labelCell = CRect(1, 2, 3, 4);
    CGridArrow arrow = Placed(CRect(0, 0, 100, 100), CRect(0, 0, 100, 100));
    arrow.m_fromBox = CRect(5, 5, 6, 6);
    arrows.m_arrows.AddTail(arrow);
    arrows.LayoutThumbnail(CRect(0, 0, 40, 30));
    EXPECT_EQ(arrows.m_arrows.GetHead().m_fromBox, CRect(5, 5, 6, 6)) << "no client area yet";
    arrows.m_lastClient = CRect(0, 0, 400, 300);
    // Lines along the top of the body, as arrows from outside the grid start.
    arrows.m_arrows.GetHead().m_fromRect = CRect(0, 100, 100, 100);
    arrows.m_arrows.GetHead().m_toRect = CRect(200, 100, 300, 100);
    arrows.LayoutThumbnail(CRect(0, 0, 40, 30));
    EXPECT_EQ(arrows.m_arrows.GetHead().m_fromBox, CRect(5, 5, 6, 6)) << "one distinct y value";
    EXPECT_EQ(arrows.m_labelCell, CRect(1, 2, 3, 4));
    // The y edges are now 100, 150 and 200, enough for a layout, so the zero width of the target
    // is what stops it.
    arrows.m_arrows.GetHead().m_toRect = CRect(200, 150, 300, 200);
    arrows.LayoutThumbnail(CRect(0, 0, 0, 30));
    EXPECT_EQ(arrows.m_arrows.GetHead().m_fromBox, CRect(5, 5, 6, 6)) << "into no width";
    // The target is usable again, and the client area is left without a width to divide by.
    arrows.m_lastClient = CRect(0, 0, 0, 300);
    arrows.LayoutThumbnail(CRect(0, 0, 40, 30));
    EXPECT_EQ(arrows.m_arrows.GetHead().m_fromBox, CRect(5, 5, 6, 6)) << "from no width";
}

TEST(GridArrows, ACopyKeepsItsStyleAndLabelCellAndOutlivesItsSource)
{
    CPlainGrid grid(3, 3);
    CGridArrows kept(nullptr);
    // Set on the destination before the assignment, to show that the assignment replaces the
    // arrows, the grid and the client area but leaves these two members alone.
    kept.m_style.m_nBodyWidth = 4;
    kept.m_labelCell = CRect(1, 1, 2, 2);
    {
        // The colours and the source end with this block, so the checks after it read what the
        // copy holds itself. The grid is declared outside, because the copy keeps a plain pointer
        // to it.
        CDataColorsList colours;
        colours.AddTail(CDataColors());
        CGridArrows source(&grid);
        source.m_arrows.AddTail(CGridArrow(CGridCellRange(1, 1), CGridCellRange(2, 2), colours, colours, true));
        source.m_lastClient = CRect(0, 0, 40, 30);
        kept = source;
    }
    EXPECT_EQ(kept.m_pGrid, &grid);
    EXPECT_EQ(kept.m_lastClient, CRect(0, 0, 40, 30));
    EXPECT_EQ(kept.m_style.m_nBodyWidth, 4);
    EXPECT_EQ(kept.m_labelCell, CRect(1, 1, 2, 2));
    ASSERT_EQ(kept.m_arrows.GetCount(), 1);
    const CGridArrow& arrow = kept.m_arrows.GetHead();
    EXPECT_EQ(arrow.m_to, CGridCellRange(2, 2));
    EXPECT_TRUE(arrow.m_bFromHeader);
    EXPECT_EQ(arrow.m_fromColours.GetCount(), 1);
}

}  // namespace

#include "graphics/GrfxDC.h"
#include "graphics/theme/ThemeColors.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/gdi/FrameworkCanvas.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

TEST(GridArrows, LongerArrowsAreThickerUpToALimit)
{
    struct Case {
        int length;
        int body;
        int barb;
        int head;
    };
    // 400 and 1000 give the same sizes, so the limit is reached at 400 or earlier. In these cases
    // the head is one and a half times as long as the barbs: 12 and 18, 22 and 33. The angle of
    // the head does not change with the length.
    const Case cases[] = {{100, 9, 12, 18}, {400, 14, 22, 33}, {1000, 14, 22, 33}};
    for (const Case& expected : cases) {
        const CGridArrowStyle style = CGridArrowStyle().SizedFor(expected.length);
        EXPECT_EQ(style.m_nBodyWidth, expected.body) << expected.length;
        EXPECT_EQ(style.m_nBarbLength, expected.barb) << expected.length;
        EXPECT_EQ(style.m_nHeadLength, expected.head) << expected.length;
        EXPECT_EQ(style.m_dHeadAngle, CGridArrowStyle().m_dHeadAngle);
    }
}

// Columns 50 and rows 20 pixels with the line, one fixed row and column, in a window of 400 x 300, drawn
// into a canvas of the window's size.
class GridArrowsDrawTest : public testing::Test {
protected:
    GridArrowsDrawTest()
    {
        // The parent has to exist before the grid can be made its child, and the destructor takes
        // them down in the reverse order.
        m_parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr);
        m_grid.Create(CRect(0, 0, 400, 300), &m_parent, 7, WS_CHILD | WS_VISIBLE);
    }
    ~GridArrowsDrawTest() override
    {
        m_grid.DestroyWindow();
        m_parent.DestroyWindow();
    }

    bool Draw(const CRect& clip)
    {
        // The context is given the grid's window handle along with the canvas, so the painting
        // goes to the canvas while the window belongs to the grid.
        CGrfxDC dc(m_grid.GetSafeHwnd(), false, &m_canvas.dc, CRect(0, 0, 400, 300), 0);
        return m_grid.Arrows().Draw(dc, true, clip);
    }
    // Pixels of which one channel stands out, by the channel's shift in the pixel, within the columns.
    int Tinted(int shift, int fromX, int toX) const
    {
        const std::vector<std::uint32_t> pixels = m_canvas.Pixels();
        int count = 0;
        for (int y = 0; y < 300; ++y) {
            for (int x = fromX; x < toX; ++x) {
                const std::uint32_t pixel = pixels[static_cast<std::size_t>(y * 400 + x)];
                const int channel = static_cast<int>((pixel >> shift) & 0xFF);
                int others = 0;
                for (const int other : {16, 8, 0})
                    others = other == shift ? others : std::max(others, static_cast<int>((pixel >> other) & 0xFF));
                // The lead of 60 leaves out white, black and greys, whose channels are equal, as
                // well as faint edges. Pure RGB(0, 0, 200) counts for shift 0, since 200 > 0 + 60.
                // The loop above must skip the channel itself, or nothing could exceed the
                // maximum.
                count += channel > others + 60 ? 1 : 0;
            }
        }
        return count;
    }

    class CArrowGrid : public CPlainGrid {
    public:
        using CPlainGrid::CPlainGrid;
        CGridArrows& Arrows() { return m_arrows; }
        using CPlainGrid::m_bArrowsShown;
    };

    CWnd m_parent;
    // Cells of 49 x 19 plus the line make the pitch of 50 x 20, so the body starts at x = 50 and y
    // = 20.
    CArrowGrid m_grid{12, 8, 1, 1, CSize(49, 19)};
    FrameworkCanvas m_canvas{400, 300};
};

TEST_F(GridArrowsDrawTest, AnArrowFromOutsideTheGridStartsAtTheBodysTopOrTheWindowsRightEdge)
{
    CGridArrows& arrows = m_grid.Arrows();
    // The two arrows differ in the last argument alone: true starts the arrow at the header, false
    // at the right edge of the window.
    arrows.m_arrows.AddTail(CGridArrow(CGridCellRange(), CGridCellRange(4, 2), CDataColorsList(), CDataColorsList(),
                                       true));
    arrows.m_arrows.AddTail(CGridArrow(CGridCellRange(), CGridCellRange(4, 2), CDataColorsList(), CDataColorsList(),
                                       false));
    ASSERT_TRUE(Draw(CRect()));
    const CRect to = m_grid.GetRangeRect(CGridCellRange(4, 2), true);
    EXPECT_EQ(arrows.m_arrows.GetHead().m_toRect, to);
    // The start is a line, not an area: no height at y = 20, the top of the body, over the width
    // of the target. For the other arrow it has no width, at x = 400 along the target's height.
    EXPECT_EQ(arrows.m_arrows.GetHead().m_fromRect, CRect(to.left, 20, to.right, 20));
    EXPECT_EQ(arrows.m_arrows.GetTail().m_fromRect, CRect(400, to.top, 400, to.bottom));
    EXPECT_EQ(arrows.m_lastClient, CRect(0, 0, 400, 300));
}

TEST_F(GridArrowsDrawTest, TheArrowTakesItsStartsColourAndStaysInsideTheClip)
{
    struct Case {
        COLORREF start;  // black for none
        int shift;       // of the channel that stands out
    };
    // Black stands for an empty colour list, and the arrow is then expected in red, the channel at
    // shift 16.
    const Case cases[] = {{RGB(0, 0, 0), 16}, {RGB(0, 0, 200), 0}, {RGB(0, 160, 0), 8}};
    for (const Case& expected : cases) {
        // The canvas and the grid's arrows are shared by the cases, so both are cleared before the
        // next one is drawn.
        m_canvas.Fill(RGB(255, 255, 255));
        CDataColorsList colours;
        if (expected.start != RGB(0, 0, 0))
            colours.AddTail(CDataColors(CDataColor(expected.start)));
        CGridArrows& arrows = m_grid.Arrows();
        arrows.m_arrows.RemoveAll();
        // Column 1 starts at x = 50 and column 6 at x = 300, so the arrow crosses the clip's right
        // edge at 200 and would leave tinted pixels beyond it if the clip were ignored.
        arrows.m_arrows.AddTail(CGridArrow(CGridCellRange(2, 1), CGridCellRange(2, 6), colours, colours, false));
        ASSERT_TRUE(Draw(CRect(0, 0, 200, 300)));
        EXPECT_GT(Tinted(expected.shift, 0, 200), 100) << expected.shift;
        for (const int other : {16, 8, 0}) {
            if (other != expected.shift) {
                EXPECT_EQ(Tinted(other, 0, 400), 0) << expected.shift << " " << other;
            }
        }
        EXPECT_EQ(Tinted(expected.shift, 200, 400), 0) << "clipped";
    }
}

TEST_F(GridArrowsDrawTest, ThePaintingDrawsTheArrowsOnlyWhileTheyAreShown)
{
    m_grid.Arrows().m_arrows.AddTail(
        CGridArrow(CGridCellRange(2, 1), CGridCellRange(2, 6), CDataColorsList(), CDataColorsList(), false));
    for (const int shown : {0, 1}) {
        m_canvas.Fill(RGB(255, 255, 255));
        m_grid.m_bArrowsShown = shown;
        // Goes through the painting of the whole grid instead of calling Draw on the arrows,
        // because the flag is tested on that path. The arrow has no colours and is looked for in
        // red.
        m_grid.DrawGrid(&m_canvas.dc, CGridCellRange(), CRect(), false, false);
        if (shown)
            EXPECT_GT(Tinted(16, 0, 400), 100);
        else
            EXPECT_EQ(Tinted(16, 0, 400), 0);
    }
}

TEST(GridArrows, ClearingTheBodyRemovesTheArrows)
{
    class CCellsWithArrows : public CGridCells {
    public:
        using CGridCells::m_arrows;
        using CGridCells::m_bArrowsShown;
    };
    auto* grid = new CCellsWithArrows;
    // The grid is held by a reference, not deleted here, so this call has to stay paired with the
    // Release at the end, after which the pointer must not be used.
    grid->AddRef(false);
    grid->SetRowCount(3);
    grid->SetColCount(3);
    grid->m_arrows.m_arrows.AddTail(Placed(At(0, 0), At(100, 0)));
    // Set to 1 beforehand so that the check below shows ClearBodyCells resetting the flag as well
    // as emptying the list.
    grid->m_bArrowsShown = 1;
    grid->ClearBodyCells();
    EXPECT_TRUE(grid->m_arrows.m_arrows.IsEmpty());
    EXPECT_EQ(grid->m_bArrowsShown, 0);
    grid->Release(false);
}

// The client area of 400 x 300 in a thumbnail of a tenth of its size, as the layout test has it: the
// start box at (0, 0, 13, 10) in a red and a blue strip, the end box at (26, 20, 39, 30) without colours.
TEST(GridArrows, AThumbnailShowsItsBoxesInStripsOfTheirColoursUnderTheArrows)
{
    CDataColorsList start;
    start.AddTail(CDataColors(CDataColor(RGB(220, 0, 0))));
    start.AddTail(CDataColors(CDataColor(RGB(0, 0, 220))));
    CGridArrows arrows(nullptr);
    arrows.m_lastClient = CRect(0, 0, 400, 300);
    CGridArrow arrow(CGridCellRange(1, 1), CGridCellRange(2, 2), start, CDataColorsList(), false);
    arrow.m_fromRect = CRect(0, 0, 100, 100);
    arrow.m_toRect = CRect(200, 200, 300, 300);
    arrows.m_arrows.AddTail(arrow);
    // One row more than the thumbnail's 30, because the bottom line of the end box falls on y =
    // 30.
    FrameworkCanvas canvas(40, 31);
    CGrfxDC dc(nullptr, false, &canvas.dc, CRect(0, 0, 40, 31), 0);
    arrows.DrawThumbnail(dc, CRect(0, 0, 0, 30));
    EXPECT_EQ(canvas.Count(RGB(255, 255, 255)), 0) << "an empty target draws nothing";

    arrows.DrawThumbnail(dc, CRect(0, 0, 40, 30));
    const COLORREF frame = GetThemeColor(5);
    const std::vector<std::string> rows = canvas.Rows({{'r', RGB(220, 0, 0)}, {'b', RGB(0, 0, 220)},
                                                       {'w', RGB(255, 255, 255)}, {'#', frame}});
    EXPECT_EQ(rows[0].substr(0, 14), "##############") << "the strips' frames";
    // The 13 pixels of the box are split into 7 and 6. The left line of each strip lies inside it,
    // at x = 0 and x = 7, and the closing line at x = 13 just outside the box, hence 14
    // characters.
    EXPECT_EQ(rows[3].substr(0, 14), "#rrrrrr#bbbbb#") << "7 and 6 pixels wide with their right lines";
    EXPECT_EQ(rows[10].substr(0, 12), "############") << "the arrow leaves over the rest";
    // The end box has no colours and is filled with white. Its right line at x = 39 is the last
    // column of the canvas.
    EXPECT_EQ(rows[28].substr(26, 14), "#wwwwwwwwwwww#");
    EXPECT_EQ(rows[30].substr(26, 14), "##############");
    int arrowPixels = 0;
    // The region reaches from the lower right corner of the start box to the upper left corner of
    // the end box, where the arrow has to pass. A '?' is a pixel in none of the four colours named
    // to Rows.
    for (int y = 11; y < 20; ++y) {
        for (int x = 12; x < 27; ++x)
            arrowPixels += rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '?' ? 1 : 0;
    }
    EXPECT_GT(arrowPixels, 10) << "between the boxes";
}

// A long arrow between two boxes at the left and the right, drawn in a right-to-left layout into an
// image that is not mirrored: the boxes trade places, and the arrow, turned back, curves as the mirror
// image of the left-to-right one does.
TEST(GridArrows, ARightToLeftThumbnailIsTheMirrorImageOfTheLeftToRightOne)
{
    constexpr int kWidth = 120;
    constexpr int kHeight = 40;
    const auto draw = [&](bool rightToLeft) {
        // Lasts for one drawing, so the two calls of the lambda do not influence each other. The
        // pixels are returned by value because the canvas ends with the call.
        const ScopedValue direction(g_bRightToLeft, rightToLeft);
        CGridArrows arrows(nullptr);
        arrows.m_lastClient = CRect(0, 0, 400, 100);
        CGridArrow arrow(CGridCellRange(1, 1), CGridCellRange(1, 4), CDataColorsList(), CDataColorsList(), false);
        arrow.m_fromRect = CRect(0, 0, 100, 100);
        arrow.m_toRect = CRect(300, 0, 400, 100);
        arrows.m_arrows.AddTail(arrow);
        FrameworkCanvas canvas(kWidth, kHeight);
        CGrfxDC dc(nullptr, false, &canvas.dc, CRect(0, 0, kWidth, kHeight), 0);
        arrows.DrawThumbnail(dc, CRect(0, 0, kWidth, kHeight));
        EXPECT_EQ(arrows.m_arrows.GetHead().m_bBend, true) << "the bend is put back";
        return canvas.Pixels();
    };
    const std::vector<std::uint32_t> leftToRight = draw(false);
    const std::vector<std::uint32_t> rightToLeft = draw(true);
    // The arrow's red between the boxes, and where the mirrored images differ in it.
    const auto isRed = [](std::uint32_t pixel) { return ((pixel >> 16) & 0xFF) > ((pixel >> 8) & 0xFF) + 60; };
    int red = 0;
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        // The x edges 0, 100, 300 and 400 make three columns of 40, so the gap between the boxes
        // is x 40 to 80. The scan takes 45 to 74, clear of the frames, and mirroring with 119 - x
        // maps this range onto itself.
        for (int x = 45; x < kWidth - 45; ++x) {
            const bool here = isRed(leftToRight[static_cast<std::size_t>(y * kWidth + x)]);
            red += here ? 1 : 0;
            differing += here != isRed(rightToLeft[static_cast<std::size_t>(y * kWidth + kWidth - 1 - x)]) ? 1 : 0;
        }
    }
    EXPECT_GT(red, 50);
    // Smoothed edges need not mirror exactly, so a few differing pixels are allowed, as long as
    // they stay below a third of the arrow.
    EXPECT_LT(differing, red / 3) << red << " red pixels";
}

// The darkest grey under an arrow is where every layer of its shadow covers the white ground: with the
// default seven layers, six of alphas 10 to 35.
TEST(GridArrows, TheShadowLiesUnderTheArrowInSixLayersOfAlphasTenToThirtyFive)
{
    const auto darkestGrey = [](bool shadow) {
        FrameworkCanvas canvas(200, 100);
        canvas.Fill(RGB(255, 255, 255));
        CGrfxDC dc(nullptr, false, &canvas.dc, CRect(0, 0, 200, 100), 0);
        Gdiplus::Graphics graphics(canvas.dc.GetSafeHdc());
        // The graphics object is lent to the context for the drawing and has to be taken back
        // before it goes out of scope.
        Gdiplus::Graphics* const previous = dc.SetGraphics(&graphics);
        CGridArrowStyle style;
        style.m_bShadow = shadow;
        CGridArrow().DrawBetween(graphics, CPoint(20, 60), CPoint(180, 60), style);
        dc.RestoreGraphics(previous);
        int darkest = 255;
        for (const std::uint32_t pixel : canvas.Pixels()) {
            const int red = static_cast<int>((pixel >> 16) & 0xFF);
            // Passes pixels whose red and green are about equal, which are the ground and the
            // shadow, and skips the red of the arrow. Without any darker grey the result stays at
            // 255.
            if (red - static_cast<int>((pixel >> 8) & 0xFF) < 10)
                darkest = std::min(darkest, red);
        }
        return darkest;
    };
    double covered = 255;
    // Each layer of black lets 1 - alpha / 255 of the ground through. For 10, 15, 20, 25, 30 and
    // 35 the product is about 0.572, which leaves a grey of about 146; the tolerance of 3 covers
    // the rounding of the single layers.
    for (int alpha = 10; alpha <= 35; alpha += 5)
        covered *= 1 - alpha / 255.0;
    EXPECT_NEAR(darkestGrey(true), covered, 3);
    EXPECT_GE(darkestGrey(false), 240) << "the outline's edges only";
}

TEST(GridArrows, NothingIsDrawnWithoutTheGridsWindow)
{
    // No window is created for this grid, so Draw has to return false before it works out the
    // arrow's rectangles, which stay zero.
    CPlainGrid grid(3, 3);
    CGridArrows arrows(&grid);
    arrows.m_arrows.AddTail(CGridArrow(CGridCellRange(1, 1), CGridCellRange(2, 2), CDataColorsList(),
                                       CDataColorsList(), false));
    FrameworkCanvas canvas(40, 30);
    CGrfxDC dc(nullptr, false, &canvas.dc, CRect(0, 0, 40, 30), 0);
    EXPECT_FALSE(arrows.Draw(dc, true, CRect()));
    EXPECT_EQ(arrows.m_arrows.GetHead().m_toRect, CRect(0, 0, 0, 0));
    EXPECT_EQ(canvas.Count(RGB(0, 0, 0)), 0);
}

}  // namespace
