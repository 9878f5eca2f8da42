#pragma once
// The base of every report kind: its columns, rows and sum rows, what it is built for, and the upkeep
// of the sums: a counted data row's values and its count reach the grand total and its subtotals when
// it joins, when a cell changes and when it is included or left out.

#include "reports/RepColumn.h"
#include "reports/RepRow.h"
#include "reports/RepSumRow.h"

#include <memory>
#include <vector>

class CRepUserData;
class CVantorDoc;

class CRepReport {
public:
    CRepReport(int reportType, int category, CRepUserData* userData);
    CRepReport(const CRepReport&) = delete;
    CRepReport& operator=(const CRepReport&) = delete;
    virtual ~CRepReport();

    // Rows, sum rows and columns go; the title column stays.
    void Clear();

    // Owned from now on. Inserting and removing keep the sums.
    CRepColumn* AddColumn(std::unique_ptr<CRepColumn> column);
    CRepRow* AddRow(const CString& key);
    // After the row at the index; -1 at the top, -2 at the end.
    CRepRow* InsertRow(std::unique_ptr<CRepRow> row, int index);
    void RemoveRow(int index);
    CRepSumRow* AddSumRow(const CString& title);

    // Around a cell's change: its old value leaves the row's sums, the new one joins them.
    virtual void OnCellChanging(CRepRow* row, CRepCell* cell);
    virtual void OnCellChanged(CRepRow* row, CRepCell* cell);
    // Every value and the count, whether or not the row is included.
    virtual void AddRowToSums(CRepRow* row, bool add);
    virtual void OnInsertingRow(int index, CRepRow* row);
    virtual void OnRowInserted(int index, CRepRow* row);
    virtual void OnRemovingRow(int index, CRepRow* row);
    // True for a user row.
    virtual bool OnRowRemoved(int index, CRepRow* row);
    virtual void OnSumRowChanging(CRepSumRow* sumRow);
    // Nothing to draw before the report has a grid.
    virtual void UpdateRowInGrid(CRepRow* row);

    // Every sum row the row feeds: the grand total, then its subtotals.
    void UpdateSums(bool add, CRepRow* row, CRepCell* cell, bool allColumns, bool count);
    void AddRowValuesToSum(CRepSumRow& sumRow, bool add, CRepRow* row, CRepCell* cell, bool allColumns, bool count);
    // Whether the column's cells are summed.
    static bool IsSummable(const CRepColumn& column);

    // The text colour of a status: 0 red, 1 amber, 2 green, 3 blue; lighter on a dark theme, darker in
    // print.
    COLORREF GetStatusColor(int code) const;

    const std::vector<std::unique_ptr<CRepColumn>>& GetColumns() const { return m_columns; }
    const std::vector<std::unique_ptr<CRepRow>>& GetRows() const { return m_rows; }
    const std::vector<std::unique_ptr<CRepSumRow>>& GetSumRows() const { return m_sumRows; }
    CRepSumRow* GetGrandTotal() const { return m_sumRows.empty() ? nullptr : m_sumRows.front().get(); }
    CRepUserData* GetUserData() const { return m_userData; }
    CVantorDoc* GetDocument() const { return m_doc; }
    int GetCategory() const { return m_category; }
    int GetReportType() const { return m_reportType; }

    bool printFlag = false;
    CString dateFormat;  // empty on the screen

protected:
    CRepColumn m_titleColumn{29};

private:
    int m_reportType;
    int m_category;
    CRepUserData* m_userData;
    CVantorDoc* m_doc;
    std::vector<std::unique_ptr<CRepColumn>> m_columns;
    std::vector<std::unique_ptr<CRepRow>> m_rows;
    std::vector<std::unique_ptr<CRepSumRow>> m_sumRows;
};
