// Times the grid kit's components on grids of 100, 5,000 and 50,000 rows of 5 columns: a sort of every
// row by one column with the kit's comparison, hiding every other row, the text of every row, and a
// paste of 1,000 rows of text. Best of five runs, each on a grid filled anew. Used by tools/bench-grid-kit.

#include "platform/grid/components/GridUserResizeCellsImp.h"
#include "tools/BenchSeconds.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int kCols = 5;
constexpr int kRuns = 5;
constexpr int kPastedRows = 1000;

class BenchGrid : public CGXGridUserResizeCellsImp {};

// Texts in no order, from a fixed linear congruential sequence.
void Fill(BenchGrid& grid, int rows)
{
    grid.SetRowCount(rows, kGridNoRedraw);
    grid.SetColCount(kCols, kGridNoRedraw);
    unsigned seed = 12345;
    for (int row = 1; row <= rows; ++row) {
        for (int col = 1; col <= kCols; ++col) {
            seed = seed * 1103515245U + 12345U;
            grid.GetCells().SetValue(row, col, CString(("t" + std::to_string(seed % 100000)).c_str()));
        }
    }
}

double Best(int rows, const std::function<void(BenchGrid&)>& work)
{
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < kRuns; ++run) {
        BenchGrid grid;
        Fill(grid, rows);
        best = std::min(best, SecondsOf([&] { work(grid); }));
    }
    return best;
}

CString PastedText()
{
    CString text;
    for (int row = 0; row < kPastedRows; ++row)
        text += L"a\tb\tc\td\te\r\n";
    return text;
}

}  // namespace

int main()
{
    const CString pasted = PastedText();
    std::printf("%8s %10s %10s %10s %10s  (ms)\n", "rows", "sort", "hide", "copy", "paste");
    for (const int rows : {100, 5000, 50000}) {
        const double sort = Best(rows, [](BenchGrid& grid) {
            grid.SortRows(CGXRange::Table(), {CGXSortInfo{1}}, kGridNoRedraw);
        });
        const double hide = Best(rows, [rows](BenchGrid& grid) {
            std::vector<bool> flags(static_cast<std::size_t>(rows));
            for (std::size_t row = 0; row < flags.size(); row += 2)
                flags[row] = true;
            grid.HideRows(1, flags, kGridNoRedraw);
        });
        const double copy = Best(rows, [](BenchGrid& grid) { grid.GetRangeText(CGXRange::Table()); });
        const double paste = Best(rows, [&pasted](BenchGrid& grid) { grid.StoreRangeText(CGXRange(1, 1), pasted, kGridNoRedraw); });
        std::printf("%8d %10.2f %10.2f %10.2f %10.2f\n", rows, sort * 1000, hide * 1000, copy * 1000, paste * 1000);
    }
    return 0;
}
