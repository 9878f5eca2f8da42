// Times the cell-object grid painting the window of tools/grid/GridPaintBench.cpp headless: a header
// column, two header rows (the days as merged blocks of 8 periods, then the periods), 40 body columns of
// 60 pixels and 50 body rows of 36, of which 25 are in view, so that a frame paints 1,000 body cells.
// Each body cell is one inner text cell of three blocks (a subject at the top left in the bold UI font,
// a teacher in the centre, a room at the bottom right: the bench subclass's texts); every fourth column
// shows each lesson over two rows, which merge into a block; each body column has a state bar. Timed,
// best of five, left to right and mirrored: (a) a full repaint; (b) a scroll by one row (a wheel
// notch); (c) a hover change (the hot inner cell moves to its neighbour); (d) a zoom notch with its
// layout; (e) a window resize; and the bytes and blocks allocated per inner text cell. The bench
// subclass and the bare cairo fill of the same area are timed by GridPaintBench in the same run of
// tools/bench-grid.

#include "graphics/GrfxFont.h"
#include "graphics/GrfxFormattedTextSection.h"
#include "grid/cell/GridOwner.h"
#include "grid/cells/GridCells.h"
#include "platform/mfc/DC.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/CountingNew.h"
#include "tools/BenchSeconds.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kDays = 5;
constexpr int kPeriods = 8;
constexpr int kColumns = kDays * kPeriods;
constexpr int kRows = 50;
constexpr int kShownRows = 25;
constexpr int kCellWidth = 60;
constexpr int kCellHeight = 36;
constexpr int kHeaderWidth = 80;
constexpr int kHeaderRowHeight = 20;
constexpr int kHeaderRows = 2;
constexpr int kWidth = kHeaderWidth + kColumns * kCellWidth;
constexpr int kHeight = kHeaderRows * kHeaderRowHeight + kShownRows * kCellHeight;
constexpr int kRuns = 5;
constexpr int kStateKind = 1;
constexpr short kWheelNotch = 120;
constexpr UINT kTopLeft = 0;
constexpr UINT kTopCentre = 1;
constexpr UINT kCentre = 5;
constexpr UINT kBottomRight = 10;
constexpr const wchar_t* kDayNames[] = {L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday"};

CGrfxFormattedTextSection Section(const CString& text, bool bold)
{
    return CGrfxFormattedTextSection(text, GetUIFont(bold), CDataColor(RGB(20, 20, 20)), 1, 0,
                                     CDataColor(CGrfxFormattedTextSection::kNoBackground), 0, true, false, true,
                                     false);
}

CGridInnerTextCell HeaderItem(const CString& text)
{
    CGridInnerTextCell inner;
    inner.m_bkColors = CDataColors(CDataColor(RGB(235, 235, 235)));
    inner.m_blocks[inner.FindBlock(kTopCentre)].AppendFormattedTextSection(Section(text, false));
    return inner;
}

bool IsPaired(int col)
{
    return col % 4 == 1;
}

// Each lesson its own time; in every fourth column two rows show one lesson.
CSchedCell LessonAt(int row, int col)
{
    const int lesson = IsPaired(col) ? row / 2 : row;
    CSchedCell cell;
    cell.m_time = CSchedTime(CDataObj(), 10000 * col + 100 * lesson, 10000 * col + 100 * lesson + 50);
    return cell;
}

// The two halves of a lesson over two rows join into one inner cell of the block.
class CJoiningOwner : public CGridOwner {
public:
    bool CanJoinCells(CGridBase*, CGridRowCol, CGridRowCol) override { return true; }
    bool OnJoinInnerCells(CGridBase*, CGridInnerTextCell*, CGridInnerTextCell*, CGridInnerTextCell*) override
    {
        return true;
    }
};

class CBenchCells : public CGridCells {
public:
    explicit CBenchCells(CGridOwner* owner)
    {
        SetGridOwner(owner);
        SetDefaultCellSize(kCellWidth - 1, kCellHeight - 1);
        SetColCount(kColumns + 1);
        SetRowCount(kRows + kHeaderRows);
        SetFixedRowCount(kHeaderRows);
        SetFixedColCount(1);
        SetColWidth(0, kHeaderWidth - 1);
        for (int row = 0; row < kHeaderRows; ++row)
            SetRowHeight(row, kHeaderRowHeight - 1);
        SetCellMargins(CRect(2, 1, 2, 1), CRect(1, 1, 1, 1));
        for (int row = kHeaderRows; row < m_nRows; ++row)
            SetRowUnits(row, 10 * (row - kHeaderRows), 10 * (row - kHeaderRows + 1));
        EnableUnitsStateKind(kStateKind, true, true);
        for (int col = 1; col <= kColumns; ++col)
            AddColUnitsState(col, kStateKind, col, 0, col + 1, 10 * kRows, RGB(80, 160, 80), RGB(40, 100, 40));
        FillHeaders();
        FillBody();
        UpdateDirtyCells();
    }
    void AttachBars() { m_scrollBars.Attach(this, CCtrlScrollBars::kBoth, false); }
    void DetachBars() { m_scrollBars.Detach(); }
    int Blocks() const { return static_cast<int>(m_mergedList.GetCount()); }
    // One inner text cell of three blocks over the cell's units.
    static CGridInnerTextCell Lesson(int row, int col)
    {
        CGridInnerTextCell inner;
        inner.m_bkColors = CDataColors(CDataColor(RGB(200 + col % 50, 230 - row % 30, 240)));
        inner.m_blocks[inner.FindBlock(kTopLeft)].AppendFormattedTextSection(Section(L"Mathematics", true));
        inner.m_blocks[inner.FindBlock(kCentre)].AppendFormattedTextSection(Section(L"R. Lindqvist", false));
        inner.m_blocks[inner.FindBlock(kBottomRight)].AppendFormattedTextSection(Section(L"Room 204", false));
        inner.m_span = CRect(col, 10 * (row - kHeaderRows), col + 1, 10 * (row - kHeaderRows + 1));
        inner.m_cells.AddCell(LessonAt(row, col));
        return inner;
    }

private:
    void FillHeaders()
    {
        for (int day = 0; day < kDays; ++day) {
            const int first = 1 + day * kPeriods;
            MergeCells(CGridRowCol(0, first), CGridRowCol(0, first + kPeriods - 1));
            GetCell(0, first, true)->m_innerCells.AddTail(HeaderItem(kDayNames[day]));
            for (int period = 0; period < kPeriods; ++period) {
                CString number;
                number.Format(L"%d", period + 1);
                Put(1, first + period, HeaderItem(number));
            }
        }
        for (int row = kHeaderRows; row < m_nRows; ++row) {
            CString name;
            name.Format(L"Class %d", row - kHeaderRows + 1);
            Put(row, 0, HeaderItem(name));
        }
    }
    void FillBody()
    {
        for (int row = kHeaderRows; row < m_nRows; ++row)
            for (int col = 1; col <= kColumns; ++col)
                Put(row, col, Lesson(row, col));
    }
    void Put(int row, int col, const CGridInnerTextCell& inner)
    {
        auto* cell = new CGridTextCell;
        cell->m_innerCells.AddTail(inner);
        SetCell(row, col, cell);
    }
};

double BestOf(const std::function<void()>& work)
{
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run)
        best = std::min(best, SecondsOf(work));
    return best;
}

