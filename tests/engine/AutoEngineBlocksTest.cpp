#include "engine/AutoEngine.h"
#include "model/SchedFilter.h"
#include "schedule/cells/SchedCell.h"
#include "tests/engine/TestEngineMoves.h"

#include <gtest/gtest.h>

namespace test {
namespace {

class AutoEngineBlocksTest : public EngineMovesTest {
protected:
    CAutoGroup& GroupOf(const CObj& object) const { return *m_engine->m_objGroups[0].at(&object); }
    static uint32_t Bits(const CAutoPattern& pattern, int day) { return pattern.GetDay(day)->m_bits; }

    CObj& m_teacher = AddObject(kKindTeacher, L"T1");
};

TEST_F(AutoEngineBlocksTest, BlockedCellsAndActivityTimesForbidTheSlotsOfGroupsAndRecords)
{
    CObjActivity& taught = AddLessons(L"A", {&m_teacher});
    CObjActivity& early = AddLessons(L"B", {&m_teacher});
    early.GetOccurrenceFilter(kKindActivity).m_end = static_cast<short>(kStarts[4]);
    BlockAt(m_teacher, 0, 1);
    for (int period = 0; period < 6; ++period)
        BlockAt(m_teacher, 2, period);
    Build();

    const CAutoGroup& teacher = GroupOf(m_teacher);
    EXPECT_EQ(Bits(teacher.m_blocked.at(0), 0), 0b10U);
    EXPECT_EQ(Bits(teacher.m_blocked.at(0), 1), 0U);
    EXPECT_EQ(Bits(teacher.m_blocked.at(0), 2), 0b111111U);
    EXPECT_EQ(teacher.m_blockedDays.GetRaw(), 0b100);
    // The teacher's blocks reach both records; the activity's times only its own.
    EXPECT_EQ(Bits(Record(taught)->m_forbidden, 0), 0b10U);
    EXPECT_EQ(Bits(Record(taught)->m_forbidden, 1), 0U);
    EXPECT_EQ(Bits(Record(early)->m_forbidden, 1), 0b110000U);
    EXPECT_EQ(Bits(GroupOf(early).m_blocked.at(0), 1), 0b110000U);
    EXPECT_EQ(GroupOf(early).m_blockedDays.GetRaw() & 0b11, 0);
}

}  // namespace
}  // namespace test
