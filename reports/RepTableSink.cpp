/*
 * Detaches the written report from a dying table, so that it stops writing there.
 */
#include "reports/RepTableSink.h"

#include "reports/RepReport.h"

CRepTableSink::~CRepTableSink()
{
    if (m_report != nullptr)
        m_report->DetachTable();
}
