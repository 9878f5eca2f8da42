// The chained repairs' shift of a lesson by one period on its day.
#include "engine/AutoChainSteps.h"
#include "engine/AutoExCollections.h"
#include "engine/AutoIDInfo.h"
#include "engine/AutoMove.h"
#include "tests/engine/TestEngineMoves.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {
namespace {

class AutoChainStepsTest : public EngineMovesTest {
protected:
    AutoChainStepsTest()
    {
        m_double = &AddLessons(L"D", {&AddObject(kKindTeacher, L"T"), &m_class, &m_room}, 4, 2);
        m_single = &AddLessons(L"S", {&AddObject(kKindTeacher, L"U"), &m_class}, 1);
    }
    // The engine's blocks of the double, by place.
    std::vector<CAutoChainSteps::Block> DoubleBlocks() const
    {
        std::vector<CAutoChainSteps::Block> blocks;
        CAutoIDInfo* record = Record(*m_double);
        CAutoChainSteps::CollectBlocks(*m_engine, *record->m_pLessonGroup, blocks);
        return blocks;
    }
    // The periods of the first day at which the move leaves the record's lesson and the room's use.
    std::vector<int> LessonsAt(const CAutoMove& move, CAutoIDInfo* record) const
    {
        std::vector<int> periods;
        for (int period = 0; period < 6; ++period) {
            if (IsPlaced(record, {period, 0, 0}, move))
                periods.push_back(period);
        }
        return periods;
    }
    std::vector<int> RoomAt(const CAutoMove& move) const
    {
        CAutoIDInfo* record = Record(*m_double);
        CAutoExObjectInfo* room = Ex(m_room);
        std::vector<int> periods;
        for (int period = 0; period < 6; ++period) {
            if (move.IsExclusiveUsedAt(UseOf(record, room).m_pOwner, *room->m_pGroup, record, {period, 0, 0}, room))
                periods.push_back(period);
        }
        return periods;
    }

    CObj& m_class = AddObject(kKindGroup, L"C");
    CObjRoom& m_room = AddRoom(L"R");
    const CObjActivity* m_double = nullptr;
    const CObjActivity* m_single = nullptr;
};

// A shift takes out and adds one period only, takes the room along, and leaves the amounts as they
// were; at the day's edge, or where it would run into another block of its record, it is refused.
TEST_F(AutoChainStepsTest, AShiftMovesOnlyTheEndPeriodsWithTheRoomAndStopsAtTheDaysEdgeAndAtItsOwnRecord)
{
    const struct {
        const char* what;
        int first;  // the shifted double's on the first day
        int other;  // the other double's there; -1: on the last day
        int by;
        std::vector<int> after;  // the first day's periods of the double; empty: refused
        int left;
        int gained;
    } cases[] = {
        {"earlier", 2, -1, -1, {1, 2}, 3, 1},
        {"later", 2, -1, 1, {3, 4}, 2, 4},
        {"earlier than the day's start", 0, -1, -1, {}, 0, 0},
        {"later than the day's end", 4, -1, 1, {}, 0, 0},
        {"later into its record's next block", 0, 3, 1, {}, 0, 0},
    };
    for (const auto& c : cases) {
        Build();
        CAutoIDInfo* record = Record(*m_double);
        const CAutoTimeSlot other = c.other < 0 ? CAutoTimeSlot(0, 2, 0) : CAutoTimeSlot(c.other, 0, 0);
        Place({{record, {c.first, 0, 0}}, {record, other}});
        const std::vector<CAutoChainSteps::Block> blocks = DoubleBlocks();
        ASSERT_EQ(blocks.size(), 2u) << c.what;
        const MovePtr none = NewMove();
        const MovePtr shifted(CAutoChainSteps::Shift(*none, blocks.front(), c.by));
        EXPECT_TRUE(none->IsEmpty()) << c.what << ": the move shifted from stays";
        if (c.after.empty()) {
            EXPECT_EQ(shifted, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(shifted, nullptr) << c.what;
        EXPECT_EQ(LessonsAt(*shifted, record), c.after) << c.what;
        EXPECT_EQ(RoomAt(*shifted), c.after) << c.what;
        EXPECT_TRUE(shifted->m_amounts.empty()) << c.what;
        size_t changed = 0;
        for (const auto& [key, changes] : shifted->GetSlots())
            changed += changes->m_deletedRecords.size() + changes->m_addedRecords.size();
        EXPECT_EQ(changed, 2u) << c.what;
        EXPECT_TRUE(shifted->IsDeletedAt(record, {c.left, 0, 0})) << c.what;
        EXPECT_TRUE(shifted->IsAddedAt(record, {c.gained, 0, 0})) << c.what;
    }
}

// The class's single in the period gained is the one lesson left out, whole, to move on.
TEST_F(AutoChainStepsTest, AShiftIntoAClassesSingleLeavesItOutWhole)
{
    Build();
    CAutoIDInfo* record = Record(*m_double);
    CAutoIDInfo* single = Record(*m_single);
    Place({{record, {4, 0, 0}}, {single, {3, 0, 0}}});
    const std::vector<CAutoChainSteps::Block> blocks = DoubleBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    const MovePtr shifted(CAutoChainSteps::Shift(*NewMove(), blocks.front(), -1));
    ASSERT_NE(shifted, nullptr);
    CAutoChainSteps::Block leftOut;
    EXPECT_EQ(CAutoChainSteps::FindLeftOut(*shifted, leftOut), 1);
    EXPECT_EQ(leftOut.m_pRecord, single);
    EXPECT_EQ(leftOut.m_first, CAutoTimeSlot(3, 0, 0));
    EXPECT_TRUE(leftOut.IsWhole());
    EXPECT_EQ(LessonsAt(*shifted, record), (std::vector<int>{3, 4}));
}

}  // namespace
}  // namespace test
