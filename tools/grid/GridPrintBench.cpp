// Times, headless, what print and export ask of a page of the cell grid: 30 body rows and 12 columns
// whose cells show a lesson's text, every tenth with a link. Best of five: the rows and the columns
// fitted to their content without a target, a search of the page's height, the links collected, 20
// arrows with their shadows drawn over the grid, and 50 thumbnails of 4 arrows each. Used by
// tools/bench-grid.

#include "graphics/GrfxDC.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxFormattedText.h"
#include "platform/mfc/DC.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tools/grid/BenchCellsGrid.h"

#include <cstdio>
#include <deque>

namespace {

constexpr int kColumns = 12;
constexpr int kRows = 30;
constexpr int kCellWidth = 60;
constexpr int kCellHeight = 24;
constexpr int kArrows = 20;
constexpr int kThumbnails = 50;

// Makes m_arrows public, since main appends arrows to the grid's list and draws them directly,
// without the rest of the grid.
class CPrintGrid : public CBenchCellsGrid {
public:
    using CBenchCellsGrid::CBenchCellsGrid;
    using CBenchCellsGrid::m_arrows;
};

void Print(const char* what, double seconds)
{
    std::printf("  %-52s %8.2f ms\n", what, seconds * 1e3);
}

// Gives each of the 360 cells one inner cell that spans just that cell, with a lesson and one
// section of text; the font is looked up once and shared.
void Fill(CPrintGrid& grid)
{
    CGrfxFont* font = GetGrfxFont(80, L"DejaVu Sans", false, false, false, false, 0);
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 1; col <= kColumns; ++col) {
            auto* cell = new CGridTextCell;
            CGridInnerTextCell inner;
            inner.m_span = CBenchCellsGrid::CellSpan(row, col);
            // A lesson of its own, so that no two cells merge.
            CSchedCell lesson;
            // As col runs from 1 to kColumns, row * kColumns + col differs for every cell: row 1,
            // column 12 gives 24 and row 2, column 1 gives 25. Lessons start 100 apart and last
            // 50, so no two times touch.
            const int start = 100 * (row * kColumns + col);
            lesson.m_time = CSchedTime(CDataObj(), start, start + 50);
            inner.m_cells.AddCell(lesson);
            // The numbers run from 13 to 372, so 36 cells get the link text, the first at row 1,
            // column 8 (12 + 8 = 20).
            const bool link = (row * kColumns + col) % 10 == 0;
            inner.m_blocks[0].AppendFormattedTextSection(CGrfxFormattedTextSection(
                link ? L"http://example.org/7b" : L"Maths 7b", font, CDataColor(RGB(0, 0, 0)), 1, 0,
                CDataColor(CGrfxFormattedTextSection::kNoBackground), 0, true, false, false, false));
            cell->m_innerCells.AddTail(inner);
            grid.SetCell(row, col, cell);
        }
    }
}

CGridArrow ArrowBetween(int fromRow, int fromCol, int toRow, int toCol)
{
    return CGridArrow(CGridCellRange(fromRow, fromCol), CGridCellRange(toRow, toCol), CDataColorsList(),
                      CDataColorsList(), false);
}

}  // namespace

