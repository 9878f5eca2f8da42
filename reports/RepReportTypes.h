#pragma once
// The report types the user picks from, in the order they are offered, each with its name in the UI
// language and in the program's own.

#include "platform/mfc/values/String.h"
#include "vocabulary/GrfxImage.h"

#include <vector>

struct CReportType {
    int reportType = -1;
    CString name;         // in the UI language
    CString programName;  // in the program's own phrases
    CGrfxImage icon;
};

// The report types that make reports, nine of them; the second activities mode has no entry.
std::vector<CReportType> GetReportTypes();
// The type's name; the objects report for an object kind is named by the kind's plural. Empty for a
// type without an entry.
CString GetReportName(int reportType, int objKind);
// The type's name, a line end and what the type reports; empty for a type without a description.
CString GetReportTypeToolTip(int reportType);
// The first type whose name or program name is the text, ignoring case; -1 for none.
int FindReportType(const CString& text);