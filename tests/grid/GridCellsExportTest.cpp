/*
 * Checks what the grid offers to an export of its image: growing a range to whole header blocks,
 * cutting merged blocks at a range's edges, and collecting links with their rectangles. The
 * fixture has no window; its tests write sections straight into cells with Write and read results
 * back through Texts and Blocks. The last test stands apart, with a window and a real drawing that
 * supplies the link's rectangle. The global g_bRightToLeft affects the collected rectangles, so
 * the tests set it back before they compare.
 */
#include "grid/cells/GridCells.h"

#include "graphics/GrfxFormattedText.h"
#include "platform/gdi/Mapping.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/gdi/FrameworkCanvas.h"
#include "tests/grid/CellsGridLayout.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Opens the dirty list, which is read after a split, and the painted area, which is set to fix
// where mirroring happens.
class CExportGrid : public CGridCells {
public:
    using CGridCells::m_dirtyCells;
    using CGridCells::m_paintedArea;
};

// Cells of 10 x 10 with a header row and column; six body rows and columns.
class GridCellsExportTest : public testing::Test {
protected:
    GridCellsExportTest()
    {
        m_grid->AddRef(false);
        // Nine pixels and one for the grid line make the cells of 10. The seven rows and columns
        // below include the header.
        m_grid->SetDefaultCellSize(9, 9);
        m_grid->SetRowCount(7);
        m_grid->SetColCount(7);
        m_grid->SetFixedRowCount(1);
        m_grid->SetFixedColCount(1);
    }
    ~GridCellsExportTest() override { m_grid->Release(false); }

    // Builds an inner cell with one section in block 4, the block that Texts reads, and stores it
    // through PutInnerCell. The section is looked up again in the returned cell, since the local
    // one is gone when the method returns.
    CGrfxFormattedTextSection& Write(int row, int col, const wchar_t* text, const RECT& drawn = RECT{})
    {
        CGridInnerTextCell inner;
        CGrfxFormattedTextSection& section = inner.m_blocks[4].sections.emplace_back();
        section.text = text;
        section.drawnRect = drawn;
        return PutInnerCell(*m_grid, row, col, inner).m_blocks[4].sections.back();
    }
    // Reads with true, so a position inside a merged block gives the block's content and not what
    // lies beneath it. A position without a cell gives an empty list.
    std::vector<std::wstring> Texts(int row, int col)
    {
        std::vector<std::wstring> texts;
        const CGridTextCell* cell = m_grid->GetCell(row, col, true);
        for (POSITION pos = cell ? cell->m_innerCells.GetHeadPosition() : nullptr; pos;)
            for (const CGrfxFormattedTextSection& section : cell->m_innerCells.GetNext(pos).m_blocks[4].sections)
                texts.emplace_back(static_cast<const wchar_t*>(section.text));
        return texts;
    }
    // Lists the merged blocks row by row, each once because only its first cell adds it. The CRect
    // holds first column, first row, last column and last row, with the last ones included: rows 4
    // to 5 over columns 2 to 3 come out as (2, 4, 3, 5).
    std::vector<CRect> Blocks()
    {
        std::vector<CRect> blocks;
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 7; ++col) {
                const CGridMergedCells block = m_grid->GetMergedRange(CGridRowCol(row, col));
                if (!block.IsSingleCell() && block.m_first == CGridRowCol(row, col))
                    blocks.emplace_back(block.m_first.m_nCol, block.m_first.m_nRow, block.m_last.m_nCol,
                                        block.m_last.m_nRow);
            }
        }
        return blocks;
    }

    CExportGrid* m_grid = new CExportGrid;
};

TEST_F(GridCellsExportTest, ARangeGrowsToTheHeaderBlocksAtItsEdges)
{
    // The column headers form blocks over 1 to 3 and 4 to 6, the row headers over 1 to 2 and 5 to
    // 6; rows 3 and 4 keep single headers.
    ASSERT_TRUE(m_grid->MergeCells(CGridRowCol(0, 1), CGridRowCol(0, 3)));
    ASSERT_TRUE(m_grid->MergeCells(CGridRowCol(0, 4), CGridRowCol(0, 6)));
    ASSERT_TRUE(m_grid->MergeCells(CGridRowCol(1, 0), CGridRowCol(2, 0)));
    ASSERT_TRUE(m_grid->MergeCells(CGridRowCol(5, 0), CGridRowCol(6, 0)));
    struct RangeCase {
        CGridCellRange range;
        CGridCellRange extended;
    };
    // The numbers are first row, first column, last row, last column. In the first case rows 2 to
    // 5 end inside header blocks on both sides and grow to 1 to 6, and so do the columns. In the
    // last case rows 3 and 4 stay, while column 4 pulls in its block up to 6.
    const RangeCase cases[] = {
        {{2, 2, 5, 5}, {1, 1, 6, 6}},
        {{1, 1, 4, 3}, {1, 1, 4, 3}},  // on the blocks' borders
        {{3, 4, 4, 4}, {3, 4, 4, 6}},
    };
    for (const RangeCase& c : cases) {
        CGridCellRange range = c.range;
        m_grid->ExtendToHeaderBlocks(range);
        EXPECT_EQ(range, c.extended);
    }
}

