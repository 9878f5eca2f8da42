// Times the cell grid painting a timetable-shaped window headless: a header row and column, 40 body
// columns of 60 pixels (5 days of 8 periods, each day a merged header block) and 50 body rows of 36, of
// which 25 are in view in 2,480 x 940 pixels, so that a frame paints 1,000 body cells. Each cell is a
// fill and three texts of the UI font drawn with DrawTextW. Timed, best of five: a full repaint, a
// scroll by one row and by a page, one cell invalidated, and the selection moved to the neighbouring
// cell, each with its repaint; beside a bare cairo fill of the cells with one copy (the floor of any
// frame) and the same fills and texts drawn straight into a memory context with one copy (the drawing
// layer without the grid). Left to right and in a mirrored window. Used by tools/bench-grid.

#include "graphics/GrfxFont.h"
#include "grid/cell/GridBase.h"
#include "platform/gdi/Blits.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tools/BenchSeconds.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kDays = 5;
constexpr int kPeriods = 8;
constexpr int kColumns = kDays * kPeriods;
constexpr int kRows = 50;
constexpr int kShownRows = 25;
constexpr int kCellWidth = 60;
constexpr int kCellHeight = 36;
constexpr int kHeaderWidth = 80;
constexpr int kHeaderHeight = 40;
constexpr int kWidth = kHeaderWidth + kColumns * kCellWidth;
constexpr int kHeight = kHeaderHeight + kShownRows * kCellHeight;
constexpr int kRuns = 5;
constexpr const wchar_t* kTexts[] = {L"Mathematics", L"R. Lindqvist", L"Room 204"};

COLORREF CellColour(int row, int col)
{
    return RGB(200 + col % 50, 230 - row % 30, 240);
}

// A cell as the timetable's will be: its fill and three lines of text.
void DrawBenchCell(CDC* dc, int row, int col, const CRect& rect)
{
    dc->FillSolidRect(&rect, CellColour(row, col));
    CRect line(rect.left + 2, rect.top + 1, rect.right - 2, rect.top + 12);
    for (const wchar_t* text : kTexts) {
        ::DrawTextW(dc->GetSafeHdc(), text, -1, &line, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        line.OffsetRect(0, 11);
    }
}

class CBenchGrid : public CGridBase {
public:
    CBenchGrid()
    {
        SetDefaultCellSize(kCellWidth - 1, kCellHeight - 1);
        SetColCount(kColumns + 1);
        SetRowCount(kRows + 1);
        SetFixedRowCount(1);
        SetFixedColCount(1);
        SetColWidth(0, kHeaderWidth - 1);
        SetRowHeight(0, kHeaderHeight - 1);
        for (int day = 0; day < kDays; ++day)
            MergeCells(CGridRowCol(0, 1 + day * kPeriods), CGridRowCol(0, (day + 1) * kPeriods));
    }
    void AttachBars() { m_scrollBars.Attach(this, CCtrlScrollBars::kBoth, false); }
    void DetachBars() { m_scrollBars.Detach(); }

    DWORD GetCellFlags(int /*row*/, int /*col*/) const override { return 0; }
    bool HasUnalignedInnerCells(const CGridCellRange& /*range*/, bool /*rows*/, bool /*cols*/) override { return false; }
    bool HasClippedContent(const CGridCellRange& /*range*/, bool /*width*/, bool /*height*/) override { return false; }

protected:
    void DrawCell(int row, int col, CDC* dc, int x, int y) override
    {
        const CSize size = GetCellSize(row, col, false);
        CFont* previous = dc->SelectObject(&GetUIFont(false)->screenFont);
        DrawBenchCell(dc, row, col, CRect(CPoint(x, y), size - CSize(1, 1)));
        dc->SelectObject(previous);
    }
};

double BestOf(const std::function<void()>& work)
{
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run)
        best = std::min(best, SecondsOf(work));
    return best;
}

