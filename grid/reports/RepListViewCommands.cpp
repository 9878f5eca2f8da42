// The report grid's commands, its editing hooks and its column menu.

#include "grid/reports/RepListView.h"

#include "app/VantorMainFrame.h"
#include "app/VantorTutorialCheckPoint.h"
#include "controls/CtrlToolBar.h"
#include "controls/TipBalloons.h"
#include "controls/menu/ContextMenu.h"
#include "controls/drop/CtrlDropCtrl.h"
#include "controls/tree/CtrlTree.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "graphics/GrfxUiMetrics.h"
#include "grid/list/ListCtrlTree.h"
#include "grid/reports/CellWarningTip.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "grid/reports/RepReportsPage.h"
#include "options/Opts.h"
#include "options/reports/OptFormatReportColumn.h"
#include "options/reports/OptFormatReportProperty.h"
#include "options/reports/OptReportColumnSet.h"
#include "options/reports/OptReportsOptions.h"
#include "platform/mfc/WinThread.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/input/Cursor.h"
#include "reports/RepCell.h"
#include "reports/RepColumn.h"
#include "reports/RepReport.h"
#include "reports/RepSumRow.h"
#include "reports/RepUserRow.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace {

// The document's part of the user's report rows.
constexpr int kUserReportPart = 2;
constexpr int kSelectionTipTime = 4000;
constexpr UINT kTipIcon = 3500;
constexpr int kCellWarningTime = 3500;

// A pair of tutorial steps. AddRow reports each pair of its command in turn to
// NotifyTutorialCheckPoint, so one command can stand for several transitions, as the two pairs
// that both start at 60319 do.
struct CheckPointSteps {
    UINT from;
    UINT to;
};
constexpr CheckPointSteps kAddRowCheckPoints[] = {{60319, 60322}, {60319, 60323}};
constexpr CheckPointSteps kAddTextRowCheckPoints[] = {{60324, 60327}};

// The report columns whose cells pick objects in a tree, with the kind and the tree's item style.
struct ObjectTreeColumn {
    int columnId;
    int kind;
    DWORD style;
};
constexpr DWORD kTickedStyle = 2;
constexpr DWORD kCountedStyle = 2050;
// FillObjectsTree looks a column up here by its id. A column that is missing from the table gets
// an empty tree, so a new column that picks objects needs an entry with its kind and style.
constexpr ObjectTreeColumn kObjectTreeColumns[] = {
    {CRepColumn::kColumnSubject, kKindSubject, kTickedStyle},
    {CRepColumn::kColumnGroup, kKindGroup, kTickedStyle},
    {CRepColumn::kColumnStudents, kKindStudent, kTickedStyle},
    {CRepColumn::kColumnTeacher, kKindTeacher, kTickedStyle},
    {CRepColumn::kColumnRoom, kKindRoom, kTickedStyle},
    {CRepColumn::kColumnEquipment, kKindEquipment, kCountedStyle},
};

}  // namespace

// The page's document goes first and the written report's is the fallback, which serves a grid
// used without a page. With neither the result is null, and callers have to check for it.
CVantorDoc* CRepListView::GetDocument() const
{
    if (m_page != nullptr && m_page->GetReportDocument() != nullptr)
        return m_page->GetReportDocument();
    return GetReport() != nullptr ? GetReport()->GetDocument() : nullptr;
}

// Without a document every command counts as disabled, so the handlers that ask here do nothing in
// an empty grid.
bool CRepListView::IsEnabled(UINT command) const
{
    CVantorDoc* const document = GetDocument();
    return document != nullptr && document->IsCommandEnabled(command);
}

void CRepListView::MarkUserRowsModified()
{
    if (CVantorDoc* const document = GetDocument())
        document->SetModified(kUserReportPart, 1);
}

void CRepListView::OnAddRow()
{
    AddRow(false);
}

void CRepListView::OnAddTextRow()
{
    AddRow(true);
}

