/*
 * Checks the classes made from a grade and a subgroup count per section, each flattened to one
 * string so that a failed comparison shows name and key together, and then the table of grade
 * names.
 */
#include "vocabulary/TutorialTexts.h"

#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "name=key" of each class, in the order made.
std::vector<std::wstring> Classes(int grade, std::vector<int> subgroupCounts)
{
    std::vector<std::wstring> texts;
    for (const CTutorialClass& made : GetGradeClasses(grade, subgroupCounts))
        texts.push_back(std::wstring(made.name) + L"=" + std::wstring(made.key));
    return texts;
}

TEST(TutorialClasses, AreNamedByGradeSectionAndSubgroupAndKeyedByTheirNumbers)
{
    // Grade 0 is written K in the name but stays 0 in the key.
    EXPECT_EQ(Classes(0, {1, 1}), (std::vector<std::wstring>{L"KA=0 1", L"KB=0 2"}));
    EXPECT_EQ(Classes(12, {3}), (std::vector<std::wstring>{L"12A1=12 1 1", L"12A2=12 1 2", L"12A3=12 1 3"}));
    // Section A splits into 1A1 and 1A2; a count of 0 or 1 gives one class without a subgroup
    // number, so B still takes its letter.
    EXPECT_EQ(Classes(1, {2, 0, 1}), (std::vector<std::wstring>{L"1A1=1 1 1", L"1A2=1 1 2", L"1B=1 2", L"1C=1 3"}));
}

TEST(TutorialClasses, StopAtTwentySectionsOfTenSubgroups)
{
    // Of 25 sections 20 remain, ending at T, the twentieth letter.
    const std::vector<std::wstring> sections = Classes(5, std::vector<int>(25, 1));
    ASSERT_EQ(sections.size(), 20u);
    EXPECT_EQ(sections.front(), L"5A=5 1");
    EXPECT_EQ(sections.back(), L"5T=5 20");

    const std::vector<std::wstring> subgroups = Classes(7, {12});
    ASSERT_EQ(subgroups.size(), 10u);
    EXPECT_EQ(subgroups.back(), L"7A10=7 1 10");
}

TEST(TutorialClasses, AreNoneForAGradeOutsideTheTableOrWithoutSections)
{
    EXPECT_TRUE(Classes(13, {1}).empty());
    EXPECT_TRUE(Classes(-1, {1}).empty());
    EXPECT_TRUE(Classes(3, {}).empty());
}

TEST(TutorialGradeNames, RunFromKindergartenToGrade12)
{
    EXPECT_EQ(g_GradeNames.GetCount(), 13);
    EXPECT_EQ(g_GradeNames.GetKeyword(0), CString(L"Kindergarten"));
    EXPECT_EQ(g_GradeNames.GetKeyword(12), CString(L"Grade 12"));
    // One past the last index gives an empty string.
    EXPECT_EQ(g_GradeNames.GetKeyword(13), CString());
}

}  // namespace
