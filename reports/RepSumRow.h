#pragma once
// A grand total, subtotal or group heading of a report: one running sum per summed column and one for
// the number of rows, kept by the report as the rows it totals change.

#include "reports/RepRow.h"
#include "reports/RepSortKey.h"
#include "reports/RepSum.h"

#include <map>
#include <memory>

class CRepSumRow : public CRepRow {
public:
    // An empty title of a row that is no heading is the total's phrase.
    CRepSumRow(CRepReport* report, int mode, const CString& title, bool heading, const CRepSortKey* groupKey);
    ~CRepSumRow() override;

    bool IsSumRow() const override { return true; }
    // Image 0 of the table's images for a row with sums.
    void WriteMarkCell(CRepTableSink& table, int gridRow) override;
    // The sums in their columns, and the title, with the row count after a colon, in the first free
    // column, covering the free columns up to the next sum.
    void WriteToTable(CRepTableSink& table, int gridRow, const std::vector<std::unique_ptr<CRepColumn>>& columns,
                      bool csv) override;

    // The sum of the column, made on first use; null: the number of rows.
    CRepSum& GetSum(const CRepColumn* column);
    const CRepSum* FindSum(const CRepColumn* column) const;
    const std::map<const CRepColumn*, std::unique_ptr<CRepSum>>& GetSums() const { return m_sums; }

    // Bracket every change of the sums, so that a shown row is drawn again.
    void BeginUpdate();
    void EndUpdate();
    // Once the group is summed; the grid shows the sums as they stand.
    void Finish();
    // Marks the sums of the columns of extra properties against the limits that the group's objects
    // set in a like-captioned property: at the limit green with a check, over it red.
    void ApplyPropertyLimits();

    const CString& GetTitle() const { return m_title; }
    const CRepSortKey& GetGroupKey() const { return m_groupKey; }
    // The grand total's group is the report's selection, known once the rows are sorted.
    void SetGroupKey(const CRepSortKey& key) { m_groupKey = key; }

private:
    CString m_title;
    CRepSortKey m_groupKey;
    std::map<const CRepColumn*, std::unique_ptr<CRepSum>> m_sums;
};
