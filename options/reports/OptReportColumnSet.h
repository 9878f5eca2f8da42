#pragma once
// The column formats of one report type, by column id, and what keeps them whole across columns: the
// places of the visible values without gaps and each sort level on one value at most.

#include "foundation/xml/DataXml.h"
#include "options/reports/OptFormatReportColumn.h"

#include <map>
#include <memory>
#include <vector>

class COptReportColumnSet {
public:
    COptReportColumnSet() = default;
    // Copies of every column format.
    COptReportColumnSet(const COptReportColumnSet& other);
    COptReportColumnSet& operator=(const COptReportColumnSet& other);

    void Reset();
    // Null when there is none and create is not set.
    COptFormatReportColumn* GetColumnFormat(int columnId, bool create);
    bool HasVisibleColumns(int kind) const;
    // Every property format of every column, by its place for the kind, then by its column's place in
    // the report, then by its object kind and in the kind's schema order.
    std::vector<COptFormatReportProperty*> GetSortedPropertyFormats(int kind) const;
    // The visible formats take the places 1, 2, ... in their order; the one to keep keeps its place and
    // the others pass it by.
    void RenumberPositions(int kind, const COptFormatReportProperty* keep);
    // The level moves to the value from any other visible value that had it; level 0 takes it from none.
    void SetSortKey(int kind, int columnId, int propId, int level);

    // The "column" elements of the "report" element.
    void WriteXml(CDataXml::xml_node report) const;
    // Columns of no known id are dropped, and so are values that name no property of an object column.
    void ReadXml(CDataXml::xml_node report);

    int m_reportType = -1;
    // The kinds that show only the columns formatted for them, not the report's defaults; never stored.
    ReportPerKind<bool> m_ownColumns{};
    std::map<int, std::unique_ptr<COptFormatReportColumn>> m_columnFormats;
};
