/*
 * Calls the grid's hit tests, range lookups, painting and lesson placement directly and compares
 * the results with exact ranges, spans or pixels. The fixture lays out three columns and three
 * body rows of ten units, 30 pixels a cell behind headers of 10, in a window that is not shown, so
 * no input is played. Lesson builds an inner cell, Put stores one in the grid and Hit asks what
 * lies at a point. Inner cells get their lanes when their cell is laid out, so tests ask for a
 * rectangle before they hit-test lessons.
 */
#include "CellsGridLayout.h"

#include "graphics/GrfxDC.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/gdi/FrameworkCanvas.h"
#include "tests/schedule/TestCells.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

class CRangesGrid : public CGridCells {
public:
    using CGridCells::m_bEdgeLabels;
    using CGridCells::DrawCells;
    using CGridCells::m_handleRect;
    using CGridCells::m_nSelectionFrame;
    using CGridCells::m_edgeRects;
    using CGridCells::m_nHoverEdge;
};

// The small grid with units in every body row, in a window of 130 x 130.
class GridCellsRangesTest : public testing::Test, protected test::TestCells {
protected:
    // The cells end at pixel 100, so the window leaves a strip on the right and below where a
    // point meets no cell.
    GridCellsRangesTest()
    {
        m_grid->AddRef(false);
        LayOutCellsGrid(*m_grid, 3);
        m_parent.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr);
        m_grid->Create(CRect(0, 0, 130, 130), &m_parent, 3, WS_CHILD);
    }
    ~GridCellsRangesTest() override
    {
        m_grid->DestroyWindow();
        m_parent.DestroyWindow();
        m_grid->Release(false);
    }

    // An inner cell of the lessons over the span.
    static CGridInnerTextCell Lesson(const CRect& span, const std::vector<CSchedCell>& lessons = {})
    {
        CGridInnerTextCell inner;
        inner.m_span = span;
        for (const CSchedCell& lesson : lessons)
            inner.m_cells.AddCell(lesson);
        return inner;
    }
    // Returns the inner cell as stored in the grid, so a test can go on to colour it or watch its
    // hot flag.
    CGridInnerTextCell& Put(int row, int col, const CRect& span, const std::vector<CSchedCell>& lessons = {})
    {
        return PutInnerCell(*m_grid, row, col, Lesson(span, lessons));
    }
    CGridCellIndices Hit(CPoint point, bool merged)
    {
        CGridCellIndices hit;
        m_grid->HitTest(hit, point, merged, false, false);
        return hit;
    }

    CWnd m_parent;
    CRangesGrid* m_grid = new CRangesGrid;
};

// At 3 pixels a unit, y 15 is in unit 1, inside the lesson's 0 to 5, and y 35 is in unit 8, below
// it. At x 140 there is no column, yet row 1 is still reported.
TEST_F(GridCellsRangesTest, APointFindsTheInnerCellWhoseLaneHoldsIt)
{
    Put(1, 1, CRect(1, 0, 2, 5));  // the top half of the cell
    ASSERT_FALSE(m_grid->GetInnerCellRect(CGridCellIndices(1, 1, 0)).IsRectEmpty());  // lays the cell out
    const CGridCellIndices top = Hit(CPoint(25, 15), false);
    EXPECT_EQ(top, CGridCellIndices(1, 1, 0, false, 1, 0, 2, 5));
    EXPECT_FALSE(top.m_bMerged);
    EXPECT_EQ(Hit(CPoint(25, 35), false), CGridCellIndices(1, 1, -1));  // in the cell, in no inner cell
    EXPECT_EQ(Hit(CPoint(140, 15), false), CGridCellIndices(1, -1, -1));
}

