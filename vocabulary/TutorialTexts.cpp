/*
 * Builds the classes of one grade from fixed tables. The grade, the section's place and the
 * subgroup's place each pick a part of the class name, while the key holds the same three as plain
 * numbers.
 */
#include "vocabulary/TutorialTexts.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr const wchar_t* kGradeNameRows[] = {
    L"Kindergarten", L"Grade 1", L"Grade 2", L"Grade 3", L"Grade 4", L"Grade 5", L"Grade 6",
    L"Grade 7", L"Grade 8", L"Grade 9", L"Grade 10", L"Grade 11", L"Grade 12",
};

constexpr const wchar_t* kGradeShortNames[] = {
    L"K", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"10", L"11", L"12",
};

constexpr const wchar_t* kSectionLetters[] = {
    L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H", L"I", L"J",
    L"K", L"L", L"M", L"N", L"O", L"P", L"Q", L"R", L"S", L"T",
};

constexpr const wchar_t* kSubgroupNumbers[] = {
    L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"10",
};

// The limits below follow from the table sizes, so a row added or lost by mistake stops the build
// here.
static_assert(std::size(kGradeNameRows) == 13 && std::size(kGradeShortNames) == 13 &&
              std::size(kSectionLetters) == 20 && std::size(kSubgroupNumbers) == 10);

constexpr int kGradeCount = static_cast<int>(std::size(kGradeShortNames));
constexpr int kMaxSections = static_cast<int>(std::size(kSectionLetters));
constexpr int kMaxSubgroups = static_cast<int>(std::size(kSubgroupNumbers));

}  // namespace

constinit const CKeywordTable g_GradeNames(kGradeNameRows);

std::vector<CTutorialClass> GetGradeClasses(int grade, std::span<const int> subgroupCounts)
{
    std::vector<CTutorialClass> classes;
    if (grade < 0 || grade >= kGradeCount)
        return classes;
    const int sections = std::min(static_cast<int>(subgroupCounts.size()), kMaxSections);
    // Sections and subgroups count from 1, as the keys show them, so the table index is one less.
    // Grade 1 with the counts 2 and 0 gives "1A1" (1 1 1), "1A2" (1 1 2) and "1B" (1 2).
    for (int s = 1; s <= sections; ++s) {
        const wchar_t* const section = kSectionLetters[s - 1];
        const int subgroups = std::min(subgroupCounts[static_cast<std::size_t>(s - 1)], kMaxSubgroups);
        CTutorialClass made;
        // A count of 1, 0 or less makes one class for the whole section.
        if (subgroups > 1) {
            for (int k = 1; k <= subgroups; ++k) {
                made.name.Format(L"%s%s%s", kGradeShortNames[grade], section, kSubgroupNumbers[k - 1]);
                made.key.Format(L"%d %d %d", grade, s, k);
                classes.push_back(made);
            }
        } else {
            // For grade 0 the name starts with "K" but the key with 0: "KA" has the key "0 1".
            made.name.Format(L"%s%s", kGradeShortNames[grade], section);
            made.key.Format(L"%d %d", grade, s);
            classes.push_back(made);
        }
    }
    return classes;
}