int main()
{
    // 40 + 12 * 60 by 40 + 30 * 24, a page of 760 by 760 pixels; the parent window is 20 larger
    // each way.
    const CRect page(0, 0, 40 + kColumns * kCellWidth, 40 + kRows * kCellHeight);
    CWnd parent;
    parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, page.right + 20, page.bottom + 20, nullptr, nullptr);
    auto* grid = new CPrintGrid(kRows, kColumns, CSize(kCellWidth, kCellHeight));
    // Held from before Create until Release after DestroyWindow, so the pointer stays usable for
    // the window's whole life.
    grid->AddRef(false);
    grid->Create(page, &parent, 1, WS_CHILD | WS_VISIBLE);
    Fill(*grid);
    grid->UpdateDirtyCells();
    CDC dc;
    // No bitmap is ever selected into this memory DC, so it serves for measuring and leaves no
    // picture of the page.
    dc.CreateCompatibleDC(nullptr);
    const CGridCellRange body(1, 1, kRows, kColumns);

    std::printf("A page of the cell grid, %d x %d cells, best of %d:\n", kRows, kColumns, 5);
    // Used by both fits. Body rows and columns count from 1, so the array gets one entry more than
    // there are rows (31) or columns (13).
    CUIntArray sizes;
    int rowsTotal = 0;
    int colsTotal = 0;
    Print("the rows fitted to their content", BestOfRuns([&] { sizes.SetSize(kRows + 1); },
              [&] { rowsTotal = grid->FitRowsToContent(body, CRect(0, 0, 0, -1), &dc, &sizes); }));
    Print("the columns fitted to their content", BestOfRuns([&] { sizes.SetSize(kColumns + 1); },
              [&] { colsTotal = grid->FitColumnsToContent(body, CRect(-1, 0, -1, 0), &dc, &sizes); }));
    // Each run overwrites the totals, so these are the last run's.
    std::printf("  (%d x %d pixels)\n", colsTotal, rowsTotal);
    int height = 0;
    Print("the page's height searched", BestOfRuns([] {},
              [&] { height = grid->SearchFitHeight(body, page, &dc); }));
    std::printf("  (found %d pixels)\n", height);

    // Laid out and drawn once outside the clock, ahead of the links' collection.
    grid->RecalcLayout(body, page, nullptr, false, false, false);
    grid->DrawGrid(&dc, body, page, false, false);
    CList<CGridLink> links;
    // The list is emptied ahead of each run, so the count printed is one run's and not a sum over
    // the runs.
    Print("the links collected", BestOfRuns([&] { links.RemoveAll(); },
              [&] { grid->CollectLinks(links, L"page.png"); }));
    std::printf("  (%d links)\n", static_cast<int>(links.GetCount()));

    // Arrow 0 goes from (1, 1) to (30, 12) and arrow 19 from (20, 8) to (11, 11): from arrow 15 on
    // they point upwards, and all ends stay inside the body.
    for (int arrow = 0; arrow < kArrows; ++arrow)
        grid->m_arrows.m_arrows.AddTail(ArrowBetween(1 + arrow, 1 + arrow % kColumns, kRows - arrow, kColumns - arrow % 6));
    {
        // The block ends the life of the window's DC before DestroyWindow takes the window away.
        CClientDC window(grid);
        CGrfxDC grfx(grid->GetSafeHwnd(), false, &window, page, 0);
        Print("20 arrows with shadows drawn", BestOfRuns([] {}, [&] { grid->m_arrows.Draw(grfx, true, CRect()); }));

        // A deque grows at its end without moving the elements it already holds.
        std::deque<CGridArrows> thumbnails;
        for (int thumbnail = 0; thumbnail < kThumbnails; ++thumbnail) {
            CGridArrows& arrows = thumbnails.emplace_back(nullptr);
            arrows = grid->m_arrows;
            // Cleared after the assignment, so that it is null whatever the assignment brought
            // along.
            arrows.m_pGrid = nullptr;
            // Drops arrows from the end, which leaves the first four of the twenty.
            while (arrows.m_arrows.GetCount() > 4)
                arrows.m_arrows.RemoveTail();
        }
        Print("50 thumbnails of 4 arrows drawn", BestOfRuns([] {}, [&] {
                  // Five to a row in steps of 80 by 60, with 8 pixels between them. The last,
                  // number 49, starts at (320, 540) and ends at (392, 592), still on the page.
                  for (int thumbnail = 0; thumbnail < kThumbnails; ++thumbnail)
                      thumbnails[static_cast<std::size_t>(thumbnail)].DrawThumbnail(
                          grfx, CRect(CPoint(thumbnail % 5 * 80, thumbnail / 5 * 60), CSize(72, 52)));
              }));
    }
    grid->DestroyWindow();
    grid->Release(false);
    parent.DestroyWindow();
    return 0;
}
