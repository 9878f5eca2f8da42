/*
 * Shows a report in a grid and is the table that the report writes itself into. ShowReport reads
 * kind, filter and objects from the page, builds a report and passes it to SetReport, which
 * empties the grid and lets the report fill it through the table methods. Those setters go through
 * ChangeStyle or IsProtected, so read-only cells can be kept from change while
 * m_readOnlyProtection is on. Sizes follow in FitRowsAndColumns, colours in ApplyColors. Most grid
 * calls pass kGridNoRedraw, so the caller has to repaint when it is done.
 */
#include "grid/reports/RepListView.h"

#include "document/VantorDoc.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxFontDesc.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxUiMetrics.h"
#include "graphics/theme/ThemeColors.h"
#include "grid/list/ListControlIds.h"
#include "grid/list/ListCtrlCheckBox.h"
#include "grid/list/ListCtrlColor.h"
#include "grid/list/ListCtrlCombo.h"
#include "grid/list/ListCtrlComboCheck.h"
#include "grid/list/ListCtrlEmoji.h"
#include "grid/list/ListCtrlImage.h"
#include "grid/list/ListCtrlStatic.h"
#include "grid/list/ListCtrlTree.h"
#include "grid/list/ListImageStrip.h"
#include "model/SchedFilter.h"
#include "model/institution/ObjSchool.h"
#include "options/Opts.h"
#include "options/export/OptExport.h"
#include "options/export/OptExports.h"
#include "options/reports/OptReportsOptions.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/mfc/DC.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/mfc/WaitCursor.h"
#include "reports/RepReport.h"
#include "grid/reports/GXEditControlTransp.h"
#include "grid/reports/RepReportsPage.h"
#include "reports/kinds/RepReportFactory.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <cwchar>
#include <map>

IMPLEMENT_DYNCREATE(CRepListView, CListBase)

BEGIN_MESSAGE_MAP(CRepListView, CListBase)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_RBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(CRepListView::kLayoutMessage, &CRepListView::OnLayoutMessage)
    ON_COMMAND(CRepListView::kSaveCommand, &CRepListView::OnSave)
    ON_COMMAND(CRepListView::kSaveKey, &CRepListView::OnSave)
    ON_COMMAND(CRepListView::kPrintExportCommand, &CRepListView::OnIgnoredCommand)
    ON_COMMAND(CRepListView::kFontCommand, &CRepListView::OnIgnoredCommand)
    ON_COMMAND(CRepListView::kAddTextRowCommand, &CRepListView::OnAddTextRow)
    ON_COMMAND(CRepListView::kAddRowCommand, &CRepListView::OnAddRow)
    ON_COMMAND(kListCommandInsert, &CRepListView::OnAddRow)
    ON_COMMAND(CRepListView::kDeleteCommand, &CRepListView::OnDelete)
    ON_COMMAND(kListCommandDelete, &CRepListView::OnDelete)
    ON_COMMAND(CRepListView::kCopyCommand, &CRepListView::OnCopy)
    ON_COMMAND(CRepListView::kCopyKey, &CRepListView::OnCopy)
    ON_COMMAND(CRepListView::kPasteCommand, &CRepListView::OnPaste)
    ON_COMMAND(CRepListView::kPasteKey, &CRepListView::OnPaste)
    ON_COMMAND(CRepListView::kSortCommand, &CRepListView::OnSort)
    ON_COMMAND(CRepListView::kMoveLeftCommand, &CRepListView::OnMoveLeft)
    ON_COMMAND(CRepListView::kMoveRightCommand, &CRepListView::OnMoveRight)
    ON_COMMAND(CRepListView::kSettingsCommand, &CRepListView::OnSettings)
END_MESSAGE_MAP()

namespace {

constexpr UINT kFontFacesPhrase = 258;
constexpr UINT kFontSizePhrase = 264;
// The report kind that ShowReport shows only while the page is in changes mode.
constexpr int kChangesReport = 11;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kPlainHeader = RGB(223, 223, 223);
constexpr COLORREF kPlainBand = RGB(240, 240, 240);
constexpr COLORREF kPlainDimmed = RGB(128, 128, 128);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The program's text line: the UI font's height and 3, rounded up to an even number.
int UiLineHeight()
{
    const int height = UiTextHeight + 3;
    // A text height of 14 gives 17 and so 18; a height of 13 gives 16 and stays.
    return height + height % 2;
}

CGXPen SolidPen(COLORREF colour)
{
    return CGXPen{PS_SOLID, colour};
}

}  // namespace

// IMPLEMENT_DYNCREATE needs a constructor without arguments. A view made this way has no page,
// which is why the methods test m_page before they use it.
CRepListView::CRepListView() : CRepListView(nullptr) {}

CRepListView::CRepListView(CRepReportsPage* page)
    : m_page(page), m_cellImages(MakeImages(kCellImageList)), m_sortImages(MakeImages(kSortImageList))
{
}