// The point (25, 55) lies in row 2, but the hit names row 1, the head of the block, with the
// block's units 0 to 20. The second hit asks for merged cells too and comes back unflagged, as
// cell (1, 2) is in no block.
TEST_F(GridCellsRangesTest, OnlyARealBlockFlagsItsHitMerged)
{
    ASSERT_TRUE(m_grid->MergeCells(CGridRowCol(1, 1), CGridRowCol(2, 1)));
    m_grid->GetCell(1, 1, true)->m_innerCells.AddTail(Lesson(CRect(1, 0, 2, 20)));
    Put(1, 2, CRect(2, 0, 3, 10));
    for (const CGridCellIndices& indices : {CGridCellIndices(1, 1, 0, true), CGridCellIndices(1, 2, 0)})
        ASSERT_FALSE(m_grid->GetInnerCellRect(indices).IsRectEmpty());
    const CGridCellIndices inBlock = Hit(CPoint(25, 55), true);
    EXPECT_EQ(inBlock, CGridCellIndices(1, 1, 0, true, 1, 0, 2, 20));
    EXPECT_TRUE(inBlock.m_bMerged);
    const CGridCellIndices single = Hit(CPoint(55, 25), true);
    EXPECT_EQ(single.m_nInner, 0);
    EXPECT_FALSE(single.m_bMerged);
}

// At (25, 15) a lesson, a clickable marker and later two selected ranges lie over each other.
// Without the inner-cell flag the marker wins, with it the lesson, and with the selection test the
// first selected range. At (25, 35), unit 8, the marker has ended and the cell's units are left.
TEST_F(GridCellsRangesTest, RangeHitsTakeTheSelectionThenTheInnerCellThenTheMarkerThenTheCellsUnits)
{
    Put(1, 1, CRect(1, 0, 2, 10));
    ASSERT_FALSE(m_grid->GetInnerCellRect(CGridCellIndices(1, 1, 0)).IsRectEmpty());
    m_grid->AddRowUnitsMarker(1, CGridUnitsMarker(L"m", CRect(1, 0, 2, 5), CGridInnerTextCell(), true), false);
    const CPoint point(25, 15);
    const CGridCellRange marker = CGridCellRange::Units(1, 0, 2, 5);
    // Starts as true, so the false checked below must have been written by the call.
    bool selected = true;
    EXPECT_EQ(m_grid->HitTestRange(point.x, point.y, false, &selected, false), marker);
    EXPECT_FALSE(selected);
    EXPECT_EQ(m_grid->HitTestRange(point.x, point.y, false, nullptr, true), CGridCellRange(CGridCellIndices(1, 1, 0, false, 1, 0, 2, 10)));
    EXPECT_EQ(m_grid->HitTestRange(25, 35, false, nullptr, false), CGridCellRange::Units(1, 0, 2, 10));

    CGridCellRanges selection;
    selection.AppendRanges(CGridCellRanges(CGridCellRange(1, 1, 2, 1)));
    selection.AppendRanges(CGridCellRanges(CGridCellRange::Units(1, 0, 2, 5)));
    // The qualified call goes to the base's own SetSelection. The count then confirms that both
    // overlapping ranges are selected, so the hit has a choice to make.
    m_grid->CGridBase::SetSelection(selection, false, 0, nullptr);
    ASSERT_EQ(m_grid->GetSelection().GetCount(), 2);
    EXPECT_EQ(m_grid->HitTestRange(point.x, point.y, true, &selected, true), m_grid->GetSelection().GetHead());
    EXPECT_TRUE(selected);
}

TEST_F(GridCellsRangesTest, TheRangesAtAPointAreTheOneItsClickHitsInnerCellsIncluded)
{
    Put(1, 1, CRect(1, 0, 2, 5));
    ASSERT_FALSE(m_grid->GetInnerCellRect(CGridCellIndices(1, 1, 0)).IsRectEmpty());
    m_grid->CGridBase::SetSelection(CGridCellRanges(CGridCellRange(1, 1, 2, 2)), false, 0, nullptr);
    // Starts with a range that no case expects, so each call is seen to replace the content, down
    // to an empty list outside the cells.
    CGridCellRanges ranges(CGridCellRange(3, 3));
    struct Case {
        const char* name;
        CPoint point;
        bool testSelection;
        std::vector<CGridCellRange> expected;
    };
    for (const Case& c : {Case{"inner cell", CPoint(25, 15), false, {CGridCellRange(CGridCellIndices(1, 1, 0, false, 1, 0, 2, 5))}},
                          Case{"selection first", CPoint(25, 15), true, {CGridCellRange(1, 1, 2, 2)}},
                          Case{"cell units", CPoint(25, 35), false, {CGridCellRange::Units(1, 0, 2, 10)}},
                          Case{"outside the cells", CPoint(125, 125), false, {}}}) {
        SCOPED_TRACE(c.name);
        m_grid->GetRangesAt(ranges, c.point.x, c.point.y, c.testSelection);
        std::vector<CGridCellRange> found;
        for (POSITION pos = ranges.GetHeadPosition(); pos;)
            found.push_back(ranges.GetNext(pos));
        EXPECT_EQ(found, c.expected);
    }
}

