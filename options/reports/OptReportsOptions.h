#pragma once
// How reports look: the column formats of each of the sixteen report types, and for all of them the
// title and subtotal rows of the sort levels, the grand total and the lines between columns.

#include "foundation/data/DataEnums.h"
#include "foundation/xml/DataXml.h"
#include "options/reports/OptReportColumnSet.h"

#include <array>

class COptReportsOptions {
public:
    static constexpr int kReportTypes = 16;

    COptReportsOptions() { Reset(); }

    void Reset();

    // The "reports-options" element of the set's element, in place of the one there.
    void WriteXml(CDataXml::xml_node parent) const;
    // A report of an unknown type is passed over; what the element lacks reads as the totals on and,
    // unlike a reset, both level sets holding the first level.
    void ReadXml(CDataXml::xml_node parent);

    std::array<COptReportColumnSet, kReportTypes> m_reports;  // by report type
    bool m_subtitles = false;
    CDataEnums m_subtitlesFor;  // the sort levels, 1 to 3, that get title rows
    bool m_subtotals = false;
    CDataEnums m_subtotalsFor;
    bool m_total = true;
    bool m_vertLines = false;
};