std::unique_ptr<CListImageStrip> CRepListView::MakeImages(UINT imageList)
{
    // An image list that is not found gives null, and the view then works without those images.
    CGrfxImageList* const strip = FindImageList(imageList);
    return strip != nullptr ? std::make_unique<CListImageStrip>(*strip) : nullptr;
}

CRepListView::~CRepListView() = default;

void CRepListView::OnInitialUpdate()
{
    if (m_initialized)
        return;
    CListBase::OnInitialUpdate();
    // A cell finds its control by the id in its style, so each id that a report may set has to be
    // registered before cells use it. The standard style further down already names
    // kListStaticControl.
    RegisterControl(kListComboCheckControl, std::make_unique<CListCtrlComboCheck>(this), kGridControlListByName,
                    kListComboCheckControlName);
    RegisterControl(kListComboControl, std::make_unique<CListCtrlCombo>(this), kGridControlListByName, kListComboControlName);
    RegisterControl(kListCheckBoxControl, std::make_unique<CListCtrlCheckBox>(this), kGridControlListByName,
                    kListCheckBoxControlName);
    RegisterControl(kListImageControl, std::make_unique<CListCtrlImage>(this), kGridControlListByName, kListImageControlName);
    RegisterControl(kListEmojiControl, std::make_unique<CListCtrlEmoji>(this), kGridControlListByName, kListEmojiControlName);
    RegisterControl(kTransparentEditControl, std::make_unique<CGXEditControlTransp>(this), kGridControlListByName,
                    L"Edit Control Transparent");
    RegisterControl(kListTreeControl, std::make_unique<CListCtrlTree>(this), kGridControlListByName, kListTreeControlName);
    RegisterControl(kListColorControl, std::make_unique<CListCtrlColor>(this), kGridControlListByName, kListColorControlName);
    RegisterControl(kListStaticControl, std::make_unique<CListCtrlStatic>(this), kGridControlListByName,
                    kListStaticControlName);

    // The report's own ground under its cells, the window's around them.
    GetStylesMap().GetStandardStyle().m_interior = CGXInterior{ThemeColor(THEME_REPORT_BACK)};
    GetProperties().SetColor(kGridColourBackground, ThemeColor(THEME_WINDOW));

    SetRedraw(FALSE);
    CGXStyle standard;
    standard.m_controlId = kListStaticControl;
    const CString faces = GetPhrase(kFontFacesPhrase);
    // The phrase may list several faces parted by commas; the first one counts, and a phrase
    // without a comma is taken whole.
    standard.m_fontFace = faces.Left(faces.Find(L',') >= 0 ? faces.Find(L',') : faces.GetLength());
    // The phrase holds tenths of a point: "90" gives 9, and so does "95", as the division drops
    // the rest.
    standard.m_fontSize = static_cast<int>(std::wcstol(GetPhrase(kFontSizePhrase), nullptr, 10)) / 10;
    standard.m_wrapText = false;
    standard.m_verticalAlignment = DT_VCENTER;
    SetStyleRange(CGXRange::Table(), standard, GridStyleMode::override, kGridNoRedraw);
    SetKeysAsCommands(true);
    GetParam().m_bLeaveBackground = true;
    // Until a report is chosen the grid says what to choose.
    SetEmptyText(GetPhrase(kNoReportPhrase));
    // Until this is set OnSizeChanged returns at once, so a WM_SIZE that arrives during the setup
    // lays nothing out. It also keeps a second OnInitialUpdate from registering everything again.
    m_initialized = true;
    FitRowsAndColumns(false);
    SetRedraw(TRUE);
    Invalidate();
}

// Looks the column up by the grid column stored in it, as its place in the report's list may
// differ. The mark column gives -2, an unknown column or no report -1, so a caller must test for a
// negative result before using it as an index.
int CRepListView::GetReportColumnIndex(int gridColumn) const
{
    if (GetReport() == nullptr)
        return -1;
    if (gridColumn == m_markColumn)
        return -2;
    const auto& columns = GetReport()->GetColumns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i]->gridColumn == gridColumn)
            return static_cast<int>(i);
    return -1;
}

void CRepListView::ShowEmpty(UINT phrase)
{
    // The report lets go of this table before its rows are removed.
    if (CRepReport* const shown = GetReport())
        shown->DetachTable();
    SetRowCount(0, kGridNoRedraw);
    SetEmptyText(GetPhrase(phrase));
}

void CRepListView::SetReport(CRepReport* report)
{
    if (report == nullptr) {
        ShowEmpty(kNoReportPhrase);
        return;
    }
    // ShowReport passes a report it has already run BuildFor on. One that comes unbuilt is built
    // from its own kind, selection and filter; only the mode is the page's, and false without a
    // page.
    if (!report->IsBuilt()) {
        const bool changesMode = m_page != nullptr && m_page->IsChangesMode();
        report->BuildFor(changesMode, report->GetObjKind(), report->GetSelection(), report->GetFilter(), nullptr);
    }
    SetRedraw(FALSE);
    ClearEmptyText();
    // Rows and columns go down to 0 first, so that no value, style or covered cell of the report
    // before is left under the new one.
    SetRowCount(0, kGridNoRedraw);
    SetColCount(0, kGridNoRedraw);
    report->FillGrid(*this);
    SetRedraw(TRUE);
    Invalidate();
}