// The pixels of a painting, with the badges that Alt shows when asked, in the rows of a canvas, top down.
std::vector<std::uint32_t> PaintedPixels(CRangesGrid& grid, DWORD layout, CSize size, bool badges)
{
    // The pixels are read back left to right whatever the layout, so callers turn x round
    // themselves for a mirrored picture. The badges come from a second DrawCells on top of the
    // finished grid.
    FrameworkCanvas canvas(size.cx, size.cy);
    canvas.dc.SetLayout(layout);
    grid.DrawGrid(&canvas.dc, CGridCellRange(), CRect(CPoint(0, 0), size), false, false);
    if (badges) {
        CGrfxDC context(grid.GetSafeHwnd(), false, &canvas.dc, CRect(CPoint(0, 0), size), 0);
        grid.DrawCells(&context);
    }
    return canvas.Pixels();
}

// The box of the red text's pixels, widened by one for the glyphs' smoothed edges.
CRect TextBox(const std::vector<std::uint32_t>& picture, CSize size)
{
    CRect box;
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            const std::uint32_t pixel = picture[static_cast<size_t>(y * size.cx + x)];
            const int red = static_cast<int>((pixel >> 16) & 0xFF);
            // Red must lead both green and blue by at least 80. The text's (220, 0, 0) does; the
            // fill (240, 190, 120) leads green by 50 and is passed over.
            if (red < static_cast<int>((pixel >> 8) & 0xFF) + 80 || red < static_cast<int>(pixel & 0xFF) + 80)
                continue;
            const CRect around(x - 1, y - 1, x + 2, y + 2);
            box = box.IsRectEmpty() ? around : (box | around);
        }
    }
    return box;
}

