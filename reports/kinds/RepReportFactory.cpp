/*
 * Picks the report class for a type number and makes a new report on the document's user data. The
 * numbers come from the classes themselves, so a new report needs its header and a case here.
 */
#include "reports/kinds/RepReportFactory.h"

#include "reports/RepUserData.h"
#include "reports/kinds/RepReportActivities.h"
#include "reports/kinds/RepReportAvailability.h"
#include "reports/kinds/RepReportChanges.h"
#include "reports/kinds/RepReportConflicts.h"
#include "reports/kinds/RepReportCoparticipation.h"
#include "reports/kinds/RepReportObjects.h"
#include "reports/kinds/RepReportSchedule.h"
#include "reports/kinds/RepReportUtilization.h"
#include "reports/kinds/RepReportWorkload.h"
#include "reports/workload/RepWorkload.h"

std::unique_ptr<CRepReport> CreateReport(CVantorDoc& document, int reportType)
{
    // Fetched before the type is known, as every report made below takes it.
    CRepUserData* userData = CRepUserData::Of(document);
    switch (reportType) {
    case CRepReportConflicts::kReportType:
        return std::make_unique<CRepReportConflicts>(userData);
    case CRepReportAvailability::kReportType:
        return std::make_unique<CRepReportAvailability>(userData);
    case CRepReportChanges::kReportType:
        return std::make_unique<CRepReportChanges>(userData);
    // One class serves two types, so it is told which one it is; the other constructors take no
    // type.
    case CRepReportActivities::kReportType:
    case CRepReportActivities::kSecondReportType:
        return std::make_unique<CRepReportActivities>(reportType, userData);
    case CRepReportCoparticipation::kReportType:
        return std::make_unique<CRepReportCoparticipation>(userData);
    case CRepReportObjects::kReportType:
        return std::make_unique<CRepReportObjects>(userData);
    case CRepReportWorkload::kReportType:
        return std::make_unique<CRepReportWorkload>(userData, GetWorkloadTable());
    case CRepReportSchedule::kReportType:
        return std::make_unique<CRepReportSchedule>(userData);
    case CRepReportUtilization::kReportType:
        return std::make_unique<CRepReportUtilization>(userData);
    default:
        // Callers have to test for null before using the report.
        return nullptr;
    }
}