// The grid row is inserted and styled before the report gets its user row, because UpdateRowInGrid
// writes into a grid row that must already exist. Drawing is off meanwhile, so the half-filled row
// does not show.
void CRepListView::AddRow(bool textRow)
{
    CRepReport* const report = GetReport();
    if (report == nullptr || !IsEnabled(textRow ? kAddTextRowCommand : kAddRowCommand))
        return;
    int current = 0;
    int column = 0;
    if (!GetCurrentCell(current, column))
        current = 0;
    const int count = static_cast<int>(report->GetRows().size());
    // The new row goes right below the current one. With 5 report rows and the current cell in
    // grid row 4, which is report row 2, index becomes 3. The caption row 1 gives 0, the top of
    // the report. The title row, or no current cell, gives -1 and so the end.
    int index = current - 1;
    if (index < 0 || index > count)
        index = count;
    const int gridRow = index + CRepReport::kFirstGridRow;
    SetRedraw(FALSE);
    InsertRows(gridRow, 1, kGridNoRedraw);
    // The height is the text height plus 3, rounded up to an even number: a text height of 13
    // gives 16, and 14 gives 17 and then 18.
    SetRowHeight(gridRow, gridRow, UiTextHeight + 3 + (UiTextHeight + 3) % 2, kGridNoRedraw);
    ApplyRowStyles(gridRow);
    CRepUserRow* const row = report->AddUserRow(index, textRow);
    report->UpdateRowInGrid(row);
    SetCurrentCell(gridRow, m_markColumn + 1);
    SetFocus();
    SetRedraw(TRUE);
    Invalidate();
    MarkUserRowsModified();
    CRect cell = GetCellRect(gridRow, m_markColumn + 1);
    const std::span<const CheckPointSteps> checkPoints = textRow ? std::span<const CheckPointSteps>(kAddTextRowCheckPoints)
                                                                 : std::span<const CheckPointSteps>(kAddRowCheckPoints);
    for (const CheckPointSteps& steps : checkPoints)
        NotifyTutorialCheckPoint({steps.from, steps.to, this, RECT{cell.left, cell.top, 0, 0}, m_hWnd});
}

// Rows are matched by their stored grid position, not by arithmetic on the row number. From a
// detail row the search walks up to the nearest row of another type; it ends at -1 when there is
// none above. The caller must have checked that there is a report.
int CRepListView::GetOwnerRowIndex(int gridRow) const
{
    const auto& rows = GetReport()->GetRows();
    for (int index = static_cast<int>(rows.size()) - 1; index >= 0; --index) {
        if (rows[static_cast<std::size_t>(index)]->position != gridRow)
            continue;
        while (index >= 0 && rows[static_cast<std::size_t>(index)]->rowType == CRepRow::kDetailRow)
            --index;
        return index;
    }
    return -1;
}

// Expects the index of an owner row, as GetOwnerRowIndex returns it. That row is changed whatever
// its type; the loop then goes on through the detail rows directly below and stops at the first
// row that is not one.
void CRepListView::SetRowPrinted(int rowIndex, bool printed)
{
    const auto& rows = GetReport()->GetRows();
    for (std::size_t index = static_cast<std::size_t>(rowIndex); index < rows.size(); ++index) {
        CRepRow& row = *rows[index];
        if (index != static_cast<std::size_t>(rowIndex) && row.rowType != CRepRow::kDetailRow)
            break;
        row.SetIncluded(printed);
        GetReport()->UpdateRowInGrid(&row);
    }
}

