// Filling a grid from a browse: the copy it keeps cut to what it can show, then its layout, headers
// and bands; the body is left to the refresh.
#include "views/VantorView.h"

#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjKinds.h"
#include "grid/cells/GridCells.h"
#include "model/ObjDay.h"
#include "options/OptCellSettings.h"
#include "options/OptFormatTextCell.h"
#include "schedule/cells/SchedLessonArray.h"
#include "views/VantorBrowseFields.h"
#include "views/VantorBrowseLayout.h"
#include "views/VantorGridFiller.h"

#include <algorithm>

namespace {

// A block is one object on one day, so the limit applies to objects times days.
constexpr int kMaxShownBlocks = 1000;
constexpr int kMaxMergedObjects = 50;
// The mini schedule's header texts are this much smaller (tenths of a point).
constexpr int kMiniScheduleFontStep = 10;
// A position travels in a message as 16 bits of row and 16 bits of column.
constexpr int kMaxGridLines = 65536;

const wchar_t kTooManyWarning[] =
    L"Warning\rNot all the cells are displayed because too many resources were selected.";

// m_days and m_browseDays are matched by index, so both lose their entries from the end.
void KeepDays(CSchedBrowse& browse, int count)
{
    CDataObjs& days = browse.m_filter.m_days;
    while (days.GetCount() > count)
        days.RemoveAt(days.GetCount() - 1, false);
    // The size test keeps resize from adding empty records when there are fewer than count.
    if (static_cast<int>(browse.m_browseDays.size()) > count)
        browse.m_browseDays.resize(static_cast<size_t>(count));
}

void KeepObjects(CSchedBrowse& browse, int count)
{
    while (browse.m_objects.GetCount() > count)
        browse.m_objects.RemoveAt(browse.m_objects.GetCount() - 1, false);
}

// The largest count from 1 to most whose browse fits, most itself when it does; kept applies one.
template <typename Keep>
int LargestFitting(CSchedBrowse& browse, int most, int code, Keep keep)
{
    // Each trial cuts a fresh copy, so the search leaves the browse itself unchanged.
    auto fits = [&](int count) {
        CSchedBrowse trial(browse);
        keep(trial, count);
        const CVantorBrowseLayout layout(trial, code);
        return layout.GetRowCount() < kMaxGridLines && layout.GetColCount() < kMaxGridLines;
    };
    if (fits(most))
        return most;
    int low = 1;
    int high = most;
    while (low < high) {
        // Rounding up makes the loop end: with low 6 and high 7, rounding down would give 6
        // forever. For most 10 and a true limit of 6 it tries 6 (fits), 8 and 7 (both too large)
        // and returns 6. The search needs a smaller count to fit whenever a larger one does. If
        // nothing fits, 1 comes back untested.
        const int middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

}  // namespace

bool CVantorView::CutToShownBlocks(CSchedBrowse& filled) const
{
    bool cut = false;
    // Merged objects share one block. The lower bound of 1 keeps the division below from dividing
    // by zero.
    const int objects = IsMergedBrowse(filled) ? 1 : std::max(filled.m_objects.GetCount(), 1);
    const int days = std::max(filled.m_filter.m_days.GetCount(), 1);
    if (objects * days > kMaxShownBlocks) {
        // Days give way before objects: 30 objects on 50 days make 1500 blocks, so 1000 / 30
        // leaves 33 days and 990 blocks.
        KeepDays(filled, std::max(kMaxShownBlocks / objects, 1));
        cut = true;
    }
    // This can still be true only with more than 1000 objects, when one day is left. For 1200
    // objects 1000 are kept, and cut is already set.
    if (objects * std::max(filled.m_filter.m_days.GetCount(), 1) > kMaxShownBlocks)
        KeepObjects(filled, kMaxShownBlocks);
    // Neither the rows nor the columns may outgrow what a message carries of a position.
    const int code = GetBrowseViewType(filled);
    const int dayCount = filled.m_filter.m_days.GetCount();
    // An empty list skips the search, which starts at 1 and would report a day that is not there.
    const int keptDays = dayCount > 0 ? LargestFitting(filled, dayCount, code, KeepDays) : 0;
    if (keptDays < dayCount) {
        KeepDays(filled, keptDays);
        cut = true;
    }
    const int objectCount = filled.m_objects.GetCount();
    // The objects are searched with the days already cut, so no more of them go than the remaining
    // days require.
    const int keptObjects = objectCount > 0 ? LargestFitting(filled, objectCount, code, KeepObjects) : 0;
    if (keptObjects < objectCount) {
        KeepObjects(filled, keptObjects);
        cut = true;
    }
    return cut;
}

// Rebuilds the grid's structure from the browse. The periods and time scale it relies on are those
// that PrepareBrowseTimes stores in the browse.
void CVantorView::BuildGrid(CSchedBrowse& browse)
{
    CGridCells* const grid = GetBrowseGrid(browse);
    if (grid == nullptr)
        return;
    const COptCellSettings* const options = GetCellOptions(browse);
    if (grid->m_pOwnBrowse != nullptr) {
        if (grid->m_pOwnBrowse->IsSame(browse, false)) {
            // The positions are read before ResetGrid, so that a rebuild of the same browse can
            // keep its place. For a different browse -1 marks that there is none to keep.
            grid->GetScrollPositions(browse.m_scrollY, browse.m_scrollX);
        } else {
            browse.m_scrollX = -1;
            browse.m_scrollY = -1;
        }
    } else {
        grid->m_pOwnBrowse = new CSchedBrowse(browse);
        // The grid's own copy is reference counted, and this count stands for the grid's hold on
        // it.
        grid->m_pOwnBrowse->AddRef();
    }
    grid->ResetGrid();
    // A warning from the last build must not outlive it, since the new build may fit completely.
    m_gridWarnings.erase(grid);

    const CSchedLessonArray* const common = CommonPeriods(browse).get();
    const bool printed = browse.m_printed != 0;
    const bool oneEntry = common != nullptr && common->GetSize() == 1;
    // On screen this is 0. In print it is 1 if the option asks for it, or if period details are
    // off and all days share a list with a single entry.
    ProportionalBrowseTime(browse) =
        printed && (m_printGridOptions.proportionalTime || (!m_printGridOptions.periodDetails && oneEntry)) ? 1 : 0;
    BrowseRegroupsCells(browse) = printed && m_printGridOptions.regroupChangesCells ? 1 : 0;
    // The bottom pane's schedules choose their own.
    if (!IsInBottomSchedule(grid->m_hWnd))
        BrowseCanceledCells(browse) = options != nullptr ? options->m_switches.canceledCells : 0;
    // With 51 objects or more merging is switched off in the browse itself, before the copy is
    // taken and its blocks are counted.
    if (browse.m_objects.GetCount() > kMaxMergedObjects)
        SetMergedBrowse(browse, false);
    // Sorting before the copy gives both the same order, and the cut then drops the objects that
    // sort last.
    browse.m_objects.Sort(true);

    CSchedBrowse& filled = *grid->m_pOwnBrowse;
    // Only the grid's copy is cut; the browse keeps all its days and objects. GetFilledBrowse
    // later returns this copy, so cell positions are mapped against what was really filled.
    filled = browse;
    if (CutToShownBlocks(filled))
        m_gridWarnings[grid] = kTooManyWarning;
    FillGrid(filled, *grid);
    // A printed grid is left out because MeasureHeaders needs the printer's device context for it,
    // which is not at hand here.
    if (!printed)
        MeasureHeaders(filled, nullptr);
}

// Hands a warning out once: the text is copied before the entry is erased, and the next call
// returns an empty string until a build sets it again.
CString CVantorView::TakeGridWarning(const CGridCells& grid)
{
    const auto found = m_gridWarnings.find(&grid);
    if (found == m_gridWarnings.end())
        return CString();
    const CString warning = found->second;
    m_gridWarnings.erase(found);
    return warning;
}

void CVantorView::FillGrid(CSchedBrowse& filled, CGridCells& grid)
{
    const CDataObjs& days = filled.m_filter.m_days;
    // The day header starts with two lines outside the bottom pane; the tests below can only take
    // the second line away.
    bool twoLines = BrowseHost(filled) != kBrowseHostBottomPane;
    if (days.GetCount() == 1 && days.GetPtrAt(0)->IsDatedDay())
        twoLines = false;
    if (const COptCellSettings* const options = GetCellOptions(filled)) {
        const COptFormatTextCell& format = options->GetFormat(COptCellSettings::kKeyDay);
        const COptFormatTextCellProperty* const weekdays =
            format.GetTextCellFormat(kKindDay).FindPropertyFormat(kPropDayWeekdays);
        // If the weekday is the one arranged property of the day format and is visible, there is
        // nothing for a second line.
        if (format.GetArrangedCount() == 1 && weekdays != nullptr && weekdays->m_visible)
            twoLines = false;
    }
    // Stored before the filler runs, because the filler works from this browse.
    TwoLineDayHeader(filled) = twoLines ? 1 : 0;
    CVantorGridFiller(*this, grid, filled).Fill();
}

// Derives the smallest cell size from the header fonts. A screen grid is measured with a null dc,
// a printed one with the dc it is prepared for.
void CVantorView::MeasureHeaders(CSchedBrowse& browse, CDC* dc)
{
    CGridCells* const grid = GetBrowseGrid(browse);
    if (grid == nullptr)
        return;
    const bool printed = browse.m_printed != 0;
    if (printed) {
        PrepareGridForDC(*grid, dc);
    } else {
        grid->SetGridLineWidth(1);
        grid->SetCellMargins(CRect(0, 0, 0, 0), CRect(0, 0, 0, 0));
    }
    const COptCellSettings* const options = GetCellOptions(browse);
    if (options == nullptr)
        return;
    const COptCellSwitches& switches = options->m_switches;
    // Steps are tenths of a point, so the mini schedule's texts are one point smaller; in print
    // the user's offset is added on top.
    int step = BrowseHost(browse) == kBrowseHostMiniSchedule ? -kMiniScheduleFontStep : 0;
    if (printed)
        step += m_printGridOptions.textSizeOffset;
    const bool lowered = printed ? m_printGridOptions.shrinkText : switches.autoLowerGridFont != 0;
    // Without automatic lowering the floor is 1, which leaves the font size practically unbounded
    // below.
    const int floor = !lowered ? 1 : printed ? m_printGridOptions.smallestTextSize : switches.smallestFontSize;
    const CRect margins = grid->GetHeaderCellMargins();
    // Height of one header line for a format: a line of 14 with margins of 2 and 2 gives 19.
    const auto height = [&](int key) {
        return options->GetFormat(key).GetLineHeight(dc, step, floor) + margins.top + margins.bottom + 1;
    };
    const int ho = height(COptCellSettings::kKeyObjectTitle);
    const int hd = height(COptCellSettings::kKeyDay);
    const int hp = height(COptCellSettings::kKeyPeriod);
    const int lines = std::max(switches.minCellLines, 1);
    int width = 0;
    int rowHeight = 0;
    // The row height follows the headers that label rows, times the least number of lines; the
    // width follows those above the columns. For code 0 with hd 18, ho 20, hp 15 and 2 lines, the
    // least cell is 20 wide and 30 high.
    switch (CVantorBrowseLayout(browse, GetBrowseViewType(browse)).GetCode()) {
    case 0:
        width = std::max(hd, ho);
        rowHeight = lines * hp;
        break;
    case 1:
    case 2:
        width = hp;
        rowHeight = lines * std::max(hd, ho);
        break;
    case 3:
        width = ho;
        rowHeight = lines * std::max(hd, hp);
        break;
    default:
        width = std::max(ho, hp);
        rowHeight = lines * hd;
        break;
    }
    grid->SetLeastCellSize(width, rowHeight);
}

void CVantorView::RedrawAllCells(CSchedBrowse& browse)
{
    CGridCells* const grid = GetBrowseGrid(browse);
    if (grid == nullptr || grid->m_pOwnBrowse == nullptr)
        return;
    // The content goes first, then each body cell is split from its merge and marked, so the
    // refresh can merge afresh. Fixed rows and columns are not touched.
    grid->ClearBodyCells();
    for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row) {
        for (int col = grid->GetFixedColCount(); col < grid->GetColCount(); ++col) {
            grid->UnmergeCellsAt(CGridRowCol(row, col));
            RedrawGridCell(*grid, row, col);
        }
    }
}

// Draws nothing itself: the cell is flagged as pending and dirty, and its content is left to the
// refresh.
void CVantorView::RedrawGridCell(CGridCells& grid, int row, int col)
{
    grid.SetCellPending(CGridRowCol(row, col), true);
    grid.MarkCellDirty(row, col);
}
