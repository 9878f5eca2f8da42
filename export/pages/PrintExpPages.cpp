/*
 * Runs one print job on the control and keeps track of its pages. PrintPages sets the document up,
 * measures the page, then hands the tables one at a time to DrawTable, where index 0 on a page
 * asks for a fresh page. A page is closed late: NewPage finishes the one before it, and PrintPages
 * finishes the last one before ending the document. m_pageTables gains one entry per page, in page
 * order, and both the titles and the written documents rely on that. m_fileStarts carries the
 * start of an output file from the table loops to the next NewPage.
 */
#include "export/pages/PrintExpPages.h"

#include "export/pages/PrintExpRepListView.h"
#include "export/pages/PrintExpTitlesView.h"
#include "export/run/PrintExpRunHost.h"
#include "foundation/log/UtilLogs.h"
#include "grid/cells/GridView.h"
#include "options/export/OptExport.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/runtime/OleDispatchException.h"
#include "platform/print/VSPrinter8.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowState.h"
#include "schedule/browse/SchedBrowse.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

namespace {

constexpr const wchar_t* kDocumentName = L"Merova Printout";
// A header and a footer sit this far inside their margins.
constexpr int kTitleDistance = 2;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kKindCover = 0;
constexpr int kKindHeader = 1;
constexpr int kKindFooter = 2;
constexpr UINT kPhrasePrintExport = 3914;
constexpr UINT kPhrasePrinterProblem = 5745;
constexpr UINT kPhraseOk = 1;
constexpr int kMarkupIconSizeClass = 2;

CString MarkupIcon(UINT phrase)
{
    return GetPhraseImage(phrase, kMarkupIconSizeClass).GetKeyText();
}

// Centimetres with one decimal, as the control reads margins.
std::wstring Centimetres(int millimetres)
{
    // Ten millimetres make a centimetre, so 25 gives 2.5cm. A negative value becomes 0.0cm, as for
    // a header when the top margin is 1 and kTitleDistance takes 2 off.
    CString text;
    text.Format(L"%.1fcm", std::max(millimetres, 0) / 10.0);
    return LPCTSTR(text);
}

}  // namespace

CPrintExpPages::CPrintExpPages(COptExports& sets, CPrintExpRunHost& host) : CPrintExpRun(sets, host) {}

CPrintExpPages::~CPrintExpPages()
{
    for (const HWND grid : {m_exportGrid, m_reportGrid}) {
        if (grid != nullptr && IsWindow(grid))
            DestroyWindow(grid);
    }
}

void CPrintExpPages::CreateExportGrid(CWnd* parent, CWnd* owner)
{
    auto* view = new CGridView();
    if (!view->Create(parent)) {
        delete view;
        return;
    }
    view->ShowWindow(SW_HIDE);
    view->SetupGrid(owner);
    m_exportGrid = view->GetSafeHwnd();
}

CGridCells* CPrintExpPages::GetExportGrid() const
{
    if (m_exportGrid == nullptr || !IsWindow(m_exportGrid))
        return nullptr;
    return static_cast<CGridView*>(CWnd::FromHandlePermanent(m_exportGrid))->GetGrid();
}

void CPrintExpPages::CreateReportGrid(CWnd* parent)
{
    auto* view = new CPrintExpRepListView();
    if (!view->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 600, 400), parent, 0)) {
        delete view;
        return;
    }
    view->OnInitialUpdate();
    m_reportGrid = view->GetSafeHwnd();
}

CPrintExpRepListView* CPrintExpPages::GetReportGrid() const
{
    if (m_reportGrid == nullptr || !IsWindow(m_reportGrid))
        return nullptr;
    return static_cast<CPrintExpRepListView*>(CWnd::FromHandlePermanent(m_reportGrid));
}

bool CPrintExpPages::ExportPages(bool& pagesMade)
{
    pagesMade = PrintPages();
    return pagesMade;
}