// Each thing that is missing, be it document, kind, report or mode, ends in ShowEmpty with a
// phrase that tells the user so. Only when all are there are the page's filter and objects read
// and the report built.
void CRepListView::ShowReport()
{
    CVantorDoc* const document = m_page != nullptr ? m_page->GetReportDocument() : nullptr;
    const int reportType = m_page != nullptr ? m_page->GetSelectedReportKind() : -1;
    if (document == nullptr || reportType < 0) {
        ShowEmpty(kNoReportPhrase);
        return;
    }
    std::unique_ptr<CRepReport> report = CreateReport(*document, reportType);
    if (report == nullptr) {
        ShowEmpty(kNoReportPhrase);
        return;
    }
    // The page's kinds follow the report made, not the one shown before.
    int kind = GetPageObjectKind();
    // The kind goes in by reference and may come back changed, or as -1 when the report has no
    // kind left to offer.
    UpdateKindButtons(report.get(), kind);
    if (kind < 0) {
        ShowEmpty(kNoReportPhrase);
        return;
    }
    const bool changesMode = m_page->IsChangesMode();
    if (reportType == kChangesReport && !changesMode) {
        ShowEmpty(kChangesModePhrase);
        return;
    }
    ClearEmptyText();
    // Set before BuildFor, so that the flags are there while the report is built.
    report->optionFlags = m_page->GetReportKindFlags(reportType);
    const CWaitCursor wait;
    CSchedFilter filter;
    GetPageFilter(filter);
    CDataObjs objects;
    GetTreeObjects(objects);
    // When this gives false the new report is dropped, and m_madeReport and the grid's rows stay
    // as they are.
    if (!report->BuildFor(changesMode, kind, objects, filter, nullptr))
        return;
    // The view takes the report over before SetReport, which gets a bare pointer and does not own
    // it.
    m_madeReport = std::move(report);
    SetReport(m_madeReport.get());
}

void CRepListView::UpdateKindButtons(int& kind)
{
    UpdateKindButtons(GetReport(), kind);
}

// Keeps the kind when the report offers it and the school uses it. Otherwise it takes the last
// kind below 20 with level 2, else the lowest one left, else -1. With 3 at level 1 and 5 and 22 at
// level 2, a current 7 becomes 5; were 3 the only one, it would become 3.
void CRepListView::UpdateKindButtons(const CRepReport* report, int& kind)
{
    if (m_page == nullptr)
        return;
    std::map<int, int> offered;
    if (report != nullptr)
        report->GetObjectKinds(offered);
    const CObjSchool* const school = GetSchool();
    std::set<int> remaining;
    int preferred = -1;
    for (const auto& [offeredKind, level] : offered) {
        // Without a school nothing can be ruled out, and all the offered kinds stay.
        if (school != nullptr && !school->IsKindUsed(offeredKind))
            continue;
        remaining.insert(offeredKind);
        if (level == 2 && offeredKind < 20)
            preferred = offeredKind;
    }
    if (!remaining.contains(kind))
        kind = preferred >= 0 ? preferred : remaining.empty() ? -1 : *remaining.begin();
    m_page->EnableReportKinds(remaining, kind);
}

void CRepListView::GetPageFilter(CSchedFilter& filter) const
{
    // Reset first, so that without a page the caller gets an empty filter and not its old one.
    filter = CSchedFilter();
    if (m_page == nullptr)
        return;
    filter.m_days = m_page->GetSelectedDays();
    filter.m_periods = m_page->GetTickedPeriods();
}

void CRepListView::SetPageFilter(CSchedFilter filter)
{
    if (m_page == nullptr)
        return;
    // The filter came by value, so this is called on the view's own copy.
    filter.ResolveObjects();
    m_page->SetSelectedDays(filter.m_days);
    m_page->ShowPeriods(filter.m_periods);
}

bool CRepListView::GetTreeObjects(CDataObjs& objects) const
{
    // Emptied in either case: without a page the caller gets no objects, and false.
    objects = CDataObjs();
    return m_page != nullptr && m_page->GetTickedObjects(objects);
}

void CRepListView::SetTreeObjects(const CDataObjs& objects)
{
    if (m_page != nullptr)
        m_page->SetTickedObjects(objects);
}

int CRepListView::GetPageObjectKind() const
{
    return m_page != nullptr ? m_page->GetReportObjectKind() : -1;
}

CObjSchool* CRepListView::GetSchool() const
{
    CVantorDoc* const document = GetDocument();
    return document != nullptr ? document->GetSchool() : nullptr;
}

COLORREF CRepListView::ThemeColor(int slot) const
{
    // The colour is looked up in the view's own m_theme, so colours meant for the report should be
    // fetched through here.
    return GetThemeColor(slot, m_theme);
}

// The table interface.

int CRepListView::GetWindowWidth() const
{
    return GetGridRect().Width();
}

