#pragma once
// What an export definition gives the database export: where its files go, how their dates and names
// are written, and for each file it knows the report and object kind with the report's columns.

#include "options/reports/OptReportColumnSet.h"
#include "platform/mfc/values/String.h"

#include <map>

struct CPrintExpDatabaseFile {
    int reportType = -1;
    int objKind = -1;
    COptReportColumnSet columns;
};

struct CPrintExpDatabaseDefinition {
    CString name;
    // An absolute folder without "." or ".." levels; else the data folder's "Export\Data Base\<name>\".
    CString folder;
    CString dateFormat;
    // Appended to each file's name: "[Institution:Number]", "[Term:Year]" and the codes %Y %m %d %H %M
    // %S of the time of the export are replaced, "%%" is a "%"; the rest stays as typed.
    CString fileSuffix;
    // The institution's number while the export runs, when the institution has none.
    CString institutionNumber;
    std::map<CString, CPrintExpDatabaseFile> files;  // by name
};