// User rows are removed for good, while data rows stay in the report and only switch between
// printed and not printed. Rows of other types are passed over. Without a selection the current
// cell's row is used.
void CRepListView::OnDelete()
{
    CRepReport* const report = GetReport();
    if (report == nullptr || !IsEnabled(kDeleteCommand))
        return;
    std::vector<int> selected = GetSelectedRows();
    int current = 0;
    int column = 0;
    if (selected.empty() && GetCurrentCell(current, column))
        selected.push_back(current);
    // The loop below corrects row numbers by the count of rows already removed, which works only
    // in ascending order.
    std::sort(selected.begin(), selected.end());
    SetRedraw(FALSE);
    int removed = 0;
    std::optional<bool> printed;
    for (const int selectedRow : selected) {
        // The selection was taken before anything was removed, so each removal moves the later
        // rows up by one. With user rows 3 and 5 selected, row 3 goes first and the second is then
        // found at 5 - 1 = 4.
        const int gridRow = selectedRow - removed;
        const int index = GetOwnerRowIndex(gridRow);
        if (index < 0)
            continue;
        CRepRow& row = *report->GetRows()[static_cast<std::size_t>(index)];
        if (row.rowType == CRepRow::kUserRow) {
            // The grid row goes first, since its position is read from the report row, which must
            // not be used any more once the report has removed it.
            RemoveRows(row.position, row.position, kGridNoRedraw);
            report->RemoveRow(index);
            ++removed;
        } else if (row.rowType == CRepRow::kDataRow) {
            // The first data row decides for the whole selection: if it is printed now, all
            // selected data rows are switched off, even those that differ. Fixing the value once
            // also keeps a row from flipping back when both it and one of its detail rows are
            // selected, as both lead to the same owner.
            if (!printed)
                printed = !row.IsIncluded();
            SetRowPrinted(index, *printed);
        }
    }
    MarkUserRowsModified();
    SetRedraw(TRUE);
    Invalidate();
}

void CRepListView::ToggleRowPrinted(int gridRow)
{
    CRepReport* const report = GetReport();
    if (report == nullptr)
        return;
    // GetOwnerRowIndex answers a detail row with its owner, whose position differs from the
    // clicked row. The comparison therefore ignores clicks on the marks of detail rows; these
    // change only along with their owner.
    const int index = GetOwnerRowIndex(gridRow);
    if (index < 0 || report->GetRows()[static_cast<std::size_t>(index)]->position != gridRow)
        return;
    SetRedraw(FALSE);
    // Protection of read-only cells is lifted just while the rows are written again, so that the
    // new mark can reach them, and is put back before drawing resumes.
    m_readOnlyProtection = false;
    SetRowPrinted(index, !report->GetRows()[static_cast<std::size_t>(index)]->IsIncluded());
    m_readOnlyProtection = true;
    SetRedraw(TRUE);
    Invalidate();
}

void CRepListView::OnCopy()
{
    if (IsEnabled(kCopyCommand))
        CopySelection();
}

void CRepListView::OnPaste()
{
    if (IsEnabled(kPasteCommand))
        PasteToSelection();
}

void CRepListView::OnSave()
{
    if (CVantorDoc* const document = GetDocument())
        document->RequestSave(CString(), true);
}

void CRepListView::DisplayWarningText()
{
    ShowCellWarningTip(*this, kCellWarningTime);
    CListBase::DisplayWarningText();
}

void CRepListView::ShowSelectionTip()
{
    ShowTipAtWindow(GetPhrase(kMakeSelectionPhrase), m_hWnd, kSelectionTipTime, 0, kTipIcon);
}

void CRepListView::OnSort()
{
    if (!IsEnabled(kSortCommand))
        return;
    int row = 0;
    int column = 0;
    if (!GetCurrentCell(row, column) || GetColumnFormat(column) == nullptr) {
        ShowSelectionTip();
        return;
    }
    // The point -1, -1 means the cursor and stays in force when the main window is of another
    // class or the toolbar has no rectangle for the button. Otherwise the menu opens at the
    // button's top corner, the right one or, in a right-to-left layout, the left one.
    CPoint at(-1, -1);
    if (auto* const frame = dynamic_cast<CVantorMainFrame*>(AfxGetThread() != nullptr ? AfxGetThread()->m_pMainWnd : nullptr)) {
        const CRect button = frame->GetEditToolBar().GetButtonScreenRect(kSortCommand);
        if (!button.IsRectEmpty())
            at = g_bRightToLeft ? CPoint(button.left, button.top) : CPoint(button.right, button.top);
    }
    // These commands are taken out of the column menu, which leaves its sort levels; the zero ends
    // the list.
    static constexpr UINT kSortOnly[] = {kMoveLeftCommand, kMoveRightCommand, kSettingsCommand, 0};
    ShowColumnMenu(column, at.x, at.y, kSortOnly);
}