int CRepListView::GetScreenWidth() const
{
    return GetSystemMetrics(SM_CXSCREEN);
}

int CRepListView::GetScrollBarWidth() const
{
    return GetSystemMetrics(SM_CXVSCROLL);
}

void CRepListView::SetColumnWidth(int gridColumn, int width)
{
    // The kit's row headers take no room: the table's margin is where the marks show.
    if (gridColumn == 0 && GetColCount() >= m_markColumn) {
        // A width of 20 for column 0 leaves column 0 at 0 and gives the mark column the 20. This
        // needs m_markColumn, which SetTableSize sets.
        SetColWidth(0, 0, 0, kGridNoRedraw);
        gridColumn = m_markColumn;
    }
    // A column outside the grid is passed over without a word.
    if (gridColumn >= 0 && gridColumn <= GetColCount())
        SetColWidth(gridColumn, gridColumn, width, kGridNoRedraw);
}

void CRepListView::ResetDefaultRowHeight()
{
    SetDefaultRowHeight(UiLineHeight());
}

int CRepListView::GetVisibleRowCount() const
{
    // With row 5 at the top and row 12 the last visible this gives 8; when the last lies above the
    // top it gives 0.
    return std::max(0, GetLastVisibleRow() - GetTopRow() + 1);
}

// The caller counts row 0 and column 0, the grid does not: 10 rows and 5 columns become counts of
// 9 and 4, with indices 0 to 9 and 0 to 4. GetColumnCount adds the one back. Going through 0 first
// clears what the cells held.
void CRepListView::SetTableSize(int rows, int columns)
{
    SetRowCount(0, kGridNoRedraw);
    SetColCount(0, kGridNoRedraw);
    SetColCount(std::max(0, columns - 1), kGridNoRedraw);
    SetRowCount(std::max(0, rows - 1), kGridNoRedraw);
    SetFrozenRows(kFrozenRows, kFrozenRows, kGridNoRedraw);
    m_markColumn = CRepReport::kMarkGridColumn;
}

int CRepListView::GetColumnCount() const
{
    return GetColCount() + 1;
}

// True only while protection is on and the cell is read-only. SetCellValue and ChangeStyle then
// skip the cell without telling the caller.
bool CRepListView::IsProtected(int row, int column) const
{
    if (!m_readOnlyProtection)
        return false;
    const CGXStyle style = LookupStyleRowCol(row, column);
    return style.m_readOnly.value_or(false);
}

void CRepListView::SetCellValue(int row, int column, const CString& value)
{
    if (IsProtected(row, column))
        return;
    GetCells().SetValue(row, column, value);
    // A sorted column's caption names its level after a "^", which its image shows.
    if (row == kFrozenRows && value.Find(L'^') >= 0)
        SetCellControl(row, column, kImageControl, false);
}

CString CRepListView::GetCellValue(int row, int column) const
{
    return GetCells().GetValue(row, column);
}

// Goes cell by cell, because within one range some cells may be protected and others not. The
// style setters below use it, so they share this check; a new one should too.
void CRepListView::ChangeStyle(int row, int firstColumn, int lastColumn, const CGXStyle& style)
{
    for (int column = firstColumn; column <= lastColumn; ++column)
        if (!IsProtected(row, column))
            SetStyleRange(CGXRange(row, column), style, GridStyleMode::override, kGridNoRedraw);
}

void CRepListView::SetCellFont(int row, int column, const CGrfxFontDesc& font, bool wordWrap)
{
    CGXStyle style;
    style.m_fontFace = font.face;
    // The description gives tenths of a point, the style takes whole points: 100 becomes 10.
    style.m_fontSize = font.size / 10;
    style.m_fontWeight = font.bold ? FW_BOLD : FW_NORMAL;
    style.m_fontItalic = font.italic;
    style.m_wrapText = wordWrap;
    ChangeStyle(row, column, column, style);
}

void CRepListView::SetCellTextColor(int row, int column, COLORREF color)
{
    CGXStyle style;
    style.m_textColour = color;
    ChangeStyle(row, column, column, style);
}

void CRepListView::SetCellAlignment(int row, int column, int alignment)
{
    CGXStyle style;
    style.m_horizontalAlignment = alignment == 1 ? DT_CENTER : alignment == 2 ? DT_RIGHT : DT_LEFT;
    ChangeStyle(row, column, column, style);
}

void CRepListView::SetCellControl(int row, int column, int controlId, bool takesEnter)
{
    CGXStyle style;
    style.m_controlId = static_cast<UINT>(controlId);
    if (controlId == kEditControl)
        style.m_editSwitches = takesEnter ? ES_WANTRETURN : 0u;
    if (controlId == kImageControl) {
        // The row at kFrozenRows holds the captions and takes the sort images; other rows take the
        // cell images.
        const CListImageStrip* images = row == kFrozenRows ? m_sortImages.get() : m_cellImages.get();
        style.m_itemData = CGXItemData::Images(images);
    }
    ChangeStyle(row, column, column, style);
}

