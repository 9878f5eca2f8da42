// Times the cell grid bringing its cells up to date, dragging lessons and stepping a range handle,
// headless, on a timetable-shaped grid: 40 body columns and 50 body rows of periods (ten units down
// each row), every column filled with lessons over 2, 3 and 4 periods in turn, so that about 660
// blocks form. Timed, best of five: the full refill brought up to date with the extended passes off
// and on; one lesson changed (three cells dirty) brought up to date; a drag of three lessons over 20
// positions, each with its repaint, with an owner placing them; and 20 steps of a held arrow, each with
// its repaint. Used by tools/bench-grid.

#include "grid/cell/GridOwner.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tools/grid/BenchCellsGrid.h"

#include <cstdio>

namespace {

constexpr int kColumns = 40;
constexpr int kRows = 50;
constexpr int kCellWidth = 40;
constexpr int kCellHeight = 16;
constexpr int kSteps = 20;
constexpr int kExtendedPasses = 8;

// Lesson n of a column: its own time, which no other lesson's meets.
CSchedCell LessonOf(int col, int n)
{
    CSchedCell lesson;
    lesson.m_time = CSchedTime(CDataObj(), 10000 * col + 100 * n, 10000 * col + 100 * n + 50);
    return lesson;
}

// Places dragged lessons at the units position, a column one unit wide and ten units a row.
class CDropOwner : public CGridOwner {
public:
    bool CanJoinCells(CGridBase*, CGridRowCol, CGridRowCol) override { return true; }
    bool OnJoinInnerCells(CGridBase*, CGridInnerTextCell*, CGridInnerTextCell*, CGridInnerTextCell*) override
    {
        return true;
    }
    bool GetDropCells(CGridBase*, int x, int y, CList<CGridInnerTextCell>& cells) override
    {
        int row = 0;
        for (POSITION pos = dragged->GetHeadPosition(); pos; ++row) {
            CGridInnerTextCell placed(dragged->GetNext(pos));
            placed.m_span = CRect(x, y / 10 * 10 + 10 * row, x + 1, y / 10 * 10 + 10 * row + 10);
            cells.AddTail(placed);
        }
        return true;
    }
    const CGridCells::CInnerCells* dragged = nullptr;
};

// Every body cell stored anew, each column with lessons over 2, 3 and 4 periods in turn; the number
// of lessons.
int Refill(CBenchCellsGrid& grid)
{
    int lessons = 0;
    for (int col = 1; col <= kColumns; ++col) {
        for (int row = 1, n = 0; row <= kRows; ++n, ++lessons) {
            const int periods = 2 + (n + col) % 3;
            for (int period = 0; period < periods && row <= kRows; ++period, ++row)
                grid.Show(row, col, LessonOf(col, n));
        }
    }
    return lessons;
}

void Print(const char* what, double seconds)
{
    std::printf("  %-52s %8.2f ms\n", what, seconds * 1e3);
}

DWORD g_now = 0;
DWORD Ticking()
{
    return g_now += 100;
}

}  // namespace

int main()
{
    CWnd parent;
    parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 60 + kColumns * kCellWidth, 60 + kRows * kCellHeight,
                    nullptr, nullptr);
    auto* grid = new CBenchCellsGrid(kRows, kColumns, CSize(kCellWidth, kCellHeight));
    grid->AddRef(false);
    CDropOwner owner;
    grid->SetGridOwner(&owner);
    grid->Create(CRect(0, 0, 40 + kColumns * kCellWidth, 40 + kRows * kCellHeight), &parent, 1,
                 WS_CHILD | WS_VISIBLE);

    int lessons = 0;
    std::printf("The cell grid over %d x %d cells, best of %d:\n", kRows, kColumns, 5);
    for (const bool extended : {false, true}) {
        grid->m_nMergeRules = extended ? 1 | kExtendedPasses : 1;
        const double seconds = BestOfRuns(
            [&] {
                grid->RemoveAllMergedCells();
                lessons = Refill(*grid);
            },
            [&] { grid->UpdateDirtyCells(); });
        Print(extended ? "the refill brought up to date, extended passes" : "the refill brought up to date", seconds);
    }
    std::printf("  (%d lessons, %d blocks)\n", lessons, grid->Blocks());
    Print("one lesson of three cells changed", BestOfRuns(
                                                   [&] {
                                                       for (int row = 1; row <= 3; ++row)
                                                           grid->Show(row, 1, LessonOf(1, 1000));
                                                   },
                                                   [&] { grid->UpdateDirtyCells(); }));
    grid->UpdateWindow();

    CGridCells::CInnerCells dragged;
    for (int lesson = 0; lesson < 3; ++lesson) {
        CGridInnerTextCell inner;
        inner.m_cells.AddCell(LessonOf(0, 2000 + lesson));
        dragged.AddTail(inner);
    }
    owner.dragged = &dragged;
    const auto cellCentre = [&](int row, int col) {
        return grid->GetRangeRect(CGridCellRange(row, col), false).CenterPoint();
    };
    Print("a drag step of three lessons, repainted", BestOfRuns([] {}, [&] {
              const CPoint start = cellCentre(2, 2);
              grid->BeginCellDrag(start.x, start.y, true, &dragged, 0, 0, 0, 0);
              for (int step = 1; step <= kSteps; ++step) {
                  const CPoint at = cellCentre(2 + step % 10, 2 + step);
                  grid->MoveCellDrag(at.x, at.y);
              }
              grid->EndCellDrag(true, true);
          }) / kSteps);

    grid->m_pTicks = Ticking;
    grid->m_nMergeRules = 1;
    Print("a step of a held arrow, repainted", BestOfRuns(
                                                  [&] {
                                                      grid->SetSelection(CGridCellRanges(CGridCellRange(5, 5, 5, 5, true)),
                                                                         false, 0, nullptr);
                                                      for (int step = 0; step < kSteps; ++step)
                                                          ::PostMessage(grid->m_hWnd, WM_TIMER, 100, 0);
                                                      ::PostMessage(grid->m_hWnd, WM_LBUTTONUP, 0, 0);
                                                  },
                                                  [&] {
                                                      const CPoint at = cellCentre(5, 5);
                                                      grid->TrackRangeHandle(7, -1, at.x, at.y);
                                                  }) /
                                                  kSteps);
    grid->DestroyWindow();
    parent.DestroyWindow();
    grid->Release(false);
    return 0;
}