void CRepListView::OnMoveLeft()
{
    int row = 0;
    int column = 0;
    if (!GetCurrentCell(row, column) || GetColumnFormat(column) == nullptr) {
        ShowSelectionTip();
        return;
    }
    // MoveColumn's left means towards the lower grid column number. In a right-to-left layout the
    // column seen on the left has the higher number, so the direction is turned round.
    MoveColumn(column, !g_bRightToLeft);
}

void CRepListView::OnMoveRight()
{
    int row = 0;
    int column = 0;
    if (!GetCurrentCell(row, column) || GetColumnFormat(column) == nullptr) {
        ShowSelectionTip();
        return;
    }
    MoveColumn(column, g_bRightToLeft);
}

void CRepListView::OnSettings()
{
    if (m_page != nullptr)
        m_page->OpenReportsOptions(0, 0);
}

// Callers also use this as their test for a usable column: a result other than null means that the
// document, its options, the report type and the report column are all there.
COptFormatReportProperty* CRepListView::GetColumnFormat(int gridColumn) const
{
    CRepReport* const report = GetReport();
    const int index = GetReportColumnIndex(gridColumn);
    CVantorDoc* const document = GetDocument();
    auto* const options = document != nullptr ? dynamic_cast<COpts*>(document->GetOptions()) : nullptr;
    COptReportsOptions* const reports = options != nullptr ? options->GetReportsOptions(false) : nullptr;
    // The index is tested first because without a report it is negative, and the tests after it
    // would otherwise go through a null report.
    if (index < 0 || reports == nullptr || report->GetReportType() < 0
        || report->GetReportType() >= static_cast<int>(reports->m_reports.size()))
        return nullptr;
    const CRepColumn& column = *report->GetColumns()[static_cast<std::size_t>(index)];
    COptFormatReportColumn* const format =
        reports->m_reports[static_cast<std::size_t>(report->GetReportType())].GetColumnFormat(column.columnId, false);
    return format != nullptr ? format->GetPropertyFormat(column.propertyId, true) : nullptr;
}

void CRepListView::ShowColumnMenu(int gridColumn, int x, int y, const UINT* removed)
{
    const int kind = GetPageObjectKind();
    if (GetReport() == nullptr || kind < 0 || GetColumnFormat(gridColumn) == nullptr)
        return;
    // The menu's choice is carried out at once by OnColumnCommand, which ignores a value that is
    // none of its commands.
    OnColumnCommand(gridColumn, TrackContextMenu(this, g_bRightToLeft ? kColumnMenuRightToLeft : kColumnMenu, x, y, removed));
}

void CRepListView::OnColumnCommand(int gridColumn, UINT command)
{
    CRepReport* const report = GetReport();
    const int kind = GetPageObjectKind();
    // Past this check the code uses the document, its options and the column index without testing
    // them again, as GetColumnFormat has just found them all.
    if (report == nullptr || kind < 0 || GetColumnFormat(gridColumn) == nullptr)
        return;
    // The sort commands are consecutive and their offset is the sort level: 3699 gives 0, not
    // sorted, and 3702 gives 3, third in the sort. A new command must not be numbered in between.
    if (command >= kNotSortedCommand && command <= kThirdInSortCommand) {
        const CRepColumn& column = *report->GetColumns()[static_cast<std::size_t>(GetReportColumnIndex(gridColumn))];
        auto& options = dynamic_cast<COpts&>(*GetDocument()->GetOptions());
        options.GetReportsOptions(false)->m_reports[static_cast<std::size_t>(report->GetReportType())].SetSortKey(
            kind, column.columnId, column.propertyId, static_cast<int>(command - kNotSortedCommand));
        options.SetModified(true, true);
        options.UpdateViews();
    } else if (command == kMoveLeftCommand || command == kMoveRightCommand) {
        // The comparison flips the direction for right-to-left layouts: Move Left gives true in a
        // left-to-right layout and false in a right-to-left one, and Move Right the reverse.
        MoveColumn(gridColumn, (command == kMoveLeftCommand) != g_bRightToLeft);
    } else if (command == kSettingsCommand && m_page != nullptr) {
        const CRepColumn& column = *report->GetColumns()[static_cast<std::size_t>(GetReportColumnIndex(gridColumn))];
        m_page->OpenReportsOptions(column.columnId, column.propertyId);
    }
}

