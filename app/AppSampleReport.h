#pragma once
// The Columns page's sample report: a report of the document, its columns defined and their formats
// applied to the page's block, never built.

#include "options/dialog/OptSampleReport.h"

class CRepReport;

class CAppSampleReport : public COptSampleReport {
public:
    // The maker that app/main.cpp installs.
    static std::unique_ptr<COptSampleReport> Make(const COptSampleReportRequest& request);

    explicit CAppSampleReport(std::unique_ptr<CRepReport> report);
    ~CAppSampleReport() override;

    const std::vector<Column>& GetColumns() const override { return m_columns; }
    bool IsColumnAvailable(const COptFormatReportColumn& format) const override;

private:
    std::unique_ptr<CRepReport> m_report;
    std::vector<Column> m_columns;
};