// Paints the grid in both directions and compares pixel x of one picture with 129 - x of the
// other. The boxes of text and badges are left out; the rest has to match exactly.
TEST_F(GridCellsRangesTest, AMirroredGridPaintsTheLeftToRightPictureFlippedTextsExcepted)
{
    constexpr CSize kSize(130, 130);  // the window's: a mirrored grid turns about its width
    constexpr COLORREF kText = RGB(220, 0, 0);
    CSchedCell lesson;
    lesson.m_time = CSchedTime(CDataObj(), 100, 200);
    for (const int row : {1, 2})  // one lesson over two rows: a merged block
        Put(row, 1, CRect(1, 10 * (row - 1), 2, 10 * row), {lesson}).m_bkColors =
            CDataColors(CDataColor(RGB(120, 200, 120)));
    CGridInnerTextCell& item = Put(2, 2, CRect(2, 10, 3, 20));
    item.m_bkColors = CDataColors(CDataColor(RGB(140, 170, 240)));
    item.m_blocks[item.FindBlock(5)].AppendFormattedTextSection(CGrfxFormattedTextSection(
        L"Ab", GetGrfxFont(80, L"DejaVu Sans", false, false, false, false, 0), CDataColor(kText), 1, 7,
        CDataColor(CGrfxFormattedTextSection::kNoBackground), 0, true, false, false, false));
    Put(2, 3, CRect(3, 10, 4, 20)).m_bkColors = CDataColors(CDataColor(RGB(240, 190, 120)));
    // Brings the cells up to date, so that the equal lessons in rows 1 and 2 form their block
    // before the first paint.
    m_grid->UpdateDirtyCells();
    ASSERT_FALSE(m_grid->GetMergedRange(CGridRowCol(1, 1)).IsSingleCell());
    m_grid->SetActivityFlags(CGridBase::kShownActive | CGridBase::kActive | CGridBase::kActiveSelection);
    m_grid->CGridBase::SetSelection(CGridCellRanges(CGridCellRange(2, 2, 2, 3, true)), false, 0, nullptr);
    // The edge labels have a test of their own.
    m_grid->m_bEdgeLabels[0] = m_grid->m_bEdgeLabels[1] = 0;
    // A mirrored selection frame lies a pixel aside, as the painting's tests show: left out here.
    m_grid->m_nSelectionFrame = 0;
    // Put back before the next assertion that could end the test early, so the changed global does
    // not reach other tests.
    const int uiTextHeight = UiTextHeight;
    UiTextHeight = 14;  // badges of 8 pixels

    // Each picture with the box where the badge changed it, in the layout's own x.
    std::vector<std::vector<std::uint32_t>> pictures;
    std::vector<CRect> badges;
    for (const DWORD layout : {DWORD(0), DWORD(LAYOUT_RTL)}) {
        // ModifyStyleEx takes the style to remove first and the one to add second, so the window's
        // direction changes in step with the canvas.
        m_grid->ModifyStyleEx(layout ? 0 : WS_EX_LAYOUTRTL, layout ? WS_EX_LAYOUTRTL : 0);
        // The first paint places the texts that the badges follow.
        const std::vector<std::uint32_t> plain = PaintedPixels(*m_grid, layout, kSize, false);
        pictures.push_back(PaintedPixels(*m_grid, layout, kSize, true));
        EXPECT_FALSE(m_grid->m_handleRect.IsRectEmpty()) << "the range has its tab";
        CRect badge;
        for (int y = 0; y < kSize.cy; ++y) {
            for (int x = 0; x < kSize.cx; ++x) {
                const size_t at = static_cast<size_t>(y * kSize.cx + x);
                // In the mirrored picture column 0 is the layout's 129. With this turn both badge
                // boxes share one set of coordinates and can be compared.
                const int logical = layout ? kSize.cx - 1 - x : x;
                if (plain[at] != pictures.back()[at])
                    badge = badge.IsRectEmpty() ? CRect(logical, y, logical + 1, y + 1)
                                                : (badge | CRect(logical, y, logical + 1, y + 1));
            }
        }
        badges.push_back(badge);
    }
    UiTextHeight = uiTextHeight;
    ASSERT_FALSE(badges[0].IsRectEmpty()) << "a badge is drawn";
    // The badge stands beside its item's text on the mirrored side; its smoothed ring may fall a pixel
    // aside of the mirror, as the drawing layer places anti-aliased shapes.
    EXPECT_LE(std::abs(badges[1].left - badges[0].left), 1);
    EXPECT_LE(std::abs(badges[1].right - badges[0].right), 1);
    EXPECT_EQ(badges[1].top, badges[0].top);
    EXPECT_EQ(badges[1].bottom, badges[0].bottom);
    CRect excepted = badges[0] | badges[1];
    excepted.InflateRect(1, 0);
    const CRect ltrText = TextBox(pictures[0], kSize);
    const CRect rtlText = TextBox(pictures[1], kSize);
    ASSERT_FALSE(ltrText.IsRectEmpty());
    int compared = 0;
    int differing = 0;
    for (int y = 0; y < kSize.cy; ++y) {
        for (int x = 0; x < kSize.cx; ++x) {
            const int flipped = kSize.cx - 1 - x;
            // Each box is tested in the coordinates it was made in: the left-to-right text and the
            // badges at x, the mirrored text at the flipped x.
            if (ltrText.PtInRect(CPoint(x, y)) || rtlText.PtInRect(CPoint(flipped, y)) || excepted.PtInRect(CPoint(x, y)))
                continue;
            ++compared;
            differing += pictures[0][static_cast<size_t>(y * kSize.cx + x)] !=
                                 pictures[1][static_cast<size_t>(y * kSize.cx + flipped)]
                             ? 1
                             : 0;
        }
    }
    // More than 15210 of the 16900 pixels must have been compared, or boxes grown too large could
    // hide differences.
    EXPECT_GT(compared, kSize.cx * kSize.cy * 9 / 10);
    EXPECT_EQ(differing, 0);
}