void CRepListView::CoverCells(int row, int firstColumn, int lastColumn)
{
    // An older cover goes first, so a range of a single column simply uncovers the cell.
    RemoveCoveredCells(row, firstColumn, kGridNoRedraw);
    if (lastColumn > firstColumn)
        SetCoveredCells(CGXRange(row, firstColumn, row, lastColumn), kGridNoRedraw);
}

void CRepListView::SetReadOnly(int row, int firstColumn, int lastColumn, bool readOnly)
{
    CGXStyle style;
    // While protection is on, a cell that is already read-only stays so, as ChangeStyle passes it
    // over. To free such cells protection has to be off.
    style.m_readOnly = readOnly;
    ChangeStyle(row, firstColumn, lastColumn, style);
}

void CRepListView::SetBorders(int row, int firstColumn, int lastColumn, int topWidth, int bottomWidth, COLORREF color)
{
    CGXStyle style;
    // The widths only say whether there is a line: 3 gives the same pen as 1. No width sets an
    // empty pen instead of leaving the border unset, since an override with nothing set would keep
    // the old line.
    style.m_borders[kGridBorderTop] = topWidth > 0 ? SolidPen(color) : CGXPen{PS_NULL, color};
    style.m_borders[kGridBorderBottom] = bottomWidth > 0 ? SolidPen(color) : CGXPen{PS_NULL, color};
    ChangeStyle(row, firstColumn, lastColumn, style);
}

void CRepListView::GetTopLeftCell(int& row, int& column) const
{
    row = GetTopRow();
    column = GetLeftCol();
}

void CRepListView::SetTopLeftCell(int row, int column)
{
    // A row among the frozen ones becomes the first row below them. A row or column outside the
    // grid leaves that direction where it is.
    if (row >= 0 && row <= GetRowCount())
        SetTopRow(std::max(row, kFrozenRows + 1), kGridNoRedraw);
    if (column >= 0 && column <= GetColCount())
        SetLeftCol(std::max(column, 1), kGridNoRedraw);
}

void CRepListView::Redraw()
{
    if (m_hWnd != nullptr)
        Invalidate();
}