bool CPrintExpPages::PrintPages()
{
    // The counters and m_pageTables are reset below before any table is drawn, so that a second
    // run does not carry on from the first. Tables then go one at a time when a page holds one
    // cell or there is just one table, and into cells otherwise.
    if (m_control == nullptr || m_tables.empty())
        return false;
    SetUpDocument();
    m_filePageNumber = 0;
    m_runPageNumber = 0;
    m_pageTables.clear();
    m_fileStarts = true;
    CPrintExpTotalsItem totals;
    UpdateTotals(totals);

    const COptExport& set = GetSetting();
    const int across = std::max(set.m_tablesHorz, 1);
    const int down = std::max(set.m_tablesVert, 1);
    bool drawn = false;
    if (across * down == 1 || m_tables.size() == 1) {
        drawn = DrawTablePerPage();
    } else if (const CSize cell = TableCellSize(GetPageRect(kBody), across, down); cell.cx == 0) {
        WriteLog2(g_logsFile, kLogWarning, CString(), L"Too many tables per page for the body; one table a page:",
                  static_cast<INT_PTR>(across * down));
        drawn = DrawTablePerPage();
    } else {
        drawn = DrawTablesPerPage(cell);
    }
    // NewPage closes only the page before it, so the last page still lacks its header and footer
    // here. With no page opened there is nothing to finish.
    if (m_runPageNumber > 0)
        FinishPage(true);
    m_control->EndDoc();
    return drawn;
}

void CPrintExpPages::SetUpDocument()
{
    const COptExport& set = GetSetting();
    m_control->Reset();
    m_control->SetClearOption(0);
    m_control->SetDocName(kDocumentName);

    // A PDF run prints to the chosen PDF or XPS printer, unless that name is the PDF control's
    // own; then the set's printer stays and serves for measuring and drawing. ProduceDocument
    // later compares the same name with the control's device to choose how the file is written.
    CString device = set.m_device;
    if (set.m_exportTo == COptExport::kExportPdf && !set.m_pdfXpsDevice.IsEmpty() &&
        set.m_pdfXpsDevice.Find(kOwnPdfDevice) < 0)
        device = set.m_pdfXpsDevice;
    try {
        m_control->SetDevice(LPCTSTR(device));
    } catch (COleDispatchException* failure) {
        // Another printer serves; the one chosen is read back below.
        failure->Delete();
    }

    m_control->SetOrientation(set.m_orientation);
    m_control->SetPaperSize(set.m_paperSize);
    if (set.m_paperSize == CVSPrinter8::kCustomPaper) {
        m_control->SetPaperWidth(set.m_paperWidth);
        m_control->SetPaperHeight(set.m_paperHeight);
    }
    m_control->SetMarginTop(Centimetres(set.m_marginTop));
    m_control->SetMarginBottom(Centimetres(set.m_marginBottom));
    m_control->SetMarginLeft(Centimetres(set.m_marginLeft));
    m_control->SetMarginRight(Centimetres(set.m_marginRight));
    m_control->SetMarginHeader(Centimetres(set.m_marginTop - kTitleDistance));
    m_control->SetMarginFooter(Centimetres(set.m_marginBottom - kTitleDistance));
    m_control->StartDoc();
    // Measured last, since the scale and sizes are read back from the control after the device,
    // paper and margins were set above.
    ComputePageGeometry();
}

// Divides the control's units by its scale to get device units, dropping fractions. With a scale
// of 15, a width of 12000 units becomes 800.
void CPrintExpPages::ComputePageGeometry()
{
    const double sx = m_control->GetScaleX();
    const double sy = m_control->GetScaleY();
    const double width = m_control->GetPageWidth();
    const double height = m_control->GetPageHeight();
    // For a right-to-left language the body starts at the width of the right margin. The body's
    // width takes off both margins either way, so only the position changes.
    const double left = g_bRightToLeft ? m_control->GetMarginRight() : m_control->GetMarginLeft();
    const double top = m_control->GetMarginTop();
    const double bodyWidth = width - m_control->GetMarginLeft() - m_control->GetMarginRight();
    const double bodyHeight = height - m_control->GetMarginTop() - m_control->GetMarginBottom();
    const auto across = [sx](double units) { return static_cast<int>(units / sx); };
    const auto down = [sy](double units) { return static_cast<int>(units / sy); };
    const auto units = [](double value) { return static_cast<int>(value); };

    m_pageRects[kPage] = CRect(0, 0, across(width), down(height));
    m_pageRects[kBody] = CRect(across(left), down(top), across(left + bodyWidth), down(top + bodyHeight));
    m_pageRects[kHeaderUnits] = CRect(units(left), 0, units(left + bodyWidth), units(m_control->GetMarginHeader()));
    m_pageRects[kFooterUnits] = CRect(units(left), units(height - m_control->GetMarginFooter()),
                                      units(left + bodyWidth), units(height));
    for (const auto& [from, to] : {std::pair{kHeaderUnits, kHeader}, std::pair{kFooterUnits, kFooter}}) {
        const CRect& r = m_pageRects[from];
        m_pageRects[to] = CRect(across(r.left), down(r.top), across(r.right), down(r.bottom));
    }
}