// Without an area the range stands for the whole span; an area of units 2 to 8 cuts it to that
// part. Index 3 names no inner cell, so the units come from the base and the range resolves to an
// empty one. The lesson (2, 15, 4, 25) reaches into rows 2 and 3 and columns 2 and 3, hence (2, 2,
// 3, 3).
TEST_F(GridCellsRangesTest, AnInnerRangeStandsForItsLessonsSpanCutToItsArea)
{
    Put(1, 1, CRect(1, 0, 2, 10));
    Put(2, 2, CRect(2, 15, 4, 25));  // reaching on into the next row and column
    const CGridCellRange whole(CGridCellIndices(1, 1, 0));
    const CGridCellRange part(CGridCellIndices(1, 1, 0, false, 1, 2, 2, 8));
    const CGridCellRange missing(CGridCellIndices(1, 1, 3));
    EXPECT_EQ(m_grid->GetRangeUnits(whole), CRect(1, 0, 2, 10));
    EXPECT_EQ(m_grid->GetRangeUnits(part), CRect(1, 2, 2, 8));
    EXPECT_EQ(m_grid->GetRangeUnits(missing), m_grid->CGridBase::GetRangeUnits(missing));

    EXPECT_EQ(m_grid->ResolveRange(CGridCellRange(CGridCellIndices(2, 2, 0))), CGridCellRange(2, 2, 3, 3));
    EXPECT_EQ(m_grid->ResolveRange(missing), CGridCellRange());
    EXPECT_EQ(m_grid->ResolveRange(CGridCellRange::Units(2, 10, 4, 30)), CGridCellRange(2, 2, 3, 3));
    EXPECT_EQ(m_grid->ResolveRange(CGridCellRange(1, 2, 3, 3)), CGridCellRange(1, 2, 3, 3));

    // The lane in the cell's pixels, and of it the part of the area.
    const CRect lane = m_grid->GetRangeRect(whole, true);
    EXPECT_EQ(lane, m_grid->GetInnerCellRect(CGridCellIndices(1, 1, 0)));
    EXPECT_EQ(lane.TopLeft(), CPoint(m_grid->GetColLeft(1), m_grid->GetRowTop(1)));
    const CRect cut = m_grid->GetRangeRect(part, true);
    EXPECT_EQ(cut.left, lane.left);
    EXPECT_EQ(cut.right, lane.right);
    EXPECT_GT(cut.top, lane.top);
    EXPECT_LT(cut.bottom, lane.bottom);
}

// "T1" does not find "t1", so case counts. The row's marker comes first although the column's was
// added before it. A marker's last argument says whether it can be clicked: (25, 15) lies in the
// units of the column's marker but finds nothing, while (55, 15) finds "t1".
TEST_F(GridCellsRangesTest, MarkersAreFoundByExactKeyRowsFirst)
{
    m_grid->AddColUnitsMarker(1, CGridUnitsMarker(L"T1", CRect(1, 0, 2, 5), CGridInnerTextCell(), false), false);
    m_grid->AddRowUnitsMarker(2, CGridUnitsMarker(L"T1", CRect(1, 10, 2, 15), CGridInnerTextCell(), false), false);
    m_grid->AddRowUnitsMarker(1, CGridUnitsMarker(L"t1", CRect(2, 0, 3, 5), CGridInnerTextCell(), true), false);
    CGridBase::CUnitsMarkers found;
    m_grid->FindMarkersByKey(L"T1", found);
    ASSERT_EQ(found.GetCount(), 2);
    EXPECT_EQ(found.GetHead()->m_content.m_span, CRect(1, 10, 2, 15));
    EXPECT_EQ(found.GetTail()->m_content.m_span, CRect(1, 0, 2, 5));
    // Not clickable: no marker under the point.
    EXPECT_EQ(m_grid->FindMarkerAt(25, 15, -1, -1), nullptr);
    EXPECT_NE(m_grid->FindMarkerAt(55, 15, -1, -1), nullptr);
}

