// The print and export side: the export grid filled from a printed table at once, and made ready for
// the context it draws into.
#include "views/VantorView.h"

#include "app/VantorAppThreadGlobals.h"
#include "grid/cells/GridCells.h"
#include "platform/mfc/DC.h"
#include "views/VantorBrowseFields.h"
#include "views/VantorBrowseLayout.h"
#include "views/VantorGridJob.h"

#include <algorithm>

void CVantorView::FillExportGrid(CSchedBrowse& table, CGridCells& grid, const CVantorPrintGridOptions& options)
{
    m_printGridOptions = options;
    table.m_printed = 1;
    table.m_owner = &grid;
    grid.m_pCurrentBrowse = &table;
    // A grid that this view does not host is one of its live grids only for the fill.
    const bool borrowed = !IsLiveGrid(&grid);
    if (borrowed)
        AddLiveGrid(&grid);
    // Without cells to select and with no job of its own in use, the refresh runs at once.
    UpdateGrid(table, CGridJob::kAllSteps, false, nullptr, nullptr);
    if (borrowed)
        RemoveLiveGrid(&grid);
    if (table.m_objects.IsEmpty() || IsMergedBrowse(table))
        return;
    // Lines without lessons are hidden on the axis of the days or of the times. Where both share
    // an axis, a line is one time of one day: hiding it serves the times, and the days go with them.
    const CVantorBrowseLayout layout(table, GetBrowseViewType(table));
    const int code = layout.GetCode();
    const bool shared = code == 2 || code == 3;
    const bool daysAcross = code == 0 || code == 2;
    const bool slotsAcross = layout.AreSlotsAcross();
    bool rows = false;
    bool cols = false;
    if (options.onlyScheduledDays && !shared)
        (daysAcross ? cols : rows) = true;
    if (options.onlyScheduledTimes)
        (slotsAcross ? cols : rows) = true;
    grid.SetHideEmptyLines(rows, cols);
}

void CVantorView::PrepareGridForDC(CGridCells& grid, const CDC* dc) const
{
    const CVantorPrintGridOptions& options = m_printGridOptions;
    grid.SetGridLineWidth(std::max(options.lineThickness, 1));
    const int padding = dc != nullptr && dc->IsPrinting() ? std::max(options.cellPadding, 0) : 0;
    const CRect margins(padding, padding, padding, padding);
    grid.SetCellMargins(margins, margins);
    grid.SetTextShrinking(options.shrinkText, options.smallestTextSize);
    GetThreadGlobals()->m_text.sizeDelta = options.textSizeOffset;
}
