/*
 * Checks the two functions behind file searches: FileNameMatches, which tests a name against a
 * wildcard pattern, and FileNameLess, which orders names. Tables pair patterns with names, and one
 * long input guards against slow matching. Both functions have to ignore case.
 */
#include "platform/win/files/FileNameMatch.h"

#include <gtest/gtest.h>

TEST(FileNameMatch, WildcardsFollowWindowsRules)
{
    const struct {
        const wchar_t* pattern;
        const wchar_t* name;
        bool matches;
    } cases[] = {
        {L"*", L"Report.pdf", true},
        {L"*", L".", true},
        {L"*", L"..", true},
        {L"*.*", L"Report.pdf", true},
        {L"*.*", L"README", true},
        {L"*.*", L"a.b.c", true},
        {L"*.*", L"..", true},
        {L"*.", L"README", true},
        {L"*.", L"Report.pdf", false},
        {L"*.langx", L"English.langx", true},
        {L"*.langx", L"English.langx2", false},
        {L"*.langx", L"..", false},
        {L"*.langx", L".langx", true},
        {L"*.txt", L"a.txt.bak", false},
        {L"*.txt", L"a.b.txt", true},
        {L"*Workload.csv", L"Teachers Workload.csv", true},
        {L"*Workload.csv", L"Workload.csv", true},
        {L"*Workload.csv", L"Workload.csv.old", false},
        {L"*Subjects.csv", L"Teachers Workload.csv", false},
        {L"a*b*c", L"aXbYbZc", true},
        {L"a*b*c", L"aXbYbZ", false},
        {L"?", L"a", true},
        {L"?", L"ab", false},
        {L"a?c", L"abc", true},
        {L"a?c", L"ac", false},
        {L"a?c", L"a.c", false},
        {L"a??.txt", L"a.txt", true},
        {L"a??.txt", L"abc.txt", true},
        {L"a??.txt", L"abcd.txt", false},
        {L"Report?", L"Report", true},
        {L"abc.???", L"abc", true},
        {L"abc.???", L"abc.de", true},
        {L"*.t?t", L"a.txt", true},
        {L"Report.pdf", L"Report.pdf", true},
        {L"Report.pdf", L"Report.pd", false},
        {L"Report", L"Report.pdf", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileNameMatches(c.pattern, c.name), c.matches) << c.pattern << L" ~ " << c.name;
}

TEST(FileNameMatch, CaseDoesNotMatterInAnyScript)
{
    // The accented, Greek and Cyrillic rows fail if only ASCII letters are folded.
    const struct {
        const wchar_t* pattern;
        const wchar_t* name;
    } cases[] = {
        {L"*.TXT", L"notes.txt"},
        {L"report.PDF", L"Report.pdf"},
        {L"\u00E9t\u00E9*", L"\u00C9T\u00C9 2024.csv"},
        {L"\u03B1\u03B2\u03B3.xml", L"\u0391\u0392\u0393.XML"},
        {L"\u0434\u0430\u043D\u043D\u044B\u0435.*", L"\u0414\u0410\u041D\u041D\u042B\u0415.plorx8"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(FileNameMatches(c.pattern, c.name)) << c.pattern << L" ~ " << c.name;
}

TEST(FileNameMatch, ManyStarsStayFast)
{
    // The name has no "b", so the match must fail. A matcher that retries every split between the
    // stars would take practically forever to find that out; no time is measured, the test would
    // simply hang.
    const std::wstring name(250, L'a');
    EXPECT_FALSE(FileNameMatches(L"*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b", name));
}

TEST(FileNameMatch, NamesAreListedByTheirUpperCaseForm)
{
    // By raw codes "a" (97) comes after "B" (66), so this holds only once both names are folded.
    EXPECT_TRUE(FileNameLess(L"apple", L"Banana"));
    EXPECT_TRUE(FileNameLess(L"Apple", L"banana"));
    // Neither spelling is less than the other: they count as equal, as a strict ordering requires.
    EXPECT_FALSE(FileNameLess(L"FILE", L"file"));
    EXPECT_FALSE(FileNameLess(L"file", L"FILE"));
    // Folded, a lower-case letter comes before "_" although its own code is above it.
    EXPECT_TRUE(FileNameLess(L"a", L"_x"));
    // "A" is 65, "_" is 95 and "a" is 97, so folding to lower case would turn this order round.
    EXPECT_FALSE(FileNameLess(L"_x", L"a"));
}