// The area starts at unit 5, so the block gives units 5 to 10 in row 1 and 10 to 20 in row 2. The
// same lesson in row 3 lies outside the block, and the second lesson in row 2 is another one, so
// neither is listed. With the last argument true the block itself comes back as one entry.
TEST_F(GridCellsRangesTest, AMergedInnerRangeWithoutTheFlagGivesItsLessonsPiecesClippedToTheBlock)
{
    const std::vector<CSchedCell> lesson{Cell(&a1, d1, 480, 540)};
    Put(1, 1, CRect(1, 0, 2, 10), lesson);
    Put(2, 1, CRect(1, 10, 2, 20), lesson);
    Put(3, 1, CRect(1, 20, 2, 30), lesson);  // outside the block's span
    Put(2, 1, CRect(1, 10, 2, 20), {Cell(&a2, d1, 480, 540)});
    ASSERT_TRUE(m_grid->MergeCells(CGridRowCol(1, 1), CGridRowCol(2, 1)));
    m_grid->GetCell(1, 1, true)->m_innerCells.AddTail(Lesson(CRect(1, 0, 2, 20), lesson));
    const CGridCellIndices block(1, 1, 0, true, 1, 5, 2, 20);
    CGridCellIndicesList found;
    m_grid->CollectInnerCellIndices(CGridCellRange(block), found, false, false);
    const std::vector<CGridCellIndices> expected{CGridCellIndices(1, 1, 0, false, 1, 5, 2, 10),
                                                 CGridCellIndices(2, 1, 0, false, 1, 10, 2, 20)};
    std::vector<CGridCellIndices> got;
    for (POSITION pos = found.GetHeadPosition(); pos;)
        got.push_back(found.GetNext(pos));
    EXPECT_EQ(got, expected);
    found.RemoveAll();
    m_grid->CollectInnerCellIndices(CGridCellRange(block), found, false, true);
    ASSERT_EQ(found.GetCount(), 1);
    EXPECT_EQ(found.GetHead(), block);

    // Removing the block's inner cell also takes its pieces out of the cells underneath.
    m_grid->RemoveInnerCell(CGridCellIndices(1, 1, 0, true));
    EXPECT_TRUE(InnerSpansOf(m_grid->GetCell(1, 1, false)).empty());
    EXPECT_EQ(InnerSpansOf(m_grid->GetCell(2, 1, false)), std::vector<CRect>{CRect(1, 10, 2, 20)});  // the other lesson
    EXPECT_EQ(InnerSpansOf(m_grid->GetCell(3, 1, false)), std::vector<CRect>{CRect(1, 20, 2, 30)});
}

// An area that just touches at x 10 does not meet the cell, and then no piece is given, not even
// the whole. Area (2, 3, 4, 5) gives the full-width pieces above and below first, then those left
// and right at the area's height. An area reaching past the cell is cut to it, so (5, -5, 20, 20)
// leaves the strip (0, 0, 5, 10).
TEST_F(GridCellsRangesTest, SplittingOffAnAreaLeavesThePiecesAround)
{
    const CGridInnerTextCell inner = Lesson(CRect(0, 0, 10, 10));
    struct Case {
        CRect area;
        bool met;
        std::vector<CRect> pieces;
    };
    for (const Case& c : {Case{CRect(0, 0, 10, 10), true, {}}, Case{CRect(10, 0, 20, 10), false, {}},
                          Case{CRect(2, 3, 4, 5), true, {{0, 0, 10, 3}, {0, 5, 10, 10}, {0, 3, 2, 5}, {4, 3, 10, 5}}},
                          Case{CRect(5, -5, 20, 20), true, {{0, 0, 5, 10}}}}) {
        CGridCells::CInnerCells pieces;
        EXPECT_EQ(CGridCells::SplitOffArea(inner, c.area.left, c.area.top, c.area.right, c.area.bottom, pieces), c.met);
        std::vector<CRect> spans;
        for (POSITION pos = pieces.GetHeadPosition(); pos;)
            spans.push_back(pieces.GetNext(pos).m_span);
        EXPECT_EQ(spans, c.pieces) << c.area.left << ',' << c.area.top;
    }
}

