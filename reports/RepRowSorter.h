#pragma once
// The sort of a report's rows on up to three levels, each by the first shown column of the level: equal
// keys form a group, in the order of its rows, under a heading and over a subtotal where the options
// ask for them at the level, and the last row of a group carries the level's group-end bit. User rows
// have no key, so they form the first group of every level.

#include "platform/mfc/values/String.h"
#include "reports/RepSortKey.h"

#include <vector>

class COptReportsOptions;
class CRepColumn;
class CRepReport;
class CRepRow;
class CRepSumRow;

class CRepRowSorter {
public:
    // Without options no headings and no subtotals.
    CRepRowSorter(CRepReport& report, const COptReportsOptions* options) : m_report(report), m_options(options) {}

    // The report's rows, its sum rows but the grand total made anew; the grand total is finished.
    void Sort();

private:
    void SortLevel(int level, std::vector<CRepRow*>& rows);
    // The group sorted on the next levels, with its heading and subtotal, appended to the rows.
    void PlaceGroup(int level, const CRepSortKey& key, std::vector<CRepRow*>& group, std::vector<CRepRow*>& rows);
    CRepSumRow* AddSumRow(const CString& title, bool heading, const CRepSortKey* key);
    const CRepColumn* FindSortColumn(int level) const;
    CRepSortKey GetKey(CRepRow& row, const CRepColumn& column) const;
    // Whether the column shows objects by their names, which sort in their collection's order.
    bool IsObjectNameColumn(const CRepColumn& column) const;
    bool HasHeadings(int level) const;
    bool HasSubtotals(int level) const;

    CRepReport& m_report;
    const COptReportsOptions* m_options;
};
