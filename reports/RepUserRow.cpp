/*
 * Gives user-added rows their editing, drawing and storage. A row is either one text over the full
 * width or a set of cells by column, and GetCell hides the difference by sending each column of a
 * text row to the same cell. A shown row is a copy linked to a stored one: OnCellChanged carries
 * edits over to the stored row, which is the one that ReadXml and WriteXml move to and from the
 * document. WriteToTable draws the row and then opens it for editing.
 */
#include "reports/RepUserRow.h"

#include "graphics/theme/ThemeColors.h"
#include "reports/RepColumn.h"
#include "reports/RepReport.h"
#include "reports/RepTableSink.h"
#include "reports/RepXmlText.h"
#include "vocabulary/KeywordTables.h"

#include <algorithm>

CRepUserRow::CRepUserRow(int mode, int objKind) : CRepRow(mode, CString(), nullptr), m_objKind(objKind)
{
    rowType = kUserRow;
}

// A source that is no user row leaves the flag and the kind as they were. The link is not copied;
// whoever makes a shown copy sets it with LinkToStoredRow.
void CRepUserRow::CopyFrom(const CRepRow& other)
{
    CRepRow::CopyFrom(other);
    if (const auto* user = dynamic_cast<const CRepUserRow*>(&other)) {
        m_textRow = user->m_textRow;
        m_objKind = user->m_objKind;
    }
}

CRepCell* CRepUserRow::GetCell(int columnId, bool create)
{
    return CRepRow::GetCell(m_textRow ? CRepColumn::kColumnText : columnId, create);
}

void CRepUserRow::OnCellChanged(CRepCell* cell)
{
    CRepRow::OnCellChanged(cell);
    // Only an attached copy writes through, so filling one beforehand does not touch the stored
    // row. The cell is created there if the user types into a column that had none.
    if (m_storedRow != nullptr && IsAttached())
        *m_storedRow->GetCell(cell->GetColumnId(), true) = *cell;
}

void CRepUserRow::WriteToTable(CRepTableSink& table, int gridRow,
                               const std::vector<std::unique_ptr<CRepColumn>>& columns, bool csv)
{
    const int first = CRepReport::kFirstGridColumn;
    const int last = table.GetColumnCount() - 1;
    const COLORREF text = GetThemeColor(THEME_TEXT);
    if (!m_textRow) {
        CRepRow::WriteToTable(table, gridRow, columns, csv);
    } else {
        // The base method is skipped for a text row, so borders and controls have to be set here.
        ApplyBorders(table, gridRow);
        SetupCellControls(table, gridRow, columns);
        // The cell is created when missing, so an empty text row can be drawn too.
        CRepCell* cell = GetCell(CRepColumn::kColumnText, true);
        CGrfxFontDesc font;
        // The text takes the font of the column shown first in the grid; when none stands there,
        // the default font remains.
        const auto shown = std::ranges::find(columns, first, &CRepColumn::gridColumn);
        if (shown != columns.end())
            cell->ApplyFont(font, **shown);
        // SetupCellControls covers the cells only when some column is not hidden; this covers them
        // in any case. A single column needs no cover.
        if (last > first)
            table.CoverCells(gridRow, first, last);
        table.SetCellValue(gridRow, first, cell->text);
        table.SetCellFont(gridRow, first, font, true);
        table.SetCellTextColor(gridRow, first, text);
    }
    if (last < first)
        return;
    // Read-only is lifted and the theme's text colour set after everything else, so they hold over
    // whatever the steps above gave the cells.
    table.SetReadOnly(gridRow, first, last, false);
    for (int column = first; column <= last; ++column)
        table.SetCellTextColor(gridRow, column, text);
}

void CRepUserRow::WriteMarkCell(CRepTableSink& table, int gridRow)
{
    // A pencil of the symbol font.
    const int mark = CRepReport::kMarkGridColumn;
    table.SetCellControl(gridRow, mark, CRepTableSink::kEmojiControl, false);
    table.SetCellAlignment(gridRow, mark, 1);
    table.SetCellValue(gridRow, mark, L"^Webdings:\xF0EB");
}

void CRepUserRow::SetupCellControls(CRepTableSink& table, int gridRow,
                                    const std::vector<std::unique_ptr<CRepColumn>>& columns)
{
    WriteMarkCell(table, gridRow);
    for (const auto& column : columns) {
        if (!column->hidden)
            SetupColumnControl(table, gridRow, *column);
    }
}

