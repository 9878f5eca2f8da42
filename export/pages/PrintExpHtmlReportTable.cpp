#include "export/pages/PrintExpHtmlReportTable.h"

#include "foundation/text/DataTextFile.h"
#include "foundation/text/UtilEscape.h"
#include "graphics/GrfxFont.h"
#include "reports/RepColumn.h"
#include "reports/RepReport.h"
#include "reports/RepRow.h"

#include <algorithm>

namespace {

// The first two grid columns are the row header and the mark column; rows 0 and 1 the title and captions.
constexpr int kFirstReportColumn = 2;
constexpr int kHeaderRows = 2;

// A face name cannot end the rule it stands in.
CString QuotedFace(const CString& face)
{
    CString plain;
    for (int i = 0; i < face.GetLength(); ++i) {
        if (CString(L";{}\"'\\<>").Find(face[i]) < 0)
            plain += face[i];
    }
    return L"\"" + plain + L"\"";
}

}  // namespace

void CPrintExpHtmlReportTable::SetTableSize(int rows, int columns)
{
    m_cells.assign(static_cast<std::size_t>(std::max(rows, 0)), std::vector<CString>(static_cast<std::size_t>(std::max(columns, 0))));
    m_covers.clear();
    m_bottomLines.clear();
}

int CPrintExpHtmlReportTable::GetColumnCount() const
{
    return m_cells.empty() ? 0 : static_cast<int>(m_cells.front().size());
}

void CPrintExpHtmlReportTable::SetCellValue(int row, int column, const CString& value)
{
    if (row >= 0 && row < static_cast<int>(m_cells.size()) && column >= 0 && column < GetColumnCount())
        m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = value;
}

CString CPrintExpHtmlReportTable::GetCellValue(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(m_cells.size()) || column < 0 || column >= GetColumnCount())
        return CString();
    return m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void CPrintExpHtmlReportTable::CoverCells(int row, int firstColumn, int lastColumn)
{
    std::map<int, int>& covers = m_covers[row];
    // A new cover replaces those it overlaps.
    std::erase_if(covers, [&](const auto& cover) { return cover.first <= lastColumn && cover.second >= firstColumn; });
    if (lastColumn > firstColumn)
        covers[firstColumn] = lastColumn;
}

void CPrintExpHtmlReportTable::SetBorders(int row, int firstColumn, int lastColumn, int, int bottomWidth, COLORREF)
{
    for (int column = firstColumn; column <= lastColumn; ++column)
        m_bottomLines[{row, column}] = bottomWidth;
}

void CPrintExpHtmlReportTable::GetTopLeftCell(int& row, int& column) const
{
    row = 0;
    column = 0;
}

std::pair<int, int> CPrintExpHtmlReportTable::GetCover(int row, int column) const
{
    if (const auto covers = m_covers.find(row); covers != m_covers.end()) {
        for (const auto& [first, last] : covers->second) {
            if (first <= column && column <= last)
                return {first, last};
        }
    }
    return {column, column};
}

bool CPrintExpHtmlReportTable::IsBoldRow(const CRepReport& report, int row) const
{
    if (row < kHeaderRows)
        return true;
    const auto index = static_cast<std::size_t>(row - kHeaderRows);
    if (index >= report.GetRows().size())
        return true;
    const CRepRow::RepRowType type = report.GetRows()[index]->rowType;
    return type == CRepRow::kSumRow || type == CRepRow::kHeadingRow;
}

void CPrintExpHtmlReportTable::WriteColumnStyles(const CRepReport& report, CDataTextFileWrite& page)
{
    for (const auto& column : report.GetColumns()) {
        if (column->hidden || column->font == nullptr)
            continue;
        const CGrfxFontDesc& font = column->font->desc;
        CString rule;
        rule.Format(L"\t\ttd.col%d { font-family: %s; font-size: %dpt; font-weight: %s; text-decoration: %s; font-style: %s; }\r\n",
                    column->gridColumn, static_cast<LPCTSTR>(QuotedFace(font.face)), font.size / 10,
                    font.bold ? L"bold" : L"normal", font.underline ? L"underline" : L"none", font.italic ? L"italic" : L"normal");
        page.WriteString(rule);
    }
}

void CPrintExpHtmlReportTable::WriteTable(const CRepReport& report, CDataTextFileWrite& page) const
{
    page.WriteString(L"<table align=\"center\" border=\"0\" cellspacing=\"0\" cellpadding=\"4\" style=\"border-collapse: collapse;\">\r\n");
    for (int row = 0; row < static_cast<int>(m_cells.size()); ++row) {
        const auto line = m_bottomLines.find({row, kFirstReportColumn});
        const int bottom = line != m_bottomLines.end() ? line->second : 0;
        if (row == 1 || bottom == 2)
            page.WriteString(L"\t<tr class=\"bottomborder2\">\r\n");
        else if (bottom == 1)
            page.WriteString(L"\t<tr class=\"bottomborder1\">\r\n");
        else
            page.WriteString(L"\t<tr>\r\n");
        const bool boldRow = IsBoldRow(report, row);
        for (int column = kFirstReportColumn; column <= GetLastColumn(); ++column) {
            const auto [first, last] = GetCover(row, column);
            const bool covered = last > first;
            CString span;
            if (covered) {
                const int start = std::max(kFirstReportColumn, first);
                if (column != start)
                    continue;
                span.Format(L"colspan=\"%d\"", last - start + 1);
                if (row < kHeaderRows)
                    span += L" style=\"text-align: center\"";
            }
            CString cell;
            if (!covered && row == 1)
                cell.Format(L"\t\t<td class=\"col%d\" width=\"%d\">", column, m_widths.contains(column) ? m_widths.at(column) : 0);
            else
                cell.Format(L"\t\t<td class=\"col%d\" %s>", column, static_cast<LPCTSTR>(span));
            CString text = GetCellValue(row, covered ? first : column);
            bool bold = boldRow;
            if (text.Left(1) == L"|") {
                text = text.Mid(1);
                bold = true;
            }
            if (row < kHeaderRows && text.GetLength() >= 2 && text[text.GetLength() - 2] == L'^')
                text = text.Left(text.GetLength() - 2);
            if (const int suffix = text.Find(L'^'); suffix >= 0)
                text = text.Left(suffix);
            page.WriteString(cell + (bold ? L"<b>" : L"") + EscapeHtml(text) + (bold ? L"</b>" : L"") + L"</td>\r\n");
        }
        page.WriteString(L"\t</tr>\r\n");
    }
    page.WriteString(L"</table>\r\n");
}