bool CPrintExpPages::StartsNewFile(std::size_t index) const
{
    const COptExport& set = GetSetting();
    if (set.m_exportTo != COptExport::kExportPdf || set.m_objectPerFile == 0 || index == 0)
        return false;
    // Compares neighbours only: tables of items A, A, B, A make three files, so tables must arrive
    // grouped to share one.
    return FileKeysDiffer(*m_tables[index - 1], *m_tables[index]);
}

bool CPrintExpPages::FileKeysDiffer(CSchedBrowse& a, CSchedBrowse& b)
{
    const CSchedBrowseExportData* first = a.GetExportData(false);
    const CSchedBrowseExportData* second = b.GetExportData(false);
    // Two tables without export data count as the same key; one with and one without differ.
    if (first == nullptr || second == nullptr)
        return first != second;
    return first->m_item.Compare(second->m_item) != 0;
}

bool CPrintExpPages::DrawTablePerPage()
{
    const COptExport& set = GetSetting();
    bool drawn = false;
    const int count = static_cast<int>(m_tables.size());
    for (std::size_t index = 0; index < m_tables.size() && !IsCancelled(); ++index) {
        ShowProgress({static_cast<int>(index), count, false, CString()});
        // Keeps a start that is still pending: if the first table of a file opened no page, the
        // flag must hold for the next table of that file, for which StartsNewFile is false.
        m_fileStarts = m_fileStarts || StartsNewFile(index);
        m_currentTable = m_tables[index];
        drawn |= DrawTable(*m_currentTable, GetPageRect(kBody), set.m_pagesHorz, set.m_pagesVert, 0, nullptr, nullptr);
    }
    return drawn;
}

// Fills the cells row by row and moves place on only after a table was drawn, so a failed table
// leaves its cell to the next one. A report with more to come keeps its index and takes further
// cells, on further pages if needed, with reportPage kept between the calls.
bool CPrintExpPages::DrawTablesPerPage(CSize cell)
{
    const COptExport& set = GetSetting();
    const int across = std::max(set.m_tablesHorz, 1);
    const int perPage = across * std::max(set.m_tablesVert, 1);
    const bool reports = set.m_contentType == kReports;
    const bool mirrored = g_bRightToLeft && reports;
    const CRect& body = GetPageRect(kBody);
    const int count = static_cast<int>(m_tables.size());

    bool drawn = false;
    std::size_t index = 0;
    int reportPage = 0;
    while (index < m_tables.size() && !IsCancelled()) {
        ShowProgress({static_cast<int>(index), count, false, CString()});
        for (int place = 0; place < perPage && index < m_tables.size() && !IsCancelled();) {
            // Each output file starts on a fresh page.
            if (reportPage == 0 && StartsNewFile(index)) {
                // The break leaves index as it is; the outer loop comes back with place 0, and
                // that opens the page on which the file starts.
                if (place > 0)
                    break;
                m_fileStarts = true;
            }
            const int column = place % across;
            const int row = place / across;
            // Mirrored reports fill from the right: in a body from 0 to 856 with cells of 400 and
            // the gap of 56, column 0 starts at 456 and column 1 at 0.
            const int left = mirrored ? body.right - (column + 1) * cell.cx - column * kTableGap
                                      : body.left + column * (cell.cx + kTableGap);
            const int top = body.top + row * (cell.cy + kTableGap);
            m_currentTable = m_tables[index];
            bool moreToCome = false;
            const bool done = DrawTable(*m_currentTable, CRect(left, top, left + cell.cx, top + cell.cy), 1, 1, place,
                                        reports ? &reportPage : nullptr, &moreToCome);
            if (done) {
                drawn = true;
                ++place;
            }
            if (!done || !moreToCome) {
                ++index;
                reportPage = 0;
            }
        }
    }
    return drawn;
}

bool CPrintExpPages::DrawTable(CSchedBrowse& browse, const CRect& rect, int pagesAcross, int pagesDown, int indexOnPage,
                               int* reportPage, bool* moreToCome)
{
    if (moreToCome != nullptr)
        *moreToCome = false;
    switch (GetSetting().m_contentType) {
    case 1: return DrawTimetableTable(browse, rect, pagesAcross, pagesDown, indexOnPage);
    case kReports: return DrawReportTable(browse, rect, indexOnPage, reportPage, moreToCome);
    default: return false;
    }
}

