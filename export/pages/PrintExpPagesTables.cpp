/*
 * Draws one table of the export into its place on a page, either as a timetable grid or as a
 * report. For a timetable, the table is linked to the shared export grid, filled and checked, its
 * rows and columns are divided over the pages asked for, and each part is laid out and drawn. For
 * a report, the report grid prints the pages through the MFC printing calls. Both ways get their
 * device context from OpenTablePlace, which may begin a new page, so a context from before that
 * call must not be used. Both also change the thread's text settings and therefore create the
 * saver object first.
 */
#include "export/pages/PrintExpPages.h"

#include "app/VantorAppThreadGlobals.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "export/pages/PrintExpRepListView.h"
#include "foundation/log/UtilLogs.h"
#include "grid/cells/GridCells.h"
#include "options/export/OptExport.h"
#include "platform/gdi/DcMapping.h"
#include "platform/gdi/TextOutput.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/PrintInfo.h"
#include "platform/print/VSPrinter8.h"
#include "reports/RepReport.h"
#include "reports/kinds/RepReportFactory.h"
#include "schedule/browse/SchedBrowse.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

namespace {

// The settings items that a table emptied by them points at.
constexpr int kItemNoDay = 31;
constexpr int kItemNoLine = 32;
// The narrowest average column and row, on a printer and on a screen's context.
constexpr CSize kNarrowPrinted(113, 56);
constexpr CSize kNarrowShown(20, 10);

}  // namespace

CPrintExpGridLines CPrintExpPages::GetLines(const CGridCells& grid, bool rows)
{
    CPrintExpGridLines lines;
    lines.fixedCount = rows ? grid.GetFixedRowCount() : grid.GetFixedColCount();
    const int count = rows ? grid.GetRowCount() : grid.GetColCount();
    // The flags may cover fewer lines than the grid has; lines past their end count as shown.
    CArray<bool> hidden;
    if (rows)
        grid.GetRowHiddenFlags(hidden);
    else
        grid.GetColHiddenFlags(hidden);
    // The edges run on without gaps: sizes 20, 30 and 30 give starts 0, 20, 50 and ends 20, 50,
    // 80. Hidden lines keep their size here and are taken as 0 by GetExtent.
    int edge = 0;
    for (int line = 0; line < count; ++line) {
        const int size = rows ? grid.GetRowHeight(line, true) : grid.GetColWidth(line, true);
        lines.starts.push_back(edge);
        edge += size;
        lines.ends.push_back(edge);
        lines.hidden.push_back(line < hidden.GetSize() && hidden[line]);
    }
    return lines;
}

// The tests go from the cause to the effect, and the first that fails notes the settings item to
// blame: no day selected, then no visible row or column beyond the fixed ones, then no content.
bool CPrintExpPages::IsFilled(CSchedBrowse& browse, CGridCells& grid)
{
    const COptExport& set = GetSetting();
    FillExportGrid(browse, grid);
    if (!browse.m_filter.HasSelection()) {
        NoteNothingToExport(kItemNoDay);
        return false;
    }
    if (grid.GetVisibleRowCount(grid.GetFixedRowCount(), -1) == 0 ||
        grid.GetVisibleColCount(grid.GetFixedColCount(), -1) == 0) {
        NoteNothingToExport(set.m_onlyScheduledDays ? kItemNoDay : kItemNoLine);
        return false;
    }
    // Leaves out the fixed rows and columns, as headings alone do not make a table filled.
    const CGridCellRange body(grid.GetFixedRowCount(), grid.GetFixedColCount(), grid.GetRowCount() - 1,
                              grid.GetColCount() - 1);
    if (set.m_skipEmptyTables && !grid.GetContentRange(body, true, true, true).IsValid()) {
        NoteNothingToExport(kItemSkipEmptyTables);
        return false;
    }
    return true;
}

void CPrintExpPages::FillExportGrid(CSchedBrowse&, CGridCells&) {}

void CPrintExpPages::PrepareExportGrid(CGridCells&, CDC&) {}