// One rectangle filled per cell into an image of the window's size, copied once.
double CairoFloor()
{
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cells = cairo_create(frame);
    cairo_t* copy = cairo_create(target);
    const double seconds = BestOf([&] {
        for (int row = 0; row < kShownRows; ++row) {
            for (int col = 0; col < kColumns; ++col) {
                cairo_set_source_rgb(cells, (200 + col % 50) / 255.0, (230 - row % 30) / 255.0, 240 / 255.0);
                cairo_rectangle(cells, kHeaderWidth + col * kCellWidth, kHeaderHeight + row * kCellHeight,
                                kCellWidth - 1, kCellHeight - 1);
                cairo_fill(cells);
            }
        }
        cairo_surface_flush(frame);
        cairo_set_source_surface(copy, frame, 0, 0);
        cairo_paint(copy);
        cairo_surface_flush(target);
    });
    cairo_destroy(copy);
    cairo_destroy(cells);
    cairo_surface_destroy(target);
    cairo_surface_destroy(frame);
    return seconds;
}

// The cells' fills and texts straight into a memory context, copied once into the window.
double Straight(CWnd& window)
{
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
    CBitmap* const previousBitmap = memory.SelectObject(&bitmap);
    CFont* const previousFont = memory.SelectObject(&GetUIFont(false)->screenFont);
    memory.SetBkMode(TRANSPARENT);
    const double seconds = BestOf([&] {
        for (int row = 0; row < kShownRows; ++row) {
            for (int col = 0; col < kColumns; ++col) {
                const CPoint corner(kHeaderWidth + col * kCellWidth, kHeaderHeight + row * kCellHeight);
                DrawBenchCell(&memory, row, col, CRect(corner, CSize(kCellWidth - 1, kCellHeight - 1)));
            }
        }
        const HDC windowDc = ::GetDC(window.GetSafeHwnd());
        ::BitBlt(windowDc, 0, 0, kWidth, kHeight, memory.GetSafeHdc(), 0, 0, SRCCOPY);
        ::ReleaseDC(window.GetSafeHwnd(), windowDc);
    });
    memory.SelectObject(previousFont);
    memory.SelectObject(previousBitmap);
    return seconds;
}

void Print(const char* what, double seconds)
{
    std::printf("  %-34s %7.2f ms  %7.1f frames a second\n", what, seconds * 1e3, 1.0 / seconds);
}

void TimeGrid(const char* name, bool mirrored, double floor)
{
    CWnd parent;
    parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth + 80, kHeight + 40, nullptr, nullptr);
    CBenchGrid grid;
    // Beside its vertical bar the grid shows the 1,000 cells.
    grid.Create(CRect(0, 0, kWidth + ::GetSystemMetrics(SM_CXVSCROLL), kHeight), &parent, 1, WS_CHILD | WS_VISIBLE);
    if (mirrored)
        grid.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    grid.AttachBars();
    grid.UpdateScrollBars();
    grid.UpdateWindow();

    std::printf("%s:\n", name);
    const double full = BestOf([&] {
        grid.Invalidate();
        grid.UpdateWindow();
    });
    Print("(a) full repaint", full);
    int step = 0;
    Print("(b) scroll by one row", BestOf([&] { grid.OnVScroll(step++ % 2 ? SB_LINEUP : SB_LINEDOWN, 0, nullptr); }));
    Print("(c) scroll by a page", BestOf([&] { grid.OnVScroll(step++ % 2 ? SB_PAGEUP : SB_PAGEDOWN, 0, nullptr); }));
    grid.SetScrollPositions(0, 0);
    grid.UpdateWindow();
    Print("(d) one cell invalidated", BestOf([&] {
        grid.InvalidateRange(CGridCellRange(5, 5, 5, 5));
        grid.UpdateWindow();
    }));
    Print("(e) selection to the next cell", BestOf([&] {
        const int col = 5 + step++ % 2;
        grid.SelectRange(CGridCellRange(5, col, 5, col, true), true, 0, nullptr);
        grid.UpdateWindow();
    }));
    const double straight = Straight(grid);
    Print("straight fills and texts, one copy", straight);
    Print("cairo fills, one copy", floor);
    std::printf("  the grid's own share of (a): %.2f ms\n", (full - straight) * 1e3);
    grid.DetachBars();
    grid.DestroyWindow();
    parent.DestroyWindow();
}

}  // namespace

int main()
{
    std::printf("The cell grid painting %d body cells in view (%d x %d pixels), best of %d:\n", kColumns * kShownRows,
                kWidth, kHeight, kRuns);
    const double floor = CairoFloor();
    TimeGrid("left to right", false, floor);
    TimeGrid("right to left", true, floor);
    return 0;
}