// Sets the title and caption heights, then measures the cells in up to two passes: widths in the
// first, only when fitColumns is set, and row heights in the second. The heights must come last,
// as a wrapped text's height depends on its column's width. Without a report only the fixed rows
// are set.
void CRepListView::FitRowsAndColumns(bool fitColumns)
{
    CRepReport* const report = GetReport();
    const int zoom = GetZoom();
    const bool titleShown = report != nullptr && !report->GetTitleColumn().hidden && GetRowCount() >= 0;
    int titleHeight = 0;
    CClientDC dc(m_hWnd != nullptr ? this : nullptr);
    if (titleShown && report->GetTitleColumn().font != nullptr)
        titleHeight = report->GetTitleColumn().font->GetCharSize(&dc, L'W').cy + 10;
    // Without a title or its font the height is 0, which hides row 0.
    if (GetRowCount() >= 0)
        SetRowHeight(0, 0, titleHeight, kGridNoRedraw);
    if (!m_printMode && GetRowCount() >= kFrozenRows)
        SetRowHeight(1, 1, UiLineHeight() + 5, kGridNoRedraw);
    if (GetRowCount() >= kFrozenRows)
        SetFrozenRows(kFrozenRows, kFrozenRows, kGridNoRedraw);
    if (report == nullptr)
        return;

    int visible = 0;
    if (fitColumns)
        for (int column = 1; column <= GetColCount(); ++column)
            if (GetColWidth(column) > 0) {
                // Shrunk to 1 so that the first pass grows the columns from their content and not
                // from the old widths. Columns of width 0 are hidden and do not count as visible.
                SetColWidth(column, column, 1, kGridNoRedraw);
                ++visible;
            }
    const auto& columns = report->GetColumns();
    // Finds the report column whose settings rule a cell: the title column for row 0, for a detail
    // row the column that the row names, whatever grid column it stands in, and otherwise the one
    // shown in that grid column. Null when there is none, which then means no wrapping.
    const auto reportColumnOf = [&](int row, int gridColumn) -> const CRepColumn* {
        if (row == 0)
            return &report->GetTitleColumn();
        const int reportRow = GetReportRowIndex(row);
        const auto& rows = report->GetRows();
        if (reportRow >= 0 && reportRow < static_cast<int>(rows.size()) && rows[static_cast<std::size_t>(reportRow)]->rowType == CRepRow::kDetailRow) {
            const int index = rows[static_cast<std::size_t>(reportRow)]->detailColumn;
            return index >= 0 && index < static_cast<int>(columns.size()) ? columns[static_cast<std::size_t>(index)].get() : nullptr;
        }
        const int index = GetReportColumnIndex(gridColumn);
        return index >= 0 ? columns[static_cast<std::size_t>(index)].get() : nullptr;
    };

    // On the screen the frozen rows keep the heights set above; in print they are measured like
    // the others.
    const int firstRow = m_printMode ? 0 : kFrozenRows + 1;
    int widestCovered = 0;
    for (int pass = fitColumns ? 1 : 2; pass <= 2; ++pass)
        for (int row = firstRow; row <= GetRowCount(); ++row)
            for (int column = 1; column <= GetColCount(); ++column) {
                const CRepColumn* const reportColumn = reportColumnOf(row, column);
                bool wrap = reportColumn != nullptr && reportColumn->wordWrap;
                // Captions stay on one line, whatever their column says.
                if (row == kFrozenRows)
                    wrap = false;
                const CGXRange covered = GetCells().GetCoveredCells(row, column);
                const int firstColumn = covered.m_bValid ? covered.m_nLeft : column;
                const int lastColumn = covered.m_bValid ? covered.m_nRight : column;
                // A covered range is measured once, at its leftmost cell, with the width of all
                // its columns together.
                if (firstColumn != column)
                    continue;
                int coveredWidth = 0;
                for (int c = firstColumn; c <= lastColumn; ++c)
                    coveredWidth += GetColWidth(c);
                // On the screen only wrapped cells need measuring, in print the others as well. An
                // empty cell asks for no room, and a range without width has no height worth
                // working out.
                if ((!wrap && !m_printMode) || GetCells().GetValue(row, column).IsEmpty() || (pass == 2 && coveredWidth <= 0))
                    continue;
                CGXStyle style = LookupStyleRowCol(row, column);
                style.m_wrapText = wrap;
                // The style has whole points and the font lookup takes tenths, hence the 10; a
                // style without a size counts as 10 points.
                CGrfxFont* const font = GetGrfxFont(style.m_fontSize.value_or(10) * 10, style.m_fontFace.value_or(CString()),
                                                    style.m_fontWeight.value_or(FW_NORMAL) >= FW_BOLD, false, false,
                                                    style.m_fontItalic.value_or(false), 0);
                const CSize character = font != nullptr ? font->GetCharSize(&dc, L'x') : CSize(7, 14);
                // One cell may ask for at most 30 characters' width and 20 lines' height. With the
                // fallback character of 7 by 14 that is 211 by 281.
                const CSize limit(30 * character.cx + 1, 20 * character.cy + 1);
                CGXControl& control = GetControl(row, column);
                if (pass == 1) {
                    // The width of a covered range belongs to no single column, so only the widest
                    // is kept and dealt out at the end. A single column takes the larger of this
                    // width and the one it has, so it ends at its widest cell.
                    const int width = std::min(control.CalcSize(&dc, row, column, style, false).cx, limit.cx);
                    if (lastColumn > firstColumn)
                        widestCovered = std::max(widestCovered, width);
                    else
                        SetColWidth(column, column, std::max(width, GetColWidth(column) * 100 / zoom), kGridNoRedraw);
                    continue;
                }
                const int height = control.CalcSize(&dc, row, column, style, true).cy;
                // With a limit of 281 a height of 40 gives a row of 43 on the screen and 40 in
                // print. A height of 300 is cut to 280, one less than the limit.
                const int extra = height > limit.cy ? -1 : m_printMode ? 0 : 3;
                // The row's present height is brought back to 100 percent before it is compared:
                // 30 at a zoom of 150 counts as 20. The larger value wins, so the row's tallest
                // cell decides.
                SetRowHeight(row, row, std::min(std::max(height + extra, GetRowHeight(row) * 100 / zoom), limit.cy + extra),
                             kGridNoRedraw);
            }
    if (fitColumns && visible > 0 && widestCovered > GetTotalColumnWidth()) {
        const int missing = widestCovered - GetTotalColumnWidth();
        int dealt = 0;
        for (int column = 1; column <= GetColCount(); ++column)
            if (GetColWidth(column) > 0) {
                // The missing width is shared evenly and the rest goes to the first columns: 10
                // pixels over 4 columns give 3, 3, 2 and 2.
                const int share = missing / visible + (dealt < missing % visible ? 1 : 0);
                ++dealt;
                SetColWidth(column, column, GetColWidth(column) * 100 / zoom + share, kGridNoRedraw);
            }
    }
}

int CRepListView::GetTotalColumnWidth() const
{
    int total = 0;
    // Column 0 counts as well, and a negative width counts as 0.
    for (int column = 0; column <= GetColCount(); ++column)
        total += std::max(0, GetColWidth(column));
    return total;
}

void CRepListView::ApplyBaseStyles()
{
    // Without a row below the captions the range would end before it begins.
    if (GetRowCount() <= kFrozenRows)
        return;
    COptReportsOptions* const options =
        GetReport() != nullptr ? GetReport()->GetReportsOptions() : nullptr;
    const CGXRange data(kFrozenRows + 1, 1, GetRowCount(), GetColCount());
    CGXStyle lines;
    lines.m_borders[kGridBorderTop] = SolidPen(ThemeColor(THEME_LINE));
    lines.m_borders[kGridBorderRight] = SolidPen(ThemeColor(THEME_LINE));
    // The option does not add the right line, it only draws it in the frame colour instead of the
    // line colour.
    if (options != nullptr && options->m_vertLines)
        lines.m_borders[kGridBorderRight] = SolidPen(ThemeColor(THEME_FRAME));
    SetStyleRange(data, lines, GridStyleMode::override, kGridNoRedraw);
    CGXStyle mark;
    mark.m_borders[kGridBorderBottom] = SolidPen(ThemeColor(THEME_LINE));
    SetStyleRange(CGXRange(kFrozenRows + 1, m_markColumn, GetRowCount(), m_markColumn), mark, GridStyleMode::override,
                  kGridNoRedraw);
}