// The move is made in three places that must agree: the positions in the options, the report's
// column list and the grid's columns. At either end the neighbour has no format, so nothing moves.
void CRepListView::MoveColumn(int gridColumn, bool left)
{
    CRepReport* const report = GetReport();
    const int neighbour = gridColumn + (left ? -1 : 1);
    COptFormatReportProperty* const moved = GetColumnFormat(gridColumn);
    COptFormatReportProperty* const other = GetColumnFormat(neighbour);
    if (moved == nullptr || other == nullptr)
        return;
    const int kind = report->GetObjKind();
    auto& options = dynamic_cast<COpts&>(*GetDocument()->GetOptions());
    // Positions are swapped only when they still stand in the order that the move is to reverse.
    // Moving left from position 4 past a neighbour at 3 swaps them; if the options already have
    // the moved column first, they stay unmodified and only the report and the grid change.
    if (left ? moved->m_position[kind] > other->m_position[kind] : moved->m_position[kind] < other->m_position[kind]) {
        std::swap(moved->m_position[kind], other->m_position[kind]);
        options.GetReportsOptions(false)->m_reports[static_cast<std::size_t>(report->GetReportType())].RenumberPositions(
            kind, moved);
        options.SetModified(true, true);
    }
    // Both indices are looked up before the columns change, because the lookup by grid column
    // depends on them. Each column then takes the other's grid column and its place in the list,
    // so list order and grid order still match.
    const int index = GetReportColumnIndex(gridColumn);
    const int otherIndex = GetReportColumnIndex(neighbour);
    auto& columns = const_cast<std::vector<std::unique_ptr<CRepColumn>>&>(report->GetColumns());
    columns[static_cast<std::size_t>(index)]->gridColumn = neighbour;
    columns[static_cast<std::size_t>(otherIndex)]->gridColumn = gridColumn;
    std::swap(columns[static_cast<std::size_t>(index)], columns[static_cast<std::size_t>(otherIndex)]);
    SetRedraw(FALSE);
    // The kit moves no column out of a covered block, such as the title's: the blocks go and come back.
    std::vector<CGXRange> blocks;
    for (int row = 0; row <= GetRowCount(); ++row)
        for (const int column : {gridColumn, neighbour}) {
            // A block that covers both columns is recorded once: it is removed when the first
            // column finds it, so the second no longer does.
            const CGXRange block = GetCells().GetCoveredCells(row, column);
            if (block.m_bValid) {
                blocks.push_back(block);
                RemoveCoveredCells(row, column, kGridNoRedraw);
            }
        }
    MoveCols(gridColumn, gridColumn, neighbour, kGridNoRedraw);
    // The blocks return to the same grid coordinates they had; they do not follow the moved
    // column.
    for (const CGXRange& block : blocks)
        SetCoveredCells(block, kGridNoRedraw);
    for (const auto& sum : report->GetSumRows())
        report->UpdateRowInGrid(sum.get());
    SetRedraw(TRUE);
    Invalidate();
}

// The editing hooks.

BOOL CRepListView::IsCellEditable(int row, int col, const CString& text, UINT flags, const CGXStyle& style)
{
    // The mark column has no report column and a negative index, so it can't be edited; its marks
    // change by click instead.
    return GetReportColumnIndex(col) >= 0 && CListBase::IsCellEditable(row, col, text, flags, style);
}

// The tree is filled before the base class starts the editing, so the drop-down has its objects
// and ticks by then. Cells with another control go straight to the base class.
BOOL CRepListView::OnStartEditing(int row, int col)
{
    if (auto* const control = dynamic_cast<CListCtrlTree*>(&GetControl(row, col)))
        if (auto* const tree = dynamic_cast<CCtrlTree*>(control->GetPage()))
            FillObjectsTree(*tree, row, col);
    return CListBase::OnStartEditing(row, col);
}