void CRepUserRow::SetupColumnControl(CRepTableSink& table, int gridRow, const CRepColumn& column)
{
    const int first = CRepReport::kFirstGridColumn;
    // For a text row the column does not matter: each call sets up the same first cell and the
    // same cover, so repeating it for several columns changes nothing.
    if (m_textRow) {
        if (table.GetColumnCount() - 1 > first)
            table.CoverCells(gridRow, first, table.GetColumnCount() - 1);
        table.SetCellControl(gridRow, first, CRepTableSink::kEditControl, true);
        table.SetCellAlignment(gridRow, first, 0);
    } else if (column.gridColumn >= first) {
        // Cells of one line only: a text or a number.
        const bool oneLine = column.cellKind == 1 || column.cellKind == 2;
        // Enter goes into the text only where several lines are allowed: cell kinds 1 and 2 pass
        // false, the others true.
        table.SetCellControl(gridRow, column.gridColumn, CRepTableSink::kEditControl, !oneLine);
        table.SetCellAlignment(gridRow, column.gridColumn, column.alignment);
    }
}

// Neither the text-row flag nor existing cells are reset, so this expects a newly made row, as
// CRepUserData::ReadXml passes.
void CRepUserRow::ReadXml(CDataXml::xml_node element)
{
    position = element.find_attribute(L"pos").value_as_long();
    SetIncluded(element.find_attribute(L"print").value_as_long() != 0);
    borderFlags = static_cast<UINT>(element.find_attribute(L"borders").value_as_long());
    backgroundColor = static_cast<COLORREF>(element.find_attribute(L"bkcolor").value_as_long_auto_base());
    textColor = static_cast<COLORREF>(element.find_attribute(L"textcolor").value_as_long_auto_base());
    const LPCTSTR kind = element.find_attribute(L"objtype").value_or_null();
    // A missing or unknown keyword falls back to kind 0, so the kind is never negative when
    // WriteXml looks up its keyword.
    m_objKind = kind != nullptr ? std::max(ObjKindFromKeyword(kind), 0) : 0;
    // All numbers are tried, as a gap does not end the list: SetColumnText refuses an empty text
    // and the loop goes on.
    for (int number = 1; number <= kStoredColumns; ++number) {
        CString text;
        CString keyword;
        text.Format(L"col%d", number);
        keyword.Format(L"coltype%d", number);
        SetColumnText(UnescapeReportXmlText(element.find_attribute(text).value_or_null()),
                      element.find_attribute(keyword).value_or_null());
    }
}

void CRepUserRow::WriteXml(CDataXml::xml_node element) const
{
    auto write = [&element](LPCTSTR name, long value) {
        CString text;
        text.Format(L"%ld", value);
        element.append_attribute(name, text);
    };
    write(L"pos", position);
    write(L"print", IsIncluded() ? 1 : 0);
    write(L"borders", static_cast<long>(borderFlags));
    // Colours go out as signed decimals. With the 32-bit long of Windows, 0xFFFFFFFF is written as
    // "-1", and the cast in ReadXml turns -1 back into 0xFFFFFFFF.
    write(L"bkcolor", static_cast<long>(backgroundColor));
    write(L"textcolor", static_cast<long>(textColor));
    element.append_attribute(L"objtype", g_strObjKindKeywords.GetKeyword(m_objKind));
    int number = 0;
    for (const auto& [columnId, cell] : GetCells()) {
        if (cell->text.IsEmpty())
            continue;
        // Only cells with text are numbered, so the number is no column position: if the first of
        // three cells is empty, the other two become 1 and 2, and "coltype" names their columns.
        ++number;
        CString name;
        name.Format(L"coltype%d", number);
        // The text-row flag has no attribute of its own; the key of the text column sets it again
        // on reading.
        element.append_attribute(name, ReportColumnKey(columnId));
        name.Format(L"col%d", number);
        element.append_attribute(name, EscapeReportXmlText(cell->text));
    }
}

bool CRepUserRow::SetColumnText(const CString& text, const CString& columnKeyword)
{
    const int columnId = ReportColumnFromKey(columnKeyword);
    // Both checks come before any change, so a refused text leaves the flag and the cells
    // untouched.
    if (text.IsEmpty() || columnId < 0)
        return false;
    if (columnId == CRepColumn::kColumnText)
        m_textRow = true;
    SetCellText(columnId, text, false);
    return true;
}