void Print(const char* what, double seconds)
{
    std::printf("  %-34s %7.2f ms  %7.1f frames a second\n", what, seconds * 1e3, 1.0 / seconds);
}

// What a body of inner text cells costs the heap, per inner cell.
void PrintMemory()
{
    const std::size_t bytesBefore = mallinfo2().uordblks;
    const long blocksBefore = test::ThreadAllocations();
    std::vector<CGridTextCell> cells(static_cast<size_t>(kColumns * kShownRows));
    for (int k = 0; k < kColumns * kShownRows; ++k)
        cells[static_cast<size_t>(k)].m_innerCells.AddTail(CBenchCells::Lesson(kHeaderRows + k / kColumns, 1 + k % kColumns));
    const double count = kColumns * kShownRows;
    std::printf("  an inner text cell of three one-section blocks: %.0f bytes in %.1f blocks\n",
                static_cast<double>(mallinfo2().uordblks - bytesBefore) / count,
                static_cast<double>(test::ThreadAllocations() - blocksBefore) / count);
}

void TimeGrid(const char* name, bool mirrored)
{
    CWnd parent;
    parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth + 40, kHeight + 40, nullptr, nullptr);
    CJoiningOwner owner;
    auto* grid = new CBenchCells(&owner);
    grid->AddRef(false);
    grid->Create(CRect(0, 0, kWidth, kHeight), &parent, 1, WS_CHILD | WS_VISIBLE);
    if (mirrored)
        grid->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    grid->AttachBars();
    grid->UpdateScrollBars();
    grid->UpdateWindow();

    std::printf("%s, %d merged body blocks:\n", name, grid->Blocks() - kDays);
    Print("(a) full repaint", BestOf([&] {
              grid->Invalidate();
              grid->UpdateWindow();
          }));
    int step = 0;
    Print("(b) scroll by one row (a wheel notch)", BestOf([&] {
              const short delta = step++ % 2 ? kWheelNotch : -kWheelNotch;
              grid->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
              grid->UpdateWindow();
          }));
    grid->SetScrollPositions(0, 0);
    grid->UpdateWindow();
    const CPoint neighbours[] = {grid->GetRangeRect(CGridCellRange(5, 6), false).CenterPoint(),
                                 grid->GetRangeRect(CGridCellRange(5, 7), false).CenterPoint()};
    Print("(c) hover to the neighbouring cell", BestOf([&] {
              const CPoint at = neighbours[step++ % 2];
              grid->UpdateHover(at.x, at.y);
              grid->UpdateWindow();
          }));
    Print("(d) zoom notch", BestOf([&] {
              grid->Zoom(step++ % 2 ? -1 : 1);
              grid->UpdateWindow();
          }));
    Print("(e) window resize", BestOf([&] {
              CRect window;
              grid->GetWindowRect(&window);
              const int less = window.Width() == kWidth ? 40 : 0;
              grid->SetWindowPos(nullptr, 0, 0, kWidth - less, kHeight - less, SWP_NOMOVE | SWP_NOZORDER);
              grid->UpdateWindow();
          }));
    grid->DetachBars();
    grid->DestroyWindow();
    grid->Release(false);
    parent.DestroyWindow();
}

}  // namespace

int main()
{
    std::printf("The cell-object grid painting %d body cells in view (%d x %d pixels), best of %d:\n",
                kColumns * kShownRows, kWidth, kHeight, kRuns);
    PrintMemory();
    TimeGrid("left to right", false);
    TimeGrid("right to left", true);
    return 0;
}