void CRepListView::ApplyRowStyles(int gridRow)
{
    COptReportsOptions* const options = GetReport() != nullptr ? GetReport()->GetReportsOptions() : nullptr;
    if (GetColCount() > 2 && options != nullptr && options->m_vertLines) {
        CGXStyle right;
        right.m_borders[kGridBorderRight] = SolidPen(ThemeColor(THEME_FRAME));
        SetStyleRange(CGXRange(gridRow, 3, gridRow, GetColCount()), right, GridStyleMode::override, kGridNoRedraw);
    }
    // Replacing with an empty style clears what the first two columns had in this row, lines
    // included, so styles meant for them have to be set after this call.
    for (int column = 1; column <= std::min(2, GetColCount()); ++column)
        SetStyleRange(CGXRange(gridRow, column), CGXStyle(), GridStyleMode::replace, kGridNoRedraw);
}

// Colours the filled grid for the screen or for the active export, and so has to run after the
// rows and their borders are there. The order inside matters too: captions, then the data rows,
// then the sum rows over them.
void CRepListView::ApplyColors()
{
    CRepReport* const report = GetReport();
    if (report == nullptr || report->GetDocument() == nullptr)
        return;
    auto* const options = dynamic_cast<COpts*>(report->GetDocument()->GetOptions());
    COptExports* const sets = options != nullptr ? COptExports::Of(*options) : nullptr;
    const COptExport* const active = sets != nullptr ? &sets->GetActive() : nullptr;
    // An export to text has no use for colours, so the cells stay as they are.
    if (active != nullptr && active->m_exportTo == COptExport::kExportText)
        return;
    // Colours are left out in one case only: the active export goes to the printer or to PDF and
    // has its colour option off.
    const bool colors = active == nullptr
                        || (active->m_exportTo != COptExport::kExportPrinter && active->m_exportTo != COptExport::kExportPdf)
                        || active->m_color;
    // Put back at the end of the method; a return added in between would leave the protection off
    // for good.
    const bool protection = m_readOnlyProtection;
    m_readOnlyProtection = false;
    const COLORREF line = colors ? ThemeColor(THEME_LINE) : kBlack;

    CGXStyle header;
    header.m_interior = CGXInterior{colors ? ThemeColor(THEME_LIST_BACK) : kPlainHeader, false};
    if (colors)
        header.m_textColour = ThemeColor(THEME_TEXT);
    SetStyleRange(CGXRange(0, 0, std::min(kFrozenRows, GetRowCount()), GetColCount()), header, GridStyleMode::override,
                  kGridNoRedraw);
    if (GetRowCount() >= kFrozenRows && GetColCount() >= 1) {
        CGXStyle below;
        below.m_borders[kGridBorderBottom] = SolidPen(line);
        SetStyleRange(CGXRange(kFrozenRows, 1, kFrozenRows, GetColCount()), below, GridStyleMode::override, kGridNoRedraw);
    }

    // The report's rows by their grid row, so that the loop below finds each one directly. A
    // negative position means that the row is not in the grid.
    std::map<int, const CRepRow*> rowsByGrid;
    for (const auto& row : report->GetRows())
        if (row->position >= 0)
            rowsByGrid[row->position] = row.get();
    std::map<int, const CRepSumRow*> sumsByGrid;
    for (const auto& sum : report->GetSumRows())
        if (sum->position >= 0)
            sumsByGrid[sum->position] = sum.get();

    bool band = true;
    for (int row = kFrozenRows + 1; row <= GetRowCount(); ++row) {
        const auto found = rowsByGrid.find(row);
        const CRepRow* const reportRow = found != rowsByGrid.end() ? found->second : nullptr;
        const bool sumRow = sumsByGrid.contains(row) || (reportRow != nullptr && reportRow->rowType == CRepRow::kSumRow);
        const UINT groupBits = reportRow != nullptr ? reportRow->borderFlags & CRepRow::kEndsGroup : 0u;
        for (int column = 0; column <= GetColCount(); ++column) {
            // The cell's full style is only read; the changes go into a style of their own, so the
            // override leaves font, alignment and control alone.
            CGXStyle style = LookupStyleRowCol(row, column);
            CGXStyle change;
            change.m_interior = CGXInterior{band ? kWhite : colors ? ThemeColor(THEME_PANE_BACK_LIGHT) : kPlainBand, false};
            // Without colours accented text becomes grey, to stay apart from the rest, which turns
            // black.
            if (!colors)
                change.m_textColour = style.m_textColour == ThemeColor(THEME_TEXT_ACCENT) ? kPlainDimmed : kBlack;
            // Only a line that is already there gets a new pen. An empty pen counts as none, so a
            // border switched off by SetBorders does not come back.
            const auto isSet = [](const std::optional<CGXPen>& pen) { return pen.has_value() && pen->m_nStyle != PS_NULL; };
            if (isSet(style.m_borders[kGridBorderTop]))
                change.m_borders[kGridBorderTop] = SolidPen(line);
            if (isSet(style.m_borders[kGridBorderRight])) {
                const CGXRange covered = GetCells().GetCoveredCells(row, column);
                // For a covered range its last column decides: with 5 columns a range from 3 to 5
                // reaches the grid's edge and loses its right line, as column 5 itself does.
                const int right = covered.m_bValid ? covered.m_nRight : column;
                change.m_borders[kGridBorderRight] = right >= GetColCount() ? CGXPen{PS_NULL, line} : SolidPen(line);
            }
            if (isSet(style.m_borders[kGridBorderBottom])) {
                const bool open = (colors && groupBits == 1 && !sumRow) || row == GetRowCount() - 1;
                change.m_borders[kGridBorderBottom] = open ? CGXPen{PS_NULL, line} : SolidPen(line);
            }
            SetStyleRange(CGXRange(row, column), change, GridStyleMode::override, kGridNoRedraw);
        }
        // The ground changes after the row that ends a group, so the rows of one group share it. A
        // sum row does not change it.
        if (colors && reportRow != nullptr && !sumRow && groupBits != 0)
            band = !band;
    }

    // Comes after the loop, because the band colour set there would otherwise cover the sums' own
    // ground. Column 0 is left out and keeps its band.
    for (const auto& [row, sum] : sumsByGrid) {
        // A sum may hold a position beyond the rows the grid has now.
        if (row > GetRowCount())
            continue;
        CGXStyle style;
        style.m_interior = CGXInterior{colors ? ThemeColor(THEME_LIST_BACK) : kPlainHeader, false};
        if (colors)
            style.m_textColour = ThemeColor(THEME_TEXT);
        SetStyleRange(CGXRange(row, 1, row, GetColCount()), style, GridStyleMode::override, kGridNoRedraw);
    }
    m_readOnlyProtection = protection;
}