TEST_F(GridCellsExportTest, BlocksCrossingTheRangeAreCutAndShowTheirOwnCells)
{
    // Columns 1 to 3 hold one text and column 4 another, so the texts show what each side of the
    // cut displays.
    for (int col = 1; col <= 4; ++col)
        Write(2, col, col == 4 ? L"Art" : L"Maths");
    ASSERT_TRUE(m_grid->MergeCells(CGridRowCol(2, 1), CGridRowCol(2, 4)));
    ASSERT_TRUE(m_grid->MergeCells(CGridRowCol(4, 2), CGridRowCol(5, 3)));  // inside the range
    ASSERT_TRUE(m_grid->MergeCells(CGridRowCol(0, 2), CGridRowCol(0, 5)));  // over the headers
    m_grid->LayoutChangedBlocks(0, 0);

    // The range ends at column 3, so the block over columns 1 to 4 keeps 1 to 3 and column 4 is
    // left single, which Blocks does not list. With false the header block over columns 2 to 5
    // stays whole.
    m_grid->SplitBlocksAtRange(CGridCellRange(1, 1, 6, 3), false);
    EXPECT_EQ(Blocks(), (std::vector<CRect>{{2, 0, 5, 0}, {1, 2, 3, 2}, {2, 4, 3, 5}}));
    EXPECT_EQ(Texts(2, 1), std::vector<std::wstring>{L"Maths"});
    EXPECT_EQ(Texts(2, 4), std::vector<std::wstring>{L"Art"});
    // The split leaves no cells waiting for a later update.
    EXPECT_TRUE(m_grid->m_dirtyCells.IsEmpty());

    // With true the header block is cut at the same edge, into columns 2 to 3 and 4 to 5.
    m_grid->SplitBlocksAtRange(CGridCellRange(1, 1, 6, 3), true);
    EXPECT_EQ(Blocks(), (std::vector<CRect>{{2, 0, 3, 0}, {4, 0, 5, 0}, {1, 2, 3, 2}, {2, 4, 3, 5}}));

    const std::vector<CRect> before = Blocks();
    m_grid->SplitBlocksAtRange(CGridCellRange(1, 1, 6, 3), true);  // now on the borders
    EXPECT_EQ(Blocks(), before);
}

TEST_F(GridCellsExportTest, LinksComeOncePerBlockFromTheFirstSchemeOfABodySection)
{
    // Sections in the header row and the header column must give no links.
    Write(0, 2, L"http://header.example");
    Write(2, 0, L"http://header.example");
    // The link starts at the first scheme and runs to the end of the section, so the leading word
    // is dropped and the second address stays part of the same link.
    Write(1, 1, L"See http://a.example and http://b.example", CRect(10, 10, 60, 20));
    // The scheme is matched by case, so this section yields no link.
    Write(1, 2, L"HTTP://CAPITALS.EXAMPLE");
    Write(3, 3, L"http://block.example", CRect(30, 30, 50, 50));
    Write(4, 3, L"http://block.example", CRect(30, 30, 50, 50));
    ASSERT_TRUE(m_grid->MergeCells(CGridRowCol(3, 3), CGridRowCol(4, 3)));
    // Gives the block the content of its first cell by hand, without a layout pass. GetCell with
    // true is the block's cell and with false the one beneath it; were they one object, the list
    // would already be empty at GetHead.
    m_grid->GetCell(3, 3, true)->m_innerCells.RemoveAll();
    m_grid->GetCell(3, 3, true)->m_innerCells.AddTail(m_grid->GetCell(3, 3, false)->m_innerCells.GetHead());

    const auto collect = [&] {
        CList<CGridLink> links;
        m_grid->CollectLinks(links, L"page1.png");
        std::vector<std::pair<std::wstring, CRect>> found;
        for (POSITION pos = links.GetHeadPosition(); pos;) {
            const CGridLink& link = links.GetNext(pos);
            EXPECT_EQ(link.m_strSource, CString(L"page1.png"));
            found.emplace_back(static_cast<const wchar_t*>(link.m_strLink), link.m_rect);
        }
        return found;
    };
    using Links = std::vector<std::pair<std::wstring, CRect>>;
    EXPECT_EQ(collect(), (Links{{L"http://a.example and http://b.example", CRect(10, 10, 60, 20)},
                                {L"http://block.example", CRect(30, 30, 50, 50)}}));

    // Mirrored inside the painted area, as the exported image is.
    m_grid->m_paintedArea = CRect(1, 1, 200, 100);
    g_bRightToLeft = true;
    // x becomes 200 - x and the sides change places: 10 to 60 turns into 140 to 190, and 30 to 50
    // into 150 to 170. Top and bottom stay.
    const Links mirrored = collect();
    g_bRightToLeft = false;
    EXPECT_EQ(mirrored, (Links{{L"http://a.example and http://b.example", CRect(140, 10, 190, 20)},
                               {L"http://block.example", CRect(150, 30, 170, 50)}}));
}

