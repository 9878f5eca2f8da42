#pragma once
// The report of a report type, made for a document with its report rows; the document layer lies below
// the reports, so the factory is theirs.

#include "reports/RepReport.h"

#include <memory>

class CVantorDoc;

// Null for a type whose kind is not made (5 to 9 and unknown types).
std::unique_ptr<CRepReport> CreateReport(CVantorDoc& document, int reportType);
