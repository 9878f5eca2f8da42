#pragma once
// The keywords under which every stored text writes the program's small codes: object kinds, report
// types, constraint kinds, report categories, report columns and import sources. The rows are part of
// the file formats: none may ever move or change. The tables are constant from before start-up on and
// are read from any thread.

#include "platform/mfc/values/String.h"
#include "vocabulary/KeywordTable.h"

extern const CKeywordTable g_strObjKindKeywords;         // the row is the object kind
extern const CKeywordTable g_strReportTypeKeywords;      // the row is the report type
extern const CKeywordTable g_strConstraintKindKeywords;  // the row is the constraint kind + 1
extern const CKeywordTable g_strReportCategoryKeywords;  // the row is the category of a user's report row
extern const CKeywordTable g_strReportColumnKeys;        // the row is the report column id
extern const CKeywordTable g_strImportSourceKeywords;    // the row is the source of an import definition

inline constexpr int kConstraintKindUnknown = -1;
inline constexpr int kConstraintKindGapOfDays = 17;  // written with the empty keyword
inline constexpr int kReportCategoryNone = 15;       // what no user row is filed under
inline constexpr int kImportSourceText = 1;

// The code of a keyword; what a keyword that no row holds gives is told beside each.
int ObjKindFromKeyword(const CString& keyword);         // -1
int ReportTypeFromKeyword(const CString& keyword);      // -1; a keyword written twice gives its first row
int ConstraintKindFromKeyword(const CString& keyword);  // the empty text: gap of days; any other: unknown
int ReportCategoryFromKeyword(const CString& keyword);  // kReportCategoryNone
int ReportColumnFromKey(const CString& key);            // "colid" and a number: that number; else -1
int ImportSourceFromKeyword(const CString& keyword);    // a text source

// The keyword of a code, for the two tables whose rows are not simply their codes.
CString ConstraintKindKeyword(int kind);
CString ReportColumnKey(int column);  // "colid%d" for an id past the table

// The object kind whose objects a report column lists, -1 for a column of none; and back, the first
// column of the kind, -1 for a kind no column lists.
int GetColumnObjKind(int column);
int KindToColumn(int kind);