TEST_F(GridCellsRangesTest, ClearingTheMiddleOfALongLessonLeavesAPieceAboveAndBelowInEachCell)
{
    for (int col = 1; col <= 2; ++col)
        Put(1, col, CRect(col, 0, col + 1, 10));
    // The arguments are left, top, right and bottom: columns 1 and 2, units 4 to 6.
    m_grid->ClearUnitsArea(1, 4, 3, 6);
    for (int col = 1; col <= 2; ++col)
        EXPECT_EQ(InnerSpansOf(m_grid->GetCell(1, col, false)),
                  (std::vector<CRect>{CRect(col, 0, col + 1, 4), CRect(col, 6, col + 1, 10)}))
            << col;
}

// Units 5 to 25 are split at the row ends 10 and 20. In cell (2, 1) the new piece comes behind the
// one already there, so its index is 1. Cell (1, 2) is not covered and gets no cell object.
TEST_F(GridCellsRangesTest, AnAddedLessonHasAPieceInEachCellItCovers)
{
    Put(2, 1, CRect(1, 10, 2, 12));
    CGridCellIndicesList placed;
    m_grid->AddInnerCell(Lesson(CRect(1, 5, 2, 25)), &placed);
    EXPECT_EQ(InnerSpansOf(m_grid->GetCell(1, 1, false)), std::vector<CRect>{CRect(1, 5, 2, 10)});
    EXPECT_EQ(InnerSpansOf(m_grid->GetCell(2, 1, false)), (std::vector<CRect>{CRect(1, 10, 2, 12), CRect(1, 10, 2, 20)}));
    EXPECT_EQ(InnerSpansOf(m_grid->GetCell(3, 1, false)), std::vector<CRect>{CRect(1, 20, 2, 25)});
    std::vector<CGridCellIndices> got;
    for (POSITION pos = placed.GetHeadPosition(); pos;)
        got.push_back(placed.GetNext(pos));
    EXPECT_EQ(got, (std::vector<CGridCellIndices>{CGridCellIndices(1, 1, 0, false, 1, 5, 2, 10),
                                                  CGridCellIndices(2, 1, 1, false, 1, 10, 2, 20),
                                                  CGridCellIndices(3, 1, 0, false, 1, 20, 2, 25)}));
    EXPECT_EQ(m_grid->GetCell(1, 2, false), nullptr);
}

// The first lesson shows a chain of two: each placed lesson is still selected in its own cell.
TEST_F(GridCellsRangesTest, PlacedLessonsAreSelectedWhereTheyAreShownAfterAChainOfSeveral)
{
    // The first inner cell holds two lessons, so an index that counted lessons instead of inner
    // cells would be one off for the cells after it.
    CGridCells::CInnerCells cells;
    cells.AddTail(Lesson(CRect(1, 0, 2, 10), {Cell(&a1, d1, 480, 540), Cell(&a2, d1, 480, 540)}));
    cells.AddTail(Lesson(CRect(2, 0, 3, 10), {Cell(&a1, d2, 480, 540)}));
    cells.AddTail(Lesson(CRect(3, 0, 4, 10), {Cell(&a2, d2, 480, 540)}));
    // Passed as the primary range, so the lesson placed in column 2 gets the primary flag.
    const CGridCellRange primary(1, 2, 1, 2);
    m_grid->PlaceInnerCells(CGridCellRange(1, 1, 1, 3), cells, nullptr, true, primary);
    CGridCellRanges expected;
    for (int col = 1; col <= 3; ++col)
        expected.AppendRanges(CGridCellRanges(
            CGridCellRange(CGridCellIndices(1, col, 0, true, col, 0, col + 1, 10), col == 2)));
    EXPECT_EQ(m_grid->GetSelection(), expected);
}

// The second lesson has no cell to go to, so one index is returned and one range selected. The
// primary range passed is empty, yet the selected lesson becomes primary.
TEST_F(GridCellsRangesTest, ALessonThatNoCellShowsIsNotSelected)
{
    CGridCells::CInnerCells cells;
    cells.AddTail(Lesson(CRect(1, 0, 2, 10), {Cell(&a1, d1, 480, 540)}));
    cells.AddTail(Lesson(CRect(-1, -1, -1, -1), {Cell(&a2, d1, 480, 540)}));  // placed nowhere
    CGridCellIndicesList placed;
    m_grid->PlaceInnerCells(CGridCellRange(1, 1), cells, &placed, true, CGridCellRange());
    EXPECT_EQ(placed.GetCount(), 1);
    EXPECT_EQ(m_grid->GetSelection(),
              CGridCellRanges(CGridCellRange(CGridCellIndices(1, 1, 0, true, 1, 0, 2, 10), true)));
}