// True once at least one part has been drawn, even if a cancel or a missing context ends the rest.
bool CPrintExpPages::DrawTimetableTable(CSchedBrowse& browse, const CRect& rect, int pagesAcross, int pagesDown,
                                        int indexOnPage)
{
    CGridCells* grid = GetExportGrid();
    if (grid == nullptr) {
        WriteLog(g_logsFile, kLogWarning, CString(), L"The export grid was not made.");
        return false;
    }
    const CVantorAppThreadGlobalsSave saved;
    const COptExport& set = GetSetting();
    browse.m_exportFlag = 1;
    browse.m_printed = 1;
    browse.m_owner = grid;
    grid->m_pCurrentBrowse = &browse;
    // Unlinked again as the table is done, so that no refresh of the grid reaches a table gone by then.
    const struct CUnlink {
        CSchedBrowse& browse;
        CGridCells& grid;
        ~CUnlink()
        {
            browse.m_owner = nullptr;
            grid.m_pCurrentBrowse = nullptr;
        }
    } unlink{browse, *grid};
    CGrfxTextSettings& text = GetThreadGlobals()->m_text;
    text.replaceFont = set.m_overridePrintFont != 0;
    text.replacement = set.m_printFont;
    text.wordWrapOverride = set.m_overrideWordWrap != 0;
    text.wordWrap = set.m_wordWrap != 0;
    if (!IsFilled(browse, *grid))
        return false;

    const CPrintExpGridLines rows = GetLines(*grid, true);
    const CPrintExpGridLines columns = GetLines(*grid, false);
    // Worked out once for the whole table, so that the rows are cut at the same places in every
    // strip of columns.
    const int bestHeight = BestPageExtent(std::max(pagesDown, 1), rows);
    const int bestWidth = BestPageExtent(std::max(pagesAcross, 1), columns);
    if (GetPageDc() == nullptr)
        return false;

    bool drawn = false;
    // Pages go down before they go across: 2 across and 3 down give the three parts of the left
    // columns first. If the lines run out early, the span comes back with a negative start and no
    // page is opened for it.
    for (int across = 0; across < std::max(pagesAcross, 1) && !IsCancelled(); ++across) {
        const CPrintExpPageSpan columnSpan = PageRange(across, bestWidth, columns);
        for (int down = 0; down < std::max(pagesDown, 1) && columnSpan.first >= 0; ++down) {
            const CPrintExpPageSpan rowSpan = PageRange(down, bestHeight, rows);
            if (rowSpan.first < 0)
                break;
            CDC* dc = OpenTablePlace(indexOnPage);
            if (dc == nullptr)
                return drawn;
            const CGridCellRange range(rowSpan.first, columnSpan.first, rowSpan.last, columnSpan.last);
            // Line thickness and padding change the layout, so they come first.
            PrepareExportGrid(*grid, *dc);
            grid->RecalcLayout(range, rect, dc, false, false, false);
            CheckNarrowCells(browse, rect,
                             CSize(columnSpan.last - columnSpan.first + 1, rowSpan.last - rowSpan.first + 1), dc);
            // Set for each part anew, since the context may belong to a page just begun.
            if (g_bRightToLeft)
                MirrorForRightToLeft(*dc);
            grid->DrawGrid(dc, range, rect, false, false);
            drawn = true;
        }
    }
    return drawn;
}

CDC* CPrintExpPages::OpenTablePlace(int indexOnPage)
{
    // The first table of a page begins that page; the others join it. The context is asked for
    // afterwards and can be null, which the callers check.
    if (indexOnPage == 0)
        NewPage(true);
    else
        AddTableToPage();
    return GetPageDc();
}

// The extents of -1 and 1 turn the horizontal axis round and the origin sets it at the page's
// right edge: with an edge of 1000, x = 300 lands at 700. Text is not mirrored by a mapping, so
// its alignment is switched separately.
void CPrintExpPages::MirrorForRightToLeft(CDC& dc) const
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(-1, 1);
    dc.SetViewportExt(1, 1);
    dc.SetWindowOrg(GetPageRect(kPage).right, 0);
    dc.SetTextAlign(TA_RTLREADING | TA_RIGHT);
}

CSize CPrintExpPages::GetObjectLines(const CSchedBrowse&) const
{
    // One line per object in both directions, so CheckNarrowCells measures single columns and
    // rows.
    return CSize(1, 1);
}

