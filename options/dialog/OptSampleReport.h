#pragma once
// The report whose columns the Columns page lists, made by the reports above the options through a
// maker the program installs as it starts: a report of the type and kind, its columns defined and
// their formats applied to the page's block.

#include "platform/mfc/values/String.h"

#include <memory>
#include <vector>

class COptFormatReportColumn;
class COptReportsOptions;

class COptSampleReport {
public:
    struct Column {
        int id = -1;
        CString caption;
        int reportIndex = -1;  // of the report's first column of the id; -1 for the title column
    };

    virtual ~COptSampleReport() = default;
    // The title column first, then every other column id once, in report order.
    virtual const std::vector<Column>& GetColumns() const = 0;
    virtual bool IsColumnAvailable(const COptFormatReportColumn& format) const = 0;
};

struct COptSampleReportRequest {
    int reportType = 0;
    int objKind = 0;
    bool print = false;
    bool changesMode = false;
    // Takes the defaults of the formats the report builds for the first time.
    COptReportsOptions* block = nullptr;
};

using COptSampleReportMaker = std::unique_ptr<COptSampleReport> (*)(const COptSampleReportRequest& request);

// Null takes the maker away again.
void SetOptSampleReportMaker(COptSampleReportMaker maker);
// Null without a maker, and for a type without a report.
std::unique_ptr<COptSampleReport> MakeOptSampleReport(const COptSampleReportRequest& request);
