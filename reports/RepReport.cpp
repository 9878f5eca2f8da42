#include "reports/RepReport.h"

#include "document/VantorAppThread.h"
#include "foundation/data/ObjPropertyIds.h"
#include "graphics/theme/ThemeColors.h"
#include "reports/RepUserData.h"

#include <algorithm>

namespace {

// A data row that is included.
bool IsCounted(const CRepRow& row)
{
    return row.IsIncluded() && row.rowType == CRepRow::kDataRow;
}

}  // namespace

CRepReport::CRepReport(int reportType, int category, CRepUserData* userData)
    : m_reportType(reportType), m_category(category), m_userData(userData), m_doc(GetCurrentDoc())
{
}

CRepReport::~CRepReport()
{
    Clear();
}

void CRepReport::Clear()
{
    // The rows point at the sum rows they feed.
    m_rows.clear();
    m_sumRows.clear();
    m_columns.clear();
}

CRepColumn* CRepReport::AddColumn(std::unique_ptr<CRepColumn> column)
{
    return m_columns.emplace_back(std::move(column)).get();
}

CRepRow* CRepReport::AddRow(const CString& key)
{
    return InsertRow(std::make_unique<CRepRow>(m_category, key, m_userData), -2);
}

CRepRow* CRepReport::InsertRow(std::unique_ptr<CRepRow> row, int index)
{
    const int count = static_cast<int>(m_rows.size());
    const int position = index <= -2 ? count : std::min(index + 1, count);
    CRepRow* inserted = row.get();
    OnInsertingRow(position, inserted);
    m_rows.insert(m_rows.begin() + position, std::move(row));
    OnRowInserted(position, inserted);
    return inserted;
}

void CRepReport::RemoveRow(int index)
{
    CRepRow* row = m_rows.at(index).get();
    OnRemovingRow(index, row);
    std::unique_ptr<CRepRow> removed = std::move(m_rows[index]);
    m_rows.erase(m_rows.begin() + index);
    OnRowRemoved(index, removed.get());
}

CRepSumRow* CRepReport::AddSumRow(const CString& title)
{
    return m_sumRows.emplace_back(std::make_unique<CRepSumRow>(this, m_category, title, false, nullptr)).get();
}

void CRepReport::OnCellChanging(CRepRow* row, CRepCell* cell)
{
    if (row->IsIncluded())
        UpdateSums(false, row, cell, false, false);
}

void CRepReport::OnCellChanged(CRepRow* row, CRepCell* cell)
{
    if (row->IsIncluded())
        UpdateSums(true, row, cell, false, false);
}

void CRepReport::AddRowToSums(CRepRow* row, bool add)
{
    UpdateSums(add, row, nullptr, true, true);
}

void CRepReport::OnInsertingRow(int, CRepRow*)
{
}

void CRepReport::OnRowInserted(int, CRepRow* row)
{
    // The cells' values join the sums as the row takes them in again.
    row->AttachToReport(this);
    if (IsCounted(*row))
        UpdateSums(true, row, nullptr, false, true);
}

void CRepReport::OnRemovingRow(int, CRepRow*)
{
}

bool CRepReport::OnRowRemoved(int, CRepRow* row)
{
    if (IsCounted(*row))
        UpdateSums(false, row, nullptr, true, true);
    return row->IsUserRow();
}

void CRepReport::OnSumRowChanging(CRepSumRow*)
{
}

void CRepReport::UpdateRowInGrid(CRepRow*)
{
}

void CRepReport::UpdateSums(bool add, CRepRow* row, CRepCell* cell, bool allColumns, bool count)
{
    if (row->rowType != CRepRow::kDataRow)
        return;
    CRepSumRow* total = GetGrandTotal();
    if (total != nullptr)
        AddRowValuesToSum(*total, add, row, cell, allColumns, count);
    for (CRepSumRow* subtotal : row->GetSumRows()) {
        if (subtotal != total)
            AddRowValuesToSum(*subtotal, add, row, cell, allColumns, count);
    }
}

void CRepReport::AddRowValuesToSum(CRepSumRow& sumRow, bool add, CRepRow* row, CRepCell* cell, bool allColumns,
                                   bool count)
{
    if (row->IsTextRow() || row->IsSumRow())
        return;
    sumRow.BeginUpdate();
    for (const auto& column : m_columns) {
        if (!allColumns && (cell == nullptr || cell->GetColumnId() != column->columnId))
            continue;
        if (!IsSummable(*column))
            continue;
        CString text = row->GetColumnText(*column);
        if (column->propertyId >= kPropFirstExtra) {
            if (text.IsEmpty())
                continue;
            text = CDataDecimal(text).Format(CString());
        }
        CRepSum& sum = sumRow.GetSum(column.get());
        if (add)
            sum.Add(text);
        else
            sum.Subtract(text);
    }
    if (count) {
        CRepSum& rows = sumRow.GetSum(nullptr);
        if (add)
            rows.AddCount(1);
        else
            rows.SubtractCount(1);
    }
    sumRow.EndUpdate();
}

bool CRepReport::IsSummable(const CRepColumn& column)
{
    const int propId = column.propertyId;
    const int type = GetPropertyValueType(propId);
    if (type == PROP_TYPE_INT || type == PROP_TYPE_DECIMAL || type == PROP_TYPE_DURATION)
        return true;
    const int id = column.columnId;
    if (id == CRepColumn::kColumnLength || id == CRepColumn::kColumnTotal || id == CRepColumn::kColumnUnits)
        return true;
    if (type == PROP_TYPE_TEXT && ((propId >= 266 && propId <= 278) || propId >= kPropFirstExtra))
        return true;
    return id >= CRepColumn::kFirstCustomColumn;
}

COLORREF CRepReport::GetStatusColor(int code) const
{
    switch (code) {
    case 0:
        return 0x0000FF;
    case 1:
        return printFlag ? 0x00A4A4 : (DarkThemeActive ? 0x00D4D4 : 0x008080);
    case 2:
        return printFlag ? 0x00C000 : (DarkThemeActive ? 0x00D400 : 0x00A400);
    case 3:
        return DarkThemeActive ? 0xFFC000 : 0xA48000;
    default:
        return 0;
    }
}