// Closes the page under way, opens the next and records its table. The document starts with a
// page, so the first call does not ask the control for one. When a file's first page is a cover,
// the method calls itself once for the page after it; the file's page number is then 2, which ends
// the recursion.
void CPrintExpPages::NewPage(bool drawHeaderFooter)
{
    if (m_runPageNumber > 0) {
        FinishPage(drawHeaderFooter);
        m_control->NewPage();
    }
    if (m_fileStarts) {
        m_filePageNumber = 0;
        m_fileStarts = false;
    }
    ++m_filePageNumber;
    ++m_runPageNumber;
    CSchedBrowsesArrMap tables;
    if (m_currentTable != nullptr)
        tables.Add(m_currentTable);
    // Added before the context is tested, so entry n - 1 belongs to page n even when nothing can
    // be drawn.
    m_pageTables.push_back(tables);

    CDC* dc = CDC::FromHandle(m_control->GetHdc());
    if (dc == nullptr)
        return;
    // FinishPage returns to this state, so whatever the decoration and the tables change in the
    // context does not reach the header and footer.
    m_savedDcState = dc->SaveDC();
    const COptExport& set = GetSetting();
    if (m_titles != nullptr && set.m_decoration != 0) {
        for (const int layer : {1, 0})
            m_titles->DrawDecoration(layer, dc, GetPageRect(kBody), GetPageRect(kPage), set.m_decoration, set.m_color);
    }
    if (set.m_coverPage && m_filePageNumber == 1) {
        DrawTitles(kKindCover, GetPageRect(kBody), 1);
        // False leaves the cover without header and footer.
        NewPage(false);
    }
}

void CPrintExpPages::FinishPage(bool drawHeaderFooter)
{
    CDC* dc = CDC::FromHandle(m_control->GetHdc());
    if (dc != nullptr && m_savedDcState != -1)
        dc->RestoreDC(m_savedDcState);
    m_savedDcState = -1;
    if (!drawHeaderFooter)
        return;
    const CRect& page = GetPageRect(kPage);
    const CRect& header = GetPageRect(kHeader);
    const CRect& footer = GetPageRect(kFooter);
    DrawTitles(kKindHeader, CRect(header.left, page.top, header.right, header.bottom), m_filePageNumber);
    DrawTitles(kKindFooter, CRect(footer.left, footer.top, footer.right, page.bottom), m_filePageNumber);
}

void CPrintExpPages::DrawTitles(int kind, const CRect& rect, int page)
{
    CDC* dc = CDC::FromHandle(m_control->GetHdc());
    if (m_titles == nullptr || dc == nullptr)
        return;
    static const CSchedBrowsesArrMap kNoTables;
    const CSchedBrowsesArrMap& tables = m_pageTables.empty() ? kNoTables : m_pageTables.back();
    const int pageCount = GetSetting().m_contentType == kReports ? -1 : m_totalPages;
    m_titles->DrawTitle(kind, dc, rect, page, pageCount, tables, kWhite);
}

void CPrintExpPages::AddTableToPage()
{
    if (!m_pageTables.empty() && m_currentTable != nullptr)
        m_pageTables.back().Add(m_currentTable);
}

// Callers must test for null; the printer message has been raised by then, so they need not show
// another.
CDC* CPrintExpPages::GetPageDc()
{
    CDC* dc = m_control != nullptr ? CDC::FromHandle(m_control->GetHdc()) : nullptr;
    if (dc == nullptr) {
        ShowPrinterProblem();
        return nullptr;
    }
    dc->m_bPrinting = TRUE;
    return dc;
}

CString CPrintExpPages::GetPrinterProblemText() const
{
    CString text;
    text.Format(L"|{[%s]}+{}+{%s}@{}+{[%s] %s}+{2}", LPCTSTR(MarkupIcon(kPhrasePrintExport)),
                LPCTSTR(GetPhrase(kPhrasePrinterProblem)), LPCTSTR(MarkupIcon(kPhraseOk)), LPCTSTR(GetPhrase(kPhraseOk)));
    return text;
}

void CPrintExpPages::ShowPrinterProblem()
{
    const CString printer = m_control != nullptr ? CString(m_control->GetDevice().c_str()) : CString();
    WriteLog2(g_logsFile, kLogWarning, CString(), L"The printer cannot be reached:", printer);
    m_host.ShowPrinterProblem(GetPrinterProblemText(), printer);
}
