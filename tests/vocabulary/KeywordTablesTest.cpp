#include "vocabulary/KeywordTables.h"
#include "platform/win/NativeText.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <utility>

namespace {

struct KeywordCase {
    const char* table;
    std::function<int(const CString&)> read;
    const wchar_t* keyword;
    int code;
};

std::ostream& operator<<(std::ostream& out, const KeywordCase& c)
{
    return out << c.table << " \"" << WideToUtf8(c.keyword) << '"';
}

class KeywordReading : public testing::TestWithParam<KeywordCase> {};

TEST_P(KeywordReading, GivesTheCodeOfTheFirstEqualRow)
{
    const KeywordCase& c = GetParam();
    EXPECT_EQ(c.read(c.keyword), c.code);
}

INSTANTIATE_TEST_SUITE_P(ObjectKinds, KeywordReading, testing::Values(
    KeywordCase{"kind", ObjKindFromKeyword, L"t", 0},
    KeywordCase{"kind", ObjKindFromKeyword, L"Z", 7},
    KeywordCase{"kind", ObjKindFromKeyword, L"z", -1},  // exact case
    KeywordCase{"kind", ObjKindFromKeyword, L"school", 19},
    KeywordCase{"kind", ObjKindFromKeyword, L"end-room", 38},
    KeywordCase{"kind", ObjKindFromKeyword, L"", -1},
    KeywordCase{"kind", ObjKindFromKeyword, L"t ", -1}));  // whole texts only

INSTANTIATE_TEST_SUITE_P(ReportTypes, KeywordReading, testing::Values(
    KeywordCase{"report", ReportTypeFromKeyword, L" ", 0},
    KeywordCase{"report", ReportTypeFromKeyword, L"conflicts2", 1},  // never the second row of it, 16
    KeywordCase{"report", ReportTypeFromKeyword, L"coparticipation", 15},
    KeywordCase{"report", ReportTypeFromKeyword, L"Conflicts2", -1},
    KeywordCase{"report", ReportTypeFromKeyword, L"", -1}));

INSTANTIATE_TEST_SUITE_P(ConstraintKinds, KeywordReading, testing::Values(
    KeywordCase{"constraint", ConstraintKindFromKeyword, L"scheduling", 0},
    KeywordCase{"constraint", ConstraintKindFromKeyword, L"filledlessons", 16},
    KeywordCase{"constraint", ConstraintKindFromKeyword, L"", kConstraintKindGapOfDays},  // empty or missing
    KeywordCase{"constraint", ConstraintKindFromKeyword, L"gapz", kConstraintKindUnknown},  // misspelt
    KeywordCase{"constraint", ConstraintKindFromKeyword, L"Gaps", kConstraintKindUnknown},
    KeywordCase{"constraint", ConstraintKindFromKeyword, L"none", kConstraintKindUnknown}));  // never written

INSTANTIATE_TEST_SUITE_P(ReportCategories, KeywordReading, testing::Values(
    KeywordCase{"category", ReportCategoryFromKeyword, L"private", 0},
    KeywordCase{"category", ReportCategoryFromKeyword, L"coparticipation", 14},
    KeywordCase{"category", ReportCategoryFromKeyword, L"conflicts2", kReportCategoryNone},
    KeywordCase{"category", ReportCategoryFromKeyword, L"", kReportCategoryNone}));

INSTANTIATE_TEST_SUITE_P(ReportColumns, KeywordReading, testing::Values(
    KeywordCase{"column", ReportColumnFromKey, L"d", 0},
    KeywordCase{"column", ReportColumnFromKey, L"D", -1},
    KeywordCase{"column", ReportColumnFromKey, L"s", 5},
    KeywordCase{"column", ReportColumnFromKey, L"S", 33},
    KeywordCase{"column", ReportColumnFromKey, L"teacher3", 55},
    KeywordCase{"column", ReportColumnFromKey, L"colid59", 59},
    KeywordCase{"column", ReportColumnFromKey, L"colid12", 12},  // although row 12 has a key of its own
    KeywordCase{"column", ReportColumnFromKey, L"colid", 0},
    KeywordCase{"column", ReportColumnFromKey, L"colid7x", 7},
    KeywordCase{"column", ReportColumnFromKey, L"colid-1", -1},
    KeywordCase{"column", ReportColumnFromKey, L"colid99999999999", -1},
    KeywordCase{"column", ReportColumnFromKey, L"Colid5", -1},
    KeywordCase{"column", ReportColumnFromKey, L"", -1}));

INSTANTIATE_TEST_SUITE_P(ImportSources, KeywordReading, testing::Values(
    KeywordCase{"import", ImportSourceFromKeyword, L"none", 0},
    KeywordCase{"import", ImportSourceFromKeyword, L"vault", 5},
    KeywordCase{"import", ImportSourceFromKeyword, L"csv", kImportSourceText},
    KeywordCase{"import", ImportSourceFromKeyword, L"", kImportSourceText}));

// Every code that has a keyword reads back from it; `last` is the last code with a row of its own.
void ExpectRoundTrips(const CKeywordTable& table, int last, const std::function<int(const CString&)>& read)
{
    for (int code = 0; code <= last; ++code)
        EXPECT_EQ(read(table.GetKeyword(code)), code) << testing::PrintToString(table.GetKeyword(code));
}

TEST(KeywordTables, EveryCodeWithARowReadsBack)
{
    ExpectRoundTrips(g_strObjKindKeywords, 38, ObjKindFromKeyword);
    ExpectRoundTrips(g_strReportTypeKeywords, 15, ReportTypeFromKeyword);
    ExpectRoundTrips(g_strReportCategoryKeywords, 14, ReportCategoryFromKeyword);
    ExpectRoundTrips(g_strReportColumnKeys, 55, ReportColumnFromKey);
    ExpectRoundTrips(g_strImportSourceKeywords, 5, ImportSourceFromKeyword);
    for (int kind = 0; kind <= kConstraintKindGapOfDays; ++kind)
        EXPECT_EQ(ConstraintKindFromKeyword(ConstraintKindKeyword(kind)), kind) << kind;
}

TEST(KeywordTables, RowsThatCannotBeFound)
{
    EXPECT_EQ(g_strObjKindKeywords.GetKeyword(39), CString(L""));  // a collection itself
    EXPECT_EQ(ObjKindFromKeyword(g_strObjKindKeywords.GetKeyword(39)), -1);
    EXPECT_EQ(ReportTypeFromKeyword(g_strReportTypeKeywords.GetKeyword(16)), 1);
    EXPECT_EQ(ConstraintKindKeyword(kConstraintKindGapOfDays), CString(L""));
    EXPECT_EQ(ConstraintKindKeyword(-1), CString(L"none"));
}

TEST(KeywordTables, ColumnIdsPastTheKeysAreWrittenByNumber)
{
    struct Case {
        int column;
        const wchar_t* key;
        int readBack;
    };
    const Case cases[] = {
        {0, L"d", 0},
        {55, L"teacher3", 55},
        {56, L"", -1}, {57, L"", -1}, {58, L"", -1},  // no key of their own
        {59, L"colid59", 59},
        {1000, L"colid1000", 1000},
        {-1, L"colid-1", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReportColumnKey(c.column), CString(c.key)) << c.column;
        EXPECT_EQ(ReportColumnFromKey(ReportColumnKey(c.column)), c.readBack) << c.column;
    }
}

TEST(KeywordTables, AColumnsObjectKindAndTheKindsOwnColumn)
{
    // Each kind a column lists and its own column; the students and the activities have second columns.
    const std::pair<int, int> own[] = {{0, 6}, {1, 4}, {2, 7}, {3, 8}, {4, 5}, {5, 3}, {6, 26}, {7, 42}, {9, 38},
                                       {11, 0}, {13, 25}, {19, 40}, {22, 39}, {43, 54}, {44, 55}};
    for (const auto& [kind, column] : own) {
        EXPECT_EQ(KindToColumn(kind), column) << kind;
        EXPECT_EQ(GetColumnObjKind(column), kind) << column;
    }
    for (const auto& [column, kind] : {std::pair{43, 4}, std::pair{47, 4}, std::pair{45, 6}})
        EXPECT_EQ(GetColumnObjKind(column), kind) << column;
    for (int column : {-1, 1, 9, 29, 56, 58, 59, 105})
        EXPECT_EQ(GetColumnObjKind(column), -1) << column;
    for (int kind : {-1, 8, 10, 12, 20, 45})
        EXPECT_EQ(KindToColumn(kind), -1) << kind;
}

TEST(KeywordTables, CodesWithoutARowHaveNoKeyword)
{
    EXPECT_EQ(g_strObjKindKeywords.GetKeyword(40), CString());
    EXPECT_EQ(g_strObjKindKeywords.GetKeyword(-1), CString());
    EXPECT_EQ(ConstraintKindKeyword(-2), CString());
    EXPECT_EQ(ConstraintKindKeyword(INT_MAX), CString());
}

}  // namespace