// Each bit of the counter is one trim flag, so the loop tries all eight combinations. With a text
// in cell (2, 2) all trims give that cell alone; without the third, the empty row and column
// before it stay and the range is (1, 1, 2, 2).
TEST_F(GridCellsRangesTest, AnEmptyRangeHasNoContentWhateverTheTrims)
{
    m_grid->CreateCell(2, 2);  // a cell object without inner cells is empty
    for (int trims = 0; trims < 8; ++trims)
        EXPECT_FALSE(m_grid->GetContentRange(CGridCellRange(1, 1, 3, 3), trims & 1, trims & 2, trims & 4).IsValid())
            << trims;
    CGrfxFormattedTextSection text;
    text.text = L"Maths";
    Put(2, 2, CRect(2, 10, 3, 20)).m_blocks[4].sections.push_back(text);
    EXPECT_EQ(m_grid->GetContentRange(CGridCellRange(1, 1, 3, 3), true, true, true), CGridCellRange(2, 2));
    EXPECT_EQ(m_grid->GetContentRange(CGridCellRange(1, 1, 3, 3), true, true, false), CGridCellRange(1, 1, 2, 2));
}

// The reference is to the grid's own inner cell, so its flag shows what SetHotState did. While
// suspended the call returns false and leaves lesson, indices and edge alone. The same call works
// once the flag is off, and empty indices with edge -1 put the light out again.
TEST_F(GridCellsRangesTest, ASuspendedHoverChangesNothing)
{
    CGridInnerTextCell& inner = Put(1, 1, CRect(1, 0, 2, 10));
    const CGridCellIndices hot(1, 1, 0);
    m_grid->m_bHoverSuspended = true;
    EXPECT_FALSE(m_grid->SetHotState(hot, hot, CGridCellIndicesList(), 2));
    EXPECT_FALSE(inner.m_bHot);
    EXPECT_EQ(m_grid->m_hotIndices2, CGridCellIndices());
    EXPECT_EQ(m_grid->m_nHoverEdge, -1);
    m_grid->m_bHoverSuspended = false;
    EXPECT_TRUE(m_grid->SetHotState(hot, hot, CGridCellIndicesList(), 2));
    EXPECT_TRUE(inner.m_bHot);
    EXPECT_EQ(m_grid->m_nHoverEdge, 2);
    EXPECT_TRUE(m_grid->SetHotState(CGridCellIndices(), CGridCellIndices(), CGridCellIndicesList(), -1));
    EXPECT_FALSE(inner.m_bHot);
}

// The lesson spans units 0 to 20, so placing it merges rows 1 and 2 of column 1. The selection
// must then name the block's head in row 1 with the merged flag set.
TEST_F(GridCellsRangesTest, ALessonPlacedOverCellsThatMergeIsSelectedInItsBlock)
{
    CGridCells::CInnerCells cells;
    cells.AddTail(Lesson(CRect(1, 0, 2, 20), {Cell(&a1, d1, 480, 540)}));
    m_grid->PlaceInnerCells(CGridCellRange(1, 1, 2, 1), cells, nullptr, true, CGridCellRange());
    ASSERT_EQ(m_grid->GetMergedRange(CGridRowCol(2, 1)).m_first, CGridRowCol(1, 1));
    // Without a range the loop below would check nothing and pass.
    ASSERT_FALSE(m_grid->GetSelection().IsEmpty());
    for (POSITION pos = m_grid->GetSelection().GetHeadPosition(); pos;) {
        const CGridCellIndices shown = m_grid->GetSelection().GetNext(pos).GetCellIndices();
        EXPECT_EQ(CGridRowCol(shown.m_nRow, shown.m_nCol), CGridRowCol(1, 1));
        EXPECT_EQ(shown.m_nInner, 0);
        EXPECT_TRUE(shown.m_bMerged);
    }
}

}  // namespace
