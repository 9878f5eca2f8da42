// Times the merging of a selection's ranges (CGridCellRanges::MergeRanges) over lists of 50, 500 and
// 2,000 ranges, each in the order that makes the merging go back to the head of the list most: inner
// ranges of different cells that do not merge; inner ranges of the three lanes of each area, which
// merge into one units range an area, the last lanes of every area first; cells of one row that merge
// into one range, every other cell first. Then the same lists of 500 ranges made a grid's selection with
// its owner told (CGridBase::SetSelection), on a grid without a window, so without its repaints. Then
// the layout of a timetable-shaped grid (a header column, two header rows with the days as merged
// blocks of 8 periods, 40 body columns, 50 body rows) into a window of 1,600 x 1,000 pixels, the same
// after 20 notches of zoom, and the size that fits. Best of five runs. Used by tools/bench-grid.

#include "grid/cell/GridBase.h"
#include "grid/cell/GridCellIndices.h"
#include "grid/cell/GridCellRange.h"
#include "grid/cell/GridCellRanges.h"
#include "grid/cell/GridOwner.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tools/BenchSeconds.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

constexpr int kColumns = 40;
constexpr int kRuns = 5;
constexpr int kLanes = 3;

// The area of the k-th inner cell, in a cell of its own: apart from every other area.
CGridCellIndices InnerCell(int k, int lane, int lanes)
{
    const int left = k * 100;
    return CGridCellIndices(k / kColumns, k % kColumns, lane, false, left, 0, left + 60, 10, lane, lanes);
}

CGridCellRanges Unmerging(int count)
{
    CGridCellRanges list;
    for (int k = 0; k < count; ++k)
        list.AddTail(CGridCellRange(InnerCell(k, 0, 1)));
    return list;
}

CGridCellRanges Lanes(int count)
{
    CGridCellRanges list;
    const int areas = count / kLanes;
    for (int lane = kLanes - 1; lane >= 0; --lane) {
        for (int k = areas - 1; k >= 0; --k)
            list.AddTail(CGridCellRange(InnerCell(k, lane, kLanes)));
    }
    return list;
}

CGridCellRanges RowCells(int count)
{
    CGridCellRanges list;
    for (int start = 0; start < 2; ++start) {
        for (int column = start; column < count; column += 2)
            list.AddTail(CGridCellRange(0, column));
    }
    return list;
}

void Time(const char* what, const std::function<CGridCellRanges(int)>& make)
{
    for (const int count : {50, 500, 2000}) {
        double best = std::numeric_limits<double>::max();
        INT_PTR left = 0;
        for (int run = 0; run < kRuns; ++run) {
            CGridCellRanges list = make(count);
            best = std::min(best, SecondsOf([&list] { list.MergeRanges(); }));
            left = list.GetCount();
        }
        std::printf("%-44s %5d ranges: %8.3f ms, %d left\n", what, count, best * 1000, static_cast<int>(left));
    }
}

class CBenchGrid : public CGridBase {
public:
    DWORD GetCellFlags(int /*row*/, int /*col*/) const override { return 0; }
    bool HasUnalignedInnerCells(const CGridCellRange& /*range*/, bool /*rows*/, bool /*cols*/) override { return false; }
    bool HasClippedContent(const CGridCellRange& /*range*/, bool /*width*/, bool /*height*/) override { return false; }
    // Names in the header column, days and periods in the header rows, lessons in the body.
    CSize GetCellContentSize(int row, int col, CDC* /*dc*/, CSize /*limit*/) const override
    {
        if (col == 0)
            return CSize(90, 16);
        return row < 2 ? CSize(row == 0 ? 120 : 18, 16) : CSize(30, 14);
    }
};

class CCountingOwner : public CGridOwner {
public:
    void OnSelectionChanging(CGridBase* /*grid*/, CGridCellRanges& /*selection*/) override { ++calls; }
    void OnSelectionChanged(CGridBase* /*grid*/) override { ++calls; }

    int calls = 0;
};

void TimeSelection(const char* what, const std::function<CGridCellRanges(int)>& make)
{
    constexpr int kCount = 500;
    CBenchGrid grid;
    grid.SetColCount(kCount);
    grid.SetRowCount(kCount / kColumns + 1);
    CCountingOwner owner;
    grid.SetGridOwner(&owner);
    const CGridCellRanges list = make(kCount);
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < kRuns; ++run) {
        grid.ClearSelection(false);
        best = std::min(best, SecondsOf([&] { grid.SetSelection(list, true, 1, nullptr); }));
    }
    std::printf("selected, %-34s %5d ranges: %8.3f ms, %d left, %d owner calls\n", what, kCount, best * 1000,
                static_cast<int>(grid.GetSelection().GetCount()), owner.calls);
}

void TimeLayout()
{
    constexpr int kDays = 5;
    constexpr int kPeriods = 8;
    CBenchGrid grid;
    grid.SetColCount(1 + kDays * kPeriods);
    grid.SetRowCount(2 + 50);
    grid.SetFixedColCount(1);
    grid.SetFixedRowCount(2);
    for (int day = 0; day < kDays; ++day)
        grid.MergeCells(CGridRowCol(0, 1 + day * kPeriods), CGridRowCol(0, (day + 1) * kPeriods));
    CWnd parent;
    parent.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 1700, 1100, nullptr, nullptr);
    grid.Create(CRect(0, 0, 1600, 1000), &parent, 1, WS_CHILD | WS_VISIBLE);
    const auto time = [&](const char* what, const std::function<CSize()>& run) {
        double best = std::numeric_limits<double>::max();
        CSize size;
        for (int k = 0; k < kRuns; ++k)
            best = std::min(best, SecondsOf([&] { size = run(); }));
        std::printf("layout, %-36s %5d cells: %8.3f ms, body %d x %d\n", what, grid.GetRowCount() * grid.GetColCount(),
                    best * 1000, static_cast<int>(size.cx), static_cast<int>(size.cy));
    };
    const auto layout = [&] { return grid.RecalcLayout(CGridCellRange(), CRect(), nullptr, true, false, false); };
    time("into a window of 1,600 x 1,000", layout);
    grid.Zoom(20);
    time("the same zoomed in 20 notches", layout);
    time("the size that fits", [&] { return grid.ComputeFitSize(CGridCellRange(), CRect(), true); });
    grid.DestroyWindow();
    parent.DestroyWindow();
}

}  // namespace

int main()
{
    Time("inner ranges of different cells", Unmerging);
    Time("three lanes of each area, last lanes first", Lanes);
    Time("cells of one row, every other first", RowCells);
    TimeSelection("inner ranges of different cells", Unmerging);
    TimeSelection("three lanes of each area", Lanes);
    TimeSelection("cells of one row", RowCells);
    TimeLayout();
    return 0;
}
