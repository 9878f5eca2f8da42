#include "app/AppSampleReport.h"

#include "document/VantorAppThread.h"
#include "reports/RepColumn.h"
#include "reports/RepColumnFormats.h"
#include "reports/RepReport.h"
#include "reports/kinds/RepReportFactory.h"

#include <algorithm>

std::unique_ptr<COptSampleReport> CAppSampleReport::Make(const COptSampleReportRequest& request)
{
    CVantorDoc* const document = GetCurrentDoc();
    std::unique_ptr<CRepReport> report = document != nullptr ? CreateReport(*document, request.reportType) : nullptr;
    if (report == nullptr || request.block == nullptr)
        return nullptr;
    report->printFlag = request.print;
    report->Init(request.changesMode, request.objKind);
    report->DefineColumns();
    CRepColumnFormats(*report, *request.block).Apply();
    return std::make_unique<CAppSampleReport>(std::move(report));
}

CAppSampleReport::CAppSampleReport(std::unique_ptr<CRepReport> report)
    : m_report(std::move(report))
{
    const CRepColumn& title = m_report->GetTitleColumn();
    m_columns.push_back(Column{title.columnId, GetColumnCaption(title.columnId), -1});
    const auto& columns = m_report->GetColumns();
    for (std::size_t index = 0; index < columns.size(); ++index) {
        const CRepColumn& column = *columns[index];
        if (column.columnId == -1 || std::ranges::find(m_columns, column.columnId, &Column::id) != m_columns.end())
            continue;
        const CString caption =
            column.columnId >= CRepColumn::kColumnOwnCaptions ? column.caption : GetColumnCaption(column.columnId);
        m_columns.push_back(Column{column.columnId, caption, static_cast<int>(index)});
    }
}

CAppSampleReport::~CAppSampleReport() = default;

bool CAppSampleReport::IsColumnAvailable(const COptFormatReportColumn& format) const
{
    return m_report->IsColumnAvailable(format);
}