// The tree shows the institution's own collection of the kind, and the ticks come from the cell's
// objects. A row or column outside the report leaves the tree as it is.
void CRepListView::FillObjectsTree(CCtrlTree& tree, int row, int col) const
{
    CRepReport* const report = GetReport();
    const int index = GetReportRowIndex(row);
    const int columnIndex = GetReportColumnIndex(col);
    if (report == nullptr || index < 0 || index >= static_cast<int>(report->GetRows().size()) || columnIndex < 0)
        return;
    const int columnId = report->GetColumns()[static_cast<std::size_t>(columnIndex)]->columnId;
    const auto entry = std::ranges::find(kObjectTreeColumns, columnId, &ObjectTreeColumn::columnId);
    CObjSchool* const school = GetSchool();
    CObjs* const objects = entry != std::end(kObjectTreeColumns) && school != nullptr ? school->GetObjs(entry->kind)
                                                                                       : nullptr;
    // This also covers a column that the table does not list. Past this point the entry is known
    // to be valid, which the use of its kind and style below relies on.
    if (objects == nullptr) {
        tree.SetDataTree(nullptr, true, true, true);
        return;
    }
    // A collection's tree that nothing has shown yet has neither its columns nor its rows' texts.
    if (objects->m_tree.GetColumnCount() == 0)
        objects->RefreshTree(&objects->m_tree);
    tree.SetDataTree(&objects->m_tree, true, true, true);
    tree.SetStyleForData(static_cast<DWORD>(entry->kind), entry->style, true);
    CCtrlTreeChoices ticked;
    const CDataObjs& cellObjects = report->GetRows()[static_cast<std::size_t>(index)]->GetCellObjects(columnId);
    // Elements without an object are skipped. The others are ticked with their quantity, or with
    // one where they have none.
    for (const CDataObj& object : cellObjects.GetElements())
        if (object.m_pObj != nullptr)
            ticked.Add(CCtrlTreeChoice(object.m_pObj, object.GetQuantityOrOne()));
    tree.SetChoices(ticked, false);
}

// The base class stores the text in the grid first. Only a user row takes it over into the report
// as well; it is then written again from the report, and the document is marked as modified. Text
// in rows of other types gets no further here.
void CRepListView::OnCellTextStored(int row, int col, const CString& text, UINT flags, const CGXStyle& style)
{
    CRepReport* const report = GetReport();
    CListBase::OnCellTextStored(row, col, text, flags, style);
    const int index = GetReportRowIndex(row);
    const int columnIndex = GetReportColumnIndex(col);
    if (report == nullptr || index < 0 || index >= static_cast<int>(report->GetRows().size()) || columnIndex < 0)
        return;
    CRepRow& reportRow = *report->GetRows()[static_cast<std::size_t>(index)];
    if (reportRow.rowType != CRepRow::kUserRow)
        return;
    if (CRepCell* const cell = report->GetGridCell(index, columnIndex)) {
        cell->SetText(text);
        report->UpdateRowInGrid(&reportRow);
        MarkUserRowsModified();
    }
}

BOOL CRepListView::OnGridLButtonDown(UINT flags, CPoint point)
{
    int row = -1;
    int col = -1;
    // Only rows below the captions toggle, so a click in the mark column of rows 0 and 1 changes
    // nothing. The click still goes on to the base class for its usual handling.
    if (HitTest(point, row, col) == GridHit::cell && col == m_markColumn && row > kFrozenRows)
        ToggleRowPrinted(row);
    return CListBase::OnGridLButtonDown(flags, point);
}

void CRepListView::OnRButtonUp(UINT, CPoint point)
{
    int row = -1;
    int col = -1;
    // Column 0 is left out here. The mark column passes this test, but ShowColumnMenu turns it
    // away because it has no format.
    if (HitTest(point, row, col) != GridHit::none && col > 0)
        ShowColumnMenu(col, -1, -1);
}

void CRepListView::OnLButtonDblClk(UINT, CPoint point)
{
    int row = -1;
    int col = -1;
    // A double-click opens the menu only in the caption row, whereas a right click does so in any
    // row.
    if (HitTest(point, row, col) != GridHit::none && row == kFrozenRows)
        ShowColumnMenu(col, -1, -1);
}
