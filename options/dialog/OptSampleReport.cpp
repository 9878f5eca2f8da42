/*
 * Holds one maker for the whole program and passes requests to it; installing another replaces the
 * earlier one.
 */
#include "options/dialog/OptSampleReport.h"

namespace {

COptSampleReportMaker g_sampleReportMaker = nullptr;

}  // namespace

void SetOptSampleReportMaker(COptSampleReportMaker maker)
{
    g_sampleReportMaker = maker;
}

std::unique_ptr<COptSampleReport> MakeOptSampleReport(const COptSampleReportRequest& request)
{
    return g_sampleReportMaker != nullptr ? g_sampleReportMaker(request) : nullptr;
}
