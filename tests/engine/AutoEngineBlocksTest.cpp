/*
 * Checks which slots the engine forbids because of blocked cells, an activity's own times, barred
 * or online periods and holidays. A test changes the document first and calls Build after that,
 * then reads the result as bit patterns: m_blocked and m_blockedDays on a group, m_forbidden on an
 * activity's record. Blocks of a teacher spread to the records of that teacher's activities, while
 * limits of one activity stay with it.
 */
#include "engine/AutoEngine.h"
#include "model/ObjDay.h"
#include "model/ObjLesson.h"
#include "model/SchedFilter.h"
#include "model/institution/ObjSchool.h"
#include "schedule/cells/SchedCell.h"
#include "tests/engine/TestEngineMoves.h"

#include <gtest/gtest.h>

namespace test {
namespace {

class AutoEngineBlocksTest : public EngineMovesTest {
protected:
    // Looks in the groups of lesson class 0; at() throws if the object has no group there.
    CAutoGroup& GroupOf(const CObj& object) const { return *m_engine->m_objGroups[0].at(&object); }
    // One bit stands for one period, the lowest for the first: 0b10 is the second period alone.
    static uint32_t Bits(const CAutoPattern& pattern, int day) { return pattern.GetDay(day)->m_bits; }
    // Counts from 0 while the ids count from 1, so Period(2) is the object P3.
    CObjLesson& Period(int p)
    {
        return *static_cast<CObjLesson*>(School().FindObjectById(CString(L"P") + std::to_wstring(p + 1).c_str()));
    }

    CObj& m_teacher = AddObject(kKindTeacher, L"T1");
};

TEST_F(AutoEngineBlocksTest, BlockedCellsAndActivityTimesForbidTheSlotsOfGroupsAndRecords)
{
    CObjActivity& taught = AddLessons(L"A", {&m_teacher});
    CObjActivity& early = AddLessons(L"B", {&m_teacher});
    // The allowed time ends where the fifth period starts, which rules out the fifth and sixth:
    // 0b110000.
    early.GetOccurrenceFilter(kKindActivity).m_end = static_cast<short>(kStarts[4]);
    BlockAt(m_teacher, 0, 1);
    for (int period = 0; period < 6; ++period)
        BlockAt(m_teacher, 2, period);
    Build();

    const CAutoGroup& teacher = GroupOf(m_teacher);
    EXPECT_EQ(Bits(teacher.m_blocked.at(0), 0), 0b10U);
    EXPECT_EQ(Bits(teacher.m_blocked.at(0), 1), 0U);
    EXPECT_EQ(Bits(teacher.m_blocked.at(0), 2), 0b111111U);
    // Only the third day has all six periods blocked and counts as a blocked day; the single block
    // on the first does not.
    EXPECT_EQ(teacher.m_blockedDays.GetRaw(), 0b100);
    // The teacher's blocks reach both records; the activity's times only its own.
    EXPECT_EQ(Bits(Record(taught)->m_forbidden, 0), 0b10U);
    EXPECT_EQ(Bits(Record(taught)->m_forbidden, 1), 0U);
    EXPECT_EQ(Bits(Record(early)->m_forbidden, 1), 0b110000U);
    EXPECT_EQ(Bits(GroupOf(early).m_blocked.at(0), 1), 0b110000U);
    EXPECT_EQ(GroupOf(early).m_blockedDays.GetRaw() & 0b11, 0);
}

TEST_F(AutoEngineBlocksTest, BarredAndOnlinePeriodsAndHolidaysForbidTheActivitiesThatMayNotBeThere)
{
    // The second day falls on a holiday, the third is dated too but a working day.
    for (const int d : {1, 2}) {
        auto* day = static_cast<CObjPlannedDay*>(m_view.m_browse.m_filter.m_days.GetAt(d).m_pObj);
        day->SetDatedDayDate(COleDateTime(2024, 9, 2 + d, 0, 0, 0));
    }
    AddHoliday(COleDateTime(2024, 9, 3, 0, 0, 0), COleDateTime(2024, 9, 3, 0, 0, 0));
    Period(2).m_blocked = true;
    m_document->SetOnlineMode(2);
    CObjActivity& frontal = AddLessons(L"A", {&m_teacher});
    CObjActivity& named = AddLessons(L"B", {&m_teacher});
    // Naming the third period shuts out the other five (0b111011) but also lets this activity into
    // it although it is barred.
    named.GetOccurrenceFilter(kKindActivity).m_periods.Add(Period(2).m_selfRef);
    CObjActivity& online = AddLessons(L"C", {&m_teacher});
    online.m_online = true;
    // With the fifth period online, frontal lessons lose the third and fifth (0b010100) and online
    // ones everything but the fifth (0b101111).
    const struct {
        bool onlinePeriod;
        uint32_t frontal;
        uint32_t named;
        uint32_t online;
    } cases[] = {
        // The fifth period online: frontal lessons stay out of it, online ones keep to it.
        {true, 0b010100, 0b111011, 0b101111},
        // Without an online period online lessons go anywhere.
        {false, 0b000100, 0b111011, 0b000100},
    };
    for (const auto& [onlinePeriod, frontalBits, namedBits, onlineBits] : cases) {
        SCOPED_TRACE(onlinePeriod ? "an online period" : "no online period");
        Period(4).m_online = onlinePeriod;
        Build();
        // The middle day is left out here because the holiday forbids it whole, as checked below.
        for (const int day : {0, 2}) {
            EXPECT_EQ(Bits(Record(frontal)->m_forbidden, day), frontalBits) << day;
            EXPECT_EQ(Bits(Record(named)->m_forbidden, day), namedBits) << day;
            EXPECT_EQ(Bits(Record(online)->m_forbidden, day), onlineBits) << day;
        }
        for (const CObjActivity* activity : {&frontal, &named, &online}) {
            EXPECT_EQ(Bits(Record(*activity)->m_forbidden, 1), 0b111111U);
            EXPECT_EQ(GroupOf(*activity).m_blockedDays.GetRaw(), 0b010);
        }
        // The barred period is no block of the teacher's own; the holiday is.
        EXPECT_EQ(Bits(GroupOf(m_teacher).m_blocked.at(0), 0), 0U);
        EXPECT_EQ(GroupOf(m_teacher).m_blockedDays.GetRaw(), 0b010);
        m_engine.reset();
    }
}

}  // namespace
}  // namespace test
