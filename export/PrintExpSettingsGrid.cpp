// The Settings page's export grid, filled and prepared for drawing by the main window's timetable view
// as it fills its own grids, with the print options of the current set.
#include "export/PrintExpSettingsView.h"

#include "app/VantorMainFrame.h"
#include "document/VantorAppThread.h"
#include "foundation/log/UtilLogs.h"
#include "grid/cells/GridCells.h"
#include "options/export/OptExport.h"
#include "schedule/browse/SchedBrowse.h"
#include "views/VantorBrowseFields.h"
#include "views/VantorBrowseLayout.h"
#include "views/VantorView.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>

namespace {

// One step of the set's font size increase, in tenths of a point.
constexpr int kFontSizeStep = 10;
constexpr int kWholeSize = 100;

CVantorView* MainTimetableView()
{
    const auto* frame = dynamic_cast<CVantorMainFrame*>(CWnd::FromHandle(GetThreadMainWnd()));
    return frame != nullptr ? dynamic_cast<CVantorView*>(frame->GetView()) : nullptr;
}

CVantorPrintGridOptions PrintGridOptionsOf(const COptExport& set)
{
    CVantorPrintGridOptions options;
    options.blockedCells = set.m_blockedCells;
    options.onlyScheduledDays = set.m_onlyScheduledDays;
    options.onlyScheduledTimes = set.m_onlyScheduledTimes;
    options.lineThickness = set.m_lineThickness;
    options.cellPadding = set.m_cellPadding;
    options.shrinkText = set.m_decreaseFont != 0;
    options.smallestTextSize = set.m_smallestFontSize;
    // The language's enlargement of the screen's text is taken out again on paper.
    options.textSizeOffset = kFontSizeStep * set.m_incFontSize - (GetPhraseInt(kPhraseUiFontSize) - kWholeSize);
    return options;
}

}  // namespace

void CPrintExpSettingsView::FillExportGrid(CSchedBrowse& browse, CGridCells& grid)
{
    CVantorView* view = MainTimetableView();
    if (view == nullptr) {
        WriteLog(g_logsFile, kLogWarning, CString(), L"No timetable view fills the export grid.");
        return;
    }
    const COptExport& set = GetSetting();
    // Images have colour keys of their own; a sender's or the website's image run gives the grid a theme.
    const bool images = set.m_exportTo == COptExport::kExportImages;
    CVantorGridLook look;
    look.noColor = !(images ? set.m_colorImages : set.m_color);
    look.sameColor = images ? set.m_allCellsSameColorImages : set.m_allCellsSameColor;
    look.theme = grid.GetTheme();
    view->SetGridLook(&grid, look);
    view->FillExportGrid(browse, grid, PrintGridOptionsOf(set));
}

void CPrintExpSettingsView::PrepareExportGrid(CGridCells& grid, CDC& dc)
{
    if (const CVantorView* view = MainTimetableView())
        view->PrepareGridForDC(grid, &dc);
}

CSize CPrintExpSettingsView::GetObjectLines(const CSchedBrowse& browse) const
{
    const CVantorView* view = MainTimetableView();
    const int objects = IsMergedBrowse(browse) ? 1 : std::max(browse.m_objects.GetCount(), 1);
    if (view == nullptr || objects == 1)
        return CSize(1, 1);
    return CVantorBrowseLayout::AreObjectsAcross(view->GetBrowseViewType(browse)) ? CSize(objects, 1)
                                                                                  : CSize(1, objects);
}
