// Times the cell grid's pointer headless on a timetable-shaped grid: 40 body columns (5 days of 8
// groups) and 30 body rows (periods of ten units down the rows), every cell showing a lesson of its own. Timed,
// best of five: a mouse move across 100 cells with the hover update, which repaints the lessons it
// lights and darkens at once; a left press on a lesson with an owner that adds its day's four other periods to the
// selection, before the repaint; and 20 lessons of three periods placed over 60 cells with their
// selection. Used by tools/bench-grid.

#include "grid/cell/GridOwner.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tools/grid/BenchCellsGrid.h"

#include <cstdio>

namespace {

constexpr int kDays = 5;
constexpr int kPeriods = 8;
constexpr int kColumns = kDays * kPeriods;
constexpr int kRows = 30;
constexpr int kCellWidth = 40;
constexpr int kCellHeight = 24;
constexpr int kMoves = 100;
constexpr int kPlaced = 20;

CSchedCell LessonAt(int row, int col)
{
    CSchedCell lesson;
    lesson.m_time = CSchedTime(CDataObj(), 480 + 60 * col, 480 + 60 * col + 45 + row);
    return lesson;
}

// Keeps the cells apart, and adds the other periods of the pressed lesson's day to a press.
class CBenchOwner : public CGridOwner {
public:
    void OnExtendSelection(CGridBase* /*grid*/, CGridCellRanges* selection) override
    {
        const CGridCellRange pressed = selection->GetFirst();
        const int day = (pressed.GetFirstCol() - 1) / kPeriods;
        for (int period = 1; period <= 4; ++period) {
            const int col = 1 + day * kPeriods + (pressed.GetFirstCol() - 1 + period) % kPeriods;
            selection->AddRange(CGridCellRange(CGridCellIndices(pressed.GetFirstRow(), col, 0)));
        }
    }
};

void Print(const char* what, double seconds)
{
    std::printf("  %-44s %8.1f us\n", what, seconds * 1e6);
}

LPARAM CellPoint(CGridCells& grid, int row, int col)
{
    const CPoint centre = grid.GetRangeRect(CGridCellRange(row, col), false).CenterPoint();
    return MAKELPARAM(centre.x, centre.y);
}

}  // namespace

int main()
{
    CWnd parent;
    parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 80 + kColumns * kCellWidth,
                    40 + kRows * kCellHeight, nullptr, nullptr);
    auto* grid = new CBenchCellsGrid(kRows, kColumns, CSize(kCellWidth, kCellHeight));
    for (int row = 1; row <= kRows; ++row)
        for (int col = 1; col <= kColumns; ++col)
            grid->Show(row, col, LessonAt(row, col));
    grid->AddRef(false);
    CBenchOwner owner;
    grid->SetGridOwner(&owner);
    grid->Create(CRect(0, 0, kColumns * kCellWidth + 40, kRows * kCellHeight + 24), &parent, 1, WS_CHILD | WS_VISIBLE);
    grid->UpdateWindow();

    std::printf("The cell grid's pointer over %d x %d lessons, best of %d:\n", kRows, kColumns, 5);
    int pass = 0;
    const double moves = BestOfRuns([] {}, [&] {
        for (int move = 0; move < kMoves; ++move)
            grid->SendMessage(WM_MOUSEMOVE, 0, CellPoint(*grid, 1 + (move + pass) % kRows, 1 + move % kColumns));
        ++pass;
    });
    ::ValidateRect(grid->m_hWnd, nullptr);
    Print("a mouse move with the hover and its repaint", moves / kMoves);
    Print("a left press adding four periods (no repaint)", BestOfRuns([] {}, [&] {
              grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(*grid, 5, 3 + pass++ % 4));
          }));
    grid->SendMessage(WM_LBUTTONUP, 0, CellPoint(*grid, 5, 3));
    ::ValidateRect(grid->m_hWnd, nullptr);

    // Lessons of three periods, each over three cells of one column.
    CGridCells::CInnerCells lessons;
    for (int lesson = 0; lesson < kPlaced; ++lesson) {
        const int col = 1 + 2 * lesson;
        CGridInnerTextCell inner;
        inner.m_span = CRect(col, 0, col + 1, 30);
        inner.m_cells.AddCell(LessonAt(100 + lesson, col));
        lessons.AddTail(inner);
    }
    const double placing = BestOfRuns(
        [&] {
            for (int row = 1; row <= 3; ++row)
                for (int col = 1; col <= kColumns; ++col)
                    grid->Show(row, col, LessonAt(row, col));
            grid->UpdateDirtyCells();
        },
        [&] { grid->PlaceInnerCells(CGridCellRange(), lessons, nullptr, true, CGridCellRange()); });
    Print("20 lessons placed over 60 cells, selected", placing);
    std::printf("  (%d ranges selected)\n", static_cast<int>(grid->GetSelection().GetCount()));
    grid->DestroyWindow();
    parent.DestroyWindow();
    grid->Release(false);
    return 0;
}
