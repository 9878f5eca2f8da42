#include "reports/RepUserRow.h"

#include "reports/RepColumn.h"
#include "reports/RepReport.h"
#include "reports/RepTableSink.h"
#include "reports/RepXmlText.h"
#include "vocabulary/KeywordTables.h"

CRepUserRow::CRepUserRow(int mode, int objKind) : CRepRow(mode, CString(), nullptr), m_objKind(objKind)
{
    rowType = kUserRow;
}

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
    if (m_storedRow != nullptr && IsAttached())
        *m_storedRow->GetCell(cell->GetColumnId(), true) = *cell;
}

void CRepUserRow::WriteToTable(CRepTableSink& table, int gridRow,
                               const std::vector<std::unique_ptr<CRepColumn>>& columns, bool csv)
{
    if (!m_textRow) {
        CRepRow::WriteToTable(table, gridRow, columns, csv);
        return;
    }
    WriteMarkCell(table, gridRow);
    const int first = CRepReport::kFirstGridColumn;
    table.SetCellValue(gridRow, first, GetCellText(CRepColumn::kColumnText));
    if (table.GetColumnCount() - 1 > first)
        table.CoverCells(gridRow, first, table.GetColumnCount() - 1);
}

void CRepUserRow::WriteMarkCell(CRepTableSink& table, int gridRow)
{
    // A pencil of the symbol font.
    table.SetCellValue(gridRow, CRepReport::kMarkGridColumn, L"^Webdings:\xF0EB");
}

void CRepUserRow::ReadXml(CDataXml::xml_node element)
{
    position = element.find_attribute(L"pos").value_as_long();
    SetIncluded(element.find_attribute(L"print").value_as_long() != 0);
    borderFlags = static_cast<UINT>(element.find_attribute(L"borders").value_as_long());
    backgroundColor = static_cast<COLORREF>(element.find_attribute(L"bkcolor").value_as_long_auto_base());
    textColor = static_cast<COLORREF>(element.find_attribute(L"textcolor").value_as_long_auto_base());
    const LPCTSTR kind = element.find_attribute(L"objtype").value_or_null();
    m_objKind = kind != nullptr ? std::max(ObjKindFromKeyword(kind), 0) : 0;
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
    write(L"bkcolor", static_cast<long>(backgroundColor));
    write(L"textcolor", static_cast<long>(textColor));
    element.append_attribute(L"objtype", g_strObjKindKeywords.GetKeyword(m_objKind));
    int number = 0;
    for (const auto& [columnId, cell] : GetCells()) {
        if (cell->text.IsEmpty())
            continue;
        ++number;
        CString name;
        name.Format(L"coltype%d", number);
        element.append_attribute(name, ReportColumnKey(columnId));
        name.Format(L"col%d", number);
        element.append_attribute(name, EscapeReportXmlText(cell->text));
    }
}

bool CRepUserRow::SetColumnText(const CString& text, const CString& columnKeyword)
{
    const int columnId = ReportColumnFromKey(columnKeyword);
    if (text.IsEmpty() || columnId < 0)
        return false;
    if (columnId == CRepColumn::kColumnText)
        m_textRow = true;
    SetCellText(columnId, text, false);
    return true;
}