void CPrintExpPages::CheckNarrowCells(const CSchedBrowse& browse, const CRect& drawn, CSize lines, CDC* dc)
{
    // One narrow table is enough for the whole run, so the flag is not tested again once set.
    // Empty spans would divide by zero.
    if (m_narrowCells != 0 || lines.cx < 1 || lines.cy < 1)
        return;
    const CSize limit = dc != nullptr && dc->IsPrinting() ? kNarrowPrinted : kNarrowShown;
    // The objects of one day or time together make the cell the reader sees.
    const CSize objects = GetObjectLines(browse);
    // On a screen, a width of 1000 over 60 columns gives 16, which is below 20 and narrow; with 2
    // objects side by side it is 32 and wide enough.
    const int column = static_cast<int>(drawn.Width() / lines.cx * std::max<LONG>(objects.cx, 1));
    const int row = static_cast<int>(drawn.Height() / lines.cy * std::max<LONG>(objects.cy, 1));
    if (column < limit.cx || row < limit.cy)
        m_narrowCells = 1;
}

// The thread's text settings stay changed after the return, so the caller has to hold a saver for
// them. The result can be null.
std::unique_ptr<CRepReport> CPrintExpPages::BuildTableReport(CSchedBrowse& table)
{
    const COptExport& set = GetSetting();
    return BuildSetReport(table, [&set](CRepReport& report) {
        report.optionFlags = static_cast<UINT>(set.m_reportOptions);
        CGrfxTextSettings& text = GetThreadGlobals()->m_text;
        text.wordWrapOverride = set.m_overrideWordWrap != 0;
        text.wordWrap = set.m_wordWrap != 0;
    });
}

// Without reportPage all pages are printed in one call. With it, each call prints the next one: a
// counter of 1 in a report of 3 pages becomes 2, and moreToCome is set because a third is left.
bool CPrintExpPages::DrawReportTable(CSchedBrowse& browse, const CRect& rect, int indexOnPage, int* reportPage,
                                     bool* moreToCome)
{
    CPrintExpRepListView* const view = GetReportGrid();
    if (view == nullptr) {
        WriteLog(g_logsFile, kLogWarning, CString(), L"The report grid was not made.");
        return false;
    }
    const CVantorAppThreadGlobalsSave saved;
    const std::unique_ptr<CRepReport> report = BuildTableReport(browse);
    if (report == nullptr)
        return false;
    view->SetReport(report.get());
    // The grid lets go of the report before it goes.
    const struct CDetach {
        CPrintExpRepListView& view;
        ~CDetach() { view.SetReport(nullptr); }
    } detach{*view};
    CDC* dc = OpenTablePlace(indexOnPage);
    if (dc == nullptr)
        return false;

    CPrintInfo info;
    info.m_rectDraw = rect;
    // The grid counts its pages here, so the number may be read only afterwards.
    view->OnBeginPrinting(dc, &info);
    const UINT pages = info.GetMaxPage();
    UINT first = 1;
    UINT last = pages;
    if (reportPage != nullptr) {
        first = last = static_cast<UINT>(++*reportPage);
        if (moreToCome != nullptr)
            *moreToCome = last < pages;
    }
    const CString title = report->GetFullTitle();
    for (UINT page = first; page <= last && !IsCancelled(); ++page) {
        // The first page uses the place opened above; only the following ones need a new page and
        // its context.
        if (page > first)
            NewPage(true);
        dc = GetPageDc();
        if (dc == nullptr)
            return false;
        info.m_nCurPage = page;
        // A report of several pages shows its position after the title, as in "(2/3)".
        if (pages > 1) {
            CString numbered;
            numbered.Format(L"%s (%u/%u)", LPCTSTR(title), page, pages);
            view->SetTitleText(numbered);
        }
        // What the grid sets up for its page is undone again, so it does not affect what is drawn
        // next on the same context.
        const int state = dc->SaveDC();
        view->OnPrepareDC(dc, &info);
        view->OnPrint(dc, &info);
        dc->RestoreDC(state);
    }
    // Unlike a timetable, a report that was cancelled counts as not drawn, even if some of its
    // pages are done.
    return !IsCancelled();
}
