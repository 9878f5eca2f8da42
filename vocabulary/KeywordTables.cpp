#include "vocabulary/KeywordTables.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cwchar>
#include <iterator>

namespace {

constexpr const wchar_t* kObjKindRows[] = {
    L"t", L"g", L"r", L"q", L"s", L"u", L"a", L"Z", L"change-activity", L"w",
    L"week-changes", L"d", L"day-changes", L"l", L"day-lessons", L"object-lessons", L"conflict", L"general",
    L"planned", L"school", L"vocabulary", L"property-info", L"y", L"month", L"year", L"holiday",
    L"group-students", L"group-teachers", L"subject-group", L"group-without-children", L"c", L"o", L"b",
    L"subject-students", L"elective", L"choice", L"j", L"start-room", L"end-room",
    L"",  // a collection itself
};

constexpr const wchar_t* kReportTypeRows[] = {
    L" ", L"conflicts2", L"availability", L"A", L"O", L"supplemental", L"supplemental-totals",
    L"student-groups", L"changes-since-last-save", L"compare-to-file", L"activities-multiple-files",
    L"changes", L"scheduled-activities", L"capacity", L"workload", L"coparticipation",
    L"conflicts2",  // never found: row 1 holds the same text
    L"",
};

constexpr const wchar_t* kConstraintKindRows[] = {
    L"none", L"scheduling", L"gaps", L"weeklygaps", L"dailygaps", L"gapsize", L"latestarts",
    L"weeklylatestarts", L"latestartsize", L"lessonsperday", L"lessonsperweek", L"adjacency", L"lessonrange",
    L"firstlesson", L"lastlesson", L"freedays", L"filleddays", L"filledlessons",
    L"",  // gap of days
    L"",
};

constexpr const wchar_t* kReportCategoryRows[] = {
    L"private", L"misc", L"scheduledactivities", L"conflicts", L"availability", L"A", L"O", L"supplemental",
    L"supplementaltotals", L"studentgroups", L"filechanges", L"changes", L"capacity", L"workload",
    L"coparticipation", L"",
};

constexpr const wchar_t* kReportColumnRows[] = {
    L"d", L"I", L"E", L"u", L"g", L"s", L"t", L"r", L"q", L"n", L"K", L"scheduled", L"unscheduled",
    L"freetext", L"suppltype", L"supplname", L"supplnumber", L"quota", L"suppltotal", L"tothourssuppl",
    L"changetype", L"h", L"type", L"link", L"seqnum", L"l", L"a", L"conflict", L"availability", L"title",
    L"dp", L"jobcode", L"jobname", L"S", L"remstudents", L"people", L"rempeople", L"o", L"w", L"y",
    L"institution", L"progyear", L"Z", L"coparticipant", L"num-activities", L"A", L"num-coparticipants",
    L"coparticipants", L"room-type", L"employer", L"total", L"used", L"unused", L"units", L"teacher2",
    L"teacher3", L"", L"", L"",
};

// The object kind each report column lists, by column id; -1 for a column of no objects.
constexpr int kReportColumnKinds[] = {
    11, -1, -1, 5, 1, 4, 0, 2, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, 13, 6, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 9, 22,
    19, -1, 7, 4, -1, 6, -1, 4, -1, -1, -1, -1, -1, -1, 43, 44, -1, -1, -1,
};

constexpr const wchar_t* kImportSourceRows[] = {
    L"none", L"text", L"xml", L"mdb", L"html", L"vault", L"",
};

static_assert(std::size(kObjKindRows) == 40 && std::size(kReportTypeRows) == 18 &&
              std::size(kConstraintKindRows) == 20 && std::size(kReportCategoryRows) == 16 &&
              std::size(kReportColumnRows) == 59 && std::size(kReportColumnKinds) == 59 && std::size(kImportSourceRows) == 7);

constexpr wchar_t kColumnIdPrefix[] = L"colid";
constexpr int kColumnIdPrefixLength = 5;

// Leading blanks, a sign and the leading digits, as the keys were always read; 0 without digits, and
// -1 for a number no column id can be.
int ReadColumnId(const wchar_t* text)
{
    errno = 0;
    const long value = std::wcstol(text, nullptr, 10);
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return -1;
    return static_cast<int>(value);
}

}  // namespace

constinit const CKeywordTable g_strObjKindKeywords(kObjKindRows);
constinit const CKeywordTable g_strReportTypeKeywords(kReportTypeRows);
constinit const CKeywordTable g_strConstraintKindKeywords(kConstraintKindRows);
constinit const CKeywordTable g_strReportCategoryKeywords(kReportCategoryRows);
constinit const CKeywordTable g_strReportColumnKeys(kReportColumnRows);
constinit const CKeywordTable g_strImportSourceKeywords(kImportSourceRows);

int ObjKindFromKeyword(const CString& keyword)
{
    return g_strObjKindKeywords.FindRow(keyword);
}

int ReportTypeFromKeyword(const CString& keyword)
{
    return g_strReportTypeKeywords.FindRow(keyword);
}

int ConstraintKindFromKeyword(const CString& keyword)
{
    if (keyword.IsEmpty())
        return kConstraintKindGapOfDays;
    // Row 0 ("none") stands for no kind and is never written, so the scan starts past it.
    const int row = g_strConstraintKindKeywords.FindRow(keyword, 1);
    // A misspelt kind must not pass for a real one: readers skip it. Every reader comes through here, so
    // a log line for it belongs here.
    if (row < 0)
        return kConstraintKindUnknown;
    return row - 1;
}

int ReportCategoryFromKeyword(const CString& keyword)
{
    const int row = g_strReportCategoryKeywords.FindRow(keyword);
    return row < 0 ? kReportCategoryNone : row;
}

int ReportColumnFromKey(const CString& key)
{
    const int row = g_strReportColumnKeys.FindRow(key);
    if (row >= 0)
        return row;
    if (key.Left(kColumnIdPrefixLength) == kColumnIdPrefix)
        return ReadColumnId(static_cast<const wchar_t*>(key) + kColumnIdPrefixLength);
    return -1;
}

int ImportSourceFromKeyword(const CString& keyword)
{
    const int row = g_strImportSourceKeywords.FindRow(keyword);
    return row < 0 ? kImportSourceText : row;
}

CString ConstraintKindKeyword(int kind)
{
    if (kind < -1 || kind >= g_strConstraintKindKeywords.GetCount() - 1)
        return CString();
    return g_strConstraintKindKeywords.GetKeyword(kind + 1);
}

CString ReportColumnKey(int column)
{
    if (column >= 0 && column < g_strReportColumnKeys.GetCount())
        return g_strReportColumnKeys.GetKeyword(column);
    CString key(kColumnIdPrefix);
    key.AppendFormat(L"%d", column);
    return key;
}

int GetColumnObjKind(int column)
{
    return column >= 0 && column < static_cast<int>(std::size(kReportColumnKinds)) ? kReportColumnKinds[column] : -1;
}

int KindToColumn(int kind)
{
    // The first column of a kind is its own; the later ones (the coparticipants, the activities) are not.
    const auto* found = std::find(std::begin(kReportColumnKinds), std::end(kReportColumnKinds), kind);
    return kind >= 0 && found != std::end(kReportColumnKinds) ? static_cast<int>(found - std::begin(kReportColumnKinds)) : -1;
}
