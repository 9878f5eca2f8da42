/*
 * Checks the sums that reports make of cell texts: plain numbers, times and numbers in parts split
 * by a fraction slash. Texts are added or subtracted one by one, and the running total is read
 * back as text. Fixed cases cover the forms, and a python script supplies many more.
 */
#include "reports/RepSum.h"

#include "tests/support/CommandOutput.h"
#include "tests/support/OutsideTool.h"
#include "tests/support/StringPrinter.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

CString Text(const std::string& utf8)
{
    return CString(utf8.c_str());
}

std::string Utf8(const CString& text)
{
    return std::string(CStringA(static_cast<LPCTSTR>(text)));
}

struct SumCase {
    std::vector<const wchar_t*> texts;
    const wchar_t* total;
};

TEST(RepSumTest, TotalsOfTheReportsTextForms)
{
    // A plain number goes to the first part, so 5 and "1 ⁄ 2" give "6 ⁄ 2", and letters before a
    // number are skipped. The direction mark is a literal of its own, because a hex escape would
    // otherwise take in the digit that follows it.
    const SumCase cases[] = {
        {{L"2", L"3:30"}, L"2 (3:30)"},
        {{L"12 (3:30)", L"1.5"}, L"13.5 (3:30)"},
        {{L"5", L"1 \x2044 2"}, L"6 \x2044 2"},
        {{L"a 1 \x2044 c 4", L"2 \x2044 1"}, L"3 \x2044 5"},
        {{L"1 \x2044 2 \x2044 3", L"1 \x2044 1"}, L"2 \x2044 3 \x2044 3"},
        {{L"\x200E" L"1 \x2044 2", L"\x200E" L"3 \x2044 4"}, L"4 \x2044 6"},
        // The usage texts' percentages, after the last space of a field, add nothing.
        {{L"5 \x2044 20 (25%)", L"3 \x2044 10 (30%)"}, L"8 \x2044 0"},
        {{L"(25%)"}, L"0"},
        {{L"(1:15)", L"2"}, L"2 (1:15)"},
        {{L""}, L"0"},
    };
    for (const SumCase& c : cases) {
        CRepSum sum;
        for (const wchar_t* text : c.texts)
            sum.Add(text);
        EXPECT_EQ(sum.GetText(CString()), CString(c.total)) << Utf8(CString(c.texts.front()));
    }
}

TEST(RepSumTest, SubtractingGivesBackWhatWasAdded)
{
    CRepSum sum;
    sum.Add(L"2");
    sum.Add(L"3:30");
    // Taking away the 2 leaves "3:30" without a number in front, not "0 (3:30)".
    sum.Subtract(L"2");
    EXPECT_EQ(sum.GetText(CString()), CString(L"3:30"));
    sum.Subtract(L"3:30");
    EXPECT_TRUE(sum.IsEmpty());

    // Parts, once made, stay.
    sum.Add(L"1 \x2044 2");
    sum.Subtract(L"1 \x2044 2");
    EXPECT_FALSE(sum.IsEmpty());
    EXPECT_EQ(sum.GetText(CString()), CString(L"0 \x2044 0"));
}

TEST(RepSumTest, PartsGrowAndNeverShrink)
{
    CRepSum sum;
    sum.Add(L"1 \x2044 2 \x2044 3");
    sum.Add(L"1 \x2044 1");
    EXPECT_EQ(sum.GetParts().size(), 3u);
    // A count goes to the first part: 1 + 1 + 4 = 6. The second is 2 + 1 = 3, and the third keeps
    // its 3, as the second text had only two parts.
    sum.AddCount(4);
    EXPECT_EQ(sum.GetText(CString()), CString(L"6 \x2044 3 \x2044 3"));
}

// Several hundred sums reckoned by python's decimal module.
TEST(RepSumTest, TotalsAgreeWithAnOutsideReckoning)
{
    const std::string script = TestDataPath("reports/sum_cases.py").string();
    const CommandOutput run = RunShellCommand("python3 '" + script + "'");
    // A script that fails is treated like a missing python3, since only the exit code is looked
    // at.
    if (!OutsideComponentFound(run.exitCode == 0, "python3 did not run the cases (tools/apt-packages.txt)"))
        GTEST_SKIP() << "python3 did not run the cases";
    std::istringstream lines(run.output);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        std::vector<CString> fields;
        std::istringstream cells(line);
        std::string field;
        while (std::getline(cells, field, '\t'))
            fields.push_back(Text(field));
        // The first field is the expected total, the second the total after the last text is taken
        // away again, and the rest are the texts to add. Fewer than three fields would make back()
        // an expected value.
        ASSERT_GE(fields.size(), 3u) << line;
        CRepSum sum;
        for (size_t i = 2; i < fields.size(); ++i)
            sum.Add(fields[i]);
        EXPECT_EQ(Utf8(sum.GetText(CString())), Utf8(fields[0])) << line;
        sum.Subtract(fields.back());
        EXPECT_EQ(Utf8(sum.GetText(CString())), Utf8(fields[1])) << line;
        ++count;
    }
    // Guards against a script that ends normally but prints few or no cases, which the loop would
    // let pass.
    EXPECT_GE(count, 300);
}

}  // namespace
