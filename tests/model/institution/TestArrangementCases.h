#pragma once
// The arrangements that the persons' and rooms' collections show and offer, as cases shared by the
// collections' own tests over fake tree controls and by the tests over the real ones, which must give
// the same results.

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "platform/ui/WindowTypes.h"

#include <map>
#include <vector>

namespace test {

// A drop-down page switched to with a choice shows one of the collection's trees.
struct ArrangementCase {
    int kind;
    int page;
    int choice;
    bool perTerm;  // the students' subjects per term
    int shownTree;  // the collection's tree at that index; -1 the control's own
};

inline constexpr ArrangementCase kArrangementCases[] = {
    {kKindStudent, 0, 33721, false, 0}, {kKindStudent, 1, 33721, false, 1}, {kKindStudent, 1, 33722, false, 2},
    {kKindStudent, 1, 33722, true, 3},  {kKindStudent, 2, 33731, false, 3}, {kKindStudent, 1, 33595, false, -1},
    {kKindTeacher, 0, 33722, false, 0}, {kKindTeacher, 1, 33721, false, 1}, {kKindTeacher, 1, 33722, true, 2},
    {kKindTeacher, 1, 33731, false, -1},
    {kKindRoom, 0, 0, false, 0},        {kKindRoom, 1, 33721, false, -1},
};

// The arrangements a drop-down hides or offers, by the list row enabled and the holders' switch.
struct ArrangementOfferCase {
    int kind;
    int listRow;
    UINT kindSwitch;  // of the holders
    const wchar_t* switchText;
    bool rowEnabled;
    std::map<int, bool> hidden;  // the arrangements not named are left as they were
};

inline const std::vector<ArrangementOfferCase>& ArrangementOfferCases()
{
    static const std::vector<ArrangementOfferCase> cases = {
        {kKindTeacher, kPropTeacherGroups, 3855, L"1", true, {{33721, false}, {33722, true}}},
        {kKindTeacher, kPropTeacherGroups, 3855, L"0", true, {{33721, true}, {33722, true}}},
        {kKindTeacher, kPropTeacherSubjects, 3859, L"1", false, {{33721, true}, {33722, true}}},
        {kKindTeacher, kPropTeacherSubjects, 3859, L"1", true, {{33721, true}, {33722, false}}},
        {kKindStudent, kPropStudentSubjects, 3859, L"1", true, {{33721, true}, {33722, false}, {33731, false}}},
        {kKindStudent, kPropStudentSubjects, 3859, L"0", true, {{33721, true}, {33722, true}, {33731, true}}},
        {kKindStudent, kPropStudentGroups, 3855, L"1", true, {{33721, false}, {33722, true}, {33731, true}}},
    };
    return cases;
}

}  // namespace test