// A grid mirrored for a right-to-left language drawn into a mirrored image, as the website export
// draws it: the link's rectangle holds the drawn text.
TEST(GridCellsExport, ARightToLeftLinkLiesWhereTheMirroredImageShowsIt)
{
    constexpr int kWidth = 240;
    constexpr int kHeight = 80;
    CWnd parent;
    parent.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr);
    auto* grid = new CGridCells;
    grid->AddRef(false);
    grid->SetDefaultCellSize(9, 9);
    grid->SetRowCount(2);
    grid->SetColCount(3);
    grid->SetFixedRowCount(1);
    grid->SetFixedColCount(1);
    grid->SetColWidth(1, 159);
    grid->SetRowHeight(1, 49);
    grid->SetRowUnits(1, 0, 10);
    grid->Create(CRect(0, 0, kWidth, kHeight), &parent, 7, WS_CHILD | WS_VISIBLE);
    // The window and the canvas below are both mirrored. g_bRightToLeft belongs to the same state
    // and must be on for the drawing and the collecting alike.
    grid->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    CGridInnerTextCell inner;
    inner.m_span = CRect(1, 0, 2, 10);
    // White, so that the search for dark pixels finds the text and not the cell's fill.
    inner.m_bkColors.SetSingle(CDataColor(RGB(255, 255, 255)));
    inner.m_blocks[0].AppendFormattedTextSection(TextSection(L"http://a.example"));
    PutInnerCell(*grid, 1, 1, inner);

    g_bRightToLeft = true;
    FrameworkCanvas image(kWidth, kHeight);
    image.dc.SetLayout(LAYOUT_RTL);
    // Has to come before CollectLinks: the test writes no drawnRect itself, so the link's
    // rectangle depends on this drawing.
    grid->DrawGrid(&image.dc, CGridCellRange(), CRect(0, 0, kWidth, kHeight), false, false);
    CList<CGridLink> links;
    grid->CollectLinks(links, L"image.png");
    // Reset before the assertions, since a failing ASSERT leaves the test at once and the flag
    // would stay on for the tests after it.
    g_bRightToLeft = false;

    // The dark pixels of the text, below the header row; the grid's lines are lighter.
    CRect ink(kWidth, kHeight, 0, 0);
    const std::vector<std::uint32_t> pixels = image.Pixels();
    // The ink rectangle starts inside out, so the first dark pixel sets it, and without a dark
    // pixel it stays empty and fails the check below.
    for (int y = grid->GetRowTop(1); y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t pixel = pixels[static_cast<std::size_t>(y * kWidth + x)];
            // All three colour channels must be below 60. One is added to x and y because the
            // right and bottom of a rectangle lie just outside it.
            if (((pixel >> 16) & 0xFF) < 60 && ((pixel >> 8) & 0xFF) < 60 && (pixel & 0xFF) < 60)
                ink = CRect(std::min<int>(ink.left, x), std::min<int>(ink.top, y), std::max<int>(ink.right, x + 1),
                            std::max<int>(ink.bottom, y + 1));
        }
    }
    ASSERT_EQ(links.GetCount(), 1);
    const CRect link = links.GetHead().m_rect;
    ASSERT_FALSE(ink.IsRectEmpty());
    EXPECT_TRUE(CRect().IntersectRect(&link, &ink));
    CRect both;
    // The union equals the link's rectangle only if the ink lies wholly inside it.
    both.UnionRect(&link, &ink);
    EXPECT_EQ(both, link) << ink.left << " " << ink.right << " in " << link.left << " " << link.right;
    EXPECT_GT(ink.right, kWidth - 20) << "the text starts at the right, where the mirrored body starts";
    grid->DestroyWindow();
    grid->Release(false);
    parent.DestroyWindow();
}

}  // namespace
