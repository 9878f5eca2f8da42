#include "foundation/data/ObjKinds.h"
#include "model/SchedFilter.h"
#include "schedule/SchedComparisonSectionList.h"
#include "schedule/SchedComparisonTable.h"
#include "schedule/SchedConflictKinds.h"
#include "tests/schedule/TestConflictChecks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

// The teacher T in the activities A1, A2 and A3; the filter asks for D1 8:00-9:00.
class SchedConflictsCellFlags : public testing::Test, protected test::TestConflictChecks {
protected:
    SchedConflictsCellFlags()
    {
        for (CObjActivity* activity : {&a1, &a2, &third})
            Name(*activity, {&teacher});
    }

    int Flags(const CDataObj& activity = CDataObj(), CObj* excluded = nullptr, const std::atomic<bool>* cancel = nullptr)
    {
        return conflicts.GetCellConflicts(teacher.m_selfRef, filter, activity, excluded, cancel);
    }

    CObjActivity& third = school.AddActivity(L"A3");
    CSchedFilter filter{CSchedTime(d1, 480, 540)};
};

TEST_F(SchedConflictsCellFlags, WhatOccupiesTheTimes)
{
    EXPECT_EQ(Flags(), CSchedConflicts::kCellFree);
    schedules.AddCell(Cell(&a1, d1, 420, 490));
    EXPECT_EQ(Flags(a1.m_selfRef), CSchedConflicts::kCellSameActivity) << "the activity's own time";
    EXPECT_EQ(Flags(), CSchedConflicts::kCellUndated);
    EXPECT_EQ(Flags(CDataObj(), &a1), CSchedConflicts::kCellFree) << "the excluded activity's cell";
    CSchedCell fixated = Cell(&a2, d1, 500, 520);
    fixated.m_flags = CSchedCell::kFixated;
    schedules.AddCell(fixated);
    EXPECT_EQ(Flags(), CSchedConflicts::kCellFixated) << "after an undated cell, not with it";
    schedules.AddCell(Cell(&third, d1, 530, 600));
    EXPECT_EQ(Flags(), CSchedConflicts::kCellFixated | CSchedConflicts::kCellUndated) << "an undated one after it";
    const std::atomic<bool> cancelled = true;
    EXPECT_EQ(Flags(CDataObj(), nullptr, &cancelled), CSchedConflicts::kCellFree) << "no range read";
}

TEST_F(SchedConflictsCellFlags, BlockedTimesWinOverUnsuitability)
{
    a1.m_manualStudents = 5;
    school.m_studentLimits[&teacher] = 1;  // the teacher may take one student
    EXPECT_EQ(Flags(a1.m_selfRef), CSchedConflicts::kCellFree | CSchedConflicts::kCellUnsuitable);
    schedules.AddCell(Cell(&a2, d1, 480, 540));
    schedules.AddCell(Blocked(teacher, d1, 530, 560));
    EXPECT_EQ(Flags(a1.m_selfRef), CSchedConflicts::kCellBlocked);
    filter = CSchedFilter();
    EXPECT_EQ(Flags(a1.m_selfRef), CSchedConflicts::kCellUnsuitable) << "no time asked: the suitability alone";
}

TEST_F(SchedConflictsCellFlags, FlagsFromConflictCodes)
{
    const struct {
        const char* what;
        int code;
        int flags;
    } cases[] = {
        {"no conflict", 0, CSchedConflicts::kCellFree},
        {"the activity twice", MakeConflictCode(CONFLICT_SAME_ACTIVITY, kKindTeacher), CSchedConflicts::kCellSameActivity},
        {"blocked", MakeConflictCode(CONFLICT_UNAVAILABLE | CONFLICT_MARK_FIRST_BLOCKED, kKindTeacher),
         CSchedConflicts::kCellBlocked},
        {"fixated", MakeConflictCode(CONFLICT_DOUBLE_BOOKED | CONFLICT_MARK_FIXATED, kKindTeacher),
         CSchedConflicts::kCellFixated},
        {"undated", MakeConflictCode(CONFLICT_DOUBLE_BOOKED | CONFLICT_MARK_MAIN_PASS, kKindTeacher),
         CSchedConflicts::kCellUndated},
        {"dated", MakeConflictCode(CONFLICT_DOUBLE_BOOKED | CONFLICT_MARK_DATED, kKindTeacher), CSchedConflicts::kCellDated},
        {"another kind", MakeConflictCode(CONFLICT_BREAK_TOO_SHORT, kKindTeacher), CSchedConflicts::kCellFree},
    };
    for (const auto& c : cases) {
        CSchedComparisonTable table(filter, CSchedComparisonSectionList::kCombineOr);
        table.GetSectionList(d1, true)->Add(CSchedComparisonSection(CSchedTime(d1, 500, 510), c.code));
        EXPECT_EQ(CSchedConflicts::CellFlagsFromTable(filter, table, nullptr), c.flags) << c.what;
    }
    const CSchedComparisonTable empty(CSchedFilter(), CSchedComparisonSectionList::kCombineOr);
    EXPECT_EQ(CSchedConflicts::CellFlagsFromTable(CSchedFilter(), empty, nullptr), CSchedConflicts::kCellBlocked)
        << "a filter without time ranges";
}

}  // namespace