// The window.

void CRepListView::OnSize(UINT type, int cx, int cy)
{
    CListBase::OnSize(type, cx, cy);
    OnSizeChanged();
}

LRESULT CRepListView::OnLayoutMessage(WPARAM, LPARAM)
{
    OnSizeChanged();
    return 0;
}

void CRepListView::OnZoomChanged()
{
    CListBase::OnZoomChanged();
    // The window's size has not changed with the zoom, so the remembered one is cleared;
    // OnSizeChanged would otherwise see no change and return.
    m_lastWidth = m_lastHeight = 0;
    OnSizeChanged();
}

// Lays the report out for the window's size. It does nothing before the setup is done, while the
// reports page is hidden, or when the size is the one last laid out, so it may be called as often
// as wanted.
void CRepListView::OnSizeChanged()
{
    CRepReport* const report = GetReport();
    if (!m_initialized || (m_page != nullptr && !m_page->IsReportsPageShown()) || m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    if (client.Width() == m_lastWidth && client.Height() == m_lastHeight)
        return;
    m_lastWidth = client.Width();
    m_lastHeight = client.Height();
    SetRedraw(FALSE);
    // A grid of one column is stretched over the whole window, its row one pixel short of the
    // height.
    if (GetColCount() == 1) {
        SetColWidth(1, 1, client.Width(), kGridNoRedraw);
        SetRowHeight(1, 1, std::max(0, client.Height() - 1), kGridNoRedraw);
    } else if (report != nullptr && !report->printFlag) {
        // The widths come first, since the heights of wrapped rows depend on them.
        report->LayoutColumnWidths(*this);
        FitRowsAndColumns(false);
    }
    SetRedraw(TRUE);
    Invalidate();
}

// Paints the ground and its wave over the whole client area, then lets the list draw its cells on
// top. The inner block ends the CGrfxDC before the list draws on the same device context.
void CRepListView::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    {
        // The waves show where there are no cells.
        CGrfxDC ground(m_hWnd, false, dc, client, 0);
        ground.FillSolidRect(client.left, client.top, client.Width(), client.Height(), ThemeColor(THEME_WINDOW));
        Gdiplus::Graphics graphics(dc->GetSafeHdc());
        Gdiplus::Graphics* const previous = ground.SetGraphics(&graphics);
        ground.DrawWave(client.left, client.top, client.right, client.bottom, client.Height() / 3, ThemeColor(THEME_LINK),
                        65, 10);
        // Needed before the block ends: graphics was made after ground and is destroyed first, so
        // ground would be left with a pointer to it.
        ground.RestoreGraphics(previous);
    }
    CListBase::OnDraw(dc);
}
