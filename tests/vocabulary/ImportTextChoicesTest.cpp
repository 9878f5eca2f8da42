#include "tests/support/StringPrinter.h"
#include "tests/vocabulary/VocabularyTest.h"
#include "vocabulary/ImportTextChoices.h"

#include <gtest/gtest.h>

namespace {

class ImportTextChoicesTest : public VocabularyTest {
protected:
    ImportTextChoicesTest() { LoadLanguage(L"English"); }
};

TEST_F(ImportTextChoicesTest, NamesEveryCodeAndNothingPastThem)
{
    const struct {
        int code;
        const wchar_t* encoding;
        const wchar_t* lineEnd;
    } rows[] = {
        {-1, L"", L""}, {0, L"ANSI", L"CR"}, {1, L"Unicode big endian", L"LF"}, {2, L"Unicode", L"CRLF"},
        {3, L"UTF-8", L""}, {4, L"Auto", L""}, {5, L"", L""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(GetEncodingName(row.code), CString(row.encoding)) << row.code;
        EXPECT_EQ(GetLineEndName(row.code), CString(row.lineEnd)) << row.code;
    }
}

TEST_F(ImportTextChoicesTest, EnclosureListsPairUpAndStopAtTheEndMarker)
{
    const CStringArray& beginnings = GetFieldBeginningChoices();
    const CStringArray& endings = GetFieldEndingChoices();
    CString pairs;
    int index = 0;
    for (; beginnings[index] != L"end"; ++index)
        pairs += beginnings[index] + endings[index] + L" ";
    EXPECT_EQ(pairs, CString(L"NoneNone \"\" '' [] () {} "));
    EXPECT_EQ(endings[index], CString(L"end"));
    EXPECT_EQ(&GetFieldBeginningChoices(), &beginnings);
}

}  // namespace
