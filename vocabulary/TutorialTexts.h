#pragma once
// The fixed English texts of the tutorials, never translated: the grades of the New File tutorial, the
// names of the classes and periods it makes, and the question by which every tutorial offers to stop.
// Constant from before start-up on; read from any thread.

#include "platform/mfc/values/String.h"
#include "vocabulary/KeywordTable.h"

#include <span>
#include <vector>

extern const CKeywordTable g_GradeNames;  // the row is the grade, 0 the kindergarten

inline constexpr wchar_t g_HomeroomPeriodName[] = L"Homeroom";
inline constexpr wchar_t g_BreakPeriodName[] = L"Break";
inline constexpr wchar_t g_StopTutorialQuestion[] = L"Stop the tutorial?";
// Shown for the term while it still bears the default name.
inline constexpr wchar_t g_TutorialDefaultTermName[] = L"2023";

struct CTutorialClass {
    CString name;  // "1A", or "1A2" for the second subgroup of a section with subgroups
    CString key;   // "1 1", or "1 1 2": kept as the short name, by which the tutorial knows its classes again
};

// The classes of a grade (0 to 12): a section, lettered from A, per entry of subgroupCounts, which
// holds the section's number of subgroups; a class per subgroup when there are more than one, else one
// for the section. At most 20 sections and 10 subgroups count; a grade outside the table has none.
std::vector<CTutorialClass> GetGradeClasses(int grade, std::span<const int> subgroupCounts);
